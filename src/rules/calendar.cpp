/*
 * Calendar arithmetic for picking a date of birth.
 */
#include "rules/calendar.h"

#include <array>

namespace rules {

bool isLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

std::optional<int> daysInMonth(std::optional<int> month, std::optional<int> year) {
    static constexpr std::array<int, 12> kCommon = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (!month || *month < 1 || *month > 12) return std::nullopt;
    // 2000 gives 29 here, while 1900 falls through to 28, as does February without a year.
    if (*month == 2 && year && isLeapYear(*year)) return 29;
    return kCommon[*month - 1];
}

std::vector<int> birthYears(int currentYear, int count) {
    std::vector<int> years;
    // A negative count would become a huge size in reserve(), so it counts as 0.
    years.reserve(count > 0 ? count : 0);
    for (int k = 0; k < count; ++k) years.push_back(currentYear - k);
    return years;
}

}  // namespace rules
