#pragma once

#include "engine/stage/items.h"

#include <QPixmap>
#include <QRectF>
#include <QString>

#include <map>
#include <optional>
#include <vector>

namespace widgets {

// The frames of the progress bar's image sheet "bars3.png", in design units of the sheet.
namespace bars {

struct Frame {
    double x, y, width, height;
};

struct Sheet {
    std::vector<Frame> frames;  // frame 1 first
    double sheetContentWidth = 140;
    double sheetContentHeight = 140;
};

const Sheet& getSheet();
// The frame's number (1-based), or nothing for a name the sheet does not have.
std::optional<int> getFrameIndex(const QString& name);
const std::map<QString, int>& frameIndex();

// A frame cut from the sheet's pixels (drawn at three times the design size).
QPixmap frame(const QPixmap& sheet, int index);

}  // namespace bars

// A horizontal gauge: a tray and a fill that slides behind a window, so that the share of the
// fill that shows grows from the left with the value. In its own units the bar is 132 x 36
// around its origin; the group is scaled to the size asked for.
class ProgressBar : public engine::Node {
    Q_OBJECT
public:
    static constexpr double kFillWidth = 124;
    static constexpr double kFillHeight = 24;
    static constexpr double kMaskScaleX = 20.0 / 33.0;
    static constexpr double kMaskScaleY = 2.0 / 3.0;

    ProgressBar(const QPixmap& sheet, const QPixmap& mask, QGraphicsItem* parent = nullptr);

    // Shows a value: none counts as 1, the rest is clamped to 0..1 (not a number as 0).
    void set(std::optional<double> value = std::nullopt);
    // The value last set; nothing before the first set.
    std::optional<double> get() const { return percent_; }

    engine::ImageItem* tray() const { return tray_; }
    engine::Node* barGroup() const { return barGroup_; }
    engine::ImageItem* bar() const { return bar_; }
    // The fill's left edge at value 1, in the bar group.
    double x0() const { return x0_; }
    // The window's size in the bar group (the mask image's design size, scaled).
    QSizeF maskSize() const { return maskSize_; }

private:
    void placeFill(double left);
    engine::ImageItem* tray_;
    engine::Node* barGroup_;
    engine::ImageItem* bar_;
    double x0_ = 0;
    QSizeF maskSize_;
    std::optional<double> percent_;
};

namespace progressBar3 {

struct Options {
    double width = 132;
    double height = 36;
};

// The bar's art, drawn at the size of its files: the sheet and the mask.
inline const QString kSheetArt = QStringLiteral("bars3.png");
inline const QString kMaskArt = QStringLiteral("mask.png");

// Makes a bar inside parent with its origin at (x, y), shown at width x height. The art comes
// from the resources kSheetArt and kMaskArt.
ProgressBar* create(QGraphicsItem* parent, double x, double y, Options options = {});

}  // namespace progressBar3

}  // namespace widgets
