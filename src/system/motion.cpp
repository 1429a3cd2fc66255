/*
 * Combines optional answers from the settings portal, GNOME and KDE into one flag. The constructor
 * reads the sources, blocking while it does, and subscribes to changes; later a portal signal or
 * an edit of kdeglobals refreshes the answer it concerns. Both paths end in update(), which ors
 * the answers, counts an unset one as no, and emits changed only when the result flips.
 */
#include "system/motion.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDBusVariant>
#include <QFile>
#include <QFileSystemWatcher>
#include <QProcess>
#include <QStandardPaths>

namespace sys {

namespace {

const QString kPortal = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kSettings = QStringLiteral("org.freedesktop.portal.Settings");
const QString kAppearance = QStringLiteral("org.freedesktop.appearance");
const QString kReducedMotion = QStringLiteral("reduced-motion");
const QString kGnome = QStringLiteral("org.gnome.desktop.interface");
const QString kAnimations = QStringLiteral("enable-animations");
const QString kKde = QStringLiteral("org.kde.kdeglobals.KDE");
const QString kFactor = QStringLiteral("AnimationDurationFactor");

// The portal wraps a value in one or two variants.
QVariant unwrap(QVariant v) {
    while (v.canConvert<QDBusVariant>() && v.userType() == qMetaTypeId<QDBusVariant>())
        v = v.value<QDBusVariant>().variant();
    return v;
}

// Gives nullopt only for a group and key pair not listed here, so callers can tell "not ours" from
// "not reduced". The GNOME sense is inverted: enable-animations false yields true. For
// reduced-motion, 1 yields true and 0 yields false.
std::optional<bool> meaning(const QString& group, const QString& key, const QVariant& value) {
    if (group == kAppearance && key == kReducedMotion) return value.toUInt() == 1;
    if (group == kGnome && key == kAnimations) return !value.toBool();
    if (group == kKde && key == kFactor) return value.toString().toDouble() == 0.0;
    return std::nullopt;
}

}  // namespace

MotionPreference::MotionPreference(QObject* parent) : QObject(parent) {
    readPortal();
    // This starts a process and may wait a second for it, so it runs only when the portal gave
    // neither answer. An answer of false counts as given, since the test is for presence.
    if (!portalReduced_ && !gnomeReduced_) readGsettings();
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    if (!config.isEmpty()) {
        kdeFile_ = config + QStringLiteral("/kdeglobals");
        readKde();
        if (QFile::exists(kdeFile_)) {
            watcher_ = new QFileSystemWatcher({kdeFile_}, this);
            connect(watcher_, &QFileSystemWatcher::fileChanged, this, [this] {
                readKde();
                // An editor that saves by renaming leaves the watch behind.
                if (!watcher_->files().contains(kdeFile_) && QFile::exists(kdeFile_))
                    watcher_->addPath(kdeFile_);
                update();
            });
        }
    }
    // Nothing can be connected to changed during construction, so the owner learns the first
    // result from reduced().
    update();
}

MotionPreference::~MotionPreference() = default;

bool MotionPreference::kdeReduces(const QString& kdeglobals) {
    bool inKde = false;
    for (const QString& raw : kdeglobals.split(QLatin1Char('\n'))) {
        const QString line = raw.trimmed();
        if (line.startsWith(QLatin1Char('['))) {
            // Any other header ends the group, so the same key elsewhere in the file is ignored.
            inKde = line == QStringLiteral("[KDE]");
            continue;
        }
        if (!inKde) continue;
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq < 0 || line.left(eq).trimmed() != kFactor) continue;
        bool ok = false;
        const double factor = line.mid(eq + 1).trimmed().toDouble(&ok);
        // The first matching line decides: 0 or 0.0 gives true, 0.5 gives false, and an empty or
        // non-numeric value gives false through ok.
        return ok && factor == 0.0;
    }
    return false;
}

void MotionPreference::readPortal() {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) return;
    auto read = [&bus](const QString& group, const QString& key) -> std::optional<QVariant> {
        QDBusMessage call =
            QDBusMessage::createMethodCall(kPortal, kPath, kSettings, QStringLiteral("Read"));
        call << group << key;
        // Each read waits at most 500 ms, so two unanswered ones hold up the constructor for about
        // a second.
        const QDBusMessage reply = bus.call(call, QDBus::Block, 500);
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
            return std::nullopt;
        return unwrap(reply.arguments().first());
    };
    if (auto v = read(kAppearance, kReducedMotion))
        portalReduced_ = meaning(kAppearance, kReducedMotion, *v);
    if (auto v = read(kGnome, kAnimations)) gnomeReduced_ = meaning(kGnome, kAnimations, *v);
    // The slot is looked up by this text at run time, so it must keep matching the declaration in
    // the class.
    bus.connect(kPortal, kPath, kSettings, QStringLiteral("SettingChanged"), this,
                SLOT(portalSettingChanged(QString, QString, QDBusVariant)));
}

void MotionPreference::portalSettingChanged(const QString& group, const QString& key,
                                            const QDBusVariant& value) {
    const std::optional<bool> now = meaning(group, key, unwrap(value.variant()));
    if (!now) return;
    if (group == kAppearance) portalReduced_ = now;
    if (group == kGnome) gnomeReduced_ = now;
    // readKde() writes the same field, so the source that reported last wins.
    if (group == kKde) kdeReduced_ = now;
    update();
}

void MotionPreference::readGsettings() {
    const QString gsettings = QStandardPaths::findExecutable(QStringLiteral("gsettings"));
    if (gsettings.isEmpty()) return;
    QProcess process;
    process.start(gsettings, {QStringLiteral("get"), kGnome, kAnimations});
    // A failed start, a timeout or a nonzero exit leaves gnomeReduced_ unset rather than false.
    if (!process.waitForFinished(1000) || process.exitCode() != 0) return;
    const QString out = QString::fromUtf8(process.readAllStandardOutput()).trimmed();
    if (out == QStringLiteral("false")) gnomeReduced_ = true;
    if (out == QStringLiteral("true")) gnomeReduced_ = false;
}

void MotionPreference::readKde() {
    QFile file(kdeFile_);
    if (!file.open(QIODevice::ReadOnly)) {
        // Forgets the earlier answer, so a kdeglobals that has gone no longer counts.
        kdeReduced_.reset();
        return;
    }
    kdeReduced_ = kdeReduces(QString::fromUtf8(file.read(1 << 20)));
}

void MotionPreference::update() {
    const bool now = portalReduced_.value_or(false) || gnomeReduced_.value_or(false) ||
                     kdeReduced_.value_or(false);
    if (now == reduced_) return;
    reduced_ = now;
    emit changed(reduced_);
}

}  // namespace sys
