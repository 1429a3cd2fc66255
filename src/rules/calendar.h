#pragma once

#include <optional>
#include <vector>

namespace rules {

// Divisible by 4 and not by 100, or divisible by 400.
bool isLeapYear(int year);

// Days in month 1..12; February has 29 only when a year is given and it is a leap year.
// An unknown month gives nothing.
std::optional<int> daysInMonth(std::optional<int> month, std::optional<int> year = {});

// The hundred years a date of birth can be picked from, newest first: current, current - 1, ...
std::vector<int> birthYears(int currentYear, int count = 100);

}  // namespace rules
