#pragma once

#include "engine/pictures/picture_store.h"
#include "engine/stage/items.h"
#include "engine/stage/touch.h"

#include <QGraphicsScene>
#include <QGraphicsView>

#include <functional>

#include <memory>

namespace engine {

class Reader;

// The clipping layer that holds one kind of content.
class Layer : public Node {
    Q_OBJECT
public:
    Layer(QRectF clip, QGraphicsItem* parent = nullptr);
    QRectF boundingRect() const override { return clip_; }
    QPainterPath shape() const override;

private:
    QRectF clip_;
};

// The design area and its two layers: screens (moved by transitions) and an overlay (not
// moved: scroll areas and text fields of the current screen). It also dispatches touches.
class Stage {
public:
    static constexpr double kWidth = 544;
    static constexpr double kHeight = 816;
    // Kept visible above and below the content area, so that the corner buttons, whose
    // centres sit near the bottom edge, are always whole.
    static constexpr double kBleed = 15;

    Stage();
    ~Stage();
    QGraphicsScene& scene() { return scene_; }
    // The pictures of the window that shows the stage, at its scale: decoded files and drawn
    // texts.
    PictureStore& pictures() { return pictures_; }
    // What a screen reader is told of the stage.
    Reader& reader() { return *reader_; }
    // Screen changes fade, and nothing sways or flies: motion the user did not start is kept
    // to a minimum (the desktop's "reduce animation"). Motion under the finger stays.
    bool reducedMotion() const { return reducedMotion_; }
    void setReducedMotion(bool reduced) { reducedMotion_ = reduced; }
    Node* screens() { return screens_; }
    Node* overlay() { return overlay_; }
    QRectF contentRect() const { return {0, 0, kWidth, kHeight}; }
    // What a window always shows whole (content and bleed), letterboxed.
    QRectF visibleRect() const { return {0, -kBleed, kWidth, kHeight + 2 * kBleed}; }

    // Touch input in design units (the view converts mouse and touch events).
    // Returns whether a Touchable took the touch.
    bool touchBegan(QPointF pos);
    void touchMoved(QPointF pos);
    void touchEnded(QPointF pos);
    void touchCancelled();
    bool wheel(QPointF pos, double deltaY);
    bool touchActive() const { return owner_ != nullptr; }
    // Told of every press, move and release, whether a Touchable takes the touch or not: for
    // gestures of the whole screen (a long press).
    std::function<void(TouchPhase phase, QPointF pos)> watcher;

    // Gives the running touch to another Touchable: the old owner gets Cancelled, the new one
    // Began at the touch's start and then Moved to where the finger is now.
    void handOver(Touchable* to);
    void forget(Touchable* t);

    // The topmost Touchable under a point, respecting clips and hidden or disabled objects.
    Touchable* hit(QPointF pos) const;

    // Rectangles of the scene that a screen's opaque pictures (its background) paint over
    // whole wherever they are drawn: what lies beneath them need not be drawn first.
    QList<QRectF> coveredWhole() const;

private:
    void send(TouchPhase phase, QPointF pos);
    void setOwner(Touchable* t);
    // Outlives the scene, whose items draw from it.
    PictureStore pictures_;
    PictureScene scene_{pictures_};
    Layer* screens_;
    Layer* overlay_;
    std::unique_ptr<Reader> reader_;
    bool reducedMotion_ = false;
    Touchable* owner_ = nullptr;
    QPointF start_;
    QPointF last_;
};

// The window's view: letterboxes the stage (uniform scale, all of visibleRect shown, bars
// elsewhere) and turns mouse events into touches. Widgets embedded in the scene (text fields)
// get their events the ordinary way when no Touchable is under the pointer.
class StageView : public QGraphicsView {
    Q_OBJECT
public:
    explicit StageView(Stage& stage, QWidget* parent = nullptr);
    ~StageView() override;
    Stage& stage() const { return stage_; }

signals:
    // Once, from the event loop, when the window's first frame has been painted: what need
    // not be on it can begin then, without holding the window up.
    void firstFramePainted();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void drawBackground(QPainter* painter, const QRectF& rect) override;

private:
    void fit();
    // Moved to a screen of another pixel ratio, the window gets no resize: its pictures are
    // made again for the new screen all the same.
    void screenChanged();
    Stage& stage_;
    bool touching_ = false;
    bool painted_ = false;
};

}  // namespace engine
