#include "system/home.h"

#include <QDir>
#include <QFile>

#include <cstdlib>
#include <vector>

#include <pwd.h>
#include <unistd.h>

namespace sys {

namespace {

// Only a full path other than the root of the file system may hold the app's files.
bool usable(const QString& dir) {
    return dir.startsWith(u'/') && QDir::cleanPath(dir) != QStringLiteral("/");
}

}  // namespace

QString settleHome() {
    if (const char* home = std::getenv("HOME")) {
        const QString dir = QFile::decodeName(home);
        return usable(dir) ? dir : QString();
    }
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found ||
        !found->pw_dir)
        return {};
    const QString dir = QFile::decodeName(found->pw_dir);
    if (!usable(dir)) return {};
    ::setenv("HOME", found->pw_dir, 1);
    return dir;
}

}  // namespace sys
