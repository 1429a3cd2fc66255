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

TEST_F(KeyboardTest, ArrowsTurnTheWheelsColumnsOneRowAndChooseTheColumn) {
    auto* wheel = new PickerWheel(
        clock, {{wheelRows(12), 120}, {wheelRows(5), 80, Qt::AlignHCenter, 2}}, screen->root());
    wheel->setPos(272, 400);
    auto rowOf = [&](int column) {
        clock.advance(PickerWheel::kWheelStepMs + 50);
        auto s = wheel->selection(column);
        return s ? s->row : -1;
    };
    // The first arrow picks the first column, and turns it.
    EXPECT_TRUE(keyboard.press(Qt::Key_Down));
    EXPECT_EQ(keyboard.focusedWheel(), wheel);
    EXPECT_EQ(keyboard.focusedColumn(), 0);
    EXPECT_EQ(rowOf(0), 1);
    keyboard.press(Qt::Key_Down);
    keyboard.press(Qt::Key_Up);
    keyboard.press(Qt::Key_Up);
    keyboard.press(Qt::Key_Up);  // stops at the first row
    EXPECT_EQ(rowOf(0), 0);

    keyboard.press(Qt::Key_Right);
    EXPECT_EQ(keyboard.focusedColumn(), 1);
    keyboard.press(Qt::Key_Right);  // no column beyond the last
    EXPECT_EQ(keyboard.focusedColumn(), 1);
    for (int i = 0; i < 4; ++i) keyboard.press(Qt::Key_Down, Qt::NoModifier, i > 0);
    EXPECT_EQ(rowOf(1), 4);  // held down it repeats, and stops at the last row
    EXPECT_EQ(rowOf(0), 0);  // the other column stays

    // The column that has the keys shows a ring round its band.
    auto rings = 0;
    for (QGraphicsItem* child : wheel->childItems())
        if (child->data(0).toString() == QStringLiteral("focus ring") && child->isVisible())
            ++rings;
    EXPECT_EQ(rings, 1);
    keyboard.press(Qt::Key_Left);
    EXPECT_EQ(keyboard.focusedColumn(), 0);
}

TEST_F(KeyboardTest, EscapeAndReturnPressTheButtonsOfTheirRoles) {
    int home = 0, back = 0, main = 0, other = 0;
    button({72, 800}, KeyRole::Home, home);
    button({272, 600}, KeyRole::Default, main);
    button({272, 300}, KeyRole::None, other);
    EXPECT_TRUE(keyboard.press(Qt::Key_Escape));
    EXPECT_EQ(home, 1);  // no Back: home
    auto* backButton = button({272, 800}, KeyRole::Back, back);
    keyboard.press(Qt::Key_Escape);
    keyboard.press(Qt::Key_Escape, Qt::NoModifier, true);  // held: no second press
    EXPECT_EQ(back, 1);
    EXPECT_EQ(home, 1);
    EXPECT_TRUE(keyboard.press(Qt::Key_Return));
    EXPECT_TRUE(keyboard.press(Qt::Key_Enter, Qt::KeypadModifier));
    EXPECT_EQ(main, 2);
    // A hidden or disabled button is not there for the keyboard either.
    backButton->setEnabled(false);
    keyboard.press(Qt::Key_Escape);
    EXPECT_EQ(home, 2);
    // Keys with Control or Alt are not these keys; Space presses only a focused button.
    EXPECT_FALSE(keyboard.press(Qt::Key_Return, Qt::ControlModifier));
    EXPECT_FALSE(keyboard.press(Qt::Key_Space));
    EXPECT_EQ(main + other, 2);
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

}  // namespace
