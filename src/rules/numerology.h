#pragma once

namespace rules {

// The sum of every decimal digit of the day, the month and the year, each digit on its own
// (the 29th adds 2 + 9, December 1 + 2). A sign is not a digit.
int dateDigitSum(int day, int month, int year);

// The life number of a date of birth, 1 to 9: its digit sum reduced to one digit by taking the
// digit sum again as long as it has two or more. No number is kept as a master number (11
// gives 2, 22 gives 4), and the result is never 0 (10 gives 1, 18 gives 9). It equals
// 1 + (digit sum - 1) mod 9; a sum of 0, which no date has, gives 9 by the same rule.
int lifeNumber(int day, int month, int year);

}  // namespace rules
