#include "system/qt_services.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <optional>

#include <gtest/gtest.h>

namespace {

// An opener of the test's own that notes what it was given and exits with a status.
QString opener(const QTemporaryDir& dir, int status) {
    const QString path = dir.filePath(QStringLiteral("opener-%1").arg(status));
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QStringLiteral("#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > '%1'\nexit %2\n")
                .arg(dir.filePath(QStringLiteral("given")))
                .arg(status)
                .toUtf8());
    f.close();
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

// Runs the event loop until the opener has answered (the answer never comes inside open()).
std::optional<bool> openAndWait(sys::QtBrowser& browser, const QUrl& url) {
    std::optional<bool> answer;
    browser.open(url, [&answer](bool opened) { answer = opened; });
    EXPECT_FALSE(answer.has_value());
    const QDeadlineTimer deadline(20000);
    while (!answer && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
    return answer;
}

QByteArray given(const QTemporaryDir& dir) {
    QFile f(dir.filePath(QStringLiteral("given")));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<not run>");
}

}  // namespace

TEST(QtBrowser, TellsTheOpenersExitStatusAndGivesItTheAddressAsOneUntouchedArgument) {
    QTemporaryDir dir;
    // Quotes, spaces and a shell's command marks: none of them may reach a shell.
    const QUrl url(QStringLiteral("https://example.org/a b?q='$(touch pwned)';x|y&z=`id`"));
    ASSERT_TRUE(url.isValid());
    {
        sys::QtBrowser works(opener(dir, 0));
        EXPECT_EQ(openAndWait(works, url), true);
        EXPECT_EQ(given(dir), "1|" + url.toString(QUrl::FullyEncoded).toUtf8());
    }
    {
        // As xdg-open does when no method to open the address is available.
        sys::QtBrowser fails(opener(dir, 3));
        EXPECT_EQ(openAndWait(fails, url), false);
    }
    EXPECT_FALSE(QFile::exists(QDir::current().filePath(QStringLiteral("pwned"))));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("pwned"))));

    // Not a whole address: not handed on at all.
    QFile::remove(dir.filePath(QStringLiteral("given")));
    sys::QtBrowser browser(opener(dir, 0));
    EXPECT_EQ(openAndWait(browser, QUrl(QStringLiteral("-h"))), false);
    EXPECT_EQ(given(dir), "<not run>");
}
