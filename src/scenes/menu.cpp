// The main menu: the five tests and the way to the settings.
#include "engine/stage/stage.h"
#include "kit/screen.h"
#include "scenes/registry.h"

#include <array>

namespace {

// One entry a test: its first screen (the Polish name; English adds "_angielski"), its label
// in each language, and where its button's centre lies in the scroll area.
struct MenuEntry {
    const char* scene;
    const char* polish;
    const char* english;
    double y;
};

constexpr std::array<MenuEntry, 5> kEntries{{
    {"imiona", "Kalkulator Miłości", "Love Calculator", 140},
    {"numerologiczny_partnerski", "Numerologia Partnerska", "Numerology Compatibility", 270},
    {"partnerski", "Zgodność Znaków Zodiaku", "Zodiac Compatibility", 400},
    {"partnerski_chinski", "Zgodność Chińskiego Zodiaku", "Chinese Zodiac Compatibility", 520},
    {"kocha_nie_kocha", "Kocha Nie Kocha", "Love Doesn't Love", 640},
}};

// Which label of an entry a menu shows.
struct MenuTexts {
    const char* MenuEntry::*label;
};
const MenuTexts kPolish{&MenuEntry::polish};
const MenuTexts kEnglish{&MenuEntry::english};

const QString kHeartsArt = QStringLiteral("heartsw3.png");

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
        for (const MenuEntry& entry : kEntries) {
            auto* button =
                addButton(scroll_->content(), kTextButtonArt, {500, 100}, {kCentreX, entry.y},
                          QString::fromUtf8(entry.*texts_.label), 30);
            button->setHandOff(scroll_);
            const QString target = QString::fromLatin1(entry.scene);
            onTap(
                button,
                [this, target] {
                    playClick();
                    goTo(target, engine::Transition::SlideDown);
                },
                target);
        }

        addBackground();
        addImage(root(), kHeartsArt, {300, 272}, {kCentreX, 740});
        addCornerButtons(false, true);
        addHeader(QStringLiteral("Amorifa"));
    }

    const MenuTexts& texts_;
    controls::ScrollView* scroll_ = nullptr;
};

}  // namespace

void registerMenu(ScreenContext& app) {
    ArtAhead::Plan plan{
        {Screen::kHeaderArt, Screen::kTextButtonArt, kHeartsArt, Screen::kSettingsArt}, {}, {}};
    for (const MenuEntry& entry : kEntries) plan.next << QString::fromLatin1(entry.scene);
    plan.next << Screen::kSettings;
    registerBothLanguages<Menu>(app, Screen::kMenu, kPolish, kEnglish, std::move(plan));
}
