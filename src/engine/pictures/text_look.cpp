#include "engine/pictures/text_look.h"

namespace engine {

bool TextLook::sameTextAs(const TextLook& o) const {
    return text == o.text && font == o.font && color.rgba() == o.color.rgba() &&
           boxWidth == o.boxWidth && align == o.align && rect == o.rect &&
           antialiased == o.antialiased;
}

bool TextLook::operator==(const TextLook& o) const {
    return scale == o.scale && sameTextAs(o);
}

size_t qHash(const TextLook& look, size_t seed) {
    return qHashMulti(seed, look.text, look.font, look.color.rgba(), look.boxWidth, int(look.align),
                      look.rect.width(), look.rect.height(), look.scale);
}

QSize TextLook::pixels() const {
    return (rect.size() * scale).toSize().expandedTo({1, 1});
}

void TextLook::draw(QPainter& painter) const {
    drawWith(painter, font);
}

void TextLook::drawWith(QPainter& painter, const QFont& with) const {
    painter.setFont(with);
    painter.setPen(color);
    if (boxWidth > 0)
        painter.drawText(rect, int(align) | Qt::TextWordWrap | Qt::AlignTop, text);
    else
        painter.drawText(rect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
}

QImage TextLook::render() const {
    QImage image(pixels(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::TextAntialiasing, antialiased);
    painter.scale(scale, scale);
    painter.translate(-rect.topLeft());
    // A font of its own: a font shared with the window's thread notes there which of Qt's
    // fonts it uses, and a worker drawing with it at the same time would race that note.
    QFont own = font;
    own.setPixelSize(font.pixelSize() + 1);
    own.setPixelSize(font.pixelSize());
    drawWith(painter, own);
    return image;
}

}  // namespace engine
