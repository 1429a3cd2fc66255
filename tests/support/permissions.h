#pragma once

// File permissions in tests. Root reads and writes whatever the mode bits say, so a test of
// an unreadable file or a read-only folder would prove nothing when run as root (CI machines
// often are). While an OrdinaryUser lives, root acts as the user "nobody" (effective ids only,
// so it can come back), and the folders given to it belong to that user, so the mode bits
// count again. Run as anyone else it changes nothing.
#include <QByteArray>
#include <QDirIterator>
#include <QFile>
#include <QString>

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

class OrdinaryUser {
public:
    static constexpr uid_t kNobody = 65534;

    // Hands the folders (and everything in them) to the ordinary user; call before acting.
    static void own(const QString& folder) {
        if (::geteuid() != 0) return;
        chownOne(folder);
        QDirIterator it(folder,
                        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) chownOne(it.next());
    }

    OrdinaryUser() {
        if (::geteuid() != 0) return;
        if (::setegid(kNobody) == 0 && ::seteuid(kNobody) == 0) wasRoot_ = true;
        EXPECT_TRUE(wasRoot_) << "root could not act as nobody";
    }
    ~OrdinaryUser() {
        if (!wasRoot_) return;
        EXPECT_EQ(::seteuid(0), 0);
        EXPECT_EQ(::setegid(0), 0);
    }
    OrdinaryUser(const OrdinaryUser&) = delete;
    OrdinaryUser& operator=(const OrdinaryUser&) = delete;

private:
    static void chownOne(const QString& path) {
        const QByteArray p = QFile::encodeName(path);
        EXPECT_EQ(::lchown(p.constData(), kNobody, kNobody), 0) << p.constData();
    }
    bool wasRoot_ = false;
};
