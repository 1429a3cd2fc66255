#pragma once

#include <QPointF>
#include <QSizeF>

// Where the numerology result puts its pictures and its description, in design units. The
// window test reads the description back from the same place.
namespace numerology_layout {

constexpr double kPictureSize = 200;  // the art's design size: drawn at three times it
constexpr double kPictureY = 168;
// The user's picture left of the centre, the partner's right of it.
constexpr double kPictureOffset = 136;
constexpr double kCaptionFirstY = 290;
constexpr double kCaptionLineGap = 30;
constexpr double kCaptionSize = 28;
// The description area: 10 units from the left edge, as wide as the content area and 47 % of
// its height, just below the captions; 50 units kept free below the paragraph.
constexpr QPointF kAreaTopLeft{10, 342};
constexpr QSizeF kAreaSize{544, 816 * 0.47};
constexpr double kAreaBottomPadding = 50;
constexpr double kAreaEdgeFade = 30;
constexpr double kDescriptionSize = 26;
constexpr double kDescriptionWidth = kAreaSize.width() - 20;

}  // namespace numerology_layout
