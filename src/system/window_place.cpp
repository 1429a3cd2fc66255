#include "system/window_place.h"

#include <QEvent>
#include <QScreen>
#include <QSettings>
#include <QWidget>

namespace sys {

WindowPlace::WindowPlace(QWidget& window, QSettings& settings, QString key)
    : window_(window), settings_(settings), key_(std::move(key)) {
    window_.installEventFilter(this);
}

void WindowPlace::restore(QSize firstSize) {
    const QByteArray kept = settings_.value(key_).toByteArray();
    // Qt brings a place kept on a monitor since unplugged back onto a screen.
    if (!kept.isEmpty() && window_.restoreGeometry(kept)) return;
    window_.resize(firstSize.expandedTo(window_.minimumSize()));
    if (const QScreen* screen = window_.screen()) {
        QRect frame(QPoint(), window_.size());
        frame.moveCenter(screen->availableGeometry().center());
        window_.move(frame.topLeft());
    }
}

void WindowPlace::save() {
    settings_.setValue(key_, window_.saveGeometry());
    settings_.sync();
}

bool WindowPlace::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &window_ && event->type() == QEvent::Close) save();
    return QObject::eventFilter(watched, event);
}

}  // namespace sys
