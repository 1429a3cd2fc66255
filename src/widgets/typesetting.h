#pragma once

#include <QChar>
#include <QString>

namespace widgets {

// What separates words: blank, tab, line feed, carriage return, vertical tab and form feed. A
// no-break space is part of a word.
bool isBlank(QChar c);

// Polish typesetting keeps a one-letter word (a, i, o, u, w, z, in either case) off the end of
// a line: it goes down with the word after it.
bool isPolishOneLetterWord(const QString& word);

// The text with each such word tied to the word after it by a no-break space in place of the
// blanks between them, for a text that Qt wraps. A word at a line's end, before a line feed or
// at the end of the text, is left as it stands.
QString tiePolishOneLetterWords(const QString& text);

}  // namespace widgets
