// The two date steps of the numerology test: the user's date of birth, then the partner's,
// each picked on the date wheel of the screen's language and confirmed. The partner's step
// first turns the user's date, stored by the step before, into the user's life number.
#include "kit/screen.h"
#include "kit/typeset.h"
#include "rules/calendar.h"
#include "rules/numerology.h"
#include "scenes/registry.h"
#include "services/services.h"
#include "widgets/date_picker_wheel.h"

#include <array>

namespace {

struct DateEntryTexts {
    QString title;
    QString intro;
    QString label;
    QString confirm;
    QString alertTitle;
    // The alert of a column without a selection: month, day, year.
    std::array<QString, 3> missing;
    QString alertButton;
    // What a screen reader calls the wheel's columns.
    QStringList columns;
};

// One step of the test: its texts, where its confirm leads, and whether it is the partner's.
struct DateStep {
    DateEntryTexts texts;
    QString next;
    bool partner;
};

const DateEntryTexts kUserPl{
    QStringLiteral("Numerologia Partnerska"),
    QStringLiteral("Każdy z nas ma jakąś życiową liczbę i pozostaje pod jej wpływem tak, jak pod "
                   "wpływem znaku zodiaku. Chcesz wiedzieć co liczby mówią o Twoim związku? Wpisz "
                   "datę urodzenia swoją i swojego partnera i dowiedz się czy do siebie "
                   "pasujecie!"),
    QStringLiteral("Twoja data urodzin:"),
    QStringLiteral("Potwierdź"),
    QStringLiteral("Amorifa"),
    {QStringLiteral("Upewnij się, że wybrany jest miesiąc."),
     QStringLiteral("Upewnij się, że wybrany jest dzień."),
     QStringLiteral("Upewnij się, że wybrany jest rok.")},
    QStringLiteral("OK"),
    {QStringLiteral("Miesiąc"), QStringLiteral("Dzień"), QStringLiteral("Rok")},
};
const DateEntryTexts kUserEn{
    QStringLiteral("Numerology Compatibility"),
    QStringLiteral("Perform the numerology compliance test to get the final answers on any "
                   "parameters. With numerology, partner numbers can be used to determine if a "
                   "relationship will be compatible, or if there may be difficulty."),
    QStringLiteral("Your date of birth:"),
    QStringLiteral("Accept"),
    QStringLiteral("Warning!"),
    {QStringLiteral("Please make sure a month is selected."),
     QStringLiteral("Please make sure a day is selected."),
     QStringLiteral("Please make sure a year is selected.")},
    QStringLiteral("OK"),
    {QStringLiteral("Month"), QStringLiteral("Day"), QStringLiteral("Year")},
};

// The partner's step says everything the user's step says, but for its label.
DateEntryTexts withLabel(DateEntryTexts texts, const QString& label) {
    texts.label = label;
    return texts;
}

const DateStep kUserStepPl{kUserPl, QStringLiteral("numerologiczny_partnerski_data"), false};
const DateStep kUserStepEn{kUserEn, QStringLiteral("numerologiczny_partnerski_data"), false};
const DateStep kPartnerStepPl{withLabel(kUserPl, QStringLiteral("Data urodzin partnera:")),
                              QStringLiteral("numerologiczny_partnerski_wyniki"), true};
const DateStep kPartnerStepEn{withLabel(kUserEn, QStringLiteral("Your partner date of birth:")),
                              QStringLiteral("numerologiczny_partnerski_wyniki"), true};

constexpr double kIntroTop = 78;
constexpr double kIntroWidth = 484;
constexpr double kIntroSize = 24;
constexpr double kLabelY = 368;
constexpr double kConfirmY = 440;
constexpr QSizeF kConfirmSize{300, 80};
// The wheel's top sits just under the confirm button.
constexpr double kWheelGap = 14;

class NumerologyDateEntry final : public Screen {
public:
    NumerologyDateEntry(ScreenContext& app, Lang lang, const DateStep& step)
        : Screen(app, lang), step_(step) {}

    void didShow() override { ready_ = true; }
    void willHide() override {
        ready_ = false;
        Screen::willHide();
    }

private:
    void build() override {
        // The partner's date will overwrite the user's: the user's number is taken first.
        if (step_.partner) takeUserNumber();

        const DateEntryTexts& t = step_.texts;
        addBackground();

        auto* intro = addText(root(), t.intro, kIntroSize, {kCentreX, kIntroTop});
        intro->setAnchor(engine::Anchor::TopCentre);
        setBalancedBox(intro, kIntroWidth);
        intro->setName(QStringLiteral("intro"));

        auto* label = addText(root(), t.label, 32, {kCentreX, kLabelY});
        label->setBoxWidth(kIntroWidth, Qt::AlignHCenter);
        label->setName(QStringLiteral("label"));

        auto* confirm =
            addButton(root(), kTextButtonArt, kConfirmSize, {kCentreX, kConfirmY}, t.confirm, 36);
        onTap(
            confirm, [this] { confirmTapped(); }, step_.next);

        const widgets::DatePickerWheel wheels(
            lang == Lang::En ? widgets::DateWheels::englishMonths()
                             : widgets::DateWheels::polishMonths(),
            rules::birthYears(app.services.deviceClock.today().year()), app.services.deviceClock,
            app.clock);
        picker_ = wheels.newDatePickerWheel();
        picker_->setParentItem(root());
        picker_->setName(QStringLiteral("date"));
        picker_->setColumnNames(t.columns);
        monthNames_ = wheels.monthNames();
        const double wheelHeight = picker_->wheel()->boundingRect().height();
        picker_->setPos(kCentreX,
                        kConfirmY + kConfirmSize.height() / 2 + kWheelGap + wheelHeight / 2);

        addCornerButtons(true, true);
        addHeader(t.title);
    }

    void takeUserNumber() {
        GlobalState& s = app.state;
        if (s.wynik && s.wynik1 && s.wynik2)
            s.pierwsza_liczba = rules::lifeNumber(*s.wynik1, int(*s.wynik), *s.wynik2);
        else
            s.pierwsza_liczba.reset();  // no date to take it from: no number, not an old one
    }

    void confirmTapped() {
        if (!ready_) return;
        const DateEntryTexts& t = step_.texts;
        const widgets::DateValues values = picker_->getValues();
        // A column still turning has no selection yet: month first, then day, then year.
        for (std::size_t column = 0; column < values.size(); ++column) {
            if (!values[column]) {
                app.services.alerts.show(t.alertTitle, t.missing[column], t.alertButton);
                return;
            }
        }
        const int month = int(monthNames_.indexOf(values[0]->value)) + 1;
        playClick();
        app.state.wynik = month;
        app.state.wynik1 = values[1]->value.toInt();
        app.state.wynik2 = values[2]->value.toInt();
        goTo(step_.next, engine::Transition::SlideLeft);
    }

    const DateStep& step_;
    widgets::DatePicker* picker_ = nullptr;
    QStringList monthNames_;
    // True from the end of the entrance until leaving begins: the confirm acts only then.
    bool ready_ = false;
};

}  // namespace

void registerNumerologyDateEntry(ScreenContext& app) {
    registerBothLanguages<NumerologyDateEntry>(app, QStringLiteral("numerologiczny_partnerski"),
                                               kUserStepPl, kUserStepEn,
                                               Screen::testPlan({}, kUserStepPl.next));
    registerBothLanguages<NumerologyDateEntry>(
        app, QStringLiteral("numerologiczny_partnerski_data"), kPartnerStepPl, kPartnerStepEn,
        Screen::testPlan({}, kPartnerStepPl.next));
}
