/*
 * Adds up the digits of a date and folds the sum down to one digit.
 */
#include "rules/numerology.h"

namespace rules {

namespace {

int digitSum(long long n) {
    if (n < 0) n = -n;
    int sum = 0;
    for (; n > 0; n /= 10) sum += int(n % 10);
    return sum;
}

}  // namespace

int dateDigitSum(int day, int month, int year) {
    return digitSum(day) + digitSum(month) + digitSum(year);
}

int lifeNumber(int day, int month, int year) {
    // 29 December 1999 gives 11 + 3 + 28 = 42, then 4 + 2 = 6.
    int value = dateDigitSum(day, month, year);
    if (value == 0) return 9;
    while (value > 9) value = digitSum(value);
    return value;
}

}  // namespace rules
