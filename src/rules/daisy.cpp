/*
 * Alternates the words of a round and spaces its petals.
 */
#include "rules/daisy.h"

namespace rules {

std::optional<int> DaisyRound::pluck() {
    if (left_ <= 0) return std::nullopt;
    const int word = plucks_ % 2;
    ++plucks_;
    --left_;
    return word;
}

double DaisyRound::angle(int petals, int i, int jitter) {
    // With 24 petals, petal 3 with jitter -2 rests at 15 * 2 - 2 = 28.
    return 360.0 / petals * (i - 1) + jitter;
}

}  // namespace rules
