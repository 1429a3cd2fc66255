#pragma once

#include <QGraphicsScene>
#include <QHash>
#include <QImage>
#include <QPixmap>
#include <QPointer>
#include <QSet>
#include <QSize>
#include <QSizeF>
#include <QString>
#include <QThreadPool>
#include <QTimer>
#include <QWidget>

#include "engine/picture_job.h"

#include <list>
#include <memory>

namespace engine {

// Pictures decoded once at the size they are drawn on this window (device pixels), not kept
// at the size of their files. A small cache, bounded in bytes, holds the recent ones; what
// is about to be needed (the screens a user can go to next) is decoded ahead on a worker
// thread, and nothing else: the art no screen near is about to show costs nothing. The GUI
// thread alone uses it.
class ImageStore {
public:
    ImageStore();
    // Decodes not yet begun are dropped; one under way is waited for.
    ~ImageStore();
    ImageStore(const ImageStore&) = delete;
    ImageStore& operator=(const ImageStore&) = delete;

    // The store the pictures drawn on a scene come from: the stage's. None for a scene of its
    // own (a picture rendered apart), whose items draw from the pixmaps they are given.
    static ImageStore* of(const QGraphicsScene* scene);

    // The picture of a file (":/name.png") at a size in device pixels; null when missing.
    QPixmap pixmap(const QString& path, QSize pixels);
    // For a window's paint: the picture at that size when it is decoded already. Otherwise
    // null, and it is decoded on a worker; once it is in, the windows given to
    // repaintOnArrival are drawn again. A window changing its scale is not held up.
    QPixmap ifReady(const QString& path, QSize pixels);
    void repaintOnArrival(QWidget* viewport);
    // The picture at a size in design units, drawn at the current display scale.
    QPixmap atDisplayScale(const QString& path, QSizeF size);
    // The size of the file's picture, read from its header.
    QSize sourceSize(const QString& path) const;
    // The file a pixmap handed out by this store shows; empty for any other pixmap.
    QString pathOf(const QPixmap& pixmap) const;

    // Device pixels per design unit of the window (letterbox scale times pixel ratio). A
    // change decodes the pictures wanted ahead again, at the new scale, lets their old copies
    // go and sizes the budget for the new ones.
    void setDisplayScale(double scale);
    double displayScale() const { return scale_; }
    // The pictures wanted soon, each at a size in design units (at the display scale; an empty
    // size for the file's own): those
    // not held are decoded on a worker, in this order, once the store has a display scale.
    // Decodes still queued for pictures no longer wanted, and asked for by no window, are
    // dropped. The budget is sized to hold them and as much again.
    void setAhead(QList<QPair<QString, QSizeF>> pictures);
    // Whether a decode for the cache is still under way, or one ahead still to begin.
    bool busy() const;
    // Runs the GUI thread's events until no decode is under way and the repaints the
    // arrivals asked for are done: a settled start for tests and measurements.
    void settle();

    void setBudget(qint64 bytes);
    qint64 bytesUsed() const { return used_; }
    void clear();
    // How many pictures a caller had to wait for: decoded on the GUI thread, or waited for
    // while a worker decoded them, because they were not decoded ahead (a measure for tests).
    int waits() const { return waits_; }
    // The files of the pictures held (a measure for tests).
    QSet<QString> heldFiles() const;

private:
    struct Key {
        QString path;
        QSize pixels;
        bool operator==(const Key&) const = default;
    };
    friend size_t qHash(const Key& k, size_t seed) {
        return qHashMulti(seed, k.path, k.pixels.width(), k.pixels.height());
    }
    struct Entry {
        Key key;
        QPixmap pixmap;
    };
    // The key of a picture wanted ahead, at the display scale.
    Key aheadKey(const QString& path, QSizeF size) const;
    // The copy held for the key, now the most recent; null when there is none.
    QPixmap cached(const Key& key);
    void insert(const Key& key, const QPixmap& pixmap);
    void trim();
    void sizeBudget();
    void decodeAhead();
    // The scale held after a change: the pictures ahead decoded for it, the windows drawn again.
    void scaleHeld();
    struct Job;
    void queue(const Key& key, bool repaint);
    void arrived(const Key& key, const std::shared_ptr<Job>& job);
    void take(const Key& key, const std::shared_ptr<Job>& job);
    QPixmap smallerFromCache(const QString& path, QSize pixels);

    std::list<Entry> lru_;  // most recent first
    QHash<Key, std::list<Entry>::iterator> index_;
    QHash<qint64, QString> paths_;         // cacheKey of a pixmap handed out -> its file
    mutable QHash<QString, QSize> sizes_;  // read from the files' headers once
    // A decode on a worker.
    struct Job : PictureJob {
        bool repaint = false;  // a window waits for it (GUI thread only)
    };
    QHash<Key, std::shared_ptr<Job>> pending_;
    QSet<Key> failed_;  // asked for by a window and not decodable: not tried again
    QList<QPointer<QWidget>> repaint_;
    QList<QPair<QString, QSizeF>> ahead_;
    // While a window edge is dragged the scale changes at every step: the pictures ahead are
    // decoded once it has held for a moment, not for every passing scale.
    QTimer aheadLater_;
    bool scaled_ = false;              // given a display scale once
    bool repaintWhenSettled_ = false;  // a window drew a stand-in meanwhile
    double scale_ = 1;
    qint64 used_ = 0;
    qint64 budget_ = 48ll << 20;
    int waits_ = 0;
    // Decodes arrive through it, so none arrives once the store is gone.
    QObject receiver_;
    QThreadPool workers_;
};

// A scene whose items draw their pictures from a store.
class PictureScene : public QGraphicsScene {
    Q_OBJECT
public:
    explicit PictureScene(ImageStore& images) : images_(images) {}
    ImageStore& images() const { return images_; }

private:
    ImageStore& images_;
};

}  // namespace engine
