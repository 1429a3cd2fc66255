#pragma once

#include "kit/context.h"

namespace engine {
class Scene;
}

// A language choice made on the language screen or in the settings: stored, then the chosen
// menu slides down from `from`. When the disk refuses it the menu opens all the same (the
// choice holds for this run) and an alert in the chosen language says what was lost and why.
void chooseLanguage(ScreenContext& app, const engine::Scene& from, Lang chosen);
// The flag a language choice shows.
QString languageFlag(Lang lang);
