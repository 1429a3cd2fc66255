/*
 * Walks a text as alternating runs of words and blanks, and joins two neighbours with a no-break
 * space where tiedWords, the rule built on the dash and one-letter checks, finds that they belong
 * on one line.
 */
#include "widgets/typesetting.h"

namespace widgets {

bool isBlank(QChar c) {
    switch (c.unicode()) {
        case ' ':
        case '\t':
        case '\n':
        case '\r':
        case '\v':
        case '\f':
            return true;
        default:
            return false;
    }
}

bool isPolishOneLetterWord(const QString& word) {
    return word.size() == 1 && QStringLiteral("aiouwzAIOUWZ").contains(word[0]);
}

bool isDash(const QString& word) {
    return word.size() == 1 && QStringLiteral("\u2013\u2014-").contains(word[0]);
}

bool tiedWords(const QString& before, const QString& after, bool polish) {
    return isDash(after) || (polish && isPolishOneLetterWord(before));
}

QString tieWords(const QString& text, bool polish) {
    QString out;
    out.reserve(text.size());
    const qsizetype n = text.size();
    QString before;  // the word that ends where the blanks start, empty at the text's start
    qsizetype i = 0;
    while (i < n) {
        qsizetype end = i;
        if (!isBlank(text[i])) {
            while (end < n && !isBlank(text[end])) ++end;
            before = text.mid(i, end - i);
            out += before;
            i = end;
            continue;
        }
        // One tab or line feed anywhere in the run clears this, and the run is then copied
        // unchanged.
        bool spaces = true;
        while (end < n && isBlank(text[end])) spaces = spaces && text[end++] == ' ';
        // The look-ahead leaves i alone, so the next turns read this word again and make it
        // before. In Polish, "w  domu" gives before "w" and after "domu", and its two spaces
        // become one no-break space.
        qsizetype afterEnd = end;
        while (afterEnd < n && !isBlank(text[afterEnd])) ++afterEnd;
        const QString after = text.mid(end, afterEnd - end);
        if (spaces && !before.isEmpty() && !after.isEmpty() && tiedWords(before, after, polish))
            out += QChar(QChar::Nbsp);
        else
            out += text.mid(i, end - i);
        i = end;
    }
    return out;
}

}  // namespace widgets
