#include "widgets/typesetting.h"

#include <gtest/gtest.h>

namespace {

TEST(Typesetting, TheSixPolishOneLetterWordsInEitherCase) {
    for (const char* word : {"a", "i", "o", "u", "w", "z", "A", "I", "O", "U", "W", "Z"})
        EXPECT_TRUE(widgets::isPolishOneLetterWord(QString::fromUtf8(word))) << word;
    for (const char* word : {"", "k", "x", "B", "ó", "ą", "5", "–", "i,", "ja", "\u00a0"})
        EXPECT_FALSE(widgets::isPolishOneLetterWord(QString::fromUtf8(word))) << word;
}

TEST(Typesetting, ADashIsAnEnOrEmDashOrAHyphenStandingAlone) {
    for (const char* word : {"–", "—", "-"})
        EXPECT_TRUE(widgets::isDash(QString::fromUtf8(word))) << word;
    for (const char* word : {"", "--", "–,", "-ish", "x-y", "––", "\u2212", "a"})
        EXPECT_FALSE(widgets::isDash(QString::fromUtf8(word))) << word;
}

TEST(Typesetting, NoBreakBeforeADashInAnyLanguageNorAfterAPolishOneLetterWord) {
    struct Case {
        const char* before;
        const char* after;
        bool polish;
        bool tied;
    };
    const Case cases[] = {
        {"ulał", "–", true, true},
        {"ulał", "–", false, true},
        {"word", "—", false, true},
        {"word", "-", false, true},
        {"i", "on", true, true},
        {"i", "on", false, false},
        {"–", "wystarczy", true, false},
        {"–", "wystarczy", false, false},
        {"ulał", "–wystarczy", true, false},
        {"ulał", "wystarczy", true, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(
            widgets::tiedWords(QString::fromUtf8(c.before), QString::fromUtf8(c.after), c.polish),
            c.tied)
            << c.before << " | " << c.after << (c.polish ? " (Polish)" : "");
}

TEST(Typesetting, EachOneLetterWordIsTiedToTheWordAfterIt) {
    struct Case {
        const char* text;
        const char* set;
    };
    const Case cases[] = {
        {"Ona i on", "Ona i\u00a0on"},
        {"W domu", "W\u00a0domu"},
        {"A potem z nim", "A\u00a0potem z\u00a0nim"},
        // A run of them goes down as one with the word after it.
        {"razem i w zgodzie", "razem i\u00a0w\u00a0zgodzie"},
        {"i   on", "i\u00a0on"},
        {"\ti on", "\ti\u00a0on"},
        // Not a word of one letter: other letters, punctuation, a letter inside a word.
        {"k b x y", "k b x y"},
        {"i, potem", "i, potem"},
        {"(a b)", "(a b)"},
        {"ta i\u00a0on", "ta i\u00a0on"},
        {"x\u00a0i on", "x\u00a0i on"},
        // No word after it on the same line: it stays as it stands.
        {"to ja i", "to ja i"},
        {"to ja i ", "to ja i "},
        {"i\nnowa linia", "i\nnowa linia"},
        {"", ""},
    };
    for (const Case& c : cases) {
        const QString set = widgets::tieWords(QString::fromUtf8(c.text), true);
        EXPECT_EQ(set, QString::fromUtf8(c.set)) << c.text;
        // Setting it again changes nothing.
        EXPECT_EQ(widgets::tieWords(set, true), set) << c.text;
        // English keeps them free.
        EXPECT_EQ(widgets::tieWords(QString::fromUtf8(c.text), false), QString::fromUtf8(c.text))
            << c.text;
    }
}

TEST(Typesetting, EachDashIsTiedToTheWordBeforeIt) {
    struct Case {
        const char* text;
        bool polish;
        const char* set;
    };
    const Case cases[] = {
        {"jak ulał – wystarczy", true, "jak ulał\u00a0– wystarczy"},
        {"hard-won — and kept", false, "hard-won\u00a0— and kept"},
        {"Fire - and ice", false, "Fire\u00a0- and ice"},
        {"świat   –  na", false, "świat\u00a0–  na"},
        // With a one-letter word before the dash or after it both rules hold.
        {"on i – ona", true, "on i\u00a0– ona"},
        {"ja – i ty", true, "ja\u00a0– i\u00a0ty"},
        {"ja – i ty", false, "ja\u00a0– i ty"},
        // A dash that ends the text still stays with its word.
        {"i tak –", true, "i\u00a0tak\u00a0–"},
        // Not a dash standing alone, or nothing before it on its line.
        {"hard-won", false, "hard-won"},
        {"wyjątki –choć", true, "wyjątki –choć"},
        {"– na początek", true, "– na początek"},
        {"koniec\n– nowa", true, "koniec\n– nowa"},
        {"koniec\t– nowa", false, "koniec\t– nowa"},
        {"koniec \n– nowa", false, "koniec \n– nowa"},
    };
    for (const Case& c : cases) {
        const QString set = widgets::tieWords(QString::fromUtf8(c.text), c.polish);
        EXPECT_EQ(set, QString::fromUtf8(c.set)) << c.text;
        EXPECT_EQ(widgets::tieWords(set, c.polish), set) << c.text;
    }
}

}  // namespace
