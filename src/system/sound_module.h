#pragma once

#include "services/services.h"

#include <QObject>
#include <QStringList>

#include <functional>
#include <memory>

// The one entry of the sound module (built from system/sound/, a shared library of its own):
// makes its Sound, which the caller owns, or gives null and says why when there is no sound to
// be had (no audio device). The number in the name is that of this interface.
extern "C" sys::Sound* amorifa_sound_2(QString* whyNot);

namespace sys {

// The desktop's sound, from the sound module: Qt Multimedia and the sound server's libraries
// come with it, and their start-up would hold up the window's first frame, so the program does
// not link them. Nothing of it runs on the event thread: the module is loaded, its sound and
// effects are made and played on a thread of their own, begun once asked (after the first
// frame) or at the first sound played. A sound server that keeps that thread waiting never
// holds up the window: a play that cannot start in time is dropped, and an effect has at most
// one play waiting. Without sound (no module that may and does load, no audio device, a server
// that does not answer), the app runs silent and says why once on the console.
class ModuleSound final : public Sound {
public:
    // Makes the real sound, on the sound thread: null, with the reason, when there is none.
    using Maker = std::function<std::unique_ptr<Sound>(QString& whyNot)>;
    struct Timing {
        // A play that has waited longer than this for the sound thread is dropped: a click
        // heard late is worse than none.
        int lateMs = 250;
        // No sound made by then (a sound server that does not answer): said on the console.
        int answerMs = 3000;
        // Milliseconds of a steady clock; the system's when empty.
        std::function<qint64()> now;
    };
    // The module is looked for in the given folders only, in order.
    ModuleSound(Console& console, QStringList places);
    ModuleSound(Console& console, Maker maker, Timing timing);
    // Stops the sound thread, waiting for it a short while at most.
    ~ModuleSound() override;
    ModuleSound(const ModuleSound&) = delete;
    ModuleSound& operator=(const ModuleSound&) = delete;

    std::unique_ptr<SoundEffect> load(const QString& resource) override;
    // Begins making the sound on its thread, unless it has begun already; returns at once.
    void loadInBackground();
    // Whether the sound thread has made its sound or knows there is none.
    bool settled() const;
    // Whether it has sound (false until settled).
    bool hasSound() const;
    // How many plays reached the real sound.
    int played() const;
    // Whether the sound thread is still making its sound (held by a sound server that does not
    // answer, say): Qt Multimedia's clean-up at the process's exit would wait for it.
    bool held() const;

    // The module from the first of the folders that holds one, when it may be trusted (see
    // system/trusted_file.h); the first reason against each otherwise.
    static Maker fromModule(QStringList places);

private:
    class Core;
    class Effect;
    // Tells the console, the first time only.
    void noSound(const QString& line);
    Console& console_;
    std::shared_ptr<Core> core_;  // shared with the effects, which may outlive this
    QObject receiver_;            // the sound thread's word comes through it, on this thread
    bool said_ = false;           // the console has been told there is no sound
};

// Where the running program takes its sound module from: beside the program when it is the
// build folder's (buildDir), else only the package's library folder for it (installedDir),
// both fixed when the program was built.
QStringList soundModulePlaces(const QString& programDir, const QString& buildDir,
                              const QString& installedDir);
QStringList soundModulePlaces();

}  // namespace sys
