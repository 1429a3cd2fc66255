#include "engine/stage/items.h"

#include <QFontMetricsF>
#include <QGraphicsScene>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>

namespace {

double lineWidth(const QString& text, double size) {
    return QFontMetricsF(engine::TextItem::systemFont(size)).horizontalAdvance(text);
}

TEST(TextItem, FitToWidthSetsALineWiderThanTheWidthSmaller) {
    struct Case {
        const char* text;
        double size;
        double box;  // 0 for a single line
        double maxWidth;
    };
    const Case cases[] = {
        {"Ania", 32, 0, 190},
        {"Konstantynopolitańczykowianeczka", 32, 0, 190},
        {"Maciej Michałowski", 34, 0, 200},
        // In a box the line is measured, not the box.
        {"Zgodność Chińskiego Zodiaku", 36, 500, 480},
        {"Kocha Nie Kocha", 36, 500, 480},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const QString text = QString::fromUtf8(c.text);
        engine::TextItem item(text, c.size);
        if (c.box > 0) item.setBoxWidth(c.box);
        item.fitToWidth(c.maxWidth);
        const double width = lineWidth(text, c.size);
        const int expected =
            width > c.maxWidth ? int(std::lround(c.size * c.maxWidth / width)) : int(c.size);
        EXPECT_EQ(item.font().pixelSize(), expected);
        EXPECT_EQ(item.font().families(), engine::TextItem::systemFont(c.size).families());
        if (c.box > 0) {
            EXPECT_EQ(item.width(), c.box);
        }
    }
}

TEST(TextItem, SizeToFitIsTheSizeAtWhichTheWidestFits) {
    const QFont font = engine::TextItem::systemFont(34);
    const QString longer = QStringLiteral("Maciej Michałowski");
    ASSERT_GT(lineWidth(longer, 34), 200);
    EXPECT_EQ(engine::TextItem::sizeToFit({"Ola", "Jan"}, font, 200), 34);
    EXPECT_DOUBLE_EQ(engine::TextItem::sizeToFit({"Ola", longer}, font, 200),
                     34 * 200 / lineWidth(longer, 34));
    EXPECT_DOUBLE_EQ(engine::TextItem::sizeToFit({longer, "Ola"}, font, 200),
                     engine::TextItem::sizeToFit({"Ola", longer}, font, 200));
    EXPECT_EQ(engine::TextItem::sizeToFit({}, font, 200), 34);
}

// A line of text on black, rendered at a scale: by the item, or straight with its font.
QImage onBlack(const engine::TextItem& item, double scale,
               const std::function<void(QPainter&)>& draw) {
    QImage image((item.boundingRect().size() * scale).toSize(), QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.scale(scale, scale);
    painter.translate(-item.boundingRect().topLeft());
    draw(painter);
    return image;
}

QImage byItem(engine::TextItem& item, double scale) {
    return onBlack(item, scale, [&item](QPainter& p) { item.paint(&p, nullptr, nullptr); });
}

QImage straight(const engine::TextItem& item, double scale) {
    return onBlack(item, scale, [&item](QPainter& p) {
        p.setFont(item.font());
        p.setPen(item.color());
        p.drawText(item.boundingRect(), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                   item.text());
    });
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
