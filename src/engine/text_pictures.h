#pragma once

#include <QColor>
#include <QFont>
#include <QHash>
#include <QImage>
#include <QList>
#include <QObject>
#include <QPainter>
#include <QPointer>
#include <QRectF>
#include <QString>
#include <QThreadPool>
#include <QTimer>

#include "engine/picture_job.h"

#include <list>
#include <memory>

namespace engine {

class TextItem;

// What a text looks like on the device: its words, font, colour and box, and the scale it is
// drawn at. Two texts alike in all of it have the same picture.
struct TextLook {
    QString text;
    QFont font;
    QColor color;
    double boxWidth = 0;  // 0: one line
    Qt::Alignment align;
    QRectF rect;  // the text's own rectangle, in design units
    double scale = 1;
    bool antialiased = true;
    bool operator==(const TextLook& o) const;
    // Alike but for the scale.
    bool sameTextAs(const TextLook& o) const;
    // The size of its picture in device pixels.
    QSize pixels() const;
    // Draws the text, in its rectangle, with the painter as it stands.
    void draw(QPainter& painter) const;
    void drawWith(QPainter& painter, const QFont& font) const;
    // The picture: the text drawn at its scale, the rectangle's top left at (0, 0).
    QImage render() const;
};
size_t qHash(const TextLook& look, size_t seed = 0);

// The pictures of large text. Qt's raster engine keeps no glyphs above 64 pixels and draws
// such text from its outlines every time, a millisecond and more a word at three times the
// pixels: each picture is drawn once, on a worker, as soon as a text asks for it, and kept
// (a screen built again draws the same texts). A small cache, bounded in bytes, shared by
// every text of the process. The GUI thread alone uses it.
class TextPictures {
public:
    static TextPictures& instance();
    TextPictures();
    // Drawings not yet begun are dropped; those under way are waited for.
    ~TextPictures();
    TextPictures(const TextPictures&) = delete;
    TextPictures& operator=(const TextPictures&) = delete;

    // The picture when it is drawn already; otherwise null, and it is drawn on a worker (the
    // higher the priority, the sooner), and `waiting` (when given) is repainted once it is in.
    // Held: asked for only once no new scale has come for a moment (a window edge dragged
    // changes it at every step), the last look each text asked for.
    QImage ifReady(const TextLook& look, TextItem* waiting = nullptr, int priority = 0,
                   bool held = false);
    // The picture, drawn here and now when no worker has it yet.
    QImage picture(const TextLook& look);
    // Whether a drawing is under way or still to begin, or held.
    bool busy() const { return !pending_.isEmpty() || !held_.isEmpty(); }
    // Runs the GUI thread's events until every drawing asked for is in and the texts waiting
    // for them have been told: a settled start for tests and measurements.
    static void settle();
    // How long a new scale must hold before its pictures are asked for (250 ms unless set).
    int hold() const { return holdOn_.interval(); }
    void setHold(int ms) { holdOn_.setInterval(ms); }

    qint64 bytesUsed() const { return used_; }
    void setBudget(qint64 bytes);
    void clear();

private:
    struct Job : PictureJob {
        QList<QPointer<TextItem>> waiting;  // GUI thread only
    };
    struct Entry {
        TextLook look;
        QImage image;
    };
    QImage cached(const TextLook& look);
    void insert(const TextLook& look, const QImage& image);
    void trim();
    void arrived(const TextLook& look, const std::shared_ptr<Job>& job);
    void askHeld();

    std::list<Entry> lru_;  // most recent first
    QHash<TextLook, std::list<Entry>::iterator> index_;
    QHash<TextLook, std::shared_ptr<Job>> pending_;
    QHash<TextItem*, QPair<QPointer<TextItem>, TextLook>> held_;
    QTimer holdOn_;
    qint64 used_ = 0;
    qint64 budget_ = 24ll << 20;
    // Drawings arrive through it, so none arrives once the cache is gone.
    QObject receiver_;
    QThreadPool workers_;
};

}  // namespace engine
