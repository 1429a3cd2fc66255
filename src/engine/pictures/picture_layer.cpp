#include "engine/pictures/picture_layer.h"

#include <QGraphicsEffect>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QPaintEngine>
#include <QPainter>
#include <QSemaphore>
#include <QStyleOptionGraphicsItem>
#include <QThreadPool>

#include <algorithm>
#include <climits>

namespace engine {

namespace {

// Rows of the window's pixels a thread paints at most, up to kMostBands threads.
constexpr int kBandRows = 480;
constexpr int kMostBands = 4;

// A paint engine that draws nothing and notes every picture drawn on it, with the painter's
// state at the time, so that the pictures can be drawn again elsewhere.
class Recorder final : public QPaintEngine {
public:
    Recorder() : QPaintEngine(AllFeatures) {}
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override {}
    Type type() const override { return User; }
    void drawPixmap(const QRectF& target, const QPixmap& pixmap, const QRectF& source) override {
        add(target, pixmap.toImage(), pixmap.cacheKey(), source);
    }
    void drawImage(const QRectF& target, const QImage& image, const QRectF& source,
                   Qt::ImageConversionFlags) override {
        add(target, image, image.cacheKey(), source);
    }

    std::vector<PictureLayer::Draw>* into = nullptr;

private:
    void add(const QRectF& target, const QImage& image, qint64 key, const QRectF& source) {
        if (image.isNull()) return;
        const QPainter* p = painter();
        into->push_back(
            {image, key, target, source, p->deviceTransform(), p->opacity(), p->renderHints()});
    }
};

// The device the recorder draws on: as many pixels to a unit as the real one.
class RecordingDevice final : public QPaintDevice {
public:
    explicit RecordingDevice(double pixelRatio) : pixelRatio_(pixelRatio) {}
    QPaintEngine* paintEngine() const override { return &recorder; }
    mutable Recorder recorder;

protected:
    int metric(PaintDeviceMetric metric) const override {
        switch (metric) {
            case PdmWidth:
            case PdmHeight:
                return 1 << 20;
            case PdmWidthMM:
            case PdmHeightMM:
                return (1 << 20) / 4;
            case PdmNumColors:
                return INT_MAX;
            case PdmDepth:
                return 32;
            case PdmDpiX:
            case PdmDpiY:
            case PdmPhysicalDpiX:
            case PdmPhysicalDpiY:
                return 96;
            case PdmDevicePixelRatio:
                return std::max(1, qRound(pixelRatio_));
            case PdmDevicePixelRatioScaled:
                return qRound(pixelRatio_ * devicePixelRatioFScale());
        }
        return 0;
    }

private:
    double pixelRatio_;
};

void drawAll(QPainter& painter, const std::vector<PictureLayer::Draw>& draws,
             const QTransform& after) {
    for (const PictureLayer::Draw& d : draws) {
        painter.setWorldTransform(d.transform * after);
        painter.setOpacity(d.opacity);
        painter.setRenderHints(painter.renderHints(), false);
        painter.setRenderHints(d.hints);
        painter.drawImage(d.target, d.image, d.source);
    }
}

// What an item and its children draw, each with the transform the scene would give it.
void record(QGraphicsItem* item, const QTransform& view, QWidget* widget, QPainter& recorder) {
    if (!item->isVisible()) return;
    const double opacity = item->effectiveOpacity();
    if (opacity < 0.001) return;
    recorder.save();
    recorder.setWorldTransform(item->sceneTransform() * view);
    recorder.setOpacity(opacity);
    QStyleOptionGraphicsItem option;
    option.exposedRect = item->boundingRect();
    item->paint(&recorder, &option, widget);
    recorder.restore();
    for (QGraphicsItem* child : item->childItems()) record(child, view, widget, recorder);
}

}  // namespace

// The layer's effect, which the scene draws in place of the layer and its children: it draws
// the layer's image. An item with an effect is drawn again whole when one of its children
// changes, and the layer holds its children in its rect: a frame repaints that one rectangle
// of the window, which Qt copies in one piece, and no rectangle for each child.
class PictureLayer::Painter final : public QGraphicsEffect {
public:
    explicit Painter(PictureLayer& layer) : layer_(layer) {}

protected:
    void draw(QPainter* painter) override { layer_.paintImage(painter); }

private:
    PictureLayer& layer_;
};

// The backdrop's effect: the part of the backdrop the layer is to cover opaque is not drawn on
// the window first, since the layer's image holds it already (each frame of a swaying daisy
// would copy that much of the background twice). What is left of the backdrop is drawn in up to
// four rectangles round the covered one, each a plain copy.
class PictureLayer::Under final : public QGraphicsEffect {
public:
    explicit Under(PictureLayer& layer) : layer_(&layer) {}

protected:
    void draw(QPainter* painter) override {
        const QRect covered = layer_ ? layer_->coveredOnDevice(*painter) : QRect();
        if (covered.isEmpty()) {
            drawSource(painter);
            return;
        }
        constexpr int far = 1 << 24;
        const QRect around[] = {
            QRect(QPoint(-far, -far), QPoint(far, covered.top() - 1)),
            QRect(QPoint(-far, covered.bottom() + 1), QPoint(far, far)),
            QRect(QPoint(-far, covered.top()), QPoint(covered.left() - 1, covered.bottom())),
            QRect(QPoint(covered.right() + 1, covered.top()), QPoint(far, covered.bottom())),
        };
        const QTransform world = painter->worldTransform();
        const QTransform toDevice = painter->deviceTransform().inverted() * world;
        for (const QRect& part : around) {
            painter->save();
            painter->setWorldTransform(toDevice);
            painter->setClipRect(part, Qt::IntersectClip);
            painter->setWorldTransform(world);
            drawSource(painter);
            painter->restore();
        }
    }

private:
    QPointer<PictureLayer> layer_;
};

PictureLayer::PictureLayer(QRectF rect, QGraphicsItem* parent)
    : QGraphicsObject(parent), rect_(rect) {
    setFlag(ItemContainsChildrenInShape);
    setGraphicsEffect(new Painter(*this));
}

PictureLayer::~PictureLayer() {
    if (backdrop_ && backdrop_->graphicsEffect() == under_) backdrop_->setGraphicsEffect(nullptr);
}

void PictureLayer::adopt(QGraphicsItem* item) {
    item->setParentItem(this);
}

void PictureLayer::release(QGraphicsItem* item, QGraphicsItem* parent) {
    const QPointF at = item->scenePos();
    item->setParentItem(parent);
    item->setPos(parent->mapFromScene(at));
    if (parent != parentItem()) return;
    // Right above the layer, as it was.
    const QList<QGraphicsItem*> siblings = parent->childItems();
    const qsizetype next = siblings.indexOf(this) + 1;
    if (next < siblings.size() && siblings[next] != item &&
        siblings[next]->zValue() == item->zValue())
        item->stackBefore(siblings[next]);
}

void PictureLayer::setBackdrop(QGraphicsObject* item) {
    if (backdrop_ && backdrop_->graphicsEffect() == under_) backdrop_->setGraphicsEffect(nullptr);
    backdrop_ = item;
    under_ = nullptr;
    if (item && !item->graphicsEffect()) {
        under_ = new Under(*this);
        item->setGraphicsEffect(under_);
    }
    update();
}

bool PictureLayer::coversBackdrop(double opacity) const {
    return backdrop_ && backdrop_->isVisible() && opacity >= 1 &&
           backdrop_->effectiveOpacity() >= 1 &&
           backdrop_->sceneBoundingRect().contains(sceneBoundingRect());
}

QRect PictureLayer::coveredOnDevice(const QPainter& backdropPainter) const {
    // The layer, drawn after the backdrop with the same painter, puts its image there opaque
    // only while neither is seen through and both are on show.
    if (!backdrop_ || !isVisible() || scene() != backdrop_->scene() || effectiveOpacity() < 1 ||
        !coversBackdrop(backdropPainter.opacity()))
        return {};
    const QTransform onDevice = itemTransform(backdrop_) * backdropPainter.deviceTransform();
    if (onDevice.type() > QTransform::TxScale || onDevice.m11() <= 0 || onDevice.m22() <= 0)
        return {};
    // A pixel in from each edge: the layer's own rounding of its edges may differ by one.
    return onDevice.mapRect(rect_).toAlignedRect().adjusted(1, 1, -1, -1);
}

void PictureLayer::paintImage(QPainter* painter) {
    // On a window, the view's viewport; rendered into a picture, none.
    QWidget* widget = dynamic_cast<QWidget*>(painter->device());
    // The view's transform, which the scene puts after each item's own.
    QTransform view;
    auto* v = widget ? qobject_cast<QGraphicsView*>(widget->parentWidget()) : nullptr;
    if (v && v->viewport() == widget)
        view = v->viewportTransform();
    else
        view = sceneTransform().inverted() * painter->worldTransform();

    const bool opaque = coversBackdrop(painter->opacity());

    std::vector<Draw> draws;
    RecordingDevice device(painter->device()->devicePixelRatio());
    device.recorder.into = &draws;
    {
        QPainter recorder(&device);
        recorder.setRenderHints(painter->renderHints());
        recorder.setWorldTransform(painter->worldTransform());
        // Drawn the way the scene would draw them only if both devices put a unit on the same
        // pixels; otherwise the children are drawn here, as they are.
        const bool sameDevice = recorder.deviceTransform() == painter->deviceTransform();
        if (opaque) record(backdrop_, view, widget, recorder);
        for (QGraphicsItem* child : childItems()) record(child, view, widget, recorder);
        const QTransform onDevice = painter->deviceTransform();
        if (!sameDevice || onDevice.type() > QTransform::TxScale || onDevice.m11() <= 0 ||
            onDevice.m22() <= 0) {
            painter->save();
            drawAll(*painter, draws, onDevice.inverted() * painter->worldTransform());
            painter->restore();
            return;
        }
    }

    const QTransform onDevice = painter->deviceTransform();
    const QRect where = onDevice.mapRect(rect_).toAlignedRect();
    if (where.isEmpty()) return;
    if (image_.size() != where.size() || opaque != opaque_) {
        image_ = QImage(where.size(),
                        opaque ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied);
        drawn_.clear();
    }
    if (where != imageRect_ || draws != drawn_ || opaque != opaque_) {
        // On threads of the pool, the GUI thread waiting: there, Qt's raster engine draws a
        // turned, filtered picture on the one thread, where from the GUI thread it would hand
        // each one out to its drawing threads and wait for them. In bands of about kBandRows
        // rows side by side, so that a frame on a dense screen waits for one band, not for the
        // whole square: each band a painter of its own on the same pixels, kept to its rows.
        const int count = std::clamp((where.height() + kBandRows / 2) / kBandRows, 1, kMostBands);
        uchar* pixels = image_.bits();
        const QTransform toImage = QTransform::fromTranslate(-where.left(), -where.top());
        QSemaphore done;
        for (int i = 0; i < count; ++i) {
            const QRect rows(0, where.height() * i / count, where.width(),
                             where.height() * (i + 1) / count - where.height() * i / count);
            QThreadPool::globalInstance()->start([&, rows] {
                QImage band(pixels, image_.width(), image_.height(), image_.bytesPerLine(),
                            image_.format());
                QPainter p(&band);
                p.setClipRect(rows);
                if (!opaque) {
                    p.setCompositionMode(QPainter::CompositionMode_Source);
                    p.fillRect(rows, Qt::transparent);
                    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
                }
                drawAll(p, draws, toImage);
                p.end();
                done.release();
            });
        }
        done.acquire(count);
        ++renders_;
        imageRect_ = where;
        opaque_ = opaque;
        drawn_ = std::move(draws);
    }

    painter->save();
    painter->setWorldTransform(onDevice.inverted() * painter->worldTransform());
    // Each picture was drawn at its own opacity already.
    painter->setOpacity(1);
    if (opaque) painter->setCompositionMode(QPainter::CompositionMode_Source);
    painter->drawImage(where.topLeft(), image_);
    painter->restore();
}

}  // namespace engine
