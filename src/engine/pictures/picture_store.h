#pragma once

#include <QGraphicsScene>
#include <QHash>
#include <QImage>
#include <QList>
#include <QPixmap>
#include <QPointer>
#include <QSet>
#include <QSize>
#include <QSizeF>
#include <QString>
#include <QThreadPool>
#include <QTimer>
#include <QWidget>

#include "engine/pictures/picture_job.h"
#include "engine/pictures/text_look.h"

#include <functional>
#include <list>
#include <memory>
#include <variant>

namespace engine {

class TextItem;

// The pictures of the window: files decoded once at the size they are drawn on this window
// (device pixels), not kept at the size of their files, and large texts drawn once at their
// size on the device. Qt's raster engine keeps no glyphs above 64 pixels and draws such text
// from its outlines every time, a millisecond and more a word at three times the pixels.
//
// One cache, bounded in bytes, holds the recent ones of both kinds; one pool of workers makes
// them. What is about to be needed (the screens a user can go to next) is decoded ahead, and
// nothing else: the art no screen near is about to show costs nothing. The stage owns it; the
// GUI thread alone uses it.
class PictureStore {
public:
    PictureStore();
    // Work not yet begun is dropped; what is under way is waited for.
    ~PictureStore();
    PictureStore(const PictureStore&) = delete;
    PictureStore& operator=(const PictureStore&) = delete;

    // Makes a file's picture at a size in device pixels, on any thread; null when it cannot.
    using Decoder = std::function<QImage(const QString& path, QSize pixels)>;
    // The file decoded and scaled once, smoothly, to that size: what the store does unless
    // given another decoder.
    static QImage decodeFile(const QString& path, QSize pixels);
    // For pictures decoded from now on (a test harness shares its decoded art between the apps
    // it builds).
    void setDecoder(Decoder decoder) { decoder_ = std::move(decoder); }

    // The store the pictures drawn on a scene come from: the stage's. None for a scene of its
    // own (a picture rendered apart), whose items draw from the pixmaps they are given.
    static PictureStore* of(const QGraphicsScene* scene);

    // Files.
    //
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

    // Texts.
    //
    // The picture when it is drawn already; otherwise null, and it is drawn on a worker, and
    // `waiting` (when given) is repainted once it is in. Held: while the display scale still
    // moves (a window edge dragged changes it at every step), asked for only once it holds,
    // the last look each text asked for.
    QImage textIfReady(const TextLook& look, TextItem* waiting = nullptr, bool held = false);
    // The picture, drawn here and now when no worker has it yet.
    QImage text(const TextLook& look);

    // Device pixels per design unit of the window (letterbox scale times pixel ratio). A
    // change decodes the pictures wanted ahead again, at the new scale, once it has held for
    // a moment, lets their old copies go and sizes the budget for the new ones.
    void setDisplayScale(double scale);
    double displayScale() const { return scale_; }
    // How long a new scale must hold before its pictures are made (250 ms unless set).
    int hold() const { return scaleHeld_.interval(); }
    // Whether a new scale is waiting to hold.
    bool holding() const { return scaleHeld_.isActive(); }
    void setHold(int ms) { scaleHeld_.setInterval(ms); }
    // The pictures wanted soon, each at a size in design units (at the display scale; an empty
    // size for the file's own): those not held are decoded on a worker, in this order, once
    // the store has a display scale. Then the pictures of files no longer wanted go, and so do
    // decodes still queued for them that no window asks for. The budget is sized to hold them
    // and a margin.
    void setAhead(QList<QPair<QString, QSizeF>> pictures);
    // Whether a picture is still being made, or one still to begin (ahead, or held).
    bool busy() const;
    // Runs the GUI thread's events until nothing is being made and the repaints the arrivals
    // asked for are done: a settled start for tests and measurements.
    void settle();

    void setBudget(qint64 bytes);
    qint64 bytesUsed() const { return used_; }
    void clear();
    // How many file pictures a caller had to wait for: decoded on the GUI thread, or waited
    // for while a worker decoded them, because they were not decoded ahead (a measure for
    // tests).
    int waits() const { return waits_; }
    // The files of the pictures held (a measure for tests).
    QSet<QString> heldFiles() const;

private:
    struct FileKey {
        QString path;
        QSize pixels;
        bool operator==(const FileKey&) const = default;
    };
    friend size_t qHash(const FileKey& k, size_t seed) {
        return qHashMulti(seed, k.path, k.pixels.width(), k.pixels.height());
    }
    struct Entry {
        std::variant<FileKey, TextLook> key;
        QPixmap pixmap;  // a file's
        QImage image;    // a text's
        qint64 bytes = 0;
    };
    using Entries = std::list<Entry>;
    struct FileJob : PictureJob {
        bool repaint = false;  // a window waits for it (GUI thread only)
    };
    struct TextJob : PictureJob {
        QList<QPointer<TextItem>> waiting;  // GUI thread only
    };

    // The key of a picture wanted ahead, at the display scale.
    FileKey aheadKey(const QString& path, QSizeF size) const;
    // The entry held for a key, now the most recent; none when there is none.
    const Entry* cached(const FileKey& key);
    const Entry* cached(const TextLook& look);
    void insert(Entry entry);
    void drop(Entries::iterator entry);
    void trim();
    void sizeBudget();
    void decodeAhead();
    // The scale has held after a change: the pictures ahead decoded for it, the texts held
    // asked for, the windows drawn again.
    void scaleHeld();
    // Runs a job on a worker and hands its picture to `arrived` on the GUI thread.
    template <class Job, class Make, class Arrived>
    void run(const std::shared_ptr<Job>& job, Make make, Arrived arrived);
    void queue(const FileKey& key, bool repaint);
    void arrived(const FileKey& key, const std::shared_ptr<FileJob>& job);
    void arrived(const TextLook& look, const std::shared_ptr<TextJob>& job);
    void take(const FileKey& key, const std::shared_ptr<FileJob>& job);
    void repaintWindows();
    // Hands the memory the heaps keep free back to the system.
    void giveBack();
    QPixmap smallerFromCache(const QString& path, QSize pixels);

    Entries lru_;  // most recent first
    QHash<FileKey, Entries::iterator> files_;
    QHash<TextLook, Entries::iterator> texts_;
    QHash<qint64, QString> paths_;         // cacheKey of a pixmap handed out -> its file
    mutable QHash<QString, QSize> sizes_;  // read from the files' headers once
    QHash<FileKey, std::shared_ptr<FileJob>> decoding_;
    QHash<TextLook, std::shared_ptr<TextJob>> drawing_;
    QSet<FileKey> failed_;  // asked for by a window and not decodable: not tried again
    QHash<TextItem*, QPair<QPointer<TextItem>, TextLook>> heldTexts_;
    QList<QPointer<QWidget>> repaint_;
    QList<QPair<QString, QSizeF>> ahead_;
    // While a window edge is dragged the scale changes at every step: the pictures of the new
    // scale are made once it has held for a moment, not for every passing one.
    QTimer scaleHeld_;
    bool scaled_ = false;              // given a display scale once
    bool repaintWhenSettled_ = false;  // a window drew an old copy meanwhile
    bool giveBackAsked_ = false;
    Decoder decoder_ = &PictureStore::decodeFile;
    double scale_ = 1;
    qint64 used_ = 0;
    qint64 budget_ = 64ll << 20;
    int waits_ = 0;
    // Pictures arrive through it, so none arrives once the store is gone.
    QObject receiver_;
    QThreadPool workers_;
};

// A scene whose items draw their pictures from a store.
class PictureScene : public QGraphicsScene {
    Q_OBJECT
public:
    explicit PictureScene(PictureStore& pictures) : pictures_(pictures) {}
    PictureStore& pictures() const { return pictures_; }

private:
    PictureStore& pictures_;
};

}  // namespace engine
