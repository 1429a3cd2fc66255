#include "system/sound_module.h"
#include "support/fakes.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <typeinfo>

namespace {

// The module as the build made it, beside the program.
const QString kModule = QStringLiteral(AMORIFA_SOUND_FILE);

// Whether Qt Multimedia is in the process.
bool multimediaMapped() {
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libQt6Multimedia");
}

// The file of the shared object that defines an effect's class.
std::string libraryOf(const sys::SoundEffect& effect) {
    Dl_info info{};
    if (!dladdr(&typeid(effect), &info) || !info.dli_fname) return {};
    return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).canonicalFilePath().toStdString();
}

// As the tests' program starts, with every room of the app linked and no test run yet.
const bool kMultimediaAtStart = multimediaMapped();

TEST(SoundModuleTest, TheProgramHasNoMultimediaUntilTheModuleIsLoadedFromItsFolder) {
    EXPECT_FALSE(kMultimediaAtStart);
    fakes::Console console;
    QTemporaryDir empty;
    // The first folder without it, the second the build's.
    sys::ModuleSound sound(console, {empty.path(), QFileInfo(kModule).path()});
    std::unique_ptr<sys::SoundEffect> early = sound.load(QStringLiteral("button1.wav"));
    sound.loadInBackground();
    sound.loadInBackground();  // one load
    // Brought in from the event loop once loaded.
    const QDeadlineTimer deadline(20000);
    while (!sound.broughtIn() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
    ASSERT_TRUE(sound.broughtIn());
    EXPECT_TRUE(sound.bringIn());
    EXPECT_TRUE(multimediaMapped());
    EXPECT_TRUE(console.lines.isEmpty()) << console.lines.join(u'\n').toStdString();
    // Made now, an effect is the module's own Qt Multimedia one, not a stand-in of the program.
    std::unique_ptr<sys::SoundEffect> late = sound.load(QStringLiteral("button1.wav"));
    const std::string module = QFileInfo(kModule).canonicalFilePath().toStdString();
    EXPECT_EQ(libraryOf(*late), module);
    EXPECT_NE(libraryOf(*early), module);
    early->play();
    late->play();
    EXPECT_TRUE(console.lines.isEmpty()) << console.lines.join(u'\n').toStdString();
}

// Anything but a loadable module where it is looked for: the app stays silent, says why once,
// and every effect plays (nothing) without harm, those made before and after.
TEST(SoundModuleTest, WithoutAModuleThatLoadsTheAppIsSilentAndSaysSoOnce) {
    // A shared library of another kind: the platform plugin the tests run on.
    QFile plugin(QLibraryInfo::path(QLibraryInfo::PluginsPath) +
                 QStringLiteral("/platforms/libqoffscreen.so"));
    ASSERT_TRUE(plugin.open(QIODevice::ReadOnly));
    struct Case {
        const char* what;
        QByteArray file;  // what lies at the module's name; none when empty
        const char* reason;
    };
    const Case cases[] = {
        {"no module", {}, "No sound: no amorifa_sound.so in "},
        {"not a library", "not a shared library", "No sound: "},
        {"truncated library",
         "\x7f"
         "ELF\x02\x01\x01",
         "No sound: "},
        {"another library", plugin.readAll(), "No sound: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        if (!c.file.isEmpty()) {
            QFile f(dir.filePath(QFileInfo(kModule).fileName()));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(c.file);
        }
        fakes::Console console;
        {
            sys::ModuleSound sound(console, {dir.path()});
            std::unique_ptr<sys::SoundEffect> early = sound.load(QStringLiteral("button1.wav"));
            // Played before any load was asked for: brought in at once.
            early->play();
            EXPECT_TRUE(sound.broughtIn());
            EXPECT_FALSE(sound.bringIn());
            sound.loadInBackground();
            sound.load(QStringLiteral("button1.wav"))->play();
            early->play();
        }
        ASSERT_EQ(console.lines.size(), 1) << console.lines.join(u'\n').toStdString();
        EXPECT_TRUE(console.lines.front().startsWith(QLatin1String(c.reason)))
            << console.lines.front().toStdString();
        if (!c.file.isEmpty()) {
            EXPECT_TRUE(console.lines.front().contains(dir.path()))
                << console.lines.front().toStdString();
        }
    }
}

// An effect may outlive the sound it came from; one made while a load was under way waits
// for it.
TEST(SoundModuleTest, EffectsOutliveTheirSoundAndWaitForALoadUnderWay) {
    fakes::Console console;
    std::unique_ptr<sys::SoundEffect> left;
    {
        QTemporaryDir empty;
        sys::ModuleSound sound(console, {empty.path()});
        left = sound.load(QStringLiteral("button1.wav"));
    }
    left->play();
    EXPECT_TRUE(console.lines.isEmpty());

    sys::ModuleSound sound(console, {QFileInfo(kModule).path()});
    sound.loadInBackground();
    std::unique_ptr<sys::SoundEffect> effect = sound.load(QStringLiteral("button1.wav"));
    effect->play();  // waits for the load, then plays
    EXPECT_TRUE(sound.broughtIn());
    EXPECT_TRUE(console.lines.isEmpty());
}

}  // namespace
