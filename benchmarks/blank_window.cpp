// The yardstick for the app's start-up and memory: an empty Qt Graphics View window of the
// app's size. Prints the ms from BENCH_T0 (ns since the epoch, set just before the start) to
// the end of its first paint, then quits; with "rest", its resident memory and the CPU it took,
// 3 s later.
#include "resident.h"
#include "window_size.h"

#include <QApplication>
#include <QDateTime>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QTimer>

#include <cstdio>
#include <ctime>

namespace {

// Prints when its first paint is done, as the probe times the app's.
class View final : public QGraphicsView {
public:
    using QGraphicsView::QGraphicsView;
    bool quitAtOnce = true;

protected:
    void paintEvent(QPaintEvent* event) override {
        QGraphicsView::paintEvent(event);
        if (done_) return;
        done_ = true;
        const double t0 = qEnvironmentVariable("BENCH_T0").toDouble() / 1e6;
        std::printf("first_frame_ms %.1f\n",
                    t0 > 0 ? double(QDateTime::currentMSecsSinceEpoch()) - t0 : -1.0);
        if (quitAtOnce) QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    }

private:
    bool done_ = false;
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QGraphicsScene scene(0, 0, 544, 816);
    View view(&scene);
    view.quitAtOnce = QCoreApplication::arguments().value(1) != QStringLiteral("rest");
    if (!view.quitAtOnce) {
        QTimer::singleShot(3000, [] {
            timespec cpu{};
            clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu);
            std::printf("rss_at_rest_kib %ld\n", bench::residentKiB());
            std::printf("launch_cpu_3s_ms %.1f\n",
                        double(cpu.tv_sec) * 1e3 + double(cpu.tv_nsec) / 1e6);
            QCoreApplication::quit();
        });
    }
    view.resize(bench::kWindowWidth, bench::kWindowHeight);
    view.show();
    return QApplication::exec();
}
