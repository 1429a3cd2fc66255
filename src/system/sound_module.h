#pragma once

#include "services/services.h"

#include <QLibrary>
#include <QObject>
#include <QStringList>

#include <memory>
#include <thread>
#include <vector>

// The one entry of the sound module (built from system/sound/, a shared library of its own):
// makes its Sound, which the caller owns. The number in the name is that of this interface.
extern "C" sys::Sound* amorifa_sound_1();

namespace sys {

// The desktop's sound, from the sound module: Qt Multimedia and the sound server's libraries
// come with it, and their start-up would hold up the window's first frame, so the program does
// not link them. The module is loaded on a thread of its own once asked (after the first
// frame), or at once at the first sound played before that. It is looked for in the given
// folders only, in order; without one that loads, the app runs silent and says why once on the
// console. Effects asked for before the module is in get their sound when it comes.
class ModuleSound final : public Sound {
public:
    ModuleSound(Console& console, QStringList places);
    // Waits for a load under way.
    ~ModuleSound() override;
    ModuleSound(const ModuleSound&) = delete;
    ModuleSound& operator=(const ModuleSound&) = delete;

    std::unique_ptr<SoundEffect> load(const QString& resource) override;
    // Begins loading the module in the background, unless it has begun already; once loaded,
    // it is brought in from the event loop.
    void loadInBackground();
    // Brings the module in now, the first time (waiting for a load under way); returns
    // whether there is sound.
    bool bringIn();
    // Whether it has been brought in, with sound or without.
    bool broughtIn() const { return in_; }

private:
    class Waiting;
    // Looks for the module and loads it: entry_, or why_ there is none. On either thread.
    void find();
    Console& console_;
    const QStringList places_;
    bool begun_ = false;  // find() has begun
    bool in_ = false;     // brought in, with sound or without
    std::thread loader_;
    QLibrary library_;  // never unloaded: the effects it made run its code
    decltype(&amorifa_sound_1) entry_ = nullptr;
    QString why_;
    std::unique_ptr<Sound> real_;
    std::vector<Waiting*> waiting_;
    QObject receiver_;  // the loader's word comes through it, on the event thread
};

// Where the running program finds its sound module: beside the program (the build folder),
// then the installed package's library folder for it, both from the program's own place.
QStringList soundModulePlaces();

}  // namespace sys
