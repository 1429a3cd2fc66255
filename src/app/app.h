#pragma once

#include "engine/clock.h"
#include "engine/scene.h"
#include "engine/stage.h"
#include "input/context_gestures.h"
#include "input/keyboard.h"
#include "kit/context.h"
#include "model/global_state.h"
#include "model/language_preference.h"
#include "model/settings.h"
#include "system/services.h"
#include "system/share_services.h"

#include <memory>

// Owns everything the app is made of. The services come from outside: Qt's in the running
// app, fakes in tests.
class App {
public:
    struct ServiceSet {
        std::unique_ptr<sys::Sound> sound;
        std::unique_ptr<sys::Storage> storage;
        std::unique_ptr<sys::Browser> browser;
        std::unique_ptr<sys::DeviceClock> deviceClock;
        std::unique_ptr<sys::Random> random;
        std::unique_ptr<sys::Console> console;
        std::unique_ptr<sys::Alerts> alerts;
        // Keeping and passing on a result's picture; Qt's own when not given.
        std::unique_ptr<sys::ContextMenu> menu;
        std::unique_ptr<sys::SaveDialog> saveDialog;
        std::unique_ptr<sys::Clipboard> clipboard;
        std::unique_ptr<sys::FileWriter> files;
    };

    explicit App(ServiceSet services);
    ~App();

    // The entry: no language chosen in this run yet, then the loading screen fades in.
    void start();

    engine::Stage& stage() { return stage_; }
    engine::Clock& clock() { return clock_; }
    engine::SceneManager& scenes() { return scenes_; }
    input::Keyboard& keyboard() { return keyboard_; }
    input::ContextGestures& gestures() { return gestures_; }
    GlobalState& state() { return state_; }
    const ServiceSet& services() const { return services_; }

private:
    ServiceSet services_;
    // The clock outlives the stage: objects leaving the stage cancel their timers.
    engine::Clock clock_;
    engine::Stage stage_;
    GlobalState state_;
    Settings settings_;
    LanguagePreference language_;
    std::unique_ptr<ScreenContext> context_;
    engine::SceneManager scenes_;
    input::Keyboard keyboard_{stage_, scenes_};
    input::ContextGestures gestures_{stage_, clock_, scenes_};
};
