/*
 * Checks the date picker's three columns (month, day, year) and the periodic check that keeps the
 * day list as long as the chosen month. A test builds a picker from one of the two language
 * factories in DateWheels, turns columns by row, then advances the clock by kMonitorMs so that the
 * check runs. When the day count changes, the check replaces the inner wheel with a new one, so
 * pointers to a wheel are held in QPointer and picker->wheel() is asked for again. Rows count from
 * 0, while the index in a DateEntry counts from 1.
 */
#include "widgets/date_picker_wheel.h"

#include "engine/stage/stage.h"
#include "engine/time/clock.h"
#include "rules/calendar.h"
#include "support/app_driver.h"
#include "support/fakes.h"

#include <QPointer>

#include <gtest/gtest.h>

#include <memory>

using widgets::DateEntry;
using widgets::DatePicker;

namespace {

// Both ends are included: numbers(1, 30) has 30 labels.
QStringList numbers(int from, int to) {
    QStringList list;
    for (int i = from; i <= to; ++i) list << QString::number(i);
    return list;
}

// The members stand in the order they depend on each other: the wheels are built from the device
// clock and the engine clock, so both must be declared before them.
struct DateWheelTest : ::testing::Test {
    engine::Stage stage;
    engine::Clock clock;
    fakes::DeviceClock today{QDate(2026, 12, 23)};
    std::unique_ptr<widgets::DateWheels> wheels =
        std::make_unique<widgets::DateWheels>(today, clock);
    std::unique_ptr<DatePicker> picker;

    // Arguments left out are passed on as empty, and the picker fills them from the device clock.
    // The new picker is built before reset() deletes the one from an earlier call, so both briefly
    // share the clock.
    DatePicker* make(std::optional<int> y = {}, std::optional<int> m = {},
                     std::optional<int> d = {}) {
        picker.reset(wheels->datePickerWheela.newDatePickerWheel(y, m, d));
        picker->setParentItem(stage.screens());
        picker->setPos(272, 400);
        return picker.get();
    }
    // The picker has an owner here and also a parent item in the stage. It must go before the
    // stage does, because a Qt parent item deletes its children.
    void TearDown() override { picker.reset(); }

    void turn(int column, int row) { picker->wheel()->setRow(column, row); }
    // Row 0 is 2026, the fixture's year, and years fall as rows rise: 2023 is row 3. This does not
    // hold for wheels built from another device clock.
    void turnYear(int year) { turn(2, 2026 - year); }
    QStringList days() const { return picker->wheel()->labels(1); }
    std::optional<DateEntry> day() const { return picker->getValues()[1]; }
};

}  // namespace

TEST_F(DateWheelTest, ColumnsOfMonthsDaysAndTheHundredYears) {
    make(2023, 3, 14);
    auto* wheel = picker->wheel();
    ASSERT_EQ(wheel->columnCount(), 3);
    EXPECT_EQ(wheel->labels(0), widgets::DateWheels::englishMonths());
    EXPECT_EQ(days(), numbers(1, 31));
    const QStringList years = wheel->labels(2);
    ASSERT_EQ(years.size(), 100);
    EXPECT_EQ(years.front(), "2026");
    EXPECT_EQ(years[1], "2025");
    EXPECT_EQ(years.back(), "1927");
    EXPECT_EQ(picker->getValues(), (widgets::DateValues{DateEntry{3, "March"}, DateEntry{14, "14"},
                                                        DateEntry{4, "2023"}}))
        << "year position is this year + 1 - year";
    // Widths in order month, day, year: the day column sits 140 / 2 + 60 / 2 right of the month.
    EXPECT_DOUBLE_EQ(wheel->bandCentre(1).x() - wheel->bandCentre(0).x(), 100);
    // The day column's half of 60 / 2 = 30 leaves 40 for half of the year column, which makes that
    // one 80 wide.
    EXPECT_DOUBLE_EQ(wheel->bandCentre(2).x() - wheel->bandCentre(1).x(), 70);
}

TEST_F(DateWheelTest, PolishAndEnglishMonthNames) {
    EXPECT_EQ(widgets::DateWheels::polishMonths(),
              (QStringList{"Styczeń", "Luty", "Marzec", "Kwiecień", "Maj", "Czerwiec", "Lipiec",
                           "Sierpień", "Wrzesień", "Październik", "Listopad", "Grudzień"}));
    EXPECT_EQ(widgets::DateWheels::englishMonths(),
              (QStringList{"January", "February", "March", "April", "May", "June", "July", "August",
                           "September", "October", "November", "December"}));
    std::unique_ptr<DatePicker> pl(wheels->datePickerWheel.newDatePickerWheel(2026, 10, 1));
    EXPECT_EQ(pl->getValues()[0], (DateEntry{10, "Październik"}));
}

TEST_F(DateWheelTest, WithoutArgumentsItShowsToday) {
    make();
    EXPECT_EQ(picker->getValues(),
              (widgets::DateValues{DateEntry{12, "December"}, DateEntry{23, "23"},
                                   DateEntry{1, "2026"}}));
    // Only what is missing comes from today.
    make(2020, {}, 2);
    // The month is the one left out, so December comes from the clock. 2020 stands at 2026 + 1 -
    // 2020 = 7.
    EXPECT_EQ(picker->getValues(), (widgets::DateValues{DateEntry{12, "December"},
                                                        DateEntry{2, "2"}, DateEntry{7, "2020"}}));
}

TEST_F(DateWheelTest, TheYearListIsMadeOnceFromTheDeviceClock) {
    // The fixture has already built the wheels at this point but no picker yet, so the year must
    // have been read when DateWheels was constructed, not at the first picker.
    today.date = QDate(2031, 6, 1);  // the clock moves on; the list stays
    make(2026, 1, 1);
    EXPECT_EQ(picker->wheel()->labels(2).front(), "2026");
    EXPECT_EQ(picker->wheel()->labels(2).back(), "1927");
}

// The picker has no checked month or year until its first tick, so that tick counts as a change
// and rebuilds even if nothing was turned. The rebuild must take the rows as they are then, not
// the start values: row 19 is day 20, not the 10 given to make(). The ten ticks after it find
// nothing new and leave the wheel alone.
TEST_F(DateWheelTest, FirstTickRebuildsOnceAtTheSelectionOfThatMoment) {
    make(2026, 5, 10);
    QPointer<controls::PickerWheel> first = picker->wheel();
    EXPECT_EQ(picker->selectedMonth(), std::nullopt);
    turn(1, 19);  // day 20, before the first check
    clock.advance(DatePicker::kMonitorMs);
    EXPECT_TRUE(first.isNull());  // replaced
    EXPECT_EQ(picker->selectedMonth(), 5);
    EXPECT_EQ(picker->selectedYear(), 2026);
    EXPECT_EQ(day(), (DateEntry{20, "20"}));
    QPointer<controls::PickerWheel> second = picker->wheel();
    clock.advance(10 * DatePicker::kMonitorMs);
    EXPECT_EQ(picker->wheel(), second.data());
}

TEST_F(DateWheelTest, ThirtyFirstOfJanuaryTurnedToAprilIsTheThirtieth) {
    make(2026, 1, 31);
    // Lets the first, unconditional rebuild pass, so that the next one comes from the turned month
    // alone.
    clock.advance(DatePicker::kMonitorMs);
    turn(0, 3);  // April
    clock.advance(DatePicker::kMonitorMs);
    EXPECT_EQ(days(), numbers(1, 30));
    EXPECT_EQ(picker->getValues()[0], (DateEntry{4, "April"}));
    EXPECT_EQ(day(), (DateEntry{30, "30"}));
}

TEST_F(DateWheelTest, TwentyNinthOfFebruaryThroughACommonYearAndBack) {
    make(2024, 2, 29);
    clock.advance(DatePicker::kMonitorMs);
    EXPECT_EQ(days(), numbers(1, 29));
    turnYear(2023);
    clock.advance(DatePicker::kMonitorMs);
    EXPECT_EQ(days(), numbers(1, 28));
    EXPECT_EQ(day(), (DateEntry{28, "28"}));
    // Back in a leap year the list has 29 days again, but the day stays at 28: the picker keeps no
    // memory of the 29 it had to give up.
    turnYear(2024);
    clock.advance(DatePicker::kMonitorMs);
    EXPECT_EQ(days(), numbers(1, 29));
    EXPECT_EQ(day(), (DateEntry{28, "28"}));
    EXPECT_EQ(picker->getValues()[2], (DateEntry{3, "2024"}));
}

TEST_F(DateWheelTest, FebruaryOfTheCenturies) {
    make(2000, 2, 1);
    clock.advance(DatePicker::kMonitorMs);
    EXPECT_EQ(days().size(), 29);  // divisible by 400
    turnYear(2001);
    clock.advance(DatePicker::kMonitorMs);
    EXPECT_EQ(days().size(), 28);

    // 1900 is on the list of a device whose clock says 1950.
    fakes::DeviceClock then{QDate(1950, 7, 1)};
    // This list runs from 1950 down, so 1900 is row 50. turnYear() counts from 2026 and cannot be
    // used here. 1904 is a leap year, so the start day 29 is accepted as it is.
    widgets::DateWheels old(then, clock);
    std::unique_ptr<DatePicker> p(old.datePickerWheela.newDatePickerWheel(1904, 2, 29));
    clock.advance(DatePicker::kMonitorMs);
    EXPECT_EQ(p->wheel()->labels(1).size(), 29);
    p->wheel()->setRow(2, 1950 - 1900);
    clock.advance(DatePicker::kMonitorMs);
    EXPECT_EQ(p->wheel()->labels(1).size(), 28);  // divisible by 100, not by 400
    EXPECT_EQ(p->getValues()[1], (DateEntry{28, "28"}));
}

// A rebuild shows as the old wheel being deleted, which turns the QPointer null. Day 15 exists in
// every month, so it has to survive each case whether or not the wheel was replaced.
TEST_F(DateWheelTest, OnlyAChangeOfTheDayCountRebuilds) {
    struct Case {
        int fromMonth, toMonth;
        int fromYear, toYear;
        bool rebuilds;
    };
    const Case cases[] = {
        {1, 3, 2026, 2026, false},  // 31 -> 31
        {4, 6, 2026, 2026, false},  // 30 -> 30
        {3, 1, 2026, 2020, false},  // not February: the year does not matter
        {2, 2, 2024, 2020, false},  // leap to leap
        {2, 2, 2023, 2022, false},  // common to common
        {1, 4, 2026, 2026, true},   // 31 -> 30
        {2, 3, 2026, 2026, true},   // 28 -> 31
        {2, 2, 2024, 2025, true},   // leap to common
    };
    for (const Case& c : cases) {
        make(c.fromYear, c.fromMonth, 15);
        clock.advance(DatePicker::kMonitorMs);
        // Taken after the first tick, since that one always replaces the wheel and would make
        // every case look like a rebuild.
        QPointer<controls::PickerWheel> before = picker->wheel();
        // Month and year are both turned before the clock moves, so the check sees them as one
        // change.
        turn(0, c.toMonth - 1);
        turnYear(c.toYear);
        clock.advance(DatePicker::kMonitorMs);
        EXPECT_EQ(before.isNull(), c.rebuilds)
            << c.fromMonth << "/" << c.fromYear << " -> " << c.toMonth << "/" << c.toYear;
        EXPECT_EQ(day(), (DateEntry{15, "15"}));
        EXPECT_EQ(picker->getValues()[0]->index, c.toMonth);
    }
}

// A month still under the finger is no choice yet. Rebuilding then would delete the wheel being
// dragged, so the check has to wait until the column has come to rest.
TEST_F(DateWheelTest, AMovingColumnHasNoSelectionAndDelaysTheCheck) {
    make(2026, 1, 31);
    clock.advance(DatePicker::kMonitorMs);
    QPointer<controls::PickerWheel> wheel = picker->wheel();
    // Drag the month column three rows on, and hold it there.
    const QPointF start = wheel->bandCentre(0);
    ASSERT_TRUE(stage.touchBegan(start));
    // Ten steps of 0.3 rows each. Moving up the screen goes forward in the list, so three rows
    // lead from January to April.
    for (int i = 1; i <= 10; ++i) {
        clock.advance(16);
        stage.touchMoved(start + QPointF(0, -wheel->look().rowHeight * 3 * i / 10));
    }
    clock.advance(200);
    const auto values = picker->getValues();
    EXPECT_EQ(values[0], std::nullopt);
    // Only the moving column loses its value; the day column is at rest and still has one.
    EXPECT_TRUE(values[1].has_value());
    ASSERT_FALSE(wheel.isNull());  // nothing rebuilt under the finger
    stage.touchEnded(start + QPointF(0, -wheel->look().rowHeight * 3));
    // Time enough for the column to settle and for a check to follow, which then cuts the day from
    // 31 to 30.
    clock.advance(500);
    EXPECT_EQ(picker->getValues()[0], (DateEntry{4, "April"}));
    EXPECT_EQ(days(), numbers(1, 30));
    EXPECT_EQ(day(), (DateEntry{30, "30"}));
}

// The limit for the day follows from the month and year after clamping: 31 February 2026 becomes
// 28, and month 13 with day 0 becomes 1 December. The values are compared again after a tick,
// because the first rebuild must not shift them.
TEST_F(DateWheelTest, StartValuesOutsideTheListsAreClamped) {
    struct Case {
        int y, m, d;
        widgets::DateValues expected;
    };
    const Case cases[] = {
        {1800, 5, 5, {DateEntry{5, "May"}, DateEntry{5, "5"}, DateEntry{100, "1927"}}},
        {2030, 5, 5, {DateEntry{5, "May"}, DateEntry{5, "5"}, DateEntry{1, "2026"}}},
        {2026, 2, 31, {DateEntry{2, "February"}, DateEntry{28, "28"}, DateEntry{1, "2026"}}},
        {2026, 13, 0, {DateEntry{12, "December"}, DateEntry{1, "1"}, DateEntry{1, "2026"}}},
    };
    for (const Case& c : cases) {
        make(c.y, c.m, c.d);
        EXPECT_EQ(picker->getValues(), c.expected) << c.y << "-" << c.m << "-" << c.d;
        clock.advance(DatePicker::kMonitorMs);
        EXPECT_EQ(picker->getValues(), c.expected) << c.y << "-" << c.m << "-" << c.d;
    }
}

TEST_F(DateWheelTest, RemovalStopsTheCheck) {
    make();
    EXPECT_TRUE(picker->monitoring());
    // Taken off the display: the timer ends and the wheel is deleted.
    stage.scene().removeItem(picker.get());
    EXPECT_FALSE(picker->monitoring());
    EXPECT_EQ(picker->wheel(), nullptr);
    // Without a wheel there are still three values, all of them empty.
    EXPECT_EQ(picker->getValues(), widgets::DateValues{});
    EXPECT_TRUE(clock.idle());
    // A timer left behind would fire in this second, on a picker that no longer has a wheel.
    clock.advance(1000);

    // Deleted with its screen: the same.
    make();
    clock.advance(DatePicker::kMonitorMs);
    picker.reset();
    EXPECT_TRUE(clock.idle());
    clock.advance(1000);
}

// Uses the app's own device clock and engine clock instead of the fixture's. The two factories
// must differ in their month names only. With no arguments the picker shows 1 May 2030, and 2030
// is the first year in the list.
TEST(DateWheelsInTheApp, BothLanguagesShareTheYearsOfTheDeviceClockAtStart) {
    AppDriver::Options options;
    options.today = QDate(2030, 5, 1);
    AppDriver driver(options);
    widgets::DateWheels wheels(driver.deviceClock(), driver.app().clock());
    EXPECT_EQ(wheels.datePickerWheel.years(), rules::birthYears(2030));
    EXPECT_EQ(wheels.datePickerWheela.years(), wheels.datePickerWheel.years());
    EXPECT_EQ(wheels.datePickerWheel.monthNames(), widgets::DateWheels::polishMonths());
    EXPECT_EQ(wheels.datePickerWheela.monthNames(), widgets::DateWheels::englishMonths());
    // Declared after the wheels and the driver, so it is destroyed before the clock it runs on.
    std::unique_ptr<DatePicker> picker(wheels.datePickerWheel.newDatePickerWheel());
    EXPECT_EQ(picker->getValues(),
              (widgets::DateValues{DateEntry{5, "Maj"}, DateEntry{1, "1"}, DateEntry{1, "2030"}}));
}
