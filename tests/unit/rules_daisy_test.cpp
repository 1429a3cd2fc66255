/*
 * Checks a round of plucking petals, where two words take turns, and the angles at which the
 * petals stand.
 */
#include "rules/daisy.h"

#include <gtest/gtest.h>

TEST(DaisyRound, WordsAlternateFromTheFirstAndTheCountSettlesTheLastWord) {
    for (const int petals : {24, 25}) {
        rules::DaisyRound round(petals);
        EXPECT_EQ(round.left(), petals);
        std::optional<int> last;
        for (int n = 0; n < petals; ++n) {
            EXPECT_FALSE(round.over());
            last = round.pluck();
            ASSERT_TRUE(last);
            EXPECT_EQ(*last, n % 2) << "pluck " << n + 1;
            EXPECT_EQ(round.plucks(), n + 1);
            EXPECT_EQ(round.left(), petals - n - 1);
        }
        EXPECT_TRUE(round.over());
        // Words are numbered 0 and 1 from the first pluck, so an odd count ends on 0 (pluck 25 has
        // n = 24) and an even one on 1.
        EXPECT_EQ(*last, petals == 25 ? 0 : 1);
        // Nothing is left to pluck: no word and no count.
        EXPECT_FALSE(round.pluck());
        EXPECT_EQ(round.plucks(), petals);
        EXPECT_EQ(round.left(), 0);
    }
}

TEST(DaisyRound, AnglesShareTheTurnEvenlyAndMoveByTheJitter) {
    struct Case {
        int petals, i, jitter;
        double angle;
    };
    // Petals count from 1: (i - 1) * 360 / petals + jitter. Petal 13 of 25 with -2 gives 172.8 - 2
    // = 170.8. The result is not wrapped, so -2 stays -2.
    const Case cases[] = {
        {24, 1, 0, 0},    {24, 2, 0, 15},      {24, 24, 0, 345},   {24, 1, -2, -2},
        {24, 13, 2, 182}, {25, 2, 0, 14.4},    {25, 25, 0, 345.6}, {25, 6, -1, 71},
        {25, 1, 2, 2},    {25, 13, -2, 170.8},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(rules::DaisyRound::angle(c.petals, c.i, c.jitter), c.angle, 1e-9)
            << c.petals << " petals, petal " << c.i;
}
