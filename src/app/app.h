#pragma once

#include "kit/context.h"
#include "model/global_state.h"
#include "model/language_preference.h"
#include "model/settings.h"
#include "platform/clock.h"
#include "platform/context_gestures.h"
#include "platform/keyboard.h"
#include "platform/scene.h"
#include "platform/services.h"
#include "platform/share_services.h"
#include "platform/stage.h"

#include <memory>

// Owns everything the app is made of. The services come from outside: Qt's in the running
// app, fakes in tests.
class App {
public:
    struct ServiceSet {
        std::unique_ptr<platform::Sound> sound;
        std::unique_ptr<platform::Storage> storage;
        std::unique_ptr<platform::Browser> browser;
        std::unique_ptr<platform::DeviceClock> deviceClock;
        std::unique_ptr<platform::Random> random;
        std::unique_ptr<platform::Console> console;
        std::unique_ptr<platform::Alerts> alerts;
        // Keeping and passing on a result's picture; Qt's own when not given.
        std::unique_ptr<platform::ContextMenu> menu;
        std::unique_ptr<platform::SaveDialog> saveDialog;
        std::unique_ptr<platform::Clipboard> clipboard;
        std::unique_ptr<platform::FileWriter> files;
    };

    explicit App(ServiceSet services);
    ~App();

    // The entry: no language chosen in this run yet, then the loading screen fades in.
    void start();

    platform::Stage& stage() { return stage_; }
    platform::Clock& clock() { return clock_; }
    platform::SceneManager& scenes() { return scenes_; }
    platform::Keyboard& keyboard() { return keyboard_; }
    platform::ContextGestures& gestures() { return gestures_; }
    GlobalState& state() { return state_; }
    const ServiceSet& services() const { return services_; }

private:
    ServiceSet services_;
    // The clock outlives the stage: objects leaving the stage cancel their timers.
    platform::Clock clock_;
    platform::Stage stage_;
    GlobalState state_;
    Settings settings_;
    LanguagePreference language_;
    std::unique_ptr<ScreenContext> context_;
    platform::SceneManager scenes_;
    platform::Keyboard keyboard_{stage_, scenes_};
    platform::ContextGestures gestures_{stage_, clock_, scenes_};
};
