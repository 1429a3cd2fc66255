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
    const bool usable = fromDatabase.startsWith(u'/') && fromDatabase != QStringLiteral("/");
    ::unsetenv("HOME");
    const QString settled = sys::settleHome();
    EXPECT_NE(settled, QStringLiteral("/"));
    EXPECT_EQ(settled, usable ? fromDatabase : QString());
    if (usable) {
        EXPECT_EQ(QFile::decodeName(std::getenv("HOME")), fromDatabase);
    }
}

// A HOME that is set is the user's word, and where it names no place for the app's files
// (empty, the root however written, a relative path) nothing is kept: the user database is
// not asked over it.
TEST(Home, ASetHomeIsTakenAsItStandsOrNotAtAll) {
    KeptHome kept;
    struct Case {
        const char* home;
        const char* settled;
    };
    const Case cases[] = {
        {"/tmp/somewhere-else", "/tmp/somewhere-else"},
        {"/home/ania/", "/home/ania/"},
        {"", ""},
        {"/", ""},
        {"//", ""},
        {"/.", ""},
        {"/tmp/..", ""},
        {"relative/home", ""},
        {".", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.home);
        ::setenv("HOME", c.home, 1);
        EXPECT_EQ(sys::settleHome(), QString::fromUtf8(c.settled));
        EXPECT_STREQ(std::getenv("HOME"), c.home);  // left as the user set it
    }
}
