#pragma once

#include "model/global_state.h"
#include "model/lang.h"
#include "model/language_preference.h"
#include "model/settings.h"
#include "system/services.h"
#include "system/share_services.h"

namespace engine {
class Stage;
class Clock;
class SceneManager;
}  // namespace engine

// What every screen is given: the engine, the services, the app-wide state, the publisher's
// settings, the stored language and the ways to keep a picture.
struct ScreenContext {
    engine::Stage& stage;
    engine::Clock& clock;
    engine::SceneManager& scenes;
    sys::Services services;
    GlobalState& state;
    const Settings& settings;
    LanguagePreference& language;
    // Keeping and passing on a result's picture.
    sys::ShareServices share;
};
