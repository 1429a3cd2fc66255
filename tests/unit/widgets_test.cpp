#include "controls/image_button.h"
#include "controls/scroll_view.h"
#include "engine/clock.h"
#include "engine/stage.h"

#include <QPixmap>

#include <gtest/gtest.h>

using engine::TouchPhase;

namespace {

struct ScrollAreaTest : ::testing::Test {
    engine::Stage stage;
    engine::Clock clock;
    controls::ScrollView* scroll = nullptr;
    controls::ImageButton* button = nullptr;
    int taps = 0;
    std::vector<TouchPhase> phases;

    // A 544 x 400 area at (0, 100) holding a 500 x 100 button at content (272, 150) and
    // content down to 1200.
    void SetUp() override {
        scroll = new controls::ScrollView(stage, clock, {544, 400}, stage.overlay());
        scroll->setPos(0, 100);
        QPixmap face(30, 6);
        face.fill(Qt::red);
        button = new controls::ImageButton(face, {500, 100}, scroll->content());
        button->setPos(272, 150);
        button->setHandOff(scroll);
        button->onTap = [this] { ++taps; };
        button->onTouch = [this](TouchPhase p, bool) { phases.push_back(p); };
        auto* filler = new engine::Node(scroll->content());
        auto* tail = new engine::ImageItem(face, {10, 10}, filler);
        tail->setPos(10, 1195);
    }
    void TearDown() override { delete scroll; }
    // Button centre on the stage.
    QPointF centre() const { return button->sceneBoundingRect().center(); }
};

}  // namespace

TEST_F(ScrollAreaTest, TapOnButtonFiresOnceOnRelease) {
    ASSERT_TRUE(stage.touchBegan(centre()));
    EXPECT_EQ(taps, 0);
    stage.touchEnded(centre());
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(phases, (std::vector<TouchPhase>{TouchPhase::Began, TouchPhase::Ended}));
}

TEST_F(ScrollAreaTest, ReleaseOffTheButtonIsNoTap) {
    stage.touchBegan(centre());
    stage.touchMoved(centre() + QPointF(300, 0));  // sideways, no hand-off
    stage.touchEnded(centre() + QPointF(300, 0));
    EXPECT_EQ(taps, 0);
    EXPECT_EQ(scroll->offset(), 0);
}

TEST_F(ScrollAreaTest, VerticalMovementBeyondTenUnitsHandsTheTouchToTheScrollArea) {
    struct Case {
        double dy;
        bool handedOff;
    };
    for (const Case c : {Case{10, false}, Case{-10, false}, Case{11, true}, Case{-11, true}}) {
        taps = 0;
        phases.clear();
        scroll->setOffset(-100);
        const QPointF start = centre();
        stage.touchBegan(start);
        stage.touchMoved(start + QPointF(0, c.dy));
        stage.touchEnded(start + QPointF(0, c.dy));
        EXPECT_EQ(taps, c.handedOff ? 0 : 1) << c.dy;
        EXPECT_EQ(phases.back(), c.handedOff ? TouchPhase::Cancelled : TouchPhase::Ended) << c.dy;
        if (c.handedOff)
            EXPECT_NE(scroll->offset(), -100) << c.dy;
        else
            EXPECT_EQ(scroll->offset(), -100) << c.dy;
        clock.advance(2000);
    }
}

TEST_F(ScrollAreaTest, DragMovesTheContentWithTheFingerAfterTheHandOff) {
    const QPointF start = centre();
    stage.touchBegan(start);
    stage.touchMoved(start + QPointF(0, -50));
    stage.touchMoved(start + QPointF(0, -120));
    EXPECT_DOUBLE_EQ(scroll->offset(), -120);
    stage.touchEnded(start + QPointF(0, -120));
}

TEST_F(ScrollAreaTest, FlingDecaysAndStopsOnItsOwn) {
    // A quick upward drag on the bare area beneath nothing else.
    const QPointF start(272, 420);
    stage.touchBegan(start);
    for (int i = 1; i <= 5; ++i) {
        clock.advance(10);
        stage.touchMoved(start + QPointF(0, -10.0 * i));  // 1 unit per ms
    }
    stage.touchEnded(start + QPointF(0, -50));
    const double released = scroll->offset();
    clock.advance(100);
    const double after100 = scroll->offset();
    EXPECT_LT(after100, released - 50);  // still coasting up
    clock.advance(5000);
    EXPECT_FALSE(scroll->moving());
    const double rest = scroll->offset();
    clock.advance(1000);
    EXPECT_EQ(scroll->offset(), rest);
    EXPECT_GE(rest, scroll->minOffset());
    EXPECT_TRUE(clock.idle());  // no wake-ups once at rest
}

TEST_F(ScrollAreaTest, PastTheTopTheContentRubberBandsAndSpringsBack) {
    const QPointF start(272, 420);
    stage.touchBegan(start);
    stage.touchMoved(start + QPointF(0, 200));
    const double d = 400;
    EXPECT_NEAR(scroll->offset(), (1 - 1 / (200 * 0.55 / d + 1)) * d, 1e-9);
    stage.touchEnded(start + QPointF(0, 200));
    clock.advance(engine::feel::kSpringBackMs);
    EXPECT_DOUBLE_EQ(scroll->offset(), 0);
}

TEST_F(ScrollAreaTest, WheelScrollsWithinTheEnds) {
    EXPECT_TRUE(stage.wheel({272, 300}, -120));
    EXPECT_DOUBLE_EQ(scroll->offset(), -60);
    for (int i = 0; i < 100; ++i) stage.wheel({272, 300}, -120);
    EXPECT_DOUBLE_EQ(scroll->offset(), scroll->minOffset());
    for (int i = 0; i < 100; ++i) stage.wheel({272, 300}, 120);
    EXPECT_DOUBLE_EQ(scroll->offset(), 0);
}

TEST_F(ScrollAreaTest, ContentOutsideTheClipCannotBeTouched) {
    scroll->setOffset(-200);  // the button's centre is now above the area's top
    const QPointF c = centre();
    ASSERT_LT(c.y(), 100);
    stage.touchBegan(c);
    stage.touchEnded(c);
    EXPECT_EQ(taps, 0);
}

TEST_F(ScrollAreaTest, ABareScrollSurfaceLetsTouchesThroughToWhatLiesBeneath) {
    // A button under the area, on the screens layer (like a corner button under the menu).
    QPixmap face(6, 6);
    face.fill(Qt::blue);
    auto* beneath = new controls::ImageButton(face, {60, 60}, stage.screens());
    beneath->setPos(472, 450);
    int beneathTaps = 0;
    beneath->onTap = [&] { ++beneathTaps; };
    stage.touchBegan({472, 450});
    stage.touchEnded({472, 450});
    EXPECT_EQ(beneathTaps, 1);
    // Where nothing lies beneath, the bare surface scrolls.
    EXPECT_EQ(stage.hit({100, 450}), static_cast<engine::Touchable*>(scroll));
    delete beneath;
}

TEST_F(ScrollAreaTest, ATouchOwnerDestroyedMidTouchIsForgotten) {
    stage.touchBegan(centre());
    delete scroll;
    scroll = nullptr;
    EXPECT_FALSE(stage.touchActive());
    stage.touchMoved({0, 0});
    stage.touchEnded({0, 0});
}

TEST(ImageButton, PressedImageShowsWhileTheFingerIsOnIt) {
    engine::Stage stage;
    QPixmap normal(4, 4), pressed(4, 4);
    normal.fill(Qt::red);
    pressed.fill(Qt::green);
    auto* b = new controls::ImageButton(normal, {100, 50}, stage.screens());
    b->setPos(200, 200);
    b->setPressedImage(pressed);
    stage.touchBegan({200, 200});
    EXPECT_EQ(b->image()->pixmap().toImage().pixel(0, 0), QColor(Qt::green).rgb());
    stage.touchMoved({400, 400});
    EXPECT_EQ(b->image()->pixmap().toImage().pixel(0, 0), QColor(Qt::red).rgb());
    stage.touchMoved({200, 200});
    stage.touchEnded({200, 200});
    EXPECT_EQ(b->image()->pixmap().toImage().pixel(0, 0), QColor(Qt::red).rgb());
}
