/*
 * Draws and drives a row of drum-like columns, each with a fractional position measured in rows.
 * Touches and wheel steps pick a whole target row and pass it to moveTo, which stores a motion in
 * the column; step then advances the stored motions by the clock until they land. One ticker
 * serves all columns, while active_, dragStartPos_ and tracker_ belong to the single column under
 * the finger. Painting, hit testing and the selection all read the same position, so whatever
 * changes it must also call update().
 */
#include "controls/picker_wheel.h"

#include "engine/access/access.h"
#include "engine/stage/items.h"
#include "engine/time/clock.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace controls {

namespace {

// Starts at slope 2 and ends at slope 0: halfway through the time, 0.75 of the way is done. fling
// relies on that starting slope.
double easeOut(double u) {
    return 1 - (1 - u) * (1 - u);
}

}  // namespace

PickerWheel::PickerWheel(engine::Clock& clock, std::vector<Column> columns, Look look,
                         QGraphicsItem* parent)
    : QGraphicsObject(parent), clock_(clock), look_(look) {
    double width = 2 * look_.padding;
    for (const Column& c : columns) width += c.width;
    // The origin is the panel's centre, so y = 0 is the middle of the band. With padding 10 and
    // columns 100 and 60 wide, the width is 180, the panel starts at x = -90 and the columns at
    // -80 and 20.
    rect_ = QRectF(-width / 2, -look_.height / 2, width, look_.height);
    double left = rect_.left() + look_.padding;
    for (Column& c : columns) {
        ColumnState state;
        state.left = left;
        left += c.width;
        state.column = std::move(c);
        // Needs the labels already moved into state, as maxPos counts them. An empty column gets
        // the range 0 to 0, which keeps the clamp valid.
        state.pos = std::clamp(double(state.column.start), 0.0, maxPos(state));
        columns_.push_back(std::move(state));
    }
    // A screen reader sees each column as a list of its rows, the one in the band selected.
    engine::AccessInfo access;
    access.role = QAccessible::Grouping;
    // Built from the columns' current state at each call, so names, positions and selection set
    // after construction show up too.
    access.parts = [this] {
        std::vector<engine::AccessPart> lists;
        for (int c = 0; c < columnCount(); ++c) {
            const ColumnState& state = columns_[std::size_t(c)];
            engine::AccessPart list;
            list.role = QAccessible::List;
            list.name = state.name;
            list.rect = QRectF(state.left, rect_.top(), state.column.width, rect_.height());
            const int selected = selectedRow(c);
            for (int row = 0; row < int(state.column.labels.size()); ++row) {
                engine::AccessPart item;
                item.role = QAccessible::ListItem;
                item.name = state.column.labels[row];
                // Rows are laid out flat here, one row height apart: at position 2, row 3 spans y
                // from 20 to 60 with 40-unit rows.
                item.rect = QRectF(state.left, (row - state.pos - 0.5) * look_.rowHeight,
                                   state.column.width, look_.rowHeight);
                item.selected = row == selected;
                list.parts.push_back(std::move(item));
            }
            lists.push_back(std::move(list));
        }
        return lists;
    };
    engine::setAccess(this, std::move(access));
}

// Answers even during a motion, with the row it is heading for, where selection() gives nothing.
// The clamp matters while a drag holds the position past an end; an empty column gives 0.
int PickerWheel::selectedRow(int column) const {
    const ColumnState& c = columns_.at(std::size_t(column));
    const double target = c.motion ? c.motion->to : c.pos;
    return std::clamp(int(std::lround(target)), 0, int(maxPos(c)));
}

// Only announces the successor; rows, motions and a running touch stay with this wheel.
void PickerWheel::handOver(PickerWheel* successor) {
    emit replacedBy(successor);
}

PickerWheel::~PickerWheel() {
    // The ticker and the one-shot timers call back into this object, so they must go before it
    // does.
    clock_.cancelOwner(this);
}

double PickerWheel::rowAngle() const {
    // Rows lie on a cylinder whose diameter is the wheel's height; a row's arc is its height.
    return look_.rowHeight / radius();
}

std::optional<PickerWheel::Selection> PickerWheel::selection(int column) const {
    // An index out of range gives nothing here, while moving() and the other lookups through at()
    // throw.
    if (column < 0 || column >= columnCount()) return std::nullopt;
    const ColumnState& c = columns_[column];
    if (c.column.labels.isEmpty() || moving(column)) return std::nullopt;
    const int row = int(std::lround(std::clamp(c.pos, 0.0, maxPos(c))));
    return Selection{row, c.column.labels[row]};
}

bool PickerWheel::moving(int column) const {
    const ColumnState& c = columns_.at(column);
    // A finger resting on a column that sits on a whole row doesn't count as moving; one that
    // caught it between two rows does, since no row is chosen yet.
    return c.motion.has_value() || c.dragged ||
           (c.held && std::abs(c.pos - std::round(c.pos)) > 1e-6);
}

void PickerWheel::setRow(int column, int row) {
    ColumnState& c = columns_.at(column);
    stopMotion(column);
    c.pos = std::clamp(double(row), 0.0, maxPos(c));
    update();
}

QPointF PickerWheel::bandCentre(int column) const {
    const ColumnState& c = columns_.at(column);
    return mapToScene(QPointF(c.left + c.column.width / 2, 0));
}

// Padding belongs to the nearest outer column: the left one because only right edges are compared,
// the right one through the final return. Gives -1 outside the panel or without columns.
int PickerWheel::columnAt(QPointF local) const {
    if (!rect_.contains(local) || columns_.empty()) return -1;
    for (int i = 0; i < columnCount(); ++i) {
        if (local.x() < columns_[i].left + columns_[i].column.width) return i;
    }
    return columnCount() - 1;
}

double PickerWheel::rowAt(const ColumnState& c, double y) const {
    // Undoes the sine that paint uses to place rows. With radius 100 and 40-unit rows, y = 95
    // gives 1.25 rad, or 3.1 rows from the middle, where flat rows would give 2.4. The clamp keeps
    // asin within its domain.
    const double angle = std::asin(std::clamp(y / radius(), -1.0, 1.0));
    return c.pos + angle / rowAngle();
}

void PickerWheel::touch(const engine::TouchEvent& event) {
    const QPointF local = mapFromScene(event.pos);
    switch (event.phase) {
        case engine::TouchPhase::Began: {
            active_ = columnAt(local);
            if (active_ < 0) return;
            ColumnState& c = columns_[active_];
            // A finger on a turning column catches it where it is.
            c.caught = moving(active_);
            // Must follow the line that sets caught, because this drops the motion that moving()
            // looks at.
            stopMotion(active_);
            c.held = true;
            c.dragged = false;
            dragStartPos_ = c.pos;
            tracker_.begin(clock_.now(), c.pos);
            break;
        }
        case engine::TouchPhase::Moved: {
            if (active_ < 0) return;
            ColumnState& c = columns_[active_];
            const double dy = local.y() - mapFromScene(event.start).y();
            // Dragging down brings earlier rows into the band: from position 5, 80 units down at
            // 40 per row gives 3.
            const double raw = dragStartPos_ - dy / look_.rowHeight;
            if (dy != 0) c.dragged = true;
            // Past an end the column follows the finger less and less, like a scroll view.
            c.pos = engine::feel::rubberBanded(raw, 0, maxPos(c), look_.height, look_.rowHeight);
            // The tracker gets the unbanded position, so the release velocity is the finger's own,
            // in rows per ms, even past an end.
            tracker_.add(clock_.now(), raw);
            update();
            break;
        }
        case engine::TouchPhase::Ended:
        case engine::TouchPhase::Cancelled: {
            if (active_ < 0) return;
            const int column = active_;
            active_ = -1;
            ColumnState& c = columns_[column];
            c.held = false;
            c.dragged = false;
            // Measures from start to release, not along the path, so a drag that returns to its
            // start counts as a tap.
            const double moved = std::abs(local.y() - mapFromScene(event.start).y());
            const double velocity = tracker_.release(clock_.now());
            const bool tap = moved <= engine::feel::kDragDistance;
            // A tap that caught a turning column only settles it on the nearest row; turning to
            // the row under the finger would undo the catch.
            if (event.phase == engine::TouchPhase::Cancelled || (c.caught && tap)) {
                moveTo(column, std::round(std::clamp(c.pos, 0.0, maxPos(c))), Motion::Kind::Ease,
                       kSettleMs);
            } else if (tap) {
                // A tap: the row under the finger turns into the band.
                const double target = std::round(std::clamp(rowAt(c, local.y()), 0.0, maxPos(c)));
                moveTo(column, target, Motion::Kind::Ease, kSettleMs);
            } else {
                fling(column, velocity);
            }
            break;
        }
    }
}

void PickerWheel::fling(int column, double velocity) {
    ColumnState& c = columns_[column];
    const double top = maxPos(c);
    // Let go past an end, the column springs back whatever its velocity.
    if (c.pos < 0 || c.pos > top) {
        moveTo(column, std::clamp(std::round(c.pos), 0.0, top), Motion::Kind::Ease,
               engine::feel::kSpringBackMs);
        return;
    }
    // The velocity is in rows, but the stop speed and the decay time are shared with the scroll
    // views, which work in units.
    const double speed = std::abs(velocity) * look_.rowHeight;  // units per ms
    if (speed < engine::feel::kStopSpeed) {
        moveTo(column, std::round(c.pos), Motion::Kind::Ease, kSettleMs);
        return;
    }
    // Where the free decay would stop, rounded to a whole row: the fling ends there.
    const double natural = std::round(c.pos + engine::feel::decayStopDistance(velocity));
    const double target = std::clamp(natural, 0.0, top);
    const double duration = engine::feel::decayMsUntilStop(speed);
    if (target != natural) {
        // Stopped by an end: brake smoothly onto it from the release speed.
        const double distance = std::abs(target - c.pos);
        // Ease-out starts at twice its average speed, so this duration matches the release speed:
        // 3 rows at 0.01 rows per ms take 600 ms, starting at 2 * 3 / 600 = 0.01. The clamp gives
        // that match up for very short or long runs.
        const double ms = std::clamp(2 * distance / std::abs(velocity), kSettleMs, 1200.0);
        moveTo(column, target, Motion::Kind::Ease, ms);
    } else if (duration < kSettleMs || std::abs(target - c.pos) < 0.5) {
        moveTo(column, target, Motion::Kind::Ease, kSettleMs);
    } else {
        moveTo(column, target, Motion::Kind::Decay, duration);
    }
}

// Replaces any motion of the column and starts from where it is now, so a retarget doesn't jump.
// Callers pass a whole row within range.
void PickerWheel::moveTo(int column, double target, Motion::Kind kind, double duration) {
    ColumnState& c = columns_[column];
    if (duration <= 0 || std::abs(target - c.pos) < 1e-9) {
        c.motion.reset();
        c.pos = target;
        update();
        return;
    }
    c.motion = Motion{kind, c.pos, target, clock_.now(), duration};
    // One ticker moves all columns; step() drops it once none is turning. A timer left from a
    // replaced motion only causes an extra step, since step() goes by the time and not by who
    // called it.
    if (!ticker_) ticker_ = clock_.every(this, 16, [this] { step(); });
    // Frames come every 16 ms; the last one lands exactly when the motion ends.
    clock_.after(this, duration, [this] { step(); });
}

void PickerWheel::step() {
    const double now = clock_.now();
    bool running = false;
    for (ColumnState& c : columns_) {
        if (!c.motion) continue;
        const Motion& m = *c.motion;
        const double t = now - m.start;
        if (t >= m.duration) {
            // Sets the exact row, free of rounding error. It must come before the reset, as m
            // refers to the motion being destroyed.
            c.pos = m.to;
            c.motion.reset();
            continue;
        }
        double share = 0;
        if (m.kind == Motion::Kind::Decay) {
            // The free decay, stretched a little so that it lands on the row.
            share = engine::feel::decayShare(t, m.duration);
        } else {
            share = easeOut(t / m.duration);
        }
        c.pos = m.from + (m.to - m.from) * share;
        running = true;
    }
    if (!running && ticker_) {
        clock_.cancel(*ticker_);
        ticker_.reset();
    }
    update();
}

void PickerWheel::stopMotion(int column) {
    // The position stays where it is, perhaps between rows, and the ticker is left for step() to
    // cancel. Clearing the wheel remainder keeps a half-made notch from counting after a touch or
    // setRow.
    columns_[column].motion.reset();
    columns_[column].wheelRest = 0;
}

// Returns false only if no column is under the point; a held column or a delta below one notch
// still returns true.
bool PickerWheel::wheel(QPointF pos, double deltaY) {
    const int column = columnAt(mapFromScene(pos));
    if (column < 0) return false;
    ColumnState& c = columns_[column];
    if (c.held) return true;
    // One row per notch (120); finer deltas of touchpads add up.
    c.wheelRest += deltaY / 120.0;
    // Truncation treats both directions alike. Three deltas of 50 add up to 1.25: one row turns
    // and 0.25 is kept.
    const double notches = std::trunc(c.wheelRest);
    if (notches == 0) return true;
    c.wheelRest -= notches;
    // Counts from the pending target, so quick notches add up: on the way to row 4, a delta of
    // -120 aims for row 5.
    const double base = c.motion ? c.motion->to : std::round(c.pos);
    const double target = std::clamp(base - notches, 0.0, maxPos(c));
    const double rest = c.wheelRest;
    moveTo(column, target, Motion::Kind::Ease, kWheelStepMs);
    c.wheelRest = rest;
    return true;
}

void PickerWheel::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::TextAntialiasing);
    const double h = look_.rowHeight;

    // The panel, shaded like a drum: lighter in the middle, darker towards top and bottom.
    QPainterPath panel;
    panel.addRoundedRect(rect_, 14, 14);
    QLinearGradient drum(rect_.topLeft(), rect_.bottomLeft());
    drum.setColorAt(0, QColor(226, 196, 208, 240));
    drum.setColorAt(0.3, QColor(255, 246, 249, 245));
    drum.setColorAt(0.7, QColor(255, 246, 249, 245));
    drum.setColorAt(1, QColor(226, 196, 208, 240));
    painter->fillPath(panel, drum);
    painter->setPen(QPen(QColor(255, 255, 255, 200), 1.2));
    painter->drawPath(panel);

    const QRectF band(rect_.left() + 6, -h / 2, rect_.width() - 12, h);
    QPainterPath bandPath;
    bandPath.addRoundedRect(band, 9, 9);
    painter->fillPath(bandPath, QColor(240, 66, 111, 38));

    QFont font = engine::TextItem::systemFont(look_.fontSize);
    painter->setFont(font);
    const double a = rowAngle();
    // How many rows fit in a quarter turn: with 0.4 rad per row about 3.9, so only rows near the
    // position are visited, however long the list.
    const double reach = (std::numbers::pi / 2) / a;
    const double inset = 6;

    // Twice: outside the band in a soft tone, inside it in the strong one.
    for (int pass = 0; pass < 2; ++pass) {
        painter->save();
        QPainterPath clip;
        if (pass == 0) {
            // The two clips don't overlap, so a row crossing the band's edge changes colour
            // exactly there.
            clip = panel.subtracted(bandPath);
        } else {
            clip = bandPath;
        }
        painter->setClipPath(clip);
        for (const ColumnState& c : columns_) {
            const int n = int(c.column.labels.size());
            const int first = std::max(0, int(std::floor(c.pos - reach)));
            const int last = std::min(n - 1, int(std::ceil(c.pos + reach)));
            const Qt::Alignment align = c.column.align | Qt::AlignVCenter;
            const QRectF box(c.left + inset, -h / 2, c.column.width - 2 * inset, h);
            for (int row = first; row <= last; ++row) {
                const double angle = (row - c.pos) * a;
                // first and last are rounded outwards and can include rows past the quarter turn.
                // Their cosine isn't positive, which would flip the text and break the fractional
                // power below.
                if (std::abs(angle) >= std::numbers::pi / 2) continue;
                const double cosine = std::cos(angle);
                QColor color = pass == 0 ? QColor(92, 52, 70) : QColor(122, 10, 48);
                color.setAlphaF(pass == 0 ? std::pow(cosine, 1.6) * 0.85 : 1.0);
                painter->save();
                // Projects the row's centre from the cylinder, then flattens the text about it.
                // With radius 100, a row 0.8 rad away sits 71.7 units from the middle at 0.70 of
                // its height.
                painter->translate(0, radius() * std::sin(angle));
                painter->scale(1, cosine);
                painter->setPen(color);
                painter->drawText(box, int(align) | Qt::TextSingleLine, c.column.labels[row]);
                painter->restore();
            }
        }
        painter->restore();
    }
    // Hairlines at the band's edges.
    painter->setPen(QPen(QColor(200, 60, 100, 90), 0.8));
    painter->drawLine(QPointF(band.left() + 9, band.top()), QPointF(band.right() - 9, band.top()));
    painter->drawLine(QPointF(band.left() + 9, band.bottom()),
                      QPointF(band.right() - 9, band.bottom()));
}

}  // namespace controls
