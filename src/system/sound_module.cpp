#include "system/sound_module.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <utility>

namespace sys {

// An effect asked for before the module was brought in: it takes its real effect then, and
// stays silent if there is none. Played before that, it brings the module in at once.
class ModuleSound::Waiting final : public SoundEffect {
public:
    // Without an owner, silent from the start (the module was brought in without sound).
    Waiting(ModuleSound* owner, QString resource) : owner_(owner), resource_(std::move(resource)) {
        if (owner_) owner_->waiting_.push_back(this);
    }
    ~Waiting() override {
        if (owner_) std::erase(owner_->waiting_, this);
    }
    void play() override {
        if (owner_) owner_->bringIn();
        if (real_) real_->play();
    }
    // Called once by the owner, which forgets it; sound is null when there is none.
    void settle(Sound* sound) {
        owner_ = nullptr;
        if (sound) real_ = sound->load(resource_);
    }

private:
    ModuleSound* owner_;
    QString resource_;
    std::unique_ptr<SoundEffect> real_;
};

ModuleSound::ModuleSound(Console& console, QStringList places)
    : console_(console), places_(std::move(places)) {
    // Every symbol bound as it loads, off the event thread.
    library_.setLoadHints(QLibrary::ResolveAllSymbolsHint);
}

ModuleSound::~ModuleSound() {
    if (loader_.joinable()) loader_.join();
    for (Waiting* effect : waiting_) effect->settle(nullptr);
}

std::unique_ptr<SoundEffect> ModuleSound::load(const QString& resource) {
    if (real_) return real_->load(resource);
    return std::make_unique<Waiting>(in_ ? nullptr : this, resource);
}

void ModuleSound::find() {
    const QString name = QStringLiteral(AMORIFA_SOUND_MODULE);
    why_ = QStringLiteral("no %1 in %2").arg(name, places_.join(QStringLiteral(", ")));
    for (const QString& place : places_) {
        const QString path = QDir(place).filePath(name);
        if (!QFileInfo(path).isFile()) continue;
        library_.setFileName(path);
        if (!library_.load()) {
            why_ = library_.errorString();
            continue;
        }
        entry_ = reinterpret_cast<decltype(&amorifa_sound_1)>(library_.resolve("amorifa_sound_1"));
        if (entry_) return;
        why_ = QStringLiteral("%1 has no entry amorifa_sound_1").arg(path);
    }
}

void ModuleSound::loadInBackground() {
    if (std::exchange(begun_, true)) return;
    loader_ = std::thread([this] {
        find();
        QMetaObject::invokeMethod(
            &receiver_, [this] { bringIn(); }, Qt::QueuedConnection);
    });
}

bool ModuleSound::bringIn() {
    if (in_) return real_ != nullptr;
    if (loader_.joinable())
        loader_.join();
    else if (!std::exchange(begun_, true))
        find();
    in_ = true;
    if (entry_)
        real_.reset(entry_());
    else
        console_.line(QStringLiteral("No sound: ") + why_);
    const std::vector<Waiting*> waiting = std::exchange(waiting_, {});
    for (Waiting* effect : waiting) effect->settle(real_.get());
    return real_ != nullptr;
}

QStringList soundModulePlaces() {
    const QString program = QCoreApplication::applicationDirPath();
    return {program, QDir::cleanPath(program + QStringLiteral("/" AMORIFA_SOUND_DIR))};
}

}  // namespace sys
