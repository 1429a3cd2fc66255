#pragma once

#include <QString>

#include <optional>
#include <string>

// The app-wide record through which screens hand values to one another. A field keeps its
// value until a screen overwrites or clears it; an empty optional is a cleared field.
struct GlobalState {
    // Language flags as last written in this run.
    double scorea = 0;
    double scorep = 0;
    // Start-up mark and flags as read at launch; the numerology screens reuse `wynik` for
    // the month of a date.
    std::optional<double> wynik;
    std::optional<double> wynika;
    std::optional<double> wynikp;
    // The two names of the love calculator, as typed (UTF-8).
    std::optional<std::string> kalkulator1;
    std::optional<std::string> kalkulator2;
    // Day and year of a date of birth; the user's life number.
    std::optional<int> wynik1;
    std::optional<int> wynik2;
    std::optional<int> pierwsza_liczba;
    // The chosen pair of signs.
    std::optional<QString> wybraneznaki1;
    std::optional<QString> wybraneznaki2;
    std::optional<QString> wybraneznaki;

    void clearNames() {
        kalkulator1.reset();
        kalkulator2.reset();
    }
};
