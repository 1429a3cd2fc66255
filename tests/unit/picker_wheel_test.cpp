/*
 * Drives a PickerWheel with three columns through touches and mouse wheel steps sent to the stage,
 * and checks where each column comes to rest. Time passes only when a test advances the clock, so
 * drags, flings and settling have exact speeds and durations. A column's position is a fractional
 * row number; selection() gives a row once the column is at rest on it and nothing while it is
 * between rows. Gestures therefore follow one order: touch, move with the clock, release, then
 * advance the clock until the column has settled.
 */
#include "controls/picker_wheel.h"
#include "engine/stage/stage.h"
#include "engine/time/clock.h"

#include "support/wheel_rows.h"

#include <gtest/gtest.h>

#include <cmath>

using controls::PickerWheel;

namespace {

// The third column has four rows but asks to start at 9, to exercise the limit on the start row.
// The wheel uses the clock and the stage, so TearDown deletes it before those members are
// destroyed.
struct PickerWheelTest : ::testing::Test {
    engine::Stage stage;
    engine::Clock clock;
    PickerWheel* wheel = nullptr;
    // Height of a row in stage units, used to turn distances into rows. It has to agree with the
    // wheel's own row height, or the expected positions are off.
    static constexpr double kRow = 40;

    void SetUp() override {
        wheel = new PickerWheel(clock,
                                {{wheelRows(30), 120, Qt::AlignRight, 5},
                                 {wheelRows(3), 60, Qt::AlignHCenter, 0},
                                 {QStringList{"a", "b", "c", "d"}, 80, Qt::AlignLeft, 9}},
                                stage.screens());
        wheel->setPos(272, 400);
    }
    void TearDown() override { delete wheel; }

    // A drag on a column, dy units in steps of 16 ms; the finger stays down.
    void drag(int column, double dy, int steps) {
        const QPointF start = wheel->bandCentre(column);
        // A failed assertion leaves just this helper; the calling test carries on.
        ASSERT_TRUE(stage.touchBegan(start));
        for (int i = 1; i <= steps; ++i) {
            // The clock moves before each touch, so the speed is dy / (16 * steps): -100 in 5
            // steps is 100 units in 80 ms, or 1.25 units per ms.
            clock.advance(16);
            stage.touchMoved(start + QPointF(0, dy * i / steps));
        }
    }
    void release(int column, double dy) {
        // Pass the same dy as to drag(), so that lifting the finger adds no movement of its own.
        stage.touchEnded(wheel->bandCentre(column) + QPointF(0, dy));
    }
    int row(int column) const {
        const auto s = wheel->selection(column);
        // -1 stands for no selection, which is what a moving column reports.
        return s ? s->row : -1;
    }
};

}  // namespace

TEST_F(PickerWheelTest, ColumnsStartAtTheirRowsSideBySide) {
    EXPECT_EQ(wheel->selection(0), (PickerWheel::Selection{5, "r5"}));
    EXPECT_EQ(wheel->selection(1), (PickerWheel::Selection{0, "r0"}));
    // A start beyond the rows is the last row.
    EXPECT_EQ(wheel->selection(2), (PickerWheel::Selection{3, "d"}));
    EXPECT_EQ(wheel->selection(3), std::nullopt);
    const double padding = wheel->look().padding;
    EXPECT_DOUBLE_EQ(wheel->boundingRect().width(), 120 + 60 + 80 + 2 * padding);
    EXPECT_LT(wheel->bandCentre(0).x(), wheel->bandCentre(1).x());
    // Half of the first column and half of the second: 120 / 2 + 60 / 2.
    EXPECT_DOUBLE_EQ(wheel->bandCentre(1).x() - wheel->bandCentre(0).x(), 60 + 30);
    EXPECT_DOUBLE_EQ(wheel->bandCentre(0).y(), 400);
}

TEST_F(PickerWheelTest, ASlowDragMovesTheColumnAndSettlesOnAWholeRow) {
    drag(0, -2.3 * kRow, 20);
    EXPECT_NEAR(wheel->position(0), 7.3, 1e-9);
    EXPECT_EQ(wheel->selection(0), std::nullopt);  // still moving between rows
    EXPECT_EQ(row(1), 0);                          // the others keep theirs
    // The pause lets the speed of the drag die away; released at once, the column would coast on
    // instead of settling from 7.3 to the nearest row, 7.
    clock.advance(200);                            // hold still, then let go
    release(0, -2.3 * kRow);
    EXPECT_EQ(wheel->selection(0), std::nullopt);
    clock.advance(PickerWheel::kSettleMs + 20);
    EXPECT_EQ(wheel->selection(0), (PickerWheel::Selection{7, "r7"}));
    EXPECT_DOUBLE_EQ(wheel->position(0), 7);
    EXPECT_TRUE(clock.idle());  // nothing ticks at rest
}

TEST_F(PickerWheelTest, AFlingCoastsWithTheDecayAndEndsOnTheRowWhereItWouldStop) {
    wheel->setRow(0, 0);
    // 1.25 units per ms upwards on the screen: the column runs forwards.
    drag(0, -100, 5);
    const double released = wheel->position(0);
    release(0, -100);
    const double v = 1.25 / kRow;  // rows per ms
    // The speed shrinks by a constant factor k each millisecond, so the whole distance is the
    // integral of v * k^t, which is v / -ln(k). With v = 0.03125 rows per ms, this is added to the
    // release position and rounded to a row.
    const double expected = std::round(released + v / -std::log(engine::feel::kDecelerationPerMs));
    clock.advance(100);
    EXPECT_GT(wheel->position(0), released + 0.85 * v * 100);  // still coasting near full speed
    EXPECT_EQ(wheel->selection(0), std::nullopt);
    double last = wheel->position(0);
    // The count limits the loop to 4800 ms, so a column that never stops fails the test instead of
    // hanging it.
    for (int i = 0; i < 300 && wheel->moving(0); ++i) {
        clock.advance(16);
        EXPECT_GE(wheel->position(0), last - 1e-9);  // never runs back
        last = wheel->position(0);
    }
    EXPECT_FALSE(wheel->moving(0));
    EXPECT_EQ(row(0), int(expected));
    EXPECT_GT(expected, released + 10);
}

TEST_F(PickerWheelTest, AFlingStopsAtTheLastRow) {
    // The drag itself covers 150 / 40 = 3.75 rows, so the column is let go near row 13.75 and the
    // last row, 29, lies within the reach of the fling.
    wheel->setRow(0, 10);
    drag(0, -150, 5);  // fast enough for twenty rows more
    release(0, -150);
    for (int i = 0; i < 200; ++i) {
        clock.advance(16);
        EXPECT_LE(wheel->position(0), 29 + 1e-9);
    }
    EXPECT_EQ(row(0), 29);
}

TEST_F(PickerWheelTest, PastAnEndTheColumnRubberBandsAndSpringsBack) {
    wheel->setRow(0, 0);
    drag(0, 200, 10);
    const double d = wheel->look().height;
    // The pull past the end is damped: x units of finger travel move the column by (1 - 1 / (0.55x
    // / d + 1)) * d, which approaches the height d but never reaches it. If d were 220, 200 units
    // would move it 73.3. The sign is negative because the column is before row 0.
    EXPECT_NEAR(wheel->position(0), -(1 - 1 / (200 * 0.55 / d + 1)) * d / kRow, 1e-9);
    clock.advance(200);
    release(0, 200);
    clock.advance(engine::feel::kSpringBackMs);
    EXPECT_EQ(row(0), 0);
}

TEST_F(PickerWheelTest, ATapTurnsTheTappedRowIntoTheBand) {
    const QPointF band = wheel->bandCentre(0);
    stage.touchBegan(band + QPointF(0, kRow));  // the next row, below the band
    EXPECT_EQ(row(0), 5);                       // a still finger does not unselect
    stage.touchEnded(band + QPointF(0, kRow));
    clock.advance(PickerWheel::kSettleMs);
    EXPECT_EQ(row(0), 6);
    // Rows away from the band look closer together on the cylinder, so the second row up is
    // touched at 72 units and not at the flat distance of 80.
    stage.touchBegan(band + QPointF(0, -2 * kRow + 8));  // two rows up, on the cylinder
    stage.touchEnded(band + QPointF(0, -2 * kRow + 8));
    clock.advance(PickerWheel::kSettleMs);
    EXPECT_EQ(row(0), 4);
    stage.touchBegan(band);
    stage.touchEnded(band);
    clock.advance(PickerWheel::kSettleMs);
    EXPECT_EQ(row(0), 4);
}

TEST_F(PickerWheelTest, TheMouseWheelTurnsOneRowPerNotchWithinTheEnds) {
    // One notch is 120, and a negative step moves towards later rows.
    EXPECT_TRUE(stage.wheel(wheel->bandCentre(0), -120));
    EXPECT_EQ(wheel->selection(0), std::nullopt);
    clock.advance(PickerWheel::kWheelStepMs);
    EXPECT_EQ(row(0), 6);
    // All three arrive before the clock moves, so each must add to the row aimed at and not to the
    // one showing: 6 + 3 = 9.
    for (int i = 0; i < 3; ++i) stage.wheel(wheel->bandCentre(0), -120);  // quick notches add up
    clock.advance(PickerWheel::kWheelStepMs);
    EXPECT_EQ(row(0), 9);
    // Four steps of 30 make one notch, backwards this time, so 9 becomes 8.
    for (int i = 0; i < 4; ++i) stage.wheel(wheel->bandCentre(0), 30);  // a touchpad's small steps
    clock.advance(PickerWheel::kWheelStepMs);
    EXPECT_EQ(row(0), 8);
    for (int i = 0; i < 50; ++i) stage.wheel(wheel->bandCentre(1), -120);
    clock.advance(PickerWheel::kWheelStepMs);
    EXPECT_EQ(row(1), 2);
    EXPECT_FALSE(stage.wheel(wheel->bandCentre(0) + QPointF(0, 300), -120));  // off the wheel
}

TEST_F(PickerWheelTest, AFingerCatchesASpinningColumn) {
    wheel->setRow(0, 0);
    drag(0, -100, 5);
    release(0, -100);
    clock.advance(150);
    const double caught = wheel->position(0);
    // The touch alone must stop the column; the long wait after it would show any coasting that
    // was left.
    stage.touchBegan(wheel->bandCentre(0));
    clock.advance(500);
    EXPECT_DOUBLE_EQ(wheel->position(0), caught);
    EXPECT_EQ(wheel->selection(0), std::nullopt);  // held between rows
    stage.touchEnded(wheel->bandCentre(0));
    clock.advance(PickerWheel::kSettleMs);
    EXPECT_EQ(row(0), int(std::round(caught)));

    // Caught off the band, it still stops at the nearest row, not at the one under the finger.
    drag(0, -100, 5);
    release(0, -100);
    clock.advance(150);
    const double again = wheel->position(0);
    // On a resting wheel this touch would be a tap that brings the row under the finger into the
    // band. Here it catches a moving column, so it has to be taken as a stop.
    stage.touchBegan(wheel->bandCentre(0) + QPointF(0, 2 * kRow));
    stage.touchEnded(wheel->bandCentre(0) + QPointF(0, 2 * kRow));
    clock.advance(PickerWheel::kSettleMs);
    EXPECT_EQ(row(0), int(std::round(again)));
}

TEST_F(PickerWheelTest, RemovedWhileSpinningLeavesNothingRunning) {
    drag(0, -100, 5);
    release(0, -100);
    clock.advance(50);
    EXPECT_FALSE(clock.idle());
    delete wheel;
    // Keeps TearDown from deleting the wheel a second time; deleting a null pointer does nothing.
    wheel = nullptr;
    EXPECT_TRUE(clock.idle());
    // Gives an animation left behind the chance to run and touch the deleted wheel.
    clock.advance(1000);
}
