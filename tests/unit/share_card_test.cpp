#include "kit/share_card.h"

#include <gtest/gtest.h>

namespace {

TEST(ShareFileName, KeepsPlainLettersAndDigitsOfTheWords) {
    struct Case {
        QStringList words;
        const char* name;
    };
    const Case cases[] = {
        {{"Ania", "Marek"}, "amorifa-ania-marek.png"},
        {{"Łucja Żak", "Óla Ćwik"}, "amorifa-lucja-zak-ola-cwik.png"},
        {{"Kocha Nie Kocha"}, "amorifa-kocha-nie-kocha.png"},
        // Nothing of a path or of markup survives.
        {{"../../etc/passwd", "a\\b:c"}, "amorifa-etc-passwd-a-b-c.png"},
        {{"<b>Jo</b>", " "}, "amorifa-b-jo-b.png"},
        {{"😀", "\u0000\u202E"}, "amorifa.png"},
        {{}, "amorifa.png"},
        {{QString(60, 'x'), "2"}, "amorifa-xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx-2.png"},
    };
    for (const Case& c : cases) EXPECT_EQ(shareFileName(c.words), QString::fromUtf8(c.name));
}

TEST(FirstSentences, KeepsWholeSentencesWithinTheLength) {
    const QString text = QStringLiteral("One two. Three four five! Six? Seven eight nine ten.");
    EXPECT_EQ(firstSentences(text, 100), text);
    EXPECT_EQ(firstSentences(text, 30), QStringLiteral("One two. Three four five! Six?"));
    EXPECT_EQ(firstSentences(text, 12), QStringLiteral("One two."));
    // A first sentence longer than the length is cut at a word.
    EXPECT_EQ(firstSentences(QStringLiteral("Alpha beta gamma delta."), 13),
              QStringLiteral("Alpha beta…"));
    // Spaces and line breaks are one space.
    EXPECT_EQ(firstSentences(QStringLiteral("  A\n b.  "), 50), QStringLiteral("A b."));
}

}  // namespace
