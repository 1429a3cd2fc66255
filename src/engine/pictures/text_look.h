#pragma once

#include <QColor>
#include <QFont>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QRectF>
#include <QString>

namespace engine {

// What a text looks like on the device: its words, font, colour and box, and the scale it is
// drawn at. Two texts alike in all of it have the same picture.
struct TextLook {
    QString text;
    QFont font;
    QColor color;
    double boxWidth = 0;  // 0: one line
    Qt::Alignment align;
    QRectF rect;  // the text's own rectangle, in design units
    double scale = 1;
    bool antialiased = true;
    bool operator==(const TextLook& o) const;
    // Alike but for the scale.
    bool sameTextAs(const TextLook& o) const;
    // The size of its picture in device pixels.
    QSize pixels() const;
    // Draws the text, in its rectangle, with the painter as it stands.
    void draw(QPainter& painter) const;
    void drawWith(QPainter& painter, const QFont& font) const;
    // The picture: the text drawn at its scale, the rectangle's top left at (0, 0).
    QImage render() const;
};
size_t qHash(const TextLook& look, size_t seed = 0);

}  // namespace engine
