#pragma once

#include "app/global_state.h"
#include "app/settings.h"
#include "kit/context.h"
#include "kit/utils.h"
#include "modules/save.h"
#include "platform/clock.h"
#include "platform/scene.h"
#include "platform/services.h"
#include "platform/stage.h"
#include "widgets/date_picker_wheel.h"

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
    };

    explicit App(ServiceSet services);
    ~App();

    // The entry: both flags of this run at 0, then the loading screen fades in.
    void start();

    platform::Stage& stage() { return stage_; }
    platform::Clock& clock() { return clock_; }
    platform::SceneManager& scenes() { return scenes_; }
    GlobalState& state() { return state_; }
    AppContext& context() { return *context_; }
    const ServiceSet& services() const { return services_; }

private:
    ServiceSet services_;
    // The clock outlives the stage: objects leaving the stage cancel their timers.
    platform::Clock clock_;
    platform::Stage stage_;
    GlobalState state_;
    Settings settings_;
    PreferenceStore store_;
    Utils utils_;
    widgets::DateWheels dateWheels_;
    std::unique_ptr<AppContext> context_;
    platform::SceneManager scenes_;
};
