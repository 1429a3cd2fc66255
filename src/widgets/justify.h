#pragma once

#include "engine/stage/items.h"

#include <QFont>
#include <QString>
#include <QStringList>

#include <optional>
#include <stdexcept>
#include <vector>

namespace widgets {

// Options of a justified paragraph; justifyFull fills in the defaults.
struct JustifyOptions {
    std::optional<QString> text;  // required
    double maxWidth = 544;
    std::optional<QFont> font;  // the system font when empty
    double fontSize = 12;
    // Colour components from 0 to 1: one is a grey level, two grey and alpha, three red, green
    // and blue, four with alpha.
    std::vector<double> fillColor = {1};
    bool rtl = false;
    // Polish typesetting: no one-letter word ends a line. In every language no line starts
    // with a dash (tiedWords).
    bool polish = false;
    // The breaks chosen for the whole paragraph at once: the set of least total badness
    // (Knuth and Plass), so that every line is spread about evenly, with penalties for a
    // broken word, for two broken lines in a row and for a last line of one word; the tied
    // words stay together. Without it lines are filled greedily, one after the other.
    bool wholeParagraph = false;
    // With wholeParagraph: words may be broken at line ends by the patterns of the
    // paragraph's language (Polish when polish, else British English; see Hyphenator), at most
    // two lines in a row and never on the line before the last. A broken word is two text
    // objects ("fi-" and "lozofią").
    bool hyphenate = false;
};

// Raised for a paragraph without text: "No text specified."
class JustifyError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

// A justified paragraph: one text object per word, the box maxWidth wide with its top-left
// corner at the group's origin.
class Paragraph : public engine::Node {
    Q_OBJECT
public:
    explicit Paragraph(QGraphicsItem* parent = nullptr) : Node(parent) {}
    struct Line {
        std::vector<engine::TextItem*> words;
        double length = 0;    // measured widths of the words, blanks not counted
        bool full = false;    // ended because the next word did not fit (every line but the
                              // last when the paragraph is broken as a whole)
        bool broken = false;  // it ends on the head of a word that goes on on the next line
    };
    const std::vector<Line>& lines() const { return lines_; }
    // The paragraph's words as the text has them, a word broken across two lines whole: what
    // anything that reads the paragraph is given.
    const QStringList& words() const { return words_; }
    double lineHeight() const { return lineHeight_; }
    double contentWidth() const { return contentWidth_; }
    double contentHeight() const { return lineHeight_ * double(lines_.size()); }

private:
    friend Paragraph* justifyFull(const JustifyOptions& options, QGraphicsItem* parent);
    std::vector<Line> lines_;
    QStringList words_;
    double lineHeight_ = 0;
    double contentWidth_ = 0;
};

// Sets the text as a paragraph that fits maxWidth: lines are filled greedily (or broken as a
// whole, wholeParagraph) and every full line is spread to end exactly at maxWidth (at 0
// right-to-left); the last line keeps single blanks. A text without a single word gives an empty
// paragraph of height 0. Any width gives a paragraph: one that is no number counts as 0 (a word a
// line), and widths are held between 0 and a million units. Throws JustifyError without text.
Paragraph* justifyFull(const JustifyOptions& options, QGraphicsItem* parent = nullptr);

// The words of a text: maximal runs of anything but blank, tab, line feed, carriage return,
// vertical tab and form feed.
std::vector<QString> splitWords(const QString& text);

}  // namespace widgets
