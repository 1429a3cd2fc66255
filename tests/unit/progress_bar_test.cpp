/*
 * Checks the progress bar from its art upwards: the sheet's frame table and pixels, the mask
 * image, then the bar's geometry, values and drawn pixels. The fill keeps its full width and
 * slides left behind a fixed window that the mask leaves open, so a value is a place of the fill:
 * its left edge lies at -61.5 - 124 * (1 - value) in the bar group's units. Most of this is read
 * straight off the items; render draws a bar to see what the mask lets through.
 */
#include "widgets/progress_bar.h"

#include <QGraphicsScene>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <limits>
#include <memory>

using widgets::ProgressBar;

namespace {

// The fill's left edge in the bar group.
double fillLeft(const ProgressBar& bar) {
    return bar.bar()->mapToParent(bar.bar()->boundingRect().topLeft()).x();
}

// The bar alone, drawn 4 pixels per unit of its own, tray hidden: what of the fill shows.
struct Shown {
    QImage image;
    // The picture starts at (-100, -30) in the bar group, hence the offsets: x = -55 is pixel
    // column 180. This holds only for an unscaled bar at the origin.
    bool at(double x) const {  // x in the bar group, on the fill's middle line
        const QPoint p(int((x + 100) * 4), int((-0.5 + 30) * 4));
        return qAlpha(image.pixel(p)) > 128;
    }
};
Shown render(ProgressBar& bar) {
    QGraphicsScene scene;
    scene.addItem(&bar);
    // The tray's own pixels would otherwise count as fill.
    bar.tray()->hide();
    QImage image(800, 240, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        // The painter has to end before the image is handed on, which the inner block ensures.
        QPainter painter(&image);
        scene.render(&painter, QRectF(0, 0, 800, 240), QRectF(-100, -30, 200, 60));
    }
    // A scene deletes the items it still holds, and this bar belongs to the caller's unique_ptr.
    scene.removeItem(&bar);
    bar.tray()->show();
    return {image};
}

}  // namespace

TEST(Bars, SheetDescription) {
    const auto& sheet = widgets::bars::getSheet();
    EXPECT_EQ(sheet.sheetContentWidth, 140);
    EXPECT_EQ(sheet.sheetContentHeight, 140);
    ASSERT_EQ(sheet.frames.size(), 2u);
    const auto& tray = sheet.frames[0];
    const auto& fill = sheet.frames[1];
    EXPECT_EQ((std::array{tray.x, tray.y, tray.width, tray.height}),
              (std::array{3.0, 3.0, 132.0, 36.0}));
    EXPECT_EQ((std::array{fill.x, fill.y, fill.width, fill.height}),
              (std::array{3.0, 42.0, 123.0, 24.0}));
    // Frame numbers count from 1, while the frames vector counts from 0: number 1 is frames[0].
    EXPECT_EQ(widgets::bars::getFrameIndex(QStringLiteral("fillbacking-ui")), 1);
    EXPECT_EQ(widgets::bars::getFrameIndex(QStringLiteral("fillbar3-ui")), 2);
    EXPECT_EQ(widgets::bars::getFrameIndex(QStringLiteral("fillbar")), std::nullopt);
}

TEST(Bars, ArtHasBothFramesAtThreeTimesTheirSize) {
    const QPixmap sheet(QStringLiteral(":/bars3.png"));
    ASSERT_EQ(sheet.size(), QSize(420, 420));
    const QImage tray = widgets::bars::frame(sheet, 1).toImage();
    const QImage fill = widgets::bars::frame(sheet, 2).toImage();
    EXPECT_EQ(tray.size(), QSize(396, 108));
    EXPECT_EQ(fill.size(), QSize(369, 72));
    // Both frames are drawn where the table puts them: solid in their middles.
    EXPECT_GT(qAlpha(tray.pixel(198, 40)), 200);
    EXPECT_GT(qAlpha(fill.pixel(184, 36)), 200);
    // A number past the last frame gives a null pixmap.
    EXPECT_TRUE(widgets::bars::frame(sheet, 3).isNull());
}

TEST(Bars, MaskWindowScaledOpensExactlyOverTheFullFill) {
    const QImage mask = QImage(QStringLiteral(":/mask.png")).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(mask.isNull());
    // Mask pixels -> bar group units: three pixels per unit of the mask, then 20/33 across.
    const double perUnit = 3 / ProgressBar::kMaskScaleX;
    const int row = mask.height() / 2;
    int first = -1, last = -1;
    for (int x = 0; x < mask.width(); ++x) {
        if (qGray(mask.pixel(x, row)) > 127) {
            if (first < 0) first = x;
            last = x;
        }
    }
    ASSERT_GE(first, 0);
    const double centre = mask.width() / 2.0;
    EXPECT_NEAR((first - centre) / perUnit, -61.5, 0.1);
    // last is the final bright pixel itself, so its right edge is one further. The window is 124
    // units wide, the width of the fill, and reaches from -61.5 to 62.5.
    EXPECT_NEAR((last + 1 - centre) / perUnit, 62.5, 0.1);
    // Black all around the window.
    EXPECT_LT(qGray(mask.pixel(0, row)), 10);
    EXPECT_LT(qGray(mask.pixel(mask.width() - 1, row)), 10);
    EXPECT_LT(qGray(mask.pixel(int(centre), 0)), 10);
}

TEST(ProgressBar, NewBarIsFullAndHasNoValue) {
    std::unique_ptr<ProgressBar> bar(widgets::progressBar3::create(nullptr, 10, 20));
    // Full to look at, yet without a value until set is called.
    EXPECT_EQ(bar->get(), std::nullopt);
    EXPECT_EQ(bar->pos(), QPointF(10, 20));
    EXPECT_DOUBLE_EQ(bar->x0(), -61.5);
    EXPECT_DOUBLE_EQ(fillLeft(*bar), -61.5);
    EXPECT_EQ(bar->bar()->size(), QSizeF(124, 24));
    EXPECT_DOUBLE_EQ(bar->bar()->sceneBoundingRect().center().y() - 20, -0.5);
    EXPECT_EQ(bar->tray()->size(), QSizeF(132, 36));
    EXPECT_EQ(bar->tray()->pos(), QPointF(0, 5));
    EXPECT_TRUE(bar->bar()->hasMask());
    EXPECT_NEAR(bar->maskSize().width(), 220 * 20.0 / 33.0, 1e-9);
}

TEST(ProgressBar, SetPlacesTheFillAndGetReturnsTheClampedValue) {
    struct Case {
        std::optional<double> value;
        double left;
        double got;
    };
    // For 0.5 the fill moves left by half of 124, to -123.5. NaN compares false with every bound,
    // so an ordinary range check lets it through; it has to come out as 0.
    const Case cases[] = {{0.5, -61.5 - 62, 0.5},
                          {1, -61.5, 1},
                          {std::nullopt, -61.5, 1},
                          {1.7, -61.5, 1},
                          {-0.2, -185.5, 0},
                          {0, -185.5, 0},
                          {0.27, -61.5 - 124 * 0.73, 0.27},
                          {std::numeric_limits<double>::quiet_NaN(), -185.5, 0},
                          {std::numeric_limits<double>::infinity(), -61.5, 1}};
    for (const Case& c : cases) {
        std::unique_ptr<ProgressBar> bar(widgets::progressBar3::create(nullptr, 0, 0));
        // Starts from another value, so that an empty one is seen to fill the bar again and not to
        // leave it at 0.3.
        bar->set(0.3);
        bar->set(c.value);
        EXPECT_NEAR(fillLeft(*bar), c.left, 1e-9) << c.value.value_or(-99);
        EXPECT_EQ(bar->get(), c.got) << c.value.value_or(-99);
    }
}

TEST(ProgressBar, OnlyTheWindowShowsTheFill) {
    std::unique_ptr<ProgressBar> bar(widgets::progressBar3::create(nullptr, 0, 0));
    bar->set(1);
    Shown full = render(*bar);
    EXPECT_TRUE(full.at(-55));
    EXPECT_TRUE(full.at(55));
    EXPECT_FALSE(full.at(-64));  // left of the window, where the fill never shows

    // The fill now spans -123.5 to 0.5, and the window shows only its part from -61.5 on.
    bar->set(0.5);
    Shown half = render(*bar);
    EXPECT_TRUE(half.at(-55));
    EXPECT_TRUE(half.at(-5));
    EXPECT_FALSE(half.at(10));
    EXPECT_FALSE(half.at(-80));  // the fill's hidden part, slid out left

    // The fill ends at -61.5, exactly where the window begins.
    bar->set(0);
    Shown none = render(*bar);
    for (double x = -95; x <= 95; x += 5) EXPECT_FALSE(none.at(x)) << x;
}

TEST(ProgressBar, WideBarIsTheSmallBarScaled) {
    std::unique_ptr<ProgressBar> small(widgets::progressBar3::create(nullptr, 0, 0));
    std::unique_ptr<ProgressBar> wide(
        widgets::progressBar3::create(nullptr, 0, 0, {.width = 300, .height = 65}));
    small->set(0.63);
    wide->set(0.63);
    // 132 by 36 is the tray's size on a bar made without a size, so these are the factors that
    // stretch it to 300 by 65.
    const QTransform scale = QTransform::fromScale(300.0 / 132, 65.0 / 36);
    auto near = [](QRectF a, QRectF b) {
        return std::abs(a.left() - b.left()) < 1e-9 && std::abs(a.top() - b.top()) < 1e-9 &&
               std::abs(a.width() - b.width()) < 1e-9 && std::abs(a.height() - b.height()) < 1e-9;
    };
    // sceneBoundingRect works without a scene: it maps up to the topmost item, here the bar
    // itself, and so includes the bar's scaling.
    EXPECT_TRUE(
        near(wide->tray()->sceneBoundingRect(), scale.mapRect(small->tray()->sceneBoundingRect())));
    EXPECT_TRUE(
        near(wide->bar()->sceneBoundingRect(), scale.mapRect(small->bar()->sceneBoundingRect())));
    // The window is the fill's mask, in its own units: the same on both.
    EXPECT_EQ(wide->bar()->maskOffset(), small->bar()->maskOffset());
    EXPECT_EQ(wide->maskSize(), small->maskSize());
    EXPECT_EQ(wide->transform(), scale);
}
