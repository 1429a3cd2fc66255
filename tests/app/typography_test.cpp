// The long texts are set in the typography of their language: curly quotes and apostrophes in
// English, „…” in Polish, and in both the spaced en dash, never an em dash or a hyphen for a dash.
// Every table under :/data is read, so a table added later is held to the same rules. In Polish
// no line of a wrapped text ends on a one-letter word, and in either language no line of a
// description starts with a dash.
#include "engine/items.h"
#include "support/app_driver.h"
#include "support/wrapped_lines.h"
#include "widgets/justify.h"
#include "widgets/typesetting.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

struct Banned {
    QString snippet;
    QString why;
};

struct Typography {
    QString language;  // as the table's file name ends: "zodiac.en.json" is "en"
    QChar open, close;
    std::vector<Banned> banned;
};

const std::vector<Typography> kTypography = {
    {"pl",
     u'„',
     u'”',
     {{"'", "straight apostrophe"},
      {"\"", "straight quote"},
      {"—", "em dash"},
      {" - ", "hyphen used as a dash"},
      {"“", "English opening quote"}}},
    {"en",
     u'“',
     u'”',
     {{"'", "straight apostrophe"},
      {"\"", "straight quote"},
      {"—", "em dash"},
      {" - ", "hyphen used as a dash"},
      {"„", "Polish opening quote"}}},
};

const Typography* typographyOf(const QString& language) {
    for (const Typography& t : kTypography)
        if (t.language == language) return &t;
    return nullptr;
}

struct Slip {
    QString why;
    QString snippet;
};

QString around(const QString& text, qsizetype at, qsizetype length) {
    const qsizetype from = std::max<qsizetype>(0, at - 20);
    return text.mid(from, at - from + length + 20);
}

// Every typographic slip in one text, in the order the rules and the text give them.
std::vector<Slip> slips(const QString& text, const Typography& t) {
    std::vector<Slip> found;
    for (const Banned& b : t.banned)
        for (qsizetype at = text.indexOf(b.snippet); at >= 0;
             at = text.indexOf(b.snippet, at + b.snippet.size()))
            found.push_back({b.why, around(text, at, b.snippet.size())});
    qsizetype opened = -1;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == t.open) {
            if (opened >= 0) found.push_back({"quote opened inside a quote", around(text, i, 1)});
            opened = i;
        } else if (text[i] == t.close) {
            if (opened < 0) found.push_back({"closing quote with no opening", around(text, i, 1)});
            opened = -1;
        }
    }
    if (opened >= 0) found.push_back({"quote never closed", around(text, opened, 1)});
    return found;
}

// Every string of a table with where it stands: values may be strings, arrays or objects.
void collect(const QJsonValue& value, const QString& where,
             std::vector<std::pair<QString, QString>>& out) {
    if (value.isString()) {
        out.emplace_back(where, value.toString());
    } else if (value.isArray()) {
        const QJsonArray array = value.toArray();
        for (qsizetype i = 0; i < array.size(); ++i)
            collect(array[i], QStringLiteral("%1[%2]").arg(where).arg(i), out);
    } else if (value.isObject()) {
        const QJsonObject object = value.toObject();
        for (auto it = object.begin(); it != object.end(); ++it)
            collect(it.value(), where.isEmpty() ? it.key() : where + '/' + it.key(), out);
    }
}

std::vector<QString> reasons(const std::vector<Slip>& found) {
    std::vector<QString> out;
    for (const Slip& s : found) out.push_back(s.why);
    return out;
}

}  // namespace

TEST(Typography, EachKindOfSlipIsFoundAndCleanTextPasses) {
    struct Case {
        const char* language;
        QString text;
        std::vector<QString> expected;
    };
    const std::vector<Case> cases = {
        {"en", "It’s a “yes” – a hard-won one.", {}},
        {"en", "The Rat's plan.", {"straight apostrophe"}},
        {"en", "Say \"yes\".", {"straight quote", "straight quote"}},
        {"en", "Fire — and ice.", {"em dash"}},
        {"en", "Fire - and ice.", {"hyphen used as a dash"}},
        {"en", "Say „yes”.", {"Polish opening quote", "closing quote with no opening"}},
        {"en", "Say “yes.", {"quote never closed"}},
        {"pl", "Mówi „tak” – i już, bez dąsów.", {}},
        {"pl", "Mówi “tak”.", {"English opening quote", "closing quote with no opening"}},
        {"pl", "Mówi \"tak\".", {"straight quote", "straight quote"}},
        {"pl", "Jedynka — i Dwójka.", {"em dash"}},
        {"pl", "Jedynka - i Dwójka.", {"hyphen used as a dash"}},
        {"pl", "Mówi „tak, „nie”.", {"quote opened inside a quote"}},
    };
    for (const Case& c : cases) {
        const Typography* t = typographyOf(c.language);
        ASSERT_NE(t, nullptr) << c.language;
        EXPECT_EQ(reasons(slips(c.text, *t)), c.expected) << c.text.toStdString();
    }
}

TEST(Typography, EveryTableIsSetInTheTypographyOfItsLanguage) {
    const QDir data(QStringLiteral(":/data"));
    const QStringList files = data.entryList({QStringLiteral("*.json")}, QDir::Files);
    ASSERT_FALSE(files.isEmpty()) << "no tables under :/data";
    for (const QString& name : files) {
        const QString language = name.chopped(5).section('.', -1);
        const Typography* t = typographyOf(language);
        if (!t) {
            ADD_FAILURE() << name.toStdString() << ": no language (.pl or .en) in the name";
            continue;
        }
        QFile file(data.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
        QJsonParseError error;
        const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &error);
        ASSERT_EQ(error.error, QJsonParseError::NoError)
            << name.toStdString() << ": " << error.errorString().toStdString();
        std::vector<std::pair<QString, QString>> texts;
        collect(doc.isArray() ? QJsonValue(doc.array()) : QJsonValue(doc.object()), {}, texts);
        EXPECT_FALSE(texts.empty()) << name.toStdString() << " holds no text";
        for (const auto& [key, text] : texts)
            for (const Slip& s : slips(text, *t))
                ADD_FAILURE() << name.toStdString() << ", " << key.toStdString() << ": "
                              << s.why.toStdString() << " in \"" << s.snippet.toStdString() << '"';
    }
}

TEST(Typography, NoLineOfAPolishIntroductionEndsOnAOneLetterWord) {
    struct Case {
        const char* screen;
        const char* text;
    };
    const Case cases[] = {
        {"imiona", "intro"},
        {"numerologiczny_partnerski", "intro"},
        {"numerologiczny_partnerski_data", "intro"},
        {"partnerski", "intro"},
        {"partnerski_chinski", "intro"},
        {"kocha_nie_kocha", "invitation"},
        {"kocha_nie_kocha_wyniki", "instruction"},
    };
    bool plainEndsOnOne = false;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        AppDriver d;
        d.launch();
        d.app().scenes().go(QString::fromLatin1(c.screen), engine::Transition::None, 0);
        d.settle();
        ASSERT_EQ(d.screen(), c.screen);
        auto* text = dynamic_cast<engine::TextItem*>(d.find(QString::fromLatin1(c.text)));
        ASSERT_TRUE(text);
        const support::OneLetterEnds ends = support::oneLetterEnds(*text);
        // These are the lines the screen draws.
        EXPECT_NEAR(ends.shown.height, text->height(), 1e-6);
        EXPECT_EQ(ends.shownEnd, QString());
        plainEndsOnOne |= !ends.untiedEnd.isEmpty();
    }
    // With plain spaces some of them do end a line on one ("liczbę i", "znaki a").
    EXPECT_TRUE(plainEndsOnOne);
}

namespace {

QJsonObject tableOf(const QString& name) {
    QFile file(QStringLiteral(":/data/") + name);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QJsonDocument::fromJson(file.readAll()).object();
}

double rightOf(const engine::TextItem* word) {
    return word->x() + word->width();
}

}  // namespace

// Every description with a dash standing alone, as its result screen sets it: the dash stays at
// the end of the line of the word before it, and where that word would have ended the line
// above, the two go down together.
TEST(Typography, NoLineOfADescriptionStartsWithADash) {
    struct Case {
        const char* table;
        const char* screen;
        bool numbers;  // keyed "1-9" by the two life numbers, else by the pair text
    };
    const Case cases[] = {
        {"zodiac.pl.json", "partnerskiwynik", false},
        {"zodiac.en.json", "partnerskiwynik_angielski", false},
        {"chinese.pl.json", "partnerski_chinski_wynik", false},
        {"chinese.en.json", "partnerski_chinski_wynik_angielski", false},
        {"numerology.pl.json", "numerologiczny_partnerski_wyniki", true},
        {"numerology.en.json", "numerologiczny_partnerski_wyniki_angielski", true},
    };
    int withDash = 0;
    int movedDown = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        const QJsonObject table = tableOf(QString::fromLatin1(c.table));
        ASSERT_FALSE(table.isEmpty());
        AppDriver d;
        d.launch();
        for (auto it = table.begin(); it != table.end(); ++it) {
            const auto words = widgets::splitWords(it.value().toString());
            if (std::none_of(words.begin(), words.end(), widgets::isDash)) continue;
            ++withDash;
            const QString key = it.key();
            SCOPED_TRACE(key.toStdString());
            if (c.numbers) {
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
            d.app().scenes().go(QString::fromLatin1(c.screen), engine::Transition::None, 0);
            d.settle();
            ASSERT_EQ(d.screen(), c.screen);
            auto* paragraph = qobject_cast<widgets::Paragraph*>(d.find("description"));
            ASSERT_TRUE(paragraph);
            const auto& lines = paragraph->lines();
            ASSERT_FALSE(lines.empty());
            QStringList shown;
            for (const auto& line : lines)
                for (const engine::TextItem* word : line.words) shown << word->text();
            EXPECT_EQ(shown, QStringList(words.begin(), words.end()));
            const double width = rightOf(lines.front().words.back());
            engine::TextItem blank(QStringLiteral(" "), 1);
            blank.setFont(lines.front().words.front()->font());
            for (std::size_t i = 1; i < lines.size(); ++i) {
                const auto& line = lines[i].words;
                EXPECT_FALSE(widgets::isDash(line.front()->text()))
                    << "line " << i << " starts with a dash";
                if (line.size() < 2 || !widgets::isDash(line[1]->text())) continue;
                // The word before the dash opens this line: would it have ended the one above?
                const auto& above = lines[i - 1];
                const double natural = above.length + blank.width() * double(above.words.size());
                if (natural + line.front()->width() <= width) ++movedDown;
            }
        }
    }
    // The tables do have such texts ("Skorpion Bliźnięta", "1-9"), and for some of them the tie
    // took a word down with its dash.
    EXPECT_GT(withDash, 0);
    EXPECT_GT(movedDown, 0);
}
