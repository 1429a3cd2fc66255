#include "widgets/typesetting.h"

#include <gtest/gtest.h>

namespace {

TEST(Typesetting, TheSixPolishOneLetterWordsInEitherCase) {
    for (const char* word : {"a", "i", "o", "u", "w", "z", "A", "I", "O", "U", "W", "Z"})
        EXPECT_TRUE(widgets::isPolishOneLetterWord(QString::fromUtf8(word))) << word;
    for (const char* word : {"", "k", "x", "B", "ó", "ą", "5", "–", "i,", "ja", "\u00a0"})
        EXPECT_FALSE(widgets::isPolishOneLetterWord(QString::fromUtf8(word))) << word;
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
        const QString set = widgets::tiePolishOneLetterWords(QString::fromUtf8(c.text));
        EXPECT_EQ(set, QString::fromUtf8(c.set)) << c.text;
        // Setting it again changes nothing.
        EXPECT_EQ(widgets::tiePolishOneLetterWords(set), set) << c.text;
    }
}

}  // namespace
