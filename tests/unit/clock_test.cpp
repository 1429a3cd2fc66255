/*
 * Drives a Clock by hand and checks its timers, tweens, cancelling and the queries that tell
 * whether anything is pending. Time here moves only through advance(), so due times and tween
 * positions can be stated as exact numbers and no test has to wait. Work is started under an
 * owner's address, and that same address later cancels it. The last test puts a ClockPump on a
 * clock and sees it wake when work arrives.
 */
#include "engine/time/clock.h"
#include "engine/stage/items.h"

#include <gtest/gtest.h>

#include <memory>

using engine::Clock;
using engine::Easing;
using engine::Prop;

namespace {
int owner1, owner2;  // addresses as owners
}

// Inside a callback now() has to be the timer's own due time, not the end of the advance. The
// nested timer is set at 100 and so lands at 100 + 50 = 150, although one advance(499) covers
// both.
TEST(Clock, TimersFireInTimeOrderAtTheirOwnTimes) {
    Clock clock;
    std::vector<std::pair<std::string, double>> log;
    clock.after(&owner1, 500, [&] { log.push_back({"late", clock.now()}); });
    clock.after(&owner1, 100, [&] {
        log.push_back({"early", clock.now()});
        // Scheduled from a callback, due before the later one: still runs in order.
        clock.after(&owner1, 50, [&] { log.push_back({"nested", clock.now()}); });
    });
    int ticks = 0;
    clock.every(&owner2, 200, [&] { ++ticks; });
    // One millisecond short of 500: the repeating timer has fired at 200 and 400, and the late one
    // still waits.
    clock.advance(499);
    EXPECT_EQ(ticks, 2);
    clock.advance(1);
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[0], (std::pair<std::string, double>{"early", 100}));
    EXPECT_EQ(log[1], (std::pair<std::string, double>{"nested", 150}));
    EXPECT_EQ(log[2], (std::pair<std::string, double>{"late", 500}));
    EXPECT_EQ(clock.now(), 500);
}

TEST(Clock, CancellingAnOwnerStopsEverythingItStarted) {
    Clock clock;
    engine::Node node;
    int fired = 0;
    clock.after(&owner1, 10, [&] { ++fired; });
    clock.every(&owner1, 10, [&] { ++fired; });
    clock.tween(&owner1, &node, {{Prop::X, 100}}, 100, Easing::Linear, [&] { ++fired; });
    // Adding 100 instead of 1 keeps the owners apart in one counter: exactly 100 means this timer
    // ran and nothing of owner1 did.
    const auto kept = clock.after(&owner2, 10, [&] { fired += 100; });
    clock.cancelOwner(&owner1);
    clock.advance(1000);
    EXPECT_EQ(fired, 100);
    EXPECT_EQ(node.x(), 0);
    EXPECT_FALSE(clock.isRunning(kept));
    EXPECT_TRUE(clock.idle());
}

TEST(Clock, TweensFollowTheirEasingAndComplete) {
    // OutQuad at 0.25 gives 1 - 0.75 * 0.75 = 0.4375, and InOutSine gives (1 - cos(pi / 4)) / 2 =
    // 0.146447, each times 100.
    struct Case {
        Easing easing;
        double atQuarter;
    };
    // Values at a quarter of the way for a 0 -> 100 tween.
    const Case cases[] = {
        {Easing::Linear, 25}, {Easing::OutQuad, 43.75}, {Easing::InOutSine, 14.6447}};
    for (const Case& c : cases) {
        Clock clock;
        engine::Node node;
        bool done = false;
        clock.tween(&owner1, &node, {{Prop::Y, 100}, {Prop::Opacity, 0}}, 800, c.easing,
                    [&] { done = true; });
        clock.advance(200);
        EXPECT_NEAR(node.y(), c.atQuarter, 1e-3);
        EXPECT_FALSE(done);
        clock.advance(600);
        EXPECT_DOUBLE_EQ(node.y(), 100);
        EXPECT_DOUBLE_EQ(node.opacity(), 0);
        EXPECT_TRUE(done);
    }
}

TEST(Clock, AllPropertiesMove) {
    Clock clock;
    engine::Node node;
    clock.tween(&owner1, &node,
                {{Prop::X, 10},
                 {Prop::Y, 20},
                 {Prop::Scale, 2},
                 {Prop::Rotation, 90},
                 {Prop::Opacity, 0.5}},
                100);
    clock.advance(100);
    EXPECT_EQ(node.pos(), QPointF(10, 20));
    EXPECT_DOUBLE_EQ(node.scale(), 2);
    EXPECT_DOUBLE_EQ(node.rotation(), 90);
    EXPECT_DOUBLE_EQ(node.opacity(), 0.5);
}

TEST(Clock, ATweenWhoseObjectIsGoneEndsWithoutItsCompletion) {
    Clock clock;
    auto node = std::make_unique<engine::Node>();
    bool done = false;
    clock.tween(&owner1, node.get(), {{Prop::X, 50}}, 100, Easing::Linear, [&] { done = true; });
    clock.advance(50);
    // Deleted halfway through the tween, so the next advance would write to a dead node if the
    // clock did not notice.
    node.reset();
    clock.advance(100);
    EXPECT_FALSE(done);
    EXPECT_TRUE(clock.idle());
}

TEST(Clock, CancelTweensOfOnePropertyTellsWhereItWasHeading) {
    Clock clock;
    engine::Node node;
    node.setScale(0.1);
    clock.tween(&owner1, &node, {{Prop::Scale, 1}, {Prop::X, 30}}, 600);
    clock.advance(300);
    // The answer is the target, 1, not the scale reached so far. Only this property leaves the
    // tween, which goes on moving X.
    EXPECT_EQ(clock.cancelTweens(&node, Prop::Scale), 1.0);
    const double scaleNow = node.scale();
    clock.advance(300);
    EXPECT_DOUBLE_EQ(node.scale(), scaleNow);  // no longer moved
    EXPECT_DOUBLE_EQ(node.x(), 30);            // the other property still was
    EXPECT_EQ(clock.cancelTweens(&node, Prop::Scale), std::nullopt);
}

TEST(Clock, ReportsWhatIsPendingForThePump) {
    Clock clock;
    engine::Node node;
    EXPECT_TRUE(clock.idle());
    EXPECT_EQ(clock.untilNextTimer(), -1);
    int scheduled = 0;
    clock.setScheduleListener([&] { ++scheduled; });
    clock.after(&owner1, 33, [] {});
    EXPECT_EQ(clock.untilNextTimer(), 33);
    EXPECT_FALSE(clock.hasTweens());
    clock.tween(&owner1, &node, {{Prop::X, 1}}, 10);
    EXPECT_TRUE(clock.hasTweens());
    // One call for the timer and one for the tween: the listener hears of both kinds of work.
    EXPECT_EQ(scheduled, 2);
    clock.advance(40);
    EXPECT_TRUE(clock.idle());
}

TEST(ClockPump, SleepsWhileNothingIsPending) {
    Clock clock;
    engine::ClockPump pump(clock);
    EXPECT_FALSE(pump.awake());
    clock.after(&owner1, 500, [] {});
    // Awake at once, before any event loop has run.
    EXPECT_TRUE(pump.awake());
}
