#pragma once

#include <QImage>
#include <QRect>
#include <QRectF>
#include <QTransform>

namespace engine {

// Draws the part `source` of a picture into `target` under `transform` (to the pixels of
// `into`), at an opacity, blended over what is there, and only inside `clip`: what
// QPainter::drawImage(target, picture, source) draws with that world transform and opacity,
// without antialiased edges, filtered when `smooth` (SmoothPixmapTransform), to a level or two.
//
// Each pixel of `into` whose centre falls on the turned rectangle takes the picture's colour at
// that point, from its four nearest texels (or the nearest one); clear texels cost next to
// nothing. Written for the pictures a scene turns every frame: Qt's own path for a turned,
// filtered picture is several times slower on some processors.
//
// Takes only a premultiplied ARGB32 or an RGB32 picture and target image and an affine
// transform that keeps its pixels finite; returns false, having drawn nothing, for anything
// else, which is then for QPainter to draw.
bool drawTurnedPicture(QImage& into, const QRect& clip, const QImage& picture, const QRectF& target,
                       const QRectF& source, const QTransform& transform, double opacity,
                       bool smooth);

}  // namespace engine
