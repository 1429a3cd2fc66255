#include "controls/image_button.h"
#include "controls/picker_wheel.h"
#include "controls/scroll_view.h"
#include "engine/stage/items.h"
#include "engine/stage/scene.h"
#include "kit/typeset.h"
#include "support/app_driver.h"
#include "support/on_screen.h"
#include "widgets/date_picker_wheel.h"
#include "widgets/justify.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

#include <array>

#include <gtest/gtest.h>

namespace {

struct Language {
    const char* flagFile;
    const char* menuLabel;
    const char* entry;
    const char* partner;
    const char* result;
    const char* menu;
    const char* settings;
    const char* title;
    const char* intro;
    const char* userLabel;
    const char* partnerLabel;
    const char* confirm;
    const char* alertTitle;
    std::array<const char*, 3> missing;  // month, day, year
    std::array<const char*, 2> userCaption;
    std::array<const char*, 2> partnerCaption;
    const char* back;
    const char* descriptions;
    QStringList months;
    Lang lang;
};

const Language kPl{
    "zgodakalkulatorp.txt",
    "Numerologia Partnerska",
    "numerologiczny_partnerski",
    "numerologiczny_partnerski_data",
    "numerologiczny_partnerski_wyniki",
    "wybor",
    "ustawienia_aplikacja",
    "Numerologia Partnerska",
    "Każdy z nas ma jakąś życiową liczbę i pozostaje pod jej wpływem tak, jak pod wpływem znaku "
    "zodiaku. Chcesz wiedzieć co liczby mówią o Twoim związku? Wpisz datę urodzenia swoją i "
    "swojego partnera i dowiedz się czy do siebie pasujecie!",
    "Twoja data urodzin:",
    "Data urodzin partnera:",
    "Potwierdź",
    "Amorifa",
    {"Upewnij się, że wybrany jest miesiąc.", "Upewnij się, że wybrany jest dzień.",
     "Upewnij się, że wybrany jest rok."},
    {"Twoja", "liczba"},
    {"Liczba", "partnera"},
    "Powrót",
    ":/data/numerology.pl.json",
    widgets::DateWheels::polishMonths(),
    Lang::Pl,
};
const Language kEn{
    "zgodakalkulatora.txt",
    "Numerology Compatibility",
    "numerologiczny_partnerski_angielski",
    "numerologiczny_partnerski_data_angielski",
    "numerologiczny_partnerski_wyniki_angielski",
    "wybor_angielski",
    "ustawienia_aplikacja_angielski",
    "Numerology Compatibility",
    "Perform the numerology compliance test to get the final answers on any parameters. With "
    "numerology, partner numbers can be used to determine if a relationship will be compatible, "
    "or if there may be difficulty.",
    "Your date of birth:",
    "Your partner date of birth:",
    "Accept",
    "Warning!",
    {"Please make sure a month is selected.", "Please make sure a day is selected.",
     "Please make sure a year is selected."},
    {"Your", "Number"},
    {"Partner's", "Number"},
    "Back",
    ":/data/numerology.en.json",
    widgets::DateWheels::englishMonths(),
    Lang::En,
};
const Language* const kLanguages[] = {&kPl, &kEn};

// The test driver's fixed date is 23 December 2026.
constexpr int kThisYear = 2026;

struct Date {
    int day, month, year;
};

// From a stored language through the menu to the numerology's first screen, at rest.
[[nodiscard]] testing::AssertionResult openEntry(AppDriver& d, const Language& l) {
    d.writeDocument(l.flagFile, "100");
    d.launch();
    if (!d.tap(l.menuLabel)) return testing::AssertionFailure() << "no " << l.menuLabel;
    d.settle();
    return onScreen(d, l.entry);
}

widgets::DatePicker* picker(AppDriver& d) {
    return qobject_cast<widgets::DatePicker*>(d.find("date"));
}

// Turns the wheel to a date, as a user would, one column at a time: the month first, so that
// the day column has the month's length by the time the day is chosen.
[[nodiscard]] testing::AssertionResult turnTo(AppDriver& d, Date date) {
    if (!picker(d))
        return testing::AssertionFailure() << "no date wheel on " << d.screen().toStdString();
    picker(d)->wheel()->setRow(0, date.month - 1);
    d.advance(100);
    picker(d)->wheel()->setRow(1, date.day - 1);
    picker(d)->wheel()->setRow(2, kThisYear - date.year);
    d.advance(100);
    return testing::AssertionSuccess();
}

bool complete(const widgets::DateValues& v) {
    return v[0] && v[1] && v[2];
}

[[nodiscard]] testing::AssertionResult confirm(AppDriver& d, const Language& l) {
    if (!d.tap(l.confirm)) return testing::AssertionFailure() << "no " << l.confirm;
    d.settle();
    return testing::AssertionSuccess();
}

// Both dates through the wheels, ending on the result.
[[nodiscard]] testing::AssertionResult runTest(AppDriver& d, const Language& l, Date user,
                                               Date partner) {
    for (const auto& [date, next] : {std::pair{user, l.partner}, std::pair{partner, l.result}}) {
        if (auto turned = turnTo(d, date); !turned) return turned;
        if (auto confirmed = confirm(d, l); !confirmed) return confirmed;
        if (auto reached = onScreen(d, next); !reached) return reached;
    }
    return testing::AssertionSuccess();
}

QString pictureOf(AppDriver& d, const char* which) {
    auto* item = dynamic_cast<engine::ImageItem*>(d.find(which));
    return item ? item->file() : QString();
}

// The words of a description of the language's table, by its key as the table writes it.
QString descriptionOf(const Language& l, const QString& key) {
    QFile file(l.descriptions);
    if (!file.open(QIODevice::ReadOnly)) return QStringLiteral("<no file>");
    return flatText(QJsonDocument::fromJson(file.readAll()).object().value(key).toString());
}

// A date for each life number: the n-th of January 2000 has the digit sum n + 3.
Date dateFor(int number) {
    const int day = (number + 9 - 4) % 9 + 1;
    return {day, 1, 2000};
}

}  // namespace

TEST(Numerology, EachLanguageRunsFromTheMenuToTheResultAndBackToAFreshStart) {
    for (const Language* lp : kLanguages) {
        const Language& l = *lp;
        SCOPED_TRACE(l.entry);
        AppDriver d;
        ASSERT_TRUE(openEntry(d, l));

        // The user's step: its texts, and the wheel of its language at today's date.
        for (const char* text : {l.title, l.intro, l.userLabel, l.confirm})
            EXPECT_TRUE(d.shows(typesetIn(l.lang, text))) << text;
        ASSERT_TRUE(picker(d));
        EXPECT_EQ(picker(d)->wheel()->labels(0), l.months);
        EXPECT_EQ(picker(d)->getValues()[0]->index, 12);
        EXPECT_EQ(picker(d)->getValues()[1]->index, 23);
        EXPECT_EQ(picker(d)->getValues()[2]->value, "2026");
        EXPECT_TRUE(d.find("home"));
        EXPECT_TRUE(d.find("settings"));

        ASSERT_TRUE(turnTo(d, {14, 7, 1988}));
        const int clicks = d.clicks();
        ASSERT_TRUE(d.tap(l.confirm));
        d.advance(149);
        EXPECT_EQ(d.clicks(), clicks);  // the press animation first
        EXPECT_FALSE(d.state().wynik1);
        d.advance(1);
        EXPECT_EQ(d.clicks(), clicks + 1);
        EXPECT_EQ(d.state().wynik, 7);
        EXPECT_EQ(d.state().wynik1, 14);
        EXPECT_EQ(d.state().wynik2, 1988);
        EXPECT_EQ(d.screen(), l.partner);
        // Sliding left: the partner's step comes in from the right.
        d.advance(300);
        EXPECT_GT(d.app().scenes().current()->root()->x(), 0);
        d.settle();

        // The user's number is taken on entry, before anything is tapped.
        EXPECT_EQ(d.state().pierwsza_liczba, 2);
        for (const char* text : {l.title, l.intro, l.partnerLabel, l.confirm})
            EXPECT_TRUE(d.shows(typesetIn(l.lang, text))) << text;
        EXPECT_FALSE(d.shows(l.userLabel));
        ASSERT_TRUE(picker(d));
        EXPECT_EQ(picker(d)->wheel()->labels(0), l.months);
        EXPECT_EQ(picker(d)->getValues()[1]->index, 23);  // today again, not the user's date

        ASSERT_TRUE(turnTo(d, {29, 9, 1999}));
        ASSERT_TRUE(confirm(d, l));
        EXPECT_EQ(d.state().wynik, 9);
        EXPECT_EQ(d.state().wynik1, 29);
        EXPECT_EQ(d.state().wynik2, 1999);
        EXPECT_EQ(d.state().pierwsza_liczba, 2);  // not touched by the partner's confirm
        ASSERT_EQ(d.screen(), l.result);

        // 2 and 3: the user's picture on the left, the partner's on the right, each above its
        // two-line caption, and the pair's description below.
        EXPECT_EQ(pictureOf(d, "userNumber"), "2.png");
        EXPECT_EQ(pictureOf(d, "partnerNumber"), "3.png");
        const QPointF user = d.centreOf("userNumber");
        const QPointF partner = d.centreOf("partnerNumber");
        EXPECT_LT(user.x(), 272);
        EXPECT_GT(partner.x(), 272);
        EXPECT_DOUBLE_EQ(user.y(), partner.y());
        for (const auto& [which, caption] : {std::pair{"userNumber", l.userCaption},
                                             std::pair{"partnerNumber", l.partnerCaption}}) {
            const QPointF picture = d.centreOf(which);
            for (int line = 0; line < 2; ++line) {
                const QString name = QString(which) + QStringLiteral("Caption%1").arg(line + 1);
                auto* text = qobject_cast<engine::TextItem*>(d.find(name));
                ASSERT_TRUE(text) << name.toStdString();
                EXPECT_EQ(text->text(), caption[line]);
                EXPECT_NEAR(d.centreOf(name).x(), picture.x(), 0.5);
                EXPECT_GT(d.centreOf(name).y(), picture.y() + 95);
            }
        }
        EXPECT_EQ(paragraphText(d, "description"), descriptionOf(l, "2-3"));
        for (const char* text : {l.title, l.back}) EXPECT_TRUE(d.shows(text)) << text;

        // The description is justified to the area less 20, and scrolls vertically only.
        auto* area = qobject_cast<controls::ScrollView*>(d.find("description-area"));
        auto* paragraph = qobject_cast<widgets::Paragraph*>(d.find("description"));
        ASSERT_TRUE(area && paragraph);
        EXPECT_DOUBLE_EQ(area->scenePos().x(), 10);
        EXPECT_DOUBLE_EQ(area->boundingRect().width(), 544);
        EXPECT_NEAR(area->boundingRect().height(), 816 * 0.47, 1e-9);
        EXPECT_GT(area->scenePos().y(), d.centreOf("userNumberCaption2").y());
        ASSERT_TRUE(d.find(l.back));
        EXPECT_LT(area->sceneBoundingRect().bottom(), d.find(l.back)->sceneBoundingRect().top());
        const auto& first = paragraph->lines().front();
        const QRectF lastWord = first.words.back()->sceneBoundingRect();
        EXPECT_NEAR(lastWord.right() - area->scenePos().x(), 524, 0.5);
        EXPECT_EQ(paragraph->lines().front().words.front()->font().pixelSize(), 26);
        ASSERT_GT(area->contentHeight(), area->boundingRect().height());
        const QPointF in = area->sceneBoundingRect().center();
        d.drag(in, in + QPointF(-120, -200));
        d.advance(100);
        EXPECT_LT(area->offset(), 0);
        EXPECT_DOUBLE_EQ(paragraph->scenePos().x(), 10);

        // Back: a fresh first step, its wheel at today's date again.
        const int beforeBack = d.clicks();
        ASSERT_TRUE(d.tap(l.back));
        d.advance(150);
        EXPECT_EQ(d.clicks(), beforeBack + 1);
        EXPECT_EQ(d.screen(), l.entry);
        d.advance(300);
        EXPECT_LT(d.app().scenes().current()->root()->x(), 0);  // sliding right
        d.settle();
        EXPECT_EQ(d.liveScenes(), 1u);
        EXPECT_TRUE(d.shows(l.userLabel));
        ASSERT_TRUE(picker(d));
        EXPECT_EQ(picker(d)->getValues()[0]->index, 12);
        EXPECT_EQ(picker(d)->getValues()[1]->index, 23);
        EXPECT_EQ(picker(d)->getValues()[2]->value, "2026");
        // And the same two dates again give the same result.
        ASSERT_TRUE(runTest(d, l, {14, 7, 1988}, {29, 9, 1999}));
        EXPECT_EQ(pictureOf(d, "userNumber"), "2.png");
        EXPECT_EQ(pictureOf(d, "partnerNumber"), "3.png");
        EXPECT_EQ(paragraphText(d, "description"), descriptionOf(l, "2-3"));
    }
}

TEST(Numerology, ConfirmingWithoutTouchingTheWheelTakesTodayForBoth) {
    AppDriver d;
    ASSERT_TRUE(openEntry(d, kPl));
    ASSERT_TRUE(confirm(d, kPl));
    ASSERT_TRUE(confirm(d, kPl));
    ASSERT_EQ(d.screen(), kPl.result);
    // 23 December 2026: 2 + 3 + 1 + 2 + 2 + 0 + 2 + 6 = 18, whose digits add up to 9.
    const int today = 9;
    EXPECT_EQ(d.state().pierwsza_liczba, today);
    EXPECT_EQ(pictureOf(d, "userNumber"), QStringLiteral("%1.png").arg(today));
    EXPECT_EQ(pictureOf(d, "partnerNumber"), QStringLiteral("%1.png").arg(today));
    EXPECT_EQ(paragraphText(d, "description"), descriptionOf(kPl, "9-9"));
}

// Every pair of numbers, each way round, in both languages: the pictures follow the dates and
// the description is the unordered pair's; equal numbers show one picture twice.
TEST(Numerology, SwappingTheDatesSwapsThePicturesAndKeepsTheDescription) {
    for (const Language* lp : kLanguages) {
        const Language& l = *lp;
        AppDriver d;
        ASSERT_TRUE(openEntry(d, l));
        for (int a = 1; a <= 9; ++a) {
            for (int b = a; b <= 9; ++b) {
                for (const auto& [user, partner] : {std::pair{a, b}, std::pair{b, a}}) {
                    SCOPED_TRACE(testing::Message() << l.entry << " " << user << "-" << partner);
                    ASSERT_TRUE(runTest(d, l, dateFor(user), dateFor(partner)));
                    EXPECT_EQ(pictureOf(d, "userNumber"), QStringLiteral("%1.png").arg(user));
                    EXPECT_EQ(pictureOf(d, "partnerNumber"), QStringLiteral("%1.png").arg(partner));
                    // The table's key: the smaller number first, whoever's it is.
                    EXPECT_EQ(paragraphText(d, "description"),
                              descriptionOf(l, QStringLiteral("%1-%2").arg(a).arg(b)));
                    ASSERT_TRUE(d.tap(l.back));
                    d.settle();
                    ASSERT_EQ(d.screen(), l.entry);
                }
            }
        }
    }
}

// A column still turning has no selection: its alert, one per tap, in the order month, day,
// year; nothing is stored, no click, and the screen stays.
TEST(Numerology, AColumnStillTurningGivesItsAlertAndStoresNothing) {
    struct Case {
        std::vector<int> turning;
        int alert;
    };
    const Case cases[] = {
        {{0}, 0}, {{1}, 1}, {{2}, 2}, {{0, 1, 2}, 0}, {{1, 2}, 1}, {{0, 2}, 0}, {{2, 1}, 1},
    };
    for (const Language* lp : kLanguages) {
        const Language& l = *lp;
        for (bool partnerStep : {false, true}) {
            for (const Case& c : cases) {
                SCOPED_TRACE(testing::Message()
                             << l.entry << (partnerStep ? " partner" : "") << " alert " << c.alert);
                AppDriver d;
                ASSERT_TRUE(openEntry(d, l));
                if (partnerStep) {
                    ASSERT_TRUE(turnTo(d, {14, 7, 1988}));
                    ASSERT_TRUE(confirm(d, l));
                    ASSERT_EQ(d.screen(), l.partner);
                }
                ASSERT_TRUE(picker(d));
                const GlobalState before = d.state();
                const int clicks = d.clicks();
                for (int column : c.turning) {
                    // A quick flick: month and day towards the top of the list, the year
                    // towards older years.
                    const QPointF band = picker(d)->wheel()->bandCentre(column);
                    const QPointF by = column == 2 ? QPointF(0, -70) : QPointF(0, 70);
                    d.drag(band - by / 2, band + by / 2, 3, 16);
                }
                ASSERT_TRUE(d.tap(l.confirm));
                d.advance(150);
                for (int column : c.turning) EXPECT_TRUE(picker(d)->wheel()->moving(column));
                ASSERT_EQ(d.alerts().shown.size(), 1u);
                EXPECT_EQ(d.alerts().shown[0].title, l.alertTitle);
                EXPECT_EQ(d.alerts().shown[0].message, l.missing[c.alert]);
                EXPECT_EQ(d.alerts().shown[0].button, "OK");
                EXPECT_EQ(d.clicks(), clicks);
                EXPECT_EQ(d.state().wynik, before.wynik);
                EXPECT_EQ(d.state().wynik1, before.wynik1);
                EXPECT_EQ(d.state().wynik2, before.wynik2);
                EXPECT_EQ(d.state().pierwsza_liczba, before.pierwsza_liczba);
                EXPECT_TRUE(d.pressAlertButton());
                d.settle();
                // Until the slowest column has come to rest.
                for (int i = 0; i < 100 && !complete(picker(d)->getValues()); ++i) d.advance(100);
                EXPECT_EQ(d.screen(), partnerStep ? l.partner : l.entry);

                // Once every column is at rest the same button stores the date it shows.
                const widgets::DateValues shown = picker(d)->getValues();
                ASSERT_TRUE(complete(shown));
                ASSERT_TRUE(confirm(d, l));
                EXPECT_EQ(d.alerts().shown.size(), 1u);
                EXPECT_EQ(d.state().wynik, shown[0]->index);
                EXPECT_EQ(d.state().wynik1, shown[1]->index);
                EXPECT_EQ(d.state().wynik2, shown[2]->value.toInt());
                EXPECT_EQ(d.screen(), partnerStep ? l.result : l.partner);
            }
        }
    }
}

TEST(Numerology, TheDateStepsActOnlyBetweenTheirEntranceAndTheirLeaving) {
    for (bool partnerStep : {false, true}) {
        SCOPED_TRACE(partnerStep ? "partner" : "user");
        AppDriver d;
        ASSERT_TRUE(openEntry(d, kEn));
        const char* screen = kEn.entry;
        if (partnerStep) {
            ASSERT_TRUE(turnTo(d, {14, 7, 1988}));
            ASSERT_TRUE(d.tap(kEn.confirm));
            screen = kEn.partner;
        } else {
            ASSERT_TRUE(d.tap("home"));
            d.settle();
            ASSERT_TRUE(d.tap(kEn.menuLabel));
        }
        d.advance(150 + 350);  // the step is coming in, its button in sight
        ASSERT_EQ(d.screen(), screen);
        const GlobalState before = d.state();
        const int clicks = d.clicks();
        ASSERT_TRUE(d.tap(kEn.confirm));
        EXPECT_DOUBLE_EQ(d.find(kEn.confirm)->scale(), 0.9);  // the press still shows
        d.advance(150);
        EXPECT_EQ(d.clicks(), clicks);
        EXPECT_TRUE(d.alerts().shown.empty());
        EXPECT_EQ(d.state().wynik1, before.wynik1);
        d.settle();
        EXPECT_EQ(d.screen(), screen);

        // At rest it acts; a second tap during the press, and a third while leaving, do not.
        ASSERT_TRUE(d.tap(kEn.confirm));
        d.advance(60);
        ASSERT_TRUE(d.tap(kEn.confirm));
        d.advance(90);
        EXPECT_EQ(d.clicks(), clicks + 1);
        ASSERT_TRUE(d.app().scenes().transitioning());
        d.tapAt(d.centreOf(kEn.confirm));
        d.advance(200);
        d.tapAt({272, 440});  // where the button of the leaving step was
        d.settle();
        EXPECT_EQ(d.clicks(), clicks + 1);
        EXPECT_EQ(d.screen(), partnerStep ? kEn.result : kEn.partner);
        EXPECT_EQ(d.liveScenes(), 1u);
    }
}

TEST(Numerology, BackActsEvenWhileTheResultIsComingIn) {
    AppDriver d;
    ASSERT_TRUE(openEntry(d, kPl));
    ASSERT_TRUE(confirm(d, kPl));
    ASSERT_TRUE(d.tap(kPl.confirm));
    d.advance(150 + 350);
    ASSERT_EQ(d.screen(), kPl.result);
    ASSERT_TRUE(d.app().scenes().transitioning());
    const int clicks = d.clicks();
    ASSERT_TRUE(d.tap(kPl.back));
    d.advance(150);
    EXPECT_EQ(d.clicks(), clicks + 1);
    d.settle();
    d.settle();
    EXPECT_EQ(d.screen(), kPl.entry);
    EXPECT_EQ(d.liveScenes(), 1u);
}

// The corner buttons of all three screens lead to the menu and the settings of their language;
// leaving clears nothing.
TEST(Numerology, CornerButtonsLeadOutOfEveryStep) {
    for (const Language* lp : kLanguages) {
        const Language& l = *lp;
        for (int step = 0; step < 3; ++step) {
            for (const auto& [corner, target] :
                 {std::pair{"home", l.menu}, std::pair{"settings", l.settings}}) {
                SCOPED_TRACE(testing::Message() << l.entry << " step " << step << " " << corner);
                AppDriver d;
                ASSERT_TRUE(openEntry(d, l));
                if (step >= 1) {
                    ASSERT_TRUE(confirm(d, l));
                }
                if (step >= 2) {
                    ASSERT_TRUE(confirm(d, l));
                }
                const auto number = d.state().pierwsza_liczba;
                const auto day = d.state().wynik1;
                ASSERT_TRUE(d.tap(corner));
                d.settle();
                EXPECT_EQ(d.screen(), target);
                EXPECT_EQ(d.state().pierwsza_liczba, number);
                EXPECT_EQ(d.state().wynik1, day);
            }
        }
    }
}

// Reached without the numbers (never through the two steps), the result still stands: no
// picture for the missing number, an empty description, and Back works.
TEST(Numerology, TheResultWithoutTheUsersNumberShowsNoDescriptionAndStillWorks) {
    AppDriver d;
    ASSERT_TRUE(openEntry(d, kEn));
    d.state().pierwsza_liczba.reset();
    d.state().wynik = 9;
    d.state().wynik1 = 29;
    d.state().wynik2 = 1999;
    d.app().scenes().go(kEn.result, engine::Transition::SlideLeft, 600);
    d.settle();
    ASSERT_EQ(d.screen(), kEn.result);
    EXPECT_FALSE(d.find("userNumber"));
    EXPECT_EQ(pictureOf(d, "partnerNumber"), "3.png");
    EXPECT_TRUE(d.shows("Partner's"));
    auto* paragraph = qobject_cast<widgets::Paragraph*>(d.find("description"));
    ASSERT_TRUE(paragraph);
    EXPECT_TRUE(paragraph->lines().empty());
    ASSERT_TRUE(d.tap(kEn.back));
    d.settle();
    EXPECT_EQ(d.screen(), kEn.entry);
}
