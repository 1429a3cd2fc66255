#pragma once

#include "engine/stage/items.h"
#include "engine/stage/touch.h"

#include <functional>

namespace controls {

class ScrollView;

// An image drawn at a size with an optional label and pressed image. Its position is its
// centre. A tap (press and release on it, with no hand-off) calls onTap; every touch phase is
// also reported raw to onTouch.
class ImageButton : public QGraphicsObject, public engine::Touchable {
    Q_OBJECT
public:
    ImageButton(const QPixmap& image, QSizeF size, QGraphicsItem* parent = nullptr);
    QRectF boundingRect() const override { return image_->boundingRect(); }
    void paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget*) override {}

    void setPressedImage(const QPixmap& image) { pressedImage_ = image; }
    void setLabel(const QString& text, double fontSize, const QColor& color = Qt::white);
    engine::TextItem* label() const { return label_; }
    engine::ImageItem* image() const { return image_; }
    void setName(const QString& name) { setData(0, name); }
    // What a screen reader calls it; the label, when it has one.
    void setAccessibleName(const QString& name);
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
    std::function<void(engine::TouchPhase phase, bool inside)> onTouch;

    void touch(const engine::TouchEvent& event) override;

private:
    void showPressed(bool pressed);
    engine::ImageItem* image_;
    engine::TextItem* label_ = nullptr;
    QPixmap normalImage_;
    QPixmap pressedImage_;
    ScrollView* handOff_ = nullptr;
    bool down_ = false;
    bool pressing_ = false;
};

}  // namespace controls
