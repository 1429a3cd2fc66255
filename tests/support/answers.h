#pragma once

#include "model/global_state.h"
#include "scenes/sign_tables.h"

#include <QString>

namespace support {

// What a user has entered by the time a screen shows, so that a result screen is built with
// its pictures: two names, two dates of birth, two signs of the kind the screen shows.
inline void answerFor(GlobalState& s, const QString& screen) {
    s.kalkulator1 = "Małgorzata";
    s.kalkulator2 = "Christopher";
    s.wynik = 4;
    s.wynik1 = 12;
    s.wynik2 = 1990;
    s.pierwsza_liczba = 7;
    const bool english = screen.endsWith(QStringLiteral("_angielski"));
    const SignTable& signs =
        screen.startsWith(QStringLiteral("partnerski_chinski")) ? chineseSigns() : zodiacSigns();
    s.wybraneznaki1 = signs.labels(english)[6];
    s.wybraneznaki2 = signs.labels(english)[2];
    s.wybraneznaki = SignTable::pairText(*s.wybraneznaki1, *s.wybraneznaki2);
}

}  // namespace support
