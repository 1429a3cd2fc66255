#pragma once

#include "kit/context.h"

namespace engine {
class Scene;
}

// A language choice made on the language screen or in the settings: stored, then the chosen
// menu slides down from `from`. When the disk refuses it the menu opens all the same (the
// choice holds for this run) and an alert in the chosen language says what was lost and why.
// While another instance of the app writes the folder, the menu opens at once and the choice
// is stored as soon as that instance is done (an alert says so when that takes over a second).
void chooseLanguage(ScreenContext& app, const engine::Scene& from, Lang chosen);
// The flag a language choice shows.
QString languageFlag(Lang lang);
