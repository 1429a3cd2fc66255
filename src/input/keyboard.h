#pragma once

#include <QGraphicsObject>
#include <QObject>
#include <QPointer>

#include <vector>

class QWidget;

namespace engine {
class Stage;
class Scene;
class SceneManager;
}  // namespace engine
namespace controls {
class ImageButton;
class PickerWheel;
class ScrollView;
}  // namespace controls

namespace input {

// What a button stands for when the keyboard, rather than a finger, asks for it.
enum class KeyRole {
    None,
    Back,  // Escape presses it
    Home,  // Escape presses it where the screen has no Back button
};
void setKeyRole(controls::ImageButton* button, KeyRole role);
KeyRole keyRole(const controls::ImageButton* button);

// Keyboard use of the current screen, as desktop programs have it. Tab and Shift+Tab move the
// focus through every control of the screen in reading order: its text fields, buttons, other
// focusable controls and each column of a picker wheel, which shows a ring while it has the
// focus (a screen reader is told where the focus goes). Space and Return press the focused
// control (through its tap, so the press looks and sounds as a tap would); Return in a text
// field goes on to the next field, or after the last one presses the button that follows it.
// On a wheel's column Up and Down turn it by a row, Page Up and Page Down by five, Home and End
// to its first and last row, Left and Right go to the neighbouring column. Where the focused
// control takes none of these, Up, Down, Page Up, Page Down, Home and End scroll the screen's
// scroll area. Escape presses the Back button, or else Home. A screen may take a key first
// (Scene::keyPressed). Inside a text field the keys are the field's own, except Tab, Shift+Tab,
// Return and Escape.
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

    // A screen has arrived: nothing of the screen before keeps the focus, and the control that
    // the screen marks to be focused first (engine::AccessInfo::focusFirst) takes it. Returns
    // what has the focus then, or nullptr.
    QGraphicsObject* screenArrived(engine::Scene* scene);

    // The control that has the keyboard focus (for a wheel's column, the wheel), or nullptr.
    QGraphicsObject* focus() const;
    // The wheel and column that have the focus, if a column has it.
    controls::PickerWheel* focusedWheel() const;
    int focusedColumn() const { return focusedWheel() ? column_ : -1; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // One stop of Tab: a control, or one column of a wheel.
    struct Stop {
        QGraphicsObject* item = nullptr;
        int column = -1;
        bool operator==(const Stop&) const = default;
    };
    std::vector<Stop> focusChain() const;
    Stop current() const;
    QGraphicsObject* fieldWithFocus() const;
    bool onCurrentScreen(const QGraphicsItem* item) const;
    void moveFocus(int step);
    // tell: the reader is told where the focus went (not as a screen arrives: the reader then
    // hears the screen).
    void setFocus(Stop stop, bool tell = true);
    void showRing(Stop stop);
    void followFieldFocus(QGraphicsItem* item);
    bool pressButton(controls::ImageButton* button);
    // A button, or a control that a Press plays (the daisy).
    bool pressControl(QGraphicsObject* control);
    // Return in a field: the next field, or the button after the last one.
    void fieldReturn();
    // The reader hears the focused column's row, once for each row it comes to.
    void tellColumn(bool always);
    controls::ImageButton* buttonWithRole(KeyRole role) const;
    bool turnColumn(int key, bool autoRepeat);
    bool scrollArea(int key);
    controls::ScrollView* scrollView() const;
    void followWheel(controls::PickerWheel* wheel);

    engine::Stage& stage_;
    engine::SceneManager& scenes_;
    QPointer<QGraphicsObject> focus_;
    int column_ = -1;
    QPointer<QGraphicsObject> ring_;
    // Drops the focus from a control that stops taking presses.
    QMetaObject::Connection focusDisabled_;
    QPointer<controls::PickerWheel> followed_;
    // The column and row the reader last heard, so that a wheel made again says nothing new.
    int toldColumn_ = -1;
    int toldRow_ = -1;
};

}  // namespace input
