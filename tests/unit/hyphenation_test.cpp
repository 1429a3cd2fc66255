/*
 * Checks where words may be broken at a line's end and what the two halves look like, for Polish
 * and English. breaks() gives the allowed positions in a word, and pieces() cuts the word at one
 * of them and adds the hyphens that the language wants. The language tests need the installed
 * hyphenation dictionaries and stop at once without them.
 */
#include "widgets/hyphenation.h"
#include "widgets/justify.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using widgets::Hyphenator;
using widgets::HyphenLanguage;

// The word with a bar at every place it may be broken.
QString marked(const Hyphenator& h, const QString& word) {
    // Bars go in from the last position to the first, since each one shifts all that follows it.
    // For "filozofią" that is 6, 4, 2.
    QString out = word;
    const auto at = h.breaks(word);
    for (auto it = at.rbegin(); it != at.rend(); ++it) out.insert(*it, '|');
    return out;
}

TEST(Hyphenation, PolishWordsBreakAsAPolishReaderExpects) {
    const Hyphenator* h = Hyphenator::forLanguage(HyphenLanguage::Polish);
    ASSERT_NE(h, nullptr) << "hyph_pl_PL.dic (hyphen-pl) is not installed";
    struct Case {
        const char* word;
        const char* breaks;
    };
    const Case cases[] = {
        {"filozofią", "fi|lo|zo|fią"},
        // A compound breaks after its hyphen only.
        {"biało-czerwony", "biało-|czerwony"},
        {"Koziorożec", "Ko|zio|ro|żec"},
        {"spontaniczność", "spon|ta|nicz|ność"},
        // One letter, a number, one syllable, an abbreviation: never.
        {"w", "w"},
        {"2027", "2027"},
        {"się", "się"},
        {"źdźbło", "źdźbło"},
        {"NATO", "NATO"},
        {"np.", "np."},
        {"m.in.", "m.in."},
        // Punctuation stays outside; two letters at least on each side.
        {"„filozofią”,", "„fi|lo|zo|fią”,"},
        {"pora", "po|ra"},
        {"ale", "ale"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(marked(*h, QString::fromUtf8(c.word)), QString::fromUtf8(c.breaks)) << c.word;
}

// The position counts the letters before the break: 6 lies just after the hyphen of
// "biało-czerwony". There the hyphen is written on both lines, while an ordinary break adds one to
// the head alone.
TEST(Hyphenation, APolishBreakRepeatsTheWordsOwnHyphen) {
    const Hyphenator* h = Hyphenator::forLanguage(HyphenLanguage::Polish);
    ASSERT_NE(h, nullptr);
    const auto broken = h->pieces(QStringLiteral("biało-czerwony"), 6);
    EXPECT_EQ(broken.head, "biało-");
    EXPECT_EQ(broken.tail, "-czerwony");
    const auto plain = h->pieces(QStringLiteral("filozofią"), 2);
    EXPECT_EQ(plain.head, "fi-");
    EXPECT_EQ(plain.tail, "lozofią");
}

TEST(Hyphenation, EnglishKeepsThePatternsMinimaAndDoesNotRepeat) {
    const Hyphenator* h = Hyphenator::forLanguage(HyphenLanguage::English);
    ASSERT_NE(h, nullptr) << "hyph_en_GB.dic (hyphen-en-gb) is not installed";
    struct Case {
        const char* word;
        const char* breaks;
    };
    // "e-mail" stays whole although it has a hyphen: a break there would leave a single letter in
    // front.
    const Case cases[] = {
        {"description", "de|scrip|tion"},
        {"well-known", "well-|known"},
        {"partner’s", "part|ner’s"},
        {"e-mail", "e-mail"},
        {"2027", "2027"},
        {"USA", "USA"},
        {"the", "the"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(marked(*h, QString::fromUtf8(c.word)), QString::fromUtf8(c.breaks)) << c.word;
    const auto broken = h->pieces(QStringLiteral("well-known"), 5);
    EXPECT_EQ(broken.head, "well-");
    EXPECT_EQ(broken.tail, "known");
}

// The object can still be built and asked. It gives no positions, so a word simply stays whole.
TEST(Hyphenation, AMissingDictionaryBreaksNothing) {
    const Hyphenator h(QStringLiteral("/nonexistent/hyph_xx.dic"), HyphenLanguage::Polish);
    EXPECT_FALSE(h.valid());
    EXPECT_TRUE(h.breaks(QStringLiteral("filozofią")).empty());
}

}  // namespace
