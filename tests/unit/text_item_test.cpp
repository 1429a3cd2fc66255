#include "engine/items.h"

#include <QGraphicsScene>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace {

// A line of text on black, rendered at a scale: by the item, or straight with its font.
QImage byItem(engine::TextItem& item, double scale) {
    QImage image((item.boundingRect().size() * scale).toSize(), QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.scale(scale, scale);
    painter.translate(-item.boundingRect().topLeft());
    item.paint(&painter, nullptr, nullptr);
    return image;
}

QImage straight(const engine::TextItem& item, double scale) {
    QImage image((item.boundingRect().size() * scale).toSize(), QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.scale(scale, scale);
    painter.translate(-item.boundingRect().topLeft());
    painter.setFont(item.font());
    painter.setPen(item.color());
    painter.drawText(item.boundingRect(), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                     item.text());
    return image;
}

int lit(const QImage& image) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) n += qGray(image.pixel(x, y)) > 128;
    return n;
}

// How many pixels differ by more than a few levels.
int unlike(const QImage& a, const QImage& b) {
    int n = 0;
    for (int y = 0; y < std::min(a.height(), b.height()); ++y)
        for (int x = 0; x < std::min(a.width(), b.width()); ++x)
            n += std::abs(qGray(a.pixel(x, y)) - qGray(b.pixel(x, y))) > 8;
    return n;
}

// Text whose glyphs pass the size Qt keeps (64 pixels) comes from a picture drawn once at its
// scale; smaller text is drawn straight. Either way it looks as drawn straight, but for its
// edges where the picture sits on whole pixels, and a new text or colour shows at once.
TEST(TextItem, LargeTextLooksAsDrawnStraightAndFollowsItsChanges) {
    for (const double scale : {1.0, 3.0}) {
        SCOPED_TRACE(scale);
        engine::TextItem item(QStringLiteral("Kocha Nie Kocha"), 40);
        const QImage drawn = byItem(item, scale);
        const int glyphs = lit(drawn);
        EXPECT_GT(glyphs, 100 * scale * scale);
        EXPECT_LE(unlike(drawn, straight(item, scale)), glyphs / 10);
        item.setText(QStringLiteral("Kocha"));
        const QImage shorter = byItem(item, scale);
        EXPECT_LT(lit(shorter), glyphs / 2);
        EXPECT_LE(unlike(shorter, straight(item, scale)), glyphs / 20);
        item.setColor(Qt::black);
        EXPECT_EQ(lit(byItem(item, scale)), 0);
    }
}

}  // namespace
