#include "system/window_place.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>
#include <QWidget>

#include <functional>

#include <sys/stat.h>

#include <gtest/gtest.h>

namespace {

struct WindowPlaceTest : ::testing::Test {
    QTemporaryDir dir;
    QSettings settings{dir.filePath(QStringLiteral("desktop.ini")), QSettings::IniFormat};
    const QString key = QStringLiteral("window/geometry");
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // The room for a window's content there: a window that has no title bar and frame yet is
    // given room for them (a title bar of 40 pixels, a frame of 4).
    const QRect room = screen.marginsRemoved(QMargins(4, 40, 4, 4));

    // A window as the app makes it: a minimum size, then its place restored.
    std::unique_ptr<QWidget> launch(QSize firstSize = {400, 600}, QSize minimum = {320, 480}) {
        auto window = std::make_unique<QWidget>();
        window->setMinimumSize(minimum);
        auto* place = new sys::WindowPlace(*window, &settings, key);
        place->setParent(window.get());
        place->restore(firstSize);
        return window;
    }
};

TEST_F(WindowPlaceTest, FirstLaunchGetsItsFirstSizeCentredOnTheScreen) {
    auto window = launch();
    EXPECT_EQ(window->size(), QSize(400, 600));
    EXPECT_EQ(window->geometry().center(), room.center());
    // Never smaller than the window allows.
    auto tiny = launch({100, 100});
    EXPECT_EQ(tiny->size(), QSize(320, 480));
}

TEST_F(WindowPlaceTest, NextLaunchOpensWhereTheWindowWasClosed) {
    {
        auto window = launch();
        window->show();
        window->setGeometry(screen.left() + 40, screen.top() + 50, 500, 720);
        window->close();
    }
    auto again = launch();
    EXPECT_EQ(again->size(), QSize(500, 720));
    EXPECT_EQ(again->geometry().topLeft(), screen.topLeft() + QPoint(40, 50));
}

TEST_F(WindowPlaceTest, AnUnreadablePlaceIsPlacedAfreshAndOneOffEveryScreenComesBack) {
    settings.setValue(key, QByteArray("not a geometry"));
    auto garbled = launch();
    EXPECT_EQ(garbled->size(), QSize(400, 600));
    EXPECT_EQ(garbled->geometry().center(), room.center());

    {
        // Kept on a monitor that has since gone.
        QWidget far;
        far.setGeometry(screen.right() + 5000, screen.bottom() + 5000, 450, 650);
        settings.setValue(key, far.saveGeometry());
    }
    auto lost = launch();
    EXPECT_EQ(lost->size(), QSize(450, 650));
    EXPECT_TRUE(room.contains(lost->geometry()));
}

// Whatever was kept, the window opens on its screen's free area, its title bar and frame
// counted: a size from a larger monitor,
// an absurd one from a damaged file, a place half off the edge, a minimum size larger than the
// screen (a large scale factor) all end as a window wholly on the screen.
TEST_F(WindowPlaceTest, WhateverIsKeptTheWindowFitsItsScreen) {
    struct Case {
        const char* what;
        QRect kept;  // empty: nothing kept
        QSize minimum;
        QSize expected;  // the size it opens at; empty: the screen's free area bounds it
    };
    const QSize area = screen.size();
    const Case cases[] = {
        {"kept on a larger monitor", {screen.topLeft(), QSize(3000, 3000)}, {320, 480}, {}},
        {"a damaged file's size", {screen.topLeft(), QSize(99999, 99999)}, {320, 480}, {}},
        {"half off the right edge",
         {screen.right() - 100, screen.top() + 10, 340, 500},
         {320, 480},
         {340, 500}},
        {"above the top",
         {screen.left() + 10, screen.top() - 400, 340, 500},
         {320, 480},
         {340, 500}},
        {"a minimum larger than the screen",
         {screen.topLeft(), QSize(area.width() / 2, area.height())},
         {320, area.height() + 300},
         {area.width() / 2, room.height()}},
        {"nothing kept, a minimum larger than the screen",
         {},
         {area.width() + 50, 480},
         {room.width(), 600}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        settings.remove(key);
        if (!c.kept.isEmpty()) {
            QWidget old;
            old.setGeometry(c.kept);
            settings.setValue(key, old.saveGeometry());
        }
        auto window = launch({400, 600}, c.minimum);
        // Wholly on the screen with its title bar and frame.
        EXPECT_TRUE(room.contains(window->geometry()))
            << window->geometry().width() << "x" << window->geometry().height();
        EXPECT_TRUE(window->minimumSize().width() <= room.width() &&
                    window->minimumSize().height() <= room.height());
        if (c.expected.isValid()) {
            EXPECT_EQ(window->size(), c.expected);
        }
    }
}

TEST_F(WindowPlaceTest, ACorruptOrForeignPlaceFallsBackToTheFirstOne) {
    QByteArray truncated;
    {
        QWidget old;
        old.setGeometry(screen.left() + 10, screen.top() + 10, 340, 500);
        truncated = old.saveGeometry().left(12);
    }
    const QVariant kept[] = {QByteArray("not a geometry"), truncated, QByteArray(64, '\xff'),
                             QVariant(42), QVariant(QStringList{"a", "b"})};
    for (const QVariant& v : kept) {
        SCOPED_TRACE(v.toByteArray().toHex().toStdString());
        settings.setValue(key, v);
        auto window = launch();
        EXPECT_EQ(window->size(), QSize(400, 600));
        EXPECT_EQ(window->geometry().center(), room.center());
    }
}

// Without settings (the file was no regular file) the window is placed afresh and nothing is
// kept.
TEST(WindowPlace, WithoutSettingsThePlaceIsFreshAndNothingIsKept) {
    QWidget window;
    window.setMinimumSize(320, 480);
    sys::WindowPlace place(window, nullptr, QStringLiteral("window/geometry"));
    place.restore({400, 600});
    EXPECT_EQ(window.size(), QSize(400, 600));
    place.save();  // nowhere to keep it, and no harm done
}

// The settings file as something else than a regular file is not opened: a pipe would hold
// the launch up for ever.
TEST(WindowPlace, OnlyARegularFileOrNoneIsOpenedAsTheSettings) {
    QTemporaryDir dir;
    const QString outside = dir.filePath(QStringLiteral("outside.conf"));
    {
        QFile f(outside);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[window]\ngeometry=x\n");
    }
    struct Case {
        const char* what;
        std::function<void(const QString&)> make;
        QString whyNot;  // empty: opened
    };
    const Case cases[] = {
        {"nothing yet", [](const QString&) {}, ""},
        {"a regular file",
         [](const QString& at) {
             QFile f(at);
             ASSERT_TRUE(f.open(QIODevice::WriteOnly));
             f.write("[window]\n");
         },
         ""},
        {"a pipe",
         [](const QString& at) { ASSERT_EQ(::mkfifo(QFile::encodeName(at).constData(), 0644), 0); },
         "Not a regular file"},
        {"a link", [&](const QString& at) { ASSERT_TRUE(QFile::link(outside, at)); },
         "Not a regular file"},
        {"a device", [](const QString& at) { ASSERT_TRUE(QFile::link("/dev/zero", at)); },
         "Not a regular file"},
        {"a folder", [](const QString& at) { ASSERT_TRUE(QDir().mkpath(at)); }, "Is a directory"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString at = dir.filePath(QStringLiteral("Amorifa%1.conf").arg(++n));
        c.make(at);
        QString whyNot;
        const std::unique_ptr<QSettings> settings = sys::openSettingsFile(at, whyNot);
        EXPECT_EQ(settings != nullptr, c.whyNot.isEmpty());
        EXPECT_EQ(whyNot, c.whyNot);
    }
    QFile f(outside);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "[window]\ngeometry=x\n");
}

}  // namespace

// The room for a window: the free area the desktop tells of, less the title bar and frame; on
// Wayland, which tells a client nothing of the panels, room is left for one.
TEST(WindowPlace, TheRoomForAWindowCountsItsFrameAndThePanelsEvenWhereTheyAreUntold) {
    struct Case {
        const char* what;
        QRect available;
        QString platform;
        QMargins decoration;
        QRect room;
    };
    const QRect output(0, 0, 640, 512);  // 1280 x 1024 at scale 2
    const Case cases[] = {
        {"X11, a panel told of", {0, 32, 640, 480}, "xcb", {4, 40, 4, 4}, {4, 72, 632, 436}},
        {"X11, no panel", output, "xcb", {4, 40, 4, 4}, {4, 40, 632, 468}},
        {"X11, a frame measured", {0, 32, 640, 480}, "xcb", {1, 30, 1, 1}, {1, 62, 638, 449}},
        {"Wayland, the whole output", output, "wayland", {0, 32, 0, 0}, {0, 80, 640, 432}},
        {"Wayland, a free area told after all",
         {0, 0, 640, 480},
         "wayland",
         {0, 32, 0, 0},
         {0, 32, 640, 448}},
        {"Wayland with EGL", output, "wayland-egl", {4, 40, 4, 4}, {4, 88, 632, 420}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(sys::roomOnScreen(c.available, output, c.platform, c.decoration), c.room);
    }
}
