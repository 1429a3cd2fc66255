#pragma once

#include <QObject>
#include <QString>

#include <optional>

class QDBusVariant;
class QFileSystemWatcher;

namespace sys {

// Whether the desktop asks programs to keep motion down: the settings portal's
// org.freedesktop.appearance reduced-motion, GNOME's enable-animations (through the portal, or
// gsettings without one) and KDE's AnimationDurationFactor of 0 (kdeglobals). Changes that the
// desktop signals (the portal's SettingChanged, an edit of kdeglobals) are followed.
class MotionPreference final : public QObject {
    Q_OBJECT
public:
    explicit MotionPreference(QObject* parent = nullptr);
    ~MotionPreference() override;

    bool reduced() const { return reduced_; }

    // A KDE kdeglobals text: true for an AnimationDurationFactor of 0 in its [KDE] group.
    static bool kdeReduces(const QString& kdeglobals);

signals:
    void changed(bool reduced);

private slots:
    void portalSettingChanged(const QString& group, const QString& key, const QDBusVariant& value);

private:
    void update();
    void readPortal();
    void readGsettings();
    void readKde();
    std::optional<bool> portalReduced_;  // org.freedesktop.appearance reduced-motion
    std::optional<bool> gnomeReduced_;   // enable-animations false
    std::optional<bool> kdeReduced_;     // AnimationDurationFactor 0
    QString kdeFile_;
    QFileSystemWatcher* watcher_ = nullptr;
    bool reduced_ = false;
};

}  // namespace sys
