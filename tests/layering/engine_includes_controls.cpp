// Must not compile: the engine is below the controls and cannot see them.
#include "controls/image_button.h"
