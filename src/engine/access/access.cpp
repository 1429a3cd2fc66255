/*
 * Makes the drawn objects of a stage readable by a screen reader through Qt's accessibility. What
 * an object says is kept in a holder attached to it. When Qt asks about a view, an object or one
 * of a Reader's helper objects, the factory wraps it in an adapter that looks its answers up at
 * the moment of asking. The adapters find their Reader through a table keyed by scene, which the
 * Reader enters on construction and leaves on destruction. In the other direction, focus moves,
 * announcements and changes pass through Reader::send, which expects the new state to be stored
 * already, as the name is read there.
 */
#include "engine/access/access.h"

#include "engine/stage/items.h"
#include "engine/stage/stage.h"

#include <QAccessibleObject>
#include <QAccessibleWidget>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QHash>
#include <QLocale>

#include <algorithm>
#include <cmath>
#include <map>

namespace engine {

namespace {

// Kept as a child of the object it describes, so it goes with it; the interfaces made for the
// object's parts go with it too.
class AccessHolder final : public QObject {
public:
    AccessHolder(QObject* parent, AccessInfo info) : QObject(parent), info(std::move(info)) {}
    // The part interfaces have no QObject behind them, so Qt can't drop them when an object dies;
    // they are removed here by the ids they were registered under.
    ~AccessHolder() override {
        for (const auto& [path, id] : partIds) QAccessible::deleteAccessibleInterface(id);
    }
    AccessInfo info;
    // Index path to the id of the interface made for it: {2, 0} is the first part inside the third
    // part. One entry per path means one pointer per path, which the indexOfChild comparisons
    // depend on.
    std::map<std::vector<int>, QAccessible::Id> partIds;
};

// A null item gives nullptr, so callers may pass on the result of a failed cast unchecked.
AccessHolder* holderOf(const QObject* item) {
    return item ? item->findChild<AccessHolder*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

// Which reader sees the objects of a scene.
QHash<const QGraphicsScene*, Reader*>& readers() {
    // Built at the first call. It holds bare pointers and owns nothing; the Reader's constructor
    // and destructor keep it up to date.
    static QHash<const QGraphicsScene*, Reader*> all;
    return all;
}

// Null for an item that is null, is in no scene, or is in a scene no Reader has registered for;
// the adapters then report no window, no place and no focus.
Reader* readerOf(const QGraphicsItem* item) {
    return item && item->scene() ? readers().value(item->scene()) : nullptr;
}

// Goes from the item's coordinates to the scene's, then to the viewport's pixels, then to the
// desktop's. The view's mapping yields a polygon, as the view may be turned or scaled, so its
// bounding box is taken. The last step is a plain shift, which is why the size is carried over
// unchanged. Without a view the rectangle is empty.
QRect onScreen(const Reader* reader, const QGraphicsItem* item, QRectF local) {
    const QGraphicsView* view = reader ? reader->view() : nullptr;
    if (!view || !item) return {};
    const QRectF scene = item->mapRectToScene(local);
    const QRect inView = view->mapFromScene(scene).boundingRect();
    return {view->viewport()->mapToGlobal(inView.topLeft()), inView.size()};
}

QAccessibleInterface* viewInterface(const Reader* reader) {
    return reader && reader->view() ? QAccessible::queryAccessibleInterface(reader->view())
                                    : nullptr;
}

// An object shown by a widget is represented by that widget's interface, so the reader meets the
// real text field. If the widget has been destroyed, the QPointer is null and the object answers
// for itself.
QAccessibleInterface* interfaceOf(QGraphicsObject* item) {
    const AccessInfo* info = accessOf(item);
    if (info && info->widget) return QAccessible::queryAccessibleInterface(info->widget);
    return QAccessible::queryAccessibleInterface(item);
}

// Follows the path one level per index: {1, 3} gives parts[1].parts[3]. An index out of range
// gives nullptr, and so does an empty path. The result points into the given vector and lasts no
// longer than its contents.
const AccessPart* partAt(const std::vector<AccessPart>& parts, const std::vector<int>& path) {
    const std::vector<AccessPart>* level = &parts;
    const AccessPart* part = nullptr;
    for (int i : path) {
        if (i < 0 || i >= int(level->size())) return nullptr;
        part = &(*level)[std::size_t(i)];
        level = &part->parts;
    }
    return part;
}

// Declared ahead because PartAccessible calls it for its parent and children, while its body needs
// the complete class.
QAccessibleInterface* partInterface(QGraphicsObject* item, std::vector<int> path);

// A part of an object: a column of a wheel, a row in it.
class PartAccessible final : public QAccessibleInterface {
public:
    PartAccessible(QGraphicsObject* item, std::vector<int> path)
        : item_(item), path_(std::move(path)) {}
    // Turns false when the object is gone or when its present parts no longer reach this path, for
    // instance after a list of rows got shorter.
    bool isValid() const override { return item_ && part(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override {
        const Reader* reader = readerOf(item_);
        return reader && reader->view() ? reader->view()->window()->windowHandle() : nullptr;
    }
    // Dropping the last index leads one level up: the parent of {1, 3} is {1}, and the parent of
    // {1} is the object itself. The path is never empty here, as partInterface refuses an empty
    // one.
    QAccessibleInterface* parent() const override {
        if (!item_) return nullptr;
        if (path_.size() == 1) return QAccessible::queryAccessibleInterface(item_);
        return partInterface(item_, {path_.begin(), path_.end() - 1});
    }
    QAccessibleInterface* child(int index) const override {
        const AccessPart* p = part();
        if (!p || index < 0 || index >= int(p->parts.size())) return nullptr;
        std::vector<int> path = path_;
        path.push_back(index);
        return partInterface(item_, path);
    }
    int childCount() const override {
        const AccessPart* p = part();
        return p ? int(p->parts.size()) : 0;
    }
    // Comparing pointers works because partInterface hands out the same interface again for the
    // same path.
    int indexOfChild(const QAccessibleInterface* child) const override {
        for (int i = 0; i < childCount(); ++i)
            if (this->child(i) == child) return i;
        return -1;
    }
    // Looks one level down and takes the first match; a part nested deeper is found by asking the
    // returned part in turn.
    QAccessibleInterface* childAt(int x, int y) const override {
        for (int i = 0; i < childCount(); ++i) {
            QAccessibleInterface* c = child(i);
            if (c && c->rect().contains(x, y)) return c;
        }
        return nullptr;
    }
    QString text(QAccessible::Text t) const override {
        const AccessPart* p = part();
        return p && t == QAccessible::Name ? p->name : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        const AccessPart* p = part();
        return p ? onScreen(readerOf(item_), item_, p->rect) : QRect();
    }
    QAccessible::Role role() const override {
        const AccessPart* p = part();
        return p ? p->role : QAccessible::NoRole;
    }
    QAccessible::State state() const override {
        QAccessible::State s;
        const AccessPart* p = part();
        if (!p) return s;
        const Reader* reader = readerOf(item_);
        s.focusable = true;
        s.selectable = p->role == QAccessible::ListItem;
        s.selected = p->selected;
        // The whole path must match: with the focus on {1, 3}, the row is focused but its column
        // {1} is not.
        s.focused = reader && reader->focusItem() == item_ && reader->focusPart() == path_;
        return s;
    }

private:
    // Asks the object for its parts anew at each call, so an answer is never older than the
    // question. The returned pointer leads into parts_, which the next call on this adapter
    // overwrites: use it before calling part() again, directly or through another method here.
    const AccessPart* part() const {
        if (!item_) return nullptr;
        const AccessInfo* info = accessOf(item_);
        if (!info || !info->parts) return nullptr;
        parts_ = info->parts();
        return partAt(parts_, path_);
    }
    QPointer<QGraphicsObject> item_;
    std::vector<int> path_;
    // Keeps the last list alive for the pointer part() returns; mutable because the queries that
    // refill it are const.
    mutable std::vector<AccessPart> parts_;
};

// Makes the interface at the first request for a path and looks it up by id afterwards.
// Registering hands it to Qt, and the holder's destructor asks Qt to delete it. The path is not
// checked against the present parts: one that leads nowhere still gets an interface, whose
// isValid() is false.
QAccessibleInterface* partInterface(QGraphicsObject* item, std::vector<int> path) {
    AccessHolder* holder = holderOf(item);
    if (!holder || path.empty()) return nullptr;
    auto it = holder->partIds.find(path);
    if (it != holder->partIds.end()) return QAccessible::accessibleInterface(it->second);
    auto* iface = new PartAccessible(item, path);
    const QAccessible::Id id = QAccessible::registerAccessibleInterface(iface);
    holder->partIds[path] = id;
    return iface;
}

// A drawn object: its role, name, value and Press.
class ItemAccessible final : public QAccessibleObject,
                             public QAccessibleActionInterface,
                             public QAccessibleValueInterface,
                             public QAccessibleTextInterface {
public:
    explicit ItemAccessible(QGraphicsObject* item) : QAccessibleObject(item), item_(item) {}

    // Offers an ability where the object's information supports it: Press needs an action, a value
    // needs a number. The casts matter: the caller gets a void pointer and takes it for the named
    // base class, and each base sits at its own address inside this object, so a plain this would
    // be wrong.
    void* interface_cast(QAccessible::InterfaceType type) override {
        const AccessInfo* info = this->info();
        if (type == QAccessible::ActionInterface && info && info->press)
            return static_cast<QAccessibleActionInterface*>(this);
        if (type == QAccessible::ValueInterface && info && info->value)
            return static_cast<QAccessibleValueInterface*>(this);
        // A text or a heading is read as text, whose attributes tell its language.
        if (type == QAccessible::TextInterface && info &&
            (info->role == QAccessible::StaticText || info->role == QAccessible::Heading))
            return static_cast<QAccessibleTextInterface*>(this);
        return nullptr;
    }
    QWindow* window() const override {
        const Reader* reader = readerOf(item_);
        return reader && reader->view() ? reader->view()->window()->windowHandle() : nullptr;
    }
    // The tree is flat: the parent is the window, even for an object drawn inside another one.
    QAccessibleInterface* parent() const override { return viewInterface(readerOf(item_)); }
    int childCount() const override {
        const AccessInfo* info = this->info();
        return info && info->parts ? int(info->parts().size()) : 0;
    }
    // The range check comes first because partInterface would register an interface for any index.
    QAccessibleInterface* child(int index) const override {
        if (index < 0 || index >= childCount()) return nullptr;
        return partInterface(item_, {index});
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        for (int i = 0; i < childCount(); ++i)
            if (this->child(i) == child) return i;
        return -1;
    }
    QString text(QAccessible::Text t) const override {
        const AccessInfo* info = this->info();
        if (!info) return {};
        switch (t) {
            case QAccessible::Name:
                return accessName(item_);
            case QAccessible::Description:
                return info->description;
            case QAccessible::Value:
                // A gauge at 62.5 reads as "62.5"; an object without a value gives an empty text,
                // which differs from a value of 0.
                return info->value ? QString::number(*info->value) : QString();
            default:
                return {};
        }
    }
    QRect rect() const override {
        if (!item_) return {};
        // A group (a paragraph of words) covers what it holds.
        QRectF box = item_->boundingRect();
        if (box.isEmpty()) box = item_->childrenBoundingRect();
        return onScreen(readerOf(item_), item_, box);
    }
    QAccessible::Role role() const override {
        const AccessInfo* info = this->info();
        return info ? info->role : QAccessible::NoRole;
    }
    QAccessible::State state() const override {
        QAccessible::State s;
        const AccessInfo* info = this->info();
        if (!item_ || !info) return s;
        const Reader* reader = readerOf(item_);
        s.invisible = !item_->isVisible();
        s.disabled = !item_->isEnabled();
        s.focusable = info->focusable;
        // With the focus on one of its parts, the object itself is not reported as focused, so
        // that a single place claims it.
        s.focused = reader && reader->focusItem() == item_ && reader->focusPart().empty();
        s.readOnly = info->role == QAccessible::StaticText;
        return s;
    }

    // Press goes the way a tap goes.
    QStringList actionNames() const override {
        const AccessInfo* info = this->info();
        if (info && info->press && item_ && item_->isEnabled()) return {pressAction()};
        return {};
    }
    // Checks again what actionNames checked, since the object may have been disabled between the
    // reader's two calls. The item needs no test of its own: info() is null once it is gone.
    void doAction(const QString& name) override {
        const AccessInfo* info = this->info();
        if (name == pressAction() && info && info->press && item_->isEnabled()) info->press();
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

    QVariant currentValue() const override {
        const AccessInfo* info = this->info();
        return info && info->value ? QVariant(*info->value) : QVariant();
    }
    // A reader can't move the value; it is shown for reading.
    void setCurrentValue(const QVariant&) override {}
    // The bounds match the 0 to 100 that AccessInfo::value is given in.
    QVariant maximumValue() const override { return 100.0; }
    QVariant minimumValue() const override { return 0.0; }
    QVariant minimumStepSize() const override { return 1.0; }

    // The text, whole (a paragraph as written, not as its lines broke), read only.
    QString text(int start, int end) const override {
        const QString all = accessName(item_);
        start = std::clamp(start, 0, int(all.size()));
        // A negative end means up to the end of the text. In a text of 10 characters, (4, -1)
        // gives the last six, and (12, 3) gives nothing, as both ends become 10. The end is
        // clamped from start upwards, so start has to be clamped first.
        end = end < 0 ? int(all.size()) : std::clamp(end, start, int(all.size()));
        return all.mid(start, end - start);
    }
    int characterCount() const override { return int(accessName(item_).size()); }
    // The whole text is one run with the same attributes, so the offset makes no difference. Once
    // a language is set the answer looks like "language:pl-PL;"; before that it is empty.
    QString attributes(int offset, int* startOffset, int* endOffset) const override {
        *startOffset = 0;
        *endOffset = characterCount();
        (void)offset;
        const Reader* reader = readerOf(item_);
        if (!reader || reader->textLanguage().isEmpty()) return {};
        return QStringLiteral("language:") + reader->textLanguage() + QLatin1Char(';');
    }
    void selection(int, int* startOffset, int* endOffset) const override {
        *startOffset = *endOffset = 0;
    }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    // Places of single characters are not tracked, so each one answers with the rectangle of the
    // whole object, and no point is matched to a character.
    QRect characterRect(int) const override { return rect(); }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}

private:
    // Null once the item is destroyed, so the methods above can test this one pointer for both a
    // lost item and missing information.
    const AccessInfo* info() const { return item_ ? accessOf(item_) : nullptr; }
    QPointer<QGraphicsObject> item_;
};

// The window: the screen's objects in reading order, then the notification object.
class ViewAccessible final : public QAccessibleWidget {
public:
    ViewAccessible(QGraphicsView* view, Reader* reader)
        : QAccessibleWidget(view, QAccessible::Window), reader_(reader) {}

    // Built anew at each call, since what shows can change between two questions. An object
    // without an interface is left out rather than kept as a gap, so the indexes used by
    // childCount, child and indexOfChild run without holes. With the bar at the end, the objects'
    // indexes start at 0.
    std::vector<QAccessibleInterface*> children() const {
        std::vector<QAccessibleInterface*> list;
        if (!reader_) return list;
        for (QGraphicsObject* item : reader_->items())
            if (QAccessibleInterface* iface = interfaceOf(item)) list.push_back(iface);
        if (QAccessibleInterface* bar = QAccessible::queryAccessibleInterface(reader_->statusBar()))
            list.push_back(bar);
        return list;
    }
    int childCount() const override { return int(children().size()); }
    QAccessibleInterface* child(int index) const override {
        const auto list = children();
        return index >= 0 && index < int(list.size()) ? list[std::size_t(index)] : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        const auto list = children();
        const auto at = std::find(list.begin(), list.end(), child);
        return at == list.end() ? -1 : int(at - list.begin());
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        if (!reader_) return nullptr;
        // The topmost object under the point: the last one drawn.
        const std::vector<QGraphicsObject*> items = reader_->items();
        // The items come in reading order, so the area decides between overlapping ones. For a
        // picture of 400 by 300 and a button of 80 by 40 under the same point, 3200 is less than
        // 120000 and the button wins, whichever came first. Equal areas keep the earlier one.
        QAccessibleInterface* found = nullptr;
        for (QGraphicsObject* item : items) {
            QAccessibleInterface* iface = interfaceOf(item);
            if (iface && iface->rect().contains(x, y)) {
                if (!found) found = iface;
                // A smaller object inside a larger one (a button on a picture) is the one meant.
                else if (iface->rect().width() * iface->rect().height() <
                         found->rect().width() * found->rect().height())
                    found = iface;
            }
        }
        return found;
    }
    // The order of the tests is the order of precedence: the announcement, then a part, then the
    // object. With no focus recorded in the Reader, the widget's own answer stands.
    QAccessibleInterface* focusChild() const override {
        if (reader_ && reader_->announcementFocused())
            return QAccessible::queryAccessibleInterface(reader_->notifier());
        if (!reader_ || !reader_->focusItem()) return QAccessibleWidget::focusChild();
        if (!reader_->focusPart().empty())
            return partInterface(reader_->focusItem(), reader_->focusPart());
        return interfaceOf(reader_->focusItem());
    }

private:
    // Qt may keep this interface longer than the Reader lives, so the pointer has to be one that
    // turns null by itself.
    QPointer<Reader> reader_;
};

// The bar that holds the notification object.
class StatusBarAccessible final : public QAccessibleObject {
public:
    StatusBarAccessible(QObject* bar, Reader* reader) : QAccessibleObject(bar), reader_(reader) {}
    QAccessibleInterface* parent() const override { return viewInterface(reader_); }
    int childCount() const override { return reader_ ? 1 : 0; }
    // The bar has one child at a time, whichever notifier is current, so the answer changes after
    // focusAnnouncement has swapped them.
    QAccessibleInterface* child(int index) const override {
        return reader_ && index == 0 ? QAccessible::queryAccessibleInterface(reader_->notifier())
                                     : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        // The null test is needed: without a Reader child(0) is null, and a null argument would
        // otherwise count as found at 0.
        return child && child == this->child(0) ? 0 : -1;
    }
    QString text(QAccessible::Text) const override { return {}; }
    QRect rect() const override { return {}; }
    QAccessible::Role role() const override { return QAccessible::StatusBar; }
    QAccessible::State state() const override {
        QAccessible::State s;
        s.readOnly = true;
        return s;
    }

private:
    QPointer<Reader> reader_;
};

// The object that carries announcements: its name is the text last said.
class NotifierAccessible final : public QAccessibleObject {
public:
    NotifierAccessible(QObject* notifier, Reader* reader)
        : QAccessibleObject(notifier), reader_(reader) {}
    QAccessibleInterface* parent() const override {
        return reader_ ? QAccessible::queryAccessibleInterface(reader_->statusBar()) : nullptr;
    }
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    // The notifier whose turn it is not gets an empty name here, so old text is not read from it.
    QString text(QAccessible::Text t) const override {
        return reader_ && t == QAccessible::Name ? reader_->announcementOf(object()) : QString();
    }
    QRect rect() const override { return {}; }
    QAccessible::Role role() const override { return QAccessible::Notification; }
    QAccessible::State state() const override {
        QAccessible::State s;
        s.readOnly = true;
        s.focusable = true;
        s.focused = reader_ && reader_->announcementFocused() && reader_->notifier() == object();
        return s;
    }

private:
    QPointer<Reader> reader_;
};

// Qt calls this when it has no interface for an object yet, and takes over the one returned. The
// class name is ignored and the object itself is cast. Null means not ours and leaves the object
// to Qt's other factories.
QAccessibleInterface* factory(const QString&, QObject* object) {
    if (auto* view = qobject_cast<StageView*>(object)) {
        // The Reader has to exist before the view is first asked about: otherwise Qt falls back to
        // its standard widget interface and keeps that one for the view.
        Reader* reader = readers().value(view->scene());
        return reader ? new ViewAccessible(view, reader) : nullptr;
    }
    // The helpers are plain QObjects, recognised by having a Reader as parent: the notifiers by
    // the name the constructor gave them, the bar by its address.
    if (auto* reader = qobject_cast<Reader*>(object ? object->parent() : nullptr)) {
        if (object->objectName() == QStringLiteral("announcement"))
            return new NotifierAccessible(object, reader);
        if (object == reader->statusBar()) return new StatusBarAccessible(object, reader);
    }
    if (auto* item = qobject_cast<QGraphicsObject*>(object))
        if (accessOf(item)) return new ItemAccessible(item);
    return nullptr;
}

// Scans from the end past quotes, brackets and spaces until a letter, a digit or a mark decides.
// "(Ready?)" ends a sentence, as the bracket is skipped and the question mark found; "Level 3"
// does not, and neither does an empty text.
bool endsSentence(const QString& text) {
    static const QString marks = QStringLiteral(".!?:…");
    for (int i = int(text.size()) - 1; i >= 0; --i) {
        if (text[i].isLetterOrNumber()) return false;
        if (marks.contains(text[i])) return true;
    }
    return false;
}

}  // namespace

// Replacing the information inside the existing holder keeps the part interfaces already
// registered, which then answer from the new information. The item must not be null, as it is the
// owner of a new holder.
void setAccess(QGraphicsObject* item, AccessInfo info) {
    if (AccessHolder* holder = holderOf(item))
        holder->info = std::move(info);
    else
        new AccessHolder(item, std::move(info));
}

// Points at the stored information itself, so a change made through it shows at the reader's next
// question. No event is sent for it; Reader::changed does that. The pointer is good for as long as
// the item lives.
AccessInfo* accessOf(const QGraphicsObject* item) {
    AccessHolder* holder = holderOf(item);
    return holder ? &holder->info : nullptr;
}

// A text item without access information has no name here either: the fallback to its own text
// comes after that test.
QString accessName(const QGraphicsObject* item) {
    const AccessInfo* info = accessOf(item);
    if (!info) return {};
    if (!info->name.isEmpty()) return info->name;
    if (auto* text = dynamic_cast<const TextItem*>(item)) return text->text();
    return {};
}

void sortInReadingOrder(std::vector<QGraphicsObject*>& items) {
    // Rounding the centre's height puts objects a fraction apart in one row: 99.8 and 100.2 both
    // become 100, and then the left one goes first. Comparing rounded values also keeps the
    // ordering consistent, which a test for "nearly equal" would not.
    auto place = [](const QGraphicsObject* o) {
        const QPointF c = o->sceneBoundingRect().center();
        return std::pair(std::round(c.y()), c.x());
    };
    // Stable, so objects with the same place keep the order they came in.
    std::stable_sort(
        items.begin(), items.end(),
        [&](const QGraphicsObject* a, const QGraphicsObject* b) { return place(a) < place(b); });
}

// The parents and names set here are what the factory recognises the helpers by. The stage must
// outlive the Reader, whose destructor still asks it for the scene.
Reader::Reader(Stage& stage) : stage_(stage) {
    statusBar_.setParent(this);
    statusBar_.setObjectName(QStringLiteral("status"));
    for (QObject& notifier : notifiers_) {
        notifier.setParent(this);
        notifier.setObjectName(QStringLiteral("announcement"));
    }
    readers().insert(&stage_.scene(), this);
}

Reader::~Reader() {
    // Leaves the table first, so that adapters looking for a Reader find none while this one is
    // being taken apart.
    readers().remove(&stage_.scene());
    // The bar and the notifier are members: they must not be deleted again as children.
    for (QObject& notifier : notifiers_) notifier.setParent(nullptr);
    statusBar_.setParent(nullptr);
}

void Reader::install() {
    // The initialiser of a local static runs at the first call alone, so repeated calls are
    // harmless.
    static const bool once = [] {
        QAccessible::installFactory(factory);
        return true;
    }();
    (void)once;
}

// Filters what is in the scene down to what can be read now. Plain items without a QObject drop
// out at the first test, as accessOf takes the null their cast gives.
std::vector<QGraphicsObject*> Reader::items() const {
    std::vector<QGraphicsObject*> list;
    for (QGraphicsItem* item : stage_.scene().items()) {
        QGraphicsObject* obj = item->toGraphicsObject();
        const AccessInfo* info = accessOf(obj);
        if (!info || info->role == QAccessible::NoRole) continue;
        // The effective opacity includes that of the parents, so an object on a fully faded layer
        // is left out too.
        if (!obj->isVisible() || obj->effectiveOpacity() < 0.001) continue;
        if (!info->widget && !info->parts && accessName(obj).isEmpty()) continue;
        // The screen showing, or coming in: a screen on its way out takes nothing any more.
        const QGraphicsItem* top = obj;
        // Climbs to the ancestor lying directly under the screens or the overlay. An object under
        // neither ends at a root without a parent and is dropped below. The enabled test concerns
        // that ancestor alone: a disabled button on an active screen stays in the list, and its
        // state says it is disabled.
        while (top->parentItem() && top->parentItem() != stage_.screens() &&
               top->parentItem() != stage_.overlay())
            top = top->parentItem();
        if (top->parentItem() == stage_.screens() && !top->isEnabled()) continue;
        if (!top->parentItem()) continue;
        list.push_back(obj);
    }
    sortInReadingOrder(list);
    return list;
}

void Reader::send(QAccessibleEvent& event) {
    QAccessibleInterface* iface = event.accessibleInterface();
    // Emitted before Qt is told, and whether or not a reader is running, so listeners can follow
    // the events without one.
    emit sent(event.type(), event.object(), iface ? iface->text(QAccessible::Name) : QString());
    QAccessible::updateAccessibility(&event);
}

// The fields are stored before the event is sent because the adapters' state() reads them, and a
// reader told of a focus may ask at once whether the object has it. For null or an undescribed
// object the focus is recorded and no event goes out.
void Reader::setFocus(QGraphicsObject* item, std::vector<int> part) {
    announcementFocused_ = false;
    focus_ = item;
    focusPart_ = std::move(part);
    if (!item || !accessOf(item)) return;
    QAccessibleInterface* iface =
        focusPart_.empty() ? interfaceOf(item) : partInterface(item, focusPart_);
    if (!iface) return;
    // Built from the interface rather than the item: a part has no QObject, and a text field is
    // represented by its widget.
    QAccessibleEvent event(iface, QAccessible::Focus);
    send(event);
}

void Reader::keepFocus(QGraphicsObject* item, std::vector<int> part) {
    announcementFocused_ = false;
    focus_ = item;
    focusPart_ = std::move(part);
}

void Reader::setLanguage(const QString& language) {
    if (language.isEmpty()) return;
    const QLocale locale = language == QStringLiteral("pl")
                               ? QLocale(QLocale::Polish, QLocale::Poland)
                               : QLocale(QLocale::English, QLocale::UnitedKingdom);
    // The reader asks the application for its locale: it is the screen's.
    QLocale::setDefault(locale);
    // QLocale writes "pl_PL" where language tags use a hyphen, hence "pl-PL". Any language other
    // than "pl" gives "en-GB", and an empty one leaves the earlier setting as it was.
    textLanguage_ = locale.name().replace(QLatin1Char('_'), QLatin1Char('-'));
}

// With the focus already on the announcement, the new text is told by moving the focus to the
// other notifier. Otherwise the current notifier is kept and the focus stays where it is.
void Reader::announce(const QString& text) {
    if (text.isEmpty()) return;
    if (announcementFocused_) {
        focusAnnouncement(text);
        return;
    }
    // The focus is on a control: the announcement is shown beside it.
    announcement_ = text;
    QAccessibleEvent named(notifier(), QAccessible::NameChanged);
    send(named);
    QAccessibleEvent shown(notifier(), QAccessible::ObjectShow);
    send(shown);
}

void Reader::focusAnnouncement(const QString& text) {
    // Switches between 0 and 1. It comes first because notifier() depends on it, and the event
    // below must name the new object. Clearing the focused item keeps a control from claiming the
    // focus at the same time.
    current_ = 1 - current_;
    announcement_ = text;
    focus_ = nullptr;
    focusPart_.clear();
    announcementFocused_ = true;
    QAccessibleEvent focus(notifier(), QAccessible::Focus);
    send(focus);
}

// Call it once the new screen is in place and the old one disabled, as the fallback text is
// gathered through items(). If the given text and the screen's own are both empty, the focus is
// left where it was.
void Reader::screenArrived(const QString& text) {
    if (view_) {
        QAccessibleEvent reorder(view_.data(), QAccessible::ObjectReorder);
        send(reorder);
    }
    const QString said = text.isEmpty() ? screenText() : text;
    if (!said.isEmpty()) focusAnnouncement(said);
}

// Joins the texts with a space and adds a full stop where no closing mark stands, so that they
// don't run together. A heading "Level 2" and a text "Tap the bell!" become "Level 2. Tap the
// bell!". Line breaks inside a text become single spaces.
QString Reader::screenText() const {
    QStringList parts;
    for (QGraphicsObject* item : items()) {
        const AccessInfo* info = accessOf(item);
        if (info->role != QAccessible::StaticText && info->role != QAccessible::Heading) continue;
        QString name = accessName(item).simplified();
        if (!endsSentence(name)) name += QLatin1Char('.');
        parts << name;
    }
    return parts.join(QLatin1Char(' '));
}

// Store the new name or value before calling this. An object without access information is passed
// over silently.
void Reader::changed(QGraphicsObject* item, QAccessible::Event what) {
    if (!item || !accessOf(item)) return;
    QAccessibleEvent event(item, what);
    send(event);
}

}  // namespace engine
