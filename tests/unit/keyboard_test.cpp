#include "input/keyboard.h"
#include "controls/image_button.h"
#include "controls/picker_wheel.h"
#include "controls/scroll_view.h"
#include "engine/stage/scene.h"
#include "engine/stage/stage.h"
#include "engine/time/clock.h"

#include "support/wheel_rows.h"

#include <gtest/gtest.h>

using controls::PickerWheel;
using input::Keyboard;
using input::KeyRole;

namespace {

// A bare screen of the engine: whatever a test puts on its root.
class Bare final : public engine::Scene {
public:
    using Scene::Scene;
    std::function<bool(int)> keys;
    bool keyPressed(int key, Qt::KeyboardModifiers) override { return keys && keys(key); }
};

struct KeyboardTest : ::testing::Test {
    engine::Clock clock;
    engine::Stage stage;
    engine::SceneManager scenes{clock};
    Keyboard keyboard{stage, scenes};
    Bare* screen = nullptr;

    void SetUp() override {
        scenes.add("bare", [this] {
            auto s = std::make_unique<Bare>(stage, clock, scenes);
            screen = s.get();
            return s;
        });
        scenes.go("bare", engine::Transition::None, 0);
        clock.advance(1);
    }

    controls::ImageButton* button(QPointF at, KeyRole role, int& taps) {
        QPixmap face(30, 30);
        face.fill(Qt::red);
        auto* b = new controls::ImageButton(face, {60, 40}, screen->root());
        b->setPos(at);
        b->onTap = [&taps] { ++taps; };
        input::setKeyRole(b, role);
        return b;
    }
};

bool hasRing(const QGraphicsItem* item) {
    for (QGraphicsItem* child : item->childItems())
        if (child->data(0).toString() == QStringLiteral("focus ring") && child->isVisible())
            return true;
    return false;
}

TEST_F(KeyboardTest, EachColumnOfAWheelIsAStopAndTheArrowsTurnOnlyTheFocusedOne) {
    int taps = 0;
    auto* above = button({272, 200}, KeyRole::None, taps);
    auto* wheel = new PickerWheel(
        clock, {{wheelRows(12), 120}, {wheelRows(30), 80, Qt::AlignHCenter, 2}}, screen->root());
    wheel->setPos(272, 400);
    auto* below = button({272, 600}, KeyRole::None, taps);
    auto rowOf = [&](int column) {
        clock.advance(PickerWheel::kWheelStepMs + 50);
        auto s = wheel->selection(column);
        return s ? s->row : -1;
    };
    // With no column focused the arrows turn nothing.
    keyboard.press(Qt::Key_Down);
    EXPECT_EQ(rowOf(0), 0);
    EXPECT_EQ(keyboard.focusedWheel(), nullptr);

    // Tab: the button above, then each column from the left, then the button below.
    std::vector<std::pair<QGraphicsObject*, int>> seen;
    for (int i = 0; i < 5; ++i) {
        keyboard.press(Qt::Key_Tab);
        seen.push_back({keyboard.focus(), keyboard.focusedColumn()});
    }
    EXPECT_EQ(seen, (std::vector<std::pair<QGraphicsObject*, int>>{
                        {above, -1}, {wheel, 0}, {wheel, 1}, {below, -1}, {above, -1}}));
    // A button has the focus: the arrows leave the wheel alone.
    keyboard.press(Qt::Key_Down);
    EXPECT_EQ(rowOf(0), 0);
    EXPECT_EQ(rowOf(1), 2);

    keyboard.press(Qt::Key_Tab);
    ASSERT_EQ(keyboard.focusedColumn(), 0);
    EXPECT_TRUE(hasRing(wheel));  // the ring shows as soon as the column has the focus
    EXPECT_FALSE(hasRing(above));
    EXPECT_TRUE(keyboard.press(Qt::Key_Down));
    EXPECT_EQ(rowOf(0), 1);
    keyboard.press(Qt::Key_Up);
    keyboard.press(Qt::Key_Up);  // stops at the first row
    EXPECT_EQ(rowOf(0), 0);
    keyboard.press(Qt::Key_End);
    EXPECT_EQ(rowOf(0), 11);
    keyboard.press(Qt::Key_PageUp);
    EXPECT_EQ(rowOf(0), 6);
    keyboard.press(Qt::Key_Home);
    EXPECT_EQ(rowOf(0), 0);
    EXPECT_EQ(rowOf(1), 2);  // the other column stays

    // Right and Left: the neighbouring column of the same wheel, no further.
    keyboard.press(Qt::Key_Right);
    EXPECT_EQ(keyboard.focusedColumn(), 1);
    keyboard.press(Qt::Key_Right);
    EXPECT_EQ(keyboard.focusedColumn(), 1);
    keyboard.press(Qt::Key_PageDown);
    for (int i = 0; i < 3; ++i) keyboard.press(Qt::Key_Down, Qt::NoModifier, true);
    EXPECT_EQ(rowOf(1), 10);  // five, then three held down
    EXPECT_EQ(rowOf(0), 0);
    keyboard.press(Qt::Key_Left);
    EXPECT_EQ(keyboard.focusedColumn(), 0);
    // Space and Return press nothing on a column.
    keyboard.press(Qt::Key_Space);
    keyboard.press(Qt::Key_Return);
    EXPECT_EQ(taps, 0);
    // One ring at a time, on the band of the focused column.
    int rings = 0;
    for (QGraphicsItem* item : stage.scene().items())
        if (item->data(0).toString() == QStringLiteral("focus ring")) ++rings;
    EXPECT_EQ(rings, 1);
}

TEST_F(KeyboardTest, EscapeGoesBackAndSpaceAndReturnPressOnlyTheFocusedButton) {
    int home = 0, back = 0, other = 0;
    button({72, 800}, KeyRole::Home, home);
    button({272, 300}, KeyRole::None, other);
    EXPECT_TRUE(keyboard.press(Qt::Key_Escape));
    EXPECT_EQ(home, 1);  // no Back: home
    auto* backButton = button({272, 800}, KeyRole::Back, back);
    keyboard.press(Qt::Key_Escape);
    keyboard.press(Qt::Key_Escape, Qt::NoModifier, true);  // held: no second press
    EXPECT_EQ(back, 1);
    EXPECT_EQ(home, 1);
    // A hidden or disabled button is not there for the keyboard either.
    backButton->setEnabled(false);
    keyboard.press(Qt::Key_Escape);
    EXPECT_EQ(home, 2);
    // With nothing focused Space and Return press nothing (and go nowhere else).
    EXPECT_TRUE(keyboard.press(Qt::Key_Return));
    EXPECT_TRUE(keyboard.press(Qt::Key_Space));
    EXPECT_EQ(home + other, 2);
    keyboard.press(Qt::Key_Tab);
    keyboard.press(Qt::Key_Return);
    keyboard.press(Qt::Key_Enter, Qt::KeypadModifier);
    keyboard.press(Qt::Key_Space, Qt::NoModifier, true);  // held: pressed once
    EXPECT_EQ(other, 2);
    // Keys with Control or Alt are not these keys.
    EXPECT_FALSE(keyboard.press(Qt::Key_Return, Qt::ControlModifier));
    EXPECT_EQ(other, 2);
}

TEST_F(KeyboardTest, TabWalksTheButtonsInReadingOrderAndTheScreenMayTakeAKeyFirst) {
    int taps[4] = {};
    auto* bottomLeft = button({72, 800}, KeyRole::None, taps[0]);
    auto* top = button({272, 100}, KeyRole::None, taps[1]);
    auto* bottomRight = button({472, 800}, KeyRole::None, taps[2]);
    auto* middle = button({272, 400}, KeyRole::None, taps[3]);
    std::vector<QGraphicsObject*> seen;
    for (int i = 0; i < 5; ++i) {
        keyboard.press(Qt::Key_Tab);
        seen.push_back(keyboard.focus());
    }
    EXPECT_EQ(seen, (std::vector<QGraphicsObject*>{top, middle, bottomLeft, bottomRight, top}));
    keyboard.press(Qt::Key_Backtab);
    EXPECT_EQ(keyboard.focus(), bottomRight);
    keyboard.press(Qt::Key_Space);
    keyboard.press(Qt::Key_Return);
    EXPECT_EQ(taps[2], 2);

    screen->keys = [](int key) { return key == Qt::Key_Return; };
    EXPECT_TRUE(keyboard.press(Qt::Key_Return));
    EXPECT_EQ(taps[2], 2);
    // A deleted button takes its focus with it.
    delete bottomRight;
    EXPECT_EQ(keyboard.focus(), nullptr);
}

TEST_F(KeyboardTest, WhereNoControlTakesThemTheArrowsAndPageKeysScrollTheArea) {
    auto* scroll = new controls::ScrollView(stage, clock, {400, 300}, stage.overlay());
    scroll->setPos(72, 100);
    auto* text = new engine::Node(scroll->content());
    auto* block = new QGraphicsRectItem(0, 0, 400, 1000, text);  // 700 units more than shows
    block->setPen(Qt::NoPen);
    int taps = 0;
    button({272, 800}, KeyRole::None, taps);
    struct Step {
        int key;
        double offset;  // after it
    };
    const Step steps[] = {
        {Qt::Key_Down, -60},      {Qt::Key_Down, -120}, {Qt::Key_Up, -60},
        {Qt::Key_PageDown, -300}, {Qt::Key_End, -700},  {Qt::Key_Down, -700},
        {Qt::Key_PageUp, -460},   {Qt::Key_Home, 0},    {Qt::Key_Up, 0},
    };
    for (bool focused : {false, true}) {
        SCOPED_TRACE(focused ? "a button focused" : "nothing focused");
        if (focused) keyboard.press(Qt::Key_Tab);
        for (const Step& step : steps) {
            EXPECT_TRUE(keyboard.press(step.key));
            EXPECT_DOUBLE_EQ(scroll->offset(), step.offset) << step.key;
        }
    }
    EXPECT_EQ(taps, 0);
}

}  // namespace
