// Must not compile: the engine knows no service of the desktop.
#include "system/services.h"
