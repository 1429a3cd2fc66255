#pragma once

#include <QGraphicsObject>
#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QRect>
#include <QTransform>

#include <vector>

namespace engine {

// A square of pictures that move each frame, all turned (a flower's petals): the layer paints
// its children itself, with QPainter and smooth transforms, into one image at the window's
// pixels on threads of Qt's global pool, and puts that image on the window in one copy. On a
// pool thread Qt's raster engine draws each turned picture on that thread alone; from the GUI
// thread it would split each one across its drawing threads, for more CPU in all. A dense
// screen's image is painted in bands of rows, side by side.
//
// Its children stay ordinary items: they take touches, move, turn and fade as before; only
// their drawing goes through the layer, and a change of any of them repaints the layer's rect
// on the window, as one rectangle. They are to draw
// pictures only (drawPixmap, drawImage), and to stay inside the layer's rect: what lies outside
// is cut off. An item that is to leave the rect (a petal flying away) is released first.
//
// Between frames the layer keeps its image and what it drew there, to copy again unchanged
// when only something above it changed; both go with it.
class PictureLayer final : public QGraphicsObject {
    Q_OBJECT
public:
    PictureLayer(QRectF rect, QGraphicsItem* parent = nullptr);
    ~PictureLayer() override;
    QRectF boundingRect() const override { return rect_; }
    // The layer's effect draws it and its children, as one image.
    void paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget*) override {}

    // Makes an item, fully built, a child drawn by the layer, above the children before it.
    void adopt(QGraphicsItem* item);
    // Gives a child back to the scene's drawing, under a new parent, where it stays in place.
    void release(QGraphicsItem* item, QGraphicsItem* parent);

    // An item beneath the layer that covers its rect whole and does not move against it (a
    // screen's background): drawn into the image first, the image is opaque and goes on the
    // window as a plain copy instead of being blended, and the item is not drawn on the window
    // where the image covers it. While the layer is seen through (fading), it is blended after
    // all, without the item.
    void setBackdrop(QGraphicsObject* item);

    // How many times the layer's image was painted anew (a measure for tests).
    int renders() const { return renders_; }

    // One picture to draw: where, how, and with which painter state.
    struct Draw {
        QImage image;
        qint64 key = 0;  // the picture's cache key
        QRectF target;
        QRectF source;
        QTransform transform;  // to the window's pixels
        double opacity = 1;
        QPainter::RenderHints hints;
        bool operator==(const Draw& o) const {
            return key == o.key && target == o.target && source == o.source &&
                   transform == o.transform && opacity == o.opacity && hints == o.hints;
        }
    };

private:
    class Painter;
    class Under;
    void paintImage(QPainter* painter);
    // Whether the image holds the backdrop, drawn with a painter of this opacity.
    bool coversBackdrop(double opacity) const;
    // Where on the device of the backdrop's painter the image is to cover the backdrop opaque.
    QRect coveredOnDevice(const QPainter& backdropPainter) const;

    QRectF rect_;
    QPointer<QGraphicsObject> backdrop_;
    QGraphicsEffect* under_ = nullptr;  // the backdrop's, while it has it
    QImage image_;
    QRect imageRect_;  // where the image lies in the window's pixels
    bool opaque_ = false;
    std::vector<Draw> drawn_;
    int renders_ = 0;
};

}  // namespace engine
