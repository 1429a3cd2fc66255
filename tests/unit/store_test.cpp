#include "model/global_state.h"
#include "model/language_preference.h"
#include "modules/save.h"
#include "support/fakes.h"
#include "support/permissions.h"
#include "support/printers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <atomic>
#include <functional>
#include <thread>

#include <sys/stat.h>

#include <gtest/gtest.h>

namespace {

struct StoreTest : ::testing::Test {
    QTemporaryDir temp;
    QString docs = temp.filePath("docs");
    sys::FolderStorage storage{docs};
    fakes::Console console;
    Save save{storage, console};
    Savea savea{storage, console};
    Savep savep{storage, console};

    void put(const QString& name, const QByteArray& data) {
        QDir().mkpath(docs);
        QFile f(QDir(docs).filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(data);
    }
    QByteArray get(const QString& name) {
        QFile f(QDir(docs).filePath(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
};

}  // namespace

TEST_F(StoreTest, WritesThePlainDecimalValueAndNothingElse) {
    EXPECT_EQ(savep.setHighScorep(100), "");
    EXPECT_EQ(savea.setHighScorea(0), "");
    EXPECT_EQ(get("zgodakalkulatorp.txt"), "100");
    EXPECT_EQ(get("zgodakalkulatora.txt"), "0");
    EXPECT_EQ(savep.setHighScorep(0), "");  // each write replaces the whole file
    EXPECT_EQ(get("zgodakalkulatorp.txt"), "0");
    EXPECT_EQ(std::get<QString>(savep.getHighScorep()), "0");
    EXPECT_TRUE(console.lines.isEmpty());
    // Nothing but the one file is left behind (no temporary files).
    EXPECT_EQ(QDir(docs).entryList(QDir::Files).size(), 2);
}

TEST_F(StoreTest, AMissingFileReadsAsZeroAndIsReported) {
    const StoredValue v = save.getHighScore();
    ASSERT_TRUE(std::holds_alternative<double>(v));
    EXPECT_EQ(std::get<double>(v), 0);
    EXPECT_EQ(storedNumber(v), 0);
    ASSERT_EQ(console.lines.size(), 1);
    EXPECT_TRUE(console.lines[0].startsWith("File error: ")) << console.lines[0].toStdString();
    EXPECT_GT(console.lines[0].size(), QString("File error: ").size());
}

TEST_F(StoreTest, ContentReadsAsANumberOrAsNothing) {
    const std::pair<QByteArray, std::optional<double>> cases[] = {
        {"100", 100},       {"100\n", 100},        {" 0 ", 0},
        {"", std::nullopt}, {"yes", std::nullopt}, {QByteArray("\x00\x01\xff", 3), std::nullopt},
        {"250", 250},
    };
    for (const auto& [content, expected] : cases) {
        put("zgodakalkulatora.txt", content);
        EXPECT_EQ(storedNumber(savea.getHighScorea()), expected) << content.toHex().toStdString();
    }
}

TEST_F(StoreTest, UnreadableShapesOfAFileNeverStopTheApp) {
    // A directory where the file should be.
    QDir().mkpath(QDir(docs).filePath("zgodakalkulatorp.txt"));
    EXPECT_EQ(storedNumber(savep.getHighScorep()), 0);
    EXPECT_EQ(savep.setHighScorep(100), "Is a directory");  // cannot replace one
    // A huge file is not read into memory.
    put("zgodakalkulatora.txt", QByteArray(10 * 1024 * 1024, '1'));
    EXPECT_EQ(storedNumber(savea.getHighScorea()), 0);
    ASSERT_EQ(console.lines.size(), 3);
    for (const QString& line : console.lines)
        EXPECT_TRUE(line.startsWith("File error: ")) << line.toStdString();
    EXPECT_TRUE(console.lines[1].contains("directory", Qt::CaseInsensitive));
}

TEST(Store, AnUnwritableDocumentsFolderIsReportedAndWritesNothing) {
    QTemporaryDir temp;
    // The documents folder cannot be made: a file stands where its parent should be.
    QFile blocker(temp.filePath("blocker"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    sys::FolderStorage storage(temp.filePath("blocker/docs"));
    fakes::Console console;
    Savea savea(storage, console);
    const QString error = savea.setHighScorea(100);
    EXPECT_FALSE(error.isEmpty());  // the caller is told
    ASSERT_EQ(console.lines.size(), 1);
    EXPECT_EQ(console.lines[0], "File error: " + error);
    EXPECT_EQ(storedNumber(savea.getHighScorea()), 0);
}

TEST(Store, AReadOnlyFolderKeepsTheOldValue) {
    QTemporaryDir temp;
    OrdinaryUser::own(temp.path());
    OrdinaryUser user;
    sys::FolderStorage storage(temp.path());
    fakes::Console console;
    Savep savep(storage, console);
    EXPECT_EQ(savep.setHighScorep(100), "");
    QFile::setPermissions(temp.path(), QFile::ReadOwner | QFile::ExeOwner);
    EXPECT_EQ(savep.setHighScorep(0), "Permission denied");
    QFile::setPermissions(temp.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_EQ(storedNumber(savep.getHighScorep()), 100);
    EXPECT_EQ(console.lines.size(), 1);
}

namespace {

QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

QStringList entriesOf(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                  QDir::NoDotAndDotDot);
}

}  // namespace

// What stands at a flag's name, and what a read and then a write do with it.
TEST_F(StoreTest, OnlyRegularFilesAreReadAndAWriteReplacesWhateverStandsAtTheName) {
    const QString name = "zgodakalkulatorp.txt";
    const QString at = QDir(docs).filePath(name);
    const QString outside = temp.filePath("outside.txt");
    struct Case {
        const char* what;
        std::function<void()> make;
        QString reason;  // of the read; empty: it reads
    };
    const Case cases[] = {
        {"a pipe", [&] { ASSERT_EQ(::mkfifo(QFile::encodeName(at).constData(), 0644), 0); },
         "Not a regular file"},
        {"a link to a file",
         [&] {
             QFile f(outside);
             ASSERT_TRUE(f.open(QIODevice::WriteOnly));
             f.write("100");
             f.close();
             ASSERT_TRUE(QFile::link(outside, at));
         },
         "Not a regular file"},
        {"a dangling link", [&] { ASSERT_TRUE(QFile::link(outside, at)); }, "Not a regular file"},
        {"a link to a pipe",
         [&] {
             ASSERT_EQ(::mkfifo(QFile::encodeName(outside).constData(), 0644), 0);
             ASSERT_TRUE(QFile::link(outside, at));
         },
         "Not a regular file"},
        {"a device", [&] { ASSERT_TRUE(QFile::link("/dev/zero", at)); }, "Not a regular file"},
        {"a directory", [&] { ASSERT_TRUE(QDir().mkpath(at)); }, "Is a directory"},
        {"too big a file", [&] { put(name, QByteArray(ValueFile::kMaxBytes + 1, '0')); },
         "File too large"},
        {"a file just small enough", [&] { put(name, QByteArray(ValueFile::kMaxBytes, '0')); }, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QDir(docs).removeRecursively();
        QFile::remove(outside);
        QDir().mkpath(docs);
        c.make();
        const bool outsideExisted = QFileInfo::exists(outside);
        const QByteArray outsideBefore = QFileInfo(outside).isFile() ? readAll(outside) : "";
        console.lines.clear();

        // Never waits on a pipe and never reads through a link.
        const StoredValue v = savep.getHighScorep();
        if (c.reason.isEmpty()) {
            EXPECT_TRUE(console.lines.isEmpty());
            EXPECT_EQ(storedNumber(v), 0);
        } else {
            EXPECT_EQ(console.lines, QStringList{"File error: " + c.reason});
            EXPECT_EQ(std::get<double>(v), 0);
        }

        const QString error = savep.setHighScorep(100);
        if (QString(c.what) == "a directory") {
            EXPECT_EQ(error, "Is a directory");
            continue;
        }
        EXPECT_EQ(error, "");
        // The app's own regular file now stands at the name ...
        EXPECT_TRUE(QFileInfo(at).isFile() && !QFileInfo(at).isSymLink());
        EXPECT_EQ(get(name), "100");
        // ... and what a link pointed to is as it was: not written, not made.
        EXPECT_EQ(QFileInfo::exists(outside), outsideExisted);
        if (QFileInfo(outside).isFile()) {
            EXPECT_EQ(readAll(outside), outsideBefore);
        }
        EXPECT_EQ(entriesOf(docs), QStringList{name});  // no temporary file left
    }
}

TEST_F(StoreTest, AFileThatCannotBeReadIsReportedAndAWriteStillReplacesIt) {
    put("zgodakalkulatorp.txt", "100");
    OrdinaryUser::own(temp.path());
    OrdinaryUser user;
    QFile::setPermissions(QDir(docs).filePath("zgodakalkulatorp.txt"), QFile::WriteOwner);
    EXPECT_EQ(std::get<double>(savep.getHighScorep()), 0);
    EXPECT_EQ(console.lines, QStringList{"File error: Permission denied"});
    EXPECT_EQ(savep.setHighScorep(0), "");
    EXPECT_EQ(std::get<QString>(savep.getHighScorep()), "0");
}

TEST_F(StoreTest, LeftoversOfCutOffWritesGoAndNothingElse) {
    // What a write of this app cut off by a kill leaves: its own short temporary name.
    const QStringList ours = {".amorifa-a1B2c3.tmp", ".amorifa-000000.tmp", ".amorifa-ZZZZZZ.tmp"};
    // A user's files, and the names earlier versions gave their temporary files: nothing
    // proves those are the app's, so they stay.
    const QStringList notOurs = {
        "zgodakalkulatorp.txt",       "zgodakalkulatorp.txt.backup", "zgodakalkulatorp.txt.a1B2c3",
        "zgodakalkulator.txt.XyZ098", ".amorifa-a1B2c.tmp",          ".amorifa-a1B2c3.tmp~",
        ".amorifa-ab-def.tmp",        "amorifa-a1B2c3.tmp",          "notes.txt"};
    for (const QString& n : ours + notOurs) put(n, "100");
    // A link with our pattern is not ours either: neither it nor its target goes.
    const QString target = temp.filePath("target");
    put("../target", "keep");
    ASSERT_TRUE(QFile::link(target, QDir(docs).filePath(".amorifa-LINK00.tmp")));

    EXPECT_EQ(storage.removeLeftovers(), "");
    QStringList left = notOurs;
    left << ".amorifa-LINK00.tmp";
    left.sort();
    QStringList found = entriesOf(docs);
    found.sort();
    EXPECT_EQ(found, left);
    EXPECT_TRUE(QFile::exists(target));
}

TEST(Store, LeftoversInAMissingFolderAreNothingToDo) {
    QTemporaryDir temp;
    sys::FolderStorage storage(temp.filePath("never-made"));
    EXPECT_EQ(storage.removeLeftovers(), "");
    EXPECT_FALSE(QFileInfo::exists(temp.filePath("never-made")));
}

// A flag the app rewrites keeps the mode the user gave it; a new one takes the umask's.
TEST_F(StoreTest, ARewrittenFlagKeepsItsModeAndANewOneTakesTheUmasks) {
    const QString name = "zgodakalkulatorp.txt";
    const QByteArray at = QFile::encodeName(QDir(docs).filePath(name));
    struct Case {
        int before;  // -1: no file yet
        mode_t umask;
        int after;
    };
    const Case cases[] = {
        {0644, 077, 0644},
        {0640, 022, 0640},
        {0604, 022, 0604},
        {0600, 022, 0600},
        {0664, 077, 0664},
        // The app must still read its own flag back: the owner keeps reading and writing.
        {0200, 022, 0600},
        {-1, 022, 0644},
        {-1, 027, 0640},
        {-1, 077, 0600},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before);
        SCOPED_TRACE(c.umask);
        QDir(docs).removeRecursively();
        if (c.before >= 0) {
            put(name, "0");
            ASSERT_EQ(::chmod(at.constData(), mode_t(c.before)), 0);
        }
        const mode_t old = ::umask(c.umask);
        const QString error = savep.setHighScorep(100);
        ::umask(old);
        EXPECT_EQ(error, "");
        struct stat st {};
        ASSERT_EQ(::stat(at.constData(), &st), 0);
        EXPECT_EQ(int(st.st_mode & 07777), c.after);
        EXPECT_EQ(get(name), "100");
    }
}

// Two windows of the app on one documents folder, each choosing its language over and over:
// a choice always lands whole (no other instance's write between its two), so at any moment
// the folder holds one of the two choices, never a mix that would lose both.
TEST(Store, TwoInstancesOnOneFolderNeverLoseAChoice) {
    QTemporaryDir temp;
    const QString docs = temp.filePath("docs");
    constexpr int kChoices = 25;
    std::atomic<int> running{2};
    auto instance = [&](Lang lang) {
        sys::FolderStorage storage(docs);
        fakes::Console console;
        GlobalState state;
        LanguagePreference preference(state, storage, console);
        for (int i = 0; i < kChoices; ++i) {
            storage.removeLeftovers();  // as each launch does
            // Held up by the other, a choice waits for its retry.
            LanguagePreference::Stored stored = preference.choose(lang);
            while (stored.busy) {
                std::this_thread::yield();
                stored = preference.retry();
            }
            EXPECT_EQ(stored.error, "");
        }
        --running;
    };
    std::thread english(instance, Lang::En);
    std::thread polish(instance, Lang::Pl);

    // A third instance looks between writes, as a launch would: under the same hold.
    sys::FolderStorage looker(docs);
    auto read = [&](const QString& name) {
        const auto r = looker.readDocument(name, 16);
        return r.data ? *r.data : QByteArray("-");
    };
    int looks = 0;
    while (running > 0) {
        const auto hold = looker.holdWrites();
        if (!hold) continue;  // a choice under way
        const QByteArray a = read("zgodakalkulatora.txt");
        const QByteArray p = read("zgodakalkulatorp.txt");
        if (a == "-" && p == "-") continue;  // before the first choice
        ++looks;
        const bool whole = (a == "100" && p == "0") || (a == "0" && p == "100");
        EXPECT_TRUE(whole) << a.constData() << " / " << p.constData();
        if (!whole) break;
    }
    english.join();
    polish.join();
    EXPECT_GT(looks, 0);
    // Nothing of either instance's writes is left behind.
    EXPECT_EQ(QDir(docs).entryList(QDir::Files | QDir::Hidden).size(), 2);
}

namespace {

// A documents folder, made, in a fresh temporary one.
QString madeFolder(const QTemporaryDir& temp) {
    const QString docs = temp.filePath("docs");
    EXPECT_TRUE(QDir().mkpath(docs));
    return docs;
}

}  // namespace

// The documents folder's lock is only ever tried: while another instance holds it, a run of
// writes is refused at once (and a single write while a run is under way), and nothing on the
// disk changes.
TEST(Store, TheFoldersLockIsTriedAndNeverWaitedFor) {
    struct Case {
        const char* what;
        std::optional<sys::FolderLock::Mode> other;  // what another instance holds
        bool holdGiven;                              // holdWrites() gives a hold
        QString writeError;                          // what writeDocument() says
    };
    const Case cases[] = {
        {"nobody else", std::nullopt, true, ""},
        {"another's write under way", sys::FolderLock::Mode::Shared, false, ""},
        {"another's choice under way", sys::FolderLock::Mode::Exclusive, false,
         "Another Amorifa is writing in this folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir temp;
        const QString docs = madeFolder(temp);
        sys::FolderStorage storage(docs);
        std::optional<sys::FolderLock> other;
        if (c.other) other.emplace(docs, *c.other);
        {
            const auto hold = storage.holdWrites();
            EXPECT_EQ(hold != nullptr, c.holdGiven);
        }
        EXPECT_EQ(storage.writeDocument("zgodakalkulatorp.txt", "100"), c.writeError);
        EXPECT_EQ(QFileInfo::exists(QDir(docs).filePath("zgodakalkulatorp.txt")),
                  c.writeError.isEmpty());
        // Refused writes leave nothing behind.
        const QStringList left = QDir(docs).entryList(QDir::Files | QDir::Hidden);
        EXPECT_EQ(left.size(), c.writeError.isEmpty() ? 1 : 0) << left.join(' ').toStdString();
        // Held by this instance, its own writes go on.
        other.reset();
        const auto hold = storage.holdWrites();
        ASSERT_NE(hold, nullptr);
        EXPECT_EQ(storage.writeDocument("zgodakalkulatora.txt", "0"), "");
    }
}

// A choice made while another instance writes waits, with the run's flags already set: each
// retry while the other holds the folder writes nothing; a choice made again in between
// replaces the waiting one; once the other lets go, the last choice lands once.
TEST(Store, AChoiceHeldUpByAnotherInstanceWaitsAndLandsOnce) {
    using W = fakes::RecordingStorage::Write;
    struct Case {
        const char* what;
        std::vector<Lang> choices;  // made one after another while held up
        std::vector<W> landed;
    };
    const Case cases[] = {
        {"one choice",
         {Lang::En},
         {{"zgodakalkulatora.txt", "100"}, {"zgodakalkulatorp.txt", "0"}}},
        {"chosen again in between",
         {Lang::En, Lang::Pl},
         {{"zgodakalkulatorp.txt", "100"}, {"zgodakalkulatora.txt", "0"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir temp;
        const QString docs = madeFolder(temp);
        fakes::RecordingStorage storage(docs);
        fakes::Console console;
        GlobalState state;
        LanguagePreference preference(state, storage, console);
        std::optional<sys::FolderLock> other(std::in_place, docs, sys::FolderLock::Mode::Exclusive);
        for (Lang lang : c.choices) {
            const LanguagePreference::Stored stored = preference.choose(lang);
            EXPECT_TRUE(stored.busy);
            EXPECT_EQ(stored.error, "");
            EXPECT_EQ(state.scorea, lang == Lang::En ? 100 : 0);
            EXPECT_EQ(state.scorep, lang == Lang::En ? 0 : 100);
            EXPECT_EQ(preference.waiting(), lang);
            EXPECT_TRUE(preference.retry().busy);
        }
        EXPECT_TRUE(storage.writes.empty());
        other.reset();
        const LanguagePreference::Stored stored = preference.retry();
        EXPECT_FALSE(stored.busy);
        EXPECT_EQ(stored.error, "");
        EXPECT_TRUE(stored.remembered);
        EXPECT_EQ(preference.waiting(), std::nullopt);
        EXPECT_FALSE(preference.retry().busy);  // nothing waits: nothing is written again
        EXPECT_EQ(storage.writes, c.landed);
        EXPECT_TRUE(console.lines.isEmpty()) << console.lines.join(u'\n').toStdString();
    }
}

// A choice still waiting when the app closes gets one last try; still held up, the console
// says that it is not kept.
TEST(Store, AChoiceStillWaitingAtTheEndGetsOneLastTry) {
    for (const bool stillHeld : {false, true}) {
        SCOPED_TRACE(stillHeld ? "still held" : "let go");
        QTemporaryDir temp;
        const QString docs = madeFolder(temp);
        sys::FolderStorage storage(docs);
        fakes::Console console;
        GlobalState state;
        std::optional<sys::FolderLock> other(std::in_place, docs, sys::FolderLock::Mode::Exclusive);
        {
            LanguagePreference preference(state, storage, console);
            EXPECT_TRUE(preference.choose(Lang::Pl).busy);
            if (!stillHeld) other.reset();
        }
        QFile flag(QDir(docs).filePath("zgodakalkulatorp.txt"));
        if (stillHeld) {
            EXPECT_FALSE(flag.exists());
            EXPECT_EQ(console.lines, QStringList{"File error: Another Amorifa is writing in this "
                                                 "folder: the language choice is not kept"});
        } else {
            ASSERT_TRUE(flag.open(QIODevice::ReadOnly));
            EXPECT_EQ(flag.readAll(), "100");
            EXPECT_TRUE(console.lines.isEmpty());
        }
    }
}
