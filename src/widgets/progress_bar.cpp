#include "widgets/progress_bar.h"

#include "engine/pictures/picture_store.h"

#include <algorithm>
#include <cmath>

namespace widgets {

namespace bars {

const Sheet& getSheet() {
    static const Sheet sheet{{{3, 3, 132, 36}, {3, 42, 123, 24}}, 140, 140};
    return sheet;
}

const std::map<QString, int>& frameIndex() {
    static const std::map<QString, int> index = {{QStringLiteral("fillbacking-ui"), 1},
                                                 {QStringLiteral("fillbar3-ui"), 2}};
    return index;
}

std::optional<int> getFrameIndex(const QString& name) {
    const auto it = frameIndex().find(name);
    if (it == frameIndex().end()) return std::nullopt;
    return it->second;
}

QPixmap frame(const QPixmap& sheet, int index) {
    const auto& frames = getSheet().frames;
    if (sheet.isNull() || index < 1 || index > int(frames.size())) return {};
    const Frame& f = frames[index - 1];
    // The sheet may come at another resolution than drawn; cut in proportion to its size.
    const double sx = sheet.width() / getSheet().sheetContentWidth;
    const double sy = sheet.height() / getSheet().sheetContentHeight;
    return sheet.copy(QRectF(f.x * sx, f.y * sy, f.width * sx, f.height * sy).toRect());
}

}  // namespace bars

ProgressBar::ProgressBar(const QPixmap& sheet, const QPixmap& mask, QGraphicsItem* parent)
    : Node(parent) {
    tray_ = new engine::ImageItem(bars::frame(sheet, 1), {132, 36}, this);
    tray_->setPos(0, 5);

    barGroup_ = new engine::Node(this);
    // The mask image is three times its design size, like all the art.
    maskSize_ = QSizeF(mask.width() / 3.0 * kMaskScaleX, mask.height() / 3.0 * kMaskScaleY);

    bar_ = new engine::ImageItem(bars::frame(sheet, 2), {kFillWidth, kFillHeight}, barGroup_);
    bar_->setPos(0.5, -0.5);
    // Anchor at the left edge, then 62 left: the full fill spans -61.5 .. 62.5.
    bar_->setAnchor(engine::Anchor::Left);
    x0_ = bar_->x() - kFillWidth / 2;
    if (!mask.isNull()) bar_->setMask(mask, maskSize_);
    placeFill(x0_);
}

void ProgressBar::placeFill(double left) {
    bar_->setX(left);
    // The window stays centred on the bar group while the fill slides behind it.
    bar_->setMaskOffset(QPointF(-left - kFillWidth / 2, -bar_->y()));
}

void ProgressBar::set(std::optional<double> value) {
    double v = value.value_or(1.0);
    // Not a number shows nothing rather than a fill lost somewhere off the bar.
    v = std::isnan(v) ? 0.0 : std::clamp(v, 0.0, 1.0);
    placeFill(x0_ - kFillWidth * (1 - v));
    percent_ = v;
}

namespace progressBar3 {

ProgressBar* create(QGraphicsItem* parent, double x, double y, Options options) {
    // Decoded once for every bar on the stage; a bar in a picture of its own reads the file.
    engine::PictureStore* images = engine::PictureStore::of(parent ? parent->scene() : nullptr);
    auto file = [images](const QString& name) {
        const QString path = QStringLiteral(":/") + name;
        return images ? images->pixmap(path, images->sourceSize(path)) : QPixmap(path);
    };
    auto* bar = new ProgressBar(file(kSheetArt), file(kMaskArt), parent);
    bar->setPos(x, y);
    bar->setTransform(QTransform::fromScale(options.width / 132.0, options.height / 36.0));
    return bar;
}

}  // namespace progressBar3

}  // namespace widgets
