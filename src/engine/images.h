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

#include <atomic>
#include <future>
#include <list>
#include <memory>

namespace engine {

// Pictures decoded once at the size they are drawn on this window (device pixels), not kept
// at the size of their files. A small cache, bounded in bytes, holds the recent ones; what
// is about to be needed can be decoded ahead on a worker thread. The GUI thread alone uses it.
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
    QSize sourceSize(const QString& path);
    // The file a pixmap handed out by this store shows; empty for any other pixmap.
    QString pathOf(const QPixmap& pixmap) const;

    // Device pixels per design unit of the window (letterbox scale times pixel ratio). A
    // change decodes the pictures to prefetch again, at the new scale, lets the old copies go
    // and sizes the budget for the new ones.
    void setDisplayScale(double scale);
    double displayScale() const { return scale_; }
    // Pictures to decode ahead, on a worker, each at a size in design units (at the display
    // scale): those any screen may need at once.
    void setPrefetch(QList<QPair<QString, QSizeF>> pictures);
    // Whether a decode for the cache is still under way, or one ahead still to begin.
    bool busy() const;
    // Runs the GUI thread's events until no decode is under way and the repaints the
    // arrivals asked for are done: a settled start for tests and measurements.
    void settle();

    void setBudget(qint64 bytes);
    qint64 bytesUsed() const { return used_; }
    void clear();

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
    // The copy held for the key, now the most recent; null when there is none.
    QPixmap cached(const Key& key);
    void insert(const Key& key, const QPixmap& pixmap);
    void trim();
    void prefetchAll();
    // The scale held after a change: the pictures ahead decoded for it, the windows drawn again.
    void scaleHeld();
    struct Job;
    void queue(const Key& key, bool repaint);
    void arrived(const Key& key, const std::shared_ptr<Job>& job);
    void take(const Key& key, const std::shared_ptr<Job>& job);
    QPixmap smallerFromCache(const QString& path, QSize pixels);

    std::list<Entry> lru_;  // most recent first
    QHash<Key, std::list<Entry>::iterator> index_;
    QHash<qint64, QString> paths_;  // cacheKey of a pixmap handed out -> its file
    QHash<QString, QSize> sizes_;
    // A decode on a worker: queued (0), running (1), or given up before it ran (2).
    struct Job {
        std::atomic<int> state{0};
        // The picture, the worker's until done is set, then the GUI thread's to take: moved
        // into its pixmap, never copied.
        QImage image;
        std::promise<void> done;
        std::shared_future<void> result = done.get_future().share();
        bool repaint = false;  // a window waits for it (GUI thread only)
    };
    QHash<Key, std::shared_ptr<Job>> pending_;
    QSet<Key> failed_;  // asked for by a window and not decodable: not tried again
    QList<QPointer<QWidget>> repaint_;
    QList<QPair<QString, QSizeF>> prefetch_;
    // While a window edge is dragged the scale changes at every step: the pictures ahead are
    // decoded once it has held for a moment, not for every passing scale.
    QTimer prefetchLater_;
    bool scaled_ = false;              // given a display scale once
    bool repaintWhenSettled_ = false;  // a window drew a stand-in meanwhile
    double scale_ = 1;
    qint64 used_ = 0;
    qint64 budget_ = 48ll << 20;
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
