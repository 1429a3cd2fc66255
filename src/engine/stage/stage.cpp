#include "engine/stage/stage.h"

#include "engine/access/access.h"
#include "engine/pictures/picture_store.h"

#include <QMouseEvent>
#include <QPainterPath>
#include <QRegion>
#include <QWheelEvent>
#include <QWindow>

#include <cmath>
#include <utility>

namespace engine {

Touchable::~Touchable() {
    if (activeOn_) activeOn_->forget(this);
}

Layer::Layer(QRectF clip, QGraphicsItem* parent) : Node(parent), clip_(clip) {
    setFlag(ItemClipsChildrenToShape);
}

QPainterPath Layer::shape() const {
    QPainterPath path;
    path.addRect(clip_);
    return path;
}

namespace {
// Content may run past the design area (backgrounds, the header bar); on a wide or tall
// window it fills the bars up to this much, like on a phone.
constexpr QRectF kOverflow(-28, -42, 600, 900);
}  // namespace

Stage::Stage() {
    scene_.setSceneRect(kOverflow);
    scene_.setItemIndexMethod(QGraphicsScene::NoIndex);
    screens_ = new Layer(kOverflow);
    overlay_ = new Layer(kOverflow);
    screens_->setZValue(0);
    overlay_->setZValue(1);
    scene_.addItem(screens_);
    scene_.addItem(overlay_);
    reader_ = std::make_unique<Reader>(*this);
}

Stage::~Stage() {
    if (owner_) owner_->activeOn_ = nullptr;
    owner_ = nullptr;
}

namespace {

bool insideClips(const QGraphicsItem* item, QPointF scenePos) {
    for (const QGraphicsItem* a = item->parentItem(); a; a = a->parentItem()) {
        if ((a->flags() & QGraphicsItem::ItemClipsChildrenToShape) &&
            !a->shape().contains(a->mapFromScene(scenePos)))
            return false;
    }
    return true;
}

bool reachable(const QGraphicsItem* item) {
    return item->isVisible() && item->isEnabled() && item->effectiveOpacity() > 0.001;
}

}  // namespace

Touchable* Stage::hit(QPointF pos) const {
    Touchable* fallback = nullptr;
    const auto items = scene_.items(pos, Qt::IntersectsItemShape, Qt::DescendingOrder);
    for (QGraphicsItem* item : items) {
        if (!reachable(item) || !insideClips(item, pos)) continue;
        // The nearest Touchable at or above the item takes it.
        for (QGraphicsItem* a = item; a; a = a->parentItem()) {
            auto* obj = a->toGraphicsObject();
            auto* t = dynamic_cast<Touchable*>(obj);
            if (!t) continue;
            if (!reachable(a)) break;
            if (t->takesTouchesOnlyAsFallback()) {
                // A scroll area's own surface: it scrolls, unless something beneath it
                // takes the touch.
                if (!fallback) fallback = t;
                break;
            }
            return t;
        }
    }
    return fallback;
}

QList<QRectF> Stage::coveredWhole() const {
    QList<QRectF> covered;
    for (const QGraphicsItem* root : screens_->childItems()) {
        for (QGraphicsItem* child : root->childItems()) {
            const auto* picture = dynamic_cast<const ImageItem*>(child->toGraphicsObject());
            if (!picture || !picture->isVisible() || picture->effectiveOpacity() < 1 ||
                picture->graphicsEffect() || !picture->coversItsRect())
                continue;
            // Inside the screens' layer only, which cuts off what runs past it.
            const QRectF rect = picture->sceneBoundingRect() & screens_->sceneBoundingRect();
            if (!rect.isEmpty()) covered.append(rect);
        }
    }
    return covered;
}

void Stage::setOwner(Touchable* t) {
    if (owner_) owner_->activeOn_ = nullptr;
    owner_ = t;
    if (owner_) owner_->activeOn_ = this;
}

bool Stage::touchBegan(QPointF pos) {
    if (watcher) watcher(TouchPhase::Began, pos);
    if (owner_) touchCancelled();
    Touchable* t = hit(pos);
    if (!t) return false;
    start_ = last_ = pos;
    setOwner(t);
    send(TouchPhase::Began, pos);
    return true;
}

void Stage::touchMoved(QPointF pos) {
    if (watcher) watcher(TouchPhase::Moved, pos);
    if (!owner_) return;
    last_ = pos;
    send(TouchPhase::Moved, pos);
}

void Stage::touchEnded(QPointF pos) {
    if (watcher) watcher(TouchPhase::Ended, pos);
    if (!owner_) return;
    last_ = pos;
    Touchable* t = owner_;
    setOwner(nullptr);
    t->touch({TouchPhase::Ended, pos, start_});
}

void Stage::touchCancelled() {
    if (!owner_) return;
    Touchable* t = owner_;
    setOwner(nullptr);
    t->touch({TouchPhase::Cancelled, last_, start_});
}

void Stage::send(TouchPhase phase, QPointF pos) {
    if (owner_) owner_->touch({phase, pos, start_});
}

void Stage::handOver(Touchable* to) {
    if (!owner_ || to == owner_) return;
    Touchable* old = owner_;
    setOwner(to);
    old->touch({TouchPhase::Cancelled, last_, start_});
    if (owner_ != to) return;
    to->touch({TouchPhase::Began, start_, start_});
    if (owner_ == to) to->touch({TouchPhase::Moved, last_, start_});
}

void Stage::forget(Touchable* t) {
    if (owner_ == t) owner_ = nullptr;
}

bool Stage::wheel(QPointF pos, double deltaY) {
    const auto items = scene_.items(pos, Qt::IntersectsItemShape, Qt::DescendingOrder);
    for (QGraphicsItem* item : items) {
        if (!reachable(item) || !insideClips(item, pos)) continue;
        for (QGraphicsItem* a = item; a; a = a->parentItem()) {
            if (auto* t = dynamic_cast<Touchable*>(a->toGraphicsObject());
                t && t->wheel(pos, deltaY))
                return true;
        }
    }
    return false;
}

StageView::StageView(Stage& stage, QWidget* parent)
    : QGraphicsView(&stage.scene(), parent), stage_(stage) {
    // Pictures come at their size on the device and turned ones filter themselves; shapes that
    // need antialiasing ask for it.
    setRenderHints(QPainter::TextAntialiasing);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFrameShape(QFrame::NoFrame);
    // Only what changed is drawn again.
    setViewportUpdateMode(QGraphicsView::SmartViewportUpdate);
    setTransformationAnchor(QGraphicsView::NoAnchor);
    setResizeAnchor(QGraphicsView::NoAnchor);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setBackgroundBrush(QColor(24, 8, 20));
    // drawBackground fills all that nothing opaque covers: the viewport is not filled first.
    viewport()->setAutoFillBackground(false);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    // Pictures decoded for a new scale come in on their own; the window then shows them.
    stage_.pictures().repaintOnArrival(viewport());
    fit();
    Reader::install();
    stage_.reader().setView(this);
}

StageView::~StageView() {
    if (stage_.reader().view() == this) stage_.reader().setView(nullptr);
}

void StageView::fit() {
    const QRectF area = stage_.visibleRect();
    const double s =
        std::min(viewport()->width() / area.width(), viewport()->height() / area.height());
    if (s <= 0) return;
    // Scene point at the centre of the area lands on the centre of the viewport.
    QTransform t;
    t.scale(s, s);
    setTransform(t);
    setSceneRect(QRectF(area.center().x() - viewport()->width() / s / 2,
                        area.center().y() - viewport()->height() / s / 2, viewport()->width() / s,
                        viewport()->height() / s));
    centerOn(area.center());
    if (isVisible()) stage_.pictures().setDisplayScale(s * devicePixelRatioF());
}

void StageView::showEvent(QShowEvent* event) {
    QGraphicsView::showEvent(event);
    if (QWindow* handle = window()->windowHandle())
        connect(handle, &QWindow::screenChanged, this, &StageView::screenChanged,
                Qt::UniqueConnection);
    fit();
}

void StageView::screenChanged() {
    fit();
    viewport()->update();
}

void StageView::paintEvent(QPaintEvent* event) {
    QGraphicsView::paintEvent(event);
    if (std::exchange(painted_, true)) return;
    QMetaObject::invokeMethod(this, &StageView::firstFramePainted, Qt::QueuedConnection);
}

void StageView::resizeEvent(QResizeEvent* event) {
    QGraphicsView::resizeEvent(event);
    fit();
}

void StageView::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton &&
        stage_.touchBegan(mapToScene(event->position().toPoint()))) {
        touching_ = true;
        event->accept();
        return;
    }
    QGraphicsView::mousePressEvent(event);
}

void StageView::mouseMoveEvent(QMouseEvent* event) {
    if (touching_) {
        stage_.touchMoved(mapToScene(event->position().toPoint()));
        return;
    }
    // No Touchable has it: the stage only tells its watcher.
    if (event->buttons() & Qt::LeftButton)
        stage_.touchMoved(mapToScene(event->position().toPoint()));
    QGraphicsView::mouseMoveEvent(event);
}

void StageView::mouseReleaseEvent(QMouseEvent* event) {
    if (touching_ && event->button() == Qt::LeftButton) {
        touching_ = false;
        stage_.touchEnded(mapToScene(event->position().toPoint()));
        return;
    }
    if (event->button() == Qt::LeftButton)
        stage_.touchEnded(mapToScene(event->position().toPoint()));
    QGraphicsView::mouseReleaseEvent(event);
}

void StageView::wheelEvent(QWheelEvent* event) {
    const double dy = event->angleDelta().y();
    if (dy != 0 && stage_.wheel(mapToScene(event->position().toPoint()), dy)) {
        event->accept();
        return;
    }
    QGraphicsView::wheelEvent(event);
}

void StageView::drawBackground(QPainter* painter, const QRectF& rect) {
    // A screen's background paints over most of the window at every frame: the bars' colour
    // goes only where no such picture will. Each picture's rectangle is taken a pixel in on
    // every side, for the whole pixels it is put down at.
    const QTransform toWindow = painter->worldTransform();
    QRegion fill(toWindow.mapRect(rect).toAlignedRect());
    for (const QRectF& covered : stage_.coveredWhole()) {
        const QRectF inside = toWindow.mapRect(covered).adjusted(1, 1, -1, -1);
        if (inside.isEmpty()) continue;
        fill -= QRect(
            QPoint(int(std::ceil(inside.left())), int(std::ceil(inside.top()))),
            QPoint(int(std::floor(inside.right())) - 1, int(std::floor(inside.bottom())) - 1));
    }
    painter->save();
    painter->resetTransform();
    for (const QRect& r : fill) painter->fillRect(r, backgroundBrush());
    painter->restore();
}

}  // namespace engine
