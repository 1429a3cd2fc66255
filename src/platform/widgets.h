#pragma once

#include "platform/feel.h"
#include "platform/items.h"
#include "platform/touch.h"

#include <functional>
#include <optional>

namespace platform {

class Clock;
class Stage;
class ScrollView;

// An image drawn at a size with an optional label and pressed image. Its position is its
// centre. A tap (press and release on it, with no hand-off) calls onTap; every touch phase is
// also reported raw to onTouch.
class ImageButton : public QGraphicsObject, public Touchable {
    Q_OBJECT
public:
    ImageButton(const QPixmap& image, QSizeF size, QGraphicsItem* parent = nullptr);
    QRectF boundingRect() const override { return image_->boundingRect(); }
    void paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget*) override {}

    void setPressedImage(const QPixmap& image) { pressedImage_ = image; }
    void setLabel(const QString& text, double fontSize, const QColor& color = Qt::white);
    TextItem* label() const { return label_; }
    ImageItem* image() const { return image_; }
    void setName(const QString& name) { setData(0, name); }
    QString name() const { return data(0).toString(); }

    // Inside a scroll area: a vertical drag of more than feel::kDragDistance gives the touch
    // to it.
    void setHandOff(ScrollView* scrollView) { handOff_ = scrollView; }

    // Set while a press animation of this button runs, so that a second tap meanwhile can be
    // told apart and ignored; the button only keeps it for whoever animates the press.
    bool pressing() const { return pressing_; }
    void setPressing(bool pressing) { pressing_ = pressing; }

    std::function<void()> onTap;
    // The raw touch; inside tells whether the finger is over the button.
    std::function<void(TouchPhase phase, bool inside)> onTouch;

    void touch(const TouchEvent& event) override;

private:
    void showPressed(bool pressed);
    ImageItem* image_;
    TextItem* label_ = nullptr;
    QPixmap normalImage_;
    QPixmap pressedImage_;
    ScrollView* handOff_ = nullptr;
    bool down_ = false;
    bool pressing_ = false;
};

// A vertically scrolling, clipped area with no background or bar. Its content scrolls with
// drags and flings, rubber-bands past its ends and springs back; the mouse wheel scrolls it.
// A touch on its bare surface scrolls it only where nothing beneath takes the touch.
class ScrollView : public QGraphicsObject, public Touchable {
    Q_OBJECT
public:
    ScrollView(Stage& stage, Clock& clock, QSizeF size, QGraphicsItem* parent = nullptr);
    ~ScrollView() override;
    QRectF boundingRect() const override { return {QPointF(), size_}; }
    QPainterPath shape() const override;
    void paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget*) override {}

    Node* content() const { return content_; }
    void setBottomPadding(double padding) { bottomPadding_ = padding; }
    double contentHeight() const;
    // Scroll position: 0 at the top, negative as the content moves up.
    double offset() const;
    void setOffset(double y);
    double minOffset() const;
    bool moving() const { return animating_.has_value(); }
    void setName(const QString& name) { setData(0, name); }

    // Takes the running touch from whoever holds it (a button inside the area).
    void takeTouch();

    void touch(const TouchEvent& event) override;
    bool takesTouchesOnlyAsFallback() const override { return true; }
    bool wheel(QPointF pos, double deltaY) override;

private:
    void fling(double velocity);
    void step();
    void springBack();
    void stop();
    Stage& stage_;
    Clock& clock_;
    QSizeF size_;
    Node* content_;
    double bottomPadding_ = 0;
    double dragStartOffset_ = 0;
    feel::VelocityTracker tracker_;
    double velocity_ = 0;
    double lastStep_ = 0;
    std::optional<std::uint64_t> animating_;
};

}  // namespace platform
