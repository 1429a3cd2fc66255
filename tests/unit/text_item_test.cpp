#include "engine/items.h"

#include <QFontMetricsF>

#include <gtest/gtest.h>

#include <cmath>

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

}  // namespace
