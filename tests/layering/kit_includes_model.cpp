// Compiles: the screen kit builds on the model, the widgets and the engine.
#include "kit/screen.h"
#include "model/language_preference.h"
#include "platform/clock.h"
#include "widgets/justify.h"
