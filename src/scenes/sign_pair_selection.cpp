// The first screen of both sign tests: an introduction, a two-column wheel of the signs, one
// column per person, and the button that hands the chosen pair to the result screen.
#include "controls/picker_wheel.h"
#include "engine/time/clock.h"
#include "kit/screen.h"
#include "kit/typeset.h"
#include "scenes/registry.h"
#include "scenes/sign_tables.h"

namespace {

// Holds what differs between the two tests and the two languages. The four constants below fill it
// by position, and neighbouring fields share the type QString, so a new or moved field must change
// in the same place in all four.
struct SelectionTexts {
    QString title;
    QString intro;
    QString confirm;
    // The result screen's base name (English adds "_angielski").
    QString result;
    // A function, not a table, so the table is fetched only when a screen is built and not while
    // these constants are being initialised.
    const SignTable& (*signs)();
    // What a screen reader calls the wheel's columns.
    QString yours;
    QString partners;
};

const SelectionTexts kZodiacPl{
    QStringLiteral("Zgodność Znaków Zodiaku"),
    QStringLiteral("Sprawdź jak Twój znak zodiaku pasuje do innych znaków. Czy osoba spod znaku "
                   "barana powinna wiązać się z osobą spod znaku wagi? Wybierz znaki zodiaku i "
                   "sprawdź jak do siebie pasują."),
    QStringLiteral("Potwierdź"),
    QStringLiteral("partnerskiwynik"),
    zodiacSigns,
    QStringLiteral("Twój znak"),
    QStringLiteral("Znak partnera"),
};
const SelectionTexts kZodiacEn{
    QStringLiteral("Zodiac Compatibility"),
    QStringLiteral("Some Sun Signs naturally work well together, but others need to compromise "
                   "to make it work! Find out if your partnership will go all the way."),
    QStringLiteral("Accept"),
    QStringLiteral("partnerskiwynik"),
    zodiacSigns,
    QStringLiteral("Your sign"),
    QStringLiteral("Partner's sign"),
};
const SelectionTexts kChinesePl{
    QStringLiteral("Zgodność Chińskiego Zodiaku"),
    QStringLiteral("Ważnym zastosowaniem chińskiego horoskopu jest ustalenie, czy dwie osoby są "
                   "zgodne, czy utworzą romantyczny związek czy do siebie nie pasują. Wystarczy "
                   "wybrać znaki a dowiesz się, czy jesteście sobie przeznaczeni."),
    QStringLiteral("Potwierdź"),
    QStringLiteral("partnerski_chinski_wynik"),
    chineseSigns,
    QStringLiteral("Twój znak"),
    QStringLiteral("Znak partnera"),
};
const SelectionTexts kChineseEn{
    QStringLiteral("Chinese Zodiac Compatibility"),
    QStringLiteral("In Chinese Zodiac, a person under different zodiac signs has certain "
                   "personality characteristics corresponding to that animal. An important use "
                   "of Chinese Zodiac is to determine if two people are compatible."),
    QStringLiteral("Accept"),
    QStringLiteral("partnerski_chinski_wynik"),
    chineseSigns,
    QStringLiteral("Your sign"),
    QStringLiteral("Partner's sign"),
};

constexpr double kIntroTop = 78;
constexpr double kIntroWidth = 490;
constexpr double kWheelY = 506;
constexpr double kColumnWidth = 190;
constexpr double kConfirmY = 680;
// How often a confirmation waits for a turning column to come to rest.
constexpr double kRestCheckMs = 30;

// Both tests run this class and differ only in the texts they pass. build() lays the screen out; a
// tap on the button starts confirmWhenAtRest(), which repeats itself until both columns rest and
// then leaves for the result.
class SignPairSelection final : public Screen {
public:
    // The texts are kept by reference and must outlive the screen. The constants above do; a
    // temporary would not.
    SignPairSelection(ScreenContext& app, Lang lang, const SelectionTexts& texts)
        : Screen(app, lang), texts_(texts) {}

private:
    void build() override {
        addBackground();

        auto* intro = addText(root(), texts_.intro, 28, {kCentreX, kIntroTop});
        intro->setAnchor(engine::Anchor::TopCentre);
        setBalancedBox(intro, kIntroWidth);
        intro->setName(QStringLiteral("intro"));

        // Both columns list every sign in table order and start on the first one.
        const auto& labels = texts_.signs().labels(lang == Lang::En);
        // The labels follow lang while the other wording comes from texts_, so a screen must be
        // given the texts of its own language.
        const QStringList column(labels.begin(), labels.end());
        controls::PickerWheel::Look look;
        look.fontSize = 16;
        look.rowHeight = 36;
        look.height = 190;
        wheel_ = new controls::PickerWheel(clock(),
                                           {{column, kColumnWidth, Qt::AlignHCenter, 0},
                                            {column, kColumnWidth, Qt::AlignHCenter, 0}},
                                           look, root());
        wheel_->setPos(kCentreX, kWheelY);
        wheel_->setName(QStringLiteral("wheel"));
        // Column 0 is the user's own sign and column 1 the partner's. confirmWhenAtRest() reads
        // them by the same numbers.
        wheel_->setColumnName(0, texts_.yours);
        wheel_->setColumnName(1, texts_.partners);

        auto* confirm =
            addButton(root(), kTextButtonArt, {300, 80}, {kCentreX, kConfirmY}, texts_.confirm, 36);
        onTap(
            confirm,
            [this] {
                // Further taps during the wait are dropped; each would otherwise start its own
                // chain of checks and its own move to the result. The flag stays set once a
                // confirmation has begun.
                if (confirming_) return;
                confirming_ = true;
                confirmWhenAtRest();
            },
            texts_.result);

        addCornerButtons(true, true);
        addHeader(texts_.title, TitleFit::OneLine);
    }

    // A column still turning has no sign yet: the pair is taken the moment both rest, so the
    // result always shows the signs the wheel stops on.
    void confirmWhenAtRest() {
        // Both columns are read afresh on every check, so one that is set turning again during the
        // wait is waited for too.
        const auto first = wheel_->selection(0);
        const auto second = wheel_->selection(1);
        if (!first || !second) {
            // A timer, not a loop, lets the wheel go on turning between checks. If one column
            // rests at once and the other after 70 ms, the checks at about 0, 30 and 60 ms find no
            // pair and the one at 90 ms takes it.
            clock().after(this, kRestCheckMs, [this] { confirmWhenAtRest(); });
            return;
        }
        // Another screen may have become current during the wait; the stored pair and the screen
        // shown are then left alone.
        if (!scenes().isCurrent(this)) return;
        app.state.wybraneznaki1 = first->label;
        app.state.wybraneznaki2 = second->label;
        // The order of the columns is kept: labels "A" and "B" give "A B", and the other way round
        // "B A". All three values are stored before goTo() leaves.
        app.state.wybraneznaki = SignTable::pairText(first->label, second->label);
        playClick();
        goTo(texts_.result, engine::Transition::SlideLeft);
    }

    const SelectionTexts& texts_;
    controls::PickerWheel* wheel_ = nullptr;
    bool confirming_ = false;
};

}  // namespace

void registerSignPairSelection(ScreenContext& app) {
    // The Polish texts come before the English ones. The plan takes its result name from the
    // Polish set alone, which works because the English set holds the same name; change both
    // together.
    registerBothLanguages<SignPairSelection>(app, QStringLiteral("partnerski"), kZodiacPl,
                                             kZodiacEn, Screen::testPlan({}, kZodiacPl.result));
    registerBothLanguages<SignPairSelection>(app, QStringLiteral("partnerski_chinski"), kChinesePl,
                                             kChineseEn, Screen::testPlan({}, kChinesePl.result));
}
