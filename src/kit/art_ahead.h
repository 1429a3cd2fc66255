#pragma once

#include <QHash>
#include <QList>
#include <QPair>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <optional>

namespace engine {
class PictureStore;
}
namespace sys {
class Random;
}

// What each screen draws and where a user can go from it, so that while a screen shows, the
// art of the screens a user can open next is decoded, and no other: a launch decodes the
// loading screen's and the first menu's, and every screen comes in with its pictures ready.
// On a dense window (more than kDenseScale pixels a unit, the art decoded at its full size,
// four times the pixels) a screen at rest keeps only its own art and the next screen's
// background; the art of the screen a button leads to is decoded once the button is tapped,
// during its press.
class ArtAhead {
public:
    struct Plan {
        // The art the screen draws, at its own size (three times the size in design units);
        // its background comes on top of these.
        QStringList art;
        // Art drawn at the size of its file (the match bar's sheet and mask).
        QStringList atFileSize;
        // The screens it can go to, by base name (the English twins share their art).
        QStringList next;
    };

    ArtAhead(engine::PictureStore& images, sys::Random& random);

    void plan(const QString& base, Plan plan) { plans_.insert(base, std::move(plan)); }
    const Plan* planOf(const QString& scene) const;

    static constexpr double kDenseScale = 1.5;

    // The pictures to decode ahead while a scene shows: its own, the background the next
    // screen will draw, and those of each screen it leads to (on a dense window, only those
    // of `next` when given).
    QList<QPair<QString, QSizeF>> wantedWhile(const QString& scene, const QString& next = {});

    // The background of the screen being built: the one drawn ahead for it, or, when none
    // was, one drawn now. Each screen's is drawn from the nine alike, on its own.
    QString takeBackground();
    // Chooses the background the next screen built draws (1 to 9), instead of the one drawn.
    void chooseNextBackground(int n) { upcoming_ = n; }

    // The base name of a scene: its name without the English twin's "_angielski".
    static QString baseOf(const QString& scene);
    // The size a picture of the art is drawn at unless asked otherwise, in design units: the
    // art is made at three times it.
    static QSizeF artSize(const engine::PictureStore& images, const QString& name);

private:
    QString upcomingBackground();
    engine::PictureStore& images_;
    sys::Random& random_;
    QHash<QString, Plan> plans_;
    std::optional<int> upcoming_;
};
