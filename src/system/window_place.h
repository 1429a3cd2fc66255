#pragma once

#include <QMargins>
#include <QObject>
#include <QRect>
#include <QSize>
#include <QString>

#include <memory>

class QSettings;
class QWidget;

namespace sys {

// What the desktop puts around a window (its title bar and frame) before the window has them to
// measure: a title bar of the common desktops is 24 to 40 pixels high.
inline constexpr QMargins kDecorationGuess{4, 40, 4, 4};
// Room left for a panel where the desktop does not tell where its panels are (Wayland).
inline constexpr int kPanelGuess = 48;

// The room for a window's content on a screen: its free area (available, without the panels
// and docks the desktop tells of; on Wayland, which tells of none, with room left for a
// panel) less the window's decoration.
QRect roomOnScreen(const QRect& available, const QRect& whole, const QString& platform,
                   const QMargins& decoration);

// Keeps a window's size and place across launches, as desktop programs do: restore() puts the
// window where it was last closed (or gives it its first size, centred on its screen, when
// nothing readable is kept), and closing it keeps where it is. Whatever is restored fits the
// screen it opens on with its title bar and frame: never larger than the room for it there
// (roomOnScreen), wholly in it, and the window's minimum size no larger than that room either.
// Without settings (none could be opened) the window is placed afresh each time and nothing is
// kept.
class WindowPlace final : public QObject {
    Q_OBJECT
public:
    WindowPlace(QWidget& window, QSettings* settings, QString key);

    void restore(QSize firstSize);
    void save();
    // The room for the window's content on the screen it opens on.
    QSize room() const;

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
