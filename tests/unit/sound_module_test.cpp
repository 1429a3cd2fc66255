#include "system/sound_module.h"
#include "support/fakes.h"
#include "system/trusted_file.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <map>
#include <mutex>

#include <unistd.h>

namespace {

// The module as the build made it, beside the program.
const QString kModule = QStringLiteral(AMORIFA_SOUND_FILE);

// Whether Qt Multimedia is in the process.
bool multimediaMapped() {
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libQt6Multimedia");
}

// As the tests' program starts, with every room of the app linked and no test run yet.
const bool kMultimediaAtStart = multimediaMapped();

// Runs the event loop until done holds or 20 s have passed; says whether it holds.
template <class Done>
bool waitFor(Done done) {
    const QDeadlineTimer deadline(20000);
    while (!done() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
    return done();
}

// A folder of the build's, where the module's place may be trusted (unlike /tmp, which anyone
// may write).
QString trustedTemplate() {
    return QFileInfo(kModule).path() + QStringLiteral("/sound-test-XXXXXX");
}

TEST(SoundModuleTest, TheProgramHasNoMultimediaUntilTheModuleIsLoadedFromItsFolder) {
    EXPECT_FALSE(kMultimediaAtStart);
    fakes::Console console;
    QTemporaryDir empty(trustedTemplate());
    // The first folder without it, the second the build's.
    sys::ModuleSound sound(console, {empty.path(), QFileInfo(kModule).path()});
    std::unique_ptr<sys::SoundEffect> early = sound.load(QStringLiteral("button1.wav"));
    sound.loadInBackground();
    sound.loadInBackground();  // one load
    ASSERT_TRUE(waitFor([&] { return sound.settled(); }));
    EXPECT_TRUE(multimediaMapped());
    std::unique_ptr<sys::SoundEffect> late = sound.load(QStringLiteral("button1.wav"));
    early->play();
    late->play();
    if (sound.hasSound()) {
        // Both reach Qt Multimedia, the one made before the sound came and the one after.
        EXPECT_TRUE(waitFor([&] { return sound.played() == 2; })) << sound.played();
        EXPECT_TRUE(console.lines.isEmpty()) << console.lines.join(u'\n').toStdString();
    } else {
        // A machine without audio: said once, and no play reaches Qt Multimedia to complain.
        ASSERT_TRUE(waitFor([&] { return !console.lines.isEmpty(); }));
        EXPECT_EQ(console.lines, QStringList{QStringLiteral("No sound: no audio device detected")});
        EXPECT_EQ(sound.played(), 0);
    }
}

// Anything but a loadable module that may be trusted where it is looked for: the app stays
// silent, says why once, and every effect plays (nothing) without harm, those made before and
// after.
TEST(SoundModuleTest, WithoutAModuleThatLoadsAndMayBeTrustedTheAppIsSilentAndSaysSoOnce) {
    // A shared library of another kind: the platform plugin the tests run on.
    QFile plugin(QLibraryInfo::path(QLibraryInfo::PluginsPath) +
                 QStringLiteral("/platforms/libqoffscreen.so"));
    ASSERT_TRUE(plugin.open(QIODevice::ReadOnly));
    QFile module(kModule);
    ASSERT_TRUE(module.open(QIODevice::ReadOnly));
    const QByteArray moduleBytes = module.readAll();
    struct Case {
        const char* what;
        QByteArray file;                // what lies at the module's name; none when empty
        QFile::Permissions folderMode;  // the folder's, when not the default
        const char* reason;             // how the line begins
        bool namesFolder;               // the line names the folder
    };
    const QFile::Permissions openToAll = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                         QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    const Case cases[] = {
        {"no module", {}, {}, "No sound: no amorifa_sound.so in ", true},
        {"not a library", "not a shared library", {}, "No sound: ", true},
        {"truncated library",
         "\x7f"
         "ELF\x02\x01\x01",
         {},
         "No sound: ",
         true},
        {"another library", plugin.readAll(), {}, "No sound: ", true},
        {"the module in a folder anyone may write", moduleBytes, openToAll, "No sound: ", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir(trustedTemplate());
        ASSERT_TRUE(dir.isValid());
        if (!c.file.isEmpty()) {
            QFile f(dir.filePath(QFileInfo(kModule).fileName()));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(c.file);
        }
        if (c.folderMode) {
            ASSERT_TRUE(QFile::setPermissions(dir.path(), c.folderMode));
        }
        fakes::Console console;
        {
            sys::ModuleSound sound(console, {dir.path()});
            std::unique_ptr<sys::SoundEffect> early = sound.load(QStringLiteral("button1.wav"));
            // Played before any load was asked for: the load begins, and the play returns.
            early->play();
            ASSERT_TRUE(waitFor([&] { return !console.lines.isEmpty(); }));
            EXPECT_TRUE(sound.settled());
            EXPECT_FALSE(sound.hasSound());
            sound.loadInBackground();
            sound.load(QStringLiteral("button1.wav"))->play();
            early->play();
        }
        ASSERT_EQ(console.lines.size(), 1) << console.lines.join(u'\n').toStdString();
        EXPECT_TRUE(console.lines.front().startsWith(QLatin1String(c.reason)))
            << console.lines.front().toStdString();
        if (c.namesFolder) {
            EXPECT_TRUE(console.lines.front().contains(dir.path()))
                << console.lines.front().toStdString();
        }
        if (c.folderMode == openToAll) {
            EXPECT_TRUE(console.lines.front().contains(QLatin1String("may be written by others")))
                << console.lines.front().toStdString();
        }
    }
}

// A sound made on its own thread as a stand-in for Qt Multimedia: it counts the plays of each
// resource.
class CountingSound final : public sys::Sound {
public:
    struct Counts {
        std::mutex mutex;
        std::map<QString, int> plays;
        int of(const QString& resource) {
            const std::lock_guard lock(mutex);
            return plays[resource];
        }
    };
    explicit CountingSound(std::shared_ptr<Counts> counts) : counts_(std::move(counts)) {}
    std::unique_ptr<sys::SoundEffect> load(const QString& resource) override {
        class Effect final : public sys::SoundEffect {
        public:
            Effect(std::shared_ptr<Counts> counts, QString resource)
                : counts_(std::move(counts)), resource_(std::move(resource)) {}
            void play() override {
                const std::lock_guard lock(counts_->mutex);
                ++counts_->plays[resource_];
            }

        private:
            std::shared_ptr<Counts> counts_;
            QString resource_;
        };
        return std::make_unique<Effect>(counts_, resource);
    }

private:
    std::shared_ptr<Counts> counts_;
};

// A sound server that accepts and does not answer holds the sound thread, never the app's: the
// taps in the meantime return at once, wait one play per effect at most, and are dropped when
// the sound comes too late for them; the console says once that there is no sound.
TEST(SoundModuleTest, ASoundServerThatDoesNotAnswerHoldsOnlyTheSoundThread) {
    struct Case {
        const char* what;
        bool answers;          // the server answers in the end (else: no device)
        qint64 answeredAfter;  // ms on the sound's clock between the taps and the answer
        int aPlays, bPlays;    // what reached the sound of the taps in the meantime
    };
    const Case cases[] = {
        // The taps' plays are too old by then: dropped.
        {"answers late", true, 1000, 0, 0},
        // In time: one play of each effect waited, however many taps.
        {"answers in time", true, 100, 1, 1},
        {"never has a device", false, 1000, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto counts = std::make_shared<CountingSound::Counts>();
        std::promise<void> answer;
        std::shared_future<void> answered = answer.get_future().share();
        auto now = std::make_shared<std::atomic<qint64>>(0);
        fakes::Console console;
        sys::ModuleSound::Timing timing;
        timing.lateMs = 250;
        timing.answerMs = 50;
        timing.now = [now] { return now->load(); };
        sys::ModuleSound sound(
            console,
            [answered, counts, c](QString& why) -> std::unique_ptr<sys::Sound> {
                answered.wait();
                if (c.answers) return std::make_unique<CountingSound>(counts);
                why = QStringLiteral("no audio device detected");
                return nullptr;
            },
            timing);
        auto a = sound.load(QStringLiteral("a.wav"));
        auto b = sound.load(QStringLiteral("b.wav"));
        sound.loadInBackground();
        for (int i = 0; i < 100; ++i) a->play();
        b->play();
        // Said once the server has kept the sound waiting too long.
        ASSERT_TRUE(waitFor([&] { return !console.lines.isEmpty(); }));
        EXPECT_EQ(
            console.lines,
            QStringList{QStringLiteral(
                "No sound yet: the sound module or the sound server has not answered in 0.05 s")});
        EXPECT_FALSE(sound.settled());
        *now += c.answeredAfter;
        answer.set_value();
        ASSERT_TRUE(waitFor([&] { return sound.settled(); }));
        EXPECT_EQ(sound.hasSound(), c.answers);
        // The plays that waited, in time: heard.
        EXPECT_TRUE(waitFor([&] { return sound.played() == c.aPlays + c.bPlays; }));
        // A tap now is heard when there is sound (with a stale play of it still waiting, in
        // its place).
        a->play();
        if (c.answers) {
            EXPECT_TRUE(waitFor([&] {
                return counts->of(QStringLiteral("a.wav")) == c.aPlays + 1;
            })) << counts->of(QStringLiteral("a.wav"));
            EXPECT_EQ(counts->of(QStringLiteral("b.wav")), c.bPlays);
            EXPECT_EQ(sound.played(), c.aPlays + c.bPlays + 1);
        }
        // Whatever came of it, the console was told once.
        QCoreApplication::processEvents();
        EXPECT_EQ(console.lines.size(), 1) << console.lines.join(u'\n').toStdString();
    }
}

// An effect may outlive the sound it came from.
TEST(SoundModuleTest, EffectsOutliveTheirSound) {
    fakes::Console console;
    auto counts = std::make_shared<CountingSound::Counts>();
    std::unique_ptr<sys::SoundEffect> left;
    {
        sys::ModuleSound sound(console,
                               [counts](QString&) -> std::unique_ptr<sys::Sound> {
                                   return std::make_unique<CountingSound>(counts);
                               },
                               {});
        left = sound.load(QStringLiteral("button1.wav"));
        sound.loadInBackground();
        ASSERT_TRUE(waitFor([&] { return sound.settled(); }));
    }
    left->play();
    left.reset();  // the sound thread goes with the last of them
    EXPECT_TRUE(console.lines.isEmpty());
}

TEST(SoundModuleTest, TheBuildFoldersProgramTakesItsModuleFromBesideItElseOnlyFromItsPackage) {
    QTemporaryDir build;
    QTemporaryDir elsewhere;
    ASSERT_TRUE(QDir(build.path()).mkpath(QStringLiteral("sub")));
    const QString installed = QStringLiteral("/usr/lib/x86_64-linux-gnu/amorifa");
    struct Case {
        const char* what;
        QString program;
        QStringList places;
    };
    const Case cases[] = {
        {"the build folder's program", build.path(), {build.path()}},
        {"the same folder written another way",
         build.path() + QStringLiteral("/sub/.."),
         {build.path() + QStringLiteral("/sub/..")}},
        {"a program inside the build folder", build.path() + QStringLiteral("/sub"), {installed}},
        {"a program copied elsewhere", elsewhere.path(), {installed}},
        {"an installed program", QStringLiteral("/usr/bin"), {installed}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(sys::soundModulePlaces(c.program, build.path(), installed), c.places);
    }
}

// Who owns the file and each folder above it, and who may write them, decide whether the
// module's code may run: as the loader's secure mode and sudo judge.
TEST(SoundModuleTest, OnlyAFileNoOneElseMayChangeIsTrusted) {
    const uid_t me = 1000;
    const uid_t other = 1001;
    const gid_t myGroup = 1000;
    const gid_t shared = 100;
    struct Entry {
        uid_t uid;
        gid_t gid;
        mode_t mode;  // with its type
    };
    using Tree = std::map<QByteArray, Entry>;
    const Tree system{{"/", {0, 0, S_IFDIR | 0755}},
                      {"/usr", {0, 0, S_IFDIR | 0755}},
                      {"/usr/lib", {0, 0, S_IFDIR | 0755}},
                      {"/usr/lib/amorifa", {0, 0, S_IFDIR | 0755}},
                      {"/usr/lib/amorifa/amorifa_sound.so", {0, 0, S_IFREG | 0644}},
                      {"/home", {0, 0, S_IFDIR | 0755}},
                      {"/home/me", {me, myGroup, S_IFDIR | 0755}},
                      {"/home/me/build", {me, myGroup, S_IFDIR | 0755}},
                      {"/home/me/build/amorifa_sound.so", {me, myGroup, S_IFREG | 0755}},
                      {"/tmp", {0, 0, S_IFDIR | 01777}},
                      {"/tmp/app", {me, myGroup, S_IFDIR | 0755}},
                      {"/tmp/app/amorifa_sound.so", {me, myGroup, S_IFREG | 0755}}};
    struct Case {
        const char* what;
        QByteArray path;
        std::vector<std::pair<QByteArray, Entry>> changes;  // to the tree above
        std::optional<gid_t> ownGroup;
        QString why;  // empty: trusted
    };
    const Case cases[] = {
        {"the package's, all root's", "/usr/lib/amorifa/amorifa_sound.so", {}, {}, {}},
        {"the user's build folder", "/home/me/build/amorifa_sound.so", {}, {}, {}},
        {"the user's own group may write, a group of the user's alone",
         "/home/me/build/amorifa_sound.so",
         {{"/home/me/build", {me, myGroup, S_IFDIR | 0775}}},
         myGroup,
         {}},
        {"a group of others may write the folder",
         "/home/me/build/amorifa_sound.so",
         {{"/home/me/build", {me, shared, S_IFDIR | 0775}}},
         myGroup,
         "/home/me/build may be written by others"},
        {"the group may write, and it is not the user's alone",
         "/home/me/build/amorifa_sound.so",
         {{"/home/me/build/amorifa_sound.so", {me, myGroup, S_IFREG | 0775}}},
         {},
         "/home/me/build/amorifa_sound.so may be written by others"},
        {"another user's file",
         "/home/me/build/amorifa_sound.so",
         {{"/home/me/build/amorifa_sound.so", {other, myGroup, S_IFREG | 0755}}},
         {},
         "/home/me/build/amorifa_sound.so belongs to another user"},
        {"another user's folder in between",
         "/home/me/build/amorifa_sound.so",
         {{"/home/me/build", {other, other, S_IFDIR | 0755}}},
         {},
         "/home/me/build belongs to another user"},
        {"anyone may write the file",
         "/usr/lib/amorifa/amorifa_sound.so",
         {{"/usr/lib/amorifa/amorifa_sound.so", {0, 0, S_IFREG | 0666}}},
         {},
         "/usr/lib/amorifa/amorifa_sound.so may be written by others"},
        {"a root folder anyone may write, sticky or not",
         "/tmp/app/amorifa_sound.so",
         {},
         {},
         "/tmp may be written by others"},
        {"a folder of root's stops the walk",
         "/usr/lib/amorifa/amorifa_sound.so",
         {{"/usr", {me, myGroup, S_IFDIR | 0777}}},
         {},
         {}},
        {"not a regular file",
         "/usr/lib/amorifa/amorifa_sound.so",
         {{"/usr/lib/amorifa/amorifa_sound.so", {0, 0, S_IFLNK | 0777}}},
         {},
         "/usr/lib/amorifa/amorifa_sound.so is not a regular file"},
        {"no such file",
         "/usr/lib/amorifa/other.so",
         {},
         {},
         "/usr/lib/amorifa/other.so cannot be looked at"},
        {"no full path", "amorifa_sound.so", {}, {}, "amorifa_sound.so is no full path"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Tree tree = system;
        for (const auto& [path, entry] : c.changes) tree[path] = entry;
        const sys::LookAt look = [&tree](const QByteArray& path) -> std::optional<struct stat> {
            const auto found = tree.find(path);
            if (found == tree.end()) return std::nullopt;
            struct stat st {};
            st.st_uid = found->second.uid;
            st.st_gid = found->second.gid;
            st.st_mode = found->second.mode;
            return st;
        };
        EXPECT_EQ(sys::untrustedBecause(c.path, sys::Owner{me, c.ownGroup}, look), c.why);
    }
}

// On the real file system: a link is judged by what it leads to, and the build's module may
// be trusted where it lies (a build folder only its user may write).
TEST(SoundModuleTest, TheRealFileSystemIsJudgedThroughItsLinks) {
    QString resolved;
    EXPECT_EQ(sys::untrustedBecause(kModule, &resolved), QString());
    EXPECT_EQ(resolved, QFileInfo(kModule).canonicalFilePath());
    QTemporaryDir open;  // in /tmp, which anyone may write
    const QString link = open.filePath(QStringLiteral("amorifa_sound.so"));
    ASSERT_TRUE(QFile::link(kModule, link));
    EXPECT_EQ(sys::untrustedBecause(link), QString());
    QFile copy(kModule);
    const QString copied = open.filePath(QStringLiteral("copy.so"));
    ASSERT_TRUE(copy.copy(copied));
    ASSERT_TRUE(QFile::setPermissions(copied, QFile::permissions(copied) | QFile::WriteOther));
    EXPECT_TRUE(sys::untrustedBecause(copied).endsWith(QLatin1String("may be written by others")))
        << sys::untrustedBecause(copied).toStdString();
}

}  // namespace
