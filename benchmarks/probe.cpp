// Figures of the app as it runs: the real services, a real window and the event loop, as in
// main.cpp. Every event the loop delivers is timed. One scenario per run, its figures printed
// as "name value" lines:
//   startup    ms from BENCH_T0 (ns since the epoch, set just before the start) to the first
//              painted frame and to the menu shown; how long the menu's build took
//   slides     from every screen a slide to the first it leads to, and from there to the
//              menu: the longest event while a slide runs, the build included, and the
//              longest paint; which slide had the longest event, and which event it was
//              (stderr has each slide's)
//   daisy [S]  the daisy game halfway through (as many petals left as daisy_floor sways), S
//              seconds (10) of swaying: paints, worst paint, CPU per frame and as % of one
//              core (all threads)
//   launch     the CPU of all threads over the first 3 s from BENCH_T0
//   --more-art FILE  (before the scenario) more art in the program, from a resource file
//   rest       the menu at rest once the launch's work is done: resident memory, and where it
//              lies (the picture store, libraries, fonts, the program, the rest)
//   walks N    resident memory after one walk through every screen and after N
//   caret      a focused name field for three seconds: paints, and window pixels per paint
#include "app/app.h"
#include "bench_support.h"
#include "controls/text_field.h"
#include "engine/pictures/picture_store.h"
#include "engine/stage/stage.h"
#include "engine/time/clock.h"
#include "kit/art_ahead.h"
#include "kit/utils.h"
#include "system/desktop_services.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QPaintEvent>
#include <QResource>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <memory>

namespace {

double processCpuMs() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6;
}

// Times every event delivered from the loop (nested ones count in the outer one) and every
// paint of the watched widget.
class TimedApplication final : public QApplication {
public:
    using QApplication::QApplication;
    bool notify(QObject* receiver, QEvent* event) override {
        const bool paint = receiver == watched && event->type() == QEvent::Paint;
        if (depth_ > 0 && !paint) return QApplication::notify(receiver, event);
        ++depth_;
        QElapsedTimer t;
        t.start();
        const bool result = QApplication::notify(receiver, event);
        const double ms = double(t.nsecsElapsed()) / 1e6;
        --depth_;
        if (paint) {
            ++paints;
            worstPaint = std::max(worstPaint, ms);
            paintInEvent_ += ms;
            for (const QRect& r : static_cast<QPaintEvent*>(event)->region())
                paintedPixels += qint64(r.width()) * r.height();
            if (onPaint) onPaint();
        }
        if (depth_ == 0) {
            ++events;
            if (ms > worstEvent) {
                worstEvent = ms;
                worst = {events, int(event->type()), paintInEvent_};
            }
            paintInEvent_ = 0;
            if (afterEvent) afterEvent(ms);
        }
        return result;
    }
    void resetFigures() {
        worstEvent = worstPaint = 0;
        paints = 0;
        paintedPixels = 0;
        events = 0;
        worst = {};
    }
    // The longest event since the figures were reset: which one it was (counted from 1), its
    // type, and how long the watched widget's paints took in it.
    struct Worst {
        int number = 0;
        int type = 0;
        double paintMs = 0;
    };

    QObject* watched = nullptr;
    double worstEvent = 0;
    double worstPaint = 0;
    int paints = 0;
    qint64 paintedPixels = 0;  // of the window, in its own (logical) pixels
    int events = 0;            // delivered from the loop
    Worst worst;
    std::function<void()> onPaint;
    std::function<void(double)> afterEvent;

private:
    int depth_ = 0;
    double paintInEvent_ = 0;
};

void print(const char* name, double value) {
    std::printf("%s %.1f\n", name, value);
    std::fflush(stdout);
}

double sinceStart() {
    const qint64 t0 = qEnvironmentVariable("BENCH_T0").toLongLong();
    const double now = double(QDateTime::currentMSecsSinceEpoch());
    return t0 > 0 ? now - double(t0) / 1e6 : -1;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication::setHighDpiScaleFactorRoundingPolicy(
        Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
    TimedApplication qtApp(argc, argv);
    QStringList args = QCoreApplication::arguments();
    // --more-art FILE: more art files in the program, from a resource file (a launch with
    // twice the art: the launch's cost is not to grow with them).
    if (const qsizetype at = args.indexOf(QStringLiteral("--more-art")); at > 0) {
        if (!QResource::registerResource(args.value(at + 1))) {
            std::fprintf(stderr, "no art in %s\n", qPrintable(args.value(at + 1)));
            return 1;
        }
        args.remove(at, 2);
    }
    const QString scenario = args.value(1, QStringLiteral("startup"));

    // A documents folder of its own, with Polish chosen already: the launch goes to the menu.
    QTemporaryDir documents;
    {
        QFile pl(documents.filePath(QStringLiteral("zgodakalkulatorp.txt")));
        if (pl.open(QIODevice::WriteOnly)) pl.write("100");
        QFile en(documents.filePath(QStringLiteral("zgodakalkulatora.txt")));
        if (en.open(QIODevice::WriteOnly)) en.write("0");
    }

    sys::DesktopServices services(documents.path());
    App app(services.services());
    auto& scenes = app.scenes();
    // A visible object on the stage by name; the probe touches the real app through its stage.
    auto find = [&app](const QString& name) -> QGraphicsObject* {
        for (QGraphicsItem* item : app.stage().scene().items())
            if (item->isVisible() && item->data(0).toString() == name)
                return item->toGraphicsObject();
        return nullptr;
    };

    // The walks drive the clock themselves, a frame at a time.
    std::unique_ptr<engine::ClockPump> pump;
    if (scenario != QStringLiteral("walks"))
        pump = std::make_unique<engine::ClockPump>(app.clock());
    engine::StageView view(app.stage());
    services.setWindow(&view);
    view.resize(bench::kWindowWidth, bench::kWindowHeight);
    qtApp.watched = view.viewport();

    // As the app launches (src/main.cpp): the window shown, and the launch begun once it has
    // painted its first frame.
    auto launch = [&] { app.startOnceShown(view); };
    auto menuShown = [&] {
        return scenes.currentName() == QStringLiteral("wybor") && !scenes.transitioning();
    };
    // Runs the loop until done() holds, or for at most ms. The loop sleeps between events as
    // the app's own does: a timer wakes it at the end, done() is looked at after each event.
    auto runUntil = [&](const std::function<bool()>& done, int ms) {
        QElapsedTimer t;
        t.start();
        QTimer end;
        end.setSingleShot(true);
        end.setTimerType(Qt::PreciseTimer);
        while (!done()) {
            const qint64 left = ms - t.elapsed();
            if (left <= 0) break;
            if (!end.isActive()) end.start(int(left));
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        }
    };

    if (scenario == QStringLiteral("startup")) {
        double firstFrame = -1;
        double menuBuild = -1;
        qtApp.onPaint = [&] {
            if (firstFrame < 0) firstFrame = sinceStart();
        };
        // The event in which the menu came to be holds its build.
        qtApp.afterEvent = [&](double ms) {
            if (menuBuild < 0 && scenes.currentName() == QStringLiteral("wybor")) {
                menuBuild = ms;
                print("decoding_ahead_at_menu", app.stage().pictures().busy());
            }
        };
        launch();
        runUntil(menuShown, 20000);
        // The frame that shows the menu at rest.
        const int painted = qtApp.paints;
        view.viewport()->update();
        runUntil([&] { return qtApp.paints > painted; }, 2000);
        print("first_frame_ms", firstFrame);
        print("menu_shown_ms", sinceStart());
        print("menu_build_ms", menuBuild);
        return 0;
    }

    if (scenario == QStringLiteral("walks")) {
        // The walks deliver the frames themselves, none through the window system: launched
        // at once.
        view.show();
        app.start();
    } else {
        launch();
    }

    if (scenario == QStringLiteral("launch")) {
        // The CPU of all threads over the first 3 s of the process.
        runUntil([] { return sinceStart() >= 3000; }, 10000);
        print("launch_cpu_3s_ms", processCpuMs());
        return 0;
    }

    if (scenario == QStringLiteral("walks")) {
        const int walks = std::max(1, args.value(2, QStringLiteral("20")).toInt());
        auto frames = [&](int n) {
            for (int i = 0; i < n; ++i) {
                app.clock().advance(16);
                bench::deliverFrame();
            }
        };
        frames(200);
        const QStringList names = scenes.names();
        auto walk = [&] {
            for (const QString& name : names) {
                bench::answerFor(app.state(), name);
                scenes.go(name, engine::Transition::SlideLeft, 600);
                frames(50);
                // The loading screen routes on by itself.
                while (scenes.transitioning()) frames(1);
            }
            scenes.go(QStringLiteral("wybor"), engine::Transition::SlideLeft, 600);
            frames(50);
        };
        walk();
        // What a user would give the app between two screens: time for work in the background.
        QThreadPool::globalInstance()->waitForDone();
        frames(10);
        print("screens_per_walk", double(names.size()));
        print("rss_after_1_walk_kib", double(bench::residentKiB()));
        for (int i = 1; i < walks; ++i) walk();
        QThreadPool::globalInstance()->waitForDone();
        frames(10);
        print("walks", walks);
        print("rss_after_n_walks_kib", double(bench::residentKiB()));
        return 0;
    }

    runUntil(menuShown, 20000);
    runUntil([] { return false; }, 1500);  // whatever the launch left to do in the background

    if (scenario == QStringLiteral("slides")) {
        // The moves a user makes: from each screen, shown and at rest, a slide to the first
        // screen it leads to, and from there one to the menu.
        double worstEvent = 0;
        double worstPaint = 0;
        int slides = 0;
        QString worstSlide;
        QString worstPart;
        auto slide = [&](const QString& to) {
            const QString from = scenes.currentName();
            qtApp.resetFigures();
            // Where the slide's time goes: the event that builds the screen coming in, the
            // first paint after it, and the longest of the other events.
            double build = -1, firstPaint = -1, rest = 0;
            int painted = 0;
            qtApp.afterEvent = [&](double ms) {
                if (build < 0) {
                    if (scenes.transitioning()) build = ms;
                } else if (firstPaint < 0 && qtApp.paints > painted) {
                    firstPaint = ms;
                } else {
                    rest = std::max(rest, ms);
                }
                painted = qtApp.paints;
            };
            bench::answerFor(app.state(), to);
            // As a tap starts it: on a dense window the button asks for the art of the screen
            // it leads to as it is pressed, and the slide begins when the press ends.
            engine::PictureStore& pictures = app.stage().pictures();
            if (pictures.displayScale() > ArtAhead::kDenseScale) {
                pictures.setAhead(app.ahead().wantedWhile(from, to));
                runUntil([] { return false; }, int(Utils::kPressMs));
            }
            QTimer::singleShot(0, [&] { scenes.go(to, engine::Transition::SlideLeft, 600); });
            runUntil([&] { return scenes.transitioning(); }, 2000);
            runUntil([&] { return !scenes.transitioning(); }, 5000);
            qtApp.afterEvent = nullptr;
            const auto& w = qtApp.worst;
            const QString part = QStringLiteral(
                                     "event %1 of %2 (type %3, %4 ms of paint), build %5 ms, first "
                                     "paint %6 ms, others at most %7 ms")
                                     .arg(w.number)
                                     .arg(qtApp.events)
                                     .arg(w.type)
                                     .arg(w.paintMs, 0, 'f', 1)
                                     .arg(build, 0, 'f', 1)
                                     .arg(firstPaint, 0, 'f', 1)
                                     .arg(rest, 0, 'f', 1);
            std::fprintf(stderr, "slide %s -> %s: event %.1f ms, paint %.1f ms; %s\n",
                         qPrintable(from), qPrintable(to), qtApp.worstEvent, qtApp.worstPaint,
                         qPrintable(part));
            if (qtApp.worstEvent > worstEvent) {
                worstSlide = from + QStringLiteral("->") + to;
                worstPart = part;
            }
            worstEvent = std::max(worstEvent, qtApp.worstEvent);
            worstPaint = std::max(worstPaint, qtApp.worstPaint);
            ++slides;
            runUntil([] { return false; }, 300);
        };
        for (const QString& name : scenes.names()) {
            const ArtAhead::Plan* plan = app.ahead().planOf(name);
            if (name == QStringLiteral("ladowanie") || !plan || plan->next.isEmpty())
                continue;  // the loading screen routes on by itself
            bench::answerFor(app.state(), name);
            scenes.go(name, engine::Transition::None, 0);
            runUntil([] { return false; }, 600);  // shown, its next screens' art decoded
            const QString english = name.endsWith(QStringLiteral("_angielski"))
                                        ? QStringLiteral("_angielski")
                                        : QString();
            QString next = plan->next.front() + english;
            if (!scenes.has(next)) next = plan->next.front();
            slide(next);
            if (next != QStringLiteral("wybor") + english) slide(QStringLiteral("wybor") + english);
        }
        print("slides", slides);
        print("slide_worst_event_ms", worstEvent);
        print("slide_worst_paint_ms", worstPaint);
        // The slide of the longest event, and where its time went.
        std::printf("slide_worst %s\nslide_worst_breakdown %s\n", qPrintable(worstSlide),
                    qPrintable(worstPart));
        return 0;
    }

    if (scenario == QStringLiteral("daisy")) {
        const int petalsLeft = bench::playDaisyHalfway(
            scenes, [&](double ms) { runUntil([] { return false; }, int(ms)); }, find,
            [&](QPointF p) {
                app.stage().touchBegan(p);
                app.stage().touchEnded(p);
            });
        const double seconds = std::max(1.0, args.value(2, QStringLiteral("10")).toDouble());
        qtApp.resetFigures();
        const double cpu0 = processCpuMs();
        const long switches0 = bench::contextSwitches().first;
        QElapsedTimer wall;
        wall.start();
        runUntil([] { return false; }, int(seconds * 1000));
        const double cpu = processCpuMs() - cpu0;
        const double elapsed = double(wall.nsecsElapsed()) / 1e6;
        const auto [switches, threads] = bench::contextSwitches();
        print("daisy_petals_left", petalsLeft);
        print("daisy_cpu_pct", 100 * cpu / elapsed);
        print("daisy_context_switches_per_s", double(switches - switches0) * 1000 / elapsed);
        print("threads", threads);
        print("scale", view.devicePixelRatioF());
        print("daisy_paints", qtApp.paints);
        print("daisy_worst_paint_ms", qtApp.worstPaint);
        print("daisy_worst_event_ms", qtApp.worstEvent);
        print("daisy_cpu_ms_per_frame", qtApp.paints ? cpu / qtApp.paints : -1);
        return 0;
    }

    if (scenario == QStringLiteral("rest")) {
        app.stage().pictures().settle();
        QThreadPool::globalInstance()->waitForDone();
        runUntil([] { return false; }, 2000);
        print("scale", view.devicePixelRatioF());
        print("rss_at_rest_kib", double(bench::residentKiB()));
        print("pictures_kib", double(app.stage().pictures().bytesUsed()) / 1024);
        for (const auto& [kind, kib] : bench::residentByKind()) print(kind, double(kib));
        return 0;
    }

    if (scenario == QStringLiteral("caret")) {
        // A name field of the Love Calculator focused, its caret blinking, nothing else moving.
        scenes.go(QStringLiteral("imiona"), engine::Transition::None, 0);
        runUntil([] { return false; }, 1500);
        auto* field = qobject_cast<controls::TextField*>(find(QStringLiteral("name1")));
        if (!field) {
            std::fprintf(stderr, "no name field\n");
            return 1;
        }
        view.activateWindow();
        field->lineEdit()->setFocus();
        runUntil([] { return false; }, 500);
        qtApp.resetFigures();
        runUntil([] { return false; }, 3000);
        print("caret_paints", qtApp.paints);
        print("caret_pixels_per_paint",
              qtApp.paints ? double(qtApp.paintedPixels) / qtApp.paints : 0);
        print("window_pixels", double(view.viewport()->width()) * view.viewport()->height());
        return 0;
    }

    std::fprintf(stderr, "unknown scenario: %s\n", qPrintable(scenario));
    return 2;
}
