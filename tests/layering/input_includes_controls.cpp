// Compiles: the keyboard's room builds on the controls and the engine, and nothing above.
#include "controls/image_button.h"
#include "controls/picker_wheel.h"
#include "engine/stage/scene.h"
#include "input/keyboard.h"
