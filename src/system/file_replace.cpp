#include "system/file_replace.h"

#include <QFile>
#include <QRandomGenerator>

#include <cerrno>
#include <cstring>
#include <optional>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace sys {

namespace {

constexpr char kPrefix[] = ".amorifa-";
constexpr char kSuffix[] = ".tmp";
constexpr int kRandomChars = 6;

bool isNameChar(char16_t c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9');
}

QByteArray temporaryName() {
    static constexpr char chars[] =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QByteArray name(kPrefix);
    for (int i = 0; i < kRandomChars; ++i)
        name += chars[QRandomGenerator::global()->bounded(int(sizeof chars - 1))];
    return name + kSuffix;
}

int flockRetrying(int fd, int operation) {
    int result;
    do result = ::flock(fd, operation);
    while (result != 0 && errno == EINTR);
    return result;
}

}  // namespace

FolderLock::FolderLock(const QString& folder, Mode mode) {
    fd_ = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd_ < 0) return;
    const int operation = mode == Mode::Shared      ? LOCK_SH
                          : mode == Mode::Exclusive ? LOCK_EX
                          : mode == Mode::TryShared ? LOCK_SH | LOCK_NB
                                                    : LOCK_EX | LOCK_NB;
    held_ = flockRetrying(fd_, operation) == 0;
    busy_ = !held_ && errno == EWOULDBLOCK;
}

FolderLock::~FolderLock() {
    if (fd_ >= 0) ::close(fd_);  // and with it the lock
}

QString makeFolder(const QString& folder) {
    const QByteArray path = QFile::encodeName(folder);
    struct stat st {};
    if (::stat(path.constData(), &st) == 0)
        return S_ISDIR(st.st_mode) ? QString() : systemReason(ENOTDIR);
    const qsizetype slash = folder.lastIndexOf(u'/');
    if (slash > 0) {
        const QString error = makeFolder(folder.left(slash));
        if (!error.isEmpty()) return error;
    }
    if (::mkdir(path.constData(), 0777) != 0 && errno != EEXIST) return systemReason(errno);
    return {};
}

bool isTemporaryName(const QString& name) {
    const qsizetype prefix = qsizetype(sizeof kPrefix - 1);
    const qsizetype suffix = qsizetype(sizeof kSuffix - 1);
    if (name.size() != prefix + kRandomChars + suffix) return false;
    if (!name.startsWith(QLatin1String(kPrefix)) || !name.endsWith(QLatin1String(kSuffix)))
        return false;
    for (qsizetype i = prefix; i < prefix + kRandomChars; ++i)
        if (!isNameChar(name[i].unicode())) return false;
    return true;
}

QString replaceFile(const QString& folder, const QString& name, const QByteArray& data,
                    AtTheName at, bool folderHeld) {
    if (name.isEmpty() || name.contains(u'/')) return systemReason(EINVAL);
    const QByteArray dir = QFile::encodeName(folder);
    const QByteArray target = dir + '/' + QFile::encodeName(name);

    // What stands at the name decides whether it may be replaced, and the mode the new file
    // takes.
    mode_t mode = 0666;  // the umask still applies to a new file
    bool keepMode = false;
    struct stat existing {};
    if (::lstat(target.constData(), &existing) == 0) {
        if (S_ISDIR(existing.st_mode)) return systemReason(EISDIR);
        if (at == AtTheName::Protect) {
            if (S_ISLNK(existing.st_mode)) return kReasonLink;
            if (!S_ISREG(existing.st_mode)) return kReasonNotRegular;
            if (::faccessat(AT_FDCWD, target.constData(), W_OK, AT_EACCESS) != 0)
                return systemReason(errno);
        }
        if (S_ISREG(existing.st_mode)) {
            mode = existing.st_mode & 0777;
            // The app must read back its own file, whatever was done to the one it replaces.
            if (at == AtTheName::Replace) mode |= S_IRUSR | S_IWUSR;
            keepMode = true;
        }
    } else if (errno != ENOENT) {
        return systemReason(errno);
    }

    std::optional<FolderLock> lock;
    if (!folderHeld) {
        lock.emplace(folder, FolderLock::Mode::TryShared);
        if (lock->busy()) return kReasonBusy;
    }

    QByteArray temp;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temp = dir + '/' + temporaryName();
        fd = ::open(temp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (fd < 0 && errno != EEXIST) return systemReason(errno);
    }
    if (fd < 0) return systemReason(EEXIST);
    Descriptor file(fd);
    auto fail = [&temp](int error) {
        ::unlink(temp.constData());
        return systemReason(error);
    };
    // The umask did not narrow the mode of the file this one replaces.
    if (keepMode && ::fchmod(file.fd, mode) != 0) return fail(errno);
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
    // The rename replaces whatever stands at the name (a link included) and never touches
    // what a link points to.
    if (::rename(temp.constData(), target.constData()) != 0) return fail(errno);
    // The rename itself lasts only once the folder is on the disk.
    Descriptor folderFd(::open(dir.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folderFd.fd < 0) return systemReason(errno);
    if (::fsync(folderFd.fd) != 0) return systemReason(errno);
    return {};
}

QString removeStaleTemporaries(const QString& folder) {
    const FolderLock lock(folder, FolderLock::Mode::TryExclusive);
    // No lock, no proof that nobody is writing: leave everything for a later call.
    if (!lock.held()) return {};
    DIR* listing = ::fdopendir(::dup(lock.fd()));
    if (!listing) return systemReason(errno);
    QString error;
    while (const dirent* entry = ::readdir(listing)) {
        const QString name = QFile::decodeName(entry->d_name);
        if (!isTemporaryName(name)) continue;
        struct stat st {};
        // Only what the app's own writes make: a regular file of this user, never a link.
        if (::fstatat(lock.fd(), entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
        if (!S_ISREG(st.st_mode) || st.st_uid != ::geteuid()) continue;
        if (::unlinkat(lock.fd(), entry->d_name, 0) != 0 && error.isEmpty())
            error = systemReason(errno);
    }
    ::closedir(listing);
    return error;
}

}  // namespace sys
