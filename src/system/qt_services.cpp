#include "system/qt_services.h"

#include "system/app_look.h"
#include "system/file_replace.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTimer>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace sys {

FolderStorage::FolderStorage(QString folder) : folder_(std::move(folder)) {}
FolderStorage::~FolderStorage() = default;

QString FolderStorage::path(const QString& name) const {
    return QDir(folder_).filePath(name);
}

Storage::Read FolderStorage::readDocument(const QString& name, qint64 maxBytes) {
    if (folder_.isEmpty()) return {std::nullopt, kReasonNoHome};
    const QByteArray p = QFile::encodeName(path(name));
    // Only a regular file of our own is read: a link is not followed, and a pipe or device is
    // never opened, so nothing can make the read wait.
    struct stat before {};
    if (::lstat(p.constData(), &before) != 0) return {std::nullopt, systemReason(errno)};
    if (S_ISDIR(before.st_mode)) return {std::nullopt, systemReason(EISDIR)};
    if (!S_ISREG(before.st_mode)) return {std::nullopt, kReasonNotRegular};
    // Swapped for something else since the look: O_NOFOLLOW refuses a link, O_NONBLOCK keeps
    // a pipe from blocking the open, and the check after opening refuses the rest.
    Descriptor file(::open(p.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (file.fd < 0) return {std::nullopt, systemReason(errno)};
    struct stat opened {};
    if (::fstat(file.fd, &opened) != 0) return {std::nullopt, systemReason(errno)};
    if (!S_ISREG(opened.st_mode)) return {std::nullopt, kReasonNotRegular};
    if (opened.st_size > maxBytes) return {std::nullopt, kReasonTooLarge};
    QByteArray data;
    data.resize(maxBytes + 1);
    qint64 got = 0;
    while (got < data.size()) {
        const ssize_t n = ::read(file.fd, data.data() + got, std::size_t(data.size() - got));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return {std::nullopt, systemReason(errno)};
        if (n == 0) break;
        got += n;
    }
    if (got > maxBytes) return {std::nullopt, kReasonTooLarge};
    data.resize(got);
    return {std::move(data), {}};
}

QString FolderStorage::writeDocument(const QString& name, const QByteArray& data) {
    if (folder_.isEmpty()) return kReasonNoHome;
    if (const QString error = makeFolder(folder_); !error.isEmpty()) return error;
    return replaceFile(folder_, name, data, AtTheName::Replace, holds_ > 0);
}

QString FolderStorage::removeLeftovers() {
    if (folder_.isEmpty() || !QDir(folder_).exists()) return {};
    return removeStaleTemporaries(folder_);
}

namespace {

class FolderHold final : public Storage::Hold {
public:
    FolderHold(int& holds, std::unique_ptr<FolderLock>& lock) : holds_(holds), lock_(lock) {
        ++holds_;
    }
    ~FolderHold() override {
        if (--holds_ == 0) lock_.reset();
    }

private:
    int& holds_;
    std::unique_ptr<FolderLock>& lock_;
};

}  // namespace

std::unique_ptr<Storage::Hold> FolderStorage::holdWrites() {
    // Tried, never waited for: the event thread must not wait on another instance. A folder
    // that cannot be made or opened is held all the same; its writes fail with their reasons.
    if (holds_ == 0 && !folder_.isEmpty() && makeFolder(folder_).isEmpty()) {
        auto lock = std::make_unique<FolderLock>(folder_, FolderLock::Mode::TryExclusive);
        if (lock->busy()) return nullptr;
        lock_ = std::move(lock);
    }
    return std::make_unique<FolderHold>(holds_, lock_);
}

std::optional<QByteArray> FolderStorage::readResource(const QString& name) {
    QFile file(QStringLiteral(":/") + name);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    return file.readAll();
}

QtBrowser::QtBrowser(QString opener) : opener_(std::move(opener)) {}

QtBrowser::~QtBrowser() {
    // Whoever waits for the answers may be gone already.
    for (QProcess* process : processes_.findChildren<QProcess*>()) process->disconnect();
}

void QtBrowser::open(const QUrl& url, std::function<void(bool opened)> done) {
    auto tell = [done = std::move(done)](bool opened) {
        if (done) done(opened);
    };
    // Only a whole address goes to the opener: nothing it could take for one of its options.
    if (!url.isValid() || url.isRelative()) {
        QTimer::singleShot(0, &processes_, [tell] { tell(false); });
        return;
    }
    const QString program = QStandardPaths::findExecutable(opener_);
    if (program.isEmpty()) {
        const bool opened = QDesktopServices::openUrl(url);
        QTimer::singleShot(0, &processes_, [tell, opened] { tell(opened); });
        return;
    }
    // No shell: the address is the opener's one argument, as it stands. Its output goes where
    // the app's does, so a browser it starts never waits on a full pipe.
    auto* process = new QProcess(&processes_);
    process->setProgram(program);
    process->setArguments({url.toString(QUrl::FullyEncoded)});
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    process->setStandardInputFile(QProcess::nullDevice());
    QObject::connect(process, &QProcess::finished, process,
                     [process, tell](int code, QProcess::ExitStatus status) {
                         tell(status == QProcess::NormalExit && code == 0);
                         process->deleteLater();
                     });
    QObject::connect(process, &QProcess::errorOccurred, process,
                     [process, tell](QProcess::ProcessError error) {
                         if (error != QProcess::FailedToStart) return;  // finished follows
                         tell(false);
                         process->deleteLater();
                     });
    process->start();
}

QtRandom::QtRandom() : generator_(QRandomGenerator::securelySeeded()) {}
QtRandom::QtRandom(quint32 seed) : generator_(seed) {}

int QtRandom::between(int lo, int hi) {
    if (hi <= lo) return lo;
    return lo + int(generator_.bounded(quint32(hi - lo + 1)));
}

void StdErrConsole::line(const QString& text) {
    std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
    std::fflush(stderr);
}

void QtAlerts::show(const QString& title, const QString& message, const QString& button,
                    std::function<void()> closed) {
    auto* box = new QMessageBox(window_);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setStyleSheet(alertLook());
    // The title also leads the box itself, as on a phone: a window frame may not show it.
    box->setWindowTitle(title);
    box->setTextFormat(Qt::PlainText);
    box->setText(title);
    box->setInformativeText(message);
    for (auto* label : box->findChildren<QLabel*>()) label->setTextFormat(Qt::PlainText);
    box->addButton(button, QMessageBox::AcceptRole);
    QObject::connect(box, &QMessageBox::finished, box, [closed = std::move(closed)] {
        if (closed) closed();
    });
    box->open();
}

}  // namespace sys
