/*
 * Judges a file by walking from it up through its folders and asking at each step who owns the
 * entry and who may write it. The form for the real file system resolves the links, works out this
 * process's user and group, and passes them with an lstat to the other form, which sees files only
 * through that look. The first reason against ends the walk and is the answer.
 */
#include "system/trusted_file.h"

#include "system/file_replace.h"

#include <QFile>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <vector>

#include <grp.h>
#include <pwd.h>
#include <unistd.h>

namespace sys {

namespace {

QString whyNot(const QByteArray& path, const struct stat& st, const Owner& owner) {
    const QString name = QFile::decodeName(path);
    if (st.st_uid != 0 && st.st_uid != owner.user)
        return QStringLiteral("%1 belongs to another user").arg(name);
    // A group's write permission is let through only for the user's own group: mode 0664 passes
    // with that group and is refused with another, while 0666 is refused with either.
    const bool groupOfTheUser = owner.ownGroup && st.st_gid == *owner.ownGroup;
    if ((st.st_mode & S_IWOTH) || ((st.st_mode & S_IWGRP) && !groupOfTheUser))
        return QStringLiteral("%1 may be written by others").arg(name);
    return {};
}

// The user's primary group when it is the user's alone (Debian's user private groups: the
// user's name, no other members), whose write permission lets no one else in.
std::optional<gid_t> ownGroup() {
    std::vector<char> buffer(16384);
    passwd user{};
    passwd* foundUser = nullptr;
    if (::getpwuid_r(::geteuid(), &user, buffer.data(), buffer.size(), &foundUser) != 0 ||
        !foundUser)
        return std::nullopt;
    // The names in user point into the first buffer and are compared below, so the group entry
    // needs a buffer of its own.
    std::vector<char> groupBuffer(65536);
    group entry{};
    group* found = nullptr;
    if (::getgrgid_r(user.pw_gid, &entry, groupBuffer.data(), groupBuffer.size(), &found) != 0 ||
        !found || !found->gr_name || !user.pw_name)
        return std::nullopt;
    if (qstrcmp(found->gr_name, user.pw_name) != 0) return std::nullopt;
    for (char** member = found->gr_mem; member && *member; ++member)
        if (qstrcmp(*member, user.pw_name) != 0) return std::nullopt;
    return user.pw_gid;
}

}  // namespace

QString untrustedBecause(const QByteArray& path, const Owner& owner, const LookAt& look) {
    if (!path.startsWith('/'))
        return QStringLiteral("%1 is no full path").arg(QFile::decodeName(path));
    const std::optional<struct stat> file = look(path);
    if (!file) return QStringLiteral("%1 cannot be looked at").arg(QFile::decodeName(path));
    if (!S_ISREG(file->st_mode))
        return QStringLiteral("%1 is not a regular file").arg(QFile::decodeName(path));
    if (QString why = whyNot(path, *file, owner); !why.isEmpty()) return why;
    QByteArray folder = path;
    while (folder != "/") {
        const qsizetype slash = folder.lastIndexOf('/');
        folder = slash <= 0 ? QByteArray("/") : folder.left(slash);
        const std::optional<struct stat> st = look(folder);
        if (!st) return QStringLiteral("%1 cannot be looked at").arg(QFile::decodeName(folder));
        if (!S_ISDIR(st->st_mode))
            return QStringLiteral("%1 is not a folder").arg(QFile::decodeName(folder));
        // This comes before the test for root: a folder of root's that others may write, such as
        // one with mode 1777, is refused here instead of ending the walk.
        if (QString why = whyNot(folder, *st, owner); !why.isEmpty()) return why;
        // Above a folder of root's that no one else may write, only root changes anything.
        if (st->st_uid == 0) return {};
    }
    // Reached only when / itself belongs to the user and not to root.
    return {};
}

QString untrustedBecause(const QString& path, QString* resolved) {
    char real[PATH_MAX];
    if (!::realpath(QFile::encodeName(path).constData(), real))
        return QStringLiteral("%1: %2").arg(path, systemReason(errno));
    if (resolved) *resolved = QFile::decodeName(real);
    return untrustedBecause(
        QByteArray(real), Owner{::geteuid(), ownGroup()},
        [](const QByteArray& p) -> std::optional<struct stat> {
            struct stat st {};
            // A link put in place after realpath shows here as a link, so it fails the tests for a
            // regular file or a folder.
            if (::lstat(p.constData(), &st) != 0) return std::nullopt;
            return st;
        });
}

}  // namespace sys
