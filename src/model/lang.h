#pragma once

#include <QString>

// The app's two languages. Every screen but the loading and first-run language screens exists
// in both; the English one's scene id is the Polish one with "_angielski".
enum class Lang { Pl, En };

inline QString sceneIn(Lang lang, const QString& polishId) {
    return lang == Lang::En ? polishId + QStringLiteral("_angielski") : polishId;
}
