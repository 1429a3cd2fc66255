// Which numerology description a picture of the real window shows: each of the 45 texts of
// the language is set again as the result screen sets it, at the window's scale, and compared
// with the white text inside the description area of the picture.
//   description_match WINDOW.png pl|en
// prints the best key, its score and the runner-up's (1 is a perfect match).
#include "engine/stage/items.h"
#include "engine/stage/stage.h"
#include "scenes/numerology_layout.h"
#include "widgets/justify.h"

#include <QApplication>
#include <QFile>
#include <QGraphicsScene>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

namespace layout = numerology_layout;

// The area in window pixels: the view shows the content area with a bleed above and below,
// letterboxed and centred.
QRect areaInWindow(QSize window, double& scale, QPointF& origin) {
    const double w = engine::Stage::kWidth;
    const double h = engine::Stage::kHeight + 2 * engine::Stage::kBleed;
    scale = std::min(window.width() / w, window.height() / h);
    origin = {(window.width() - w * scale) / 2,
              (window.height() - h * scale) / 2 + engine::Stage::kBleed * scale};
    const QRectF area(origin + layout::kAreaTopLeft * scale, layout::kAreaSize * scale);
    return area.toAlignedRect().intersected(QRect(QPoint(), window));
}

// White text: every channel bright.
std::vector<bool> ink(const QImage& image, QRect box) {
    std::vector<bool> mask(std::size_t(box.width()) * box.height());
    for (int y = 0; y < box.height(); ++y)
        for (int x = 0; x < box.width(); ++x) {
            const QRgb p = image.pixel(box.x() + x, box.y() + y);
            mask[std::size_t(y) * box.width() + x] =
                std::min({qRed(p), qGreen(p), qBlue(p)}) >= 200;
        }
    return mask;
}

// The share of ink in either mask that has ink of the other within a pixel: text set at a
// slightly different subpixel position still matches, another text does not.
double similarity(const std::vector<bool>& a, const std::vector<bool>& b, int w, int h) {
    auto near = [w, h](const std::vector<bool>& m, int x, int y) {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                const int nx = x + dx, ny = y + dy;
                if (nx >= 0 && ny >= 0 && nx < w && ny < h && m[std::size_t(ny) * w + nx])
                    return true;
            }
        return false;
    };
    long hits = 0, total = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const std::size_t i = std::size_t(y) * w + x;
            if (a[i]) {
                ++total;
                hits += near(b, x, y);
            }
            if (b[i]) {
                ++total;
                hits += near(a, x, y);
            }
        }
    return total ? double(hits) / double(total) : 0;
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: description_match WINDOW.png pl|en\n");
        return 2;
    }
    const QImage window =
        QImage(QString::fromLocal8Bit(argv[1])).convertToFormat(QImage::Format_RGB32);
    if (window.isNull()) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 2;
    }
    QFile file(QStringLiteral(":/data/numerology.%1.json").arg(QString::fromLatin1(argv[2])));
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "no descriptions for %s\n", argv[2]);
        return 2;
    }
    const QJsonObject table = QJsonDocument::fromJson(file.readAll()).object();

    double scale = 1;
    QPointF origin;
    const QRect box = areaInWindow(window.size(), scale, origin);
    const std::vector<bool> shown = ink(window, box);

    QString best, second;
    double bestScore = -1, secondScore = -1;
    for (auto it = table.begin(); it != table.end(); ++it) {
        QGraphicsScene scene;
        widgets::JustifyOptions options;
        options.text = it.value().toString();
        options.maxWidth = layout::kDescriptionWidth;
        options.fontSize = layout::kDescriptionSize;
        options.polish = qstrcmp(argv[2], "pl") == 0;
        // As the screen sets it: broken as a whole, with words broken.
        options.wholeParagraph = true;
        options.hyphenate = true;
        auto* paragraph = widgets::justifyFull(options);
        scene.addItem(paragraph);
        paragraph->setPos(layout::kAreaTopLeft);

        QImage set(window.size(), QImage::Format_RGB32);
        set.fill(Qt::black);
        QPainter painter(&set);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        painter.translate(origin);
        painter.scale(scale, scale);
        const QRectF design(QPointF(), QSizeF(set.size()) / scale);
        scene.render(&painter, design, design);
        painter.end();

        const double score = similarity(shown, ink(set, box), box.width(), box.height());
        if (score > bestScore) {
            second = best;
            secondScore = bestScore;
            best = it.key();
            bestScore = score;
        } else if (score > secondScore) {
            second = it.key();
            secondScore = score;
        }
    }
    std::printf("%s %.3f %.3f %s\n", qPrintable(best), bestScore, secondScore, qPrintable(second));
    return 0;
}
