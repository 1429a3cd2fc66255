#include "system/sound_module.h"

#include "system/trusted_file.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <utility>
#include <vector>

namespace sys {

// What the sound thread owns and what both threads share. The effects keep it, so it lives as
// long as the last of them or the ModuleSound.
class ModuleSound::Core {
public:
    // One effect as both threads know it.
    struct Slot {
        explicit Slot(QString resource) : resource(std::move(resource)) {}
        const QString resource;
        std::atomic<bool> waiting{false};  // a play of it is on its way to the sound thread
        std::atomic<qint64> askedAt{0};
    };

    Core(Maker maker, Timing timing)
        : maker_(std::move(maker)), timing_(std::move(timing)), worker_(new QObject) {
        if (!timing_.now) {
            timing_.now = [] {
                return qint64(std::chrono::duration_cast<std::chrono::milliseconds>(
                                  std::chrono::steady_clock::now().time_since_epoch())
                                  .count());
            };
        }
        thread_.setObjectName(QStringLiteral("sound"));
        // Calls posted before the thread runs wait for it.
        worker_->moveToThread(&thread_);
    }
    ~Core() { delete worker_; }

    // The last owner lets go: the thread is stopped, waiting a short while at most. A thread
    // held up by a sound server that does not answer is left to the end of the process, and
    // what it uses with it.
    static void release(Core* core) {
        if (core->stop()) {
            delete core;
            return;
        }
        static auto* const lingering = new std::vector<Core*>;
        lingering->push_back(core);
    }

    // On the event thread.
    void setOwner(ModuleSound* owner) {
        const std::lock_guard lock(ownerMutex_);
        owner_ = owner;
    }
    void begin() {
        if (begun_.exchange(true)) return;
        thread_.start();
        post([this] { makeSound(); });
        const std::lock_guard lock(ownerMutex_);
        if (owner_) {
            ModuleSound* owner = owner_;
            QTimer::singleShot(timing_.answerMs, &owner->receiver_, [this, owner] {
                // Said once: should the sound come after all, it is heard.
                if (!settled_)
                    owner->noSound(QStringLiteral("No sound yet: the sound module or the sound "
                                                  "server has not answered in %1 s")
                                       .arg(timing_.answerMs / 1000.0));
            });
        }
    }
    void add(const std::shared_ptr<Slot>& slot) {
        post([this, slot] {
            effects_[slot.get()] = {slot, real_ ? real_->load(slot->resource) : nullptr};
        });
    }
    void remove(const std::shared_ptr<Slot>& slot) {
        post([this, slot] { effects_.erase(slot.get()); });
    }
    void play(const std::shared_ptr<Slot>& slot) {
        begin();
        // One play of an effect at most on its way, timed from the latest tap: taps faster
        // than the thread never pile up.
        slot->askedAt = timing_.now();
        if (slot->waiting.exchange(true)) return;
        post([this, slot] { playNow(*slot); });
    }

    // On either thread.
    bool begun() const { return begun_; }
    std::atomic<bool> settled_{false};
    std::atomic<bool> hasSound_{false};
    std::atomic<int> played_{0};

private:
    template <class F>
    void post(F f) {
        QMetaObject::invokeMethod(worker_, std::move(f), Qt::QueuedConnection);
    }
    bool stop() {
        if (!begun_) return true;
        // The effects go before their sound, on the thread that made them.
        post([this] {
            effects_.clear();
            real_.reset();
            QThread::currentThread()->quit();
        });
        return thread_.wait(QDeadlineTimer(1000));
    }

    // On the sound thread.
    void makeSound() {
        QString why;
        real_ = maker_(why);
        for (auto& [key, entry] : effects_)
            entry.second = real_ ? real_->load(entry.first->resource) : nullptr;
        hasSound_ = real_ != nullptr;
        settled_ = true;
        const std::lock_guard lock(ownerMutex_);
        if (!owner_ || real_) return;
        ModuleSound* owner = owner_;
        QMetaObject::invokeMethod(
            &owner->receiver_, [owner, why] { owner->noSound(QStringLiteral("No sound: ") + why); },
            Qt::QueuedConnection);
    }
    void playNow(Slot& slot) {
        slot.waiting = false;
        if (timing_.now() - slot.askedAt > timing_.lateMs) return;
        const auto found = effects_.find(&slot);
        if (found == effects_.end() || !found->second.second) return;
        found->second.second->play();
        ++played_;
    }

    Maker maker_;
    Timing timing_;
    QThread thread_;
    QObject* worker_;  // the sound thread's calls go to it
    std::atomic<bool> begun_{false};
    std::mutex ownerMutex_;
    ModuleSound* owner_ = nullptr;
    // Only on the sound thread.
    std::unique_ptr<Sound> real_;
    std::map<const Slot*, std::pair<std::shared_ptr<Slot>, std::unique_ptr<SoundEffect>>> effects_;
};

// What the app holds: a way to the sound thread's effect.
class ModuleSound::Effect final : public SoundEffect {
public:
    Effect(std::shared_ptr<Core> core, const QString& resource)
        : core_(std::move(core)), slot_(std::make_shared<Core::Slot>(resource)) {
        core_->add(slot_);
    }
    ~Effect() override { core_->remove(slot_); }
    void play() override { core_->play(slot_); }

private:
    std::shared_ptr<Core> core_;
    std::shared_ptr<Core::Slot> slot_;
};

ModuleSound::ModuleSound(Console& console, QStringList places)
    : ModuleSound(console, fromModule(std::move(places)), Timing{}) {}

ModuleSound::ModuleSound(Console& console, Maker maker, Timing timing)
    : console_(console), core_(new Core(std::move(maker), std::move(timing)), &Core::release) {
    core_->setOwner(this);
}

ModuleSound::~ModuleSound() {
    core_->setOwner(nullptr);
}

std::unique_ptr<SoundEffect> ModuleSound::load(const QString& resource) {
    return std::make_unique<Effect>(core_, resource);
}

void ModuleSound::loadInBackground() {
    core_->begin();
}

bool ModuleSound::settled() const {
    return core_->settled_;
}

bool ModuleSound::hasSound() const {
    return core_->hasSound_;
}

int ModuleSound::played() const {
    return core_->played_;
}

bool ModuleSound::held() const {
    return core_->begun() && !core_->settled_;
}

void ModuleSound::noSound(const QString& line) {
    if (std::exchange(said_, true)) return;
    console_.line(line);
}

ModuleSound::Maker ModuleSound::fromModule(QStringList places) {
    return [places = std::move(places)](QString& whyNot) -> std::unique_ptr<Sound> {
        const QString name = QStringLiteral(AMORIFA_SOUND_MODULE);
        whyNot = QStringLiteral("no %1 in %2").arg(name, places.join(QStringLiteral(", ")));
        for (const QString& place : places) {
            const QString path = QDir(place).filePath(name);
            if (!QFileInfo::exists(path)) continue;
            QString real;
            if (const QString distrust = untrustedBecause(path, &real); !distrust.isEmpty()) {
                whyNot = QStringLiteral("%1 is not loaded: %2").arg(path, distrust);
                continue;
            }
            // Never unloaded (a QLibrary leaves it in): the effects it makes run its code.
            QLibrary library(real);
            // Every symbol bound as it loads, here rather than at the first sound.
            library.setLoadHints(QLibrary::ResolveAllSymbolsHint);
            if (!library.load()) {
                whyNot = library.errorString();
                continue;
            }
            const auto entry =
                reinterpret_cast<decltype(&amorifa_sound_2)>(library.resolve("amorifa_sound_2"));
            if (!entry) {
                whyNot = QStringLiteral("%1 has no entry amorifa_sound_2").arg(path);
                continue;
            }
            QString none;
            std::unique_ptr<Sound> sound(entry(&none));
            if (!sound) whyNot = none;
            return sound;
        }
        return nullptr;
    };
}

QStringList soundModulePlaces(const QString& programDir, const QString& buildDir,
                              const QString& installedDir) {
    const QString program = QFileInfo(programDir).canonicalFilePath();
    if (!program.isEmpty() && program == QFileInfo(buildDir).canonicalFilePath())
        return {programDir};
    return {installedDir};
}

QStringList soundModulePlaces() {
    return soundModulePlaces(QCoreApplication::applicationDirPath(),
                             QStringLiteral(AMORIFA_BUILD_TREE),
                             QStringLiteral(AMORIFA_SOUND_INSTALLED));
}

}  // namespace sys
