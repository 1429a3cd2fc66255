#pragma once

#include "support/app_driver.h"
#include "widgets/justify.h"

#include <QFile>
#include <QFontMetricsF>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

#include <algorithm>
#include <functional>
#include <vector>

namespace support {

// A description table and the result screen that shows it.
struct DescriptionTable {
    const char* file;    // under :/data
    const char* screen;  // the scene that sets it
    bool numbers;        // keyed "1-9" by the two life numbers, else by the pair text
    bool polish;
};

inline const std::vector<DescriptionTable>& descriptionTables() {
    static const std::vector<DescriptionTable> tables = {
        {"zodiac.pl.json", "partnerskiwynik", false, true},
        {"zodiac.en.json", "partnerskiwynik_angielski", false, false},
        {"chinese.pl.json", "partnerski_chinski_wynik", false, true},
        {"chinese.en.json", "partnerski_chinski_wynik_angielski", false, false},
        {"numerology.pl.json", "numerologiczny_partnerski_wyniki", true, true},
        {"numerology.en.json", "numerologiczny_partnerski_wyniki_angielski", true, false},
    };
    return tables;
}

// One line of a description as its screen draws it.
struct SetLine {
    QStringList words;     // the text objects, in order
    double widestGap = 0;  // between two of its words, in blanks of the paragraph's font
    bool spread = false;   // a full line of two words or more, spread to the width
    bool broken = false;   // it ends on the head of a word broken across to the next line
};

struct SetDescription {
    QString table;
    QString key;
    bool polish = false;
    QString text;
    std::vector<SetLine> lines;
    QStringList paragraphWords;  // what the paragraph gives a reader (Paragraph::words)
    bool shown = false;          // its screen came and showed it
    // The paragraph's words joined again: a broken word whole.
    QStringList words() const;
    bool endsOnOneWord() const { return lines.size() >= 2 && lines.back().words.size() == 1; }
};

// The words of set lines with every broken word joined again: the head's added hyphen dropped,
// and in Polish the repeated one; source (the text's own words) tells a word's own hyphen.
inline QStringList joinedWords(const std::vector<SetLine>& lines,
                               const std::vector<QString>& source) {
    QStringList out;
    bool carry = false;
    for (const SetLine& line : lines) {
        for (qsizetype i = 0; i < line.words.size(); ++i) {
            QString w = line.words[i];
            if (carry && i == 0 && !out.isEmpty()) {
                const QString head = out.takeLast();
                const QString tail = w.startsWith('-') && head.endsWith('-') ? w.mid(1) : w;
                w = head + tail;
                if (std::find(source.begin(), source.end(), w) == source.end())
                    w = head.chopped(1) + tail;
            }
            out << w;
        }
        carry = line.broken;
    }
    return out;
}

inline QStringList SetDescription::words() const {
    return joinedWords(lines, widgets::splitWords(text));
}

// The lines of a paragraph as drawn: each gap measured from the words' places.
inline std::vector<SetLine> linesOf(const widgets::Paragraph& paragraph) {
    std::vector<SetLine> out;
    for (const auto& line : paragraph.lines()) {
        SetLine set;
        set.spread = line.full && line.words.size() >= 2;
        set.broken = line.broken;
        double blank = 0;
        for (std::size_t k = 0; k < line.words.size(); ++k) {
            const engine::TextItem* w = line.words[k];
            set.words << w->text();
            if (blank == 0) blank = QFontMetricsF(w->font()).horizontalAdvance(' ');
            if (k == 0) continue;
            const engine::TextItem* before = line.words[k - 1];
            const double gap = w->mapToParent(w->boundingRect().topLeft()).x() -
                               before->mapToParent(before->boundingRect().topRight()).x();
            set.widestGap = std::max(set.widestGap, gap / blank);
        }
        out.push_back(std::move(set));
    }
    return out;
}

// Every description of every table, set by its own screen (its width, font and size), handed
// to each in turn.
inline void forEveryDescription(const std::function<void(const SetDescription&)>& each) {
    for (const DescriptionTable& t : descriptionTables()) {
        QFile file(QStringLiteral(":/data/") + QLatin1String(t.file));
        if (!file.open(QIODevice::ReadOnly)) continue;
        const QJsonObject table = QJsonDocument::fromJson(file.readAll()).object();
        AppDriver d;
        d.launch();
        for (auto it = table.begin(); it != table.end(); ++it) {
            const QString key = it.key();
            if (t.numbers) {
                // The n-th of January 2000 has the life number n + 3, wrapped round 9.
                d.state().pierwsza_liczba = key.section('-', 0, 0).toInt();
                d.state().wynik = 1;
                d.state().wynik1 = (key.section('-', 1, 1).toInt() + 5) % 9 + 1;
                d.state().wynik2 = 2000;
            } else {
                d.state().wybraneznaki1 = key.section(' ', 0, 0);
                d.state().wybraneznaki2 = key.section(' ', 1, 1);
                d.state().wybraneznaki = key;
            }
            d.app().scenes().go(QString::fromLatin1(t.screen), engine::Transition::None, 0);
            d.settle();
            const auto* paragraph = qobject_cast<widgets::Paragraph*>(d.find("description"));
            SetDescription set;
            set.shown = paragraph && d.screen() == QLatin1String(t.screen);
            set.table = QString::fromLatin1(t.file);
            set.key = key;
            set.polish = t.polish;
            set.text = it.value().toString();
            if (set.shown) {
                set.lines = linesOf(*paragraph);
                set.paragraphWords = paragraph->words();
            }
            each(set);
        }
    }
}

}  // namespace support
