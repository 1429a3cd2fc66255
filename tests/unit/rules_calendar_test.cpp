/*
 * Checks the calendar rules behind a birth date: leap years, days in a month and the years on
 * offer.
 */
#include "rules/calendar.h"

#include <gtest/gtest.h>

TEST(Calendar, LeapYears) {
    // Full centuries are leap years only when 400 divides them: 2000 and 2400, but not 1900.
    const std::pair<int, bool> cases[] = {{2000, true},  {1900, false}, {2024, true},
                                          {2026, false}, {2100, false}, {2400, true},
                                          {1996, true},  {1927, false}};
    for (const auto& [year, leap] : cases) EXPECT_EQ(rules::isLeapYear(year), leap) << year;
}

TEST(Calendar, DaysInMonth) {
    struct Case {
        std::optional<int> month, year, days;
    };
    // Without a year February has 28 days; a month that is absent or outside 1 to 12 has no
    // answer.
    const Case cases[] = {
        {1, 2026, 31}, {2, 2026, 28},  {2, 2024, 29}, {2, 2000, 29}, {2, 1900, 28},  {2, {}, 28},
        {4, 2026, 30}, {12, 1927, 31}, {9, {}, 30},   {0, 2026, {}}, {13, 2026, {}}, {{}, 2024, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(rules::daysInMonth(c.month, c.year), c.days)
            << c.month.value_or(-1) << "/" << c.year.value_or(-1);
}

TEST(Calendar, BirthYearsRunFromThisYearBackNinetyNine) {
    const auto years = rules::birthYears(2026);
    // Must stop the test here, since front and back are undefined on an empty vector.
    ASSERT_EQ(years.size(), 100u);
    EXPECT_EQ(years.front(), 2026);
    EXPECT_EQ(years[1], 2025);
    EXPECT_EQ(years.back(), 1927);
}
