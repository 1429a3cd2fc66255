#include "controls/image_button.h"
#include "controls/scroll_view.h"
#include "engine/stage/stage.h"
#include "engine/time/clock.h"

#include <QPainter>
#include <QPixmap>

#include <gtest/gtest.h>

#include <cmath>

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

namespace {

// A 200 x 100 area whose edges fade over 20 units, holding four opaque white blocks side by
// side, each 50 wide and 300 high.
struct ScrollFadeTest : ::testing::Test {
    engine::Stage stage;
    engine::Clock clock;
    controls::ScrollView* scroll = nullptr;

    void SetUp() override {
        scroll = new controls::ScrollView(stage, clock, {200, 100}, stage.overlay());
        QPixmap white(8, 8);
        white.fill(Qt::white);
        for (int i = 0; i < 4; ++i) {
            auto* block = new engine::ImageItem(white, {50, 300}, scroll->content());
            block->setPos(25 + 50 * i, 150);
        }
        scroll->setEdgeFade(20);
    }
    void TearDown() override { delete scroll; }
    // The area alone on a clear picture, scale pixels a unit.
    QImage render(double scale) {
        QImage image(QSize(200, 100) * scale, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        stage.scene().render(&painter, QRectF(QPointF(), QSizeF(image.size())),
                             scroll->sceneBoundingRect());
        return image;
    }
    // The alpha of a row, unitsDown below the area's top, in the middle of each block: the
    // same in all four, else -1.
    static int alphaAt(const QImage& image, double unitsDown, double scale) {
        const int y = int(unitsDown * scale);
        const int first = qAlpha(image.pixel(int(25 * scale), y));
        for (int i = 1; i < 4; ++i)
            if (std::abs(qAlpha(image.pixel(int((25 + 50 * i) * scale), y)) - first) > 2) return -1;
        return first;
    }
};

}  // namespace

TEST_F(ScrollFadeTest, EachEdgeFadesAsFarAsThereIsContentBeyondIt) {
    struct Case {
        double offset;
        double top, bottom;  // topFade(), bottomFade()
    };
    // 200 units of travel: 300 of content in a 100 high area.
    const Case cases[] = {
        {0, 0, 1},       // at rest: the first line stands whole, more below
        {-5, 0.25, 1},   // the top fades in as the content moves up
        {-20, 1, 1},     // both edges wholly faded
        {-190, 1, 0.5},  // the end coming in
        {-200, 1, 0},    // at the end nothing lies below
        {15, 0, 1},      // pulled past the top
    };
    for (const Case& c : cases) {
        scroll->setOffset(c.offset);
        EXPECT_DOUBLE_EQ(scroll->topFade(), c.top) << c.offset;
        EXPECT_DOUBLE_EQ(scroll->bottomFade(), c.bottom) << c.offset;
    }
    // Content that fits fades nowhere, nor does an area without a fade.
    scroll->setOffset(0);
    scroll->setEdgeFade(0);
    EXPECT_EQ(scroll->topFade(), 0);
    EXPECT_EQ(scroll->bottomFade(), 0);
}

TEST_F(ScrollFadeTest, TheContentIsClearAtAFadedEdgeAndWholeInsideTheRamp) {
    // At any scale, the window's pixels: clear at the faded edge, half way along the ramp
    // about half, whole from the ramp's end on, with no seam where the strips meet the middle.
    for (const double scale : {1.0, 1.37, 2.0, 3.0}) {
        SCOPED_TRACE(scale);
        scroll->setOffset(-100);
        QImage image = render(scale);
        EXPECT_LT(unsigned(alphaAt(image, 0.5, scale)), 25u);  // -1 is no pass
        EXPECT_NEAR(alphaAt(image, 10, scale), 128, 20);
        EXPECT_LT(unsigned(alphaAt(image, 99.5, scale)), 25u);  // -1 is no pass
        EXPECT_NEAR(alphaAt(image, 90, scale), 128, 20);
        for (int y = int(std::ceil(20 * scale)); y < int(80 * scale); ++y)
            ASSERT_EQ(alphaAt(image, (y + 0.5) / scale, scale), 255) << y;
        // Rising along the top ramp.
        for (int y = 1; y < int(20 * scale); ++y)
            EXPECT_GE(alphaAt(image, (y + 0.5) / scale, scale),
                      alphaAt(image, (y - 0.5) / scale, scale))
                << y;

        // At rest the top is whole; at the end the bottom is.
        scroll->setOffset(0);
        image = render(scale);
        EXPECT_EQ(alphaAt(image, 0.5, scale), 255);
        EXPECT_LT(unsigned(alphaAt(image, 99.5, scale)), 25u);  // -1 is no pass
        scroll->setOffset(scroll->minOffset());
        image = render(scale);
        EXPECT_LT(unsigned(alphaAt(image, 0.5, scale)), 25u);  // -1 is no pass
        EXPECT_EQ(alphaAt(image, 99.5, scale), 255);
        // Half a fade: the edge half clear.
        scroll->setOffset(-10);
        image = render(scale);
        EXPECT_NEAR(alphaAt(image, 0.5, scale), 128, 20);
    }
}

TEST_F(ScrollFadeTest, WithoutAFadeTheEdgesCutStraight) {
    scroll->setEdgeFade(0);
    scroll->setOffset(-100);
    const QImage image = render(1.5);
    for (int y = 0; y < image.height(); ++y)
        ASSERT_EQ(alphaAt(image, (y + 0.5) / 1.5, 1.5), 255) << y;
}
