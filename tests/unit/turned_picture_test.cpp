/*
 * Checks engine::drawTurnedPicture against QPainter, which serves as the reference. Each
 * comparison makes a soft-edged picture and a striped background, draws the one over the other
 * both ways with the same transform, clip and opacity, and measures how far the two results lie
 * apart, channel by channel. The limits allow for rounding but not for a misplaced picture, and a
 * separate test shifts one drawing on purpose to prove that they notice. The last test covers the
 * return value: false for input left to QPainter, true for input that was handled, even when
 * nothing had to be drawn.
 */
#include "engine/turned_picture.h"

#include <QImage>
#include <QPainter>
#include <QTransform>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// A petal-like picture: colour and alpha that change smoothly, clear about its corners, opaque
// in the middle, and a soft edge in between.
QImage petal(QSize size, QImage::Format format = QImage::Format_ARGB32_Premultiplied) {
    QImage picture(size, QImage::Format_ARGB32_Premultiplied);
    // The middle lies between texels when a side is even: 19.5 for a width of 40. A side of one
    // texel gives 0, which the next lines must not divide by.
    const double cx = (size.width() - 1) / 2.0, cy = (size.height() - 1) / 2.0;
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x) {
            const double dx = cx > 0 ? (x - cx) / cx : 0, dy = cy > 0 ? (y - cy) / cy : 0;
            const double r = std::sqrt(dx * dx + dy * dy);
            // r is 0 in the middle, 1 at the middle of a side and about 1.41 in a corner. Alpha is
            // therefore full up to r = 0.725, since (1.15 - 0.725) * 600 = 255, about 90 at the
            // middle of a side, and 0 from r = 1.15 on, which leaves the corners clear.
            const int alpha = std::clamp(int((1.15 - r) * 600), 0, 255);
            picture.setPixelColor(x, y,
                                  QColor(255, std::clamp(240 - 2 * y, 0, 255),
                                         std::clamp(60 + 3 * x, 0, 255), alpha));
        }
    return picture.convertToFormat(format);
}

// Stripes to blend over, so that a wrong weight of what lies under shows.
QImage stripes(QSize size, QImage::Format format) {
    // Filled with alpha first and converted at the end. For RGB32 the stripes are opaque;
    // otherwise alpha runs from 40 at the left edge to 199 at column 159, so that blending onto a
    // partly clear background is tried too.
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            image.setPixelColor(x, y,
                                QColor((x * 7) % 256, (y * 5) % 256, (x + y) % 256,
                                       format == QImage::Format_RGB32 ? 255 : 40 + (x % 200)));
    return image.convertToFormat(format);
}

// How two drawings of a picture over the same image differ, over the pixels either drew: by how
// much in one channel at most, on average, and in how many pixels by more than 3 levels.
struct Difference {
    int most = 0;
    int off = 0;
    double mean = 0;
    int covered = 0;
};

// Expects three images of the same size with 32 bits a pixel, because it reads the rows as QRgb.
// The background tells which pixels were drawn on.
Difference compare(const QImage& before, const QImage& a, const QImage& b) {
    Difference d;
    long sum = 0, channels = 0;
    for (int y = 0; y < before.height(); ++y) {
        const auto* o = reinterpret_cast<const QRgb*>(before.constScanLine(y));
        const auto* p = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* q = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < before.width(); ++x) {
            // Pixels that neither drawing changed are left out, or a large empty background would
            // pull the mean down. A pixel changed by only one of them counts, so a missing edge
            // shows.
            if (p[x] == o[x] && q[x] == o[x]) continue;
            ++d.covered;
            int worst = 0;
            for (const int shift : {0, 8, 16, 24}) {
                // The top byte of RGB32 carries no alpha, so it is not compared; the mean is then
                // taken over three channels a pixel instead of four.
                if (shift == 24 && before.format() == QImage::Format_RGB32) continue;
                const int diff =
                    std::abs(int((p[x] >> shift) & 0xff) - int((q[x] >> shift) & 0xff));
                worst = std::max(worst, diff);
                sum += diff;
                ++channels;
            }
            d.most = std::max(d.most, worst);
            // Counts pixels, not channels: differences of 0, 1 and 5 in one pixel add one to off,
            // while 6 goes into the sum over three channels.
            if (worst > 3) ++d.off;
        }
    }
    d.mean = channels ? double(sum) / double(channels) : 0;
    return d;
}

// One drawing to compare. The cases are filled in by position, so a new field belongs at the end,
// and a case that sets a late field has to spell out those before it.
struct Case {
    const char* what;
    double angle;
    double scale;
    QPointF at;  // where the picture's middle goes
    double opacity = 1;
    bool smooth = true;
    QSize picture = {40, 70};
    QRect clip = {0, 0, 160, 120};
    QImage::Format into = QImage::Format_RGB32;
    QImage::Format format = QImage::Format_ARGB32_Premultiplied;
    // Unfiltered, a pixel whose centre falls within a thousandth of a texel of a texel's edge
    // may take the texel on the other side.
    int offAtMost = 0;
};

// The picture drawn both ways over the same stripes, and how the two differ.
Difference drawBothWays(const Case& c, double shiftedBy = 0) {
    const QImage picture = petal(c.picture, c.format);
    const QImage before = stripes({160, 120}, c.into);
    QTransform transform;
    // Qt applies the last call first: a point is scaled, then turned, then moved. As the target is
    // centred on the origin, the picture turns about its own middle, which lands on c.at.
    transform.translate(c.at.x(), c.at.y());
    transform.rotate(c.angle);
    transform.scale(c.scale, c.scale);
    const QRectF target(-c.picture.width() / 2.0, -c.picture.height() / 2.0, c.picture.width(),
                        c.picture.height());
    QImage byQt = before;
    {
        // The painter lives in its own block so that it has finished with byQt before the image is
        // compared.
        QPainter painter(&byQt);
        // Set before the transform, while painter coordinates are still image pixels. Set after
        // it, the clip would be turned and scaled with the picture and no longer match the one
        // given to drawTurnedPicture.
        painter.setClipRect(c.clip);
        painter.setRenderHint(QPainter::SmoothPixmapTransform, c.smooth);
        painter.setTransform(transform);
        painter.setOpacity(c.opacity);
        painter.drawImage(target, picture, QRectF(picture.rect()));
    }
    QImage ours = before;
    // The shift is multiplied on the right, so it applies last and moves the result sideways in
    // image pixels, whatever the angle and scale. Only this drawing is shifted, never the
    // reference.
    EXPECT_TRUE(engine::drawTurnedPicture(ours, c.clip, picture, target, QRectF(picture.rect()),
                                          transform * QTransform::fromTranslate(shiftedBy, 0),
                                          c.opacity, c.smooth));
    // Nothing outside the clip.
    for (int y = 0; y < before.height(); ++y)
        for (int x = 0; x < before.width(); ++x)
            if (!c.clip.contains(x, y) && ours.pixel(x, y) != before.pixel(x, y)) {
                // One report is enough, as a wrong clip would otherwise fail for thousands of
                // pixels. The empty result has covered at 0.
                ADD_FAILURE() << "drawn outside the clip at " << x << ", " << y;
                return {};
            }
    return compare(before, byQt, ours);
}

TEST(TurnedPicture, DrawsAsQPainterDoes) {
    using F = QImage::Format;
    // Columns 50 to 99 and rows 35 to 74. A picture of 40 by 70 at twice its size reaches past all
    // four sides when centred near (75, 56).
    const QRect inner(50, 35, 50, 40);
    for (const Case& c : {
             Case{"upright, at whole pixels", 0, 1, {80, 60}},
             Case{"upright, between pixels", 0, 1, {80.3, 60.7}},
             Case{"upright, twice its size", 0, 2, {80.25, 60.5}},
             Case{"upright, thrice its size", 0, 3, {81.6, 59.1}},
             // A window edge dragged: the copy for the old scale drawn a little smaller or larger.
             Case{"upright, a little smaller", 0, 0.96, {80.3, 60.7}},
             Case{"upright, a little larger, half seen", 0, 1.07, {79.6, 60.2}, 0.5},
             Case{"upright, a little larger, clipped at every edge",
                  0,
                  1.04,
                  {75.3, 55.6},
                  1,
                  true,
                  {40, 70},
                  inner},
             Case{"an opaque picture, upright, a little smaller, onto alpha",
                  0,
                  0.93,
                  {80.3, 60.7},
                  1,
                  true,
                  {40, 70},
                  {0, 0, 160, 120},
                  F::Format_ARGB32_Premultiplied,
                  F::Format_RGB32},
             Case{"a quarter turn", 90, 1, {80.5, 60.25}},
             Case{"a small sway", 2.5, 1, {80.6, 60.2}},
             Case{"a small sway back, twice its size", -3, 2, {79.4, 61.3}},
             Case{"turned back", -33, 1, {80.3, 60.7}},
             Case{"turned, thrice its size, half seen", 17, 3, {80.1, 60.9}, 0.5},
             Case{"upside down, twice its size, half seen", 200, 2, {82.7, 58.2}, 0.5},
             Case{"a three-quarter turn, half seen", -95, 1, {80.3, 60.7}, 0.5},
             Case{"unfiltered",
                  17,
                  1,
                  {80.3, 60.7},
                  1,
                  false,
                  {40, 70},
                  {0, 0, 160, 120},
                  F::Format_RGB32,
                  F::Format_ARGB32_Premultiplied,
                  3},
             Case{"unfiltered, upright, twice its size",
                  0,
                  2,
                  {80.3, 60.7},
                  1,
                  false,
                  {40, 70},
                  {0, 0, 160, 120},
                  F::Format_RGB32,
                  F::Format_ARGB32_Premultiplied,
                  3},
             Case{"clipped at every edge", 17, 2, {75.3, 55.6}, 1, true, {40, 70}, inner},
             Case{"clipped at every edge, half seen",
                  -40,
                  2,
                  {75.3, 55.6},
                  0.5,
                  true,
                  {40, 70},
                  inner},
             Case{"larger than the image", 10, 1, {70.5, 50.5}, 1, true, {300, 260}},
             Case{"one texel", 30, 20, {80.5, 60.5}, 1, true, {1, 1}},
             Case{"onto a picture with alpha",
                  25,
                  1.5,
                  {80.3, 60.7},
                  1,
                  true,
                  {40, 70},
                  {0, 0, 160, 120},
                  F::Format_ARGB32_Premultiplied},
             Case{"onto a picture with alpha, half seen",
                  -25,
                  1,
                  {80.3, 60.7},
                  0.5,
                  true,
                  {40, 70},
                  {0, 0, 160, 120},
                  F::Format_ARGB32_Premultiplied},
             Case{"an opaque picture",
                  33,
                  1,
                  {80.3, 60.7},
                  1,
                  true,
                  {40, 70},
                  {0, 0, 160, 120},
                  F::Format_RGB32,
                  F::Format_RGB32},
             Case{"an opaque picture, half seen, onto alpha",
                  -12,
                  2,
                  {80.3, 60.7},
                  0.5,
                  true,
                  {40, 70},
                  {0, 0, 160, 120},
                  F::Format_ARGB32_Premultiplied,
                  F::Format_RGB32},
         }) {
        SCOPED_TRACE(c.what);
        const Difference d = drawBothWays(c);
        // Guards against a hollow pass: if neither way drew anything, all the differences would be
        // 0.
        EXPECT_GT(d.covered, 0);
        EXPECT_LE(d.off, c.offAtMost);
        // A case that allows some pixels off puts no limit on how far off they are, since a
        // neighbouring texel may have quite another colour. The mean below still holds for it.
        if (c.offAtMost == 0) {
            EXPECT_LE(d.most, 3);
        }
        EXPECT_LE(d.mean, 0.5);
    }
}

TEST(TurnedPicture, APictureOutOfPlaceShows) {
    // The same comparison tells a picture a pixel or a third of one off from the right one.
    for (const double shift : {1.0, 0.33}) {
        SCOPED_TRACE(shift);
        const Difference d = drawBothWays(Case{"turned", 17, 1, {80.3, 60.7}}, shift);
        // The exact opposite of what a filtered case must meet above, so breaking either limit is
        // enough. If the limits there are loosened, this shows whether they can still tell a third
        // of a pixel.
        EXPECT_TRUE(d.most > 3 || d.mean > 0.5) << d.most << " " << d.mean;
    }
}

TEST(TurnedPicture, LeavesToQPainterWhatItDoesNotTake) {
    const QImage picture = petal({10, 10});
    QImage into = stripes({40, 40}, QImage::Format_RGB32);
    // QImage copies share their pixels until one is written to through a detaching call, so this
    // keeps the old content for the comparisons below.
    const QImage before = into;
    const QRectF target(0, 0, 10, 10), source(0, 0, 10, 10);
    QTransform perspective;
    // The 0.001 makes the divisor 1 + 0.001 * x, so the mapping is no longer affine.
    perspective.setMatrix(1, 0, 0.001, 0, 1, 0, 0, 0, 1);
    QImage rgb888 = into.convertToFormat(QImage::Format_RGB888);
    EXPECT_FALSE(engine::drawTurnedPicture(into, into.rect(), picture, target, source, perspective,
                                           1, true));
    EXPECT_FALSE(engine::drawTurnedPicture(into, into.rect(),
                                           picture.convertToFormat(QImage::Format_ARGB32), target,
                                           source, QTransform(), 1, true));
    EXPECT_FALSE(engine::drawTurnedPicture(rgb888, rgb888.rect(), picture, target, source,
                                           QTransform(), 1, true));
    // A horizontal scale of 0 flattens the picture to a line, and such a transform has no inverse
    // to lead from a pixel back to a texel.
    EXPECT_FALSE(engine::drawTurnedPicture(into, into.rect(), picture, target, source,
                                           QTransform::fromScale(0, 1), 1, true));
    // A refusal must come before the first write, so that QPainter can then draw on an untouched
    // image.
    EXPECT_EQ(into, before);
    // Clear, or wholly out of sight: taken, and nothing drawn.
    EXPECT_TRUE(engine::drawTurnedPicture(into, into.rect(), picture, target, source, QTransform(),
                                          0, true));
    // Moved by 500, the picture starts far to the right of an image 40 pixels wide.
    EXPECT_TRUE(engine::drawTurnedPicture(into, into.rect(), picture, target, source,
                                          QTransform::fromTranslate(500, 0), 1, true));
    EXPECT_EQ(into, before);
}

}  // namespace
