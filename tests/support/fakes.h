#pragma once

#include "services/services.h"
#include "system/qt_services.h"
#include "system/qt_share_services.h"

#include <QImage>
#include <QPointF>
#include <QStringList>

#include <deque>
#include <functional>
#include <vector>

namespace fakes {

// Records every play with the virtual time it happened at.
class Sound final : public sys::Sound {
public:
    struct Play {
        QString resource;
        double at;
    };
    explicit Sound(std::function<double()> now) : now_(std::move(now)) {}
    std::unique_ptr<sys::SoundEffect> load(const QString& resource) override {
        ++loads;
        return std::make_unique<Effect>(*this, resource);
    }
    std::vector<Play> plays;
    int loads = 0;

private:
    class Effect final : public sys::SoundEffect {
    public:
        Effect(Sound& owner, QString resource) : owner_(owner), resource_(std::move(resource)) {}
        void play() override { owner_.plays.push_back({resource_, owner_.now_()}); }

    private:
        Sound& owner_;
        QString resource_;
    };
    std::function<double()> now_;
};

// The real folder storage, with every write recorded in order.
class RecordingStorage final : public sys::Storage {
public:
    explicit RecordingStorage(QString folder) : real_(std::move(folder)) {}
    Read readDocument(const QString& name, qint64 maxBytes) override {
        return real_.readDocument(name, maxBytes);
    }
    QString writeDocument(const QString& name, const QByteArray& data) override {
        writes.push_back({name, data});
        return real_.writeDocument(name, data);
    }
    std::unique_ptr<Hold> holdWrites() override { return real_.holdWrites(); }
    QString removeLeftovers() override { return real_.removeLeftovers(); }
    std::optional<QByteArray> readResource(const QString& name) override {
        return real_.readResource(name);
    }
    struct Write {
        QString name;
        QByteArray data;
        bool operator==(const Write&) const = default;
    };
    std::vector<Write> writes;

private:
    sys::FolderStorage real_;
};

// Records every address and answers at once whether it opened (works); with answerLater the
// answers wait for answer(), as an opener still running would.
class Browser final : public sys::Browser {
public:
    void open(const QUrl& url, std::function<void(bool)> done) override {
        opened.push_back(url);
        if (answerLater) {
            pending_.push_back(std::move(done));
        } else if (done) {
            done(works);
        }
    }
    // Answers the oldest waiting opener; false when none waits.
    bool answer(bool openedIt) {
        if (pending_.empty()) return false;
        auto done = std::move(pending_.front());
        pending_.pop_front();
        if (done) done(openedIt);
        return true;
    }
    std::vector<QUrl> opened;
    bool works = true;
    bool answerLater = false;

private:
    std::deque<std::function<void(bool)>> pending_;
};

class DeviceClock final : public sys::DeviceClock {
public:
    explicit DeviceClock(QDate date) : date(date) {}
    QDate today() override { return date; }
    QDate date;
};

// Seeded random numbers; values queued with push() come out first.
class Random final : public sys::Random {
public:
    explicit Random(quint32 seed) : seeded_(seed) {}
    int between(int lo, int hi) override {
        if (!queued_.empty()) {
            const int v = queued_.front();
            queued_.pop_front();
            return v;
        }
        return seeded_.between(lo, hi);
    }
    void push(int value) { queued_.push_back(value); }

private:
    sys::QtRandom seeded_;
    std::deque<int> queued_;
};

class Console final : public sys::Console {
public:
    void line(const QString& text) override { lines.push_back(text); }
    bool has(const QString& text) const { return lines.contains(text); }
    QStringList lines;
};

// Records every alert; the open one is modal until its button is pressed.
class Alerts final : public sys::Alerts {
public:
    struct Alert {
        QString title;
        QString message;
        QString button;
    };
    void show(const QString& title, const QString& message, const QString& button,
              std::function<void()> closed) override {
        shown.push_back({title, message, button});
        open_.push_back(std::move(closed));
    }
    bool isOpen() const { return !open_.empty(); }
    // Presses the button of the topmost open alert; false when none is open.
    bool press() {
        if (open_.empty()) return false;
        auto closed = std::move(open_.back());
        open_.pop_back();
        if (closed) closed();
        return true;
    }
    std::vector<Alert> shown;

private:
    std::vector<std::function<void()>> open_;
};

// The picture menu: records what was shown; a test picks a choice or closes it.
class ContextMenu final : public sys::ContextMenu {
public:
    struct Menu {
        QPointF at;
        QStringList choices;
        Place place = Place::AtPointer;
    };
    void show(QPointF stagePos, const QStringList& choices, std::function<void(int)> chosen,
              Place place) override {
        shown.push_back({stagePos, choices, place});
        chosen_ = std::move(chosen);
    }
    bool isOpen() const { return bool(chosen_); }
    // Picks a choice of the open menu (or closes it with none, -1); false when none is open.
    bool choose(int index) {
        if (!chosen_) return false;
        auto chosen = std::move(chosen_);
        chosen_ = nullptr;
        if (index >= 0) chosen(index);
        return true;
    }
    std::vector<Menu> shown;

private:
    std::function<void(int)> chosen_;
};

// The save dialog: records each question; a test answers with a path or cancels.
class SaveDialog final : public sys::SaveDialog {
public:
    struct Ask {
        QString title;
        QString suggestedName;
        QString filter;
    };
    void ask(const QString& title, const QString& suggestedName, const QString& filter,
             std::function<void(const QString&)> chosen) override {
        asked.push_back({title, suggestedName, filter});
        chosen_ = std::move(chosen);
    }
    bool isOpen() const { return bool(chosen_); }
    // Empty path: the user cancels. False when no dialog is open.
    bool answer(const QString& path) {
        if (!chosen_) return false;
        auto chosen = std::move(chosen_);
        chosen_ = nullptr;
        if (!path.isEmpty()) chosen(path);
        return true;
    }
    std::vector<Ask> asked;

private:
    std::function<void(const QString&)> chosen_;
};

class Clipboard final : public sys::Clipboard {
public:
    void setImage(const QImage& image) override { images.push_back(image); }
    void setText(const QString& text) override { texts.push_back(text); }
    std::vector<QImage> images;
    QStringList texts;
};

// Every service of the app, in the one list the app takes: fakes that record what the app
// asks of them, with real files in the documents folder and wherever a save dialog's answer
// points. now tells the sounds' time.
class Services final {
public:
    Services(QString documents, QDate today, quint32 seed, std::function<double()> now)
        : sound(std::move(now)), storage(std::move(documents)), deviceClock(today), random(seed) {}
    Services(const Services&) = delete;
    Services& operator=(const Services&) = delete;
    sys::Services& list() { return list_; }

    Sound sound;
    RecordingStorage storage;
    Browser browser;
    DeviceClock deviceClock;
    Random random;
    Console console;
    Alerts alerts;
    ContextMenu menu;
    SaveDialog saveDialog;
    Clipboard clipboard;
    sys::SaveFileWriter files;

private:
    sys::Services list_{sound,  storage, browser,    deviceClock, random, console,
                        alerts, menu,    saveDialog, clipboard,   files};
};

}  // namespace fakes
