#pragma once

#include "engine/stage/feel.h"
#include "engine/stage/items.h"
#include "engine/stage/touch.h"

#include <functional>
#include <optional>

namespace engine {
class Stage;
class Clock;
}  // namespace engine

namespace controls {

// A vertically scrolling, clipped area with no background or bar. Its content scrolls with
// drags and flings, rubber-bands past its ends and springs back; the mouse wheel scrolls it.
// A touch on its bare surface scrolls it only where nothing beneath takes the touch.
class ScrollView : public QGraphicsObject, public engine::Touchable {
    Q_OBJECT
public:
    ScrollView(engine::Stage& stage, engine::Clock& clock, QSizeF size,
               QGraphicsItem* parent = nullptr);
    ~ScrollView() override;
    QRectF boundingRect() const override { return {QPointF(), size_}; }
    QPainterPath shape() const override;
    void paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget*) override {}

    engine::Node* content() const { return content_; }
    void setBottomPadding(double padding) { bottomPadding_ = padding; }
    double contentHeight() const;
    // Scroll position: 0 at the top, negative as the content moves up.
    double offset() const;
    void setOffset(double y);
    double minOffset() const;
    bool moving() const { return animating_.has_value(); }
    void setName(const QString& name) { setData(0, name); }

    // Fades the content out over the area's top and bottom edges: over `length` units inside
    // each edge it runs from clear at the edge to whole, so a line cut by an edge fades out
    // instead of ending in a hard cut. Each edge fades only as far as there is content beyond
    // it: nothing at the top before the content has moved, and nothing at the bottom once its
    // end has come in. 0 (the default) fades nothing. While it fades, the strips of the edges
    // draw the content under them and repaint as the content scrolls.
    void setEdgeFade(double length);
    double edgeFade() const { return edgeFade_; }
    // How clear each edge is drawn now, from 0 (not faded) to 1 (clear at the edge).
    double topFade() const;
    double bottomFade() const;

    // Takes the running touch from whoever holds it (a button inside the area).
    void takeTouch();

    void touch(const engine::TouchEvent& event) override;
    bool takesTouchesOnlyAsFallback() const override { return true; }
    bool wheel(QPointF pos, double deltaY) override;

private:
    class Middle;
    class Edge;
    void layOutEdges();
    void fling(double velocity);
    void step();
    void springBack();
    void stop();
    engine::Stage& stage_;
    engine::Clock& clock_;
    QSizeF size_;
    engine::Node* content_;
    double bottomPadding_ = 0;
    double edgeFade_ = 0;
    Middle* middle_ = nullptr;  // with an edge fade, holds the content
    Edge* topEdge_ = nullptr;
    Edge* bottomEdge_ = nullptr;
    double dragStartOffset_ = 0;
    engine::feel::VelocityTracker tracker_;
    double velocity_ = 0;
    double lastStep_ = 0;
    std::optional<std::uint64_t> animating_;
};

}  // namespace controls
