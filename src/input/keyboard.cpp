#include "input/keyboard.h"

#include "controls/image_button.h"
#include "controls/picker_wheel.h"
#include "controls/scroll_view.h"
#include "controls/text_field.h"
#include "engine/access/access.h"
#include "engine/stage/scene.h"
#include "engine/stage/stage.h"

#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QHash>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <optional>

namespace input {

namespace {

// Kept beside the name (data 0) that tests and tools find objects by.
constexpr int kRoleData = 1;

// The mark round what has the keyboard focus, in the rounded shape of the thing itself (a pill
// for a wide button, a circle for a round one, the corners of a rounded box): a dark band next to
// it and a white band round that, so that one of the two stands out from any art around it, light
// or dark, and a soft shadow outside that lifts it off busy art.
class FocusRing final : public QGraphicsObject {
public:
    // corner: the radius of the thing's corners; below 0, half its height or width.
    FocusRing(QRectF around, double corner, QGraphicsItem* parent)
        : QGraphicsObject(parent),
          shape_(around.adjusted(-kGap, -kGap, kGap, kGap)),
          corner_(std::min(corner < 0 ? 1e9 : corner + kGap,
                           std::min(shape_.width(), shape_.height()) / 2)) {
        setProperty("corner", corner_);
        setZValue(1);
        setAcceptedMouseButtons(Qt::NoButton);
        setData(0, QStringLiteral("focus ring"));
        // Its antialiased bands are drawn once at the window's pixels and then copied: a mark
        // over something repainted every frame (the swaying daisy) would otherwise cost more
        // than the frame itself.
        setCacheMode(QGraphicsItem::DeviceCoordinateCache);
    }
    // Qt lets an item's cache go only as the item leaves its scene; a mark deleted with its
    // control's scene lets it go itself.
    ~FocusRing() override { setCacheMode(QGraphicsItem::NoCache); }
    QRectF boundingRect() const override {
        const double out = 2 * kBand + kShadow + 1;
        return shape_.adjusted(-out, -out, out, out);
    }
    // Only the band itself: what lies inside the mark is found under it, not the mark.
    QPainterPath shape() const override {
        QPainterPath outer, inner;
        const double out = 2 * kBand;
        outer.addRoundedRect(shape_.adjusted(-out, -out, out, out), corner_ + out, corner_ + out);
        inner.addRoundedRect(shape_, corner_, corner_);
        return outer.subtracted(inner);
    }
    void paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) override {
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setBrush(Qt::NoBrush);
        const double radius = corner_;
        auto band = [&](double middle, double width, const QColor& color) {
            painter->setPen(QPen(color, width));
            const QRectF r = shape_.adjusted(-middle, -middle, middle, middle);
            painter->drawRoundedRect(r, radius + middle, radius + middle);
        };
        for (int i = 0; i < 3; ++i)
            band(2 * kBand + kShadow * (i + 0.5) / 3, kShadow / 3 + 0.4,
                 QColor(40, 0, 24, 70 - 22 * i));
        band(kBand / 2, kBand, kDark);
        band(1.5 * kBand, kBand, Qt::white);
    }

    static constexpr double kGap = 2;     // between the control and the mark
    static constexpr double kBand = 3;    // each of the two bands
    static constexpr double kShadow = 3;  // the soft shadow outside them

private:
    static inline const QColor kDark{74, 0, 42};
    QRectF shape_;
    double corner_;
};

// The solid part of a picture, as fractions of its size, and the radius of its corners as a
// fraction of its height (how far in from the left its top row begins): the ring hugs a
// button's face, not the soft shadow and the clear margin round it. Worked out once per picture.
struct Solid {
    QRectF part{0, 0, 1, 1};
    double corner = 0.5;
};
Solid solidPart(const QPixmap& pixmap) {
    static QHash<qint64, Solid> known;
    if (auto it = known.constFind(pixmap.cacheKey()); it != known.constEnd()) return *it;
    const QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
    int left = image.width(), right = -1, top = image.height(), bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(line[x]) < 200) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    Solid solid;
    if (right >= left && image.width() > 0 && image.height() > 0) {
        solid.part = QRectF(double(left) / image.width(), double(top) / image.height(),
                            double(right + 1 - left) / image.width(),
                            double(bottom + 1 - top) / image.height());
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(top));
        int first = left;
        while (first < right && qAlpha(line[first]) < 200) ++first;
        solid.corner = double(first - left) / image.height();
    }
    known.insert(pixmap.cacheKey(), solid);
    return solid;
}

// A button's face and the radius of its corners.
std::pair<QRectF, double> faceOf(const controls::ImageButton* button) {
    const engine::ImageItem* image = button->image();
    const QRectF box = image->mapRectToParent(image->boundingRect());
    const Solid solid = solidPart(image->pixmap());
    const QRectF& part = solid.part;
    return {{box.x() + part.x() * box.width(), box.y() + part.y() * box.height(),
             part.width() * box.width(), part.height() * box.height()},
            solid.corner * box.height()};
}

QLineEdit* lineEditOf(const QGraphicsItem* item) {
    auto* proxy = dynamic_cast<const QGraphicsProxyWidget*>(item);
    return proxy ? qobject_cast<QLineEdit*>(proxy->widget()) : nullptr;
}

bool reachable(const QGraphicsItem* item) {
    return item->isVisible() && item->isEnabled() && item->effectiveOpacity() > 0.001;
}

// Inside a scroll area the focused button is scrolled into view.
void revealInScroll(QGraphicsObject* item) {
    for (QGraphicsItem* a = item->parentItem(); a; a = a->parentItem()) {
        auto* scroll = dynamic_cast<controls::ScrollView*>(a->toGraphicsObject());
        if (!scroll) continue;
        constexpr double kMargin = 12;
        const QRectF r = scroll->mapRectFromItem(item, item->boundingRect());
        const double height = scroll->boundingRect().height();
        double offset = scroll->offset();
        if (r.top() < kMargin) offset += kMargin - r.top();
        if (r.bottom() > height - kMargin) offset -= r.bottom() - (height - kMargin);
        scroll->setOffset(std::clamp(offset, scroll->minOffset(), 0.0));
        return;
    }
}

// How far the arrow keys scroll an area: a line, and a page less a line.
constexpr double kScrollLine = 60;
// How many rows Page Up and Page Down turn a wheel's column.
constexpr int kColumnPage = 5;
// How far round a text field the mark goes: round the frame the field lies in.
constexpr QSizeF kFieldMargin{20, 8};

// How far Up, Down, Page Up, Page Down, Home and End move a wheel's column or a scroll area
// back towards its start (positive) or on towards its end: a line, a page, or all the way.
std::optional<double> stepsOf(int key, double line, double page, double all) {
    switch (key) {
        case Qt::Key_Up:
            return line;
        case Qt::Key_Down:
            return -line;
        case Qt::Key_PageUp:
            return page;
        case Qt::Key_PageDown:
            return -page;
        case Qt::Key_Home:
            return all;
        case Qt::Key_End:
            return -all;
        default:
            return std::nullopt;
    }
}

}  // namespace

void setKeyRole(controls::ImageButton* button, KeyRole role) {
    button->setData(kRoleData, int(role));
}

KeyRole keyRole(const controls::ImageButton* button) {
    return KeyRole(button->data(kRoleData).toInt());
}

Keyboard::Keyboard(engine::Stage& stage, engine::SceneManager& scenes)
    : stage_(stage), scenes_(scenes) {
    // A click into a name field gives it the focus as Tab would, with its mark.
    connect(&stage_.scene(), &QGraphicsScene::focusItemChanged, this,
            [this](QGraphicsItem* item) { followFieldFocus(item); });
}

Keyboard::~Keyboard() {
    delete ring_;
}

void Keyboard::watch(QWidget* window) {
    window->installEventFilter(this);
}

bool Keyboard::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (press(key->key(), key->modifiers(), key->isAutoRepeat())) return true;
    }
    return QObject::eventFilter(watched, event);
}

bool Keyboard::onCurrentScreen(const QGraphicsItem* item) const {
    const engine::Scene* current = scenes_.current();
    if (!item || !current || !reachable(item)) return false;
    return current->root()->isAncestorOf(item) || stage_.overlay()->isAncestorOf(item);
}

std::vector<Keyboard::Stop> Keyboard::focusChain() const {
    // Every control of the screen: buttons, text fields, whatever a screen reader can focus,
    // and each column of a wheel; sorted as they read, by where each stop's middle lies.
    std::vector<std::pair<QPointF, Stop>> stops;
    for (QGraphicsItem* item : stage_.scene().items()) {
        QGraphicsObject* obj = item->toGraphicsObject();
        if (!obj || !onCurrentScreen(obj)) continue;
        if (auto* wheel = dynamic_cast<controls::PickerWheel*>(obj)) {
            for (int c = 0; c < wheel->columnCount(); ++c)
                stops.push_back({wheel->bandCentre(c), {wheel, c}});
            continue;
        }
        const engine::AccessInfo* access = engine::accessOf(obj);
        const bool takesFocus = dynamic_cast<controls::ImageButton*>(obj) ||
                                dynamic_cast<controls::TextField*>(obj) ||
                                (access && access->focusable);
        if (takesFocus) stops.push_back({obj->sceneBoundingRect().center(), {obj, -1}});
    }
    std::stable_sort(stops.begin(), stops.end(), [](const auto& a, const auto& b) {
        return std::pair(std::round(a.first.y()), a.first.x()) <
               std::pair(std::round(b.first.y()), b.first.x());
    });
    std::vector<Stop> chain;
    for (const auto& [at, stop] : stops) chain.push_back(stop);
    return chain;
}

QGraphicsObject* Keyboard::fieldWithFocus() const {
    QGraphicsItem* item = stage_.scene().focusItem();
    if (!lineEditOf(item)) return nullptr;
    for (QGraphicsItem* a = item->parentItem(); a; a = a->parentItem()) {
        auto* field = dynamic_cast<controls::TextField*>(a->toGraphicsObject());
        if (field && onCurrentScreen(field)) return field;
    }
    return nullptr;
}

QGraphicsObject* Keyboard::focus() const {
    if (QGraphicsObject* field = fieldWithFocus()) return field;
    return onCurrentScreen(focus_) ? focus_.data() : nullptr;
}

Keyboard::Stop Keyboard::current() const {
    QGraphicsObject* item = focus();
    return {item, item && item == focus_ ? column_ : -1};
}

controls::PickerWheel* Keyboard::focusedWheel() const {
    if (column_ < 0) return nullptr;
    return dynamic_cast<controls::PickerWheel*>(focus());
}

void Keyboard::showRing(Stop stop) {
    delete ring_;
    QGraphicsObject* target = stop.item;
    if (!target) return;
    if (auto* wheel = dynamic_cast<controls::PickerWheel*>(target); wheel && stop.column >= 0) {
        ring_ = new FocusRing(wheel->bandRect(stop.column), -1, wheel);
    } else if (auto* button = dynamic_cast<controls::ImageButton*>(target)) {
        const auto [face, corner] = faceOf(button);
        ring_ = new FocusRing(face, corner, button);
    } else if (dynamic_cast<controls::TextField*>(target)) {
        const QRectF r = target->boundingRect();
        ring_ = new FocusRing(r.adjusted(-kFieldMargin.width(), -kFieldMargin.height(),
                                         kFieldMargin.width(), kFieldMargin.height()),
                              -1, target);
    } else {
        ring_ = new FocusRing(target->boundingRect(), -1, target);
    }
}

void Keyboard::setFocus(Stop stop, bool tell) {
    QGraphicsObject* target = stop.item;
    if (auto* field = dynamic_cast<controls::TextField*>(target)) {
        // The line edit tells the screen reader itself as it takes the focus; the mark follows
        // the scene's focus (followFieldFocus).
        focus_ = field;
        column_ = -1;
        if (QGraphicsProxyWidget* proxy = field->lineEdit()->graphicsProxyWidget())
            proxy->setFocus(Qt::TabFocusReason);
        field->lineEdit()->selectAll();
        showRing(stop);
        return;
    }
    // Any other control takes the keys from a text field: typing no longer goes there.
    if (QGraphicsItem* item = stage_.scene().focusItem()) item->clearFocus();
    disconnect(focusDisabled_);
    focus_ = target;
    column_ = stop.column;
    showRing(stop);
    // A control that stops taking presses (the daisy once its last petal is gone) loses the
    // focus and its mark; Tab then starts again from the screen's first control.
    if (target) {
        focusDisabled_ = connect(target, &QGraphicsObject::enabledChanged, this, [this, target] {
            if (focus_ != target || target->isEnabled()) return;
            delete ring_;
            focus_ = nullptr;
            column_ = -1;
        });
    }
    auto* wheel = dynamic_cast<controls::PickerWheel*>(target);
    followWheel(wheel && stop.column >= 0 ? wheel : nullptr);
    if (target) revealInScroll(target);
    if (!tell) {
        stage_.reader().keepFocus(target);
    } else if (wheel && stop.column >= 0) {
        // Arriving on a column, the reader hears the row it shows before any turn.
        tellColumn(true);
    } else {
        stage_.reader().setFocus(target);
    }
}

void Keyboard::followFieldFocus(QGraphicsItem* item) {
    if (lineEditOf(item)) {
        for (QGraphicsItem* a = item->parentItem(); a; a = a->parentItem()) {
            auto* field = dynamic_cast<controls::TextField*>(a->toGraphicsObject());
            if (!field) continue;
            if (focus_ != field || !ring_) {
                focus_ = field;
                column_ = -1;
                showRing({field, -1});
            }
            return;
        }
    }
    // A field that lost the focus loses its mark.
    if (dynamic_cast<controls::TextField*>(focus_.data())) {
        delete ring_;
        focus_ = nullptr;
    }
}

void Keyboard::followWheel(controls::PickerWheel* wheel) {
    if (followed_ == wheel) return;
    if (followed_) disconnect(followed_, nullptr, this, nullptr);
    followed_ = wheel;
    if (!wheel) return;
    // A wheel made again in its place (a month of another length) keeps the focused column
    // and its ring; the reader goes with it without hearing the same row again.
    connect(wheel, &controls::PickerWheel::replacedBy, this,
            [this](controls::PickerWheel* successor) {
                if (!successor || focus_ != followed_ || column_ < 0 ||
                    column_ >= successor->columnCount())
                    return;
                focus_ = successor;
                showRing({successor, column_});
                followWheel(successor);
                tellColumn(false);
            });
}

QGraphicsObject* Keyboard::screenArrived(engine::Scene* scene) {
    // Whatever the screen before had (a name field that went out with it) keeps no focus.
    if (QGraphicsItem* item = stage_.scene().focusItem(); item && !onCurrentScreen(item))
        item->clearFocus();
    if (focus_ && !onCurrentScreen(focus_)) {
        delete ring_;
        focus_ = nullptr;
        column_ = -1;
    }
    if (!scene || scene != scenes_.current()) return focus();
    for (const Stop& stop : focusChain()) {
        const engine::AccessInfo* access = engine::accessOf(stop.item);
        if (access && access->focusFirst) {
            setFocus(stop, false);
            break;
        }
    }
    return focus();
}

void Keyboard::moveFocus(int step) {
    const std::vector<Stop> chain = focusChain();
    if (chain.empty()) return;
    const auto at = std::find(chain.begin(), chain.end(), current());
    int index;
    if (at == chain.end())
        index = step > 0 ? 0 : int(chain.size()) - 1;
    else
        index = (int(at - chain.begin()) + step + int(chain.size())) % int(chain.size());
    setFocus(chain[std::size_t(index)]);
}

controls::ImageButton* Keyboard::buttonWithRole(KeyRole role) const {
    for (const Stop& stop : focusChain()) {
        auto* button = dynamic_cast<controls::ImageButton*>(stop.item);
        if (button && keyRole(button) == role) return button;
    }
    return nullptr;
}

bool Keyboard::pressButton(controls::ImageButton* button) {
    if (!button || !button->onTap) return false;
    // The same path as a finger's tap: the screen's press animation, its sound, its action.
    button->onTap();
    return true;
}

bool Keyboard::pressControl(QGraphicsObject* control) {
    if (auto* button = dynamic_cast<controls::ImageButton*>(control)) return pressButton(button);
    const engine::AccessInfo* access = engine::accessOf(control);
    if (!access || !access->focusable || !access->press) return false;
    access->press();
    return true;
}

void Keyboard::fieldReturn() {
    const std::vector<Stop> chain = focusChain();
    auto at = std::find(chain.begin(), chain.end(), current());
    if (at == chain.end() || ++at == chain.end()) return;
    if (dynamic_cast<controls::TextField*>(at->item)) {
        setFocus(*at);
        return;
    }
    // After the last field: the button that follows it (the field keeps the focus, so a name
    // found missing is typed where the cursor is).
    pressControl(at->item);
}

void Keyboard::tellColumn(bool always) {
    auto* wheel = focusedWheel();
    if (!wheel) return;
    const int row = wheel->selectedRow(column_);
    if (!always && toldColumn_ == column_ && toldRow_ == row) {
        stage_.reader().keepFocus(wheel, {column_, row});
        return;
    }
    toldColumn_ = column_;
    toldRow_ = row;
    stage_.reader().setFocus(wheel, {column_, row});
}

bool Keyboard::turnColumn(int key, bool autoRepeat) {
    controls::PickerWheel* wheel = focusedWheel();
    if (!wheel) return false;
    if (key == Qt::Key_Left || key == Qt::Key_Right) {
        if (autoRepeat) return true;
        const int next = column_ + (key == Qt::Key_Left ? -1 : 1);
        if (next >= 0 && next < wheel->columnCount()) setFocus({wheel, next});
        return true;
    }
    const int rows = int(wheel->labels(column_).size());
    const std::optional<double> notches = stepsOf(key, 1, kColumnPage, rows);
    if (!notches) return false;
    // A notch of the mouse wheel turns the column one row, easing in as a notch does.
    wheel->wheel(wheel->bandCentre(column_), 120 * *notches);
    // The row the column comes to rest on has the reader's focus from now.
    tellColumn(false);
    return true;
}

controls::ScrollView* Keyboard::scrollView() const {
    // The screen's scroll area (on the screen or over it) that has more than it shows.
    for (QGraphicsItem* item : stage_.scene().items()) {
        auto* scroll = dynamic_cast<controls::ScrollView*>(item->toGraphicsObject());
        if (scroll && onCurrentScreen(scroll) && scroll->minOffset() < 0) return scroll;
    }
    return nullptr;
}

bool Keyboard::scrollArea(int key) {
    controls::ScrollView* scroll = scrollView();
    if (!scroll) return false;
    const double page = scroll->boundingRect().height() - kScrollLine;
    const std::optional<double> by = stepsOf(key, kScrollLine, page, -scroll->minOffset());
    if (!by) return false;
    // As the mouse wheel scrolls it: 120 a notch, a notch a line.
    scroll->wheel(scroll->boundingRect().center(), *by / kScrollLine * 120);
    return true;
}

bool Keyboard::press(int key, Qt::KeyboardModifiers modifiers, bool autoRepeat) {
    // Keys act on a screen at rest: one that is still coming in waits for its keys (and a
    // second Escape does not carry on from the screen that the first one opened).
    if (!scenes_.current() || scenes_.transitioning()) return false;
    if (!autoRepeat && scenes_.current()->keyPressed(key, modifiers)) return true;
    const Qt::KeyboardModifiers mods = modifiers & ~(Qt::KeypadModifier | Qt::ShiftModifier);
    if (mods != Qt::NoModifier) return false;
    const bool inField = fieldWithFocus() != nullptr;
    switch (key) {
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            moveFocus(key == Qt::Key_Backtab || (modifiers & Qt::ShiftModifier) ? -1 : 1);
            return true;
        case Qt::Key_Escape: {
            if (autoRepeat) return true;
            controls::ImageButton* back = buttonWithRole(KeyRole::Back);
            return pressButton(back ? back : buttonWithRole(KeyRole::Home));
        }
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (inField) {
                if (!autoRepeat) fieldReturn();
                return true;
            }
            [[fallthrough]];
        case Qt::Key_Space:
            // Inside a text field a space is typed.
            if (inField) return false;
            // Only the focused control is pressed; with none, nothing is.
            if (!autoRepeat) pressControl(focus());
            return true;
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
        case Qt::Key_Home:
        case Qt::Key_End:
            if (inField) return false;
            if (turnColumn(key, autoRepeat)) return true;
            return scrollArea(key);
        default:
            return false;
    }
}

}  // namespace input
