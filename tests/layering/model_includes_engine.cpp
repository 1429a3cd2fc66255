// Must not compile: the model sees the services' interfaces, not the engine.
#include "engine/stage/stage.h"
