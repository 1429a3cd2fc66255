// The language screen of the first run.
#include "kit/language_choice.h"
#include "kit/screen.h"
#include "scenes/registry.h"

namespace {

class LanguagePicker final : public Screen {
public:
    // No language has been chosen when this screen appears, so it takes English as its own and
    // needs no table of texts.
    explicit LanguagePicker(ScreenContext& app) : Screen(app, Lang::En) {}

private:
    void build() override {
        app.state.clearNames();
        addBackground();
        // Builds one language row as two buttons with a shared action. The flag spans 180 to 120
        // left of the centre, inside the wide button's 225, and is a button itself, so it needs
        // the tap handler too.
        auto choice = [this](const QString& label, double y, Lang chosen) {
            auto* wide = addButton(root(), kTextButtonArt, {450, 80}, {kCentreX, y}, label, 36);
            auto* icon = addButton(root(), languageFlag(chosen), {60, 40}, {kCentreX - 150, y});
            icon->setAccessibleName(label);
            // The language is captured by value because the taps come long after this call has
            // returned.
            const auto pick = [this, chosen] {
                playClick();
                chooseLanguage(app, *this, chosen);
            };
            onTap(wide, pick, kMenu);
            onTap(icon, pick, kMenu);
        };
        choice(QStringLiteral("English"), 140, Lang::En);
        choice(QStringLiteral("Polski"), 240, Lang::Pl);
        addHeader(QStringLiteral("Select language"));
    }
};

}  // namespace

// Registered once, under a single name, which the loading screen also asks for.
void registerLanguagePicker(ScreenContext& app) {
    app.ahead.plan(QStringLiteral("ustawienia_angielski"),
                   {{Screen::kHeaderArt, Screen::kTextButtonArt, languageFlag(Lang::En),
                     languageFlag(Lang::Pl)},
                    {},
                    {Screen::kMenu}});
    app.scenes.add(QStringLiteral("ustawienia_angielski"),
                   [&app] { return std::make_unique<LanguagePicker>(app); });
}
