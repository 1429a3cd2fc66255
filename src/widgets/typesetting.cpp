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

QString tiePolishOneLetterWords(const QString& text) {
    QString out;
    out.reserve(text.size());
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        out += text[i];
        const bool word = (i == 0 || isBlank(text[i - 1])) && i + 1 < n && text[i + 1] == ' ' &&
                          isPolishOneLetterWord(text.mid(i, 1));
        if (!word) continue;
        qsizetype next = i + 1;
        while (next < n && text[next] == ' ') ++next;
        if (next == n || isBlank(text[next])) continue;
        out += QChar(QChar::Nbsp);
        i = next - 1;
    }
    return out;
}

}  // namespace widgets
