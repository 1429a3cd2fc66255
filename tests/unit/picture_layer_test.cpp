#include "engine/pictures/picture_layer.h"
#include "engine/stage/items.h"

#include <QApplication>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QImage>
#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

// A picture that notes where on a window each of its paints there could reach: the window's
// region to repaint, cut by the painter's clip.
struct Backdrop final : engine::ImageItem {
    using engine::ImageItem::ImageItem;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option,
               QWidget* widget) override {
        if (dynamic_cast<QWidget*>(painter->device())) {
            QRegion reach = painter->paintEngine()->systemClip();
            if (painter->hasClipping())
                reach &= painter->deviceTransform().map(painter->clipRegion());
            painted += reach;
        }
        engine::ImageItem::paint(painter, option, widget);
    }
    QRegion painted;
};

// A background of stripes and, over it, three pictures with soft edges turned three ways:
// drawn by the scene, or by a layer of the pictures over the background.
struct Flower {
    explicit Flower(bool layered) {
        QImage stripes(240, 240, QImage::Format_RGB32);
        for (int y = 0; y < stripes.height(); ++y)
            for (int x = 0; x < stripes.width(); ++x)
                stripes.setPixel(x, y, qRgb((x * 7) % 256, (y * 5) % 256, (x + y) % 256));
        root = new engine::Node;
        scene.addItem(root);
        background = new Backdrop(QPixmap::fromImage(stripes), {240, 240}, root);
        background->setPos(120, 120);
        QImage petal(40, 80, QImage::Format_ARGB32_Premultiplied);
        for (int y = 0; y < petal.height(); ++y)
            for (int x = 0; x < petal.width(); ++x)
                petal.setPixelColor(x, y, QColor(255, 255 - 3 * y, 4 * x, 80 + 2 * y));
        QGraphicsItem* parent = root;
        if (layered) {
            layer = new engine::PictureLayer(QRectF(10, 10, 220, 220), root);
            layer->setBackdrop(background);
            parent = layer;
        }
        for (const double angle : {0.0, 17.0, -33.0, 90.0}) {
            auto* p = new engine::ImageItem(QPixmap::fromImage(petal), {37, 75}, parent);
            p->setAnchor(engine::Anchor::BottomCentre);
            p->setPos(120, 120);
            p->setRotation(angle);
            if (layer) layer->adopt(p);
            petals.push_back(p);
        }
        above = new engine::ImageItem(QPixmap::fromImage(petal), {20, 20}, root);
        above->setPos(120, 120);
    }
    QImage render(double scale) {
        QImage image(QSize(240, 240) * scale, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::black);
        QPainter painter(&image);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
        scene.render(&painter, QRectF(image.rect()), QRectF(0, 0, 240, 240));
        return image;
    }
    QGraphicsScene scene;
    engine::Node* root = nullptr;
    Backdrop* background = nullptr;
    engine::PictureLayer* layer = nullptr;
    std::vector<engine::ImageItem*> petals;
    engine::ImageItem* above = nullptr;
};

// A window on a scene, shown offscreen, and what it shows.
struct Window {
    explicit Window(QGraphicsScene& scene) : view(&scene) {
        view.setFrameShape(QFrame::NoFrame);
        view.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view.setSceneRect(0, 0, 240, 240);
        view.resize(240, 240);
        view.show();
        QApplication::processEvents();
    }
    QImage shot() {
        return view.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }
    QGraphicsView view;
};

// How many pixels differ, and by how much at most in one channel.
std::pair<int, int> difference(const QImage& a, const QImage& b) {
    EXPECT_EQ(a.size(), b.size());
    int pixels = 0, most = 0;
    for (int y = 0; y < std::min(a.height(), b.height()); ++y)
        for (int x = 0; x < std::min(a.width(), b.width()); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            const int d = std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                    std::abs(qBlue(p) - qBlue(q))});
            if (d > 0) ++pixels;
            most = std::max(most, d);
        }
    return {pixels, most};
}

TEST(PictureLayer, DrawsWhatQPainterDrawsOnTheGuiThread) {
    // The scene drawing the same pictures itself, with QPainter on the GUI thread, is the
    // reference: rendered into a picture at three scales (the largest in bands) and shown in
    // a window, the layer gives the same pixels. Where two bands meet, the soft edge of a
    // picture may take or leave a pixel of next to no alpha: a level off, here and there. Seen
    // through (fading), the layer blends its image instead of copying it, which rounds the
    // pictures' edges twice: up to two levels off, anywhere.
    struct Case {
        const char* what;
        double scale;  // 0: in a window
        double opacity;
        int levels;
        int pixelsPerMille;
    };
    for (const Case& c :
         {Case{"picture 1x", 1, 1, 0, 0}, Case{"picture 2x", 2, 1, 0, 0},
          Case{"picture 4x, in bands", 4, 1, 1, 1}, Case{"window", 0, 1, 0, 0},
          Case{"picture, fading", 1, 0.5, 2, 1000}, Case{"window, fading", 0, 0.5, 2, 1000}}) {
        SCOPED_TRACE(c.what);
        Flower direct(false), layered(true);
        direct.root->setOpacity(c.opacity);
        layered.root->setOpacity(c.opacity);
        QImage a, b;
        if (c.scale > 0) {
            a = direct.render(c.scale);
            b = layered.render(c.scale);
        } else {
            Window one(direct.scene), other(layered.scene);
            a = one.shot();
            b = other.shot();
        }
        const auto [pixels, most] = difference(a, b);
        EXPECT_LE(most, c.levels);
        EXPECT_LE(pixels, a.width() * a.height() * c.pixelsPerMille / 1000);
        EXPECT_GE(layered.layer->renders(), 1);
        // What lies above the layer stays above it.
        const QPoint middle(a.width() / 2, a.height() / 2 - 2);
        EXPECT_LE(difference(a.copy(QRect(middle, QSize(1, 1))), b.copy(QRect(middle, QSize(1, 1))))
                      .second,
                  c.levels);
    }
}

TEST(PictureLayer, PaintsItsImageAgainOnlyWhenAPictureInItChanges) {
    Flower layered(true), direct(false);
    Window window(layered.scene);
    const int first = layered.layer->renders();
    ASSERT_GE(first, 1);
    // Only what lies above it changed: the image is copied again as it was.
    layered.above->setPos(125, 122);
    window.view.viewport()->repaint();
    EXPECT_EQ(layered.layer->renders(), first);
    // A picture in it turned: painted anew, and the window shows the turn.
    layered.petals[1]->setRotation(40);
    direct.petals[1]->setRotation(40);
    direct.above->setPos(125, 122);
    window.view.viewport()->repaint();
    EXPECT_EQ(layered.layer->renders(), first + 1);
    Window reference(direct.scene);
    EXPECT_LE(difference(window.shot(), reference.shot()).second, 1);
}

TEST(PictureLayer, AFrameRepaintsTheLayersRectAsOneRectangle) {
    // However many of its pictures move, the window repaints the layer's rect in one piece,
    // not a rectangle for each picture.
    struct Regions final : QObject {
        bool eventFilter(QObject*, QEvent* event) override {
            if (event->type() == QEvent::Paint)
                painted.push_back(static_cast<QPaintEvent*>(event)->region());
            return false;
        }
        std::vector<QRegion> painted;
    };
    Flower layered(true);
    Window window(layered.scene);
    Regions regions;
    window.view.viewport()->installEventFilter(&regions);
    layered.petals[0]->setRotation(12);
    layered.petals[2]->setRotation(-50);
    layered.petals[3]->setPos(118, 124);
    QApplication::processEvents();
    ASSERT_EQ(regions.painted.size(), 1u);
    const QRegion& region = regions.painted.front();
    EXPECT_EQ(region.rectCount(), 1);
    // The layer's rect, give or take the two pixels the view adds round what changed.
    EXPECT_TRUE(region.boundingRect().contains(QRect(10, 10, 220, 220)));
    EXPECT_TRUE(QRect(8, 8, 224, 224).contains(region.boundingRect()));
}

TEST(PictureLayer, TheBackdropIsNotDrawnOnTheWindowWhereTheLayerCoversIt) {
    // A frame of the layer on a window copies the backdrop's part once, in the layer's image,
    // and the backdrop draws only the edge the view repaints round it; seen through, the
    // backdrop is drawn whole under the blended image. Either way the window shows what the
    // scene drawing the pictures itself shows.
    for (const double opacity : {1.0, 0.5}) {
        SCOPED_TRACE(opacity);
        Flower layered(true), direct(false);
        layered.root->setOpacity(opacity);
        direct.root->setOpacity(opacity);
        Window window(layered.scene), reference(direct.scene);
        layered.background->painted = QRegion();
        layered.petals[1]->setRotation(40);
        direct.petals[1]->setRotation(40);
        QApplication::processEvents();
        ASSERT_FALSE(layered.background->painted.isEmpty());
        const QRect inside = QRect(10, 10, 220, 220).adjusted(1, 1, -1, -1);
        if (opacity >= 1) {
            EXPECT_TRUE((layered.background->painted & inside).isEmpty());
            EXPECT_TRUE(QRect(8, 8, 224, 224).contains(layered.background->painted.boundingRect()));
        } else {
            EXPECT_TRUE(layered.background->painted.contains(inside));
        }
        const auto [pixels, most] = difference(window.shot(), reference.shot());
        EXPECT_LE(most, opacity >= 1 ? 0 : 2);
    }
}

TEST(PictureLayer, AReleasedPictureIsDrawnByTheSceneRightAboveTheLayer) {
    Flower layered(true);
    engine::ImageItem* petal = layered.petals[2];
    const QPointF at = petal->scenePos();
    layered.layer->release(petal, layered.root);
    EXPECT_EQ(petal->parentItem(), layered.root);
    EXPECT_EQ(petal->scenePos(), at);
    EXPECT_EQ(petal->graphicsEffect(), nullptr);
    const QList<QGraphicsItem*> order = layered.root->childItems();
    EXPECT_EQ(order.indexOf(petal), order.indexOf(layered.layer) + 1);
    EXPECT_LT(order.indexOf(petal), order.indexOf(layered.above));
    // Out of the layer's rect it shows, drawn by the scene.
    const QImage before = layered.render(1);
    petal->setPos(20, 230);
    const QImage after = layered.render(1);
    EXPECT_GT(difference(before, after).first, 200);
    Flower direct(false);
    direct.petals[2]->setPos(20, 230);
    const auto [pixels, most] = difference(after, direct.render(1));
    // Above the pictures made after it now, where the two overlap: nowhere, once it is away.
    EXPECT_LE(most, 1);
    EXPECT_LE(pixels, 60);
}

}  // namespace
