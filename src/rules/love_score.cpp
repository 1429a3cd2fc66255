/*
 * Scores two names by their bytes. Each name is cut, the weights of the remaining bytes are summed
 * over both, the sum picks a base from a ladder, and half the joint length of the uncut names is
 * taken off. A separate helper trims a cut name for display and plays no part in the score.
 */
#include "rules/love_score.h"

#include <algorithm>
#include <array>

namespace rules {

int letterWeight(unsigned char byte) {
    switch (byte) {
        case 'o':
        case 'O':
        case 'h':
        case 'H':
        case 'a':
        case 'A':
        case 'm':
        case 'M':
            return 3;
        case 'c':
        case 'C':
            return 4;
        case 'k':
        case 'K':
            return 1;
        default:
            return 0;
    }
}

int ladderBase(int lovecount) {
    // Each rung is passed when the sum is greater than its threshold; the highest one wins.
    struct Rung {
        int above;
        int base;
    };
    static constexpr std::array<Rung, 12> kLadder{{{0, 5},
                                                   {2, 10},
                                                   {4, 20},
                                                   {6, 30},
                                                   {8, 40},
                                                   {10, 50},
                                                   {12, 60},
                                                   {14, 70},
                                                   {16, 80},
                                                   {18, 90},
                                                   {20, 100},
                                                   {22, 110}}};
    int base = 0;
    // The thresholds must stay in rising order, because the last rung passed sets the base. A sum
    // of 13 is above 12 but not above 14 and gives 60; a sum of 2 is not above 2 and stays at 5.
    for (const Rung& rung : kLadder)
        if (lovecount > rung.above) base = rung.base;
    return base;
}

namespace {

int weigh(std::string_view text) {
    int sum = 0;
    for (char c : text) sum += letterWeight(static_cast<unsigned char>(c));
    return sum;
}

}  // namespace

LoveScore loveScore(std::string_view first, std::string_view second) {
    LoveScore s;
    s.pierwszeimie = first.size();
    s.drugieimie = second.size();
    s.imie1 = std::string(first.substr(0, kCutBytes));
    s.imie2 = std::string(second.substr(0, kCutBytes));
    // Bytes past the cut add no weight, yet they still count in the lengths above and so lower the
    // score.
    s.lovecount = weigh(s.imie1) + weigh(s.imie2);
    if (s.lovecount == 0) return s;
    const double deduction = double(s.pierwszeimie + s.drugieimie) / 2;
    // "Anna" weighs 6 and "Tomek" 7: 13 gives base 60, the 9 bytes take off 4.5, and the total is
    // 55.5. The clamp matters at both ends, as long names can outweigh a low base and the top
    // bases exceed 99.
    s.total = std::clamp(ladderBase(s.lovecount) - deduction, 0.0, 99.0);
    s.total_bar = s.total / 100;
    return s;
}

std::string withoutBrokenTail(std::string_view text) {
    // Walk back over continuation bytes (10xxxxxx) to the last lead byte and check that its
    // sequence is complete.
    std::size_t end = text.size();
    std::size_t i = end;
    int continuation = 0;
    while (i > 0 && continuation < 4 && (static_cast<unsigned char>(text[i - 1]) & 0xC0) == 0x80) {
        --i;
        ++continuation;
    }
    // The text is empty or holds nothing but continuation bytes, so there is no lead byte to judge
    // by.
    if (i == 0) return std::string(text);
    const auto lead = static_cast<unsigned char>(text[i - 1]);
    int length = 1;
    if ((lead & 0xE0) == 0xC0)
        length = 2;
    else if ((lead & 0xF0) == 0xE0)
        length = 3;
    else if ((lead & 0xF8) == 0xF0)
        length = 4;
    else if ((lead & 0x80) != 0)
        return std::string(text);  // not a lead byte at all: leave the text as it is
    // A lone first byte of a two-byte letter has 1 + 0 < 2 and is dropped; with its second byte
    // present, 1 + 1 is enough and the text stays whole.
    if (1 + continuation < length) end = i - 1;
    return std::string(text.substr(0, end));
}

}  // namespace rules
