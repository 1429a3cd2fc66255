#include "controls/scroll_view.h"

#include "engine/stage/stage.h"
#include "engine/time/clock.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QStyleOptionGraphicsItem>

#include <algorithm>
#include <cmath>

namespace controls {

namespace {

// Paints an item and what it holds, front over back, with `toImage` from the area's
// coordinates to a picture's pixels; only items that reach into `visible` (area coordinates)
// are painted.
void paintTree(QPainter& p, const QGraphicsItem& area, QGraphicsItem& item,
               const QTransform& toImage, const QRectF& visible, double opacity) {
    if (!item.isVisible()) return;
    opacity *= item.opacity();
    if (opacity <= 0) return;
    const QTransform toArea = item.itemTransform(&area);
    const auto children = item.childItems();
    auto paintChildren = [&](bool behind) {
        for (QGraphicsItem* child : children)
            if (bool(child->flags() & QGraphicsItem::ItemStacksBehindParent) == behind)
                paintTree(p, area, *child, toImage, visible, opacity);
    };
    paintChildren(true);
    if (!(item.flags() & QGraphicsItem::ItemHasNoContents) &&
        toArea.mapRect(item.boundingRect()).intersects(visible)) {
        p.setTransform(toArea * toImage);
        p.setOpacity(opacity);
        QStyleOptionGraphicsItem option;
        option.exposedRect = item.boundingRect();
        item.paint(&p, &option, nullptr);
    }
    paintChildren(false);
}

}  // namespace

// What the content shows between the faded edges: it clips the content to the area less the
// strips of its two edges.
class ScrollView::Middle final : public QGraphicsItem {
public:
    explicit Middle(QGraphicsItem* parent) : QGraphicsItem(parent) {
        setFlag(ItemClipsChildrenToShape);
        setFlag(ItemHasNoContents);
    }
    QRectF boundingRect() const override { return rect_; }
    void paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget*) override {}
    void setRect(const QRectF& rect) {
        if (rect == rect_) return;
        prepareGeometryChange();
        rect_ = rect;
    }

private:
    QRectF rect_;
};

// One edge's strip of the content. While the edge fades, what lies under the strip is painted
// into a picture at the window's resolution whose alpha runs from the edge's fade at the edge
// to whole at the strip's inner side; only the few items under the strip are painted.
class ScrollView::Edge final : public QGraphicsItem {
public:
    Edge(ScrollView& view, bool top) : QGraphicsItem(&view), view_(view), top_(top) {}
    QRectF boundingRect() const override { return rect_; }
    void setRect(const QRectF& rect) {
        if (rect == rect_) return;
        prepareGeometryChange();
        rect_ = rect;
    }
    void paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) override {
        if (rect_.isEmpty()) return;
        const double fade = top_ ? view_.topFade() : view_.bottomFade();
        if (fade <= 0) {
            // Not faded now: the content straight, as the middle draws it. (A copy: the
            // painter's own transform changes as the items are painted.)
            const QTransform world = painter->worldTransform();
            painter->save();
            painter->setClipRect(rect_, Qt::IntersectClip);
            paintTree(*painter, view_, *view_.content_, world, rect_, painter->opacity());
            painter->restore();
            return;
        }
        // The picture's pixels are the window's own, its device pixel ratio included.
        const QTransform toDevice = painter->deviceTransform();
        const double ratio = painter->device()->devicePixelRatioF();
        const QRect pixels = toDevice.mapRect(rect_).toAlignedRect();
        if (pixels.isEmpty()) return;
        // One picture kept from frame to frame: scrolling repaints the strip every frame.
        if (picture_.size() != pixels.size())
            picture_ = QImage(pixels.size(), QImage::Format_ARGB32_Premultiplied);
        QImage& picture = picture_;
        picture.setDevicePixelRatio(1);
        picture.fill(Qt::transparent);
        const QTransform toImage =
            toDevice * QTransform::fromTranslate(-pixels.left(), -pixels.top());
        {
            QPainter p(&picture);
            p.setRenderHints(painter->renderHints());
            p.setClipRect(toImage.mapRect(rect_));
            paintTree(p, view_, *view_.content_, toImage, rect_, 1.0);
        }
        // The ramp: the picture masked by a gradient from the edge's fade at the edge to whole
        // at the strip's inner side.
        {
            const double edge = toImage.map(QPointF(0, top_ ? rect_.top() : rect_.bottom())).y();
            const double inner = toImage.map(QPointF(0, top_ ? rect_.bottom() : rect_.top())).y();
            QLinearGradient ramp(0, edge, 0, inner);
            ramp.setColorAt(0, QColor::fromRgbF(0, 0, 0, float(1 - fade)));
            ramp.setColorAt(1, Qt::black);
            QPainter p(&picture);
            p.setCompositionMode(QPainter::CompositionMode_DestinationIn);
            p.fillRect(picture.rect(), ramp);
        }
        picture.setDevicePixelRatio(ratio);
        painter->save();
        painter->setWorldTransform(QTransform());
        painter->drawImage(QPointF(pixels.topLeft()) / ratio, picture);
        painter->restore();
    }

private:
    ScrollView& view_;
    bool top_;
    QRectF rect_;
    QImage picture_;
};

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
    if (!middle_) return;
    // The edges draw the content that moved under them, faded as far as it now goes.
    topEdge_->update();
    bottomEdge_->update();
}

void ScrollView::setEdgeFade(double length) {
    edgeFade_ = std::isfinite(length) ? std::max(0.0, length) : 0.0;
    if (edgeFade_ > 0 && !middle_) {
        middle_ = new Middle(this);
        content_->setParentItem(middle_);
        topEdge_ = new Edge(*this, true);
        bottomEdge_ = new Edge(*this, false);
    }
    layOutEdges();
}

void ScrollView::layOutEdges() {
    if (!middle_) return;
    // The content under each edge's strip is drawn by the strip; never more than half the
    // area each.
    const double length = std::min(edgeFade_, size_.height() / 2);
    middle_->setRect({0, length, size_.width(), size_.height() - 2 * length});
    topEdge_->setRect({0, 0, size_.width(), length});
    bottomEdge_->setRect({0, size_.height() - length, size_.width(), length});
}

double ScrollView::topFade() const {
    if (edgeFade_ <= 0) return 0;
    return std::clamp(-offset() / edgeFade_, 0.0, 1.0);
}

double ScrollView::bottomFade() const {
    if (edgeFade_ <= 0) return 0;
    // The content hidden below the bottom edge, padding and all.
    const double below = contentHeight() + offset() - size_.height();
    return std::clamp(below / edgeFade_, 0.0, 1.0);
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
