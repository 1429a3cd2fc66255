#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace rules {

// The Love Calculator's score of two first names. Everything works on the bytes of the UTF-8
// text: a Polish letter such as "ł" is two bytes, a space one.
struct LoveScore {
    std::string imie1;  // the first name cut to its first kCutBytes bytes
    std::string imie2;
    std::size_t pierwszeimie = 0;  // byte length of the whole first name, before the cut
    std::size_t drugieimie = 0;
    int lovecount = 0;     // letter weights summed over both cut names
    double total = 0;      // percent, a multiple of 0.5 from 0 to 99
    double total_bar = 0;  // total / 100: the heart's fill level
};

inline constexpr std::size_t kCutBytes = 14;

// The user's name first; swapping the names gives the same score.
LoveScore loveScore(std::string_view first, std::string_view second);

// The weight of one byte: o, h, a, m 3; c 4; k 1 (either case); every other byte 0, so letters
// with a diacritic weigh nothing.
int letterWeight(unsigned char byte);

// The base score for a letter sum (0 for a sum of 0).
int ladderBase(int lovecount);

// The text without an incomplete UTF-8 sequence at its end, such as the first byte of a
// two-byte letter that a byte cut left behind. Used to show a cut name.
std::string withoutBrokenTail(std::string_view text);

}  // namespace rules
