#include "controls/scroll_view.h"

#include "engine/clock.h"
#include "engine/stage.h"

#include <QPainterPath>

#include <cmath>

namespace controls {

ScrollView::ScrollView(engine::Stage& stage, engine::Clock& clock, QSizeF size,
                       QGraphicsItem* parent)
    : QGraphicsObject(parent),
      stage_(stage),
      clock_(clock),
      size_(size),
      content_(new engine::Node(this)) {
    setFlag(ItemClipsChildrenToShape);
    setFlag(ItemHasNoContents);
}

ScrollView::~ScrollView() {
    clock_.cancelOwner(this);
}

QPainterPath ScrollView::shape() const {
    QPainterPath path;
    path.addRect(boundingRect());
    return path;
}

double ScrollView::contentHeight() const {
    const QRectF r = content_->childrenBoundingRect();
    return (r.isNull() ? 0 : r.bottom()) + bottomPadding_;
}

double ScrollView::offset() const {
    return content_->y();
}

void ScrollView::setOffset(double y) {
    content_->setY(y);
}

double ScrollView::minOffset() const {
    return std::min(0.0, size_.height() - contentHeight());
}

void ScrollView::takeTouch() {
    stage_.handOver(this);
}

void ScrollView::touch(const engine::TouchEvent& event) {
    switch (event.phase) {
        case engine::TouchPhase::Began:
            stop();
            dragStartOffset_ = std::clamp(offset(), minOffset(), 0.0);
            tracker_.begin(clock_.now(), event.pos.y());
            break;
        case engine::TouchPhase::Moved: {
            const double raw = dragStartOffset_ + (event.pos.y() - event.start.y());
            setOffset(engine::feel::rubberBanded(raw, minOffset(), 0, size_.height()));
            tracker_.add(clock_.now(), event.pos.y());
            break;
        }
        case engine::TouchPhase::Ended:
        case engine::TouchPhase::Cancelled: {
            const double v = tracker_.release(clock_.now());
            if (event.phase == engine::TouchPhase::Ended)
                fling(v);
            else
                springBack();
            break;
        }
    }
}

void ScrollView::fling(double velocity) {
    const bool outside = offset() > 0 || offset() < minOffset();
    if (outside || std::abs(velocity) < engine::feel::kStopSpeed) {
        springBack();
        return;
    }
    velocity_ = velocity;
    lastStep_ = clock_.now();
    animating_ = clock_.every(this, 16, [this] { step(); });
}

void ScrollView::step() {
    const double now = clock_.now();
    const double dt = now - lastStep_;
    lastStep_ = now;
    double y = offset() + engine::feel::decayTravel(velocity_, dt);
    velocity_ = engine::feel::decayedVelocity(velocity_, dt);
    const double lo = minOffset();
    if (y > 0 || y < lo) {
        // Past an end: the band brakes hard, then the content springs back.
        velocity_ *= std::pow(0.9, dt);
        const double edge = y > 0 ? 0 : lo;
        y = edge + (y - edge) * 0.85;
    }
    setOffset(y);
    if (std::abs(velocity_) < engine::feel::kStopSpeed) {
        stop();
        springBack();
    }
}

void ScrollView::springBack() {
    const double target = std::clamp(offset(), minOffset(), 0.0);
    if (std::abs(target - offset()) < 0.01) {
        setOffset(target);
        return;
    }
    animating_ =
        clock_.tween(this, content_, {{engine::Prop::Y, target}}, engine::feel::kSpringBackMs,
                     engine::Easing::OutQuad, [this] { animating_.reset(); });
}

void ScrollView::stop() {
    if (animating_) clock_.cancel(*animating_);
    animating_.reset();
    velocity_ = 0;
}

bool ScrollView::wheel(QPointF, double deltaY) {
    if (minOffset() >= 0) return false;
    stop();
    setOffset(std::clamp(offset() + deltaY / 120.0 * 60.0, minOffset(), 0.0));
    return true;
}

}  // namespace controls
