// The daisy game's first screen: an invitation, a daisy growing into view and Start.
#include "engine/stage/stage.h"
#include "engine/time/clock.h"
#include "kit/screen.h"
#include "kit/typeset.h"
#include "scenes/daisy_art.h"
#include "scenes/registry.h"

namespace {

// The game the Start button leads to.
const QString kGame = QStringLiteral("kocha_nie_kocha_wyniki");

struct DaisyStartTexts {
    QString title;
    QString invitation;
};

// The screen keeps a reference to this table, not a copy, so it lives at namespace level and
// outlasts the screens that read it.
const DaisyStartTexts kPolish{
    QStringLiteral("Kocha Nie Kocha"),
    QStringLiteral("Czy zdarzyło Ci się kiedyś zapytać stokrotkę, czy ktoś Cię kocha? Tutaj "
                   "możesz obrywać jej płatki prosto w telefonie. Pomyśl o ukochanej osobie i "
                   "zaczynaj!")};
const DaisyStartTexts kEnglish{
    QStringLiteral("Love Doesn't Love"),
    QStringLiteral("Have you ever asked a daisy whether someone loves you? Here you can pluck "
                   "the petals of a daisy right on your phone. Think of your beloved and "
                   "begin!")};

class DaisyStart final : public Screen {
public:
    DaisyStart(ScreenContext& app, Lang lang, const DaisyStartTexts& texts)
        : Screen(app, lang), texts_(texts) {}

private:
    void build() override {
        addBackground();
        addHeader(texts_.title);

        // The top-centre anchor makes 88 the upper edge of the text, so extra lines grow
        // downwards. The daisy, 260 high and centred on 445, begins at 445 - 130 = 315, which
        // leaves the invitation 227 units of height.
        auto* invitation = addText(root(), texts_.invitation, 28, {kCentreX, 88});
        invitation->setAnchor(engine::Anchor::TopCentre);
        setBalancedBox(invitation, 480);
        invitation->setName(QStringLiteral("invitation"));

        // A picture only: it grows into view and takes no touches.
        auto* daisy = addImage(root(), kDaisyArt, {264, 260}, {kCentreX, 445});
        // The small starting scale is set only together with the tween that undoes it; set outside
        // this branch, it would leave the daisy at a tenth of its size when motion is reduced. The
        // growth runs from about 26 units to 260 in one second.
        if (!app.stage.reducedMotion()) {
            daisy->setScale(0.1);
            clock().tween(this, daisy, {{engine::Prop::Scale, 1}}, 1000);
        }

        auto* start = addButton(root(), kTextButtonArt, {320, 72}, {kCentreX, 668},
                                QStringLiteral("Start"), 36);
        onTap(
            start,
            [this] {
                playClick();
                goTo(kGame, engine::Transition::SlideLeft);
            },
            kGame);

        addCornerButtons(true, true);
    }

    const DaisyStartTexts& texts_;
};

}  // namespace

// The main menu opens this screen by the name given here, so the two must change together. One
// class serves both languages, which differ only in their texts.
void registerDaisyStart(ScreenContext& app) {
    registerBothLanguages<DaisyStart>(app, QStringLiteral("kocha_nie_kocha"), kPolish, kEnglish,
                                      Screen::testPlan({kDaisyArt}, kGame));
}
