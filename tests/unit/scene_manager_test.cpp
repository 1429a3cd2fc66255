/*
 * Moves a SceneManager through screen changes by hand and checks call order, positions, opacity
 * and lifetimes. The fixture registers three screens, a, b and c; go() builds one through its
 * factory, and time passes only when a test calls clock.advance(), so a half-finished transition
 * can be examined. Screens write their lifecycle calls to a shared log and keep a shared count of
 * the living, while the factories count what was built. Together these show what ran and also what
 * never did.
 */
#include "engine/stage/scene.h"
#include "engine/stage/stage.h"
#include "engine/time/clock.h"
#include "support/printers.h"

#include <gtest/gtest.h>

using engine::Transition;

namespace {

// A screen that logs its lifecycle and, like every app screen, removes hidden screens once it
// is hidden.
class LoggingScene final : public engine::Scene {
public:
    LoggingScene(engine::Stage& s, engine::Clock& c, engine::SceneManager& m, QString tag,
                 std::vector<QString>& log, int& alive)
        : Scene(s, c, m), tag_(std::move(tag)), log_(log), alive_(alive) {
        ++alive_;
    }
    ~LoggingScene() override { --alive_; }
    void create() override {
        log_.push_back(tag_ + ":create");
        if (onCreate) onCreate(*this);
    }
    void willShow() override { log_.push_back(tag_ + ":willShow"); }
    void didShow() override { log_.push_back(tag_ + ":didShow"); }
    void willHide() override { log_.push_back(tag_ + ":willHide"); }
    void didHide() override {
        log_.push_back(tag_ + ":didHide");
        // Called from inside the very screen that is to go, yet its destroy comes later: the
        // expected log below has it after the new screen's didShow.
        scenes().removeHidden();
    }
    void destroy() override { log_.push_back(tag_ + ":destroy"); }
    std::function<void(LoggingScene&)> onCreate;
    engine::SceneManager& manager() { return scenes(); }

private:
    QString tag_;
    // Log and count belong to the fixture and are held by reference, so both must outlive every
    // screen.
    std::vector<QString>& log_;
    int& alive_;
};

struct SceneManagerTest : ::testing::Test {
    // The log outlives the manager: screens still log their destroy when it is destroyed.
    std::vector<QString> log;
    // Stands before the manager for the same reason as the log: members are destroyed in reverse
    // order, and a screen the manager still holds then counts itself down here.
    int alive = 0;
    engine::Clock clock;
    engine::Stage stage;
    engine::SceneManager scenes{clock};
    int built = 0;
    // Read when a factory runs, so a test must set its hook before the go() that builds the
    // screen. Index 0 is a, 1 is b, 2 is c.
    std::function<void(LoggingScene&)> onCreateOf[3];
    QStringList missing;

    void SetUp() override {
        const QString names[] = {"a", "b", "c"};
        for (int i = 0; i < 3; ++i) {
            // The index and name are captured by copy, because the loop variable and the array are
            // gone when a factory runs.
            scenes.add(names[i], [this, i, n = names[i]] {
                ++built;
                auto s = std::make_unique<LoggingScene>(stage, clock, scenes, n, log, alive);
                // Attached before the screen is handed over, since create() looks for the hook.
                s->onCreate = onCreateOf[i];
                return s;
            });
        }
        scenes.setMissingListener([this](const QString& n) { missing << n; });
    }
};

}  // namespace

TEST_F(SceneManagerTest, LifecycleRunsInOrderAndTheLeftScreenIsDestroyed) {
    scenes.go("a", Transition::Fade, 300);
    clock.advance(300);
    // Drops a's own entrance, which leaves only the changeover in the log.
    log.clear();
    scenes.go("b", Transition::SlideLeft, 600);
    EXPECT_TRUE(scenes.transitioning());
    clock.advance(300);
    EXPECT_NEAR(scenes.current()->root()->x(), 544 * 0.25, 1e-6);  // out-quad halfway: 3/4 in
    clock.advance(300);
    const std::vector<QString> expected{"b:create",  "a:willHide", "b:willShow",
                                        "a:didHide", "b:didShow",  "a:destroy"};
    EXPECT_EQ(log, expected);
    EXPECT_EQ(scenes.currentName(), "b");
    EXPECT_EQ(alive, 1);
    EXPECT_EQ(scenes.current()->root()->pos(), QPointF(0, 0));
}

TEST_F(SceneManagerTest, EachSlideBringsTheNewScreenFromItsSide) {
    struct Case {
        Transition t;
        QPointF startIn;
    };
    // The name tells the way of travel, not the starting side: SlideLeft starts at x = 544 and
    // moves left to 0, SlideUp starts at y = 816 and moves up.
    const Case cases[] = {{Transition::SlideLeft, {544, 0}},
                          {Transition::SlideRight, {-544, 0}},
                          {Transition::SlideUp, {0, 816}},
                          {Transition::SlideDown, {0, -816}}};
    scenes.go("a", Transition::None, 0);
    clock.advance(0);
    for (const Case& c : cases) {
        engine::Node* oldRoot = scenes.current()->root();
        // Alternates between a and b, so that no case asks for the screen already shown.
        scenes.go(scenes.currentName() == "a" ? "b" : "a", c.t, 600);
        EXPECT_EQ(scenes.current()->root()->pos(), c.startIn);
        clock.advance(600);
        EXPECT_EQ(scenes.current()->root()->pos(), QPointF(0, 0));
        (void)oldRoot;
        EXPECT_EQ(alive, 1);
    }
}

TEST_F(SceneManagerTest, TwoRequestsInOnePassShowOnlyTheLast) {
    // The first screen asks for two others while it is being built.
    onCreateOf[0] = [](LoggingScene& s) {
        // The last argument names the screen that asks. Both requests arrive while a is being
        // created, so they wait until its 300 ms fade is over; the second has replaced the first
        // by then.
        s.manager().go("b", Transition::SlideRight, 600, &s);
        s.manager().go("c", Transition::SlideRight, 600, &s);
    };
    scenes.go("a", Transition::Fade, 300);
    EXPECT_EQ(scenes.currentName(), "a");
    clock.advance(300);
    EXPECT_EQ(scenes.currentName(), "c");
    clock.advance(600);
    EXPECT_EQ(scenes.currentName(), "c");
    EXPECT_EQ(built, 2);  // "b" was never built
    EXPECT_EQ(alive, 1);
}

TEST_F(SceneManagerTest, ALeavingScreenCannotNavigate) {
    scenes.go("a", Transition::None, 0);
    clock.advance(0);
    engine::Scene* a = scenes.current();
    scenes.go("b", Transition::SlideLeft, 600, a);
    // A second tap's action on the screen that is already leaving.
    scenes.go("c", Transition::SlideLeft, 600, a);
    // Long enough for two slides of 600 ms: a request for c that had merely been queued would show
    // up by now.
    clock.advance(1200);
    EXPECT_EQ(scenes.currentName(), "b");
    EXPECT_EQ(built, 2);
    EXPECT_FALSE(scenes.current()->root()->isEnabled() == false);
}

TEST_F(SceneManagerTest, ARequestForTheScreenAlreadyComingInIsNotRepeated) {
    scenes.go("a", Transition::None, 0);
    clock.advance(0);
    scenes.go("b", Transition::SlideLeft, 600);
    // The incoming screen is current as soon as go() returns, so here b itself asks for b.
    scenes.go("b", Transition::SlideLeft, 600, scenes.current());
    clock.advance(1200);
    EXPECT_EQ(scenes.currentName(), "b");
    EXPECT_EQ(built, 2);
    EXPECT_EQ(alive, 1);
}

TEST_F(SceneManagerTest, AnUnknownScreenIsReportedAndNothingChanges) {
    scenes.go("a", Transition::None, 0);
    clock.advance(0);
    scenes.go("nowhere", Transition::SlideDown, 600, scenes.current());
    clock.advance(600);
    EXPECT_EQ(missing, QStringList{"nowhere"});
    EXPECT_EQ(scenes.currentName(), "a");
    EXPECT_FALSE(scenes.transitioning());
}

TEST_F(SceneManagerTest, TheOldScreenTakesNoTouchesWhileLeaving) {
    scenes.go("a", Transition::None, 0);
    clock.advance(0);
    // Fetched before go(), after which current() is the new screen. It may be used until the fade
    // ends and the old screen is destroyed.
    engine::Node* oldRoot = scenes.current()->root();
    scenes.go("b", Transition::Fade, 600);
    EXPECT_FALSE(oldRoot->isEnabled());
    EXPECT_TRUE(scenes.current()->root()->isEnabled());
    clock.advance(300);
    // The fade runs in two halves, old screen out and then new screen in, so at 300 of 600 ms
    // neither is visible.
    EXPECT_DOUBLE_EQ(oldRoot->opacity(), 0);
    EXPECT_DOUBLE_EQ(scenes.current()->root()->opacity(), 0);
    clock.advance(300);
    EXPECT_DOUBLE_EQ(scenes.current()->root()->opacity(), 1);
}
