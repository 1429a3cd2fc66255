#pragma once

#include <QString>

// The daisy's pictures, shared by its two screens (and the game's card).
inline const QString kDaisyArt = QStringLiteral("stokrotka.png");
inline const QString kPetalArt = QStringLiteral("platek1.png");
inline const QString kDaisyCentreArt = QStringLiteral("srodek.png");
