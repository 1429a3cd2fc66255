#include "engine/pictures/picture_store.h"

#include "engine/stage/items.h"

#include <QCoreApplication>
#include <QFile>
#include <QImageReader>
#include <QMetaObject>
#include <QThread>
#include <QtEndian>

#include <algorithm>
#include <utility>

#include <cmath>

#ifdef __GLIBC__
#include <malloc.h>
#endif
#ifdef __linux__
#include <QResource>

#include <sys/mman.h>
#include <unistd.h>
#endif

namespace engine {

namespace {

// How long a new display scale holds before the pictures are made for it.
constexpr int kHoldMs = 250;

// A file built into the program (":/name") is read from the program's own pages. Once its
// picture is decoded they are not needed any more: they are handed back (they are read again
// from the program's file should the picture ever be decoded anew), so the art a launch has
// decoded does not stay resident twice.
void letFileDataGo(const QString& path) {
#ifdef __linux__
    if (!path.startsWith(QLatin1Char(':'))) return;
    const QResource resource(path);
    if (!resource.isValid() || resource.compressionAlgorithm() != QResource::NoCompression) return;
    const auto page = quintptr(sysconf(_SC_PAGESIZE));
    const auto begin = quintptr(resource.data());
    const quintptr first = (begin + page - 1) & ~(page - 1);
    const quintptr last = (begin + quintptr(resource.size())) & ~(page - 1);
    if (page > 0 && last > first)
        madvise(reinterpret_cast<void*>(first), last - first, MADV_DONTNEED);
#else
    Q_UNUSED(path);
#endif
}

// The size of a file's picture. A PNG's is read from its first chunk (IHDR) straight away:
// Qt's image reader loads every image format plugin it has the first time it is asked,
// milliseconds the launch would otherwise spend before its first frame. Any other file is
// asked of the reader; invalid when there is no picture.
QSize pictureSize(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return QImageReader(path).size();
    const QByteArray head = file.read(24);
    static constexpr char kStart[] = "\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR";
    if (head.size() < 24 || !head.startsWith(QByteArrayView(kStart, sizeof kStart - 1)))
        return QImageReader(path).size();
    const auto w = qFromBigEndian<quint32>(head.constData() + 16);
    const auto h = qFromBigEndian<quint32>(head.constData() + 20);
    // The format allows up to 2^31 - 1 each way; zero is not a picture.
    if (w == 0 || h == 0 || w > 0x7fffffffu || h > 0x7fffffffu) return {};
    return QSize(int(w), int(h));
}

qint64 bytesOf(const QPixmap& pixmap) {
    return qint64(pixmap.width()) * pixmap.height() * pixmap.depth() / 8;
}

}  // namespace

// Decodes a file and scales it once, smoothly, to the size it is drawn at, in the format the
// screen draws fastest: premultiplied, or without alpha when every pixel is opaque.
QImage PictureStore::decodeFile(const QString& path, QSize pixels) {
    // The art comes at three times its design size, and at half that in half/: a picture
    // wanted no larger than the half one is decoded from it, a quarter of the pixels.
    QString file = path;
    if (path.startsWith(QStringLiteral(":/")) && path.indexOf(QLatin1Char('/'), 2) < 0) {
        const QString half = QStringLiteral(":/half/") + path.mid(2);
        const QSize size = pictureSize(half);
        if (size.isValid() && pixels.width() <= size.width() && pixels.height() <= size.height())
            file = half;
    }
    QImage image = QImageReader(file).read();
    letFileDataGo(file);
    if (image.isNull()) return image;
    // Scaled in full colour: a picture with a palette would keep its few colours and come out
    // speckled.
    const bool alpha = image.hasAlphaChannel();
    image =
        image.convertToFormat(alpha ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    if (image.size() != pixels)
        image = image.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    if (!alpha) return image;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(line[x]) != 255) return image;
    }
    return image.convertToFormat(QImage::Format_RGB32);
}

PictureStore::PictureStore() {
    // Two workers at most, and never every core: the drawing of the window keeps its own.
    workers_.setMaxThreadCount(std::clamp(QThread::idealThreadCount() - 1, 1, 2));
    // A thread's first text loads its fonts, under a lock the window's own text waits on:
    // the workers stay, fonts loaded, for as long as the store.
    workers_.setExpiryTimeout(-1);
    scaleHeld_.setSingleShot(true);
    scaleHeld_.setInterval(kHoldMs);
    QObject::connect(&scaleHeld_, &QTimer::timeout, &receiver_, [this] { scaleHeld(); });
}

PictureStore::~PictureStore() {
    clear();
}

PictureStore* PictureStore::of(const QGraphicsScene* scene) {
    const auto* pictures = qobject_cast<const PictureScene*>(scene);
    return pictures ? &pictures->pictures() : nullptr;
}

void PictureStore::scaleHeld() {
    scaleHeld_.stop();
    decodeAhead();
    const auto held = std::exchange(heldTexts_, {});
    for (const auto& [item, look] : held)
        if (item) textIfReady(look, item);
    if (std::exchange(repaintWhenSettled_, false)) repaintWindows();
}

void PictureStore::repaintWindows() {
    for (const QPointer<QWidget>& viewport : std::as_const(repaint_))
        if (viewport) viewport->update();
}

bool PictureStore::busy() const {
    if (!decoding_.isEmpty() || !drawing_.isEmpty() || !heldTexts_.isEmpty()) return true;
    if (!scaleHeld_.isActive()) return false;
    for (const auto& [path, size] : std::as_const(ahead_))
        if (!files_.contains(aheadKey(path, size))) return true;
    return false;
}

QSize PictureStore::sourceSize(const QString& path) const {
    auto it = sizes_.find(path);
    if (it == sizes_.end()) it = sizes_.insert(path, pictureSize(path));
    return *it;
}

QString PictureStore::pathOf(const QPixmap& pixmap) const {
    return pixmap.isNull() ? QString() : paths_.value(pixmap.cacheKey());
}

PictureStore::FileKey PictureStore::aheadKey(const QString& path, QSizeF size) const {
    // An empty size stands for the file's own, at any scale.
    if (size.isEmpty()) return FileKey{path, sourceSize(path)};
    return FileKey{path, (size * scale_).toSize().expandedTo({1, 1})};
}

QPixmap PictureStore::atDisplayScale(const QString& path, QSizeF size) {
    return pixmap(path, (size * scale_).toSize().expandedTo({1, 1}));
}

const PictureStore::Entry* PictureStore::cached(const FileKey& key) {
    const auto it = files_.find(key);
    if (it == files_.end()) return nullptr;
    lru_.splice(lru_.begin(), lru_, *it);
    return &**it;
}

const PictureStore::Entry* PictureStore::cached(const TextLook& look) {
    const auto it = texts_.find(look);
    if (it == texts_.end()) return nullptr;
    lru_.splice(lru_.begin(), lru_, *it);
    return &**it;
}

QPixmap PictureStore::ifReady(const QString& path, QSize pixels) {
    if (pixels.isEmpty()) return {};
    const FileKey key{path, pixels};
    if (const Entry* held = cached(key)) return held->pixmap;
    if (failed_.contains(key)) return {};
    // The scale is still changing: decoded once it holds, and the windows drawn again then.
    if (scaleHeld_.isActive()) {
        repaintWhenSettled_ = true;
        return {};
    }
    if (auto it = decoding_.find(key); it != decoding_.end())
        (*it)->repaint = true;
    else
        queue(key, true);
    return {};
}

void PictureStore::repaintOnArrival(QWidget* viewport) {
    repaint_.removeAll(nullptr);
    if (!repaint_.contains(viewport)) repaint_.append(viewport);
}

QPixmap PictureStore::pixmap(const QString& path, QSize pixels) {
    if (pixels.isEmpty()) return {};
    const FileKey key{path, pixels};
    if (const Entry* held = cached(key)) return held->pixmap;
    QPixmap result;
    ++waits_;
    if (auto it = decoding_.find(key); it != decoding_.end()) {
        const std::shared_ptr<FileJob> job = *it;
        decoding_.erase(it);
        // Under way already: wait for it rather than decode twice; still queued: decode here.
        result = QPixmap::fromImage(job->take());
    }
    if (result.isNull()) result = smallerFromCache(path, pixels);
    if (result.isNull()) result = QPixmap::fromImage(decoder_(path, pixels));
    if (result.isNull()) return result;
    insert({key, result, {}, bytesOf(result)});
    return result;
}

// A smaller copy of a picture held at a larger size costs a scale, not a decode.
QPixmap PictureStore::smallerFromCache(const QString& path, QSize pixels) {
    for (const Entry& e : lru_) {
        const auto* key = std::get_if<FileKey>(&e.key);
        const QSize have = e.pixmap.size();
        if (!key || key->path != path || have.width() < pixels.width() ||
            have.height() < pixels.height() || have.width() > 2 * pixels.width())
            continue;
        return QPixmap::fromImage(
            e.pixmap.toImage().scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    }
    return {};
}

QImage PictureStore::textIfReady(const TextLook& look, TextItem* waiting, bool held) {
    if (const Entry* done = cached(look)) return done->image;
    auto it = drawing_.find(look);
    // A passing scale is not drawn for: once the scale has held, the text asks again.
    if (held && waiting && it == drawing_.end() && scaleHeld_.isActive()) {
        heldTexts_.insert(waiting, {waiting, look});
        return {};
    }
    if (it == drawing_.end()) {
        auto job = std::make_shared<TextJob>();
        it = drawing_.insert(look, job);
        run(
            job, [look] { return look.render(); },
            [this, look](const std::shared_ptr<TextJob>& done) { arrived(look, done); });
    }
    if (waiting && !(*it)->waiting.contains(waiting)) (*it)->waiting.append(waiting);
    return {};
}

QImage PictureStore::text(const TextLook& look) {
    if (const Entry* held = cached(look)) return held->image;
    QImage image;
    QList<QPointer<TextItem>> waiting;
    if (auto it = drawing_.find(look); it != drawing_.end()) {
        const std::shared_ptr<TextJob> job = *it;
        drawing_.erase(it);
        waiting = job->waiting;
        // Under way already: waited for rather than drawn twice; still queued: drawn here.
        image = job->take();
    }
    if (image.isNull()) image = look.render();
    insert({look, {}, image, image.sizeInBytes()});
    for (const QPointer<TextItem>& item : std::as_const(waiting))
        if (item) item->update();
    return image;
}

void PictureStore::arrived(const TextLook& look, const std::shared_ptr<TextJob>& job) {
    auto it = drawing_.find(look);
    // Taken on the GUI thread meanwhile.
    if (it == drawing_.end() || *it != job) return;
    drawing_.erase(it);
    const QImage image = job->take();
    if (!texts_.contains(look)) insert({look, {}, image, image.sizeInBytes()});
    for (const QPointer<TextItem>& item : std::as_const(job->waiting))
        if (item) item->update();
}

void PictureStore::insert(Entry entry) {
    used_ += entry.bytes;
    if (const auto* file = std::get_if<FileKey>(&entry.key)) {
        paths_.insert(entry.pixmap.cacheKey(), file->path);
        lru_.push_front(std::move(entry));
        files_.insert(*std::get_if<FileKey>(&lru_.front().key), lru_.begin());
    } else {
        lru_.push_front(std::move(entry));
        texts_.insert(std::get<TextLook>(lru_.front().key), lru_.begin());
    }
    trim();
}

void PictureStore::drop(Entries::iterator entry) {
    used_ -= entry->bytes;
    if (const auto* file = std::get_if<FileKey>(&entry->key)) {
        paths_.remove(entry->pixmap.cacheKey());
        files_.remove(*file);
    } else {
        texts_.remove(std::get<TextLook>(entry->key));
    }
    lru_.erase(entry);
}

void PictureStore::trim() {
    // The least recent go first, the one just put in last of all.
    while (used_ > budget_ && lru_.size() > 1) drop(std::prev(lru_.end()));
}

void PictureStore::settle() {
    if (scaleHeld_.isActive()) scaleHeld();
    while (busy()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    QCoreApplication::processEvents();
}

void PictureStore::setBudget(qint64 bytes) {
    budget_ = bytes;
    trim();
}

void PictureStore::clear() {
    scaleHeld_.stop();
    heldTexts_.clear();
    for (const std::shared_ptr<FileJob>& job : std::as_const(decoding_)) job->giveUp();
    for (const std::shared_ptr<TextJob>& job : std::as_const(drawing_)) job->giveUp();
    workers_.waitForDone();
    decoding_.clear();
    drawing_.clear();
    failed_.clear();
    lru_.clear();
    files_.clear();
    texts_.clear();
    paths_.clear();
    used_ = 0;
}

QSet<QString> PictureStore::heldFiles() const {
    QSet<QString> files;
    for (auto it = files_.cbegin(); it != files_.cend(); ++it) files.insert(it.key().path);
    return files;
}

void PictureStore::setAhead(QList<QPair<QString, QSizeF>> pictures) {
    ahead_ = std::move(pictures);
    QSet<FileKey> wanted;
    for (const auto& [path, size] : std::as_const(ahead_)) wanted.insert(aheadKey(path, size));
    // What was queued for a screen no longer near is not needed now; a decode under way ends.
    for (auto it = decoding_.begin(); it != decoding_.end();) {
        if (!wanted.contains(it.key()) && !(*it)->repaint && (*it)->giveUp())
            it = decoding_.erase(it);
        else
            ++it;
    }
    // Nor is a file's picture that no screen near is to show: those on show are kept by their
    // items. (Without a window, nothing is decoded ahead: the recent stay within the budget.)
    QList<Entries::iterator> unwanted;
    for (auto it = files_.cbegin(); scaled_ && it != files_.cend(); ++it)
        if (!wanted.contains(it.key())) unwanted.append(*it);
    for (const Entries::iterator& entry : std::as_const(unwanted)) drop(entry);
    sizeBudget();
    // Once the screen left is gone too (in this same event), what they held goes back.
    if (!std::exchange(giveBackAsked_, true))
        QMetaObject::invokeMethod(
            &receiver_,
            [this] {
                giveBackAsked_ = false;
                giveBack();
            },
            Qt::QueuedConnection);
    if (scaled_ && !scaleHeld_.isActive()) decodeAhead();
}

void PictureStore::sizeBudget() {
    // Room for everything wanted ahead, and as much again for the rest (the texts, the
    // pictures of a screen built again).
    qint64 ahead = 0;
    for (const auto& [path, size] : std::as_const(ahead_)) {
        const QSize pixels = aheadKey(path, size).pixels;
        ahead += qint64(pixels.width()) * pixels.height() * 4;
    }
    budget_ = ahead + std::max(ahead, 16ll << 20);
    trim();
}

void PictureStore::setDisplayScale(double scale) {
    if (scale <= 0 || std::abs(scale - scale_) < 1e-6) return;
    // The copies made ahead for the old scale go: the screens built from now on draw the new
    // ones, and those on show ask for them as they are painted.
    for (const auto& [path, size] : std::as_const(ahead_)) {
        if (size.isEmpty()) continue;  // at its file's size whatever the scale
        if (auto it = files_.find(aheadKey(path, size)); it != files_.end()) drop(*it);
    }
    scale_ = scale;
    // What was queued for the old scale is not needed any more.
    for (const std::shared_ptr<FileJob>& job : std::as_const(decoding_)) job->giveUp();
    decoding_.clear();
    sizeBudget();
    // The first scale is the launch's: its pictures are wanted at once.
    if (!scaled_) {
        scaled_ = true;
        decodeAhead();
    } else {
        scaleHeld_.start();
    }
}

void PictureStore::decodeAhead() {
    for (const auto& [path, size] : std::as_const(ahead_)) {
        const FileKey key = aheadKey(path, size);
        if (files_.contains(key) || decoding_.contains(key)) continue;
        queue(key, false);
    }
}

template <class Job, class Make, class Arrived>
void PictureStore::run(const std::shared_ptr<Job>& job, Make make, Arrived arrived) {
    workers_.start([this, job, make = std::move(make), arrived = std::move(arrived)] {
        if (!job->begin()) return;
        job->finish(make());
        // Into the cache on the GUI thread, as soon as it is free.
        QMetaObject::invokeMethod(
            &receiver_, [job, arrived] { arrived(job); }, Qt::QueuedConnection);
    });
}

void PictureStore::queue(const FileKey& key, bool repaint) {
    auto job = std::make_shared<FileJob>();
    job->repaint = repaint;
    decoding_.insert(key, job);
    run(
        job, [key, decoder = decoder_] { return decoder(key.path, key.pixels); },
        [this, key](const std::shared_ptr<FileJob>& done) { arrived(key, done); });
}

void PictureStore::arrived(const FileKey& key, const std::shared_ptr<FileJob>& job) {
    auto it = decoding_.find(key);
    // Taken on the GUI thread meanwhile, or given up for another scale.
    if (it == decoding_.end() || *it != job) return;
    decoding_.erase(it);
    take(key, job);
    if (decoding_.isEmpty()) giveBack();
}

void PictureStore::giveBack() {
#ifdef __GLIBC__
    // Each decode read its file at full size and let it go, and a screen left lets its
    // pictures go; the heaps keep such memory for later unless told: it goes back to the
    // system.
    malloc_trim(0);
#endif
}

void PictureStore::take(const FileKey& key, const std::shared_ptr<FileJob>& job) {
    QImage image = job->take();
    if (image.isNull()) {
        if (job->repaint) failed_.insert(key);
        return;
    }
    if (!files_.contains(key)) {
        const QPixmap pixmap = QPixmap::fromImage(std::move(image));
        insert({key, pixmap, {}, bytesOf(pixmap)});
    }
    if (job->repaint) repaintWindows();
}

}  // namespace engine
