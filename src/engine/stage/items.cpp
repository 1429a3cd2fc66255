#include "engine/stage/items.h"

#include "engine/pictures/picture_store.h"

#include <QFontMetricsF>
#include <QMetaObject>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace engine {

Node::Node(QGraphicsItem* parent) : QGraphicsObject(parent) {
    setFlag(ItemHasNoContents);
}

namespace {

// Fonts are sized in whole pixels, at least one.
void setSize(QFont& font, double size) {
    font.setPixelSize(std::max(1, int(std::lround(size))));
}

QRectF anchored(QSizeF size, Anchor anchor) {
    const double w = size.width(), h = size.height();
    switch (anchor) {
        case Anchor::Left:
            return {0, -h / 2, w, h};
        case Anchor::Right:
            return {-w, -h / 2, w, h};
        case Anchor::TopLeft:
            return {0, 0, w, h};
        case Anchor::TopCentre:
            return {-w / 2, 0, w, h};
        case Anchor::BottomCentre:
            return {-w / 2, -h, w, h};
        case Anchor::Centre:
            break;
    }
    return {-w / 2, -h / 2, w, h};
}

}  // namespace

ImageItem::ImageItem(const QPixmap& pixmap, QSizeF size, QGraphicsItem* parent)
    : QGraphicsObject(parent), pixmap_(pixmap), rect_(anchored(size, Anchor::Centre)) {
    findSource();
}

void ImageItem::findSource() {
    // Asked at once: the store forgets the file of a copy it has let go.
    PictureStore* store = PictureStore::of(scene());
    source_ = store ? store->pathOf(pixmap_) : QString();
}

QVariant ImageItem::itemChange(GraphicsItemChange change, const QVariant& value) {
    if (change == ItemSceneHasChanged && source_.isEmpty()) findSource();
    return QGraphicsObject::itemChange(change, value);
}

void ImageItem::setPixmap(const QPixmap& pixmap) {
    pixmap_ = pixmap;
    findSource();
    scaled_ = QPixmap();
    update();
}

QPixmap ImageItem::devicePixmap(QSize pixels, bool live) {
    // A pixel of rounding either way is no reason for another copy.
    const QSize off = pixmap_.size() - pixels;
    if (std::abs(off.width()) <= 1 && std::abs(off.height()) <= 1) return pixmap_;
    // The copy it drew last, while its size holds: the item keeps what it shows, whatever the
    // store lets go.
    if (scaled_.size() == pixels) return scaled_;
    // A picture the stage's store handed out comes at any size from there.
    if (PictureStore* store = PictureStore::of(scene()); store && !source_.isEmpty()) {
        const QPixmap p = live ? store->ifReady(source_, pixels) : store->pixmap(source_, pixels);
        if (!p.isNull()) return scaled_ = p;
        if (live) return pixmap_;
    }
    scaled_ = pixmap_.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return scaled_;
}

void ImageItem::setSize(QSizeF size) {
    prepareGeometryChange();
    rect_ = anchored(size, anchor_);
}

void ImageItem::setAnchor(Anchor anchor) {
    anchor_ = anchor;
    setSize(rect_.size());
}

void ImageItem::setMask(const QPixmap& mask, QSizeF maskSize, QPointF offset) {
    // The mask's luminance becomes the alpha that the image is drawn through: the mask over
    // black, in grey, is the alpha of a black picture.
    QImage source = mask.toImage();
    source.setDevicePixelRatio(1);
    QImage grey(source.size(), QImage::Format_RGB32);
    grey.fill(Qt::black);
    {
        QPainter p(&grey);
        p.drawImage(0, 0, source);
    }
    QImage alpha(source.size(), QImage::Format_ARGB32);
    alpha.fill(Qt::black);
    alpha.setAlphaChannel(grey.convertToFormat(QImage::Format_Grayscale8));
    mask_ = alpha.convertToFormat(QImage::Format_ARGB32);
    maskSize_ = maskSize;
    maskOffset_ = offset;
    // Image and mask are composed anew at every paint: Qt keeps the result at the window's
    // pixels, to put down again as the item moves (a slide), until the mask moves or the
    // scale changes.
    setCacheMode(DeviceCoordinateCache);
    update();
}

// Qt lets an item's cache go only as the item leaves its scene; one deleted with its scene, or
// drawn in none (a picture rendered apart), lets it go itself.
ImageItem::~ImageItem() {
    if (cacheMode() != NoCache) setCacheMode(NoCache);
}

void ImageItem::setMaskOffset(QPointF offset) {
    maskOffset_ = offset;
    update();
}

void ImageItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget* widget) {
    if (pixmap_.isNull()) return;
    // On a window (not rendered into a picture), a new scale does not wait for its copies.
    const bool live = widget != nullptr;
    if (!mask_.isNull()) {
        // Qt paints a cached item into its cache without naming the window: a pixmap is what
        // the cache is made of, where a picture rendered apart is an image.
        paintMasked(painter, live || painter->device()->devType() == QInternal::Pixmap);
        return;
    }
    const QTransform device = painter->deviceTransform();
    // Scaled by an animation (a press, a growing flower), the copy stays the one for its own
    // size, so that no frame waits for a new one.
    const double own = std::sqrt(std::abs(sceneTransform().determinant()));
    if (std::abs(own - 1) > 1e-3) {
        const double scale = std::sqrt(std::abs(device.determinant())) / std::max(own, 1e-6);
        const QPixmap picture =
            devicePixmap((rect_.size() * scale).toSize().expandedTo({1, 1}), live);
        painter->setRenderHint(QPainter::SmoothPixmapTransform);
        painter->drawPixmap(rect_, picture, QRectF(picture.rect()));
        return;
    }
    if (device.type() <= QTransform::TxScale && device.m11() > 0 && device.m22() > 0) {
        // Upright: a copy at the size it covers on the device, put down at whole pixels, with
        // nothing to filter.
        const QRectF target = device.mapRect(rect_);
        const int left = qRound(target.left()), top = qRound(target.top());
        // Its size, not where its edges fall: a picture moving by fractions keeps its copy.
        const QSize pixels = target.size().toSize();
        if (pixels.isEmpty()) return;
        const QPixmap picture = devicePixmap(pixels, live);
        painter->save();
        painter->setWorldTransform(QTransform::fromTranslate(left, top) * device.inverted() *
                                   painter->worldTransform());
        if (picture.size() == pixels) {
            painter->drawPixmap(QPointF(0, 0), picture);
        } else {
            // The copy for the old scale, until the new one is in.
            painter->setRenderHint(QPainter::SmoothPixmapTransform);
            painter->drawPixmap(QRectF(QPointF(0, 0), QSizeF(pixels)), picture,
                                QRectF(picture.rect()));
        }
        painter->restore();
        return;
    }
    // Turned: the copy at its size on the device, filtered so that its edges stay smooth.
    const double scale = std::sqrt(std::abs(device.determinant()));
    const QPixmap picture = devicePixmap((rect_.size() * scale).toSize().expandedTo({1, 1}), live);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->drawPixmap(rect_, picture, QRectF(picture.rect()));
}

bool ImageItem::coversItsRect() const {
    return !pixmap_.isNull() && !pixmap_.hasAlphaChannel() && mask_.isNull() &&
           sceneTransform().type() <= QTransform::TxScale && sceneTransform().m11() > 0 &&
           sceneTransform().m22() > 0;
}

void ImageItem::paintMasked(QPainter* painter, bool live) {
    // Compose image and mask offscreen at the device resolution, then draw the result.
    const QTransform device = painter->deviceTransform();
    const double scale = std::max(1.0, std::sqrt(std::abs(device.determinant())));
    const QSize pixels((rect_.size() * scale).toSize().expandedTo({1, 1}));
    QImage layer(pixels, QImage::Format_ARGB32_Premultiplied);
    layer.fill(Qt::transparent);
    {
        QPainter p(&layer);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.scale(scale, scale);
        p.translate(-rect_.topLeft());
        const QRectF maskRect(
            rect_.center() + maskOffset_ - QPointF(maskSize_.width() / 2, maskSize_.height() / 2),
            maskSize_);
        p.drawImage(maskRect, mask_);
        p.setCompositionMode(QPainter::CompositionMode_SourceIn);
        const QPixmap picture = devicePixmap(pixels, live);
        p.drawPixmap(rect_, picture, QRectF(picture.rect()));
    }
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->drawImage(rect_, layer);
}

TextItem::TextItem(const QString& text, double fontSize, QGraphicsItem* parent)
    : QGraphicsObject(parent), text_(text), font_(systemFont(fontSize)) {
    layout();
}

QFont TextItem::systemFont(double size) {
    // The font fallback would take a heart from some text font and draw it in the text's
    // colour; naming the emoji font right after the text font keeps emoji in colour.
    QFont font;
    font.setFamilies({QStringLiteral("Noto Sans"), QStringLiteral("Noto Color Emoji")});
    setSize(font, size);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

double TextItem::sizeToFit(const QStringList& texts, const QFont& font, double maxWidth) {
    const QFontMetricsF metrics(font);
    const double own = font.pixelSize();
    double size = own;
    for (const QString& text : texts) {
        const double width = metrics.horizontalAdvance(text);
        if (width > maxWidth) size = std::min(size, own * maxWidth / width);
    }
    return size;
}

void TextItem::fitToWidth(double maxWidth) {
    const double size = sizeToFit({text_}, font_, maxWidth);
    if (size >= font_.pixelSize()) return;
    QFont smaller = font_;
    setSize(smaller, size);
    setFont(smaller);
}

void TextItem::setText(const QString& text) {
    text_ = text;
    layout();
}

void TextItem::setColor(const QColor& color) {
    color_ = color;
    drawn_ = QImage();
    drawAhead();
    update();
}

void TextItem::setBoxWidth(double width, Qt::Alignment align) {
    boxWidth_ = width;
    align_ = align;
    layout();
}

void TextItem::setAnchor(Anchor anchor) {
    anchor_ = anchor;
    layout();
}

void TextItem::setFont(const QFont& font) {
    font_ = font;
    layout();
}

void TextItem::layout() {
    prepareGeometryChange();
    drawn_ = QImage();
    const QFontMetricsF metrics(font_);
    QSizeF size;
    if (boxWidth_ > 0) {
        const QRectF box = metrics.boundingRect(QRectF(0, 0, boxWidth_, 1e6),
                                                int(align_) | Qt::TextWordWrap, text_);
        size = {boxWidth_, std::max(box.height(), metrics.height())};
    } else {
        size = {metrics.horizontalAdvance(text_), metrics.height()};
    }
    rect_ = anchored(size, anchor_);
    drawAhead();
    update();
}

namespace {
// The size above which Qt's raster engine keeps no glyphs (QT_MAX_CACHED_GLYPH_SIZE).
constexpr double kLargestCachedGlyph = 64;
}  // namespace

bool TextItem::large(double scale) const {
    return font_.pixelSize() * scale > kLargestCachedGlyph;
}

TextLook TextItem::look(double scale, bool antialiased) const {
    // The window's scale, whether worked out from its transform at a paint or from the
    // store's figure ahead of it, to the same last digit.
    const double same = std::round(scale * 1e6) / 1e6;
    return {text_, font_, color_, boxWidth_, align_, rect_, same, antialiased};
}

QVariant TextItem::itemChange(GraphicsItemChange change, const QVariant& value) {
    if (change == ItemSceneHasChanged) drawAhead();
    return QGraphicsObject::itemChange(change, value);
}

void TextItem::drawAhead() {
    if (aheadAsked_ || !PictureStore::of(scene())) return;
    aheadAsked_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            aheadAsked_ = false;
            PictureStore* store = PictureStore::of(scene());
            // The scale of the window's stage; a window's view draws text antialiased.
            if (!store || !isVisible() || !large(store->displayScale())) return;
            const TextLook want = look(store->displayScale(), true);
            if (QImage ready = store->textIfReady(want, this); !ready.isNull())
                keep(std::move(ready), want);
        },
        Qt::QueuedConnection);
}

void TextItem::keep(QImage picture, const TextLook& look) {
    drawn_ = std::move(picture);
    drawnLook_ = look;
}

const QImage& TextItem::pictureFor(const TextLook& want, bool live) {
    if (!drawn_.isNull() && drawnLook_ == want) return drawn_;
    PictureStore* store = PictureStore::of(scene());
    if (!store) {
        keep(want.render(), want);
        return drawn_;
    }
    // A new scale while the text has the picture of another (a window edge dragged): the old
    // one, put down scaled, until the scale holds, not a picture for every passing scale.
    if (live && !drawn_.isNull() && drawnLook_.sameTextAs(want)) {
        if (QImage ready = store->textIfReady(want, this, true); !ready.isNull()) {
            keep(std::move(ready), want);
            return drawn_;
        }
        if (store->holding()) return drawn_;
    }
    // Drawn on a worker as soon as the text was made, or waited for, or drawn now.
    keep(store->text(want), want);
    return drawn_;
}

void TextItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget* widget) {
    const QTransform device = painter->deviceTransform();
    const double scale = std::sqrt(std::abs(device.determinant()));
    if (!large(scale) || device.type() > QTransform::TxScale || device.m11() <= 0 ||
        device.m22() <= 0) {
        look(scale, true).draw(*painter);
        return;
    }
    // Large text, upright: drawn once at this scale, then put down at whole pixels, the way a
    // picture is. Scaled by an animation (a press), it stays the picture of its own size.
    const double own = std::sqrt(std::abs(sceneTransform().determinant()));
    const bool animated = std::abs(own - 1) > 1e-3;
    const TextLook want = look(animated ? scale / std::max(own, 1e-6) : scale,
                               painter->testRenderHint(QPainter::TextAntialiasing) ||
                                   painter->testRenderHint(QPainter::Antialiasing));
    const QImage& picture = pictureFor(want, widget != nullptr);
    if (animated) {
        painter->save();
        painter->setRenderHint(QPainter::SmoothPixmapTransform);
        painter->drawImage(rect_, picture);
        painter->restore();
        return;
    }
    const QRectF target = device.mapRect(rect_);
    painter->save();
    painter->setWorldTransform(
        QTransform::fromTranslate(qRound(target.left()), qRound(target.top())) * device.inverted() *
        painter->worldTransform());
    if (drawnLook_.scale == want.scale) {
        painter->drawImage(QPointF(0, 0), picture);
    } else {
        // The picture of the old scale, until the scale holds.
        painter->setRenderHint(QPainter::SmoothPixmapTransform);
        painter->drawImage(QRectF(QPointF(0, 0), QSizeF(want.pixels())), picture);
    }
    painter->restore();
}

}  // namespace engine
