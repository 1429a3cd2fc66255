// Amorifa: light-hearted love-compatibility tests.
#include "app/app.h"
#include "engine/stage/stage.h"
#include "system/desktop_services.h"
#include "system/home.h"
#include "system/motion.h"
#include "system/session_bus.h"
#include "system/window_place.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QIcon>
#include <QScreen>
#include <QSettings>
#include <QShortcut>
#include <QStandardPaths>

#include <cstdio>
#include <cstdlib>

namespace {

void nameTheApp() {
    QCoreApplication::setApplicationName(QStringLiteral("Amorifa"));
    QCoreApplication::setOrganizationName(QStringLiteral("Amorifa"));
    QCoreApplication::setApplicationVersion(QStringLiteral(AMORIFA_VERSION));
}

void describe(QCommandLineParser& parser) {
    parser.setApplicationDescription(
        QStringLiteral("Light-hearted love-compatibility tests, in Polish and English.\n\n"
                       "Private: works offline and sends nothing anywhere (the settings' two\n"
                       "links open in your browser only when you tap them). It keeps only the\n"
                       "language choice (~/.local/share/Amorifa/Amorifa/), the window's place\n"
                       "(~/.config/Amorifa/Amorifa.conf) and the pictures you save, where you\n"
                       "save them."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addOption({QStringLiteral("reduce-motion"),
                      QStringLiteral("Fade between screens and keep the daisy still, whatever "
                                     "the desktop asks.")});
    parser.addOption({QStringLiteral("full-motion"),
                      QStringLiteral("Slide, sway and fly, whatever the desktop asks.")});
}

// --help and --version answer without a display, so they work in any terminal.
void answerWithoutDisplay(int argc, char** argv) {
    QCoreApplication cli(argc, argv);
    nameTheApp();
    QCommandLineParser parser;
    describe(parser);
    // Qt's own window options (-platform, -style ...) are not known here: the full check
    // comes once the window's application has taken them.
    parser.parse(QCoreApplication::arguments());
    if (parser.isSet(QStringLiteral("version"))) parser.showVersion();
    if (parser.isSet(QStringLiteral("help"))) parser.showHelp();
}

// The windows' icon: the theme's, or else the app's own, read only when the theme has none.
void giveTheIcon() {
    QIcon icon = QIcon::fromTheme(QStringLiteral("amorifa"));
    if (icon.isNull() || icon.availableSizes().isEmpty())
        icon = QIcon(QStringLiteral(":/icon.png"));
    QApplication::setWindowIcon(icon);
}

// A session bus that takes the connection and never answers would hold Qt's accessibility
// bridge, and the window with it, for ever: asked first, with a bound, and when silent the app
// runs without it. (Without a bus the bus library fails at once.)
bool guardAgainstASilentBus() {
    const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    if (!address || sys::askSessionBus(address, 1500) != sys::BusAnswer::Silent) return true;
    ::setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    answerWithoutDisplay(argc, argv);
    const bool busAnswers = guardAgainstASilentBus();
    // Before Qt reads HOME for its standard folders.
    const QString home = sys::settleHome();

    QApplication::setHighDpiScaleFactorRoundingPolicy(
        Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
    QApplication qtApp(argc, argv);
    nameTheApp();
    QGuiApplication::setDesktopFileName(QStringLiteral(AMORIFA_APP_ID));
    QCommandLineParser parser;
    describe(parser);
    parser.process(qtApp);

    // Without a home folder nothing is kept: no folder at the root of the file system.
    sys::DesktopServices desktopServices(
        home.isEmpty() ? QString()
                       : QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
    sys::Console& console = desktopServices.services().console;
    if (home.isEmpty()) console.line(QStringLiteral("No home folder: nothing will be kept"));
    if (!busAnswers) {
        console.line(
            QStringLiteral("The session bus does not answer: the app runs without it "
                           "(no screen reader, no desktop settings)"));
    }
    App app(desktopServices.services());
    // Motion: as the command line forces it, or as the desktop asks, followed as it changes.
    // The desktop is asked just before the launch (below): its answer may keep the session bus
    // and a helper program busy for a while, and nothing moves on the window's first frame.
    std::unique_ptr<sys::MotionPreference> motion;
    const bool motionForced = parser.isSet(QStringLiteral("reduce-motion")) ||
                              parser.isSet(QStringLiteral("full-motion"));
    if (motionForced) app.stage().setReducedMotion(parser.isSet(QStringLiteral("reduce-motion")));
    auto followDesktopMotion = [&app, &motion] {
        motion = std::make_unique<sys::MotionPreference>();
        app.stage().setReducedMotion(motion->reduced());
        QObject::connect(motion.get(), &sys::MotionPreference::changed,
                         [&app](bool reduced) { app.stage().setReducedMotion(reduced); });
    };

    engine::ClockPump pump(app.clock());
    engine::StageView view(app.stage());
    view.setWindowTitle(QStringLiteral("Amorifa"));
    desktopServices.setWindow(&view);
    app.keyboard().watch(&view);
    app.gestures().watch(&view);
    // Below this the texts grow too small to read.
    view.setMinimumSize(320, 480);
    // The window's place is a desktop setting of its own, apart from the language files, in
    // the file Qt's own settings of this app would use.
    std::unique_ptr<QSettings> desktop;
    if (!home.isEmpty()) {
        const QString file =
            QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
            QStringLiteral("/Amorifa/Amorifa.conf");
        QString whyNot;
        desktop = sys::openSettingsFile(file, whyNot);
        if (!desktop)
            console.line(QStringLiteral("Window settings not used: %1: %2").arg(file, whyNot));
    }
    sys::WindowPlace place(view, desktop.get(), QStringLiteral("window/geometry"));
    // At first a phone-shaped window (2:3) that fits an ordinary laptop screen, title bar and
    // panels counted.
    const int height = std::min(900, int(place.room().height() * 0.9));
    place.restore({height * 2 / 3, height});
    // Ctrl+Q closes the window as in every desktop program (keeping its place on the way).
    QShortcut quit(QKeySequence::Quit, &view, &view, &QWidget::close);
    // Neither the window's icon nor the desktop's motion preference holds up the first frame:
    // the theme's look-up and the icon at each of its sizes handed to the window system take
    // longer than that frame, and so the icon comes no later than it did when it was given
    // before the window showed.
    app.startOnceShown(view, [&] {
        giveTheIcon();
        if (!motionForced) followDesktopMotion();
    });
    const int code = QApplication::exec();
    if (desktopServices.soundHeld()) {
        // A sound server that never answered still holds Qt Multimedia's start-up on the sound
        // thread, and its clean-up at exit would wait as long: the window is closed and its
        // place kept, so the app ends here.
        if (desktop) desktop->sync();
        std::fflush(nullptr);
        std::_Exit(code);
    }
    return code;
}
