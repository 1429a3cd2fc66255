/*
 * Checks the love score of two names, from the letter sum to the total. The sum picks a base from
 * a ladder, half the combined length in bytes is taken off, and the result is kept between 0 and
 * 99. The last test covers the display side, where a name cut at 14 bytes may end in the middle of
 * a letter.
 */
#include "rules/love_score.h"

#include <gtest/gtest.h>

namespace {

struct Case {
    const char* why;
    const char* first;
    const char* second;
    int lovecount;
    double total;
};

// Worked by hand from the letter weights, the ladder and the length deduction.
const Case kCases[] = {
    {"ladder 9 gives 40, minus 3", "Ola", "Jan", 9, 37},
    {"odd length sum keeps the half", "Ania", "Marek", 13, 55.5},
    {"Ł and ł count two bytes and weigh nothing; 20 stays at 90", "Łucja", "Michał", 20, 83.5},
    {"no weighted letter scores 0 whatever the lengths", "Ewe", "Bill", 0, 0},
    {"105 is capped to 99", "Macha", "Hanka", 26, 99},
    {"long names with a sum of 1 fall below 0", "Bbbbbbbbbbbbbk", "Bbbbbbbbbbbbbbbbbbbb", 1, 0},
    {"long names with a sum of 2 fall below 0", "Ekkbbbbbbbbbbbbb", "Dddddddddddddd", 2, 0},
    {"only the first 14 bytes weigh, all 19 count", "Anna Maria Kowalska", "Jan", 22, 89},
    {"23 reaches the top rung", "Anna Maria Kowalska", "Jak", 23, 99},
    {"a sum of exactly 2 gives base 5", "Kik", "Ed", 2, 2.5},
    {"a sum of exactly 3 gives base 10", "Leo", "Bill", 3, 6.5},
    {"Ó weighs nothing and is one byte longer", "Óla", "Jan", 6, 16.5},
    {"ó likewise (Joanna would weigh 12)", "Jóanna", "Jan", 9, 35},
    {"an empty text counts nothing", "", "Tom", 6, 18.5},
    {"two empty texts", "", "", 0, 0},
    {"spaces, digits and punctuation count in the length", "A 1!", "Mo", 9, 37},
    {"a cut through a two-byte letter weighs its first byte as 0", "Aleksandra Kuś", "Marek", 18,
     70},
};

}  // namespace

TEST(LoveScore, TableOfNamesInBothOrders) {
    for (const Case& c : kCases) {
        // The score must not depend on the order of the names, while the lengths and cut names
        // below follow the arguments.
        for (bool swapped : {false, true}) {
            const char* a = swapped ? c.second : c.first;
            const char* b = swapped ? c.first : c.second;
            const rules::LoveScore s = rules::loveScore(a, b);
            SCOPED_TRACE(std::string(c.why) + (swapped ? " (swapped)" : ""));
            EXPECT_EQ(s.lovecount, c.lovecount);
            EXPECT_DOUBLE_EQ(s.total, c.total);
            EXPECT_DOUBLE_EQ(s.total_bar, c.total / 100);
            EXPECT_EQ(s.pierwszeimie, std::string(a).size());
            EXPECT_EQ(s.drugieimie, std::string(b).size());
            // The cut is made by bytes and can split a letter, as in "Aleksandra Kuś", whose ś
            // takes bytes 14 and 15.
            EXPECT_EQ(s.imie1, std::string(a).substr(0, 14));
            EXPECT_EQ(s.imie2, std::string(b).substr(0, 14));
        }
    }
}

TEST(LoveScore, LadderRisesAtEachThreshold) {
    // The index is the letter sum. The base rises at each odd sum, to 5 at 1, 10 at 3 and then by
    // 10 up to 110 at 23, where it stays.
    const int expected[] = {0,  5,  5,  10, 10, 20, 20, 30, 30,  40,  40,  50,  50,
                            60, 60, 70, 70, 80, 80, 90, 90, 100, 100, 110, 110, 110};
    for (int sum = 0; sum < int(std::size(expected)); ++sum)
        EXPECT_EQ(rules::ladderBase(sum), expected[sum]) << sum;
    EXPECT_EQ(rules::ladderBase(1000), 110);
}

TEST(LoveScore, CutNameShownWithoutBrokenTail) {
    // The first byte of a UTF-8 letter tells how many bytes belong to it. \xE2 announces three, so
    // with only two present both go and the space before them stays. A stray \x80 has no such
    // first byte before it and is kept.
    const std::pair<std::string, std::string> cases[] = {
        {"Aleksandra Ku\xC5", "Aleksandra Ku"},              // first byte of "ś" left by the cut
        {"Aleksandra Kuś", "Aleksandra Kuś"},                // whole letters stay
        {"Michał", "Michał"},                                // two-byte letter at the end
        {"Ania \xE2\x9D", "Ania "},                          // two bytes of a three-byte sign
        {"Ania \xF0\x9F\x92", "Ania "},                      // three bytes of an emoji
        {"Ania \xF0\x9F\x92\x96", "Ania \xF0\x9F\x92\x96"},  // the whole emoji
        {"", ""},
        {"\xC5", ""},
        {"Ola\x80", "Ola\x80"},  // not a cut letter: left as it is
    };
    for (const auto& [text, shown] : cases)
        EXPECT_EQ(rules::withoutBrokenTail(text), shown) << text;
}
