/*
 * Turns the screens' plans into one list of pictures to decode, each path once, the shown screen's
 * own first. The list and the screen built later share one background draw, held in upcoming_
 * until takeBackground() hands it out, so the picture decoded ahead is the one shown.
 */
#include "kit/art_ahead.h"

#include "engine/pictures/picture_store.h"
#include "services/services.h"

#include <QSet>

namespace {
const QString kEnglishTwin = QStringLiteral("_angielski");
}

ArtAhead::ArtAhead(engine::PictureStore& images, sys::Random& random)
    : images_(images), random_(random) {}

QString ArtAhead::baseOf(const QString& scene) {
    return scene.endsWith(kEnglishTwin) ? scene.chopped(kEnglishTwin.size()) : scene;
}

QSizeF ArtAhead::artSize(const engine::PictureStore& images, const QString& name) {
    // A file of 300 by 150 pixels gives 100 by 50 units.
    return QSizeF(images.sourceSize(QStringLiteral(":/") + name)) / 3.0;
}

const ArtAhead::Plan* ArtAhead::planOf(const QString& scene) const {
    // The first run's language picker has one name only, its English one.
    auto it = plans_.constFind(scene);
    // An exact name wins over the base name. The pointer returned leads into plans_, so a later
    // plan() call can leave it dangling.
    if (it == plans_.cend()) it = plans_.constFind(baseOf(scene));
    return it == plans_.cend() ? nullptr : &*it;
}

QString ArtAhead::upcomingBackground() {
    if (!upcoming_) upcoming_ = random_.between(1, 9);
    return QStringLiteral("tlo%1.png").arg(*upcoming_);
}

QString ArtAhead::takeBackground() {
    const QString name = upcomingBackground();
    upcoming_.reset();
    return name;
}

QList<QPair<QString, QSizeF>> ArtAhead::wantedWhile(const QString& scene, const QString& next) {
    QList<QPair<QString, QSizeF>> wanted;
    QSet<QString> seen;
    auto add = [&](const QString& name, bool fileSize) {
        const QString path = QStringLiteral(":/") + name;
        // The first size added for a path stands, so art wins over atFileSize.
        if (seen.contains(path)) return;
        seen.insert(path);
        // An empty size stands for the file's own.
        wanted.append({path, fileSize ? QSizeF() : artSize(images_, name)});
    };
    auto addPlan = [&](const Plan& plan) {
        for (const QString& name : plan.art) add(name, false);
        for (const QString& name : plan.atFileSize) add(name, true);
    };
    const Plan* own = planOf(scene);
    // A scene without a plan also leaves the background undrawn.
    if (!own) return wanted;
    addPlan(*own);
    // The next screen's background first among theirs: every screen but the first draws one.
    add(upcomingBackground(), false);
    const bool dense = images_.displayScale() > kDenseScale;
    for (const QString& then : own->next) {
        // With next "x_angielski" only the entry "x" passes; a next that own->next doesn't list
        // adds nothing.
        if (dense && then != baseOf(next)) continue;
        if (const Plan* plan = planOf(then)) addPlan(*plan);
    }
    return wanted;
}
