#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

#include <sys/stat.h>
#include <sys/types.h>

namespace sys {

// Whether code in a file may be run in this process, judged as the dynamic loader's secure mode
// and sudo judge such files: a regular file which, with every folder above it up to the first
// one of root's, belongs to root or to the user and may be written by no one else. Anyone else
// who could write one of them could put code of their own in its place.

// What a look at one path gives (lstat: a link is not followed), or nothing when it fails.
using LookAt = std::function<std::optional<struct stat>(const QByteArray& path)>;

// Who may write such a file: the user, and a group of the user's alone (a user private group,
// when the user has one).
struct Owner {
    uid_t user;
    std::optional<gid_t> ownGroup;
};

// Why the file at path (absolute, without links) may not be run, or empty when it may.
QString untrustedBecause(const QByteArray& path, const Owner& owner, const LookAt& look);
// The same on the real file system for this process, the path's links resolved first; the
// resolved path in resolved, which is the one to open.
QString untrustedBecause(const QString& path, QString* resolved = nullptr);

}  // namespace sys
