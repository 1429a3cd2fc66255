#pragma once

#include <QObject>
#include <QSize>
#include <QString>

#include <memory>

class QSettings;
class QWidget;

namespace sys {

// Keeps a window's size and place across launches, as desktop programs do: restore() puts the
// window where it was last closed (or gives it its first size, centred on its screen, when
// nothing readable is kept), and closing it keeps where it is. Whatever is restored fits the
// screen it opens on: never larger than its free area, wholly on it, and the window's minimum
// size no larger than that area either. Without settings (none could be opened) the window is
// placed afresh each time and nothing is kept.
class WindowPlace final : public QObject {
    Q_OBJECT
public:
    WindowPlace(QWidget& window, QSettings* settings, QString key);

    void restore(QSize firstSize);
    void save();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool restoreKept();
    QWidget& window_;
    QSettings* settings_;
    QString key_;
};

// The settings in an INI file at path, opened only when that is a regular file or nothing yet
// (never a pipe, which would hold up the launch, a device, a folder or a link); otherwise
// nothing, and why goes into whyNot.
std::unique_ptr<QSettings> openSettingsFile(const QString& path, QString& whyNot);

}  // namespace sys
