#include "engine/text_pictures.h"

#include "engine/items.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {

bool TextLook::sameTextAs(const TextLook& o) const {
    return text == o.text && font == o.font && color.rgba() == o.color.rgba() &&
           boxWidth == o.boxWidth && align == o.align && rect == o.rect &&
           antialiased == o.antialiased;
}

bool TextLook::operator==(const TextLook& o) const {
    return scale == o.scale && sameTextAs(o);
}

size_t qHash(const TextLook& look, size_t seed) {
    return qHashMulti(seed, look.text, look.font, look.color.rgba(), look.boxWidth, int(look.align),
                      look.rect.width(), look.rect.height(), look.scale);
}

QSize TextLook::pixels() const {
    return (rect.size() * scale).toSize().expandedTo({1, 1});
}

void TextLook::draw(QPainter& painter) const {
    drawWith(painter, font);
}

void TextLook::drawWith(QPainter& painter, const QFont& with) const {
    painter.setFont(with);
    painter.setPen(color);
    if (boxWidth > 0)
        painter.drawText(rect, int(align) | Qt::TextWordWrap | Qt::AlignTop, text);
    else
        painter.drawText(rect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
}

QImage TextLook::render() const {
    QImage image(pixels(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::TextAntialiasing, antialiased);
    painter.scale(scale, scale);
    painter.translate(-rect.topLeft());
    // A font of its own: a font shared with the window's thread notes there which of Qt's
    // fonts it uses, and a worker drawing with it at the same time would race that note.
    QFont own = font;
    own.setPixelSize(font.pixelSize() + 1);
    own.setPixelSize(font.pixelSize());
    drawWith(painter, own);
    return image;
}

namespace {
TextPictures* shared = nullptr;
// How long a new scale holds before the texts' pictures are drawn for it (the picture store
// waits as long for its pictures).
constexpr int kHoldMs = 250;
}  // namespace

TextPictures& TextPictures::instance() {
    if (!shared) {
        shared = new TextPictures;
        // Gone with the application, before the fonts its workers draw with.
        qAddPostRoutine([] {
            delete shared;
            shared = nullptr;
        });
    }
    return *shared;
}

TextPictures::TextPictures() {
    // Two workers at most, and never every core: the drawing of the window keeps its own.
    workers_.setMaxThreadCount(std::clamp(QThread::idealThreadCount() - 1, 1, 2));
    // A thread's first text loads its fonts, under a lock the window's own text waits on:
    // the workers stay, fonts loaded, for as long as the cache.
    workers_.setExpiryTimeout(-1);
    holdOn_.setSingleShot(true);
    holdOn_.setInterval(kHoldMs);
    QObject::connect(&holdOn_, &QTimer::timeout, &receiver_, [this] { askHeld(); });
}

void TextPictures::askHeld() {
    holdOn_.stop();
    const auto held = std::exchange(held_, {});
    for (const auto& [item, look] : held)
        if (item) ifReady(look, item);
}

TextPictures::~TextPictures() {
    clear();
}

QImage TextPictures::cached(const TextLook& look) {
    const auto it = index_.find(look);
    if (it == index_.end()) return {};
    lru_.splice(lru_.begin(), lru_, *it);
    return (*it)->image;
}

QImage TextPictures::ifReady(const TextLook& look, TextItem* waiting, int priority, bool held) {
    if (const QImage done = cached(look); !done.isNull()) return done;
    auto it = pending_.find(look);
    if (held && waiting && it == pending_.end()) {
        held_.insert(waiting, {waiting, look});
        holdOn_.start();
        return {};
    }
    if (it == pending_.end()) {
        auto job = std::make_shared<Job>();
        it = pending_.insert(look, job);
        workers_.start(
            [this, job, look] {
                if (!job->begin()) return;
                job->finish(look.render());
                QMetaObject::invokeMethod(
                    &receiver_, [this, job, look] { arrived(look, job); }, Qt::QueuedConnection);
            },
            priority);
    }
    if (waiting && !(*it)->waiting.contains(waiting)) (*it)->waiting.append(waiting);
    return {};
}

QImage TextPictures::picture(const TextLook& look) {
    if (const QImage held = cached(look); !held.isNull()) return held;
    QImage image;
    QList<QPointer<TextItem>> waiting;
    if (auto it = pending_.find(look); it != pending_.end()) {
        const std::shared_ptr<Job> job = *it;
        pending_.erase(it);
        waiting = job->waiting;
        // Under way already: waited for rather than drawn twice; still queued: drawn here.
        image = job->take();
    }
    if (image.isNull()) image = look.render();
    insert(look, image);
    for (const QPointer<TextItem>& item : std::as_const(waiting))
        if (item) item->update();
    return image;
}

void TextPictures::arrived(const TextLook& look, const std::shared_ptr<Job>& job) {
    auto it = pending_.find(look);
    // Taken on the GUI thread meanwhile.
    if (it == pending_.end() || *it != job) return;
    pending_.erase(it);
    insert(look, job->take());
    for (const QPointer<TextItem>& item : std::as_const(job->waiting))
        if (item) item->update();
}

void TextPictures::insert(const TextLook& look, const QImage& image) {
    if (index_.contains(look)) return;
    lru_.push_front({look, image});
    index_.insert(look, lru_.begin());
    used_ += image.sizeInBytes();
    trim();
}

void TextPictures::trim() {
    while (used_ > budget_ && lru_.size() > 1) {
        used_ -= lru_.back().image.sizeInBytes();
        index_.remove(lru_.back().look);
        lru_.pop_back();
    }
}

void TextPictures::setBudget(qint64 bytes) {
    budget_ = bytes;
    trim();
}

void TextPictures::settle() {
    if (!shared) return;
    shared->askHeld();
    while (shared->busy()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    QCoreApplication::processEvents();
}

void TextPictures::clear() {
    holdOn_.stop();
    held_.clear();
    for (const std::shared_ptr<Job>& job : std::as_const(pending_)) job->giveUp();
    workers_.waitForDone();
    pending_.clear();
    lru_.clear();
    index_.clear();
    used_ = 0;
}

}  // namespace engine
