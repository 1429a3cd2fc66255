#include "widgets/typesetting.h"

#include <QFontMetricsF>
#include <QRectF>
#include <QRegularExpression>

#include <algorithm>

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
        bool spaces = true;
        while (end < n && isBlank(text[end])) spaces = spaces && text[end++] == ' ';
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

double balancedWidth(const QString& text, const QFont& font, double width) {
    if (!(width > 0)) return width;
    const QFontMetricsF metrics(font);
    // As a box of that width wraps it when drawn.
    auto height = [&](double w) {
        return metrics.boundingRect(QRectF(0, 0, w, 1e6), Qt::AlignHCenter | Qt::TextWordWrap, text)
            .height();
    };
    const double lines = height(width);
    if (lines <= metrics.height() * 1.5) return width;
    // Never narrower than its widest unbreakable run (tied words are one).
    double low = 0;
    for (const QString& run : text.split(QRegularExpression(QStringLiteral("[ \\t\\n]+"))))
        low = std::max(low, metrics.horizontalAdvance(run));
    double high = width;
    if (low >= high) return width;
    while (high - low > 0.5) {
        const double mid = (low + high) / 2;
        if (height(mid) > lines)
            low = mid;
        else
            high = mid;
    }
    return high;
}

}  // namespace widgets
