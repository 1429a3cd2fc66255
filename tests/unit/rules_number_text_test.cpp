/*
 * Checks both directions between a double and its decimal text; the last test joins them by
 * reading back what was written.
 */
#include "rules/number_text.h"

#include <gtest/gtest.h>

TEST(ShortestDecimal, WholeAndHalfValues) {
    // -0.0 equals 0 as a number, so it takes the text to show that the sign was dropped.
    const std::pair<double, const char*> cases[] = {
        {37, "37"},   {55.5, "55.5"}, {0, "0"},     {-0.0, "0"},
        {100, "100"}, {99, "99"},     {0.5, "0.5"}, {18.5, "18.5"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(rules::shortestDecimal(value), text) << value;
}

TEST(ParseNumber, WholeTextIsOneDecimalLiteral) {
    // Blanks are dropped at the ends but not inside: "10 0" gives nothing. So do forms strtod
    // would take (inf, nan, 0x64) and 1e999, which overflows a double.
    const std::pair<const char*, std::optional<double>> cases[] = {
        {"100", 100},
        {"0", 0},
        {"100\n", 100},
        {"  100 \r\n", 100},
        {"\t7\f", 7},
        {"1e2", 100},
        {"100.0", 100},
        {"-5", -5},
        {"+3", 3},
        {".5", 0.5},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"abc", std::nullopt},
        {"100abc", std::nullopt},
        {"10 0", std::nullopt},
        {"inf", std::nullopt},
        {"nan", std::nullopt},
        {"0x64", std::nullopt},
        {"--1", std::nullopt},
        {"1e999", std::nullopt},
        {"\xff\xfe", std::nullopt},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(rules::parseNumber(text), expected) << '"' << text << '"';
}

TEST(ShortestDecimal, AnyNumberIsWrittenInFullAndReadsBack) {
    // Numbers too long for a small buffer used to come out as "0".
    for (const double value :
         {3e-81, -1e70, 1.7976931348623157e308, 4.9406564584124654e-324, 123456789.125, -0.001}) {
        const std::string written = rules::shortestDecimal(value);
        EXPECT_EQ(written.find_first_of("eE"), std::string::npos) << written;
        EXPECT_EQ(rules::parseNumber(written), value) << written;
    }
    // 10^70 has 71 digits, which leaves no room for a sign, a point or an exponent.
    EXPECT_EQ(rules::shortestDecimal(1e70).size(), 71u);
}
