/*
 * Holds the fixed data of both sign tests and builds the lookup key for the numerology
 * descriptions. The selection screens list a table's labels, and the result screens turn the
 * chosen labels back into positions to find pictures and scores. Labels, pictures, score rows and
 * score columns therefore have to keep one common order.
 */
#include "scenes/sign_tables.h"

#include <algorithm>

const SignTable& zodiacSigns() {
    // Built on the first call and kept until the program ends, so callers may hold the reference.
    // A list with fewer than twelve entries still compiles and leaves empty strings or zero scores
    // at its end.
    static const SignTable table{
        {"Baran", "Byk", "Bliźnięta", "Rak", "Lew", "Panna", "Waga", "Skorpion", "Strzelec",
         "Koziorożec", "Wodnik", "Ryby"},
        {"Aries", "Taurus", "Gemini", "Cancer", "Leo", "Virgo", "Libra", "Scorpio", "Sagittarius",
         "Capricorn", "Aquarius", "Pisces"},
        {"baran1.png", "byk1.png", "bliznieta1.png", "rak1.png", "lew1.png", "panna1.png",
         "waga1.png", "skorpion1.png", "strzelec1.png", "koziorozec1.png", "wodnik1.png",
         "ryby1.png"},
        {{{50, 38, 83, 42, 97, 63, 85, 50, 93, 47, 78, 67},
          {38, 65, 33, 97, 73, 90, 65, 88, 30, 98, 58, 85},
          {83, 33, 60, 65, 88, 68, 93, 28, 60, 68, 85, 53},
          {42, 97, 65, 75, 35, 90, 43, 94, 53, 83, 27, 98},
          {97, 73, 88, 35, 45, 35, 97, 58, 93, 35, 68, 38},
          {63, 90, 68, 90, 35, 65, 68, 88, 48, 95, 30, 88},
          {85, 65, 93, 43, 97, 68, 75, 35, 73, 55, 90, 88},
          {50, 88, 28, 94, 58, 88, 35, 80, 28, 95, 73, 97},
          {93, 30, 60, 53, 93, 48, 73, 28, 45, 60, 90, 63},
          {47, 98, 68, 83, 35, 95, 55, 95, 60, 75, 68, 88},
          {78, 58, 85, 27, 68, 30, 90, 73, 90, 68, 45, 45},
          {67, 85, 53, 98, 38, 88, 88, 97, 63, 88, 45, 60}}},
        QStringLiteral("data/zodiac.pl.json"),
        QStringLiteral("data/zodiac.en.json"),
    };
    return table;
}

const SignTable& chineseSigns() {
    // A score stands at two places, so a change has to be made at both: Rat with Dragon is 100 in
    // row 0, column 4 and in row 4, column 0.
    static const SignTable table{
        {"Szczur", "Bawół", "Tygrys", "Królik", "Smok", "Wąż", "Koń", "Koza", "Małpa", "Kogut",
         "Pies", "Świnia"},
        {"Rat", "Ox", "Tiger", "Rabbit", "Dragon", "Snake", "Horse", "Goat", "Monkey", "Rooster",
         "Dog", "Pig"},
        {"rat.png", "ox.png", "tiger.png", "hare.png", "dragon.png", "snake.png", "horse.png",
         "goat.png", "monkey.png", "rooster.png", "dog.png", "pig.png"},
        {{{90, 60, 40, 70, 100, 70, 20, 40, 100, 60, 80, 80},
          {60, 80, 40, 80, 70, 90, 50, 20, 40, 90, 70, 70},
          {40, 40, 50, 40, 60, 30, 90, 40, 20, 40, 90, 70},
          {70, 80, 40, 80, 70, 70, 50, 90, 40, 20, 80, 90},
          {100, 70, 60, 70, 90, 80, 80, 70, 100, 90, 20, 80},
          {70, 90, 30, 70, 80, 80, 40, 70, 40, 90, 80, 40},
          {20, 50, 90, 50, 80, 40, 80, 80, 50, 60, 90, 60},
          {40, 20, 40, 90, 70, 70, 80, 90, 50, 50, 40, 90},
          {100, 40, 20, 40, 100, 40, 50, 50, 90, 40, 80, 70},
          {60, 90, 40, 20, 90, 90, 60, 50, 40, 40, 50, 50},
          {80, 70, 90, 80, 20, 80, 90, 40, 80, 50, 70, 70},
          {80, 70, 70, 90, 80, 40, 60, 90, 70, 50, 70, 80}}},
        QStringLiteral("data/chinese.pl.json"),
        QStringLiteral("data/chinese.en.json"),
    };
    return table;
}

// Smaller number first, so the order of the two people does not matter: 7 and 3 give "3-7", as do
// 3 and 7; equal numbers give "4-4".
QString numerologyKey(int a, int b) {
    return QStringLiteral("%1-%2").arg(std::min(a, b)).arg(std::max(a, b));
}
