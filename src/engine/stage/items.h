#pragma once

#include <QColor>
#include <QFont>
#include <QGraphicsObject>
#include <QImage>
#include <QPixmap>
#include <QString>
#include <QStringList>

#include "engine/pictures/text_look.h"

namespace engine {

class PictureStore;

// A group: draws nothing itself, holds children. Every display object of the app is a
// QGraphicsObject, so that tweens can tell when their target is gone.
class Node : public QGraphicsObject {
    Q_OBJECT
public:
    explicit Node(QGraphicsItem* parent = nullptr);
    QRectF boundingRect() const override { return {}; }
    void paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget*) override {}

    // A name that tests and tools use to find the object.
    void setName(const QString& name) { setData(0, name); }
    QString name() const { return data(0).toString(); }
};

// Where an object's position sits on it.
enum class Anchor { Centre, Left, Right, TopLeft, TopCentre, BottomCentre };

// An image drawn at a given size in design units. It is drawn from a copy at its size on the
// device: one the stage's image store holds when the pixmap came from there (so it follows
// the window's scale), or one scaled once from the pixmap given.
class ImageItem : public QGraphicsObject {
    Q_OBJECT
public:
    ImageItem(const QPixmap& pixmap, QSizeF size, QGraphicsItem* parent = nullptr);
    ~ImageItem() override;
    QRectF boundingRect() const override { return rect_; }
    void paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) override;

    void setPixmap(const QPixmap& pixmap);
    const QPixmap& pixmap() const { return pixmap_; }
    QSizeF size() const { return rect_.size(); }
    void setSize(QSizeF size);
    void setAnchor(Anchor anchor);
    void setName(const QString& name) { setData(0, name); }
    // The picture file shown ("7.png"), when the item was made from one by name.
    void setFile(const QString& file) { file_ = file; }
    const QString& file() const { return file_; }

    // Draws the image only where the mask image is white (black and everything outside the
    // mask hide it). The mask is drawn at maskSize, centred on offset from the image's centre.
    void setMask(const QPixmap& mask, QSizeF maskSize, QPointF offset = {});
    void setMaskOffset(QPointF offset);
    QPointF maskOffset() const { return maskOffset_; }
    bool hasMask() const { return !mask_.isNull(); }
    // Whether it paints every pixel of its rectangle opaque, upright as it is now: a picture
    // without transparency, unmasked, not turned. (Seen through or not is its parents' part.)
    bool coversItsRect() const;

protected:
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;

private:
    void findSource();
    // The copy for a size on the device. Painted on a window (live), a size the store has
    // not decoded yet gives the pixmap in hand, to be drawn scaled, until the store has it.
    QPixmap devicePixmap(QSize pixels, bool live = false);
    void paintMasked(QPainter* painter, bool live);
    QPixmap pixmap_;
    QString file_;    // the asset it shows, as the screen named it
    QString source_;  // the file, when the pixmap came from the stage's store
    QPixmap scaled_;  // the copy at the size last drawn, from the store or scaled from pixmap_
    QRectF rect_;
    Anchor anchor_ = Anchor::Centre;
    QImage mask_;
    QSizeF maskSize_;
    QPointF maskOffset_;
};

// A line or box of plain text (never interpreted as rich text) in the system font.
class TextItem : public QGraphicsObject {
    Q_OBJECT
public:
    TextItem(const QString& text, double fontSize, QGraphicsItem* parent = nullptr);
    QRectF boundingRect() const override { return rect_; }
    void paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) override;

    void setText(const QString& text);
    const QString& text() const { return text_; }
    void setColor(const QColor& color);
    QColor color() const { return color_; }
    // With a width the text wraps at word boundaries inside a box of that width.
    void setBoxWidth(double width, Qt::Alignment align = Qt::AlignHCenter);
    void setAnchor(Anchor anchor);
    void setFont(const QFont& font);
    const QFont& font() const { return font_; }
    double width() const { return rect_.width(); }
    double height() const { return rect_.height(); }
    void setName(const QString& name) { setData(0, name); }
    // Sets the font smaller when the text on one line is wider than maxWidth, so that it fits.
    void fitToWidth(double maxWidth);

    // The font every text of the app uses, at a size in design units.
    static QFont systemFont(double size);
    // The size, at most the font's own pixel size, at which every text fits on one line
    // maxWidth wide: smaller in proportion to the widest one that does not.
    static double sizeToFit(const QStringList& texts, const QFont& font, double maxWidth);

protected:
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;

private:
    void layout();
    // How the text looks at a scale (device pixels per unit of its own).
    TextLook look(double scale, bool antialiased) const;
    // Whether its glyphs pass the size Qt's raster engine keeps.
    bool large(double scale) const;
    void keep(QImage picture, const TextLook& look);
    // The picture to put down for a look. On a window (live) while the scale still moves, the
    // picture of the old scale; on a scene of its own (a picture rendered apart), drawn here.
    const QImage& pictureFor(const TextLook& want, bool live);
    // Asks a worker for the picture at the window's scale, once the changes of this event are
    // made, so that it is drawn by the time a slide shows the text.
    void drawAhead();
    QString text_;
    QFont font_;
    QColor color_ = Qt::white;
    double boxWidth_ = 0;
    Qt::Alignment align_ = Qt::AlignHCenter;
    Anchor anchor_ = Anchor::Centre;
    QRectF rect_;
    // Glyphs above 64 pixels Qt's raster engine draws from their outlines every time: such
    // text is drawn once into a picture at its size on the device, and that is put down.
    QImage drawn_;
    TextLook drawnLook_;
    bool aheadAsked_ = false;
};

}  // namespace engine
