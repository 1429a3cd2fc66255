#pragma once

#include "services/services.h"

#include <QPointer>
#include <QWidget>

namespace engine {
class StageView;
}  // namespace engine

namespace sys {

// A QMenu popped up over the window where the pointer is (or at the stage point it was asked
// for, from the keyboard); it deletes itself when closed.
class QtContextMenu final : public ContextMenu {
public:
    void setWindow(engine::StageView* window);
    void show(QPointF stagePos, const QStringList& choices, std::function<void(int index)> chosen,
              Place place) override;

private:
    QPointer<engine::StageView> window_;
};

// A window-modal QFileDialog (the desktop's own where Qt has one) opened with open().
class QtSaveDialog final : public SaveDialog {
public:
    void setWindow(QWidget* window) { window_ = window; }
    void ask(const QString& title, const QString& suggestedName, const QString& filter,
             std::function<void(const QString& path)> chosen) override;

private:
    QPointer<QWidget> window_;
};

class QtClipboard final : public Clipboard {
public:
    void setImage(const QImage& image) override;
    void setText(const QString& text) override;
};

// replaceFile (system/file_replace.h) with the user's file protected: a link at the chosen
// name is refused, never written through; the app's temporary files that an earlier save in
// that folder left when it was cut off are removed first.
class SaveFileWriter final : public FileWriter {
public:
    QString write(const QString& path, const QByteArray& data) override;
};

}  // namespace sys
