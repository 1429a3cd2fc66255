#include "engine/images.h"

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

// How long a new display scale holds before the pictures ahead are decoded for it.
constexpr int kSettleMs = 250;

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

// Decodes a file and scales it once, smoothly, to the size it is drawn at, in the format the
// screen draws fastest: premultiplied, or without alpha when every pixel is opaque.
QImage decode(const QString& path, QSize pixels) {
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

qint64 bytesOf(const QPixmap& pixmap) {
    return qint64(pixmap.width()) * pixmap.height() * pixmap.depth() / 8;
}

}  // namespace

ImageStore::ImageStore() {
    // Two workers at most, and never every core: decoding ahead must leave the drawing its own.
    workers_.setMaxThreadCount(std::clamp(QThread::idealThreadCount() - 1, 1, 2));
    aheadLater_.setSingleShot(true);
    aheadLater_.setInterval(kSettleMs);
    QObject::connect(&aheadLater_, &QTimer::timeout, &receiver_, [this] { scaleHeld(); });
}

void ImageStore::scaleHeld() {
    aheadLater_.stop();
    decodeAhead();
    if (!std::exchange(repaintWhenSettled_, false)) return;
    for (const QPointer<QWidget>& viewport : std::as_const(repaint_))
        if (viewport) viewport->update();
}

bool ImageStore::busy() const {
    if (!pending_.isEmpty()) return true;
    if (!aheadLater_.isActive()) return false;
    for (const auto& [path, size] : std::as_const(ahead_))
        if (!index_.contains(aheadKey(path, size))) return true;
    return false;
}

ImageStore::~ImageStore() {
    workers_.clear();
    workers_.waitForDone();
}

ImageStore* ImageStore::of(const QGraphicsScene* scene) {
    const auto* pictures = qobject_cast<const PictureScene*>(scene);
    return pictures ? &pictures->images() : nullptr;
}

QSize ImageStore::sourceSize(const QString& path) const {
    auto it = sizes_.find(path);
    if (it == sizes_.end()) it = sizes_.insert(path, pictureSize(path));
    return *it;
}

QString ImageStore::pathOf(const QPixmap& pixmap) const {
    return pixmap.isNull() ? QString() : paths_.value(pixmap.cacheKey());
}

ImageStore::Key ImageStore::aheadKey(const QString& path, QSizeF size) const {
    // An empty size stands for the file's own, at any scale.
    if (size.isEmpty()) return Key{path, sourceSize(path)};
    return Key{path, (size * scale_).toSize().expandedTo({1, 1})};
}

QPixmap ImageStore::atDisplayScale(const QString& path, QSizeF size) {
    return pixmap(path, (size * scale_).toSize().expandedTo({1, 1}));
}

QPixmap ImageStore::cached(const Key& key) {
    const auto it = index_.find(key);
    if (it == index_.end()) return {};
    lru_.splice(lru_.begin(), lru_, *it);
    return (*it)->pixmap;
}

QPixmap ImageStore::ifReady(const QString& path, QSize pixels) {
    if (pixels.isEmpty()) return {};
    const Key key{path, pixels};
    if (const QPixmap held = cached(key); !held.isNull()) return held;
    if (failed_.contains(key)) return {};
    // The scale is still changing: decoded once it holds, and the windows drawn again then.
    if (aheadLater_.isActive()) {
        repaintWhenSettled_ = true;
        return {};
    }
    if (auto it = pending_.find(key); it != pending_.end())
        (*it)->repaint = true;
    else
        queue(key, true);
    return {};
}

void ImageStore::repaintOnArrival(QWidget* viewport) {
    repaint_.removeAll(nullptr);
    if (!repaint_.contains(viewport)) repaint_.append(viewport);
}

QPixmap ImageStore::pixmap(const QString& path, QSize pixels) {
    if (pixels.isEmpty()) return {};
    const Key key{path, pixels};
    if (const QPixmap held = cached(key); !held.isNull()) return held;
    QPixmap result;
    ++waits_;
    if (auto it = pending_.find(key); it != pending_.end()) {
        const std::shared_ptr<Job> job = *it;
        pending_.erase(it);
        // Under way already: wait for it rather than decode twice; still queued: decode here.
        result = QPixmap::fromImage(job->take());
    }
    if (result.isNull()) result = smallerFromCache(path, pixels);
    if (result.isNull()) result = QPixmap::fromImage(decode(path, pixels));
    if (result.isNull()) return result;
    insert(key, result);
    return result;
}

// A smaller copy of a picture held at a larger size costs a scale, not a decode.
QPixmap ImageStore::smallerFromCache(const QString& path, QSize pixels) {
    for (const Entry& e : lru_) {
        const QSize have = e.pixmap.size();
        if (e.key.path != path || have.width() < pixels.width() ||
            have.height() < pixels.height() || have.width() > 2 * pixels.width())
            continue;
        return QPixmap::fromImage(
            e.pixmap.toImage().scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    }
    return {};
}

void ImageStore::insert(const Key& key, const QPixmap& pixmap) {
    lru_.push_front({key, pixmap});
    index_.insert(key, lru_.begin());
    paths_.insert(pixmap.cacheKey(), key.path);
    used_ += bytesOf(pixmap);
    trim();
}

void ImageStore::trim() {
    while (used_ > budget_ && lru_.size() > 1) {
        const Entry& last = lru_.back();
        used_ -= bytesOf(last.pixmap);
        paths_.remove(last.pixmap.cacheKey());
        index_.remove(last.key);
        lru_.pop_back();
    }
}

void ImageStore::settle() {
    if (aheadLater_.isActive()) scaleHeld();
    while (busy()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    QCoreApplication::processEvents();
}

void ImageStore::setBudget(qint64 bytes) {
    budget_ = bytes;
    trim();
}

void ImageStore::clear() {
    for (const std::shared_ptr<Job>& job : std::as_const(pending_)) job->giveUp();
    workers_.waitForDone();
    pending_.clear();
    failed_.clear();
    lru_.clear();
    index_.clear();
    paths_.clear();
    used_ = 0;
}

QSet<QString> ImageStore::heldFiles() const {
    QSet<QString> files;
    for (const Entry& e : lru_) files.insert(e.key.path);
    return files;
}

void ImageStore::setAhead(QList<QPair<QString, QSizeF>> pictures) {
    ahead_ = std::move(pictures);
    QSet<Key> wanted;
    for (const auto& [path, size] : std::as_const(ahead_)) wanted.insert(aheadKey(path, size));
    // What was queued for a screen no longer near is not needed now; a decode under way ends.
    for (auto it = pending_.begin(); it != pending_.end();) {
        if (!wanted.contains(it.key()) && !(*it)->repaint && (*it)->giveUp())
            it = pending_.erase(it);
        else
            ++it;
    }
    sizeBudget();
    if (scaled_ && !aheadLater_.isActive()) decodeAhead();
}

void ImageStore::sizeBudget() {
    // Room for everything wanted ahead, and as much again for the rest.
    qint64 ahead = 0;
    for (const auto& [path, size] : std::as_const(ahead_)) {
        const QSize pixels = aheadKey(path, size).pixels;
        ahead += qint64(pixels.width()) * pixels.height() * 4;
    }
    budget_ = ahead + std::max(ahead, 16ll << 20);
    trim();
}

void ImageStore::setDisplayScale(double scale) {
    if (scale <= 0 || std::abs(scale - scale_) < 1e-6) return;
    // The copies made ahead for the old scale go: the screens built from now on draw the new
    // ones, and those on show ask for them as they are painted.
    for (const auto& [path, size] : std::as_const(ahead_)) {
        if (size.isEmpty()) continue;  // at its file's size whatever the scale
        auto it = index_.find(aheadKey(path, size));
        if (it == index_.end()) continue;
        const auto entry = *it;
        used_ -= bytesOf(entry->pixmap);
        paths_.remove(entry->pixmap.cacheKey());
        index_.erase(it);
        lru_.erase(entry);
    }
    scale_ = scale;
    // What was queued for the old scale is not needed any more.
    for (const std::shared_ptr<Job>& job : std::as_const(pending_)) job->giveUp();
    pending_.clear();
    sizeBudget();
    // The first scale is the launch's: its pictures are wanted at once.
    if (!scaled_) {
        scaled_ = true;
        decodeAhead();
    } else {
        aheadLater_.start();
    }
}

void ImageStore::decodeAhead() {
    for (const auto& [path, size] : std::as_const(ahead_)) {
        const Key key = aheadKey(path, size);
        if (index_.contains(key) || pending_.contains(key)) continue;
        queue(key, false);
    }
}

void ImageStore::queue(const Key& key, bool repaint) {
    auto job = std::make_shared<Job>();
    job->repaint = repaint;
    pending_.insert(key, job);
    workers_.start([this, job, key] {
        if (!job->begin()) return;
        job->finish(decode(key.path, key.pixels));
        // Into the cache on the GUI thread, as soon as it is free.
        QMetaObject::invokeMethod(
            &receiver_, [this, job, key] { arrived(key, job); }, Qt::QueuedConnection);
    });
}

void ImageStore::arrived(const Key& key, const std::shared_ptr<Job>& job) {
    auto it = pending_.find(key);
    // Taken on the GUI thread meanwhile, or given up for another scale.
    if (it == pending_.end() || *it != job) return;
    pending_.erase(it);
    take(key, job);
#ifdef __GLIBC__
    // Each decode read its file at full size and let it go; the workers' heaps keep such
    // memory for later unless told: once the last decode is in, it goes back to the system.
    if (pending_.isEmpty()) malloc_trim(0);
#endif
}

void ImageStore::take(const Key& key, const std::shared_ptr<Job>& job) {
    QImage image = job->take();
    if (image.isNull()) {
        if (job->repaint) failed_.insert(key);
        return;
    }
    if (!index_.contains(key)) insert(key, QPixmap::fromImage(std::move(image)));
    if (!job->repaint) return;
    for (const QPointer<QWidget>& viewport : std::as_const(repaint_))
        if (viewport) viewport->update();
}

}  // namespace engine
