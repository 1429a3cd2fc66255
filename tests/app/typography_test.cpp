// The long texts are set in the typography of their language: curly quotes and apostrophes in
// English, „…” in Polish, and in both the spaced en dash, never an em dash or a hyphen for a dash.
// Every table under :/data is read, so a table added later is held to the same rules. The same
// tables are held to the house wording: British spelling, no sign name used as an adjective in
// English, nothing in Polish that gives the couple a grammatical gender, and no dash where a
// line would open on it. In Polish no line of a wrapped text ends on a one-letter word, and in
// either language no line of a description starts with a dash.
#include "engine/stage/items.h"
#include "kit/share_card.h"
#include "kit/typeset.h"
#include "support/app_driver.h"
#include "support/set_descriptions.h"
#include "support/wrapped_lines.h"
#include "widgets/justify.h"
#include "widgets/typesetting.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <map>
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

// A rule of wording: a pattern that must not match, and what it stands for.
struct Wording {
    QRegularExpression pattern;
    QString why;
};

Wording rule(const QString& pattern, const QString& why) {
    return {QRegularExpression(pattern, QRegularExpression::UseUnicodePropertiesOption), why};
}

const QString kSigns = QStringLiteral(
    "(Aries|Taurus|Gemini|Cancer|Leo|Virgo|Libra|Scorpio|Sagittarius|Capricorn|Aquarius|Pisces|"
    "Rat|Ox|Tiger|Rabbit|Dragon|Snake|Horse|Goat|Monkey|Rooster|Dog|Pig)");

// Rules shared by every table of a language; the dash rule holds for both.
std::vector<Wording> wordingOf(const QString& language) {
    std::vector<Wording> rules = {
        rule(QStringLiteral("(^|\\n)\\s*[–—-]"), "line opens on a dash"),
    };
    if (language == "en") {
        rules.push_back(
            rule(QStringLiteral("\\b") + kSigns +
                     QStringLiteral(
                         "\\s+(Fire|Earth|Air|Water|mind|soul|souls|heart|hearts|"
                         "energy|spirit|charm|nature|temperament|warmth|passion|pride|logic)\\b"),
                 "sign name used as an adjective"));
        rules.push_back(rule(QStringLiteral("\\b[Tt]wo\\s+") + kSigns + QStringLiteral("\\b"),
                             "sign name used as an adjective"));
        rules.push_back(rule(QStringLiteral("(?i)\\b(toward|afterward)\\b"), "American spelling"));
        rules.push_back(
            rule(QStringLiteral(
                     "(?i)\\b(colo|favo|hono|humo|behavio|neighbo|harbo|splendo|armo|"
                     "labo|savo|flavo|endeavo|ardo|glamo|rumo|vigo|cando)r(s|ed|ing|ite|ites|ful|"
                     "less|able)?\\b"),
                 "American spelling"));
        rules.push_back(rule(QStringLiteral("(?i)\\b(realiz|recogniz|organiz|apologiz|criticiz|"
                                            "emphasiz|sympathiz|idoliz|romanticiz|memoriz|"
                                            "prioritiz|energiz|mesmeriz|harmoniz|fantasiz|"
                                            "analyz|paralyz)"),
                             "American spelling"));
        rules.push_back(rule(QStringLiteral("(?i)\\b(travel|cancel|label|model|fuel|marvel|"
                                            "quarrel|signal|level)(ed|ing)\\b|\\b(center|centers|"
                                            "theater|jewelry|gray|cozy|practicing|defense|"
                                            "offense|skeptical)\\b"),
                             "American spelling"));
    } else {
        // Polish gives the couple a gender through masculine plurals ("stworzeni", past forms
        // in "-liście"), the collective "oboje", "jedno ... drugie" and "każde" for two people,
        // and feminine nouns where one of the two is meant ("partnerka", "zaopiekowana").
        rules.push_back(rule(QStringLiteral("(?i)jesteście[^.!?]*\\bstworzeni\\b"),
                             "the couple given a gender"));
        rules.push_back(
            rule(QStringLiteral("(?i)\\b\\w+(liście|łyście)\\b"), "the couple given a gender"));
        rules.push_back(
            rule(QStringLiteral("(?i)\\b(oboj(e|ga|gu|giem)|żadne nie|"
                                "partnerk\\w*|zaopiekowan\\w*|kochank\\w*|(we|za) dwoje)\\b"),
                 "the couple given a gender"));
        // "każde" standing for one of the two; before a neuter noun ("każde słowo") it is fine.
        rules.push_back(rule(QStringLiteral("(?i)\\bkażde\\b(?!\\s+(?!po\\b)\\w+(o|ie|e)\\b)"),
                             "the couple given a gender"));
        rules.push_back(rule(QStringLiteral("(?i)\\bjedno\\b(?! i drugie)[^.!?;:]*\\bdrugie\\b"),
                             "the couple given a gender"));
    }
    return rules;
}

std::vector<Slip> wordingSlips(const QString& text, const std::vector<Wording>& rules) {
    std::vector<Slip> found;
    for (const Wording& w : rules)
        for (auto it = w.pattern.globalMatch(text); it.hasNext();) {
            const auto m = it.next();
            found.push_back({w.why, around(text, m.capturedStart(), m.capturedLength())});
        }
    return found;
}

// A table under :/data: its file name, its language as the name ends ("zodiac.en.json" is
// "en") and every text in it with where it stands.
struct Table {
    QString name;
    QString language;
    std::vector<std::pair<QString, QString>> texts;
};

// Every table the app ships; a file that does not open or parse fails the asking test.
std::vector<Table> everyTable() {
    std::vector<Table> tables;
    const QDir data(QStringLiteral(":/data"));
    for (const QString& name : data.entryList({QStringLiteral("*.json")}, QDir::Files)) {
        QFile file(data.filePath(name));
        if (!file.open(QIODevice::ReadOnly)) {
            ADD_FAILURE() << name.toStdString() << ": cannot be opened";
            continue;
        }
        QJsonParseError error;
        const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &error);
        if (error.error != QJsonParseError::NoError) {
            ADD_FAILURE() << name.toStdString() << ": " << error.errorString().toStdString();
            continue;
        }
        Table table{name, name.chopped(5).section('.', -1), {}};
        collect(doc.isArray() ? QJsonValue(doc.array()) : QJsonValue(doc.object()), {},
                table.texts);
        tables.push_back(std::move(table));
    }
    return tables;
}

void report(const Table& table, const QString& key, const Slip& s) {
    ADD_FAILURE() << table.name.toStdString() << ", " << key.toStdString() << ": "
                  << s.why.toStdString() << " in \"" << s.snippet.toStdString() << '"';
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
    const std::vector<Table> tables = everyTable();
    ASSERT_FALSE(tables.empty()) << "no tables under :/data";
    for (const Table& table : tables) {
        const Typography* t = typographyOf(table.language);
        if (!t) {
            ADD_FAILURE() << table.name.toStdString() << ": no language (.pl or .en) in the name";
            continue;
        }
        EXPECT_FALSE(table.texts.empty()) << table.name.toStdString() << " holds no text";
        for (const auto& [key, text] : table.texts)
            for (const Slip& s : slips(text, *t)) report(table, key, s);
    }
}

TEST(Wording, EachKindOfSlipIsFoundAndCleanTextPasses) {
    struct Case {
        const char* language;
        QString text;
        std::vector<QString> expected;
    };
    const QString adjective = QStringLiteral("sign name used as an adjective");
    const QString american = QStringLiteral("American spelling");
    const QString gendered = QStringLiteral("the couple given a gender");
    const QString dash = QStringLiteral("line opens on a dash");
    const std::vector<Case> cases = {
        {"en", "The Gemini’s quick mind meets the Bull’s Earth; two Sagittarians laugh.", {}},
        {"en", "Gemini Air can’t shift Taurus Earth.", {adjective, adjective}},
        {"en", "That quicksilver Gemini mind.", {adjective}},
        {"en", "Two Sagittarius souls.", {adjective, adjective}},
        {"en", "Two Dragons, two Pisceans and the Horse’s energy.", {}},
        {"en", "Both lean toward colour and honour.", {american}},
        {"en", "Their humor, their favorite color.", {american, american, american}},
        {"en", "They realize it, then apologise.", {american}},
        {"en", "Traveling to the center.", {american, american}},
        {"en", "Travelling towards the centre, they realise it.", {}},
        {"pl", "Jesteście dla siebie stworzeni!", {gendered}},
        {"pl", "Gdzieś po drodze zgubiliście namiętność.", {gendered}},
        {"pl", "Każde z Was ma swój rytm, a oboje go lubią.", {gendered, gendered}},
        {"pl", "Jedno marzy o gnieździe, drugie o przestrzeni.", {gendered}},
        {"pl",
         "Potem każde rusza w swoją stronę, każde po swojemu, we dwoje.",
         {gendered, gendered, gendered}},
        {"pl", "Pamięta każde słowo i każde smocze wejście; to jedno i drugie naraz.", {}},
        {"pl",
         "Ufa, że partnerka poradzi sobie sama i lubi czuć się zaopiekowana.",
         {gendered, gendered}},
        {"pl", "Pasujecie do siebie idealnie, obie strony to czują, oba znaki też.", {}},
        {"pl", "– choć wyjątki się zdarzają.", {dash}},
        {"pl", "Jedynka patrzy na siebie,\n– Dziewiątka na świat.", {dash}},
        {"pl", "Jedynka patrzy na siebie, Dziewiątka – na cały świat.", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(reasons(wordingSlips(c.text, wordingOf(c.language))), c.expected)
            << c.text.toStdString();
}

TEST(Wording, EveryTableKeepsTheHouseWording) {
    const std::vector<Table> tables = everyTable();
    ASSERT_FALSE(tables.empty()) << "no tables under :/data";
    for (const Table& table : tables) {
        // A table of no known language is reported by the typography test.
        if (table.language != "pl" && table.language != "en") continue;
        const std::vector<Wording> rules = wordingOf(table.language);
        for (const auto& [key, text] : table.texts)
            for (const Slip& s : wordingSlips(text, rules)) report(table, key, s);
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

}  // namespace

// Every description with a dash standing alone, as its result screen sets it: the dash stays at
// the end of the line of the word before it, never at the start of the next.
TEST(Typography, NoLineOfADescriptionStartsWithADash) {
    int withDash = 0;
    support::forEveryDescription([&](const support::SetDescription& d) {
        const auto words = widgets::splitWords(d.text);
        if (std::none_of(words.begin(), words.end(), widgets::isDash)) return;
        ++withDash;
        SCOPED_TRACE((d.table + ' ' + d.key).toStdString());
        ASSERT_TRUE(d.shown);
        ASSERT_FALSE(d.lines.empty());
        EXPECT_EQ(d.paragraphWords, QStringList(words.begin(), words.end()));
        for (std::size_t i = 1; i < d.lines.size(); ++i) {
            EXPECT_FALSE(widgets::isDash(d.lines[i].words.front()))
                << "line " << i << " starts with a dash";
        }
    });
    // The tables do have such texts ("Skorpion Bliźnięta", "1-9").
    EXPECT_GT(withDash, 0);
}

// Every description as its result screen sets it: the widest gap between two words of a
// spread line is at most two blanks on 99 % of the lines of each language and at most three on
// every line; no description ends on a line of one word; a broken word reads whole.
TEST(Typography, EveryDescriptionIsSetEvenly) {
    struct Figures {
        int lines = 0;
        int withinTwo = 0;
    };
    std::map<bool, Figures> figures;
    int descriptions = 0;
    support::forEveryDescription([&](const support::SetDescription& d) {
        ++descriptions;
        SCOPED_TRACE((d.table + ' ' + d.key).toStdString());
        ASSERT_TRUE(d.shown);
        Figures& f = figures[d.polish];
        for (const support::SetLine& line : d.lines) {
            if (!line.spread) continue;
            ++f.lines;
            f.withinTwo += line.widestGap <= 2;
            EXPECT_LE(line.widestGap, 3) << line.words.join(' ').toStdString();
        }
        EXPECT_FALSE(d.endsOnOneWord()) << d.lines.back().words.join(' ').toStdString();
        const auto words = widgets::splitWords(d.text);
        EXPECT_EQ(d.words(), QStringList(words.begin(), words.end()));
    });
    EXPECT_EQ(descriptions, 666);
    for (const auto& [polish, f] : figures) {
        SCOPED_TRACE(polish ? "Polish" : "English");
        ASSERT_GT(f.lines, 0);
        EXPECT_GE(double(f.withinTwo), 0.99 * f.lines) << f.withinTwo << " of " << f.lines;
    }
}

namespace {

// The last line of a wrapped text, as it is drawn.
QString lastLineOf(const engine::TextItem& item) {
    const QStringList lines = support::wrappedLines(item).lines;
    return lines.size() >= 2 ? lines.back() : QString();
}

bool oneWord(const QString& line) {
    return !line.isEmpty() && !line.contains(' ') && !line.contains(QChar::Nbsp);
}

}  // namespace

// Centred texts are set in balanced lines: none of two lines or more ends on one word. The
// screens' intros as they show them, and every verdict and every result picture's text as the
// screens and the picture set them.
TEST(Typography, NoCentredTextEndsOnOneWord) {
    const char* screens[][2] = {
        {"imiona", "intro"},
        {"imiona_angielski", "intro"},
        {"numerologiczny_partnerski", "intro"},
        {"numerologiczny_partnerski_angielski", "intro"},
        {"numerologiczny_partnerski_data", "intro"},
        {"numerologiczny_partnerski_data_angielski", "intro"},
        {"partnerski", "intro"},
        {"partnerski_angielski", "intro"},
        {"partnerski_chinski", "intro"},
        {"partnerski_chinski_angielski", "intro"},
        {"kocha_nie_kocha", "invitation"},
        {"kocha_nie_kocha_angielski", "invitation"},
        {"kocha_nie_kocha_wyniki", "instruction"},
        {"kocha_nie_kocha_wyniki_angielski", "instruction"},
    };
    int twoLines = 0;
    for (const auto& [screen, name] : screens) {
        SCOPED_TRACE(screen);
        AppDriver d;
        d.launch();
        d.app().scenes().go(QString::fromLatin1(screen), engine::Transition::None, 0);
        d.settle();
        auto* text = dynamic_cast<engine::TextItem*>(d.find(QString::fromLatin1(name)));
        ASSERT_TRUE(text);
        twoLines += support::wrappedLines(*text).lines.size() >= 2;
        EXPECT_FALSE(oneWord(lastLineOf(*text))) << lastLineOf(*text).toStdString();
    }
    EXPECT_GT(twoLines, 0);

    // The verdicts (the names result's, size 23 in 470) and what a result picture says (size
    // 26 in 480, a description's opening), in the language's typesetting.
    struct Set {
        QString text;
        double size;
        double width;
    };
    std::vector<Set> sets;
    for (const char* lang : {"pl", "en"}) {
        const QJsonObject verdicts = tableOf(QStringLiteral("verdicts.%1.json").arg(lang));
        EXPECT_FALSE(verdicts.isEmpty()) << lang;
        for (auto it = verdicts.begin(); it != verdicts.end(); ++it) {
            sets.push_back({it.value().toString(), 23, 470});
            sets.push_back({it.value().toString(), 34, 480});
        }
        for (const char* table : {"zodiac", "chinese", "numerology"}) {
            const QJsonObject texts = tableOf(QStringLiteral("%1.%2.json").arg(table, lang));
            for (auto it = texts.begin(); it != texts.end(); ++it)
                sets.push_back(
                    {firstSentences(it.value().toString(), ShareCard::kDescriptionChars), 26, 480});
        }
    }
    for (const Set& s : sets) {
        engine::TextItem item(typesetIn(Lang::Pl, s.text), s.size);
        setBalancedBox(&item, s.width);
        EXPECT_LE(item.width(), s.width);
        EXPECT_FALSE(oneWord(lastLineOf(item))) << s.text.toStdString();
    }
}
