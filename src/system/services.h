#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>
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

// Whole-file access to the documents folder and the embedded resources.
class Storage {
public:
    struct Read {
        std::optional<QByteArray> data;
        QString error;  // the system's reason when data is empty
    };
    virtual ~Storage() = default;
    // Reads a regular file of at most maxBytes; anything else (a directory, a link, a pipe, a
    // device, a bigger file) is no data, with the reason.
    virtual Read readDocument(const QString& name, qint64 maxBytes) = 0;
    // Replaces the file whole, never leaving it half written. Returns the error, or empty.
    virtual QString writeDocument(const QString& name, const QByteArray& data) = 0;
    // Removes what writes of the document cut off by a crash or a kill left behind (never the
    // document itself). Returns the error, or empty.
    virtual QString removeLeftovers(const QString& name) = 0;
    virtual std::optional<QByteArray> readResource(const QString& name) = 0;
};

class Browser {
public:
    virtual ~Browser() = default;
    // Hands the address to the system browser; false when none could take it.
    virtual bool open(const QUrl& url) = 0;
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

struct Services {
    Sound& sound;
    Storage& storage;
    Browser& browser;
    DeviceClock& deviceClock;
    Random& random;
    Console& console;
    Alerts& alerts;
};

}  // namespace sys
