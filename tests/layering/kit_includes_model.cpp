// Compiles: the screen kit builds on the model, the widgets and the engine.
#include "engine/time/clock.h"
#include "kit/screen.h"
#include "model/language_preference.h"
#include "widgets/justify.h"
