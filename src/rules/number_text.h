#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace rules {

// A number as the app writes it into texts and files: its shortest decimal form ("37", "55.5",
// "100", "0"), never an exponent for the values the app shows.
std::string shortestDecimal(double value);

// Reads a whole text as a number: leading and trailing white space is ignored, and anything
// but one decimal literal (sign, digits, fraction, exponent) gives nothing.
std::optional<double> parseNumber(std::string_view text);

}  // namespace rules
