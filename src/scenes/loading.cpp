// The loading screen: shows the hearts while start-up decides where the user goes.
#include "engine/stage/scene.h"
#include "engine/stage/stage.h"
#include "kit/screen.h"
#include "scenes/registry.h"

namespace {

const QString kHeartsArt = QStringLiteral("hearts2.png");

class Loading final : public Screen {
public:
    explicit Loading(ScreenContext& app) : Screen(app, Lang::Pl) {}

private:
    void build() override {
        addImage(root(), kHeartsArt, {236, 200}, {kCentreX, engine::Stage::kHeight / 2});
        route();
    }

    // Each screen the launch asks for is requested at once, in order; when two are, the scene
    // manager shows the one asked for last.
    void route() {
        using engine::Transition;
        for (const rules::StartScreen next : app.language.readAtLaunch()) {
            switch (next) {
                case rules::StartScreen::EnglishMenu:
                    scenes().go(QStringLiteral("wybor_angielski"), Transition::SlideRight, kMoveMs,
                                this);
                    break;
                case rules::StartScreen::PolishMenu:
                    scenes().go(QStringLiteral("wybor"), Transition::SlideRight, kMoveMs, this);
                    break;
                case rules::StartScreen::LanguageScreen:
                    scenes().go(QStringLiteral("ustawienia_angielski"), Transition::SlideUp,
                                kMoveMs, this);
                    break;
            }
        }
    }
};

}  // namespace

void registerLoading(ScreenContext& app) {
    app.ahead.plan(QStringLiteral("ladowanie"),
                   {{kHeartsArt}, {}, {Screen::kMenu, QStringLiteral("ustawienia_angielski")}});
    app.scenes.add(QStringLiteral("ladowanie"), [&app] { return std::make_unique<Loading>(app); });
}
