#include "rules/calendar.h"
#include "rules/numerology.h"

#include <string>

#include <gtest/gtest.h>

namespace {

// The digits of the date as it is written, counted one by one: the test's own reading.
int writtenDigitSum(int day, int month, int year) {
    int sum = 0;
    for (char c : std::to_string(day) + std::to_string(month) + std::to_string(year))
        sum += c - '0';
    return sum;
}

}  // namespace

TEST(Numerology, WorkedExamples) {
    struct Case {
        int day, month, year, digitSum, lifeNumber;
    };
    const Case cases[] = {
        {14, 7, 1988, 38, 2},   // 38 -> 11 -> 2: no master number
        {29, 9, 1999, 48, 3},   // 48 -> 12 -> 3, the largest sum the wheels allow
        {9, 9, 1999, 46, 1},    // 46 -> 10 -> 1, never 0
        {3, 11, 1992, 26, 8},   // November adds 1 + 1
        {31, 12, 1979, 33, 6},  // 33 is no master number either
        {1, 1, 2000, 4, 4},     // the smallest sum; one digit stays as it is
        {2, 9, 1988, 37, 1},    // 37 -> 10 -> 1
        {9, 9, 2007, 27, 9},    // a multiple of 9 gives 9
        {10, 10, 2000, 4, 4},   // the 10th and October add 1 each
        {20, 1, 2000, 5, 5},   {30, 12, 2000, 8, 8},
        {12, 3, 1990, 25, 7},  // 12 and 21 March: the same digits, the same number
        {21, 3, 1990, 25, 7},  {1, 1, 2008, 12, 3},  // 12 -> 3
        {9, 1, 2000, 12, 3},   {2, 2, 2005, 11, 2},  // 11 -> 2
        {4, 9, 2007, 22, 4},                         // 22 -> 4
    };
    for (const Case& c : cases) {
        EXPECT_EQ(rules::dateDigitSum(c.day, c.month, c.year), c.digitSum)
            << c.day << "." << c.month << "." << c.year;
        EXPECT_EQ(rules::lifeNumber(c.day, c.month, c.year), c.lifeNumber)
            << c.day << "." << c.month << "." << c.year;
    }
}

// Every date the wheels can offer, this year and the 99 before it: the life number is the
// digital root of the written digits, 1 + (sum - 1) mod 9, always between 1 and 9.
TEST(Numerology, EveryDateOfTheWheelsIsTheDigitalRootOfItsDigits) {
    int dates = 0;
    int seen[10] = {};
    for (int year : rules::birthYears(2026)) {
        for (int month = 1; month <= 12; ++month) {
            const int days = *rules::daysInMonth(month, year);
            for (int day = 1; day <= days; ++day) {
                const int sum = writtenDigitSum(day, month, year);
                ASSERT_GE(sum, 4);
                ASSERT_LE(sum, 48);
                const int number = rules::lifeNumber(day, month, year);
                ASSERT_EQ(number, 1 + (sum - 1) % 9) << day << "." << month << "." << year;
                ++seen[number];
                ++dates;
            }
        }
    }
    EXPECT_EQ(dates, 36525);  // 1927 to 2026: 25 leap years, 2000 among them
    for (int n = 1; n <= 9; ++n) EXPECT_GT(seen[n], 3000) << n;
    EXPECT_EQ(seen[0], 0);
}

TEST(Numerology, OutsideTheWheelsTheSumIsReducedUntilOneDigitRemains) {
    EXPECT_EQ(rules::dateDigitSum(99, 99, 99999), 81);
    EXPECT_EQ(rules::lifeNumber(99, 99, 99999), 9);   // 81 -> 9
    EXPECT_EQ(rules::lifeNumber(99, 99, 9999), 9);    // 72 -> 9
    EXPECT_EQ(rules::lifeNumber(19, 99, 99999), 1);   // 73 -> 10 -> 1
    EXPECT_EQ(rules::lifeNumber(-14, -7, -1988), 2);  // a sign adds nothing
    EXPECT_EQ(rules::lifeNumber(0, 0, 0), 9);
}
