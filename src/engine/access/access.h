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
    // The keyboard's focus is on it as its screen arrives (the daisy of its game).
    bool focusFirst = false;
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
    // The focus is on an object standing in for the one that had it (a wheel made again),
    // which the reader is not told again.
    void keepFocus(QGraphicsObject* item, std::vector<int> part = {});
    QGraphicsObject* focusItem() const { return focus_; }
    // The reader's focus is on the announcement object: a screen has just arrived, and no key
    // has moved the focus since.
    bool announcementFocused() const { return announcementFocused_; }
    const std::vector<int>& focusPart() const { return focusPart_; }

    // Says a text to the reader, through a notification object that carries it as its name
    // (in a status bar, so that a reader says the text alone).
    void announce(const QString& text);
    // The text last announced.
    const QString& announcement() const { return announcement_; }
    // The notification object that carries the current announcement. There are two, taking
    // turns: with the reader's focus on the announcement, each new one is a move of the focus
    // to the other (readers do not say a name changed as Qt tells it, but say where the
    // focus went).
    QObject* notifier() { return &notifiers_[current_]; }
    // The text a notification object carries, empty for one that is not the current one.
    QString announcementOf(const QObject* notifier) const {
        return notifier == &notifiers_[current_] ? announcement_ : QString();
    }
    // The bar that holds the notification object, as a desktop's status bar holds its
    // messages: a reader then says an announcement as its text alone.
    QObject* statusBar() { return &statusBar_; }

    // A screen has arrived: the reader is told its content changed, and its focus goes to the
    // announcement object, which carries the text (empty: the screen's texts): what it says as
    // the focus comes is the text alone, in one utterance, and nothing of the screen that left
    // keeps the focus. The next key that moves the focus takes it to a control.
    void screenArrived(const QString& text);

    // The language the screen speaks ("pl", "en"): the application's locale follows it (the
    // reader asks for it), and every text the reader reads carries it as its "language"
    // attribute, so that it is read in a voice of that language.
    void setLanguage(const QString& language);
    // The "language" attribute of the texts: "pl-PL", "en"; empty before any screen spoke.
    const QString& textLanguage() const { return textLanguage_; }
    // The texts and headings of the screen showing, in reading order, one sentence each.
    QString screenText() const;

    // Told of the object's name, description or value having changed.
    void changed(QGraphicsObject* item, QAccessible::Event what);

signals:
    // Every event sent to the reader, as it is sent.
    void sent(QAccessible::Event event, QObject* target, const QString& name);

private:
    void send(QAccessibleEvent& event);
    // The next announcement, on the other notification object, with the reader's focus.
    void focusAnnouncement(const QString& text);
    Stage& stage_;
    QPointer<QGraphicsView> view_;
    QPointer<QGraphicsObject> focus_;
    std::vector<int> focusPart_;
    bool announcementFocused_ = false;
    QObject statusBar_;
    QObject notifiers_[2];
    int current_ = 0;
    QString announcement_;
    QString textLanguage_;
};

}  // namespace engine
