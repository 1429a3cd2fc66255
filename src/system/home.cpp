/*
 * Looks in the environment first and in the user database only as a fallback, exporting that
 * second answer to the process before returning it.
 */
#include "system/home.h"

#include <QFile>

#include <cstdlib>
#include <vector>

#include <pwd.h>
#include <unistd.h>

namespace sys {

QString settleHome() {
    const char* home = std::getenv("HOME");
    if (home && *home) return QFile::decodeName(home);
    // The strings in entry point into buffer, so it must outlive found.
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found ||
        !found->pw_dir)
        return {};
    const QString dir = QFile::decodeName(found->pw_dir);
    if (dir.isEmpty() || dir == QStringLiteral("/") || !dir.startsWith(u'/')) return {};
    ::setenv("HOME", found->pw_dir, 1);
    return dir;
}

}  // namespace sys
