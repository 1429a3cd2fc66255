/*
 * Changes the process's HOME variable and checks what settleHome() returns and writes back. With
 * HOME unset or empty the answer comes from the user database, except that an empty entry or the
 * root directory yields an empty string.
 */
#include "system/home.h"

#include <QFile>

#include <cstdlib>
#include <optional>
#include <string>

#include <pwd.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace {

// Puts HOME back as it was, whatever a test did to it.
struct KeptHome {
    // An unset HOME leaves the optional empty, so the destructor can tell it from one set to an
    // empty string.
    KeptHome() {
        if (const char* h = std::getenv("HOME")) home = h;
    }
    ~KeptHome() {
        if (home)
            ::setenv("HOME", home->c_str(), 1);
        else
            ::unsetenv("HOME");
    }
    std::optional<std::string> home;
};

}  // namespace

TEST(Home, WithoutHomeTheUserDatabaseGivesItNeverTheRoot) {
    KeptHome kept;
    const passwd* me = ::getpwuid(::getuid());
    ASSERT_NE(me, nullptr);
    const QString fromDatabase = QFile::decodeName(me->pw_dir);
    const bool usable = !fromDatabase.isEmpty() && fromDatabase != QStringLiteral("/");
    // Null stands for an unset HOME, "" for one set but empty.
    for (const char* home : {static_cast<const char*>(nullptr), ""}) {
        if (home)
            ::setenv("HOME", home, 1);
        else
            ::unsetenv("HOME");
        const QString settled = sys::settleHome();
        EXPECT_NE(settled, QStringLiteral("/"));
        EXPECT_EQ(settled, usable ? fromDatabase : QString());
        if (usable) {
            EXPECT_EQ(QFile::decodeName(std::getenv("HOME")), fromDatabase);
        }
    }
    // A HOME that is set is the user's word.
    ::setenv("HOME", "/tmp/somewhere-else", 1);
    EXPECT_EQ(sys::settleHome(), QStringLiteral("/tmp/somewhere-else"));
}
