// Micro-benchmarks of the app (Google Benchmark): the name score, the longest justified text,
// the build of every screen, frames of the daisy game, of a bare background and of a slide,
// and the daisy's petals drawn as one turned picture.
// The frames are painted by a real window (offscreen); run with QT_SCALE_FACTOR=2 for a
// high-density screen. scripts/bench runs them all.
#include "bench_support.h"
#include "controls/scroll_view.h"
#include "engine/pictures/picture_store.h"
#include "engine/stage/stage.h"
#include "rules/love_score.h"
#include "scenes/numerology_layout.h"
#include "support/app_driver.h"
#include "widgets/justify.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QSemaphore>
#include <QThreadPool>
#include <QWidget>
#include <QtMath>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <tuple>
#include <vector>

namespace {

void BM_NameScore(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(rules::loveScore("Małgorzata Anna", "Christopher"));
    }
}
BENCHMARK(BM_NameScore);

// The longest text of all the data files.
QString longestText() {
    QString best;
    std::function<void(const QJsonValue&)> walk = [&](const QJsonValue& v) {
        if (v.isString() && v.toString().size() > best.size()) best = v.toString();
        if (v.isObject())
            for (const QJsonValue& child : v.toObject()) walk(child);
        if (v.isArray())
            for (const QJsonValue& child : v.toArray()) walk(child);
    };
    for (const char* name : {"chinese.en", "chinese.pl", "numerology.en", "numerology.pl",
                             "verdicts.en", "verdicts.pl", "zodiac.en", "zodiac.pl"}) {
        QFile file(QStringLiteral(":/data/%1.json").arg(QLatin1String(name)));
        if (!file.open(QIODevice::ReadOnly)) continue;
        const QJsonDocument doc = QJsonDocument::fromJson(file.readAll());
        walk(doc.isObject() ? QJsonValue(doc.object()) : QJsonValue(doc.array()));
    }
    return best;
}

void BM_JustifyLongestText(benchmark::State& state) {
    const QString text = longestText();
    state.SetLabel(QStringLiteral("%1 characters").arg(text.size()).toStdString());
    for (auto _ : state) {
        widgets::JustifyOptions options;
        options.text = text;
        options.maxWidth = 500;
        options.fontSize = 22;
        std::unique_ptr<widgets::Paragraph> paragraph(widgets::justifyFull(options));
        benchmark::DoNotOptimize(paragraph.get());
    }
}
BENCHMARK(BM_JustifyLongestText)->Unit(benchmark::kMicrosecond);

// Every description (range(0) 0), or the longest (1), set at its screen's width and size:
// greedily (range(1) 0) or as the result screens set it, broken as a whole with words broken
// (1).
void BM_SetDescriptions(benchmark::State& state) {
    struct Set {
        QString text;
        bool polish;
        double width;
    };
    std::vector<Set> sets;
    for (const auto& [name, polish, width] :
         {std::tuple{"zodiac.pl", true, 484.0}, std::tuple{"zodiac.en", false, 484.0},
          std::tuple{"chinese.pl", true, 484.0}, std::tuple{"chinese.en", false, 484.0},
          std::tuple{"numerology.pl", true, numerology_layout::kDescriptionWidth},
          std::tuple{"numerology.en", false, numerology_layout::kDescriptionWidth}}) {
        QFile file(QStringLiteral(":/data/%1.json").arg(QLatin1String(name)));
        if (!file.open(QIODevice::ReadOnly)) continue;
        for (const QJsonValue& v : QJsonDocument::fromJson(file.readAll()).object())
            sets.push_back({v.toString(), polish, width});
    }
    if (state.range(0) == 1) {
        const auto longest = std::max_element(sets.begin(), sets.end(), [](auto& a, auto& b) {
            return a.text.size() < b.text.size();
        });
        sets = {*longest};
    }
    state.SetLabel(QStringLiteral("%1 texts").arg(sets.size()).toStdString());
    for (auto _ : state) {
        for (const Set& s : sets) {
            widgets::JustifyOptions options;
            options.text = s.text;
            options.maxWidth = s.width;
            options.fontSize = 26;
            options.polish = s.polish;
            options.wholeParagraph = options.hyphenate = state.range(1) == 1;
            std::unique_ptr<widgets::Paragraph> paragraph(widgets::justifyFull(options));
            benchmark::DoNotOptimize(paragraph.get());
        }
    }
}
BENCHMARK(BM_SetDescriptions)
    ->Args({0, 0})
    ->Args({0, 1})
    ->Args({1, 0})
    ->Args({1, 1})
    ->Unit(benchmark::kMillisecond);

// Building a screen and letting the one before it go, its pictures already seen once; a
// result screen with what a user entered before it.
void buildScreen(benchmark::State& state, QString name) {
    AppDriver d;
    d.launch();
    auto& scenes = d.app().scenes();
    bench::answerFor(d.app().state(), name);
    for (auto _ : state) {
        scenes.go(name, engine::Transition::None, 0);
        d.advance(0);
        state.PauseTiming();
        // The loading screen moves on by itself: let it, outside the timing.
        while (scenes.transitioning()) d.advance(100);
        state.ResumeTiming();
    }
}

// A window on the app's stage, painted offscreen.
struct Window {
    explicit Window(AppDriver& d) : view(d.app().stage()), paints(view.viewport()) {
        view.resize(bench::kWindowWidth, bench::kWindowHeight);
        view.show();
        for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
        // The pictures at the window's scale decoded and its large text drawn, and the window
        // drawn with them: what is timed is the steady state, not their arrival.
        d.app().stage().pictures().settle();
    }
    engine::StageView view;
    bench::PaintCounter paints;
};

std::string scaleLabel(const Window& w) {
    return QStringLiteral("%1x").arg(w.view.devicePixelRatioF()).toStdString();
}

void daisyHalfway(AppDriver& d) {
    bench::playDaisyHalfway(
        d.app().scenes(), [&d](double ms) { d.advance(ms); },
        [&d](const QString& n) { return d.find(n); }, [&d](QPointF p) { d.tapAt(p); });
}

// One frame of the daisy game: a clock step of the swaying petals and the window's repaint.
void BM_DaisyFrame(benchmark::State& state) {
    AppDriver d;
    d.launch();
    daisyHalfway(d);
    Window w(d);
    double worst = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        d.advance(16);
        bench::deliverFrame();
        worst = std::max(worst, t.nsecsElapsed() / 1e6);
    }
    state.counters["paints/frame"] = double(w.paints.paints) / double(state.iterations());
    state.counters["worst_ms"] = worst;
    state.SetLabel(scaleLabel(w));
}
BENCHMARK(BM_DaisyFrame)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

// The reference: the same window redrawing the bare background of a screen, all of it.
void BM_BareBackgroundFrame(benchmark::State& state) {
    AppDriver d;
    d.launch();
    daisyHalfway(d);
    for (QGraphicsItem* item : d.app().scenes().current()->root()->childItems())
        if (item->data(0).toString() != QStringLiteral("background")) item->hide();
    Window w(d);
    for (auto _ : state) {
        w.view.viewport()->update();
        bench::deliverFrame();
    }
    state.counters["paints/frame"] = double(w.paints.paints) / double(state.iterations());
    state.SetLabel(scaleLabel(w));
}
BENCHMARK(BM_BareBackgroundFrame)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

// What the daisy would cost drawn another way: its petals painted once into one picture at
// the window's scale, and each frame only that picture turned (range 1) about the daisy's
// centre and drawn over the background of its square; against a window-sized background
// picture copied 1:1 (range 0), as BM_BareBackgroundFrame does.
void BM_DaisyAsOnePicture(benchmark::State& state) {
    AppDriver d;
    d.launch();
    daisyHalfway(d);
    Window w(d);
    const qreal scale = w.view.transform().m11() * w.view.devicePixelRatioF();
    const QList<QGraphicsItem*> items = d.app().scenes().current()->root()->childItems();
    auto render = [&](const std::function<bool(const QString&)>& shown, QRectF source) {
        for (QGraphicsItem* item : items) item->setVisible(shown(item->data(0).toString()));
        QImage picture((source.size() * scale).toSize(), QImage::Format_ARGB32_Premultiplied);
        picture.fill(Qt::transparent);
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        d.app().stage().scene().render(&painter, QRectF(picture.rect()), source);
        return picture;
    };
    const QImage background =
        render([](const QString& n) { return n == QStringLiteral("background"); },
               d.app().stage().visibleRect());
    const QPointF centre(engine::Stage::kWidth / 2, engine::Stage::kHeight / 2);
    const double radius = 225;  // the petals' reach, their tips' corners included
    const QRectF square(centre - QPointF(radius, radius), QSizeF(2 * radius, 2 * radius));
    const QImage petals =
        render([](const QString& n) { return n.startsWith(QStringLiteral("petal")); }, square);
    const QRect squareOnWindow(
        ((square.topLeft() - d.app().stage().visibleRect().topLeft()) * scale).toPoint(),
        petals.size());

    QImage frame(background.size(), QImage::Format_ARGB32_Premultiplied);
    const bool turned = state.range(0) == 1;
    double angle = 0;
    for (auto _ : state) {
        QPainter painter(&frame);
        if (!turned) {
            painter.drawImage(0, 0, background);
            continue;
        }
        painter.drawImage(squareOnWindow, background, squareOnWindow);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.translate(QRectF(squareOnWindow).center());
        painter.rotate(std::sin(angle += 0.05) * 5);
        painter.drawImage(-petals.width() / 2, -petals.height() / 2, petals);
    }
    state.SetLabel(scaleLabel(w) + ", " + std::to_string(petals.width()) + " px" +
                   (turned ? ", petals turned" : ", background copied"));
}
BENCHMARK(BM_DaisyAsOnePicture)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

// The daisy's petals alone, turned about its middle into a square at a scale (range 1): 25 of
// them, each a picture of its own at its size on the device (as the game has them), drawn by
// QPainter with smooth transforms from the GUI thread (range 0 = 0) or on a thread of Qt's
// pool, the GUI thread waiting, as the daisy's layer draws them (1), with the square's
// background copied under them first. Process time: from the GUI thread, Qt's raster engine
// spreads a turned picture over its drawing threads.
void BM_TurnedPetals(benchmark::State& state) {
    const bool onPool = state.range(0) == 1;
    const int scale = int(state.range(1));
    const QImage art = QImage(QStringLiteral(ASSETS "/platek1.png"))
                           .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    std::vector<QImage> petals;
    std::vector<QTransform> turns;
    for (int i = 0; i < 25; ++i) {
        const QSize size(85 + (i * 3) % 11, 170 + (i * 7) % 11);
        petals.push_back(art.scaled(size * scale, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        const double angle = i * 360.0 / 25 + 1.3;
        QTransform t;
        t.scale(scale, scale);
        t.translate(240 + 40 * std::sin(qDegreesToRadians(angle)),
                    240 - 40 * std::cos(qDegreesToRadians(angle)));
        t.rotate(angle);
        turns.push_back(t);
    }
    QImage background(QSize(480, 480) * scale, QImage::Format_RGB32);
    background.fill(QColor(120, 30, 90));
    QImage square(background.size(), QImage::Format_RGB32);
    auto draw = [&] {
        QPainter painter(&square);
        painter.drawImage(0, 0, background);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        for (std::size_t i = 0; i < petals.size(); ++i) {
            const QRectF target(
                -petals[i].width() / (2.0 * scale), -petals[i].height() / double(scale),
                petals[i].width() / double(scale), petals[i].height() / double(scale));
            painter.setTransform(turns[i]);
            painter.drawImage(target, petals[i], QRectF(petals[i].rect()));
        }
    };
    for (auto _ : state) {
        if (!onPool) {
            draw();
            continue;
        }
        QSemaphore done;
        QThreadPool::globalInstance()->start([&] {
            draw();
            done.release();
        });
        done.acquire();
    }
    state.SetLabel(std::to_string(scale) + "x, " + (onPool ? "on a pool thread" : "GUI thread"));
}
BENCHMARK(BM_TurnedPetals)
    ->Args({0, 1})
    ->Args({1, 1})
    ->Args({0, 2})
    ->Args({1, 2})
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

// One step of a window edge dragged on the menu: the window 8 px larger each way than the
// step before (over 20 steps, then again), and its repaint. Real time: what the drag waits.
void BM_WindowResizeStep(benchmark::State& state) {
    AppDriver d;
    d.launch();
    d.app().scenes().go(QStringLiteral("wybor"), engine::Transition::None, 0);
    d.settle();
    Window w(d);
    int step = 0;
    double worst = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        const int grow = 8 * (step++ % 20);
        w.view.resize(bench::kWindowWidth + grow, bench::kWindowHeight + grow);
        bench::deliverFrame();
        worst = std::max(worst, t.nsecsElapsed() / 1e6);
    }
    state.counters["worst_ms"] = worst;
    state.SetLabel(scaleLabel(w));
}
BENCHMARK(BM_WindowResizeStep)->Unit(benchmark::kMillisecond)->UseRealTime();

// One frame of a slide between the menu and the Love Calculator, back and forth; the build of
// the next screen is not counted here (see the build benchmarks).
void BM_SlideFrame(benchmark::State& state) {
    AppDriver d;
    d.launch();
    auto& scenes = d.app().scenes();
    scenes.go(QStringLiteral("wybor"), engine::Transition::None, 0);
    d.settle();
    Window w(d);
    bool toEntry = true;
    for (auto _ : state) {
        if (!scenes.transitioning()) {
            state.PauseTiming();
            scenes.go(toEntry ? QStringLiteral("imiona") : QStringLiteral("wybor"),
                      toEntry ? engine::Transition::SlideDown : engine::Transition::SlideUp, 600);
            toEntry = !toEntry;
            bench::deliverFrame();
            state.ResumeTiming();
        }
        d.advance(16);
        bench::deliverFrame();
    }
    state.SetLabel(scaleLabel(w));
}
BENCHMARK(BM_SlideFrame)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

// One frame of the zodiac result's description scrolling: the content moved by 4 units, back
// and forth in the middle of its travel, where both edges fade, and the window's repaint.
// Its CPU column is the main thread's own time, which other programs on the machine disturb
// less than the wall clock.
void BM_ScrollFrame(benchmark::State& state) {
    AppDriver d;
    d.launch();
    const QString name = QStringLiteral("partnerskiwynik");
    bench::answerFor(d.app().state(), name);
    d.app().scenes().go(name, engine::Transition::None, 0);
    d.settle();
    auto* area = dynamic_cast<controls::ScrollView*>(d.find(QStringLiteral("result-area")));
    if (!area) {
        state.SkipWithError("no scroll area");
        return;
    }
    Window w(d);
    const double middle = area->minOffset() / 2;
    int step = 0;
    for (auto _ : state) {
        area->setOffset(middle + 4 * (step++ % 8 - 4));
        bench::deliverFrame();
    }
    state.counters["paints/frame"] = double(w.paints.paints) / double(state.iterations());
    state.SetLabel(scaleLabel(w));
}
BENCHMARK(BM_ScrollFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    // Every screen there is, whatever screens the app has by now.
    {
        AppDriver d;
        for (const QString& name : d.app().scenes().names()) {
            benchmark::RegisterBenchmark(("BM_BuildScreen/" + name).toStdString().c_str(),
                                         buildScreen, name)
                ->Unit(benchmark::kMillisecond);
        }
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
