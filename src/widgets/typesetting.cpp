#include "widgets/typesetting.h"

#include <QFontMetricsF>
#include <QRegularExpression>
#include <QStringList>
#include <QTextLayout>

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

namespace {

// The lines of a text wrapped at a width, as a box of that width draws them.
QStringList wrapped(const QString& text, const QFont& font, double width) {
    QString drawn = text;
    drawn.replace(u'\n', QChar::LineSeparator);
    QTextLayout layout(drawn, font);
    QTextOption option(Qt::AlignHCenter);
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    QStringList lines;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        lines << drawn.mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
    return lines;
}

bool endsOnOneWord(const QStringList& lines) {
    return lines.size() >= 2 && !lines.back().contains(u' ') && !lines.back().contains(QChar::Nbsp);
}

// The least width, from low up to width, that wraps the text in the given number of lines.
double leastWidthFor(const QString& text, const QFont& font, double low, double width,
                     qsizetype lines) {
    double high = width;
    while (high - low > 0.5) {
        const double mid = (low + high) / 2;
        if (wrapped(text, font, mid).size() > lines)
            low = mid;
        else
            high = mid;
    }
    return high;
}

}  // namespace

double balancedWidth(const QString& text, const QFont& font, double width) {
    if (!(width > 0)) return width;
    const qsizetype lines = wrapped(text, font, width).size();
    if (lines < 2) return width;
    // Never narrower than its widest unbreakable run (tied words are one).
    const QFontMetricsF metrics(font);
    double low = 0;
    for (const QString& run : text.split(QRegularExpression(QStringLiteral("[ \\t\\n]+"))))
        low = std::max(low, metrics.horizontalAdvance(run));
    if (low >= width) return width;
    const double balanced = leastWidthFor(text, font, low, width, lines);
    if (!endsOnOneWord(wrapped(text, font, balanced))) return balanced;
    // As many lines cannot help ending on one word: one line more may, as wide as it can be.
    for (double w = balanced - 1; w > low; w -= 1) {
        const QStringList set = wrapped(text, font, w);
        if (set.size() > lines + 1) break;
        if (set.size() == lines + 1 && !endsOnOneWord(set)) return w;
    }
    return balanced;
}

}  // namespace widgets
