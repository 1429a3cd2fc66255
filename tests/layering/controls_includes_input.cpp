// Must not compile: a control knows nothing of the keyboard's room, which works the controls.
#include "input/keyboard.h"
