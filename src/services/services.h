#pragma once

#include <QByteArray>
#include <QDate>
#include <QImage>
#include <QPointF>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>

namespace sys {

class SoundEffect {
public:
    virtual ~SoundEffect() = default;
    virtual void play() = 0;
};

class Sound {
public:
    virtual ~Sound() = default;
    // Loads a short sound from the resources; it is released with the returned object.
    virtual std::unique_ptr<SoundEffect> load(const QString& resource) = 0;
};

// Whole-file access to the documents folder and the embedded resources. Each of the app's
// instances may write the same folder.
class Storage {
public:
    struct Read {
        std::optional<QByteArray> data;
        QString error;  // the system's reason when data is empty
    };
    // While one lives, no other instance of the app writes the documents or removes their
    // leftovers: a run of writes (a language choice) lands as one. holdWrites never waits: it
    // gives null at once while another instance holds the folder.
    class Hold {
    public:
        virtual ~Hold() = default;
    };
    virtual ~Storage() = default;
    // Reads a regular file of at most maxBytes; anything else (a directory, a link, a pipe, a
    // device, a bigger file) is no data, with the reason.
    virtual Read readDocument(const QString& name, qint64 maxBytes) = 0;
    // Replaces the file whole, never leaving it half written; a file it replaces keeps its
    // mode. Returns the error, or empty.
    virtual QString writeDocument(const QString& name, const QByteArray& data) = 0;
    [[nodiscard]] virtual std::unique_ptr<Hold> holdWrites() = 0;
    // Removes what writes cut off by a crash or a kill left in the folder, when that is proven
    // (the app's own temporary files, no instance writing); never a document, never a file of
    // the user's. Returns the error, or empty.
    virtual QString removeLeftovers() = 0;
    virtual std::optional<QByteArray> readResource(const QString& name) = 0;
};

class Browser {
public:
    virtual ~Browser() = default;
    // Hands the address to the system's opener, as one argument that nothing interprets, and
    // returns at once; done (which may be empty) is told later, on the event thread, whether
    // the opener took it.
    virtual void open(const QUrl& url, std::function<void(bool opened)> done) = 0;
};

class DeviceClock {
public:
    virtual ~DeviceClock() = default;
    virtual QDate today() = 0;
};

class Random {
public:
    virtual ~Random() = default;
    // A uniformly drawn whole number from lo to hi, both included.
    virtual int between(int lo, int hi) = 0;
};

class Console {
public:
    virtual ~Console() = default;
    virtual void line(const QString& text) = 0;
};

// Native alerts: a title, a message and one button, all plain text. Showing never blocks (no
// nested event loop); closed runs once the button has been pressed.
class Alerts {
public:
    virtual ~Alerts() = default;
    virtual void show(const QString& title, const QString& message, const QString& button,
                      std::function<void()> closed = {}) = 0;
};

// Keeping and passing on a picture. None of these blocks (no nested event loop).

// A small menu of plain-text choices at a point of the stage; chosen gets the index of the
// choice, and is not called when the menu closes without one. Opened by a right-click it
// stands where the pointer is (or at the point, from the keyboard); opened by a button it
// hangs below it, its right edge at the point, with its first choice ready for the keys.
class ContextMenu {
public:
    enum class Place { AtPointer, UnderButton };
    virtual ~ContextMenu() = default;
    virtual void show(QPointF stagePos, const QStringList& choices,
                      std::function<void(int index)> chosen, Place place) = 0;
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
    // Plain text, for a chat or a note.
    virtual void setText(const QString& text) = 0;
};

// Writes a whole file anywhere the user chose: into a temporary file beside it that replaces
// it only once complete, so a failure never leaves half a file. Never writes through a link:
// a link, or anything but a regular file the user may write, at the name is refused. Returns
// the error, or empty.
class FileWriter {
public:
    virtual ~FileWriter() = default;
    virtual QString write(const QString& path, const QByteArray& data) = 0;
};

// Every service the app uses, in one list: Qt's own in the running app (DesktopServices),
// fakes in tests. Whoever builds the list owns the services; the app and its screens only
// hold it.
struct Services {
    Sound& sound;
    Storage& storage;
    Browser& browser;
    DeviceClock& deviceClock;
    Random& random;
    Console& console;
    Alerts& alerts;
    // Keeping and passing on a result's picture.
    ContextMenu& menu;
    SaveDialog& saveDialog;
    Clipboard& clipboard;
    FileWriter& files;
};

}  // namespace sys
