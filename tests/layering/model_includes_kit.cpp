// Must not compile: the model is below the screen kit and cannot see it.
#include "kit/screen.h"
