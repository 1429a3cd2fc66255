// The pictures a screen draws are decoded while the screen before it shows, and a launch
// decodes only what its first screens need.
#include "support/answers.h"
#include "support/app_driver.h"

#include "engine/pictures/picture_store.h"
#include "engine/stage/stage.h"
#include "kit/art_ahead.h"

#include <QCoreApplication>
#include <QDir>
#include <QImageReader>

#include <gtest/gtest.h>

namespace {

// A window of normal density: decodes ahead are made for it.
struct Window {
    Window() : d(AppDriver::Options{}), pictures(d.app().stage().pictures()) {
        pictures.setDisplayScale(1.5);
    }
    AppDriver d;
    engine::PictureStore& pictures;
};

void settle(AppDriver& d, engine::PictureStore& pictures) {
    d.settle();
    pictures.settle();
    d.settle();
}

}  // namespace

// Every move a screen can make: the screen coming in finds its pictures decoded, in both
// languages, whatever background it draws.
TEST(ArtAhead, EveryScreenComesInWithItsPicturesDecoded) {
    Window window;
    AppDriver& d = window.d;
    d.launch();
    auto& scenes = d.app().scenes();
    int moves = 0;
    for (const QString& from : scenes.names()) {
        const ArtAhead::Plan* plan = d.app().ahead().planOf(from);
        ASSERT_NE(plan, nullptr) << qPrintable(from);
        const bool english = from.endsWith(QStringLiteral("_angielski"));
        for (const QString& base : plan->next) {
            QString to = english ? base + QStringLiteral("_angielski") : base;
            if (!scenes.has(to)) to = base;  // a screen of one language (the first run's)
            SCOPED_TRACE(qPrintable(from + QStringLiteral(" -> ") + to));
            // Nothing held from before: only what the plan decodes ahead.
            window.pictures.clear();
            support::answerFor(d.state(), from);
            scenes.go(from, engine::Transition::None, 0);
            // Before the clock runs: the loading screen moves on by itself.
            window.pictures.settle();
            settle(d, window.pictures);
            const int waits = window.pictures.waits();
            support::answerFor(d.state(), to);
            scenes.go(to, engine::Transition::SlideLeft, 600);
            settle(d, window.pictures);
            EXPECT_EQ(window.pictures.waits(), waits);
            ++moves;
        }
    }
    EXPECT_GT(moves, 50);
}

// The launch decodes the art of the loading screen, of the first menu and of the screens the
// menu leads to: no sign, number, petal or heart picture, whatever the app holds.
TEST(ArtAhead, TheLaunchDecodesOnlyWhatItsFirstScreensNeed) {
    Window window;
    AppDriver& d = window.d;
    // Polish chosen before: the launch goes to the menu.
    d.writeDocument(QStringLiteral("zgodakalkulatorp.txt"), "100");
    d.writeDocument(QStringLiteral("zgodakalkulatora.txt"), "0");
    d.launch();
    settle(d, window.pictures);
    ASSERT_EQ(d.screen(), QStringLiteral("wybor"));
    const QSet<QString> held = window.pictures.heldFiles();
    // The loading screen's hearts, shown no more and by no screen near, are let go.
    EXPECT_FALSE(held.contains(QStringLiteral(":/hearts2.png")));
    EXPECT_TRUE(held.contains(QStringLiteral(":/heartsw3.png")));
    EXPECT_TRUE(held.contains(QStringLiteral(":/stokrotka.png")));  // the daisy's first screen
    for (const QString& file : held)
        for (const char* never :
             {"/1.png", "/9.png", "baran1", "rat.png", "platek1", "filled", "bars3"})
            EXPECT_FALSE(file.contains(QLatin1String(never))) << qPrintable(file);
    // The menu's background and the one drawn ahead for the next screen: two of the nine.
    int backgrounds = 0;
    for (const QString& file : held) backgrounds += file.startsWith(QStringLiteral(":/tlo"));
    EXPECT_LE(backgrounds, 2);
}

// A dense window (three pixels a unit, the art at its full size): a screen at rest keeps its
// own art and the next screen's background, not that of every screen it leads to; a tap on a
// button decodes the art of the screen it leads to during its press, and that screen comes in
// without waiting.
TEST(ArtAhead, ADenseWindowDecodesTheNextScreensArtOnceAButtonLeadsThere) {
    AppDriver d;
    engine::PictureStore& pictures = d.app().stage().pictures();
    pictures.setDisplayScale(3);
    d.writeDocument(QStringLiteral("zgodakalkulatorp.txt"), "100");
    d.writeDocument(QStringLiteral("zgodakalkulatora.txt"), "0");
    d.launch();
    settle(d, pictures);
    ASSERT_EQ(d.screen(), QStringLiteral("wybor"));
    const auto holds = [&pictures](const char* name) {
        return pictures.heldFiles().contains(QStringLiteral(":/") + QLatin1String(name));
    };
    EXPECT_TRUE(holds("heartsw3.png"));
    // Neither the daisy's first screen's picture nor the settings' badge, nor the loading
    // screen's hearts: no screen near shows them.
    EXPECT_FALSE(holds("stokrotka.png"));
    EXPECT_FALSE(holds("google-play.png"));
    EXPECT_FALSE(holds("hearts2.png"));
    int backgrounds = 0;
    for (const QString& file : pictures.heldFiles())
        backgrounds += file.startsWith(QStringLiteral(":/tlo"));
    EXPECT_EQ(backgrounds, 1);

    struct Move {
        const char* tap;
        const char* opens;
        const char* art;  // what the screen coming in draws that the one before does not
    };
    const Move moves[] = {{"Kocha Nie Kocha", "kocha_nie_kocha", "stokrotka.png"},
                          {"Start", "kocha_nie_kocha_wyniki", "platek1.png"},
                          {"settings", "ustawienia_aplikacja", "google-play.png"},
                          {"home", "wybor", "heartsw3.png"}};
    for (const Move& move : moves) {
        SCOPED_TRACE(move.tap);
        settle(d, pictures);
        const int waits = pictures.waits();
        ASSERT_TRUE(d.tap(QString::fromUtf8(move.tap)));
        // The press runs 150 ms, while the workers decode.
        pictures.settle();
        d.settle();
        ASSERT_EQ(d.screen(), QString::fromUtf8(move.opens));
        EXPECT_EQ(pictures.waits(), waits);
        EXPECT_TRUE(holds(move.art));
    }
}

// A window edge dragged across scales never waits for a decode: every picture, the masked
// heart among them, shows its old copy scaled until the scale holds and the new one is in.
TEST(ArtAhead, AWindowEdgeDraggedNeverWaitsForADecode) {
    AppDriver d;
    engine::PictureStore& pictures = d.app().stage().pictures();
    engine::StageView view(d.app().stage());
    view.resize(3 * 544, 3 * 846);
    view.show();
    QCoreApplication::processEvents();
    support::answerFor(d.state(), QStringLiteral("imiona_wyniki"));
    d.app().scenes().go(QStringLiteral("imiona_wyniki"), engine::Transition::None, 0);
    settle(d, pictures);
    view.viewport()->grab();
    pictures.settle();
    view.viewport()->grab();
    const int waits = pictures.waits();
    for (int step = 1; step <= 5; ++step) {
        view.resize(3 * 544 + 41 * step, 3 * 846 + 61 * step);
        view.viewport()->grab();
        QCoreApplication::processEvents();
    }
    EXPECT_TRUE(pictures.busy());
    pictures.settle();
    view.viewport()->grab();
    EXPECT_EQ(pictures.waits(), waits);
}

// Each picture of the art has its twin at half its size, which a window of normal density
// decodes instead, and which looks the same there.
TEST(ArtAhead, EveryPictureHasItsTwinAtHalfItsSize) {
    const QStringList files = QDir(QStringLiteral(":/")).entryList({QStringLiteral("*.png")});
    ASSERT_GT(files.size(), 50);
    for (const QString& name : files) {
        SCOPED_TRACE(qPrintable(name));
        const QSize full = QImageReader(QStringLiteral(":/") + name).size();
        const QSize half = QImageReader(QStringLiteral(":/half/") + name).size();
        ASSERT_TRUE(half.isValid());
        EXPECT_LE(std::abs(half.width() * 2 - full.width()), 1);
        EXPECT_LE(std::abs(half.height() * 2 - full.height()), 1);
    }
    for (const char* name : {"tlo3.png", "baran1.png", "b3.png"}) {
        SCOPED_TRACE(name);
        const QString path = QStringLiteral(":/") + QLatin1String(name);
        const QSize pixels = QImageReader(path).size() / 3;  // a window of 1 pixel a unit
        const QImage fromFull =
            QImage(path)
                .convertToFormat(QImage::Format_ARGB32_Premultiplied)
                .scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        engine::PictureStore store;
        const QImage decoded =
            store.pixmap(path, pixels).toImage().convertToFormat(fromFull.format());
        ASSERT_EQ(decoded.size(), pixels);
        double sum = 0;
        for (int y = 0; y < pixels.height(); ++y)
            for (int x = 0; x < pixels.width(); ++x) {
                const QRgb a = fromFull.pixel(x, y), b = decoded.pixel(x, y);
                sum += std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) +
                       std::abs(qBlue(a) - qBlue(b)) + std::abs(qAlpha(a) - qAlpha(b));
            }
        EXPECT_LT(sum / (4.0 * pixels.width() * pixels.height()), 2.0);
    }
}
