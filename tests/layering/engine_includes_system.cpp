// Must not compile: the engine knows no service of the desktop.
#include "services/services.h"
