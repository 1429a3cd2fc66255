#pragma once

#include "app/global_state.h"
#include "app/settings.h"
#include "modules/save.h"
#include "platform/services.h"

namespace platform {
class Stage;
class Clock;
class SceneManager;
}  // namespace platform

class Utils;
namespace widgets {
class DateWheels;
}  // namespace widgets

enum class Lang { Pl, En };

// What every screen is given: the engine, the services and the app-wide state.
struct AppContext {
    platform::Stage& stage;
    platform::Clock& clock;
    platform::SceneManager& scenes;
    platform::Services services;
    GlobalState& state;
    Settings& settings;
    PreferenceStore& store;
    Utils& utils;
    widgets::DateWheels& dateWheels;
};
