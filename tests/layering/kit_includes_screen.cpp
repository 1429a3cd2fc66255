// Must not compile: the screen kit is below the screens and cannot see them.
#include "scenes/registry.h"
