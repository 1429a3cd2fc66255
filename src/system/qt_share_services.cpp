#include "system/qt_share_services.h"

#include "engine/stage/stage.h"
#include "system/app_look.h"
#include "system/file_replace.h"

#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QDir>
#include <QFileDialog>
#include <QMenu>
#include <QPainterPath>
#include <QRegion>
#include <QStandardPaths>

namespace sys {

namespace {
constexpr double kMenuRadius = 14;  // as the menu's look draws its rim
}  // namespace

void QtContextMenu::setWindow(engine::StageView* window) {
    window_ = window;
}

void QtContextMenu::show(QPointF stagePos, const QStringList& choices,
                         std::function<void(int index)> chosen, Place place) {
    auto* menu = new QMenu(window_);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->setStyleSheet(menuLook());
    for (int i = 0; i < choices.size(); ++i) {
        // Plain text: an ampersand in a choice is shown, not taken for a shortcut mark.
        QAction* action = menu->addAction(QString(choices[i]).replace('&', QStringLiteral("&&")));
        QObject::connect(action, &QAction::triggered, menu, [chosen, i] {
            if (chosen) chosen(i);
        });
    }
    QPoint at = QCursor::pos();
    if (window_) {
        const QPoint inWindow = window_->viewport()->mapToGlobal(window_->mapFromScene(stagePos));
        if (place == Place::UnderButton) {
            at = inWindow - QPoint(menu->sizeHint().width(), 0);
        } else if (!window_->rect().contains(window_->mapFromGlobal(at))) {
            // From the keyboard there is no pointer over the window: open at the stage point.
            at = inWindow;
        }
    }
    // Rounded like the art. A shape rather than a see-through window: without a compositor
    // the corners of one would show black.
    QPainterPath shape;
    shape.addRoundedRect(QRectF(QPointF(0, 0), menu->sizeHint()), kMenuRadius, kMenuRadius);
    menu->setMask(QRegion(shape.toFillPolygon().toPolygon()));
    menu->popup(at);
    // Opened by a button, which the keys may have pressed: Return takes the first choice.
    if (place == Place::UnderButton && !menu->actions().isEmpty())
        menu->setActiveAction(menu->actions().constFirst());
}

void QtSaveDialog::ask(const QString& title, const QString& suggestedName, const QString& filter,
                       std::function<void(const QString& path)> chosen) {
    QString folder = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    if (folder.isEmpty() || !QDir(folder).exists()) folder = QDir::homePath();
    auto* dialog = new QFileDialog(window_, title, QDir(folder).filePath(suggestedName), filter);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    // Completes a name typed without a suffix: cat becomes cat.png.
    dialog->setDefaultSuffix(QStringLiteral("png"));
    dialog->setWindowModality(Qt::WindowModal);
    QObject::connect(dialog, &QFileDialog::fileSelected, dialog, [chosen](const QString& path) {
        if (chosen && !path.isEmpty()) chosen(path);
    });
    dialog->open();
}

void QtClipboard::setImage(const QImage& image) {
    QApplication::clipboard()->setImage(image);
}

void QtClipboard::setText(const QString& text) {
    QApplication::clipboard()->setText(text);
}

QString SaveFileWriter::write(const QString& path, const QByteArray& data) {
    // "/home/u/a.png" splits into "/home/u" and "a.png". For "/a.png" the slash is at 0 and
    // left(0) would be empty, so the root is named outright; a bare "a.png" goes to the current
    // folder.
    const qsizetype slash = path.lastIndexOf(u'/');
    const QString folder = slash < 0    ? QStringLiteral(".")
                           : slash == 0 ? QStringLiteral("/")
                                        : path.left(slash);
    const QString name = path.mid(slash + 1);
    // What an earlier save here left when it was cut off goes first.
    removeStaleTemporaries(folder);
    return replaceFile(folder, name, data, AtTheName::Protect);
}

}  // namespace sys
