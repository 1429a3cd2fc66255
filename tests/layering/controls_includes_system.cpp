// Must not compile: a control knows no service of the desktop.
#include "services/services.h"
