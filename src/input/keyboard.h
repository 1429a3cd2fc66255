#pragma once

#include <QGraphicsObject>
#include <QObject>
#include <QPointer>

#include <vector>

class QWidget;

namespace engine {
class Stage;
class SceneManager;
}  // namespace engine
namespace controls {
class ImageButton;
class PickerWheel;
}  // namespace controls

namespace input {

// What a button stands for when the keyboard, rather than a finger, asks for it.
enum class KeyRole {
    None,
    Default,  // Return presses it, unless a text field or another button has the focus
    Back,     // Escape presses it
    Home,     // Escape presses it where the screen has no Back button
};
void setKeyRole(controls::ImageButton* button, KeyRole role);
KeyRole keyRole(const controls::ImageButton* button);

// Keyboard use of the current screen, as desktop programs have it: Tab and Shift+Tab move the
// focus through its text fields, buttons and other focusable controls in reading order (a
// screen reader is told where it goes), Space and Return press the
// focused button (through its tap, so the press looks and sounds as a tap would), Return
// presses the Default button, Escape the Back button or else Home; on a screen with picker
// wheels Left and Right choose the column and Up and Down turn it by one row. A screen may
// take a key first (Scene::keyPressed). Inside a text field the keys are the field's own,
// except Tab, Shift+Tab and Escape.
class Keyboard final : public QObject {
    Q_OBJECT
public:
    Keyboard(engine::Stage& stage, engine::SceneManager& scenes);
    ~Keyboard() override;

    // A key pressed; true when the app used it. Held keys repeat; a repeat presses no button.
    // While screens change, no key acts.
    bool press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, bool autoRepeat = false);
    // Key presses on the window go through press() first.
    void watch(QWidget* window);

    // The button or text field that has the keyboard focus, or nullptr.
    QGraphicsObject* focus() const;
    // The wheel and column that the arrow keys turn, once they have been used.
    controls::PickerWheel* focusedWheel() const;
    int focusedColumn() const { return column_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Column {
        controls::PickerWheel* wheel;
        int column;
    };
    std::vector<QGraphicsObject*> focusChain() const;
    std::vector<Column> wheelColumns() const;
    QGraphicsObject* fieldWithFocus() const;
    bool onCurrentScreen(const QGraphicsItem* item) const;
    void moveFocus(int step);
    void setFocus(QGraphicsObject* target);
    bool pressButton(controls::ImageButton* button);
    // A button, or a control that a Press plays (the daisy).
    bool pressControl(QGraphicsObject* control);
    // The reader hears the focused column's row.
    void tellColumn();
    controls::ImageButton* buttonWithRole(KeyRole role) const;
    bool turnWheel(int key);
    void markColumn(const Column* column);

    engine::Stage& stage_;
    engine::SceneManager& scenes_;
    QPointer<QGraphicsObject> focus_;
    QPointer<QGraphicsObject> ring_;
    QPointer<controls::PickerWheel> wheel_;
    int column_ = -1;
};

}  // namespace input
