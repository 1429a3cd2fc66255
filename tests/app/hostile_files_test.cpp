// The documents folder in every odd state a disk, a crash or a curious user can leave it in:
// where each launch leads, what the user is told, and what a language choice then leaves.
#include "kit/reasons.h"
#include "support/app_driver.h"
#include "support/permissions.h"
#include "system/file_replace.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <functional>

#include <sys/stat.h>

#include <gtest/gtest.h>

namespace {

const QString kMark = "zgodakalkulator.txt";
const QString kEnglish = "zgodakalkulatora.txt";
const QString kPolish = "zgodakalkulatorp.txt";

const QString kMissing = "File error: No such file or directory";

struct Folder {
    QString docs;
    QString outside;  // a file beside the folder, for links to point at
    QString path(const QString& name) const { return QDir(docs).filePath(name); }
    void put(const QString& name, const QByteArray& data) const {
        QDir().mkpath(docs);
        QFile f(path(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(data);
    }
};

QByteArray contentOf(const QString& path) {
    if (!QFileInfo(path).isFile()) return "<none>";
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

struct Row {
    const char* state;
    std::function<void(const Folder&)> make;
    const char* screen;   // where the launch leads
    QStringList console;  // the file errors of the launch, in reading order
    // Then the user picks Polish (on the language screen, or in the settings of the menu).
    QString alertReason;  // the system's reason for the refused choice; empty: no alert
    QByteArray polishAfter, englishAfter;
    const char* nextLaunch;
    // Files of the user's beside the flags, each left as it was through all of this.
    QStringList userFiles = {};
};

}  // namespace

TEST(HostileFiles, EveryStateLeadsSomewhereAndTheUserIsToldWhatWentWrong) {
    const Row rows[] = {
        {"missing folder",
         [](const Folder&) {},
         "ustawienia_angielski",
         {kMissing, kMissing, kMissing},
         "",
         "100",
         "0",
         "wybor"},
        {"flag is a directory",
         [](const Folder& f) { ASSERT_TRUE(QDir().mkpath(f.path(kPolish))); },
         "ustawienia_angielski",
         {kMissing, kMissing, "File error: Is a directory"},
         "Is a directory",
         "<none>",
         "0",
         "ustawienia_angielski"},
        {"flag is a named pipe",
         [](const Folder& f) {
             QDir().mkpath(f.docs);
             ASSERT_EQ(::mkfifo(QFile::encodeName(f.path(kPolish)).constData(), 0644), 0);
         },
         "ustawienia_angielski",
         {kMissing, kMissing, "File error: Not a regular file"},
         "",
         "100",
         "0",
         "wybor"},
        {"flag is a link to a file that says 100",
         [](const Folder& f) {
             QDir().mkpath(f.docs);
             QFile o(f.outside);
             ASSERT_TRUE(o.open(QIODevice::WriteOnly));
             o.write("100");
             o.close();
             ASSERT_TRUE(QFile::link(f.outside, f.path(kEnglish)));
         },
         "ustawienia_angielski",
         {kMissing, "File error: Not a regular file", kMissing},
         "",
         "100",
         "0",
         "wybor"},
        {"empty flag",
         [](const Folder& f) { f.put(kPolish, ""); },
         "ustawienia_angielski",
         {kMissing, kMissing},
         "",
         "100",
         "0",
         "wybor"},
        {"garbage flag",
         [](const Folder& f) { f.put(kEnglish, "\xff\xfe<b>100</b>\x00"); },
         "ustawienia_angielski",
         {kMissing, kMissing},
         "",
         "100",
         "0",
         "wybor"},
        {"huge flag",
         [](const Folder& f) { f.put(kEnglish, QByteArray(8 << 20, '1')); },
         "ustawienia_angielski",
         {kMissing, "File error: File too large", kMissing},
         "",
         "100",
         "0",
         "wybor"},
        {"flag at 150",
         [](const Folder& f) { f.put(kEnglish, "150"); },
         "ustawienia_angielski",
         {kMissing, kMissing},
         "",
         "100",
         "0",
         "wybor"},
        {"start mark at 100, no flag at 100",
         [](const Folder& f) { f.put(kMark, "100"); },
         "ustawienia_angielski",
         {kMissing, kMissing},
         "",
         "100",
         "0",
         "wybor"},
        {"both flags at 100 (a switch cut off)",
         [](const Folder& f) {
             f.put(kEnglish, "100");
             f.put(kPolish, "100");
         },
         "wybor",
         {kMissing},
         "",
         "100",
         "0",
         "wybor"},
        {"unreadable flag",
         [](const Folder& f) {
             f.put(kPolish, "100");
             QFile::setPermissions(f.path(kPolish), QFile::WriteOwner);
         },
         "ustawienia_angielski",
         {kMissing, kMissing, "File error: Permission denied"},
         "",
         "100",
         "0",
         "wybor"},
        {"read-only folder, English stored",
         [](const Folder& f) {
             f.put(kEnglish, "100");
             f.put(kPolish, "0");
             QFile::setPermissions(f.docs, QFile::ReadOwner | QFile::ExeOwner);
         },
         "wybor_angielski",
         {kMissing},
         "Permission denied",
         "0",
         "100",
         "wybor_angielski"},
        {"unreadable folder, English stored",
         [](const Folder& f) {
             f.put(kEnglish, "100");
             f.put(kPolish, "0");
             QFile::setPermissions(f.docs, QFileDevice::Permissions());
         },
         "ustawienia_angielski",
         {"File error: Permission denied", "File error: Permission denied",
          "File error: Permission denied"},
         "Permission denied",
         "0",
         "100",
         "wybor_angielski"},
        {"a write cut off by a kill",
         [](const Folder& f) {
             f.put(kPolish, "100");
             f.put(".amorifa-Qx81Zp.tmp", "10");
         },
         "wybor",
         {kMissing, kMissing},
         "",
         "100",
         "0",
         "wybor"},
        // Named like a flag and more: nothing proves the app made them, so they stay.
        {"a user's copies beside the flags",
         [](const Folder& f) {
             f.put(kPolish, "100");
             f.put(kPolish + ".backup", "100");
             f.put(kEnglish + ".Qx81Zp", "10");
         },
         "wybor",
         {kMissing, kMissing},
         "",
         "100",
         "0",
         "wybor",
         {kPolish + ".backup", kEnglish + ".Qx81Zp"}},
        // No screen writes the mark: a damaged one must not keep every launch on the language
        // screen, nor undo every choice.
        {"start mark at 150",
         [](const Folder& f) { f.put(kMark, "150"); },
         "ustawienia_angielski",
         {kMissing, kMissing},
         "",
         "100",
         "0",
         "wybor"},
        {"start mark at 150, English stored",
         [](const Folder& f) {
             f.put(kMark, "150");
             f.put(kEnglish, "100");
             f.put(kPolish, "0");
         },
         "wybor_angielski",
         {},
         "",
         "100",
         "0",
         "wybor"},
        // The other flag refused: Polish still wins the next launch, so nothing is lost.
        {"the other flag is a directory",
         [](const Folder& f) { ASSERT_TRUE(QDir().mkpath(f.path(kEnglish))); },
         "ustawienia_angielski",
         {kMissing, "File error: Is a directory", kMissing},
         "",
         "100",
         "<none>",
         "wybor"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.state);
        QTemporaryDir temp;
        const Folder folder{temp.filePath("documents"), temp.filePath("outside.txt")};
        r.make(folder);
        const QByteArray outsideBefore = contentOf(folder.outside);
        std::vector<QByteArray> userBefore;
        for (const QString& n : r.userFiles) userBefore.push_back(contentOf(folder.path(n)));
        OrdinaryUser::own(temp.path());
        OrdinaryUser user;

        AppDriver::Options options;
        options.documents = folder.docs;
        AppDriver d(options);
        d.launch();
        EXPECT_EQ(d.screen(), r.screen);
        EXPECT_EQ(d.liveScenes(), 1u);
        QStringList errors = d.console().lines.filter("File error: ");
        // A missing file's line goes on to say what that file means (see the start-up's test).
        for (QString& line : errors)
            if (line.startsWith(kMissing + ": ")) line = kMissing;
        EXPECT_EQ(errors, r.console);
        EXPECT_TRUE(d.alerts().shown.empty());  // a launch never stops the user
        // Nothing of a cut-off write is left once the app has started.
        for (const QString& n :
             QDir(folder.docs).entryList(QDir::AllEntries | QDir::System | QDir::Hidden))
            EXPECT_FALSE(n.startsWith(".amorifa-")) << n.toStdString();

        if (d.screen() != "ustawienia_angielski") {
            ASSERT_TRUE(d.tap("settings"));
            d.settle();
        }
        ASSERT_TRUE(d.tap("Polski"));
        d.settle();
        // The chosen menu opens in every case: the choice holds for this run.
        EXPECT_EQ(d.screen(), "wybor");
        EXPECT_EQ(d.state().scorep, 100);
        if (r.alertReason.isEmpty()) {
            EXPECT_TRUE(d.alerts().shown.empty());
        } else {
            ASSERT_EQ(d.alerts().shown.size(), 1u);
            const auto& alert = d.alerts().shown[0];
            EXPECT_EQ(alert.title, "Nie zapisano wyboru języka");
            // The system's reason, as a Polish screen words it.
            EXPECT_EQ(alert.message,
                      "Aplikacja jest teraz po polsku, ale nie zapamięta tego wyboru do "
                      "następnego uruchomienia.\nPowód: " +
                          reasonIn(Lang::Pl, r.alertReason));
            EXPECT_EQ(alert.button, "OK");
            EXPECT_TRUE(d.console().has("File error: " + r.alertReason));
            EXPECT_TRUE(d.pressAlertButton());
        }
        // So that what the folder holds can be read, and cleared away by whoever runs this.
        QFile::setPermissions(folder.docs, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        EXPECT_EQ(contentOf(folder.path(kPolish)), r.polishAfter);
        EXPECT_EQ(contentOf(folder.path(kEnglish)), r.englishAfter);
        // A link was replaced, never followed.
        EXPECT_EQ(contentOf(folder.outside), outsideBefore);
        for (std::size_t i = 0; i < userBefore.size(); ++i)
            EXPECT_EQ(contentOf(folder.path(r.userFiles[i])), userBefore[i])
                << r.userFiles[i].toStdString();

        AppDriver next(options);
        next.launch();
        EXPECT_EQ(next.screen(), r.nextLaunch);
    }
}

// A second window of the app starting while the first is writing a choice: the first's
// temporary file is not a leftover yet, so it stays and the first's choice lands; once no
// write is under way, a launch removes what a cut-off write left.
TEST(HostileFiles, ASecondInstanceStartingWhileTheFirstWritesLeavesThatWriteAlone) {
    QTemporaryDir temp;
    AppDriver::Options options;
    options.documents = temp.filePath("documents");
    ASSERT_TRUE(QDir().mkpath(options.documents));
    const QString writing = QDir(options.documents).filePath(".amorifa-Wr1teX.tmp");
    {
        // The first instance mid-write: its lock on the folder and its temporary file.
        const sys::FolderLock first(options.documents, sys::FolderLock::Mode::Shared);
        ASSERT_TRUE(first.held());
        QFile f(writing);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("100");
        f.close();
        AppDriver second(options);
        second.launch();
        EXPECT_EQ(second.screen(), "ustawienia_angielski");
        EXPECT_TRUE(QFileInfo::exists(writing));
    }
    // Its writer gone (a kill), the file is a leftover: the next launch removes it.
    AppDriver third(options);
    third.launch();
    EXPECT_FALSE(QFileInfo::exists(writing));
    ASSERT_TRUE(third.tap("English"));
    third.settle();
    EXPECT_TRUE(third.alerts().shown.empty());
    AppDriver fourth(options);
    fourth.launch();
    EXPECT_EQ(fourth.screen(), "wybor_angielski");
}

// Another instance (or any process) holding the documents folder while the user picks a
// language: the menu opens at once, the choice waits; after a second the user is told in the
// chosen language that it waits, and once the folder is free it lands, once, with no further
// word.
TEST(HostileFiles, AChoiceMadeWhileAnotherInstanceWritesWaitsWithoutHoldingUpTheApp) {
    struct Case {
        const char* button;
        const char* menu;
        const char* title;
        const char* flagFile;
    };
    const Case cases[] = {
        {"Polski", "wybor", "Wybór języka czeka na zapis", "zgodakalkulatorp.txt"},
        {"English", "wybor_angielski", "Language waiting to be saved", "zgodakalkulatora.txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        QTemporaryDir temp;
        AppDriver::Options options;
        options.documents = temp.filePath("documents");
        ASSERT_TRUE(QDir().mkpath(options.documents));
        std::optional<sys::FolderLock> other(std::in_place, options.documents,
                                             sys::FolderLock::Mode::Exclusive);
        AppDriver d(options);
        d.launch();
        ASSERT_EQ(d.screen(), "ustawienia_angielski");
        ASSERT_TRUE(d.tap(c.button));
        d.advance(900);
        EXPECT_EQ(d.screen(), c.menu);
        EXPECT_TRUE(d.alerts().shown.empty());
        const QString flag = QDir(options.documents).filePath(c.flagFile);
        EXPECT_FALSE(QFileInfo::exists(flag));
        d.advance(600);
        ASSERT_EQ(d.alerts().shown.size(), 1u);
        EXPECT_EQ(d.alerts().shown[0].title, c.title);
        EXPECT_TRUE(d.pressAlertButton());
        d.advance(5000);  // held on: tried again, told no more
        EXPECT_EQ(d.alerts().shown.size(), 1u);
        EXPECT_FALSE(QFileInfo::exists(flag));
        other.reset();
        d.advance(200);
        QFile f(flag);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), "100");
        EXPECT_EQ(d.alerts().shown.size(), 1u);
        AppDriver next(options);
        next.launch();
        EXPECT_EQ(next.screen(), c.menu);
    }
}
