#include "widgets/justify.h"

#include "engine/access/access.h"

#include "widgets/hyphenation.h"
#include "widgets/typesetting.h"

#include <QFontMetricsF>
#include <QHash>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>

namespace widgets {

namespace {

constexpr double kWidestLine = 1e6;

using NewWord = std::function<engine::TextItem*(const QString&, const QFont&)>;

QColor colorOf(const std::vector<double>& c) {
    auto at = [&c](std::size_t i) { return std::clamp(c[i], 0.0, 1.0); };
    switch (c.size()) {
        case 1:
            return QColor::fromRgbF(at(0), at(0), at(0));
        case 2:
            return QColor::fromRgbF(at(0), at(0), at(0), at(1));
        case 3:
            return QColor::fromRgbF(at(0), at(1), at(2));
        case 4:
            return QColor::fromRgbF(at(0), at(1), at(2), at(3));
        default:
            return Qt::white;
    }
}

// Fills lines one word at a time, as long as the next word fits.
void fillGreedily(const std::vector<QString>& words, bool polish, const QFont& font, double blank,
                  double maxWidth, const NewWord& newWord, std::vector<Paragraph::Line>& lines) {
    // Lines are broken and spread with each word's own measured width: the font may give
    // a string another width the second time it measures it (it settles on a fallback for
    // control characters), so a width taken apart from the word could miss the line end.
    std::vector<engine::TextItem*> items;
    std::vector<double> widths;
    for (const QString& word : words) {
        auto* item = newWord(word, font);
        items.push_back(item);
        widths.push_back(item->width());
    }
    // Tied words (no dash starts a line, in Polish no one-letter word ends one) go to the
    // next line together, as a no-break space would have them, unless they cannot share
    // any line.
    auto tied = [&](std::size_t i) {
        return i + 1 < words.size() && tiedWords(words[i], words[i + 1], polish);
    };

    double cursor = 99999999;
    for (std::size_t i = 0; i < words.size(); ++i) {
        double need = widths[i];
        if (i == 0 || !tied(i - 1)) {
            double run = widths[i];
            for (std::size_t k = i; tied(k); ++k) run += blank + widths[k + 1];
            if (run <= maxWidth) need = run;
        }
        // Written so that a line opens for every word when the width is no number.
        if (lines.empty() || !(cursor + need <= maxWidth)) {
            if (!lines.empty()) lines.back().full = true;
            lines.emplace_back();
            cursor = 0;
        }
        lines.back().words.push_back(items[i]);
        lines.back().length += widths[i];
        cursor += widths[i] + blank;
    }
}

// What the whole-paragraph breaker weighs, in TeX's terms: demerits are (line penalty +
// badness)² + penalty², badness 100 r³ for a line whose blanks are stretched or shrunk by r
// of what they may give.
constexpr double kStretch = 1.0;  // a blank may grow by a whole blank (r = 1 at two blanks)
constexpr double kShrink = 0.33;  // and shrink by a third of one
// What the letters of a line may give where its blanks alone would leave a hole or crowd the
// words, per letter, in parts of the font's size: a trace of tracking no reader sees, which
// keeps the blanks of a narrow column within two.
constexpr double kLooserLetters = 0.03;
constexpr double kTighterLetters = 0.015;
// The blanks of a spread line take this much before its letters give anything.
constexpr double kBlanksFirst = 0.4;
// Where even so a line would be spread beyond three blanks (the first line of a paragraph has
// no breaks before it to choose from), its letters may give this much more.
constexpr double kLoosestLetters = 0.08;
constexpr double kMostBlanks = 2.95;
constexpr double kLinePenalty = 10;
constexpr double kWorstBadness = 10000;
constexpr double kHyphenPenalty = 50;
// A break that leaves two letters on a line or takes two to the next ("pa-ra", "Wo-da").
constexpr double kShortPiece = 1e5;
constexpr double kDoubleHyphenDemerits = 10000;
constexpr double kFitnessDemerits = 10000;
// A line whose letters give all they may.
constexpr double kTrackingDemerits = 10000;
// A line spread beyond two blanks, and beyond three.
constexpr double kBeyondTwoBlanks = 1e6;
constexpr double kBeyondThreeBlanks = 1e8;
// A tied pair parted, only where the two cannot share a line.
constexpr double kTieDemerits = 1e13;
// A line of one word but the last: the worst of all.
constexpr double kLoneWord = 1e10;
// A last line of a single word.
constexpr double kLoneLastWord = 5e7;
constexpr int kMostBrokenInARow = 2;

// A place where a line may end: before a word (at 0), or inside one, at characters kept.
struct Breakpoint {
    std::size_t word = 0;
    qsizetype at = 0;
    bool tied = false;        // before a word tied to the one before it
    bool shortPiece = false;  // inside a word, leaving two letters or fewer on one side
};

int lettersIn(const QString& text) {
    return int(std::count_if(text.begin(), text.end(), [](QChar c) { return c.isLetter(); }));
}

// How a full line of the given words is spread: the tracking of its letters and the blank
// between its words.
struct Spread {
    double tracking = 0;
    double gap = 0;
};

Spread spreadOf(double length, qsizetype letters, double gaps, double blank, double maxWidth,
                double size) {
    Spread out;
    if (gaps <= 0 || letters <= 0) return out;
    const double slack = maxWidth - length - gaps * blank;
    if (slack > gaps * blank * kBlanksFirst) {
        const double rest = slack - gaps * blank * kBlanksFirst;
        out.tracking = std::min(kLooserLetters * size, rest / double(letters));
        const double beyond =
            maxWidth - length - out.tracking * double(letters) - gaps * blank * kMostBlanks;
        if (beyond > 0)
            out.tracking =
                std::min(kLoosestLetters * size, out.tracking + beyond / double(letters));
    } else if (slack < -gaps * blank * kShrink) {
        const double rest = -slack - gaps * blank * kShrink;
        out.tracking = -std::min(kTighterLetters * size, rest / double(letters));
    }
    out.gap = (maxWidth - length - out.tracking * double(letters)) / gaps;
    return out;
}

// TeX's fitness classes: very loose, loose, decent, tight. Neighbouring lines more than one
// class apart cost kFitnessDemerits.
int fitnessOf(double r) {
    if (r > 1) return 0;
    if (r > 0.5) return 1;
    if (r >= -0.5) return 2;
    return 3;
}

// Breaks the paragraph where the total demerits are least (Knuth and Plass), over every
// place a line may end; a line may hold a broken word's tail, whole words and another word's
// head.
void breakWhole(const std::vector<QString>& words, const JustifyOptions& options, const QFont& font,
                double blank, double maxWidth, const NewWord& newWord,
                std::vector<Paragraph::Line>& lines) {
    if (words.empty()) return;
    const Hyphenator* hyphenator =
        options.hyphenate ? Hyphenator::forLanguage(options.polish ? HyphenLanguage::Polish
                                                                   : HyphenLanguage::English)
                          : nullptr;
    std::vector<Breakpoint> points{{0, 0, false}};
    for (std::size_t i = 0; i < words.size(); ++i) {
        if (i > 0) points.push_back({i, 0, tiedWords(words[i - 1], words[i], options.polish)});
        if (hyphenator)
            for (const qsizetype at : hyphenator->breaks(words[i])) {
                const bool shortPiece =
                    std::min(lettersIn(words[i].left(at)), lettersIn(words[i].mid(at))) <= 2;
                points.push_back({i, at, false, shortPiece});
            }
    }
    points.push_back({words.size(), 0, false});
    const std::size_t end = points.size() - 1;

    const QFontMetricsF metrics(font);
    QHash<QString, double> measured;
    auto widthOf = [&](const QString& text) {
        auto found = measured.constFind(text);
        if (found != measured.constEnd()) return *found;
        return *measured.insert(text, metrics.horizontalAdvance(text));
    };
    auto pieceOf = [&](std::size_t word, qsizetype from, qsizetype to) {
        const QString& w = words[word];
        if (from == 0 && to == w.size()) return w;
        return hyphenator ? hyphenator->piece(w, from, to) : w.mid(from, to - from);
    };
    // The pieces of a line from one place to a later one.
    auto lineOf = [&](std::size_t a, std::size_t b) {
        std::vector<QString> pieces;
        const Breakpoint& from = points[a];
        const Breakpoint& to = points[b];
        const std::size_t last = to.at > 0 ? to.word : to.word - 1;
        for (std::size_t k = from.word; k <= last; ++k)
            pieces.push_back(pieceOf(k, k == from.word ? from.at : 0,
                                     k == last && to.at > 0 ? to.at : words[k].size()));
        return pieces;
    };
    // What the breaker weighs of a line: its length, letters and pieces, from widths measured
    // once (a word whole, and each head and tail of a broken one).
    struct Shape {
        double length = 0;
        qsizetype letters = 0;
        std::size_t pieces = 0;
    };
    std::vector<double> sumOfWords{0};  // widths of the words before each one
    std::vector<qsizetype> lettersBefore{0};
    for (const QString& w : words) {
        sumOfWords.push_back(sumOfWords.back() + widthOf(w));
        lettersBefore.push_back(lettersBefore.back() + w.size());
    }
    struct Measured {
        double width = 0;
        qsizetype letters = 0;
    };
    auto measure = [&](const QString& piece) { return Measured{widthOf(piece), piece.size()}; };
    std::vector<Measured> heads(points.size());
    std::vector<Measured> tails(points.size());
    for (std::size_t p = 0; p < points.size(); ++p) {
        if (points[p].at == 0) continue;
        const QString& w = words[points[p].word];
        heads[p] = measure(pieceOf(points[p].word, 0, points[p].at));
        tails[p] = measure(pieceOf(points[p].word, points[p].at, w.size()));
    }
    auto shapeOf = [&](std::size_t a, std::size_t b) {
        const Breakpoint& from = points[a];
        const Breakpoint& to = points[b];
        const std::size_t last = to.at > 0 ? to.word : to.word - 1;
        Shape shape;
        shape.pieces = last - from.word + 1;
        if (from.at > 0 && to.at > 0 && from.word == to.word) {
            // The middle of a word broken twice.
            const Measured m = measure(pieceOf(from.word, from.at, to.at));
            return Shape{m.width, m.letters, 1};
        }
        // The whole words, then the ends put right.
        shape.length = sumOfWords[last + 1] - sumOfWords[from.word];
        shape.letters = lettersBefore[last + 1] - lettersBefore[from.word];
        if (from.at > 0) {
            shape.length += tails[a].width - (sumOfWords[from.word + 1] - sumOfWords[from.word]);
            shape.letters += tails[a].letters - words[from.word].size();
        }
        if (to.at > 0) {
            shape.length += heads[b].width - (sumOfWords[last + 1] - sumOfWords[last]);
            shape.letters += heads[b].letters - words[last].size();
        }
        return shape;
    };

    struct State {
        double demerits = std::numeric_limits<double>::infinity();
        std::size_t from = 0;
        int fromRun = 0;
        int fromFitness = 0;
    };
    constexpr int kFitnesses = 4;
    constexpr int kRuns = kMostBrokenInARow + 1;
    // best[point][broken lines in a row ending there][fitness of the line ending there]
    std::vector<std::array<std::array<State, kFitnesses>, kRuns>> best(points.size());
    best[0][0][2].demerits = 0;
    for (std::size_t a = 0; a < end; ++a) {
        const auto& from = best[a];
        const bool reached = std::any_of(from.begin(), from.end(), [](const auto& fits) {
            return std::any_of(fits.begin(), fits.end(),
                               [](const State& s) { return std::isfinite(s.demerits); });
        });
        if (!reached) continue;
        for (std::size_t b = a + 1; b <= end; ++b) {
            const Shape shape = shapeOf(a, b);
            const double length = shape.length;
            const qsizetype letters = shape.letters;
            const std::size_t pieces = shape.pieces;
            const double gaps = double(pieces) - 1;
            const bool last = b == end;
            const double tightest = last ? length + gaps * blank
                                         : length + gaps * blank * (1 - kShrink) -
                                               double(letters) * kTighterLetters * font.pixelSize();
            if (pieces >= 2 && tightest > maxWidth) break;
            // What the line costs whatever came before it.
            double demerits = 0;
            int fitness = 2;
            if (last) {
                // No word is broken on the line before the last.
                if (points[a].at > 0) continue;
                demerits = kLinePenalty * kLinePenalty;
                if (pieces == 1 && a > 0) demerits += kLoneLastWord;
            } else {
                double badness = kWorstBadness;
                double r = 10;  // a line of one word cannot be spread
                if (pieces < 2) demerits += kLoneWord;
                if (pieces >= 2) {
                    const Spread spread =
                        spreadOf(length, letters, gaps, blank, maxWidth, font.pixelSize());
                    const double gap = spread.gap;
                    auto ratio = [&](double g) {
                        return g >= blank ? (g - blank) / (blank * kStretch)
                                          : (g - blank) / (blank * kShrink);
                    };
                    badness = std::min(kWorstBadness, 100 * std::pow(std::abs(ratio(gap)), 3));
                    // Tracking is spent sparingly, and neighbouring lines are alike in how
                    // loose they are before it.
                    const double tracked =
                        spread.tracking / (kLooserLetters * double(font.pixelSize()));
                    demerits += kTrackingDemerits * tracked * tracked;
                    r = ratio((maxWidth - length) / gaps);
                    // Past two blanks a line shows a hole, past three only where nothing
                    // else can be had; the further past, the worse.
                    const double blanks = gap / blank;
                    if (blanks > 2) demerits += kBeyondTwoBlanks * (1 + blanks - 2);
                    if (blanks > 3) demerits += kBeyondThreeBlanks * (1 + blanks - 3);
                }
                fitness = fitnessOf(r);
                demerits += (kLinePenalty + badness) * (kLinePenalty + badness);
                if (points[b].at > 0)
                    demerits +=
                        kHyphenPenalty * kHyphenPenalty + (points[b].shortPiece ? kShortPiece : 0);
                else if (points[b].tied)
                    demerits += kTieDemerits;
            }
            const bool broken = !last && points[b].at > 0;
            for (int run = 0; run < kRuns; ++run) {
                const int nextRun = broken ? run + 1 : 0;
                if (nextRun > kMostBrokenInARow) continue;
                for (int fit = 0; fit < kFitnesses; ++fit) {
                    const double before = from[std::size_t(run)][std::size_t(fit)].demerits;
                    if (!std::isfinite(before)) continue;
                    double total = before + demerits;
                    if (broken && run > 0) total += kDoubleHyphenDemerits;
                    if (!last && std::abs(fitness - fit) > 1) total += kFitnessDemerits;
                    State& s = best[b][std::size_t(nextRun)][std::size_t(fitness)];
                    if (total < s.demerits) s = {total, a, run, fit};
                }
            }
        }
    }

    // The cheapest way to the end, followed back.
    int run = 0;
    int fit = 0;
    for (int r = 0; r < kRuns; ++r)
        for (int f = 0; f < kFitnesses; ++f)
            if (best[end][std::size_t(r)][std::size_t(f)].demerits <
                best[end][std::size_t(run)][std::size_t(fit)].demerits) {
                run = r;
                fit = f;
            }
    std::vector<std::size_t> chosen{end};
    for (std::size_t b = end; b > 0;) {
        const State& s = best[b][std::size_t(run)][std::size_t(fit)];
        b = s.from;
        run = s.fromRun;
        fit = s.fromFitness;
        chosen.push_back(b);
    }
    std::reverse(chosen.begin(), chosen.end());
    for (std::size_t k = 0; k + 1 < chosen.size(); ++k) {
        Paragraph::Line& line = lines.emplace_back();
        const std::vector<QString> pieces = lineOf(chosen[k], chosen[k + 1]);
        double length = 0;
        qsizetype letters = 0;
        for (const QString& p : pieces) {
            length += widthOf(p);
            letters += p.size();
        }
        const bool full = k + 2 < chosen.size();
        const double tracking = full ? spreadOf(length, letters, double(pieces.size()) - 1, blank,
                                                maxWidth, font.pixelSize())
                                           .tracking
                                     : 0;
        QFont tracked = font;
        if (tracking != 0) tracked.setLetterSpacing(QFont::AbsoluteSpacing, tracking);
        for (const QString& piece : pieces) {
            engine::TextItem* item = newWord(piece, tracked);
            line.words.push_back(item);
            line.length += item->width();
        }
        line.full = full;
        line.broken = points[chosen[k + 1]].at > 0;
    }
}

}  // namespace

std::vector<QString> splitWords(const QString& text) {
    std::vector<QString> words;
    qsizetype start = -1;
    for (qsizetype i = 0; i <= text.size(); ++i) {
        const bool blank = i == text.size() || isBlank(text[i]);
        if (!blank && start < 0) start = i;
        if (blank && start >= 0) {
            words.push_back(text.mid(start, i - start));
            start = -1;
        }
    }
    return words;
}

Paragraph* justifyFull(const JustifyOptions& options, QGraphicsItem* parent) {
    if (!options.text) throw JustifyError("No text specified.");
    QFont font = options.font.value_or(engine::TextItem::systemFont(options.fontSize));
    font.setPixelSize(std::max(1, int(std::lround(options.fontSize))));
    // Any width gives a paragraph: no number counts as 0 (a word a line), and no line is set
    // wider than any screen could show, so every position stays a number.
    const double maxWidth =
        std::isnan(options.maxWidth) ? 0.0 : std::clamp(options.maxWidth, 0.0, kWidestLine);
    const QColor color = colorOf(options.fillColor);
    const bool rtl = options.rtl;

    auto* paragraph = new Paragraph(parent);
    // A screen reader reads the paragraph whole, not word by word.
    engine::setAccess(paragraph,
                      engine::AccessInfo(QAccessible::StaticText, options.text->simplified()));
    auto& lines = paragraph->lines_;
    {
        // A scratch object measures the blank in the paragraph's font.
        auto scratch = std::make_unique<engine::TextItem>(QStringLiteral(" "), options.fontSize);
        scratch->setFont(font);
        const double blank = scratch->width();

        const std::vector<QString> words = splitWords(*options.text);
        paragraph->words_ = QStringList(words.begin(), words.end());
        // A new word of the paragraph, as every word is drawn.
        auto word = [&](const QString& text, const QFont& itsFont) {
            auto* item = new engine::TextItem(text, options.fontSize, paragraph);
            item->setFont(itsFont);
            item->setColor(color);
            item->setAnchor(rtl ? engine::Anchor::Right : engine::Anchor::Left);
            return item;
        };
        if (options.wholeParagraph)
            breakWhole(words, options, font, blank, maxWidth, word, lines);
        else
            fillGreedily(words, options.polish, font, blank, maxWidth, word, lines);

        if (lines.empty()) return paragraph;
        const double h = lines.front().words.front()->height();
        paragraph->lineHeight_ = h;
        double y = h / 2;
        for (const Paragraph::Line& line : lines) {
            double gap = blank;
            const auto n = double(line.words.size());
            if (line.full && line.words.size() >= 2) gap = (maxWidth - line.length) / (n - 1);
            double x = rtl ? maxWidth : 0;
            for (engine::TextItem* word : line.words) {
                word->setPos(x, y);
                const double step = word->width() + gap;
                x += rtl ? -step : step;
            }
            y += h;
        }
        paragraph->contentWidth_ = paragraph->childrenBoundingRect().width();
    }
    return paragraph;
}

}  // namespace widgets
