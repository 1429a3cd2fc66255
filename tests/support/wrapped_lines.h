#pragma once

#include "engine/stage/items.h"

#include <QFontMetricsF>
#include <QStringList>
#include <QTextLayout>

#include <cmath>

namespace support {

// A wrapped text as a box of its width lays it out when drawn: QPainter wraps the text of a
// box through a QTextLayout at the box's width, lines on whole pixels. height is what those
// lines take, to compare with the box's own height.
struct WrappedLines {
    QStringList lines;  // each without the blanks it ends on
    double height = 0;
};

inline WrappedLines wrappedLines(const QString& text, const QFont& font, double width) {
    QString drawn = text;
    drawn.replace('\n', QChar::LineSeparator);
    QTextLayout layout(drawn, font);
    const double leading = QFontMetricsF(font).leading();
    WrappedLines out;
    double height = -leading;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        height = std::ceil(height + leading);
        height += line.ascent() + line.descent();
        out.lines << drawn.mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
    out.height = height;
    return out;
}

inline WrappedLines wrappedLines(const engine::TextItem& item) {
    return wrappedLines(item.text(), item.font(), item.width());
}

// The first line but the last that ends on a one-letter Polish word (a, i, o, u, w, z, in
// either case), or empty when none does.
inline QString lineEndingOnOneLetterWord(const QStringList& lines) {
    for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
        const QString last = lines[i].section(' ', -1);
        if (last.size() == 1 && QStringLiteral("aiouwzAIOUWZ").contains(last)) return lines[i];
    }
    return {};
}

// The first line but the first that starts with a dash standing alone (–, — or -), or empty
// when none does.
inline QString lineStartingWithDash(const QStringList& lines) {
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QString first = lines[i].section(' ', 0, 0).section(QChar::Nbsp, 0, 0);
        if (first == QStringLiteral("–") || first == QStringLiteral("—") || first == "-")
            return lines[i];
    }
    return {};
}

// The item's words as they would be drawn with plain spaces for its no-break ones.
inline WrappedLines untiedLines(const engine::TextItem& item) {
    QString plain = item.text();
    plain.replace(QChar::Nbsp, ' ');
    return wrappedLines(plain, item.font(), item.width());
}

// Where a wrapped Polish text ends a line on a one-letter word: as the item draws it, and as
// the same words with plain spaces for its no-break ones would be drawn.
struct OneLetterEnds {
    WrappedLines shown;
    QString shownEnd;   // empty when no line ends so
    QString untiedEnd;  // likewise, with plain spaces
};

inline OneLetterEnds oneLetterEnds(const engine::TextItem& item) {
    OneLetterEnds out;
    out.shown = wrappedLines(item);
    out.shownEnd = lineEndingOnOneLetterWord(out.shown.lines);
    out.untiedEnd = lineEndingOnOneLetterWord(untiedLines(item).lines);
    return out;
}

}  // namespace support
