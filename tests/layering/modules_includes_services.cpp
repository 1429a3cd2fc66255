// Compiles: the language store builds on the services' interfaces and the rules.
#include "rules/number_text.h"
#include "services/services.h"
