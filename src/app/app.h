#pragma once

#include "engine/stage/scene.h"
#include "engine/stage/stage.h"
#include "engine/time/clock.h"
#include "input/context_gestures.h"
#include "input/keyboard.h"
#include "kit/context.h"
#include "model/global_state.h"
#include "model/language_preference.h"
#include "model/settings.h"
#include "services/services.h"
#include "system/qt_texts.h"

#include <functional>
#include <memory>

// Owns everything the app is made of and wires it together. The services come from outside,
// in one list (Qt's in the running app, fakes in tests), and outlive the app.
class App {
public:
    explicit App(sys::Services& services);
    ~App();

    // The entry: no language chosen in this run yet, then the loading screen fades in.
    void start();
    // Shows the window, and once it has painted its first frame (the window's colour: the
    // loading screen fades in from nothing) does `first`, what the window need not wait for,
    // then starts: the window comes up without waiting for the loading screen's pictures.
    void startOnceShown(engine::StageView& view, std::function<void()> first = {});

    engine::Stage& stage() { return stage_; }
    engine::Clock& clock() { return clock_; }
    engine::SceneManager& scenes() { return scenes_; }
    input::Keyboard& keyboard() { return keyboard_; }
    input::ContextGestures& gestures() { return gestures_; }
    GlobalState& state() { return state_; }
    ArtAhead& ahead() { return ahead_; }

private:
    sys::Services& services_;
    // The clock outlives the stage: objects leaving the stage cancel their timers.
    engine::Clock clock_;
    engine::Stage stage_;
    GlobalState state_;
    Settings settings_;
    LanguagePreference language_;
    ArtAhead ahead_;
    ScreenContext context_;
    engine::SceneManager scenes_;
    input::Keyboard keyboard_{stage_, scenes_};
    input::ContextGestures gestures_{stage_, clock_, scenes_};
    sys::QtTexts qtTexts_;
};
