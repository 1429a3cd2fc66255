#pragma once

#include <QString>

#include <array>

// The signs of the two sign-pair tests. A sign's position is its identity in both languages:
// the wheel lists the labels in this order, and the score table is indexed by position.
struct SignTable {
    std::array<QString, 12> polish;
    std::array<QString, 12> english;
    std::array<QString, 12> pictures;
    // Overall match of an ordered pair, by first and second position; symmetric.
    std::array<std::array<int, 12>, 12> scores;
    // Where the pair descriptions live, one JSON object per language keyed by the pair text.
    QString descriptionsPl;
    QString descriptionsEn;

    const std::array<QString, 12>& labels(bool english) const {
        return english ? this->english : polish;
    }
    // The pair text the selection screen writes: first label, one blank, second label.
    static QString pairText(const QString& first, const QString& second) {
        return first + QLatin1Char(' ') + second;
    }
};

const SignTable& zodiacSigns();
const SignTable& chineseSigns();

// The numerology descriptions are keyed by the unordered pair of life numbers, "a-b" with a <= b.
QString numerologyKey(int a, int b);
inline const QString kNumerologyPl = QStringLiteral("data/numerology.pl.json");
inline const QString kNumerologyEn = QStringLiteral("data/numerology.en.json");
