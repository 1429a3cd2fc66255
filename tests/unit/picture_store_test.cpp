#include "engine/pictures/picture_store.h"
#include "engine/stage/items.h"
#include "engine/stage/stage.h"

#include <QApplication>
#include <QFile>
#include <QGraphicsScene>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QScreen>
#include <QTemporaryDir>
#include <QWindow>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

using engine::PictureStore;

namespace {

// Every test has a store of its own (or its window's stage has): empty, at scale 1, with
// nothing to decode ahead and its usual budget.
class PictureStoreTest : public ::testing::Test {
protected:
    // A small window on show that counts its paints.
    struct PaintedWindow final : QWidget {
        PaintedWindow() {
            resize(40, 40);
            show();
            for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
        }
        void paintEvent(QPaintEvent*) override { ++paints; }
        int paints = 0;
    };

    // A picture file of w x h pixels, each pixel (x, y) coloured by `colour`.
    QString file(const QString& name, int w, int h, QRgb (*colour)(int, int)) {
        QImage image(w, h, QImage::Format_RGB32);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) image.setPixel(x, y, colour(x, y));
        return save(name, image);
    }
    QString save(const QString& name, const QImage& image) {
        const QString path = dir_.filePath(name);
        EXPECT_TRUE(image.save(path));
        return path;
    }
    static QRgb checker(int x, int y) { return (x + y) % 2 ? qRgb(255, 255, 255) : qRgb(0, 0, 0); }
    static QRgb grey(int, int) { return qRgb(128, 128, 128); }

    // A window the stage's width (scale 1), not yet shown, with a picture of 16 x 16 units
    // whose file holds 32 x 32 single black and white pixels; the store decodes it ahead.
    struct CheckerWindow {
        explicit CheckerWindow(const QString& path) : view(stage) {
            PictureStore& store = stage.pictures();
            store.setAhead({{path, {16, 16}}});
            item = new engine::ImageItem(store.atDisplayScale(path, {16, 16}), {16, 16},
                                         stage.overlay());
            item->setPos(100, 100);
            resize(1);
        }
        void resize(int times) {
            const QRectF area = stage.visibleRect();
            // The width decides the scale.
            view.resize(times * int(area.width()), times * int(area.height()) + 10);
        }
        // Whether the window shows each pixel of the pattern unlike its neighbour: whole,
        // nothing filtered.
        bool showsWholePattern() {
            const QImage shot =
                view.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
            const QRect where = view.mapFromScene(item->sceneBoundingRect()).boundingRect();
            const double px = shot.devicePixelRatio();
            const QImage image =
                shot.copy(QRect(where.topLeft() * px, where.size() * px).adjusted(2, 2, -2, -2));
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x + 1 < image.width(); ++x)
                    if (std::abs(qGray(image.pixel(x, y)) - qGray(image.pixel(x + 1, y))) < 200)
                        return false;
            return true;
        }
        engine::Stage stage;
        engine::ImageItem* item = nullptr;
        engine::StageView view;
    };

    QTemporaryDir dir_;
    PictureStore store;
};

TEST_F(PictureStoreTest, DecodesOnceAtTheSizeAskedAndKnowsTheFile) {
    const QString path = file(QStringLiteral("a.png"), 12, 6, grey);
    EXPECT_EQ(store.sourceSize(path), QSize(12, 6));
    const QPixmap small = store.pixmap(path, {4, 2});
    ASSERT_EQ(small.size(), QSize(4, 2));
    // Asked again: the same copy, not a second decode.
    EXPECT_EQ(store.pixmap(path, {4, 2}).cacheKey(), small.cacheKey());
    EXPECT_EQ(store.pathOf(small), path);
    EXPECT_EQ(store.pathOf(QPixmap(4, 2)), QString());
    // At the display scale, in design units.
    store.setDisplayScale(2);
    EXPECT_EQ(store.atDisplayScale(path, {6, 3}).size(), QSize(12, 6));
    // A file that is not there gives nothing, and nothing is kept for it.
    const qint64 used = store.bytesUsed();
    EXPECT_TRUE(store.pixmap(dir_.filePath(QStringLiteral("none.png")), {4, 4}).isNull());
    EXPECT_EQ(store.bytesUsed(), used);
    EXPECT_TRUE(store.pixmap(path, {0, 4}).isNull());
}

// The size of a file's picture, from its header: a PNG's read straight from its first chunk,
// any other picture's asked of Qt's reader; nothing for a file that holds no picture.
TEST_F(PictureStoreTest, KnowsTheSizeOfEveryFilesPictureFromItsHeader) {
    const QString png = file(QStringLiteral("wide.png"), 300, 7, grey);
    QFile whole(png);
    ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
    const QByteArray bytes = whole.readAll();
    auto write = [&](const QString& name, const QByteArray& data) {
        QFile f(dir_.filePath(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(data);
        return f.fileName();
    };
    QByteArray noWidth = bytes;
    noWidth.replace(16, 4, QByteArray(4, '\0'));
    QImage tall(3, 40, QImage::Format_RGB32);
    tall.fill(Qt::red);
    const struct {
        const char* what;
        QString path;
        QSize size;
    } cases[] = {
        {"a PNG", png, {300, 7}},
        {"another picture", save(QStringLiteral("tall.bmp"), tall), {3, 40}},
        {"no picture", write(QStringLiteral("text.png"), "not a picture at all, only text"), {}},
        {"a PNG's first bytes", write(QStringLiteral("cut.png"), bytes.left(20)), {}},
        {"a PNG of no width", write(QStringLiteral("flat.png"), noWidth), {}},
        {"no file", dir_.filePath(QStringLiteral("none.png")), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(store.sourceSize(c.path).isValid(), c.size.isValid());
        if (c.size.isValid()) {
            EXPECT_EQ(store.sourceSize(c.path), c.size);
        }
    }
}

TEST_F(PictureStoreTest, ScalesInFullColourWhateverTheFileHolds) {
    // A picture of many colours, a third of its size: what a full-colour scale of it gives,
    // from a file with a palette too (which must not come out speckled with the palette's
    // colours).
    QImage picture(96, 96, QImage::Format_Indexed8);
    QList<QRgb> palette;
    for (int i = 0; i < 256; ++i) palette.append(qRgb(i, 255 - i, i * 7 % 256));
    picture.setColorTable(palette);
    for (int y = 0; y < 96; ++y)
        for (int x = 0; x < 96; ++x) picture.setPixel(x, y, (x * 37 + y * 101 + x * y) % 256);
    const QImage expected = picture.convertToFormat(QImage::Format_RGB32)
                                .scaled(32, 32, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    for (QImage::Format format :
         {QImage::Format_RGB32, QImage::Format_ARGB32, QImage::Format_Indexed8}) {
        SCOPED_TRACE(int(format));
        const QString path =
            save(QStringLiteral("many%1.png").arg(int(format)), picture.convertToFormat(format));
        ASSERT_EQ(QImageReader(path).imageFormat(), format);
        const QImage third = store.pixmap(path, {32, 32}).toImage();
        ASSERT_EQ(third.size(), QSize(32, 32));
        int worst = 0;
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < 32; ++x) {
                const QRgb a = third.pixel(x, y), b = expected.pixel(x, y);
                worst = std::max({worst, std::abs(qRed(a) - qRed(b)),
                                  std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
            }
        }
        EXPECT_LE(worst, 2);
    }
}

TEST_F(PictureStoreTest, KeepsTheRecentWithinItsBudget) {
    const QString path = file(QStringLiteral("b.png"), 64, 64, grey);
    const qint64 one = 32 * 32 * 4;
    store.setBudget(2 * one);
    const QPixmap first = store.pixmap(path, {32, 32});
    const QPixmap second = store.pixmap(path, {32, 31});
    // The first asked for again is the more recent; a third pushes out the second.
    EXPECT_EQ(store.pixmap(path, {32, 32}).cacheKey(), first.cacheKey());
    store.pixmap(path, {31, 32});
    EXPECT_LE(store.bytesUsed(), 2 * one);
    EXPECT_EQ(store.pixmap(path, {32, 32}).cacheKey(), first.cacheKey());
    EXPECT_NE(store.pixmap(path, {32, 31}).cacheKey(), second.cacheKey());
    EXPECT_TRUE(store.pathOf(second).isEmpty());
}

// Decoded files and drawn texts share the one budget, the least recent going first of either.
TEST_F(PictureStoreTest, FilesAndTextsShareOneBudget) {
    const QString path = file(QStringLiteral("t.png"), 64, 64, grey);
    const qint64 one = 32 * 32 * 4;
    store.setBudget(2 * one);
    store.pixmap(path, {32, 32});
    const engine::TextLook look{QStringLiteral("Tak"),
                                engine::TextItem::systemFont(20),
                                Qt::white,
                                0,
                                Qt::AlignLeft,
                                QRectF(0, 0, 32, 32),
                                1,
                                true};
    const QImage drawn = store.text(look);
    ASSERT_EQ(drawn.size(), QSize(32, 32));
    EXPECT_EQ(store.bytesUsed(), 2 * one);
    EXPECT_EQ(store.text(look).cacheKey(), drawn.cacheKey());
    // Another text pushes out the file's picture, now the least recent.
    engine::TextLook other = look;
    other.text = QStringLiteral("Nie");
    store.text(other);
    EXPECT_EQ(store.bytesUsed(), 2 * one);
    EXPECT_TRUE(store.heldFiles().isEmpty());
    EXPECT_EQ(store.text(look).cacheKey(), drawn.cacheKey());
}

TEST_F(PictureStoreTest, ANewScaleDecodesAheadAgainAndLetsTheOldCopiesGo) {
    const QString a = file(QStringLiteral("a.png"), 60, 30, grey);
    const QString b = file(QStringLiteral("b.png"), 30, 30, grey);
    store.setAhead({{a, {20, 10}}, {b, {10, 10}}});
    store.setDisplayScale(2);
    EXPECT_TRUE(store.busy());
    // Asking for one under way waits for it (or decodes it here) rather than decoding twice.
    const QPixmap a2 = store.atDisplayScale(a, {20, 10});
    EXPECT_EQ(a2.size(), QSize(40, 20));
    EXPECT_EQ(store.pixmap(a, {40, 20}).cacheKey(), a2.cacheKey());
    store.atDisplayScale(b, {10, 10});
    EXPECT_FALSE(store.busy());
    EXPECT_EQ(store.bytesUsed(), (40 * 20 + 20 * 20) * 4);

    // A resize to a larger scale: the new copies come ahead, the old ones are let go.
    store.setDisplayScale(3);
    EXPECT_TRUE(store.busy());
    const QPixmap a3 = store.atDisplayScale(a, {20, 10});
    EXPECT_EQ(a3.size(), QSize(60, 30));
    store.atDisplayScale(b, {10, 10});
    EXPECT_FALSE(store.busy());
    EXPECT_EQ(store.bytesUsed(), (60 * 30 + 30 * 30) * 4);
    EXPECT_TRUE(store.pathOf(a2).isEmpty());
    EXPECT_EQ(store.pathOf(a3), a);
}

// What is wanted ahead is decoded once there is a scale, each at its size (an empty size for
// the file's own); a new list is decoded as it comes, and what it no longer wants goes.
TEST_F(PictureStoreTest, PicturesWantedAheadAreDecodedWithoutBeingAskedFor) {
    const QString a = file(QStringLiteral("a.png"), 60, 30, grey);
    const QString b = file(QStringLiteral("b.png"), 30, 30, grey);
    const QString c = file(QStringLiteral("c.png"), 12, 8, grey);
    store.setAhead({{a, {20, 10}}, {c, {}}});
    EXPECT_FALSE(store.busy());  // no window yet, no scale to decode for
    EXPECT_TRUE(store.heldFiles().isEmpty());
    store.setDisplayScale(2);
    store.settle();
    EXPECT_EQ(store.heldFiles(), (QSet<QString>{a, c}));
    EXPECT_EQ(store.bytesUsed(), (40 * 20 + 12 * 8) * 4);
    const int waits = store.waits();
    store.setAhead({{b, {10, 10}}, {c, {}}});
    store.settle();
    EXPECT_EQ(store.heldFiles(), (QSet<QString>{b, c}));
    EXPECT_EQ(store.bytesUsed(), (20 * 20 + 12 * 8) * 4);
    // Asked for now, each is there at once.
    EXPECT_EQ(store.atDisplayScale(b, {10, 10}).size(), QSize(20, 20));
    EXPECT_EQ(store.pixmap(c, {12, 8}).size(), QSize(12, 8));
    EXPECT_EQ(store.waits(), waits);
    // Not wanted ahead: decoded when asked for, and counted as waited for.
    store.atDisplayScale(a, {30, 10});
    EXPECT_EQ(store.waits(), waits + 1);
}

// An image drawn upright at a scale of the device is its copy at that size, put down 1:1: a
// pattern of single pixels keeps every one of them at the scale of its file, and is the
// store's halved copy at half that.
TEST_F(PictureStoreTest, AnImageIsDrawnFromTheCopyAtItsSizeOnTheDevice) {
    const QString path = file(QStringLiteral("c.png"), 16, 16, checker);
    engine::PictureScene scene(store);
    auto* item = new engine::ImageItem(store.pixmap(path, {8, 8}), {8, 8});
    scene.addItem(item);
    item->setPos(4, 4);
    auto render = [&](int scale) {
        QImage image(8 * scale, 8 * scale, QImage::Format_RGB32);
        image.fill(Qt::red);
        QPainter painter(&image);
        scene.render(&painter, QRectF(image.rect()), QRectF(0, 0, 8, 8));
        return image;
    };
    const QImage twice = render(2);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) ASSERT_EQ(twice.pixel(x, y), checker(x, y)) << x << "," << y;
    const QImage once = render(1);
    EXPECT_EQ(once, store.pixmap(path, {8, 8}).toImage().convertToFormat(QImage::Format_RGB32));
}

// A window resized to twice its scale draws its pictures from copies decoded at the new
// scale: a pattern of single pixels, grey when halved at the first size, comes out whole
// once its copy is in; until then the window shows the old copy rather than wait.
TEST_F(PictureStoreTest, AResizedWindowDrawsItsPicturesFromCopiesAtTheNewScale) {
    CheckerWindow w(file(QStringLiteral("d.png"), 32, 32, checker));
    PictureStore& store = w.stage.pictures();
    w.view.show();
    QApplication::processEvents();
    const double ratio = w.view.devicePixelRatioF();
    ASSERT_DOUBLE_EQ(store.displayScale(), ratio);
    if (ratio == 1) {
        EXPECT_FALSE(w.showsWholePattern());
    }

    // The first paint at the new scale waits for no decode: the old copy, scaled.
    w.resize(2);
    EXPECT_DOUBLE_EQ(store.displayScale(), 2 * ratio);
    EXPECT_FALSE(w.showsWholePattern());
    // The new copy comes in from a worker, and the window is drawn with it.
    store.settle();
    EXPECT_TRUE(w.showsWholePattern());
}

// Asked for by a window's paint, a picture not decoded yet comes from a worker, and the window
// is drawn again when it is in; one that cannot be decoded is not tried again on each paint.
TEST_F(PictureStoreTest, AWindowWaitingForAPictureIsDrawnAgainWhenItIsIn) {
    PaintedWindow window;
    const int shown = window.paints;
    store.repaintOnArrival(&window);
    const QString path = file(QStringLiteral("f.png"), 32, 32, grey);
    EXPECT_TRUE(store.ifReady(path, {16, 16}).isNull());
    EXPECT_TRUE(store.busy());
    store.settle();
    EXPECT_EQ(window.paints, shown + 1);
    EXPECT_EQ(store.ifReady(path, {16, 16}).size(), QSize(16, 16));

    const QString missing = dir_.filePath(QStringLiteral("missing.png"));
    EXPECT_TRUE(store.ifReady(missing, {4, 4}).isNull());
    store.settle();
    EXPECT_TRUE(store.ifReady(missing, {4, 4}).isNull());
    EXPECT_FALSE(store.busy());
    // Decoded ahead without a window waiting: no repaint.
    const int before = window.paints;
    store.setAhead({{path, {10, 10}}});
    store.setDisplayScale(2);
    store.settle();
    EXPECT_EQ(window.paints, before);
}

// A window edge dragged: the scale changes at every step. The launch's scale decodes ahead at
// once; the passing scales wait until one holds, and the window is drawn again then, with the
// copies of the scale it came to.
TEST_F(PictureStoreTest, AScaleThatKeepsChangingIsDecodedForOnceItHolds) {
    PaintedWindow window;
    store.repaintOnArrival(&window);
    const QString path = file(QStringLiteral("g.png"), 64, 64, grey);
    store.setAhead({{path, {16, 16}}});
    store.setDisplayScale(1.25);
    store.settle();
    ASSERT_EQ(store.ifReady(path, {20, 20}).size(), QSize(20, 20));
    const int before = window.paints;
    for (const double scale : {1.5, 2.0, 2.5}) {
        store.setDisplayScale(scale);
        EXPECT_TRUE(store.busy());
        EXPECT_TRUE(store.ifReady(path, (QSizeF(16, 16) * scale).toSize()).isNull());
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(window.paints, before);
    store.settle();
    EXPECT_FALSE(store.busy());
    EXPECT_GT(window.paints, before);
    EXPECT_EQ(store.ifReady(path, {40, 40}).size(), QSize(40, 40));
    EXPECT_EQ(store.bytesUsed(), 40 * 40 * 4);
}

// A window moved from a screen of pixel ratio 1 to one of ratio 2 is not resized, yet its
// pictures now cover twice the pixels: the store moves to the new scale, and the pattern of
// single pixels comes out whole. Two such screens exist in the unit_tests_two_screens run.
TEST_F(PictureStoreTest, AWindowMovedToAScreenOfTwiceThePixelRatioTakesTheNewScale) {
    QScreen* one = nullptr;
    QScreen* two = nullptr;
    for (QScreen* screen : QGuiApplication::screens()) {
        if (screen->devicePixelRatio() == 1) one = screen;
        if (screen->devicePixelRatio() == 2) two = screen;
    }
    if (!one || !two) {
        if (qEnvironmentVariableIsSet("AMORIFA_TWO_SCREENS"))
            FAIL() << "the platform did not make the two screens asked for";
        GTEST_SKIP() << "needs a screen of ratio 1 and one of ratio 2";
    }
    CheckerWindow w(file(QStringLiteral("e.png"), 32, 32, checker));
    PictureStore& store = w.stage.pictures();
    w.view.show();
    w.view.windowHandle()->setScreen(one);
    QApplication::processEvents();
    ASSERT_DOUBLE_EQ(store.displayScale(), 1);
    EXPECT_FALSE(w.showsWholePattern());

    w.view.windowHandle()->setScreen(two);
    EXPECT_DOUBLE_EQ(w.view.devicePixelRatioF(), 2);
    EXPECT_DOUBLE_EQ(store.displayScale(), 2);
    store.settle();
    EXPECT_TRUE(w.showsWholePattern());
}

}  // namespace
