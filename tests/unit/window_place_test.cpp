#include "system/window_place.h"

#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

struct WindowPlaceTest : ::testing::Test {
    QTemporaryDir dir;
    QSettings settings{dir.filePath(QStringLiteral("desktop.ini")), QSettings::IniFormat};
    const QString key = QStringLiteral("window/geometry");
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();

    // A window as the app makes it: a minimum size, then its place restored.
    std::unique_ptr<QWidget> launch(QSize firstSize = {400, 600}) {
        auto window = std::make_unique<QWidget>();
        window->setMinimumSize(320, 480);
        auto* place = new sys::WindowPlace(*window, settings, key);
        place->setParent(window.get());
        place->restore(firstSize);
        return window;
    }
};

TEST_F(WindowPlaceTest, FirstLaunchGetsItsFirstSizeCentredOnTheScreen) {
    auto window = launch();
    EXPECT_EQ(window->size(), QSize(400, 600));
    EXPECT_EQ(window->geometry().center(), screen.center());
    // Never smaller than the window allows.
    auto tiny = launch({100, 100});
    EXPECT_EQ(tiny->size(), QSize(320, 480));
}

TEST_F(WindowPlaceTest, NextLaunchOpensWhereTheWindowWasClosed) {
    {
        auto window = launch();
        window->show();
        window->setGeometry(screen.left() + 40, screen.top() + 30, 500, 720);
        window->close();
    }
    auto again = launch();
    EXPECT_EQ(again->size(), QSize(500, 720));
    EXPECT_EQ(again->geometry().topLeft(), screen.topLeft() + QPoint(40, 30));
}

TEST_F(WindowPlaceTest, AnUnreadablePlaceIsPlacedAfreshAndOneOffEveryScreenComesBack) {
    settings.setValue(key, QByteArray("not a geometry"));
    auto garbled = launch();
    EXPECT_EQ(garbled->size(), QSize(400, 600));
    EXPECT_EQ(garbled->geometry().center(), screen.center());

    {
        // Kept on a monitor that has since gone.
        QWidget far;
        far.setGeometry(screen.right() + 5000, screen.bottom() + 5000, 450, 650);
        settings.setValue(key, far.saveGeometry());
    }
    auto lost = launch();
    EXPECT_EQ(lost->size(), QSize(450, 650));
    EXPECT_TRUE(screen.contains(lost->frameGeometry()));
}

}  // namespace
