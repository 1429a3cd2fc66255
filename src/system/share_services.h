#pragma once

#include <QByteArray>
#include <QImage>
#include <QPointF>
#include <QString>
#include <QStringList>

#include <functional>

namespace sys {

// The desktop's ways of keeping and passing on a picture, each behind a small interface: Qt's
// in the running app, fakes in tests. None of them blocks (no nested event loop).

// A small menu of plain-text choices at a point of the stage; chosen gets the index of the
// choice, and is not called when the menu closes without one.
class ContextMenu {
public:
    virtual ~ContextMenu() = default;
    virtual void show(QPointF stagePos, const QStringList& choices,
                      std::function<void(int index)> chosen) = 0;
};

// The system's save dialog under a title, opened in the pictures folder with a file name to
// start from. chosen gets the full path; it is not called when the user cancels.
class SaveDialog {
public:
    virtual ~SaveDialog() = default;
    virtual void ask(const QString& title, const QString& suggestedName, const QString& filter,
                     std::function<void(const QString& path)> chosen) = 0;
};

class Clipboard {
public:
    virtual ~Clipboard() = default;
    virtual void setImage(const QImage& image) = 0;
};

// Writes a whole file anywhere the user chose: into a temporary file beside it that replaces
// it only once complete, so a failure never leaves half a file. Returns the error, or empty.
class FileWriter {
public:
    virtual ~FileWriter() = default;
    virtual QString write(const QString& path, const QByteArray& data) = 0;
};

struct ShareServices {
    ContextMenu& menu;
    SaveDialog& saveDialog;
    Clipboard& clipboard;
    FileWriter& files;
};

}  // namespace sys
