// The loading screen: shows the hearts while start-up decides where the user goes.
#include "kit/screen.h"
#include "platform/scene.h"
#include "platform/stage.h"
#include "scenes/registry.h"

namespace {

// A stored value that is no number (an empty or damaged file) never equals 100 and counts as
// below 100, like a missing file, so the worst a damaged file does is ask for the language.
bool is100(const std::optional<double>& v) {
    return v && *v == 100;
}
bool below100(const std::optional<double>& v) {
    return !v || *v < 100;
}

class Ladowanie final : public Screen {
public:
    explicit Ladowanie(AppContext& app) : Screen(app, Lang::Pl) {}

private:
    void build() override {
        addImage(root(), QStringLiteral("hearts2.png"), {236, 200},
                 {kCentreX, platform::Stage::kHeight / 2});
        route();
    }

    // Every rule is tested, whatever the earlier ones gave; each that holds asks for its
    // screen at once. When two hold, the scene manager shows the one asked for last.
    void route() {
        GlobalState& s = app.state;
        s.wynik = storedNumber(app.store.save.getHighScore());
        s.wynika = storedNumber(app.store.savea.getHighScorea());
        s.wynikp = storedNumber(app.store.savep.getHighScorep());
        using platform::Transition;
        const QString en = QStringLiteral("wybor_angielski"), pl = QStringLiteral("wybor");
        if (is100(s.wynik) && is100(s.wynika))
            scenes().go(en, Transition::SlideRight, kMoveMs, this);
        if (is100(s.wynik) && is100(s.wynikp))
            scenes().go(pl, Transition::SlideRight, kMoveMs, this);
        if (below100(s.wynik) && is100(s.wynika))
            scenes().go(en, Transition::SlideRight, kMoveMs, this);
        if (below100(s.wynik) && is100(s.wynikp))
            scenes().go(pl, Transition::SlideRight, kMoveMs, this);
        if (below100(s.wynik) && below100(s.wynika) && below100(s.wynikp))
            scenes().go(QStringLiteral("ustawienia_angielski"), Transition::SlideUp, kMoveMs, this);
    }
};

}  // namespace

void registerLadowanie(AppContext& app) {
    app.scenes.add(QStringLiteral("ladowanie"),
                   [&app] { return std::make_unique<Ladowanie>(app); });
}
