#pragma once

#include <optional>

namespace rules {

// One round of "loves me, loves me not". The outcome is settled by the petal count alone: the
// words alternate from the first one, so the last pluck shows the first word exactly when the
// count is odd, whatever the order or pace of plucking.
class DaisyRound {
public:
    explicit DaisyRound(int petals) : petals_(petals), left_(petals) {}

    // Counts one pluck and returns the word it shows: 0 for the first word of the pair
    // ("loves me"), 1 for the second. Once every petal is gone it counts nothing and gives
    // nothing.
    std::optional<int> pluck();

    int petals() const { return petals_; }
    int plucks() const { return plucks_; }
    int left() const { return left_; }
    bool over() const { return left_ == 0; }

    // The resting angle of petal i (from 1), clockwise from straight up, in degrees: an even
    // share of the full turn, moved by the petal's own jitter.
    static double angle(int petals, int i, int jitter);

private:
    int petals_;
    int plucks_ = 0;
    int left_;
};

}  // namespace rules
