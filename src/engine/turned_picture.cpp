#include "engine/turned_picture.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <vector>

namespace engine {

namespace {

// A pixel's four channels, each in 16 bits of one word: blue, red, green, alpha from the
// lowest, so that one multiplication weights all four and leaves room for the sum.
using Wide = std::uint64_t;
constexpr Wide kLanes = 0x00ff00ff00ff00ffULL;

inline Wide widen(std::uint32_t p) {
    return Wide(p & 0x00ff00ffU) | (Wide((p >> 8) & 0x00ff00ffU) << 32);
}
inline std::uint32_t narrow(Wide w) {
    return std::uint32_t(w & 0x00ff00ffU) | (std::uint32_t(w >> 32) & 0x00ff00ffU) << 8;
}
inline std::uint32_t alphaOf(Wide w) {
    return std::uint32_t(w >> 48);
}

// Each channel times a / 255, rounded.
inline Wide times(Wide w, std::uint32_t a) {
    w *= a;
    return ((w + ((w >> 8) & kLanes) + 0x0080008000800080ULL) >> 8) & kLanes;
}

// A premultiplied colour put down over a pixel, taken at `alpha` (0..255) first.
inline void put(std::uint32_t& out, Wide s, std::uint32_t alpha) {
    if (alpha != 255) s = times(s, alpha);
    const std::uint32_t a = alphaOf(s);
    if (a == 255)
        out = narrow(s);
    else if (s != 0)
        out = narrow(s + times(widen(out), 255 - a));
}

// An RGB32 picture's fourth byte, not to be read as its alpha: what to set it to.
std::uint32_t opaqueBits(const QImage& picture) {
    return picture.format() == QImage::Format_RGB32 ? 0xff000000U : 0;
}

// The colour between four texels, `x` and `y` (0..255) 256ths of the way from the top left,
// along each row and then between the two rows (a coarser way, for many pixels at once, is in
// drawFours)...
inline Wide finelyBetween(Wide tl, Wide tr, Wide bl, Wide br, std::uint32_t x, std::uint32_t y) {
    const Wide top = ((tl * (256 - x) + tr * x) >> 8) & kLanes;
    const Wide bottom = ((bl * (256 - x) + br * x) >> 8) & kLanes;
    return ((top * (256 - y) + bottom * y) >> 8) & kLanes;
}
// ... or, upright, between the two rows first.
inline Wide uprightBetween(Wide tl, Wide tr, Wide bl, Wide br, std::uint32_t x, std::uint32_t y) {
    const Wide left = ((tl * (256 - y) + bl * y) >> 8) & kLanes;
    const Wide right = ((tr * (256 - y) + br * y) >> 8) & kLanes;
    return ((left * (256 - x) + right * x) >> 8) & kLanes;
}

// Fixed point with 16 bits of fraction, as positions in the picture are kept along a row.
constexpr double kOne = 65536;

enum class Filter { Nearest, Coarse, Fine, Upright };

// Four pixels side by side, each in a lane of 32 bits (or two of 16), for the compiler to put in
// the processor's vector registers (SSE2, NEON).
using U32x4 = std::uint32_t __attribute__((vector_size(16)));
using U16x8 = std::uint16_t __attribute__((vector_size(16)));
using I32x4 = std::int32_t __attribute__((vector_size(16)));
constexpr std::uint32_t kPairs = 0x00ff00ffU;

// Each of two channels in a lane times its weight (up to 256; the weight in both halves).
inline U32x4 weigh(U32x4 channels, U32x4 weights) {
    return U32x4(U16x8(channels) * U16x8(weights));
}
// Each channel of each lane times the lane's a / 255 (a in both halves), rounded.
inline U32x4 times(U32x4 p, U32x4 a) {
    U32x4 rb = weigh(p & kPairs, a), ag = weigh((p >> 8) & kPairs, a);
    rb = ((rb + ((rb >> 8) & kPairs) + 0x00800080U) >> 8) & kPairs;
    ag = (ag + ((ag >> 8) & kPairs) + 0x00800080U) & ~kPairs;
    return rb | ag;
}

// Pixels four at a time, their texels all inside the picture, filtered and blended the same
// to the bit as one at a time: coarsely, in one step with 16 steps between two texels (rounded),
// or finely (as `finelyBetween`).
template <Filter F>
void drawFours(std::uint32_t* out, int count, const std::uint32_t* texels, qsizetype stride,
               std::uint32_t opaque, int& fx, int& fy, int fdx, int fdy, std::uint32_t alpha) {
    static_assert(F == Filter::Coarse || F == Filter::Fine);
    const I32x4 lanes = {0, 1, 2, 3};
    I32x4 vx = fx + lanes * fdx, vy = fy + lanes * fdy;
    const U32x4 both = U32x4{} + (alpha | alpha << 16);
    for (int i = 0; i < count; i += 4, vx += 4 * fdx, vy += 4 * fdy) {
        const std::uint32_t* t0 = texels + (vy[0] >> 16) * stride + (vx[0] >> 16);
        const std::uint32_t* t1 = texels + (vy[1] >> 16) * stride + (vx[1] >> 16);
        const std::uint32_t* t2 = texels + (vy[2] >> 16) * stride + (vx[2] >> 16);
        const std::uint32_t* t3 = texels + (vy[3] >> 16) * stride + (vx[3] >> 16);
        const U32x4 tl = U32x4{t0[0], t1[0], t2[0], t3[0]} | opaque;
        const U32x4 tr = U32x4{t0[1], t1[1], t2[1], t3[1]} | opaque;
        const U32x4 bl = U32x4{t0[stride], t1[stride], t2[stride], t3[stride]} | opaque;
        const U32x4 br =
            U32x4{t0[stride + 1], t1[stride + 1], t2[stride + 1], t3[stride + 1]} | opaque;
        const U32x4 any = tl | tr | bl | br;
        // Nothing to draw where all texels are clear: the corners around a petal.
        if ((any[0] | any[1] | any[2] | any[3]) == 0) continue;
        U32x4 x = (U32x4(vx) & 0xffffU) >> 8, y = (U32x4(vy) & 0xffffU) >> 8;
        U32x4 s;
        if constexpr (F == Filter::Coarse) {
            x = (x + 8) >> 4;
            y = (y + 8) >> 4;
            const U32x4 xy = weigh(x, y);
            U32x4 w0 = 256 - 16 * x - 16 * y + xy, w1 = 16 * x - xy, w2 = 16 * y - xy, w3 = xy;
            w0 |= w0 << 16;
            w1 |= w1 << 16;
            w2 |= w2 << 16;
            w3 |= w3 << 16;
            const U32x4 rb = weigh(tl & kPairs, w0) + weigh(tr & kPairs, w1) +
                             weigh(bl & kPairs, w2) + weigh(br & kPairs, w3);
            const U32x4 ag = weigh((tl >> 8) & kPairs, w0) + weigh((tr >> 8) & kPairs, w1) +
                             weigh((bl >> 8) & kPairs, w2) + weigh((br >> 8) & kPairs, w3);
            s = ((rb >> 8) & kPairs) | (ag & ~kPairs);
        } else {
            const U32x4 ix = (256 - x) | (256 - x) << 16, iy = (256 - y) | (256 - y) << 16;
            x |= x << 16;
            y |= y << 16;
            const auto along = [&](U32x4 left, U32x4 right) {
                return ((weigh(left, ix) + weigh(right, x)) >> 8) & kPairs;
            };
            const U32x4 rb = weigh(along(tl & kPairs, tr & kPairs), iy) +
                             weigh(along(bl & kPairs, br & kPairs), y);
            const U32x4 ag = weigh(along((tl >> 8) & kPairs, (tr >> 8) & kPairs), iy) +
                             weigh(along((bl >> 8) & kPairs, (br >> 8) & kPairs), y);
            s = ((rb >> 8) & kPairs) | (ag & ~kPairs);
        }
        if (alpha == 255 && (s[0] & s[1] & s[2] & s[3]) >= 0xff000000U) {
            // Inside the picture, where it is opaque: most of a petal.
            std::memcpy(out + i, &s, sizeof s);
            continue;
        }
        if (alpha != 255) s = times(s, both);
        U32x4 d;
        std::memcpy(&d, out + i, sizeof d);
        const U32x4 rest = 255 - (s >> 24);
        d = s + times(d, rest | rest << 16);
        std::memcpy(out + i, &d, sizeof d);
    }
    fx += count * fdx;
    fy += count * fdy;
}

struct Mapping {
    // From a pixel of the target image to the picture: u = m11 x + m21 y + dx, v likewise.
    double m11, m12, m21, m22, dx, dy;
};

// Cuts the line from p to q to a box; false when none of it is inside.
bool cutToBox(QPointF& p, QPointF& q, const QRectF& box) {
    if (!std::isfinite(p.x()) || !std::isfinite(p.y()) || !std::isfinite(q.x()) ||
        !std::isfinite(q.y()))
        return false;
    // Along x, then along y; each end moved onto the edge it lies beyond.
    const auto cut = [](double& p1, double& p2, double& q1, double& q2, double lo, double hi) {
        if (p1 < lo) {
            if (q1 <= lo) return false;
            p2 += (q2 - p2) / (q1 - p1) * (lo - p1);
            p1 = lo;
        } else if (p1 > hi) {
            if (q1 >= hi) return false;
            p2 += (q2 - p2) / (q1 - p1) * (hi - p1);
            p1 = hi;
        }
        if (q1 < lo) {
            q2 += (q2 - p2) / (q1 - p1) * (lo - q1);
            q1 = lo;
        } else if (q1 > hi) {
            q2 += (q2 - p2) / (q1 - p1) * (hi - q1);
            q1 = hi;
        }
        return true;
    };
    return cut(p.rx(), p.ry(), q.rx(), q.ry(), box.left(), box.right()) &&
           cut(p.ry(), p.rx(), q.ry(), q.rx(), box.top(), box.bottom());
}

// The pixels a picture drawn turned covers, found as Qt's rasterizer finds them, so that the
// two cover the same pixels: the target as a line through the middles of its left and right
// sides, as thick as the target is high, cut to the clip; its corners put on a 64th of a pixel
// (or, lying along the pixels, a box of whole pixels). A row takes the pixels whose centres lie
// inside it, or on its right or bottom edge: two pictures that meet share no pixel and leave
// none out. Along the edges, rows step in 16.16 fixed point.
struct Outline {
    bool empty = false;
    bool upright = false;
    QRect box;  // when upright
    // Otherwise: the rows of the top, left, right and bottom corners, and each row's ends on
    // the edges from the top corner (first) and to the bottom one.
    int topRow = 0, leftRow = 0, rightRow = 0, bottomRow = 0;
    qint64 leftStart[2] = {}, leftStep[2] = {}, rightStart[2] = {}, rightStep[2] = {};

    static qint64 fixed(double v) {
        constexpr double kMost = double(INT_MAX) * kOne;
        return qint64(std::clamp(v * kOne, -kMost, kMost));
    }
    static double slope(QPointF from, QPointF to) {
        const double dy = to.y() - from.y(), dx = to.x() - from.x();
        return dy == 0 ? (dx > 0 ? 1e20 : -1e20) : dx / dy;
    }
    static int lastRow(double y) { return y < 0.5 ? -1 : int(y - 0.5); }

    Outline(const QRectF& target, const QTransform& transform, const QRect& clip) {
        const QRectF r = target.normalized();
        const QPointF a = transform.map((r.topLeft() + r.bottomLeft()) * 0.5);
        const QPointF b = transform.map((r.topRight() + r.bottomRight()) * 0.5);
        double width = r.height() / r.width();
        const QPointF reach =
            QPointF(std::abs(b.y() - a.y()), std::abs(b.x() - a.x())) * width * 0.5;
        QPointF pa = a, pb = b;
        empty = a == b || !(width > 0) ||
                !cutToBox(pa, pb,
                          QRectF(QPointF(clip.topLeft()) - reach,
                                 QPointF(clip.bottomRight() + QPoint(1, 1)) + reach));
        if (empty) return;
        const double before = QPointF::dotProduct(a - b, a - b);
        const double after = QPointF::dotProduct(pa - pb, pa - pb);
        if ((empty = after == 0)) return;
        width *= std::sqrt(before / after);
        // The same to a 64th of a pixel.
        const auto same = [](double p, double q) { return int((q - p) * 64) == 0; };
        if (same(pa.y(), pb.y())) {
            // Level: stood on end.
            const double x = (pa.x() + pb.x()) * 0.5, y = pa.y();
            const double half = width * std::abs(pb.x() - pa.x()) * 0.5;
            pa = QPointF(x, y - half);
            pb = QPointF(x, y + half);
            width = 1 / width;
        }
        if (pa.y() > pb.y()) std::swap(pa, pb);
        if (same(pa.x(), pb.x())) {
            const double half = 0.5 * width * (pb.y() - pa.y());
            const double left = std::clamp(pa.x() - half, double(clip.left()), clip.right() + 1.0);
            const double right = std::clamp(pa.x() + half, double(clip.left()), clip.right() + 1.0);
            const double top = std::clamp(pa.y(), double(clip.top()), clip.bottom() + 1.0);
            const double bottom = std::clamp(pb.y(), double(clip.top()), clip.bottom() + 1.0);
            if ((empty = same(left, right) || same(top, bottom))) return;
            upright = true;
            box = QRect(QPoint(int(left + 0.5), int(top + 0.5)),
                        QPoint(lastRow(right), lastRow(bottom)));
            return;
        }
        const QPointF along = (pb - pa) * (0.5 * width);
        const QPointF across(along.y(), -along.x());
        const bool rising = pa.x() < pb.x();
        const auto snap = [](QPointF p) {
            return QPointF(std::floor(p.x() * 64) / 64, std::floor(p.y() * 64) / 64);
        };
        const QPointF top = snap(rising ? pa + across : pa - across);
        const QPointF left = snap(rising ? pa - across : pb - across);
        const QPointF right = snap(rising ? pb + across : pa + across);
        const QPointF bottom = snap(rising ? pb - across : pb + across);
        topRow = int(top.y() + 0.5);
        leftRow = lastRow(left.y());
        rightRow = lastRow(right.y());
        bottomRow = lastRow(bottom.y());
        const double s[4] = {slope(top, left), slope(left, bottom), slope(top, right),
                             slope(right, bottom)};
        leftStart[0] = fixed(top.x() + 0.5 + (topRow + 0.5 - top.y()) * s[0]);
        leftStart[1] = fixed(left.x() + 0.5 + (leftRow + 1.5 - left.y()) * s[1]);
        rightStart[0] = fixed(top.x() - 0.5 + (topRow + 0.5 - top.y()) * s[2]);
        rightStart[1] = fixed(right.x() - 0.5 + (rightRow + 1.5 - right.y()) * s[3]);
        leftStep[0] = fixed(s[0]);
        leftStep[1] = fixed(s[1]);
        rightStep[0] = fixed(s[2]);
        rightStep[1] = fixed(s[3]);
    }

    // Narrows [first, last) to the pixels of row `y` inside.
    void narrow(int y, int& first, int& last) const {
        int from, to;
        if (empty) {
            from = 0;
            to = -1;
        } else if (upright) {
            from = box.left();
            to = y >= box.top() && y <= box.bottom() ? box.right() : from - 1;
        } else if (y < topRow || y > bottomRow) {
            from = 0;
            to = -1;
        } else {
            const qint64 l = y <= leftRow ? leftStart[0] + (y - topRow) * leftStep[0]
                                          : leftStart[1] + (y - leftRow - 1) * leftStep[1];
            const qint64 r = y <= rightRow ? rightStart[0] + (y - topRow) * rightStep[0]
                                           : rightStart[1] + (y - rightRow - 1) * rightStep[1];
            from = int(std::clamp<qint64>(l >> 16, INT_MIN, INT_MAX));
            to = int(std::clamp<qint64>(r >> 16, INT_MIN, INT_MAX));
        }
        if (to < from) {
            last = first;
            return;
        }
        first = std::clamp(from, first, last);
        last = std::clamp(to + 1, first, last);
    }
};

// What filters a picture along one row of the target: the picture's texels and where they
// end, the opacity, and the step from one pixel to the next in the picture (16.16 fixed point).
struct Row {
    const std::uint32_t* texels;
    qsizetype stride;
    std::uint32_t opaque;  // opaqueBits
    QRect bounds;
    std::uint32_t alpha;
    int fdx, fdy;

    // The pixels [x, last) from the position (fx, fy) on, one at a time, each from its four
    // texels, filtered by F; those four clamped to the picture's edge where they reach over it.
    template <Filter F, bool Clamp>
    void draw(std::uint32_t* out, int x, int last, int& fx, int& fy) const {
        for (; x < last; ++x, fx += fdx, fy += fdy) {
            int x1 = fx >> 16, x2 = x1 + 1, y1 = fy >> 16, y2 = y1 + 1;
            if constexpr (Clamp) {
                x1 = std::clamp(x1, bounds.left(), bounds.right());
                x2 = std::clamp(x2, bounds.left(), bounds.right());
                y1 = std::clamp(y1, bounds.top(), bounds.bottom());
                y2 = std::clamp(y2, bounds.top(), bounds.bottom());
            }
            const std::uint32_t* upper = texels + y1 * stride;
            const std::uint32_t* lower = texels + y2 * stride;
            const std::uint32_t tl = upper[x1], tr = upper[x2], bl = lower[x1], br = lower[x2];
            // Nothing to draw where all four are clear.
            if ((tl | tr | bl | br) == 0) continue;
            const std::uint32_t dx = (fx & 0xffff) >> 8, dy = (fy & 0xffff) >> 8;
            const auto wide = [this](std::uint32_t t) { return widen(t | opaque); };
            if constexpr (F == Filter::Fine)
                put(out[x], finelyBetween(wide(tl), wide(tr), wide(bl), wide(br), dx, dy), alpha);
            else
                put(out[x], uprightBetween(wide(tl), wide(tr), wide(bl), wide(br), dx, dy), alpha);
        }
    }

    // The pixels [x, last) filtered the way Qt's raster engine filters a turned picture, so
    // that the two agree to a level: finely where the four texels reach over the picture's edge,
    // and in between, as far as no texel can lie outside, in runs of eight, coarsely unless F is
    // Fine; finely what is left.
    template <Filter F>
    void drawTurned(std::uint32_t* out, int x, int last, int fx, int fy) const {
        for (; x < last; ++x, fx += fdx, fy += fdy) {
            const int x1 = fx >> 16, y1 = fy >> 16;
            if (x1 >= bounds.left() && x1 < bounds.right() && y1 >= bounds.top() &&
                y1 < bounds.bottom())
                break;
            draw<Filter::Fine, true>(out, x, x + 1, fx, fy);
            fx -= fdx;
            fy -= fdy;
        }
        qint64 inside = last - x;
        const auto within = [&inside](qint64 to, int f, int step) {
            if (step != 0) inside = std::min(inside, (to - f) / step);
        };
        within(qint64(fdx > 0 ? bounds.right() : bounds.left()) << 16, fx, fdx);
        within(qint64(fdy > 0 ? bounds.bottom() : bounds.top()) << 16, fy, fdy);
        const int bounded = x + int(std::max<qint64>(inside, 0));
        if constexpr (F == Filter::Coarse) {
            const int runs = (bounded - x) / 8 * 8;
            drawFours<Filter::Coarse>(out + x, runs, texels, stride, opaque, fx, fy, fdx, fdy,
                                      alpha);
            x += runs;
        }
        const int fours = (bounded - x) / 4 * 4;
        drawFours<Filter::Fine>(out + x, fours, texels, stride, opaque, fx, fy, fdx, fdy, alpha);
        x += fours;
        draw<Filter::Fine, false>(out, x, bounded, fx, fy);
        draw<Filter::Fine, true>(out, std::max(x, bounded), last, fx, fy);
    }
};

template <Filter F>
void drawRows(QImage& into, const QRect& rows, const QImage& picture, const QRect& bounds,
              const Outline& outline, const Mapping& m, std::uint32_t alpha) {
    auto* pixels = reinterpret_cast<std::uint32_t*>(into.bits());
    const qsizetype pitch = into.bytesPerLine() / 4;
    const int fdx = int(m.m11 * kOne), fdy = int(m.m12 * kOne);
    const auto* texels = reinterpret_cast<const std::uint32_t*>(picture.constBits());
    const qsizetype stride = picture.bytesPerLine() / 4;
    // A turned row reads across many rows of texels, in an order the processor cannot guess:
    // the texels of a row a few rows on are asked for ahead, a cache line at a time, so that
    // they are there when it is drawn (a picture a few hundred pixels across is read from
    // memory each frame, and would wait for it, texel row by texel row).
    const auto ask = [&](int y) {
        int first = rows.left(), last = rows.right() + 1;
        outline.narrow(y, first, last);
        const double cy = y + 0.5, cx = first + 0.5;
        double u = m.m21 * cy + m.m11 * cx + m.dx, v = m.m22 * cy + m.m12 * cx + m.dy;
        constexpr int kEvery = 8;
        for (int x = first; x < last; x += kEvery, u += kEvery * m.m11, v += kEvery * m.m12) {
            const int tu = std::clamp(int(u), bounds.left(), bounds.right());
            const int tv = std::clamp(int(v), bounds.top(), bounds.bottom());
            __builtin_prefetch(texels + tv * stride + tu);
            __builtin_prefetch(texels + std::min(tv + 1, bounds.bottom()) * stride + tu);
        }
    };
    constexpr int kAhead = 8;
    if constexpr (F != Filter::Nearest)
        for (int y = rows.top(); y < std::min(rows.top() + kAhead, rows.bottom() + 1); ++y) ask(y);
    for (int y = rows.top(); y <= rows.bottom(); ++y) {
        if constexpr (F != Filter::Nearest)
            if (y + kAhead <= rows.bottom()) ask(y + kAhead);
        const double cy = y + 0.5;
        int first = rows.left(), last = rows.right() + 1;
        outline.narrow(y, first, last);
        if (first >= last) continue;
        const double cx = first + 0.5;
        int fx = int((m.m21 * cy + m.m11 * cx + m.dx) * kOne);
        int fy = int((m.m22 * cy + m.m12 * cx + m.dy) * kOne);
        std::uint32_t* out = pixels + y * pitch;
        if constexpr (F == Filter::Nearest) {
            const std::uint32_t opaque = opaqueBits(picture);
            for (int x = first; x < last; ++x, fx += fdx, fy += fdy) {
                const std::uint32_t s =
                    reinterpret_cast<const std::uint32_t*>(picture.constScanLine(std::clamp(
                        fy >> 16, bounds.top(),
                        bounds.bottom())))[std::clamp(fx >> 16, bounds.left(), bounds.right())];
                if (s != 0) put(out[x], widen(s | opaque), alpha);
            }
        } else {
            // From texel centres.
            fx -= 1 << 15;
            fy -= 1 << 15;
            const Row row{texels, stride, opaqueBits(picture), bounds, alpha, fdx, fdy};
            if constexpr (F == Filter::Upright)
                row.draw<F, true>(out, first, last, fx, fy);
            else
                row.drawTurned<F>(out, first, last, fx, fy);
        }
    }
}

// Four pixels put down over `out`, at `alpha` (in both halves of each lane), the same to the bit
// as `put` one at a time.
inline void putFour(std::uint32_t* out, U32x4 s, std::uint32_t alpha, U32x4 both) {
    if (alpha == 255 && (s[0] & s[1] & s[2] & s[3]) >= 0xff000000U) {
        std::memcpy(out, &s, sizeof s);
        return;
    }
    if (alpha != 255) s = times(s, both);
    U32x4 d;
    std::memcpy(&d, out, sizeof d);
    const U32x4 rest = 255 - (s >> 24);
    d = s + times(d, rest | rest << 16);
    std::memcpy(out, &d, sizeof d);
}

// Each channel of a and b, (a (256 - w) + b w) / 256 (w in both halves of each lane).
inline U32x4 between(U32x4 a, U32x4 b, U32x4 w, U32x4 iw) {
    const U32x4 rb = ((weigh(a & kPairs, iw) + weigh(b & kPairs, w)) >> 8) & kPairs;
    const U32x4 ag = (weigh((a >> 8) & kPairs, iw) + weigh((b >> 8) & kPairs, w)) & ~kPairs;
    return rb | ag;
}

// Upright and only scaled (all of a screen while a window edge is dragged): the same pixels as
// drawRows<Filter::Upright>, to the bit, several times faster. Where a row falls among the
// texels is worked out once for all rows; each row's two rows of texels are blended once,
// four texels at a time, and then along the row, four pixels at a time.
void drawScaledRows(QImage& into, const QRect& rows, const QImage& picture, const QRect& bounds,
                    const Outline& outline, const Mapping& m, std::uint32_t alpha) {
    int first = rows.left(), last = rows.right() + 1;
    outline.narrow(outline.box.top(), first, last);
    if (first >= last) return;
    const int count = last - first;
    const int fdx = int(m.m11 * kOne);
    // From texel centres, as drawRows.
    const int fx0 = int((m.m11 * (first + 0.5) + m.dx) * kOne) - (1 << 15);
    std::vector<int> left(count), right(count);
    std::vector<std::uint32_t> weight(count);
    for (int i = 0, fx = fx0; i < count; ++i, fx += fdx) {
        const int x1 = fx >> 16;
        left[i] = std::clamp(x1, bounds.left(), bounds.right());
        right[i] = std::clamp(x1 + 1, bounds.left(), bounds.right());
        const std::uint32_t w = std::uint32_t(fx & 0xffff) >> 8;
        weight[i] = w | w << 16;
    }
    // Where four pixels take four texels side by side and the four after them, as they mostly
    // do near the picture's own size.
    std::vector<char> side(count);
    for (int i = 0; i + 4 <= count; ++i) {
        bool together = true;
        for (int j = 0; j < 4; ++j)
            together = together && left[i + j] == left[i] + j && right[i + j] == left[i] + j + 1;
        side[i] = together;
    }
    // The texels the row reads, blended between its two rows of them.
    const int from = left.front(), to = right.back();
    std::vector<std::uint32_t> blended(std::size_t(to - from + 1) + 3);
    std::uint32_t* const texels = blended.data() - from;
    const std::uint32_t opaque = opaqueBits(picture);
    const U32x4 both = U32x4{} + (alpha | alpha << 16);
    int rowsBlended[3] = {INT_MIN, INT_MIN, -1};  // the texel rows and weight of `blended`
    for (int y = rows.top(); y <= rows.bottom(); ++y) {
        int f = first, l = last;
        outline.narrow(y, f, l);
        if (f >= l) continue;
        const int fy = int((m.m22 * (y + 0.5) + m.dy) * kOne) - (1 << 15);
        const int y1 = std::clamp(fy >> 16, bounds.top(), bounds.bottom());
        const int y2 = std::clamp((fy >> 16) + 1, bounds.top(), bounds.bottom());
        const int wy = (fy & 0xffff) >> 8;
        if (rowsBlended[0] != y1 || rowsBlended[1] != y2 || rowsBlended[2] != wy) {
            rowsBlended[0] = y1;
            rowsBlended[1] = y2;
            rowsBlended[2] = wy;
            const auto* upper = reinterpret_cast<const std::uint32_t*>(picture.constScanLine(y1));
            const auto* lower = reinterpret_cast<const std::uint32_t*>(picture.constScanLine(y2));
            const U32x4 w = U32x4{} + std::uint32_t(wy | wy << 16);
            const U32x4 iw = U32x4{} + std::uint32_t((256 - wy) | (256 - wy) << 16);
            int c = from;
            for (; c + 4 <= to + 1; c += 4) {
                U32x4 a, b;
                std::memcpy(&a, upper + c, sizeof a);
                std::memcpy(&b, lower + c, sizeof b);
                const U32x4 t = between(a | opaque, b | opaque, w, iw);
                std::memcpy(texels + c, &t, sizeof t);
            }
            for (; c <= to; ++c)
                texels[c] = narrow(
                    ((widen(upper[c] | opaque) * (256 - wy) + widen(lower[c] | opaque) * wy) >> 8) &
                    kLanes);
        }
        auto* out = reinterpret_cast<std::uint32_t*>(into.scanLine(y)) + f;
        int i = f - first;
        const int end = l - first;
        for (; i + 4 <= end; i += 4, out += 4) {
            U32x4 a, b;
            if (side[i]) {
                // Four texels in a row, and the four after each: two loads.
                std::memcpy(&a, texels + left[i], sizeof a);
                std::memcpy(&b, texels + left[i] + 1, sizeof b);
            } else {
                a = U32x4{texels[left[i]], texels[left[i + 1]], texels[left[i + 2]],
                          texels[left[i + 3]]};
                b = U32x4{texels[right[i]], texels[right[i + 1]], texels[right[i + 2]],
                          texels[right[i + 3]]};
            }
            U32x4 w;
            std::memcpy(&w, weight.data() + i, sizeof w);
            const U32x4 s = between(a, b, w, 0x01000100U - w);
            if ((s[0] | s[1] | s[2] | s[3]) != 0) putFour(out, s, alpha, both);
        }
        for (; i < end; ++i, ++out) {
            const std::uint32_t w = weight[i] & 0xffff;
            const Wide s =
                ((widen(texels[left[i]]) * (256 - w) + widen(texels[right[i]]) * w) >> 8) & kLanes;
            if (s != 0) put(*out, s, alpha);
        }
    }
}

// Put down at whole pixels, at its own size: each row copied, or blended where not opaque.
void drawUpright(QImage& into, const QRect& rows, const QImage& picture, QPoint offset,
                 std::uint32_t alpha) {
    const std::uint32_t opaque = opaqueBits(picture);
    const bool copy = opaque && alpha == 255 && into.format() == QImage::Format_RGB32;
    const int width = rows.width();
    for (int y = rows.top(); y <= rows.bottom(); ++y) {
        const auto* in =
            reinterpret_cast<const std::uint32_t*>(picture.constScanLine(y - offset.y())) +
            (rows.left() - offset.x());
        auto* out = reinterpret_cast<std::uint32_t*>(into.scanLine(y)) + rows.left();
        if (copy) {
            std::memcpy(out, in, std::size_t(width) * 4);
            continue;
        }
        for (int x = 0; x < width; ++x)
            if (in[x] != 0) put(out[x], widen(in[x] | opaque), alpha);
    }
}

bool takes(const QImage& image) {
    return image.format() == QImage::Format_ARGB32_Premultiplied ||
           image.format() == QImage::Format_RGB32;
}

// From the picture's texels (of `source`) to the pixels of `target` under `transform`.
QTransform toPixels(const QRectF& target, const QRectF& source, const QTransform& transform) {
    QTransform m = transform;
    m.translate(target.left(), target.top());
    m.scale(target.width() / source.width(), target.height() / source.height());
    m.translate(-source.left(), -source.top());
    return m;
}

// Only moved: put down texel for pixel at the nearest whole pixels, unfiltered, as Qt's raster
// engine puts a picture that is only moved.
bool copiesPicture(const QTransform& toPixels, const QRectF& source) {
    return toPixels.type() <= QTransform::TxTranslate && QRectF(source.toRect()) == source;
}

// Before the first vector instruction here. On x86, code elsewhere in the process (Qt's, the C
// library's) leaves the upper halves of the wider AVX registers in use, and then every SSE
// instruction of this routine waits on them: measured, the daisy's petals take half again as
// long as with them cleared. Clearing them costs next to nothing; the instruction needs AVX.
void clearUpperVectorHalves() {
#if (defined(__x86_64__) || defined(__i386__)) && (defined(__GNUC__) || defined(__clang__))
    static const bool avx = __builtin_cpu_supports("avx");
    if (avx) asm volatile("vzeroupper");
#endif
}

}  // namespace

bool drawTurnedPicture(QImage& into, const QRect& clip, const QImage& picture, const QRectF& target,
                       const QRectF& source, const QTransform& transform, double opacity,
                       bool smooth) {
    if (!takes(into) || !takes(picture) || !transform.isAffine()) return false;
    if (source.width() <= 0 || source.height() <= 0 || target.isEmpty()) return false;
    // As Qt's raster engine takes an opacity: in 256ths, and then a coverage of 255.
    const std::uint32_t alpha =
        std::uint32_t(255 * qRound(std::clamp(opacity, 0.0, 1.0) * 256)) >> 8;
    // The texels that may be read: the source's, within the picture.
    const QRect bounds = source.toAlignedRect() & picture.rect();
    const QRect area = clip & into.rect();
    if (bounds.isEmpty() || area.isEmpty() || alpha == 0) return true;

    const QTransform pixels = toPixels(target, source, transform);
    bool invertible = false;
    const QTransform back = pixels.inverted(&invertible);
    if (!invertible) return false;
    const QRectF covered = pixels.mapRect(source);
    if (!std::isfinite(covered.width()) || !std::isfinite(covered.height())) return false;
    const QRect rows = area & (covered & QRectF(area)).toAlignedRect();
    if (rows.isEmpty()) return true;
    // Positions in the picture are kept in 16.16 fixed point, along rows of the target.
    const QRectF reach = back.mapRect(QRectF(rows));
    constexpr double kFar = 16384;
    if (!(std::abs(reach.left()) < kFar && std::abs(reach.right()) < kFar &&
          std::abs(reach.top()) < kFar && std::abs(reach.bottom()) < kFar))
        return false;

    if (copiesPicture(pixels, source)) {
        const QPoint offset(qRound(pixels.dx()), qRound(pixels.dy()));
        drawUpright(into, rows & bounds.translated(offset), picture, offset, alpha);
        return true;
    }
    clearUpperVectorHalves();
    // Sampled a 65536th of a texel on, so that a pixel centre on a texel's centre stays on it
    // (as Qt's raster engine samples).
    const QTransform sampling =
        (QTransform::fromTranslate(1.0 / kOne, 1.0 / kOne) * pixels).inverted();
    const Outline outline(target, transform, area);
    const Mapping m{sampling.m11(), sampling.m12(), sampling.m21(),
                    sampling.m22(), sampling.dx(),  sampling.dy()};
    const auto draw = [&](auto filter) {
        drawRows<decltype(filter)::value>(into, rows, picture, bounds, outline, m, alpha);
    };
    // Upright, the rows are blended first, and then along them (only scaled, each row of
    // texels blended once for a whole row of pixels); turned, by steps of a sixteenth, unless
    // the picture is drawn at over eight times its size.
    if (!smooth)
        draw(std::integral_constant<Filter, Filter::Nearest>());
    else if (outline.upright && m.m12 == 0 && m.m21 == 0 && m.m11 > 0 && m.m11 <= 2 && m.m22 > 0)
        drawScaledRows(into, rows, picture, bounds, outline, m, alpha);
    else if (int(m.m12 * kOne) == 0 && std::abs(m.m11) <= 2)
        draw(std::integral_constant<Filter, Filter::Upright>());
    else if (std::abs(m.m11) < 1.0 / 8 || std::abs(m.m22) < 1.0 / 8)
        draw(std::integral_constant<Filter, Filter::Fine>());
    else
        draw(std::integral_constant<Filter, Filter::Coarse>());
    return true;
}

}  // namespace engine
