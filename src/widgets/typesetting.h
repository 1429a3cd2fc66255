#pragma once

#include <QChar>
#include <QFont>
#include <QString>

namespace widgets {

// What separates words: blank, tab, line feed, carriage return, vertical tab and form feed. A
// no-break space is part of a word.
bool isBlank(QChar c);

// Polish typesetting keeps a one-letter word (a, i, o, u, w, z, in either case) off the end of
// a line: it goes down with the word after it.
bool isPolishOneLetterWord(const QString& word);

// A dash standing alone as a word: the en dash, the em dash, or a hyphen set as a dash.
bool isDash(const QString& word);

// Whether a line may not break between two neighbouring words: in any language no line starts
// with a dash, which stays with the word before it, and in Polish no line ends on a one-letter
// word. The one rule that justified paragraphs and wrapped texts follow.
bool tiedWords(const QString& before, const QString& after, bool polish);

// The text with the blanks between each two tied words (tiedWords) replaced by one no-break
// space, for a text that Qt wraps. Only blanks inside a line are replaced: words around a tab
// or a line feed, and a word at the start or the end of the text, are left as they stand.
QString tieWords(const QString& text, bool polish);

// The width at which a centred text wrapped in a box of the given width sets in balanced lines:
// the least that keeps as many lines, so that the last is about as long as the others (as CSS's
// text-wrap: balance sets them); where as many lines would still end on a single word, the
// widest that sets one line more and does not. The width itself for a text of one line.
double balancedWidth(const QString& text, const QFont& font, double width);

}  // namespace widgets
