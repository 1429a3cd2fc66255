// The yardstick for the daisy game in a window: a bare Qt window of the app's size with the
// art of the game, the petals of a daisy of 25 with its first ones plucked (as many left as
// the probe leaves in the game) swaying about their roots on a background, at 60 frames a
// second, and nothing else. Each frame paints the daisy's square (its background, the petals
// turned and filtered, the centre) into one opaque picture on a thread of Qt's pool, where the
// raster engine does not split the work across its threads, and copies that onto the window.
// Prints the CPU of all threads as % of one core over S seconds (10), after 2 s of warm-up.
#include "window_size.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QSemaphore>
#include <QThreadPool>
#include <QTimer>
#include <QWidget>
#include <QtMath>

#include <cmath>
#include <cstdio>
#include <ctime>
#include <random>
#include <vector>

namespace {

double processCpuMs() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6;
}

struct Petal {
    double base, width, height, phase;
};

class Daisy final : public QWidget {
public:
    void setUp() {
        const double dpr = devicePixelRatioF();
        // Device pixels per design unit: the app's letterbox of 544 x 846 units.
        ds_ = std::min(width() / 544.0, height() / 846.0) * dpr;
        std::mt19937 random(7);
        std::uniform_int_distribution<int> w(85, 95), h(170, 180), jitter(-2, 2);
        std::uniform_real_distribution<double> phase(0, 6.28);
        const QImage petal = QImage(QStringLiteral(ASSETS "/platek1.png"))
                                 .convertToFormat(QImage::Format_ARGB32_Premultiplied);
        for (int i = 0; i < 25; ++i) {
            const Petal p{360.0 * i / 25 + jitter(random), double(w(random)), double(h(random)),
                          phase(random)};
            if (i < 25 - bench::kDaisyPetalsLeft) continue;  // plucked
            petals_.push_back(p);
            pictures_.push_back(petal.scaled(qRound(p.width * ds_), qRound(p.height * ds_),
                                             Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        }
        background_ = QImage(QStringLiteral(ASSETS "/tlo1.png"))
                          .scaled(qRound(width() * dpr), qRound(height() * dpr),
                                  Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                          .convertToFormat(QImage::Format_RGB32);
        centre_ = QImage(QStringLiteral(ASSETS "/srodek.png"))
                      .convertToFormat(QImage::Format_ARGB32_Premultiplied)
                      .scaled(qRound(100 * ds_), qRound(100 * ds_), Qt::IgnoreAspectRatio,
                              Qt::SmoothTransformation);
        centreAt_ = QPointF(width() * dpr / 2, height() * dpr / 2);
        square_ =
            QRectF(centreAt_ - QPointF(225, 225) * ds_, QSizeF(450, 450) * ds_).toAlignedRect();
        layer_ = QImage(square_.size(), QImage::Format_RGB32);
        clock_.start();
    }
    QRect dirty() const {
        const double dpr = devicePixelRatioF();
        return QRectF(QPointF(square_.topLeft()) / dpr, QSizeF(square_.size()) / dpr)
            .toAlignedRect();
    }
    std::size_t petals() const { return petals_.size(); }
    int paints = 0;

protected:
    void paintEvent(QPaintEvent*) override {
        ++paints;
        QSemaphore done;
        QThreadPool::globalInstance()->start([this, &done] {
            QPainter p(&layer_);
            p.translate(-square_.topLeft());
            p.drawImage(square_.topLeft(), background_, square_);
            p.setRenderHint(QPainter::SmoothPixmapTransform);
            const double t = double(clock_.elapsed()) / 1600.0 * 2 * M_PI;
            for (std::size_t i = 0; i < petals_.size(); ++i) {
                const Petal& petal = petals_[i];
                const double a = qDegreesToRadians(petal.base);
                const QPointF root = centreAt_ + QPointF(std::sin(a), -std::cos(a)) * 35 * ds_;
                p.save();
                p.translate(root);
                p.rotate(petal.base + 5 * std::sin(t + petal.phase));
                p.drawImage(QPointF(-pictures_[i].width() / 2.0, -pictures_[i].height()),
                            pictures_[i]);
                p.restore();
            }
            p.drawImage(centreAt_ - QPointF(centre_.width(), centre_.height()) / 2, centre_);
            done.release();
        });
        done.acquire();
        QPainter painter(this);
        painter.scale(1 / devicePixelRatioF(), 1 / devicePixelRatioF());
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(square_.topLeft(), layer_);
    }

private:
    std::vector<Petal> petals_;
    std::vector<QImage> pictures_;
    QImage background_, centre_, layer_;
    QPointF centreAt_;
    QRect square_;
    double ds_ = 1;
    QElapsedTimer clock_;
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    const double seconds = args.size() > 1 ? std::max(1.0, args[1].toDouble()) : 10;
    Daisy daisy;
    daisy.resize(bench::kWindowWidth, bench::kWindowHeight);
    daisy.show();
    QCoreApplication::processEvents();
    daisy.setUp();
    QTimer frames;
    frames.setTimerType(Qt::PreciseTimer);
    QObject::connect(&frames, &QTimer::timeout, [&] { daisy.update(daisy.dirty()); });
    frames.start(16);
    double cpu0 = 0;
    int paints0 = 0;
    QElapsedTimer wall;
    QTimer::singleShot(2000, [&] {
        cpu0 = processCpuMs();
        paints0 = daisy.paints;
        wall.start();
        QTimer::singleShot(int(seconds * 1000), [&] {
            const double elapsed = double(wall.nsecsElapsed()) / 1e6;
            const double cpu = processCpuMs() - cpu0;
            std::printf("scale %.1f\n", daisy.devicePixelRatioF());
            std::printf("daisy_petals_left %zu\n", daisy.petals());
            std::printf("daisy_cpu_pct %.1f\n", 100 * cpu / elapsed);
            std::printf("daisy_paints_per_s %.1f\n", (daisy.paints - paints0) * 1000 / elapsed);
            std::printf("daisy_cpu_ms_per_frame %.2f\n", cpu / std::max(1, daisy.paints - paints0));
            QCoreApplication::quit();
        });
    });
    return QApplication::exec();
}
