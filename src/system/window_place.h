#pragma once

#include <QObject>
#include <QSize>
#include <QString>

class QSettings;
class QWidget;

namespace sys {

// Keeps a window's size and place across launches, as desktop programs do: restore() puts the
// window where it was last closed (or gives it its first size, centred on its screen, when
// nothing readable is kept), and closing it keeps where it is.
class WindowPlace final : public QObject {
    Q_OBJECT
public:
    WindowPlace(QWidget& window, QSettings& settings, QString key);

    void restore(QSize firstSize);
    void save();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget& window_;
    QSettings& settings_;
    QString key_;
};

}  // namespace sys
