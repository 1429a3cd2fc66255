/*
 * Turns touch phases into a pressed look, raw onTouch reports and a tap. down_ holds from Began
 * until Ended or Cancelled, and a tap needs it plus a release inside. A screen reader's press
 * calls the same onTap directly, without going through touch().
 */
#include "controls/image_button.h"
#include "controls/scroll_view.h"
#include "engine/access/access.h"

#include <cmath>

namespace controls {

ImageButton::ImageButton(const QPixmap& image, QSizeF size, QGraphicsItem* parent)
    : QGraphicsObject(parent),
      image_(new engine::ImageItem(image, size, this)),
      normalImage_(image) {
    setFlag(ItemHasNoContents);
    // A push button to a screen reader; its Press is a tap's.
    engine::AccessInfo access;
    access.role = QAccessible::Button;
    access.focusable = true;
    // Reads onTap when pressed, not now, so it can be set after construction.
    access.press = [this] {
        if (onTap) onTap();
    };
    engine::setAccess(this, std::move(access));
}

void ImageButton::setAccessibleName(const QString& name) {
    engine::accessOf(this)->name = name;
}

void ImageButton::setLabel(const QString& text, double fontSize, const QColor& color) {
    // Later calls reuse the item, so a pointer got from label() stays valid.
    if (!label_) label_ = new engine::TextItem(text, fontSize, this);
    label_->setText(text);
    label_->setFont(engine::TextItem::systemFont(fontSize));
    label_->setColor(color);
    setAccessibleName(text);
}

void ImageButton::showPressed(bool pressed) {
    if (pressedImage_.isNull()) return;
    image_->setPixmap(pressed ? pressedImage_ : normalImage_);
}

void ImageButton::touch(const engine::TouchEvent& event) {
    const bool inside = contains(mapFromScene(event.pos));
    switch (event.phase) {
        case engine::TouchPhase::Began:
            down_ = true;
            showPressed(true);
            if (onTouch) onTouch(event.phase, inside);
            break;
        case engine::TouchPhase::Moved:
            if (onTouch) onTouch(event.phase, inside);
            // Only vertical travel from the start counts, up or down; returning skips the pressed
            // look below.
            if (handOff_ &&
                std::abs(event.pos.y() - event.start.y()) > engine::feel::kDragDistance) {
                handOff_->takeTouch();
                return;
            }
            // Sliding off shows the normal image, sliding back the pressed one, as down_ stays
            // set.
            showPressed(down_ && inside);
            break;
        case engine::TouchPhase::Ended: {
            // Worked out before down_ is cleared, which would lose the tap.
            const bool tapped = down_ && inside;
            down_ = false;
            showPressed(false);
            if (onTouch) onTouch(event.phase, inside);
            // Comes last, so the handler finds the button already released.
            if (tapped && onTap) onTap();
            break;
        }
        case engine::TouchPhase::Cancelled:
            down_ = false;
            showPressed(false);
            if (onTouch) onTouch(event.phase, false);
            break;
    }
}

}  // namespace controls
