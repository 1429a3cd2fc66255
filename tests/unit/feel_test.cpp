#include "engine/stage/feel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace feel = engine::feel;

TEST(Feel, TheRubberBandFollowsLessAndLessAndNeverReachesTheViewSize) {
    const double d = 400;
    EXPECT_EQ(feel::rubberBand(0, d), 0);
    EXPECT_NEAR(feel::rubberBand(d, d), d * (1 - 1 / 1.55), 1e-9);
    double last = 0;
    for (const double x : {1.0, 10.0, 100.0, 400.0, 4000.0, 1e6}) {
        const double shown = feel::rubberBand(x, d);
        EXPECT_GT(shown, last) << x;
        EXPECT_LT(shown, 0.55 * x) << x;  // never more than the finger's pull at its start
        EXPECT_LT(shown, d) << x;
        last = shown;
    }
}

TEST(Feel, APositionIsBandedOnlyPastItsEnds) {
    struct Case {
        double raw, lo, hi, unit, expected;
    };
    const double d = 200;
    const double band40 = feel::rubberBand(40, d);
    const Case cases[] = {
        {-50, -100, 0, 1, -50},                    // inside
        {-100, -100, 0, 1, -100},                  // on an end
        {40, -100, 0, 1, band40},                  // past the top
        {-140, -100, 0, 1, -100 - band40},         // past the bottom
        {-1, 0, 29, 40, -band40 / 40},             // a row before the first, rows of 40
        {30, 0, 29, 40, 29 + band40 / 40},         // a row past the last
        {-20, 0, 0, 1, -feel::rubberBand(20, d)},  // nothing to scroll: banded both ways
    };
    for (const Case& c : cases)
        EXPECT_NEAR(feel::rubberBanded(c.raw, c.lo, c.hi, d, c.unit), c.expected, 1e-9) << c.raw;
}

TEST(Feel, TheDecayIsTheSameWhateverTheFrameSteps) {
    // Frames come at uneven times; stepping the decay frame by frame must land where one step
    // over the whole time lands.
    const double v = 1.5;
    double pos = 0, velocity = v;
    for (const double dt : {16.0, 17.0, 33.0, 1.0, 50.0, 16.0}) {
        pos += feel::decayTravel(velocity, dt);
        velocity = feel::decayedVelocity(velocity, dt);
    }
    EXPECT_NEAR(pos, feel::decayTravel(v, 133), 1e-9);
    EXPECT_NEAR(velocity, feel::decayedVelocity(v, 133), 1e-12);
    EXPECT_LT(feel::decayTravel(v, 133), v * 133);  // slower than without the decay
}

TEST(Feel, TheDecayStopsWhereAndWhenItsSpeedRunsOut) {
    for (const double v : {0.05, 1.0, 4.0, -2.0}) {
        const double ms = feel::decayMsUntilStop(std::abs(v));
        EXPECT_GT(ms, 0) << v;
        EXPECT_NEAR(std::abs(feel::decayedVelocity(v, ms)), feel::kStopSpeed, 1e-12) << v;
        // Where it stops lies ahead, and the stepped decay ends within a millisecond's travel
        // of it.
        EXPECT_GT(feel::decayStopDistance(v) * v, 0) << v;
        EXPECT_NEAR(feel::decayTravel(v, 1e5), feel::decayStopDistance(v), std::abs(v)) << v;
    }
    // Already slower than the stop speed: no time to wait.
    EXPECT_LE(feel::decayMsUntilStop(feel::kStopSpeed / 2), 0);
    EXPECT_DOUBLE_EQ(feel::decayShare(0, 900), 0);
    EXPECT_DOUBLE_EQ(feel::decayShare(900, 900), 1);
    EXPECT_GT(feel::decayShare(450, 900), 0.5);  // fast at first, slow at the end
}

TEST(Feel, TheReleaseVelocityComesFromTheLastHundredMilliseconds) {
    struct Sample {
        double t, pos;
    };
    struct Case {
        const char* what;
        std::vector<Sample> drag;  // the first one begins it
        double releasedAt;
        double expected;
    };
    const Case cases[] = {
        {"a touch without movement", {{0, 5}}, 10, 0},
        {"a steady drag", {{0, 0}, {10, 10}, {20, 20}, {30, 30}}, 30, 1},
        {"slow, then fast at the end", {{0, 0}, {100, 10}, {150, 60}, {200, 110}}, 200, 1},
        {"held still before letting go", {{0, 0}, {20, 40}, {40, 80}}, 200, 0},
        {"upwards", {{0, 50}, {25, 0}}, 30, -2},
        {"two samples at one time", {{0, 0}, {50, 10}, {50, 20}}, 140, 0},
    };
    for (const Case& c : cases) {
        feel::VelocityTracker tracker;
        tracker.begin(c.drag[0].t, c.drag[0].pos);
        for (std::size_t i = 1; i < c.drag.size(); ++i) tracker.add(c.drag[i].t, c.drag[i].pos);
        EXPECT_NEAR(tracker.release(c.releasedAt), c.expected, 1e-12) << c.what;
        EXPECT_EQ(tracker.release(c.releasedAt), 0) << c.what << ": the drag is forgotten";
    }
}
