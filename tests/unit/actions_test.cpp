/*
 * Actions built from tweens, calls, delays and repeats are run on a clock whose time moves only
 * when a test advances it, so every expected time and position is exact. Each case makes its own
 * clock; a recorder notes when the calls ran, and node positions show what the tweens did. Most
 * cases follow one path: build the action, run it for an owner, advance in chosen steps, then
 * check the log and that the clock has nothing left. The cases cover order and ties, durations,
 * cancelling, ending a repeat early, items that die midway and actions that are refused.
 */
#include "engine/stage/items.h"
#include "engine/time/clock.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

using engine::Action;
using engine::call;
using engine::Clock;
using engine::delay;
using engine::Easing;
using engine::Prop;
using engine::repeat;
using engine::repeatForever;
using engine::sequence;
using engine::tweenTo;

namespace {

int owner1, owner2;  // addresses as owners

using Log = std::vector<std::pair<std::string, double>>;

// Logs its name with the clock's time when called.
struct Marks {
    // The functions it hands out keep a pointer to this object and read its clock when called, so
    // it must stay in place and outlive every action that holds one.
    explicit Marks(Clock& clock) : clock(clock) {}
    Clock& clock;
    Log log;
    std::function<void()> operator()(std::string name) {
        return [this, name] { log.push_back({name, clock.now()}); };
    }
    std::vector<double> times() const {
        std::vector<double> t;
        for (const auto& [name, at] : log) t.push_back(at);
        return t;
    }
    std::vector<std::string> names() const {
        std::vector<std::string> n;
        for (const auto& [name, at] : log) n.push_back(name);
        return n;
    }
};

// One cycle takes 1600 ms. The first leg starts from wherever the item is, so a fresh node turns
// from 0 to 5, and later cycles turn from -5 to 5.
Action sway() {
    return repeatForever(
        sequence(tweenTo(Prop::Rotation, 5, 800), tweenTo(Prop::Rotation, -5, 800)));
}

}  // namespace

// The steps end at 200 (X), 500 (delay) and 600 (Y). The two timers of the other owner fall due at
// 200 as well, one scheduled before the run and one after it, to show where the sequence's own
// call lands among equals.
TEST(Actions, ASequenceRunsItsStepsInOrderAtTheirTimes) {
    Clock clock;
    Marks mark{clock};
    engine::Node node;
    node.setX(20);
    clock.after(&owner2, 200, mark("timer before"));
    const auto id =
        clock.run(&owner1, &node,
                  sequence(tweenTo(Prop::X, 120, 200), call(mark("moved")), delay(300),
                           tweenTo(Prop::Y, 50, 100, Easing::OutQuad), call(mark("done"))));
    clock.after(&owner2, 200, mark("timer after"));
    // Half of the 200 ms from 20 to 120 gives 70.
    clock.advance(100);
    EXPECT_DOUBLE_EQ(node.x(), 70);  // the first step began at once, from where the item was
    // This lands on 550, halfway through the Y tween: out-quad gives 1 - 0.5 * 0.5 = 0.75 of 50.
    clock.advance(450);
    EXPECT_DOUBLE_EQ(node.x(), 120);
    EXPECT_DOUBLE_EQ(node.y(), 37.5);  // out-quad halfway
    EXPECT_TRUE(clock.isRunning(id));
    clock.advance(50);
    EXPECT_DOUBLE_EQ(node.y(), 50);
    // Ties go to what was scheduled first; a call runs the moment the step before it ends.
    const Log expected{{"timer before", 200}, {"moved", 200}, {"timer after", 200}, {"done", 600}};
    EXPECT_EQ(mark.log, expected);
    EXPECT_FALSE(clock.isRunning(id));
    EXPECT_TRUE(clock.idle());
}

// Each row states the length an action reports before it runs and the times its calls really ran
// at, so the two are checked against each other. Counts and delays below zero act as zero.
TEST(Actions, StepsTakeTheirTimeAndRepeatsTheirCycles) {
    struct Case {
        const char* what;
        std::function<Action(Marks&)> action;
        std::vector<double> expected;  // the times of the marks
        double duration;
    };
    const Case cases[] = {
        {"a delay, then a call",
         [](Marks& m) { return sequence(delay(100), call(m("a"))); },
         {100},
         100},
        {"three cycles",
         [](Marks& m) { return repeat(3, sequence(delay(100), call(m("a")))); },
         {100, 200, 300},
         300},
        {"no cycles", [](Marks& m) { return repeat(0, call(m("a"))); }, {}, 0},
        {"fewer than none", [](Marks& m) { return repeat(-2, call(m("a"))); }, {}, 0},
        {"calls first wait for the next advance",
         [](Marks& m) { return repeat(2, sequence(call(m("a")), delay(50))); },
         {0, 50},
         100},
        {"what follows a repeat",
         [](Marks& m) {
             // Two cycles of 30 end at 60, and the delay of 40 brings the last call to 100.
             return sequence(repeat(2, sequence(delay(30), call(m("a")))), delay(40), call(m("b")));
         },
         {30, 60, 100},
         100},
        {"nested repeats",
         [](Marks& m) { return repeat(2, repeat(2, sequence(delay(10), call(m("a"))))); },
         {10, 20, 30, 40},
         40},
        {"an empty sequence", [](Marks&) { return sequence(); }, {}, 0},
        {"a negative delay is none",
         [](Marks& m) { return sequence(delay(-5), call(m("a"))); },
         {0},
         0},
    };
    for (const Case& c : cases) {
        Clock clock;
        Marks mark{clock};
        const Action action = c.action(mark);
        EXPECT_DOUBLE_EQ(action.duration(), c.duration) << c.what;
        clock.run(&owner1, action);
        // A single large advance passes all the steps, yet each call must still read its own due
        // time from the clock, not 1000.
        clock.advance(1000);
        EXPECT_EQ(mark.times(), c.expected) << c.what;
        EXPECT_TRUE(clock.idle()) << c.what;
    }
}

// The advance to 70 comes first so that the logged times show steps of no length ending at the
// present time, not at zero. An advance of 0 is enough to run them all.
TEST(Actions, ZeroLengthStepsAllEndAtTheNextAdvance) {
    Clock clock;
    Marks mark{clock};
    engine::Node node;
    clock.advance(70);
    const auto id = clock.run(&owner1, &node,
                              sequence(tweenTo(Prop::X, 10, 0), call(mark("a")), delay(0),
                                       tweenTo(Prop::X, 20, 0), call(mark("b"))));
    clock.run(&owner1, call(mark("c")));
    EXPECT_EQ(node.x(), 0);  // nothing moves or runs inside run()
    EXPECT_TRUE(mark.log.empty());
    EXPECT_TRUE(clock.isRunning(id));
    clock.advance(0);
    EXPECT_EQ(node.x(), 20);
    // The second tween was scheduled when the first ended, after the lone call.
    EXPECT_EQ(mark.log, (Log{{"a", 70}, {"c", 70}, {"b", 70}}));
    EXPECT_FALSE(clock.isRunning(id));
}

TEST(Actions, ARepeatForeverRunsUntilItsIdOrItsOwnerIsCancelled) {
    struct Case {
        const char* what;
        std::function<void(Clock&, Clock::Id)> stop;
    };
    const Case cases[] = {
        {"cancel", [](Clock& clock, Clock::Id id) { clock.cancel(id); }},
        {"owner", [](Clock& clock, Clock::Id) { clock.cancelOwner(&owner1); }},
    };
    for (const Case& c : cases) {
        Clock clock;
        engine::Node petal, other;
        const auto id = clock.run(&owner1, &petal, sway());
        const auto kept = clock.run(&owner2, &other, sway());
        // Each pass is one full cycle, checked at both turning points, which leaves the time at
        // 16000.
        for (int cycle = 0; cycle < 10; ++cycle) {
            clock.advance(800);
            EXPECT_DOUBLE_EQ(petal.rotation(), 5) << c.what << cycle;
            clock.advance(800);
            EXPECT_DOUBLE_EQ(petal.rotation(), -5) << c.what << cycle;
        }
        // This stops the petal in mid-swing, at 0 on its way from -5 to 5, so a cancel that
        // finished the tween or put the item back would show.
        clock.advance(400);
        c.stop(clock, id);
        const double stopped = petal.rotation();
        clock.advance(2000);
        EXPECT_DOUBLE_EQ(petal.rotation(), stopped) << c.what;
        EXPECT_FALSE(clock.isRunning(id)) << c.what;
        EXPECT_TRUE(clock.isRunning(kept)) << c.what;
        // 16000 + 400 + 2000 = 18400, and 11.5 cycles of 1600 end on the turn at 5.
        EXPECT_DOUBLE_EQ(other.rotation(), 5) << c.what;  // 11 and a half cycles in
        clock.cancel(kept);
        EXPECT_TRUE(clock.idle()) << c.what;
    }
}

TEST(Actions, ACallCanCancelItsOwnAction) {
    Clock clock;
    Marks mark{clock};
    Clock::Id id = 0;
    // The lambda takes id by reference because run has not returned it yet when the action is
    // built. That works because no step runs inside run(), so the call at 10 sees the assigned
    // value. The mark right after it is due at the same moment and must still be dropped.
    id = clock.run(&owner1, sequence(delay(10), call([&] { clock.cancel(id); }), call(mark("a")),
                                     delay(10), call(mark("b"))));
    clock.advance(100);
    EXPECT_TRUE(mark.log.empty());
    EXPECT_TRUE(clock.idle());
}

// Both ways of ending let the cycle's full time pass before the next step. Moving goes on turning
// the item to the cycle's end, while TimeOnly leaves it where it was when the repeat was ended,
// here at 0.
TEST(Actions, AnEndedRepeatFinishesTheCycleUnderWayThenWhatFollowsRuns) {
    struct Case {
        Clock::CycleEnd how;
        double atHalfCycle;  // 2400 ms: where the cycle under way has turned to
        double atEnd;        // 3200 ms
    };
    // The second cycle runs from 1600 to 3200; at 2000 it is halfway from -5 to +5.
    const Case cases[] = {{Clock::CycleEnd::Moving, 5, -5}, {Clock::CycleEnd::TimeOnly, 0, 0}};
    for (const Case& c : cases) {
        Clock clock;
        Marks mark{clock};
        engine::Node petal;
        const auto id = clock.run(&owner1, &petal, sequence(sway(), call(mark("after"))));
        clock.advance(2000);
        EXPECT_DOUBLE_EQ(petal.rotation(), 0);
        clock.endRepeat(id, c.how);
        clock.advance(400);
        EXPECT_DOUBLE_EQ(petal.rotation(), c.atHalfCycle);
        // This stops at 3199, one short of the cycle's end, to show that the next step does not
        // come early.
        clock.advance(799);
        EXPECT_TRUE(mark.log.empty());
        clock.advance(1);
        EXPECT_DOUBLE_EQ(petal.rotation(), c.atEnd);
        EXPECT_EQ(mark.log, (Log{{"after", 3200}}));
        EXPECT_FALSE(clock.isRunning(id));
        clock.advance(2000);
        EXPECT_DOUBLE_EQ(petal.rotation(), c.atEnd);
    }

    {
        // Ended before it begins, a repeat runs no cycle at all.
        Clock clock;
        Marks mark{clock};
        engine::Node petal;
        const auto id =
            clock.run(&owner1, &petal, sequence(delay(100), sway(), call(mark("after"))));
        // At 50 the delay is still running; it keeps its full length, and the call follows at 100
        // with the petal never turned.
        clock.advance(50);
        clock.endRepeat(id);
        clock.advance(100);
        EXPECT_EQ(mark.log, (Log{{"after", 100}}));
        EXPECT_EQ(petal.rotation(), 0);
    }
    {
        // It is the outermost repeat that ends: a repeat within its cycle still runs out.
        Clock clock;
        Marks mark{clock};
        const auto id = clock.run(
            &owner1, sequence(repeatForever(sequence(
                                  repeat(2, sequence(delay(10), call(mark("a")))), delay(10))),
                              call(mark("after"))));
        clock.advance(35);  // within the inner repeat's first cycle, in the second outer one
        clock.endRepeat(id);
        clock.advance(100);
        // An outer cycle is 10 + 10 + 10 = 30 ms, so the second runs from 30 to 60. The inner
        // repeat still marks 40 and 50, the closing delay runs, and the last time, 60, belongs to
        // the step after the repeat.
        EXPECT_EQ(mark.times(), (std::vector<double>{10, 20, 40, 50, 60}));
        EXPECT_EQ(mark.names().back(), "after");
    }
}

// The first tween ends at 100, the delay at 200 and the last tween at 300. With the item given to
// run, its death at 150 drops even the call due at 200, though neither the delay nor that call
// moves anything.
TEST(Actions, AnItemDestroyedMidSequenceDropsTheRest) {
    struct Case {
        double dieAt;
        bool ownItem;  // the item named by the tween step rather than given to run
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {50, false, {}},           // in the first tween
        {150, false, {"a"}},       // in the delay
        {250, false, {"a", "b"}},  // in the last tween
        {50, true, {}},           {250, true, {"a", "b"}},
    };
    for (const Case& c : cases) {
        Clock clock;
        Marks mark{clock};
        auto node = std::make_unique<engine::Node>();
        // Both forms make the same move; they differ in whether the step itself or the run names
        // the item. The action is built while the node is alive, since the first form takes its
        // pointer here.
        const auto step = [&](double to) {
            return c.ownItem ? tweenTo(node.get(), {{Prop::X, to}}, 100)
                             : tweenTo(Prop::X, to, 100);
        };
        const Action action = sequence(step(100), call(mark("a")), delay(100), call(mark("b")),
                                       step(0), call(mark("c")));
        const auto id =
            c.ownItem ? clock.run(&owner1, action) : clock.run(&owner1, node.get(), action);
        clock.advance(c.dieAt);
        node.reset();
        clock.advance(1000);
        EXPECT_EQ(mark.names(), c.expected) << c.dieAt << c.ownItem;
        EXPECT_FALSE(clock.isRunning(id)) << c.dieAt << c.ownItem;
        EXPECT_TRUE(clock.idle()) << c.dieAt << c.ownItem;
    }
}

TEST(Actions, ActionsThatCouldNeverRunAreRefused) {
    Clock clock;
    // A tween with nothing to move.
    EXPECT_THROW(clock.run(&owner1, tweenTo(Prop::X, 1, 100)), std::invalid_argument);
    // The tween stands behind a delay, yet the throw must come from run itself, not 5 ms later
    // when the step would begin.
    EXPECT_THROW(clock.run(&owner1, nullptr, sequence(delay(5), tweenTo(Prop::X, 1, 100))),
                 std::invalid_argument);
    // A forever that takes no time would hold time still.
    EXPECT_THROW(repeatForever(call([] {})), std::invalid_argument);
    // Here the steps are a delay and a tween, but their lengths still add up to zero, and the
    // refusal comes when the repeat is built, before any clock sees it.
    EXPECT_THROW(repeatForever(sequence(delay(0), tweenTo(Prop::X, 1, 0))), std::invalid_argument);
    // A refused run must leave nothing scheduled behind.
    EXPECT_TRUE(clock.idle());
}
