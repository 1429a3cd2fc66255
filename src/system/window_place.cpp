#include "system/window_place.h"

#include "system/file_replace.h"

#include <QDataStream>
#include <QEvent>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QWidget>

#include <cerrno>

#include <sys/stat.h>

namespace sys {

namespace {

// What the desktop puts around the window, measured once it has it (a window manager's frame,
// or Qt's own title bar on Wayland), else the guess.
QMargins decorationOf(const QWidget& window) {
    const QRect frame = window.frameGeometry();
    const QRect inner = window.geometry();
    const QMargins measured(inner.left() - frame.left(), inner.top() - frame.top(),
                            frame.right() - inner.right(), frame.bottom() - inner.bottom());
    return measured.isNull() ? kDecorationGuess : measured;
}

// The room for the window's content on the screen it would open on.
QRect availableFor(const QWidget& window) {
    const QScreen* screen = QGuiApplication::screenAt(window.geometry().center());
    if (!screen) screen = window.screen();
    if (!screen) screen = QGuiApplication::primaryScreen();
    if (!screen) return {};
    return roomOnScreen(screen->availableGeometry(), screen->geometry(),
                        QGuiApplication::platformName(), decorationOf(window));
}

// Never larger than the room, and wholly in it.
QRect fitted(QRect r, const QRect& area) {
    r.setSize(r.size().boundedTo(area.size()));
    r.moveLeft(std::clamp(r.left(), area.left(), area.right() - r.width() + 1));
    r.moveTop(std::clamp(r.top(), area.top(), area.bottom() - r.height() + 1));
    return r;
}

// Whether a kept place reads whole as what QWidget::saveGeometry writes (its magic number, a
// version Qt knows, the rectangles and flags all there, a window of some size): Qt's restore
// takes a cut-off or foreign one for a window at the screen's corner.
bool readsAsAPlace(const QByteArray& kept) {
    QDataStream in(kept);
    in.setVersion(QDataStream::Qt_4_0);
    quint32 magic = 0;
    quint16 major = 0, minor = 0;
    in >> magic >> major >> minor;
    if (magic != 0x1D9D0CB || major < 1 || major > 3) return false;
    QRect frame, normal;
    qint32 screenNumber = 0;
    quint8 maximized = 0, fullScreen = 0;
    in >> frame >> normal >> screenNumber >> maximized >> fullScreen;
    if (major > 1 || minor >= 1) {
        qint32 screenWidth = 0;
        in >> screenWidth;
    }
    if (major >= 3) {
        QRect geometry;
        in >> geometry;
    }
    return in.status() == QDataStream::Ok && normal.width() > 0 && normal.height() > 0;
}

void clampMinimum(QWidget& window, const QRect& area) {
    if (!area.isEmpty()) window.setMinimumSize(window.minimumSize().boundedTo(area.size()));
}

}  // namespace

QRect roomOnScreen(const QRect& available, const QRect& whole, const QString& platform,
                   const QMargins& decoration) {
    QRect area = available;
    // Wayland tells a client nothing of the panels: the free area is the whole output.
    if (area == whole && platform.startsWith(QLatin1String("wayland")))
        area.setTop(area.top() + kPanelGuess);
    return area.marginsRemoved(decoration);
}

WindowPlace::WindowPlace(QWidget& window, QSettings* settings, QString key)
    : window_(window), settings_(settings), key_(std::move(key)) {
    window_.installEventFilter(this);
}

bool WindowPlace::restoreKept() {
    if (!settings_) return false;
    const QByteArray kept = settings_->value(key_).toByteArray();
    // Qt brings a place kept on a monitor since unplugged back onto a screen.
    if (!readsAsAPlace(kept) || !window_.restoreGeometry(kept)) return false;
    // A maximised or full-screen window takes its screen's size from the desktop.
    if (window_.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) return true;
    const QRect restored = window_.geometry();
    if (!restored.isValid()) return false;
    const QRect area = availableFor(window_);
    if (area.isEmpty()) return true;
    clampMinimum(window_, area);
    window_.setGeometry(fitted(restored, area));
    return true;
}

void WindowPlace::restore(QSize firstSize) {
    clampMinimum(window_, availableFor(window_));
    if (restoreKept()) return;
    const QRect area = availableFor(window_);
    QRect frame(QPoint(), firstSize.expandedTo(window_.minimumSize()));
    if (!area.isEmpty()) {
        frame.moveCenter(area.center());
        frame = fitted(frame, area);
    }
    window_.setGeometry(frame);
}

QSize WindowPlace::room() const {
    return availableFor(window_).size();
}

void WindowPlace::save() {
    if (!settings_) return;
    settings_->setValue(key_, window_.saveGeometry());
    settings_->sync();
}

bool WindowPlace::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &window_ && event->type() == QEvent::Close) save();
    return QObject::eventFilter(watched, event);
}

std::unique_ptr<QSettings> openSettingsFile(const QString& path, QString& whyNot) {
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) == 0) {
        if (!S_ISREG(st.st_mode)) {
            whyNot = S_ISDIR(st.st_mode) ? systemReason(EISDIR) : kReasonNotRegular;
            return nullptr;
        }
    } else if (errno != ENOENT && errno != ENOTDIR) {
        whyNot = systemReason(errno);
        return nullptr;
    }
    return std::make_unique<QSettings>(path, QSettings::IniFormat);
}

}  // namespace sys
