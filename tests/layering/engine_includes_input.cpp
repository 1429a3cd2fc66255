// Must not compile: the engine is below the keyboard's room and cannot see it.
#include "input/keyboard.h"
