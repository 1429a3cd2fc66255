#pragma once

#include "services/services.h"
#include "system/file_replace.h"

#include <QPointer>
#include <QRandomGenerator>
#include <QWidget>

namespace sys {

// Documents live in a folder of the file system (the app's data folder in the running app,
// a temporary one in tests; none when there is no home folder); resources come from the Qt
// resource system. Only regular files are read (never through a link, never a pipe or
// device); writes go through replaceFile (system/file_replace.h).
class FolderStorage final : public Storage {
public:
    explicit FolderStorage(QString folder);
    ~FolderStorage() override;
    Read readDocument(const QString& name, qint64 maxBytes) override;
    QString writeDocument(const QString& name, const QByteArray& data) override;
    std::unique_ptr<Hold> holdWrites() override;
    QString removeLeftovers() override;
    std::optional<QByteArray> readResource(const QString& name) override;
    const QString& folder() const { return folder_; }

private:
    QString path(const QString& name) const;
    QString folder_;
    int holds_ = 0;
    std::unique_ptr<FolderLock> lock_;
};

// Runs the desktop's opener (xdg-open) on the address, without a shell, and tells its exit
// status; where there is none, Qt's own way (QDesktopServices) answers.
class QtBrowser final : public Browser {
public:
    explicit QtBrowser(QString opener = QStringLiteral("xdg-open"));
    // An opener still running is stopped, its answer untold.
    ~QtBrowser() override;
    void open(const QUrl& url, std::function<void(bool opened)> done) override;

private:
    QString opener_;
    QObject processes_;  // parent of the openers still running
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
