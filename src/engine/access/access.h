#pragma once

#include <QAccessible>
#include <QGraphicsObject>
#include <QGraphicsView>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace engine {

class Stage;

// A part of a drawn object that is no object of its own (a wheel's column, a row of it), as a
// screen reader sees it.
struct AccessPart {
    QAccessible::Role role = QAccessible::NoRole;
    QString name;
    QRectF rect;  // in the object's own coordinates
    bool selected = false;
    std::vector<AccessPart> parts;
};

// What a screen reader is told about a drawn object: its role, its name, what it says beyond
// that, a value where it has one, the action a press takes. Objects without one stay out of the
// reader's sight (the words of a paragraph, a button's own label, the art).
struct AccessInfo {
    AccessInfo() = default;
    explicit AccessInfo(QAccessible::Role role, QString name = {})
        : role(role), name(std::move(name)) {}

    QAccessible::Role role = QAccessible::NoRole;
    // Empty for a text: the text itself, as it reads now.
    QString name;
    QString description;
    // A gauge: its value from 0 to 100.
    std::optional<double> value;
    // The Press action; it goes the way a tap goes.
    std::function<void()> press;
    // The keyboard's Tab reaches it and Space or Return press it, as a button's.
    bool focusable = false;
    // Shown by a widget of its own (a text field): the reader is given that widget.
    QPointer<QWidget> widget;
    // The object's parts, asked for whenever the reader looks.
    std::function<std::vector<AccessPart>()> parts;
};

// Sets or replaces what the reader is told about an object; kept with the object.
void setAccess(QGraphicsObject* item, AccessInfo info);
// What the reader is told about it, or nullptr.
AccessInfo* accessOf(const QGraphicsObject* item);
// The name the reader hears: the one given, else a text's own.
QString accessName(const QGraphicsObject* item);

// Reading order, as the keyboard's Tab goes too: rows from the top, each from the left.
void sortInReadingOrder(std::vector<QGraphicsObject*>& items);

// The screen reader's view of a stage: the window's children are the described objects of
// the screen showing (and of the overlay over it) in reading order. It tells the reader where
// the keyboard focus is and announces what a screen says when it has arrived.
class Reader final : public QObject {
    Q_OBJECT
public:
    explicit Reader(Stage& stage);
    ~Reader() override;

    // Installs the interfaces with Qt's accessibility, once per run.
    static void install();

    // The window that shows the stage.
    void setView(QGraphicsView* view) { view_ = view; }
    QGraphicsView* view() const { return view_; }

    // The described objects of the screen showing, in reading order.
    std::vector<QGraphicsObject*> items() const;

    // The keyboard focus moved to an object (nullptr: to none), or to a part of one (its
    // index path: a wheel's column, then its row).
    void setFocus(QGraphicsObject* item, std::vector<int> part = {});
    QGraphicsObject* focusItem() const { return focus_; }
    const std::vector<int>& focusPart() const { return focusPart_; }

    // Says a text to the reader, through a notification object that carries it as its name.
    void announce(const QString& text);
    // The text last announced.
    const QString& announcement() const { return announcement_; }
    QObject* notifier() { return &notifier_; }

    // A screen has arrived: the reader is told its content changed, and hears the text.
    void screenArrived(const QString& text);
    // The texts and headings of the screen showing, in reading order, one sentence each.
    QString screenText() const;

    // Told of the object's name, description or value having changed.
    void changed(QGraphicsObject* item, QAccessible::Event what);

signals:
    // Every event sent to the reader, as it is sent.
    void sent(QAccessible::Event event, QObject* target, const QString& name);

private:
    void send(QAccessibleEvent& event);
    Stage& stage_;
    QPointer<QGraphicsView> view_;
    QPointer<QGraphicsObject> focus_;
    std::vector<int> focusPart_;
    QObject notifier_;
    QString announcement_;
};

}  // namespace engine
