#include "system/qt_services.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSoundEffect>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace sys {

namespace {

class QtSoundEffect final : public SoundEffect {
public:
    explicit QtSoundEffect(const QString& resource) {
        effect_.setSource(QUrl(QStringLiteral("qrc:/") + resource));
        effect_.setVolume(0.8);
    }
    void play() override { effect_.play(); }

private:
    QSoundEffect effect_;
};

}  // namespace

std::unique_ptr<SoundEffect> QtSound::load(const QString& resource) {
    return std::make_unique<QtSoundEffect>(resource);
}

FolderStorage::FolderStorage(QString folder) : folder_(std::move(folder)) {}

QString FolderStorage::path(const QString& name) const {
    return QDir(folder_).filePath(name);
}

namespace {

QString systemReason(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

// Closes a descriptor when it goes out of scope.
struct Descriptor {
    explicit Descriptor(int fd) : fd(fd) {}
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    // Closes now and reports what closing said (a delayed write error shows here).
    int release() {
        const int result = ::close(fd);
        fd = -1;
        return result;
    }
    int fd;
};

// What an interrupted write of `name` can leave behind: the name, a dot and six letters or
// digits (the temporary file that was to be renamed over it).
bool isLeftoverOf(const QString& name, const QString& candidate) {
    if (candidate.size() != name.size() + 7 || !candidate.startsWith(name + u'.')) return false;
    for (qsizetype i = name.size() + 1; i < candidate.size(); ++i) {
        const char16_t c = candidate[i].unicode();
        const bool ok =
            (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9');
        if (!ok) return false;
    }
    return true;
}

}  // namespace

Storage::Read FolderStorage::readDocument(const QString& name, qint64 maxBytes) {
    const QByteArray p = QFile::encodeName(path(name));
    // Only a regular file of our own is read: a link is not followed, and a pipe or device is
    // never opened, so nothing can make the read wait.
    struct stat before {};
    if (::lstat(p.constData(), &before) != 0) return {std::nullopt, systemReason(errno)};
    if (S_ISDIR(before.st_mode)) return {std::nullopt, systemReason(EISDIR)};
    if (!S_ISREG(before.st_mode)) return {std::nullopt, QStringLiteral("Not a regular file")};
    // Swapped for something else since the look: O_NOFOLLOW refuses a link, O_NONBLOCK keeps
    // a pipe from blocking the open, and the check after opening refuses the rest.
    Descriptor file(::open(p.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (file.fd < 0) return {std::nullopt, systemReason(errno)};
    struct stat opened {};
    if (::fstat(file.fd, &opened) != 0) return {std::nullopt, systemReason(errno)};
    if (!S_ISREG(opened.st_mode)) return {std::nullopt, QStringLiteral("Not a regular file")};
    if (opened.st_size > maxBytes) return {std::nullopt, QStringLiteral("File too large")};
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
    if (got > maxBytes) return {std::nullopt, QStringLiteral("File too large")};
    data.resize(got);
    return {std::move(data), {}};
}

QString FolderStorage::writeDocument(const QString& name, const QByteArray& data) {
    if (!QDir().mkpath(folder_)) return QStringLiteral("Cannot create folder %1").arg(folder_);
    const QByteArray target = QFile::encodeName(path(name));
    struct stat existing {};
    if (::lstat(target.constData(), &existing) == 0 && S_ISDIR(existing.st_mode))
        return systemReason(EISDIR);

    // Written beside the old file, made durable, then renamed over the name: a write cut off
    // at any point leaves the old value or the new one, never a mix. The rename replaces
    // whatever stands at the name (a link included) and never touches what a link points to.
    QByteArray temp = target + ".XXXXXX";
    Descriptor file(::mkostemp(temp.data(), O_CLOEXEC));
    if (file.fd < 0) return systemReason(errno);
    auto fail = [&temp](int error) {
        ::unlink(temp.constData());
        return systemReason(error);
    };
    qint64 done = 0;
    while (done < data.size()) {
        const ssize_t n =
            ::write(file.fd, data.constData() + done, std::size_t(data.size() - done));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return fail(errno);
        done += n;
    }
    if (::fsync(file.fd) != 0) return fail(errno);
    if (file.release() != 0) return fail(errno);
    if (::rename(temp.constData(), target.constData()) != 0) return fail(errno);
    // The rename itself lasts only once the folder is on the disk.
    Descriptor folder(
        ::open(QFile::encodeName(folder_).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.fd < 0) return systemReason(errno);
    if (::fsync(folder.fd) != 0) return systemReason(errno);
    return {};
}

QString FolderStorage::removeLeftovers(const QString& name) {
    const QDir dir(folder_);
    if (!dir.exists()) return {};
    QString error;
    const QStringList entries =
        dir.entryList({name + QStringLiteral(".*")}, QDir::Files | QDir::System | QDir::Hidden);
    for (const QString& entry : entries) {
        if (!isLeftoverOf(name, entry)) continue;
        const QByteArray p = QFile::encodeName(dir.filePath(entry));
        struct stat st {};
        // Only what our own writes make: a regular file, never a link or anything else.
        if (::lstat(p.constData(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
        if (::unlink(p.constData()) != 0 && error.isEmpty()) error = systemReason(errno);
    }
    return error;
}

std::optional<QByteArray> FolderStorage::readResource(const QString& name) {
    QFile file(QStringLiteral(":/") + name);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    return file.readAll();
}

bool QtBrowser::open(const QUrl& url) {
    return QDesktopServices::openUrl(url);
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
