#pragma once

#include "system/services.h"

#include <QPointer>
#include <QRandomGenerator>
#include <QWidget>

namespace sys {

class QtSound final : public Sound {
public:
    std::unique_ptr<SoundEffect> load(const QString& resource) override;
};

// Documents live in a folder of the file system (the app's data folder in the running app,
// a temporary one in tests); resources come from the Qt resource system. Only regular files
// are read (never through a link, never a pipe or device); a write goes to "NAME.XXXXXX"
// beside the file, is synced and renamed over NAME, and the folder is synced after it.
class FolderStorage final : public Storage {
public:
    explicit FolderStorage(QString folder);
    Read readDocument(const QString& name, qint64 maxBytes) override;
    QString writeDocument(const QString& name, const QByteArray& data) override;
    QString removeLeftovers(const QString& name) override;
    std::optional<QByteArray> readResource(const QString& name) override;
    const QString& folder() const { return folder_; }

private:
    QString path(const QString& name) const;
    QString folder_;
};

class QtBrowser final : public Browser {
public:
    bool open(const QUrl& url) override;
};

class SystemClock final : public DeviceClock {
public:
    QDate today() override { return QDate::currentDate(); }
};

class QtRandom final : public Random {
public:
    QtRandom();
    explicit QtRandom(quint32 seed);
    int between(int lo, int hi) override;

private:
    QRandomGenerator generator_;
};

class StdErrConsole final : public Console {
public:
    void line(const QString& text) override;
};

// A QMessageBox opened window-modal over the app's window with open(), so the event loop keeps
// running; it deletes itself when closed.
class QtAlerts final : public Alerts {
public:
    void setWindow(QWidget* window) { window_ = window; }
    void show(const QString& title, const QString& message, const QString& button,
              std::function<void()> closed) override;

private:
    QPointer<QWidget> window_;
};

}  // namespace sys
