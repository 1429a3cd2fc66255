/*
 * Checks how widgets::justifyFull breaks text into lines and places the words, by reading back the
 * paragraph it returns. Most tests go through set(), which fills in options and hands over an
 * owned paragraph; they then compare word edges from left() and right(), or the word order from
 * wordsOf(). Geometry is measured again from fonts and word widths, so the expectations hold
 * whichever system font is in use. The Justify tests cover the default line filling and the
 * JustifyWhole tests switch on wholeParagraph, mostly together with hyphenate. Many tests sweep a
 * range of widths, and some count how often the interesting case came up so that the sweep cannot
 * pass without meeting it.
 */
#include "widgets/justify.h"
#include "support/set_descriptions.h"
#include "widgets/typesetting.h"

#include <QFontMetricsF>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

using widgets::JustifyOptions;
using widgets::Paragraph;

namespace {

// The polish, wholeParagraph and hyphenate options stay at their defaults here, so a test that
// needs one of them fills in JustifyOptions itself. The default size of 26 is also the size passed
// to blankWidth() by the tests that measure gaps.
std::unique_ptr<Paragraph> set(const QString& text, double maxWidth = 544, bool rtl = false,
                               double fontSize = 26) {
    JustifyOptions options;
    options.text = text;
    options.maxWidth = maxWidth;
    options.fontSize = fontSize;
    options.rtl = rtl;
    // justifyFull returns a raw pointer that the caller owns; wrapping it at once frees the
    // paragraph and its words when the test ends.
    return std::unique_ptr<Paragraph>(widgets::justifyFull(options));
}

// Left and right edges of a word in the paragraph's box.
double left(const engine::TextItem* w) {
    // A word's pos() is not its top left corner (its y is the middle of the line), so the edge is
    // taken from the bounding rectangle and mapped into the paragraph.
    return w->mapToParent(w->boundingRect().topLeft()).x();
}
double right(const engine::TextItem* w) {
    return w->mapToParent(w->boundingRect().topRight()).x();
}

QStringList wordsOf(const Paragraph& p) {
    QStringList words;
    // Lines from top to bottom and words in stored order, which is reading order for right-to-left
    // paragraphs too. Comparing the result with the source words shows that none was lost, doubled
    // or moved.
    for (const auto& line : p.lines())
        for (const auto* w : line.words) words << w->text();
    return words;
}

const QString kLong = QStringLiteral(
    "Każdy z nas ma jakąś życiową liczbę i pozostaje pod jej wpływem tak, jak pod wpływem znaku "
    "zodiaku. Chcesz wiedzieć co liczby mówią o Twoim związku? Wpisz datę urodzenia swoją i "
    "swojego partnera i dowiedz się czy do siebie pasujecie!");

// Its words, as a reader counts them.
const QStringList kLongWords = {
    "Każdy",     "z",        "nas",     "ma",       "jakąś",     "życiową", "liczbę", "i",
    "pozostaje", "pod",      "jej",     "wpływem",  "tak,",      "jak",     "pod",    "wpływem",
    "znaku",     "zodiaku.", "Chcesz",  "wiedzieć", "co",        "liczby",  "mówią",  "o",
    "Twoim",     "związku?", "Wpisz",   "datę",     "urodzenia", "swoją",   "i",      "swojego",
    "partnera",  "i",        "dowiedz", "się",      "czy",       "do",      "siebie", "pasujecie!"};

double blankWidth(double fontSize) {
    // Measured through TextItem, as the words are, so that a gap and a word width at the same size
    // can be added up.
    return engine::TextItem(QStringLiteral(" "), fontSize).width();
}

}  // namespace

// The text is never assigned here, which is an error. Assigning a null QString is a different
// case: TextWithoutWordsIsAnEmptyParagraph expects a paragraph without lines for it.
TEST(Justify, WithoutTextFailsWithItsMessage) {
    JustifyOptions options;
    try {
        widgets::justifyFull(options);
        // Reached when nothing was thrown. An exception of another type is not caught below and
        // fails the test as well.
        FAIL() << "no error";
    } catch (const widgets::JustifyError& e) {
        EXPECT_STREQ(e.what(), "No text specified.");
    }
}

// Reads the two numbers and the direction from the options, but checks colour and font on a laid
// out word, which shows that the defaults reach the drawing.
TEST(Justify, DefaultsAreWhiteTwelveAndTheContentWidth) {
    JustifyOptions options;
    EXPECT_EQ(options.maxWidth, 544);
    EXPECT_EQ(options.fontSize, 12);
    EXPECT_FALSE(options.rtl);
    options.text = QStringLiteral("Ala");
    std::unique_ptr<Paragraph> p(widgets::justifyFull(options));
    const auto* word = p->lines().at(0).words.at(0);
    EXPECT_EQ(word->color(), QColor(Qt::white));
    EXPECT_EQ(word->font().pixelSize(), 12);
    EXPECT_EQ(word->font().family(), engine::TextItem::systemFont(12).family());
}

TEST(Justify, ColourComponentsGreyOrRedGreenBlue) {
    struct Case {
        std::vector<double> components;
        QColor expected;
    };
    // One component is a grey level, three are red, green and blue, and a fourth is the opacity.
    // Half opacity would be 127.5 of 255, so that expected colour is built from fractions and not
    // from whole bytes.
    const Case cases[] = {{{1}, QColor(255, 255, 255)},
                          {{0}, QColor(0, 0, 0)},
                          {{1, 0, 0}, QColor(255, 0, 0)},
                          {{0, 0, 1, 0.5}, QColor::fromRgbF(0, 0, 1, 0.5)}};
    for (const Case& c : cases) {
        JustifyOptions options;
        options.text = QStringLiteral("słowo");
        options.fillColor = c.components;
        std::unique_ptr<Paragraph> p(widgets::justifyFull(options));
        EXPECT_EQ(p->lines()[0].words[0]->color(), c.expected) << c.components.size();
    }
}

TEST(Justify, TextThatFitsIsOneLineWithSingleBlanks) {
    const auto p = set(QStringLiteral("Ala ma kota"));
    ASSERT_EQ(p->lines().size(), 1u);
    const auto& line = p->lines()[0];
    // A single line is also the last line, and the last line is never marked full, so its blanks
    // are not stretched.
    EXPECT_FALSE(line.full);
    ASSERT_EQ(line.words.size(), 3u);
    const double s = blankWidth(26);
    EXPECT_DOUBLE_EQ(left(line.words[0]), 0);
    // The edges are sums of floating point widths, hence a tolerance instead of exact equality.
    EXPECT_NEAR(left(line.words[1]), right(line.words[0]) + s, 1e-9);
    EXPECT_NEAR(left(line.words[2]), right(line.words[1]) + s, 1e-9);
    EXPECT_LT(right(line.words[2]), 544);
}

TEST(Justify, FullLinesRunFromZeroToTheWidthAndTheLastKeepsSingleBlanks) {
    // Three widths give different breaks of the same text. The assertion on three lines makes sure
    // that at least two full lines are examined each time.
    for (const double width : {504.0, 300.0, 180.0}) {
        const auto p = set(kLong, width);
        ASSERT_GE(p->lines().size(), 3u) << width;
        // Stops before the last line, which is checked separately below; this also keeps the look
        // at line i + 1 within range.
        for (std::size_t i = 0; i + 1 < p->lines().size(); ++i) {
            const auto& line = p->lines()[i];
            EXPECT_TRUE(line.full) << width << " line " << i;
            EXPECT_DOUBLE_EQ(left(line.words.front()), 0);
            // One word has no gap to stretch, so the right edge is tested from two words up.
            if (line.words.size() >= 2) {
                EXPECT_NEAR(right(line.words.back()), width, 1e-9) << width << " line " << i;
                // The next word would not have fitted with a single blank.
                const auto* next = p->lines()[i + 1].words.front();
                // The length of a line is the sum of its word widths without blanks. With three
                // words there are two blanks between them and one more before the next word, so
                // the blank is multiplied by the word count and not by the count less one.
                const double natural = line.length + blankWidth(26) * double(line.words.size());
                EXPECT_GT(natural + next->width(), width) << width << " line " << i;
            }
        }
        const auto& last = p->lines().back();
        EXPECT_FALSE(last.full);
        // Starts at the second word, since each step measures the gap to the word before.
        for (std::size_t k = 1; k < last.words.size(); ++k)
            EXPECT_NEAR(left(last.words[k]), right(last.words[k - 1]) + blankWidth(26), 1e-9);
        EXPECT_EQ(wordsOf(*p), kLongWords);
    }
}

TEST(Justify, RunsOfWhiteSpaceAreOneSeparation) {
    const auto plain = set(QStringLiteral("raz dwa trzy cztery"), 200);
    // The runs mix spaces, tabs, line feeds, a carriage return, a vertical tab and a form feed,
    // and also stand at both ends, where they must not produce an empty word or shift the first
    // one.
    const auto spaced = set(QStringLiteral("  raz \t\t dwa\n\n\r\ntrzy\v\f   cztery \n"), 200);
    ASSERT_EQ(wordsOf(*spaced), (QStringList{"raz", "dwa", "trzy", "cztery"}));
    ASSERT_EQ(plain->lines().size(), spaced->lines().size());
    for (std::size_t i = 0; i < plain->lines().size(); ++i)
        for (std::size_t k = 0; k < plain->lines()[i].words.size(); ++k)
            EXPECT_EQ(plain->lines()[i].words[k]->pos(), spaced->lines()[i].words[k]->pos());
    // Punctuation stays with its word; other spaces (no-break) are part of a word.
    EXPECT_EQ(widgets::splitWords(QStringLiteral("Tak, nie!\u00a0Może.")),
              (std::vector<QString>{"Tak,", "nie!\u00a0Może."}));
}

// The long word fits neither beside "ab" nor beside "cd", so the lines are "ab", the long word,
// and "cd ef". Its line still counts as full: the flag marks a line before the last, not one that
// ends at the width.
TEST(Justify, AWordWiderThanTheWidthStandsAloneAndRunsPast) {
    const auto p = set(QStringLiteral("ab Konstantynopolitańczykowianeczka cd ef"), 150);
    ASSERT_EQ(p->lines().size(), 3u);
    EXPECT_EQ(p->lines()[0].words.size(), 1u);
    const auto& wide = p->lines()[1];
    ASSERT_EQ(wide.words.size(), 1u);
    EXPECT_TRUE(wide.full);
    EXPECT_DOUBLE_EQ(left(wide.words[0]), 0);
    EXPECT_GT(right(wide.words[0]), 150);
    EXPECT_EQ(p->lines()[2].words.size(), 2u);
    // A full line of one word is not spread either.
    EXPECT_DOUBLE_EQ(left(p->lines()[0].words[0]), 0);
}

// Both directions must break the text alike; only the positions differ. Within a line the first
// word is at the right and the later ones follow towards zero.
TEST(Justify, RightToLeftMirrorsTheLines) {
    const auto ltr = set(kLong, 300);
    const auto rtl = set(kLong, 300, true);
    ASSERT_EQ(ltr->lines().size(), rtl->lines().size());
    for (std::size_t i = 0; i < rtl->lines().size(); ++i) {
        const auto& line = rtl->lines()[i];
        EXPECT_DOUBLE_EQ(right(line.words.front()), 300) << i;
        for (std::size_t k = 1; k < line.words.size(); ++k)
            EXPECT_LT(right(line.words[k]), left(line.words[k - 1])) << i;
        // The last line keeps single blanks and a lone word is not spread, so neither has to reach
        // the left edge.
        if (line.full && line.words.size() >= 2) {
            EXPECT_NEAR(left(line.words.back()), 0, 1e-9);
        }
        // The mirror image of the left-to-right line.
        for (std::size_t k = 0; k < line.words.size(); ++k)
            EXPECT_NEAR(right(line.words[k]), 300 - left(ltr->lines()[i].words[k]), 1e-9);
    }
}

// One height, taken from the first word, serves all lines, so the content height is a plain
// product and the lines touch without extra leading.
TEST(Justify, HeightIsLinesTimesTheFirstWordsHeight) {
    const auto p = set(kLong, 260);
    const double h = p->lines()[0].words[0]->height();
    EXPECT_DOUBLE_EQ(p->lineHeight(), h);
    EXPECT_DOUBLE_EQ(p->contentHeight(), h * double(p->lines().size()));
    EXPECT_NEAR(p->childrenBoundingRect().top(), 0, 1e-9);
    EXPECT_NEAR(p->childrenBoundingRect().height(), p->contentHeight(), 1e-9);
    // A word's y is the middle of its line: with a height of 30 the first line is at 15 and the
    // second at 45.
    for (std::size_t i = 0; i < p->lines().size(); ++i)
        for (const auto* w : p->lines()[i].words) EXPECT_DOUBLE_EQ(w->y(), h / 2 + h * double(i));
    EXPECT_NEAR(p->contentWidth(), 260, 1e-9);
}

// Words with marks above and below the letters must be measured by their advance in the drawing
// font. A width from another font or from the ink would make the line sums disagree with what is
// drawn.
TEST(Justify, MeasuresWithTheFontItDraws) {
    const auto p = set(QStringLiteral("Źdźbło żółwia"), 544, false, 26);
    const QFontMetricsF metrics(engine::TextItem::systemFont(26));
    for (const auto* w : p->lines()[0].words)
        EXPECT_DOUBLE_EQ(w->width(), metrics.horizontalAdvance(w->text()));
    // The blank between the two words is not part of the length.
    EXPECT_DOUBLE_EQ(p->lines()[0].length, metrics.horizontalAdvance(QStringLiteral("Źdźbło")) +
                                               metrics.horizontalAdvance(QStringLiteral("żółwia")));
}

TEST(Justify, TextWithoutWordsIsAnEmptyParagraph) {
    // A null string and one of nothing but white space both give no lines, and the height is zero
    // although there is no first word to take it from.
    for (const QString& text : {QString(), QStringLiteral(" \t\n\r\v\f ")}) {
        const auto p = set(text);
        EXPECT_TRUE(p->lines().empty());
        EXPECT_TRUE(p->childItems().isEmpty());
        EXPECT_EQ(p->contentHeight(), 0);
    }
}

TEST(Justify, PolishKeepsAOneLetterWordWithTheWordAfterIt) {
    const QString text = QStringLiteral(
        "Ona i on, w domu i w pracy, z uśmiechem a z troską, o świcie u siebie: zawsze razem i w "
        "zgodzie, a w trudnych chwilach z sercem na dłoni i o krok przed kłopotem.");
    const QStringList words = {
        "Ona",       "i",  "on,",   "w",        "domu", "i",      "w",        "pracy,",   "z",
        "uśmiechem", "a",  "z",     "troską,",  "o",    "świcie", "u",        "siebie:",  "zawsze",
        "razem",     "i",  "w",     "zgodzie,", "a",    "w",      "trudnych", "chwilach", "z",
        "sercem",    "na", "dłoni", "i",        "o",    "krok",   "przed",    "kłopotem."};
    // Tells whether a line before the last ends on a single character. The last line is left out
    // because no word follows it there. A word with a comma, such as "on,", is longer than one and
    // does not count.
    auto endsOnOneLetter = [](const Paragraph& p) {
        for (std::size_t i = 0; i + 1 < p.lines().size(); ++i)
            if (p.lines()[i].words.back()->text().size() == 1) return true;
        return false;
    };
    bool plainEndedOnOne = false;
    for (double width = 240; width <= 520; width += 7) {
        SCOPED_TRACE(width);
        JustifyOptions options;
        options.text = text;
        options.maxWidth = width;
        options.fontSize = 26;
        // The temporary pointer lives until the end of the full expression, so the paragraph is
        // still there while the lambda reads it.
        plainEndedOnOne |=
            endsOnOneLetter(*std::unique_ptr<Paragraph>(widgets::justifyFull(options)));
        // The same options are used again with just this switch changed, so a difference between
        // the two paragraphs comes from the tie rule.
        options.polish = true;
        const std::unique_ptr<Paragraph> p(widgets::justifyFull(options));
        EXPECT_FALSE(endsOnOneLetter(*p));
        EXPECT_EQ(wordsOf(*p), words);
        for (const auto& line : p->lines()) {
            // Never over the width: the tied pair moved down whole.
            EXPECT_LE(right(line.words.back()), width + 1e-9);
            // Compares addresses to recognise the last line, which works because line is a
            // reference into the list and not a copy.
            if (&line != &p->lines().back() && line.words.size() >= 2) {
                EXPECT_NEAR(right(line.words.back()), width, 1e-9);
            }
        }
    }
    // Without the Polish rule some of those widths do leave one at a line end.
    EXPECT_TRUE(plainEndedOnOne);
}

TEST(Justify, PolishTieGivesWayWhenThePairCannotShareALine) {
    // "w" and a word as wide as the line: the pair cannot fit, so "w" stays where it is.
    JustifyOptions options;
    options.text = QStringLiteral("idę w Konstantynopolitańczykowianeczka");
    options.fontSize = 26;
    // The width is exactly that of the long word, which therefore fits alone on the second line,
    // while "w" and a blank before it would be too much. Pushing "w" down regardless would need a
    // third line.
    options.maxWidth =
        engine::TextItem(QStringLiteral("Konstantynopolitańczykowianeczka"), 26).width();
    options.polish = true;
    const std::unique_ptr<Paragraph> p(widgets::justifyFull(options));
    ASSERT_EQ(p->lines().size(), 2u);
    EXPECT_EQ(p->lines()[0].words.back()->text(), "w");
}

// Widths that are huge, infinite, negative, zero or not a number must still give all the words
// with usable positions. The large ones put everything on one line; the others put each word on
// its own.
TEST(Justify, AnyWidthGivesAParagraph) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        double width;
        bool oneLine;  // else a word a line
    };
    for (const Case c : {Case{1e12, true}, Case{inf, true}, Case{99999999, true}, Case{nan, false},
                         Case{-inf, false}, Case{-5, false}, Case{0, false}}) {
        // Right to left matters here because positions are counted from the width, so an infinite
        // or undefined width could carry straight into x.
        for (const bool rtl : {false, true}) {
            SCOPED_TRACE(std::to_string(c.width) + (rtl ? " rtl" : ""));
            const auto p = set(kLong, c.width, rtl);
            EXPECT_EQ(wordsOf(*p), kLongWords);
            EXPECT_EQ(p->lines().size(), c.oneLine ? 1u : std::size_t(kLongWords.size()));
            EXPECT_TRUE(std::isfinite(p->contentHeight()));
            for (const auto& line : p->lines())
                for (const auto* w : line.words) {
                    EXPECT_TRUE(std::isfinite(w->x()) && std::isfinite(w->y()))
                        << w->text().toStdString();
                }
        }
    }
}

namespace {

// Unlike wordsOf(), which returns the two parts of a hyphenated word separately, this puts them
// together again with the source words as a guide, so that the result can be compared with
// splitWords().
QStringList joinedWords(const Paragraph& p, const std::vector<QString>& source) {
    return support::joinedWords(support::linesOf(p), source);
}

}  // namespace

TEST(JustifyWhole, EveryLineButTheLastIsSpreadAndTheTieRulesHold) {
    // The text brings together what the rules must handle: one-letter words, dashes standing as
    // words of their own, a hyphenated compound, long words that can be divided, and a number.
    const QString text = QStringLiteral(
        "Ona i on – w domu i w pracy, z uśmiechem a z troską – biało-czerwony sztandar "
        "filozofii, spontaniczność Koziorożca i nieprzewidywalność Wodnika, o świcie u siebie: "
        "zawsze razem i w zgodzie, a w trudnych chwilach z sercem na dłoni i o krok przed "
        "kłopotem w 2027 roku.");
    const auto words = widgets::splitWords(text);
    int broken = 0;
    for (double width = 220; width <= 520; width += 11) {
        SCOPED_TRACE(width);
        JustifyOptions options;
        options.text = text;
        options.maxWidth = width;
        options.fontSize = 26;
        options.polish = true;
        options.wholeParagraph = true;
        options.hyphenate = true;
        const std::unique_ptr<Paragraph> p(widgets::justifyFull(options));
        const auto& lines = p->lines();
        // Has to stop the test when it fails, since lines.size() - 2 below would wrap round to a
        // huge index for a single line.
        ASSERT_GE(lines.size(), 2u);
        EXPECT_EQ(joinedWords(*p, words), QStringList(words.begin(), words.end()));
        int inARow = 0;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const auto& line = lines[i];
            const bool last = i + 1 == lines.size();
            EXPECT_EQ(line.full, !last);
            if (!last && line.words.size() >= 2) {
                EXPECT_NEAR(right(line.words.back()), width, 1e-9);
            }
            EXPECT_DOUBLE_EQ(left(line.words.front()), 0);
            // In Polish no one-letter word ends a line; no line starts with a dash.
            if (!last) {
                EXPECT_FALSE(widgets::isPolishOneLetterWord(line.words.back()->text()));
            }
            // The first line is exempt because a text may itself begin with a dash.
            EXPECT_FALSE(i > 0 && widgets::isDash(line.words.front()->text()));
            // Counts broken lines that follow one another and starts again at an unbroken one; two
            // in a row are allowed, three are not.
            inARow = line.broken ? inARow + 1 : 0;
            EXPECT_LE(inARow, 2);
            broken += line.broken;
            // A number never breaks; a broken word's head ends with a hyphen.
            if (line.broken) {
                EXPECT_TRUE(line.words.back()->text().endsWith('-'));
                EXPECT_FALSE(line.words.back()->text().contains(QStringLiteral("20")));
            }
        }
        // Never on the line before the last.
        EXPECT_FALSE(lines[lines.size() - 2].broken);
        EXPECT_FALSE(lines.back().broken);
    }
    // Without a single hyphenated line in the sweep, the checks inside line.broken would not have
    // run at all.
    EXPECT_GT(broken, 0);
}

// When a compound is divided at its own hyphen, Polish writes the hyphen again at the start of the
// next line, giving "biało-" and "-czerwony"; English gives "well-" and "known".
TEST(JustifyWhole, APolishCompoundRepeatsItsHyphenAndEnglishDoesNot) {
    struct Case {
        const char* text;
        bool polish;
        const char* head;
        const char* tail;
    };
    const Case cases[] = {
        {"Sztandar jest biało-czerwony i wisi nad bramą całe lato.", true, "biało-", "-czerwony"},
        {"The banner is a well-known sight above the old gate.", false, "well-", "known"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        bool found = false;
        // Some width breaks the compound at its hyphen.
        for (double width = 150; width <= 420 && !found; width += 1) {
            JustifyOptions options;
            options.text = QString::fromUtf8(c.text);
            options.maxWidth = width;
            options.fontSize = 26;
            options.polish = c.polish;
            options.wholeParagraph = true;
            options.hyphenate = true;
            const std::unique_ptr<Paragraph> p(widgets::justifyFull(options));
            for (std::size_t i = 0; i + 1 < p->lines().size(); ++i) {
                const auto& line = p->lines()[i];
                // Skips lines broken inside some other word or at another place in the compound.
                if (!line.broken || line.words.back()->text() != QString::fromUtf8(c.head))
                    continue;
                EXPECT_EQ(p->lines()[i + 1].words.front()->text(), QString::fromUtf8(c.tail));
                found = true;
            }
        }
        EXPECT_TRUE(found);
    }
}

// Counts, over the same widths, how often the last line holds a single word. The second layout has
// both wholeParagraph and hyphenate on, so the comparison is between greedy filling and the two
// together.
TEST(JustifyWhole, AShortLastWordGoesUpMoreOftenThanGreedyFillingLetsIt) {
    // "razem." alone on the last line is what greedy filling gives at some width.
    const QString text = QStringLiteral(
        "Ona i on, w domu i w pracy, z uśmiechem a z troską, o świcie u siebie: zawsze razem.");
    const auto words = widgets::splitWords(text);
    int greedyAlone = 0;
    int wholeAlone = 0;
    for (double width = 200; width <= 520; width += 5) {
        JustifyOptions options;
        options.text = text;
        options.maxWidth = width;
        options.fontSize = 26;
        options.polish = true;
        const std::unique_ptr<Paragraph> greedy(widgets::justifyFull(options));
        // The comparison yields 0 or 1 and is added up. A paragraph of one line is not counted.
        greedyAlone += greedy->lines().size() >= 2 && greedy->lines().back().words.size() == 1;
        options.wholeParagraph = true;
        options.hyphenate = true;
        const std::unique_ptr<Paragraph> whole(widgets::justifyFull(options));
        wholeAlone += whole->lines().size() >= 2 && whole->lines().back().words.size() == 1;
        EXPECT_EQ(joinedWords(*whole, words), QStringList(words.begin(), words.end())) << width;
    }
    EXPECT_GT(greedyAlone, 0);
    // Asks for fewer cases, not for none: a lone last word may remain where the other breaks would
    // be worse. The check before it makes sure there was something to improve.
    EXPECT_LT(wholeAlone, greedyAlone);
}
