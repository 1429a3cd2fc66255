// Must not compile: the language store sees the services' interfaces, not the engine.
#include "engine/stage/stage.h"
