#pragma once

#include "model/global_state.h"
#include "model/lang.h"
#include "model/language_preference.h"
#include "model/settings.h"
#include "platform/services.h"
#include "platform/share_services.h"

namespace platform {
class Stage;
class Clock;
class SceneManager;
}  // namespace platform

// What every screen is given: the engine, the services, the app-wide state, the publisher's
// settings, the stored language and the ways to keep a picture.
struct ScreenContext {
    platform::Stage& stage;
    platform::Clock& clock;
    platform::SceneManager& scenes;
    platform::Services services;
    GlobalState& state;
    const Settings& settings;
    LanguagePreference& language;
    // Keeping and passing on a result's picture.
    platform::ShareServices share;
};
