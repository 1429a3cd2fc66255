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

namespace input {

namespace {

// Kept beside the name (data 0) that tests and tools find objects by.
constexpr int kRoleData = 1;

// A soft glow round what has the keyboard focus: a few widening strokes that fade out, in the
// rounded shape of the thing itself (a pill for a wide button, a circle for a round one).
class FocusRing final : public QGraphicsObject {
public:
    FocusRing(QRectF around, bool behind, QGraphicsItem* parent)
        : QGraphicsObject(parent), shape_(around) {
        // Behind a button, so only the halo round it shows; over a wheel's band.
        setZValue(behind ? -1 : 1);
        setAcceptedMouseButtons(Qt::NoButton);
        setData(0, QStringLiteral("focus ring"));
    }
    QRectF boundingRect() const override {
        return shape_.adjusted(-kGlow - 1, -kGlow - 1, kGlow + 1, kGlow + 1);
    }
    void paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) override {
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setBrush(Qt::NoBrush);
        const double radius = std::min(shape_.width(), shape_.height()) / 2;
        for (int i = 0; i < kSteps; ++i) {
            const double grow = kGlow * (i + 0.5) / kSteps;
            QColor c = i == 0 ? QColor(255, 255, 255) : QColor(255, 214, 230);
            c.setAlphaF(0.85 * std::pow(1.0 - double(i) / kSteps, 1.6));
            painter->setPen(QPen(c, kGlow / kSteps + 0.6));
            const QRectF r = shape_.adjusted(-grow, -grow, grow, grow);
            painter->drawRoundedRect(r, radius + grow, radius + grow);
        }
    }

private:
    static constexpr double kGlow = 9;
    static constexpr int kSteps = 6;
    QRectF shape_;
};

// The solid part of a picture, as fractions of its size: the ring hugs a button's face, not the
// soft shadow and the clear margin round it. Worked out once per picture.
QRectF solidPart(const QPixmap& pixmap) {
    static QHash<qint64, QRectF> known;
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
    QRectF part(0, 0, 1, 1);
    if (right >= left && image.width() > 0 && image.height() > 0)
        part = QRectF(double(left) / image.width(), double(top) / image.height(),
                      double(right + 1 - left) / image.width(),
                      double(bottom + 1 - top) / image.height());
    known.insert(pixmap.cacheKey(), part);
    return part;
}

QRectF faceOf(const controls::ImageButton* button) {
    const engine::ImageItem* image = button->image();
    const QRectF box = image->mapRectToParent(image->boundingRect());
    const QRectF part = solidPart(image->pixmap());
    return {box.x() + part.x() * box.width(), box.y() + part.y() * box.height(),
            part.width() * box.width(), part.height() * box.height()};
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

}  // namespace

void setKeyRole(controls::ImageButton* button, KeyRole role) {
    button->setData(kRoleData, int(role));
}

KeyRole keyRole(const controls::ImageButton* button) {
    return KeyRole(button->data(kRoleData).toInt());
}

Keyboard::Keyboard(engine::Stage& stage, engine::SceneManager& scenes)
    : stage_(stage), scenes_(scenes) {}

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

std::vector<QGraphicsObject*> Keyboard::focusChain() const {
    std::vector<QGraphicsObject*> chain;
    for (QGraphicsItem* item : stage_.scene().items()) {
        auto* obj = item->toGraphicsObject();
        if (!obj) continue;
        const engine::AccessInfo* access = engine::accessOf(obj);
        const bool takesFocus = dynamic_cast<controls::ImageButton*>(obj) ||
                                dynamic_cast<controls::TextField*>(obj) ||
                                (access && access->focusable);
        if (takesFocus && onCurrentScreen(obj)) chain.push_back(obj);
    }
    engine::sortInReadingOrder(chain);
    return chain;
}

std::vector<Keyboard::Column> Keyboard::wheelColumns() const {
    std::vector<controls::PickerWheel*> wheels;
    for (QGraphicsItem* item : stage_.scene().items()) {
        auto* wheel = dynamic_cast<controls::PickerWheel*>(item->toGraphicsObject());
        if (wheel && onCurrentScreen(wheel) && wheel->columnCount() > 0) wheels.push_back(wheel);
    }
    std::vector<QGraphicsObject*> inOrder(wheels.begin(), wheels.end());
    engine::sortInReadingOrder(inOrder);
    std::vector<Column> columns;
    for (QGraphicsObject* obj : inOrder) {
        auto* wheel = static_cast<controls::PickerWheel*>(obj);
        for (int c = 0; c < wheel->columnCount(); ++c) columns.push_back({wheel, c});
    }
    return columns;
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

controls::PickerWheel* Keyboard::focusedWheel() const {
    return onCurrentScreen(wheel_) ? wheel_.data() : nullptr;
}

void Keyboard::setFocus(QGraphicsObject* target) {
    delete ring_;
    focus_ = target;
    if (auto* field = dynamic_cast<controls::TextField*>(target)) {
        // The line edit tells the screen reader itself as it takes the focus.
        stage_.reader().setFocus(nullptr);
        if (QGraphicsProxyWidget* proxy = field->lineEdit()->graphicsProxyWidget())
            proxy->setFocus(Qt::TabFocusReason);
        field->lineEdit()->selectAll();
        return;
    }
    // A button takes the keys from a text field: typing no longer goes there.
    if (QGraphicsItem* item = stage_.scene().focusItem()) item->clearFocus();
    if (auto* button = dynamic_cast<controls::ImageButton*>(target)) {
        ring_ = new FocusRing(faceOf(button), true, button);
        revealInScroll(button);
    } else if (target) {
        // Any other control: a round glow round what it draws.
        ring_ = new FocusRing(target->boundingRect(), false, target);
    }
    stage_.reader().setFocus(target);
}

void Keyboard::moveFocus(int step) {
    const std::vector<QGraphicsObject*> chain = focusChain();
    if (chain.empty()) return;
    const auto at = std::find(chain.begin(), chain.end(), focus());
    int index;
    if (at == chain.end())
        index = step > 0 ? 0 : int(chain.size()) - 1;
    else
        index = (int(at - chain.begin()) + step + int(chain.size())) % int(chain.size());
    setFocus(chain[std::size_t(index)]);
}

controls::ImageButton* Keyboard::buttonWithRole(KeyRole role) const {
    for (QGraphicsObject* obj : focusChain()) {
        auto* button = dynamic_cast<controls::ImageButton*>(obj);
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

void Keyboard::markColumn(const Column* column) {
    delete ring_;
    if (wheel_ && (!column || column->wheel != wheel_)) disconnect(wheel_, nullptr, this, nullptr);
    if (column && column->wheel != wheel_) {
        // A wheel made again in its place keeps the column and the ring.
        connect(column->wheel, &controls::PickerWheel::replacedBy, this,
                [this](controls::PickerWheel* successor) {
                    if (!successor || column_ < 0 || column_ >= successor->columnCount()) return;
                    const Column next{successor, column_};
                    markColumn(&next);
                    tellColumn();
                });
    }
    wheel_ = column ? column->wheel : nullptr;
    column_ = column ? column->column : -1;
    if (!column) return;
    focus_ = nullptr;
    ring_ = new FocusRing(column->wheel->bandRect(column->column), false, column->wheel);
}

void Keyboard::tellColumn() {
    if (!wheel_ || column_ < 0) return;
    stage_.reader().setFocus(wheel_, {column_, wheel_->selectedRow(column_)});
}

bool Keyboard::turnWheel(int key) {
    const std::vector<Column> columns = wheelColumns();
    if (columns.empty()) return false;
    auto at = std::find_if(columns.begin(), columns.end(), [this](const Column& c) {
        return c.wheel == focusedWheel() && c.column == column_;
    });
    if (at == columns.end()) {
        // The first use of the arrows picks the first column.
        at = columns.begin();
    } else if (key == Qt::Key_Left && at != columns.begin()) {
        --at;
    } else if (key == Qt::Key_Right && at + 1 != columns.end()) {
        ++at;
    }
    markColumn(&*at);
    if (key == Qt::Key_Up || key == Qt::Key_Down) {
        // One notch of the mouse wheel turns the column one row, easing in as a notch does.
        at->wheel->wheel(at->wheel->bandCentre(at->column), key == Qt::Key_Up ? 120 : -120);
    }
    // The row the column shows, or comes to rest on, has the reader's focus from now.
    tellColumn();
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
        case Qt::Key_Space: {
            // Inside a text field the field has these keys; the return key changes nothing.
            if (inField) return false;
            if (autoRepeat) return true;
            if (QGraphicsObject* control = focus(); control && pressControl(control)) return true;
            if (key == Qt::Key_Space) return false;
            return pressButton(buttonWithRole(KeyRole::Default));
        }
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_Left:
        case Qt::Key_Right:
            if (inField) return false;
            if (turnWheel(key)) return true;
            // Without wheels, up and down walk through the buttons like Shift+Tab and Tab.
            if (key == Qt::Key_Up || key == Qt::Key_Down) {
                moveFocus(key == Qt::Key_Up ? -1 : 1);
                return true;
            }
            return false;
        default:
            return false;
    }
}

}  // namespace input
