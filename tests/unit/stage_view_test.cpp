#include "engine/stage/items.h"
#include "engine/stage/stage.h"

#include <QApplication>
#include <QEvent>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

constexpr QRgb kBars = 0xff180814;  // the window's colour around the stage

// A stage on a window of its own, with one screen's root to put things on.
struct Window {
    explicit Window(QSize size) : view(stage) {
        root = new engine::Node(stage.screens());
        view.resize(size);
        view.show();
        for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
    }
    // What the window's paint draws, over white: nothing beneath it is filled first.
    QImage shot() {
        QImage image(view.viewport()->size(), QImage::Format_RGB32);
        image.fill(Qt::white);
        view.viewport()->render(&image, {}, {}, QWidget::DrawChildren);
        return image;
    }
    // A picture of one colour, opaque or not, over a rectangle of the stage.
    engine::ImageItem* picture(QColor colour, QRectF where, QGraphicsItem* parent = nullptr) {
        QImage art(
            8, 8,
            colour.alpha() == 255 ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied);
        art.fill(colour);
        auto* item =
            new engine::ImageItem(QPixmap::fromImage(art), where.size(), parent ? parent : root);
        item->setPos(where.center());
        return item;
    }
    engine::Stage stage;
    engine::StageView view;
    engine::Node* root;
};

bool near(QRgb a, QRgb b, int levels) {
    return std::abs(qRed(a) - qRed(b)) <= levels && std::abs(qGreen(a) - qGreen(b)) <= levels &&
           std::abs(qBlue(a) - qBlue(b)) <= levels;
}

// Counts the pixels of each kind, and those that are none of them.
struct Census {
    Census(const QImage& shot, const std::vector<QRgb>& kinds) : count(kinds.size()) {
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x) {
                const QRgb p = shot.pixel(x, y);
                const auto it =
                    std::find_if(kinds.begin(), kinds.end(), [p](QRgb k) { return near(p, k, 2); });
                if (it == kinds.end())
                    ++other;
                else
                    ++count[std::size_t(it - kinds.begin())];
            }
    }
    std::vector<int> count;
    int other = 0;
};

// A screen's background covers most of the window: the bars' colour is not put beneath it,
// only around it. Whatever the background's place (a slide moves it by fractions of a pixel)
// no pixel is left unpainted, and a background seen through (a fade) has the bars' colour
// beneath it after all.
TEST(StageView, FillsWithTheBarsColourOnlyWhatNoOpaquePictureCovers) {
    Window w({700, 900});  // wider than the stage: bars left and right
    const QRectF stageArea = w.stage.visibleRect();
    auto* background = w.picture(QColor(20, 160, 60), QRectF(-28, -42, 600, 900));
    for (const double x : {0.0, 0.3, 17.5, 200.25, -100.6}) {
        SCOPED_TRACE(x);
        w.root->setPos(x, 0);
        const Census census(w.shot(), {kBars, qRgb(20, 160, 60)});
        EXPECT_EQ(census.other, 0);
        EXPECT_GT(census.count[0], 0);
        EXPECT_GT(census.count[1], 100 * 800);
    }
    w.root->setPos(0, 0);
    w.root->setOpacity(0.5);
    const QRgb half =
        qRgb((qRed(kBars) + 20) / 2, (qGreen(kBars) + 160) / 2, (qBlue(kBars) + 60) / 2);
    const Census faded(w.shot(), {kBars, half});
    EXPECT_EQ(faded.other, 0);
    EXPECT_GT(faded.count[1], 500 * 800);
    // A picture with transparency, or one turned, hides nothing beneath it either.
    w.root->setOpacity(1);
    background->hide();
    w.picture(QColor(0, 0, 0, 0), QRectF(stageArea));
    EXPECT_EQ(Census(w.shot(), {kBars}).other, 0);
    auto* turned = w.picture(QColor(20, 160, 60), QRectF(100, 100, 200, 200));
    turned->setRotation(30);
    const Census tilted(w.shot(), {kBars, qRgb(20, 160, 60)});
    EXPECT_GT(tilted.count[0], 0);
    EXPECT_GT(tilted.count[1], 150 * 150);
}

// Large text on a window: its picture is drawn once (on a worker as soon as the text is made,
// or by the window's paint should that come first), and the window shows the text as a picture
// rendered apart shows it. A second text alike, as a screen built again has, shows at once. A
// window edge dragged to a new scale shows the picture of the old one, scaled, until the scale
// holds and the new one is in.
TEST(StageView, LargeTextIsDrawnOnceAsAPictureAndHeldWhileTheScaleMoves) {
    Window w({int(2 * engine::Stage::kWidth), int(2 * (engine::Stage::kHeight + 30)) + 10});
    const QString words = QStringLiteral("Kocha Nie Kocha");
    auto* text = new engine::TextItem(words, 40, w.root);
    text->setPos(200, 300);
    auto region = [&w](const engine::TextItem* item) {
        const QRect where = w.view.mapFromScene(item->sceneBoundingRect()).boundingRect();
        return w.shot().copy(where);
    };
    // What the text looks like rendered apart (into a picture), on the window's background.
    auto apart = [&w](engine::TextItem* item) {
        const QRect where = w.view.mapFromScene(item->sceneBoundingRect()).boundingRect();
        QImage image(where.size(), QImage::Format_RGB32);
        image.fill(kBars);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::TextAntialiasing);
        painter.setTransform(item->sceneTransform() * w.view.viewportTransform() *
                             QTransform::fromTranslate(-where.left(), -where.top()));
        item->paint(&painter, nullptr, nullptr);
        return image;
    };
    auto unlike = [](const QImage& a, const QImage& b) {
        int n = 0;
        for (int y = 0; y < std::min(a.height(), b.height()); ++y)
            for (int x = 0; x < std::min(a.width(), b.width()); ++x)
                n += std::abs(qGray(a.pixel(x, y)) - qGray(b.pixel(x, y))) > 24;
        return n;
    };
    auto lit = [](const QImage& image) {
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) n += qGray(image.pixel(x, y)) > 128;
        return n;
    };
    ASSERT_GT(w.stage.pictures().displayScale() * 40, 64);
    const QImage drawn = region(text);
    const int glyphs = lit(drawn);
    EXPECT_GT(glyphs, 2000);
    EXPECT_LE(unlike(drawn, apart(text)), glyphs / 50);

    auto* again = new engine::TextItem(words, 40, w.root);
    again->setPos(200, 500);
    EXPECT_EQ(unlike(region(again), drawn), 0);
    EXPECT_FALSE(w.stage.pictures().busy());

    // Two steps of the drag in a row: the passing scale is never drawn for, and the window's
    // events meanwhile bring nothing new. The hold is made long here, so that a slow machine's
    // own steps cannot outlast it; settle() ends it.
    w.stage.pictures().setHold(60 * 60 * 1000);
    w.view.resize(w.view.width() * 5 / 4, w.view.height() * 5 / 4);
    region(text);
    w.view.resize(w.view.width() * 6 / 5, w.view.height() * 6 / 5);
    const QImage dragged = region(text);
    EXPECT_TRUE(w.stage.pictures().busy());
    QCoreApplication::processEvents();
    EXPECT_EQ(unlike(region(text), dragged), 0);
    w.stage.pictures().settle();
    const QImage settled = region(text);
    EXPECT_GT(lit(dragged), lit(settled) / 2);
    EXPECT_GT(unlike(dragged, settled), 0);
    EXPECT_LE(unlike(settled, apart(text)), lit(settled) / 50);
}

}  // namespace

// What need not be on the first frame begins once it has been painted: told once, from the
// event loop after that paint, never from inside a paint, and not for the frames after.
TEST(StageView, TellsOnceWhenItsFirstFrameHasBeenPainted) {
    struct CountingView final : engine::StageView {
        using StageView::StageView;
        void paintEvent(QPaintEvent* event) override {
            painting = true;
            StageView::paintEvent(event);
            painting = false;
            ++paints;
        }
        bool painting = false;
        int paints = 0;
    };
    engine::Stage stage;
    CountingView view(stage);
    int told = 0;
    int paintsWhenTold = -1;
    QObject::connect(&view, &engine::StageView::firstFramePainted, [&] {
        EXPECT_FALSE(view.painting);
        ++told;
        paintsWhenTold = view.paints;
    });
    view.resize(200, 300);
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
    EXPECT_EQ(told, 0);  // never shown, never painted
    view.show();
    for (int i = 0; i < 20 && told == 0; ++i) QCoreApplication::processEvents();
    ASSERT_EQ(told, 1);
    EXPECT_GE(paintsWhenTold, 1);
    view.viewport()->repaint();
    view.viewport()->update();
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
    EXPECT_GT(view.paints, paintsWhenTold);
    EXPECT_EQ(told, 1);
}
