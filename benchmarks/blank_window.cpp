// The yardstick for the app's start-up and memory: an empty Qt Graphics View window of the
// app's size. Prints the ms from BENCH_T0 (ns since the epoch, set just before the start) to
// the end of its first paint, then quits; with "rest", its resident memory and the CPU it took,
// 3 s later. With "rest picture" it shows one of the app's backgrounds as the app does: decoded
// once at its size on the window, letterboxed, put down unscaled.
#include "resident.h"
#include "window_size.h"

#include <QApplication>
#include <QDateTime>
#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QImageReader>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <ctime>

#ifdef __GLIBC__
#include <malloc.h>
#endif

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
    if (QCoreApplication::arguments().value(2) == QStringLiteral("picture")) {
        // The stage's letterbox: 544 x 846 units (the content and its bleed) in the window.
        const double dpr = view.devicePixelRatioF();
        const double scale = std::min(bench::kWindowWidth / 544.0, bench::kWindowHeight / 846.0);
        QImageReader reader(QStringLiteral(ASSETS "/tlo1.png"));
        // The art is drawn at three times its size in units.
        const QSizeF units = QSizeF(reader.size()) / 3.0;
        QPixmap pixmap =
            QPixmap::fromImage(reader.read()
                                   .convertToFormat(QImage::Format_RGB32)
                                   .scaled((units * scale * dpr).toSize(), Qt::IgnoreAspectRatio,
                                           Qt::SmoothTransformation));
        pixmap.setDevicePixelRatio(dpr);
        auto* item = scene.addPixmap(pixmap);
        item->setPos((bench::kWindowWidth / scale - units.width()) / 2 * scale,
                     (bench::kWindowHeight / scale - units.height()) / 2 * scale);
        scene.setSceneRect(0, 0, bench::kWindowWidth, bench::kWindowHeight);
        view.setFrameShape(QFrame::NoFrame);
        view.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
#ifdef __GLIBC__
        // The file's full-size picture handed back, as the app's picture store hands it back.
        malloc_trim(0);
#endif
    }
    view.show();
    return QApplication::exec();
}
