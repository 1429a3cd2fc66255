#pragma once

#include "model/lang.h"

#include <QString>

// The system's reason for a failed file operation, as an alert in the screen's language
// gives it: the common ones in Polish for a Polish screen, any other as the system says it.
QString reasonIn(Lang lang, const QString& systemReason);
