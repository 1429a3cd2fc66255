// The main menu: the five tests and the way to the settings.
#include "engine/stage.h"
#include "kit/screen.h"
#include "scenes/registry.h"

#include <array>

namespace {

struct MenuTexts {
    std::array<QString, 5> labels;
};

const MenuTexts kPolish{
    {QStringLiteral("Kalkulator Miłości"), QStringLiteral("Numerologia Partnerska"),
     QStringLiteral("Zgodność Znaków Zodiaku"), QStringLiteral("Zgodność Chińskiego Zodiaku"),
     QStringLiteral("Kocha Nie Kocha")}};
const MenuTexts kEnglish{
    {QStringLiteral("Love Calculator"), QStringLiteral("Numerology Compatibility"),
     QStringLiteral("Zodiac Compatibility"), QStringLiteral("Chinese Zodiac Compatibility"),
     QStringLiteral("Love Doesn't Love")}};

// The first screen of each test, in button order (Polish names; English adds "_angielski").
const std::array<QString, 5> kTests{
    QStringLiteral("imiona"), QStringLiteral("numerologiczny_partnerski"),
    QStringLiteral("partnerski"), QStringLiteral("partnerski_chinski"),
    QStringLiteral("kocha_nie_kocha")};
constexpr std::array<double, 5> kButtonY{140, 270, 400, 520, 640};

class Menu final : public Screen {
public:
    Menu(ScreenContext& app, Lang lang, const MenuTexts& texts)
        : Screen(app, lang), texts_(texts) {}

private:
    void build() override {
        app.state.clearNames();
        // The scroll area lies over the screen and does not move with transitions.
        scroll_ = addOverlayScroll({10, 65}, {engine::Stage::kWidth, engine::Stage::kHeight}, 65,
                                   QStringLiteral("menu-area"));
        for (std::size_t i = 0; i < kTests.size(); ++i) {
            auto* button = addButton(scroll_->content(), QStringLiteral("b3.png"), {500, 100},
                                     {kCentreX, kButtonY[i]}, texts_.labels[i], 30);
            button->setHandOff(scroll_);
            const QString target = kTests[i];
            onTap(button, [this, target] {
                playClick();
                goTo(target, engine::Transition::SlideDown);
            });
        }

        addBackground();
        addImage(root(), QStringLiteral("heartsw3.png"), {300, 272}, {kCentreX, 740});
        addCornerButtons(false, true);
        addHeader(QStringLiteral("Amorifa"));
    }

    const MenuTexts& texts_;
    controls::ScrollView* scroll_ = nullptr;
};

}  // namespace

void registerMenu(ScreenContext& app) {
    registerBothLanguages<Menu>(app, QStringLiteral("wybor"), kPolish, kEnglish);
}
