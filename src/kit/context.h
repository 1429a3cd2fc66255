#pragma once

#include "kit/art_ahead.h"
#include "model/global_state.h"
#include "model/lang.h"
#include "model/language_preference.h"
#include "model/settings.h"
#include "services/services.h"

namespace engine {
class Stage;
class Clock;
class SceneManager;
}  // namespace engine

// What every screen is given: the engine, the services, the app-wide state, the publisher's
// settings, the stored language and the plan of the art decoded ahead.
struct ScreenContext {
    engine::Stage& stage;
    engine::Clock& clock;
    engine::SceneManager& scenes;
    sys::Services& services;
    GlobalState& state;
    const Settings& settings;
    LanguagePreference& language;
    ArtAhead& ahead;
};
