// The long texts read as written one by one, not filled into a mould: no two-word sentence
// opening that many texts share (unless it names a sign, an animal or a number), no worn phrase
// used over and over in one table, semicolons in few texts, and in the zodiac tables the
// elements named in the second sentence of at most half the texts. All six tables of pair
// descriptions are held to this; a check that finds too much names what it found and where.
#include "support/printers.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <vector>

namespace {

QRegularExpression unicode(const QString& pattern) {
    return QRegularExpression(pattern, QRegularExpression::UseUnicodePropertiesOption |
                                           QRegularExpression::CaseInsensitiveOption);
}

// A pattern matched at the start of a word.
QRegularExpression atWordStart(const QString& pattern) {
    return unicode(QStringLiteral("(?<![\\w])(") + pattern + ')');
}

struct Phrase {
    QString label;    // as the report names it
    QString pattern;  // matched at a word start, case-insensitive, inflections included
};

struct Rules {
    qsizetype openingLimit;  // texts that may share one sentence opening
    QString members;  // a word naming a member of a pair, from its start ("$" where it must end)
    std::vector<Phrase> worn;
    QString elements;  // empty where the table has no elements
};

struct Over {
    QString check;  // "opening", "phrase", "semicolons", "elements in the second sentence"
    QString what;
    qsizetype count;
    qsizetype limit;
    QStringList keys;
};

QStringList sentencesOf(const QString& text) {
    static const QRegularExpression end(QStringLiteral("(?<=[.!?…])\\s+"));
    return text.trimmed().split(end, Qt::SkipEmptyParts);
}

QStringList wordsOf(const QString& text) {
    static const QRegularExpression word = unicode(QStringLiteral("[\\w'’-]+"));
    QStringList out;
    for (auto it = word.globalMatch(text); it.hasNext();) out << it.next().captured().toLower();
    return out;
}

// What of a table is over the limits, each with the texts that put it there.
std::vector<Over> overLimits(const std::map<QString, QString>& texts, const Rules& rules) {
    std::vector<Over> found;
    const QRegularExpression member = unicode(QStringLiteral("^(") + rules.members + ")");

    std::map<QString, std::set<QString>> openers;
    for (const auto& [key, text] : texts)
        for (const QString& sentence : sentencesOf(text)) {
            const QStringList words = wordsOf(sentence);
            if (words.size() < 2) continue;
            if (member.match(words[0]).hasMatch() || member.match(words[1]).hasMatch()) continue;
            openers[words[0] + ' ' + words[1]].insert(key);
        }
    for (const auto& [opening, keys] : openers)
        if (qsizetype(keys.size()) > rules.openingLimit)
            found.push_back({"opening", opening, qsizetype(keys.size()), rules.openingLimit,
                             QStringList(keys.begin(), keys.end())});

    for (const Phrase& phrase : rules.worn) {
        const QRegularExpression pattern = atWordStart(phrase.pattern);
        qsizetype count = 0;
        QStringList keys;
        for (const auto& [key, text] : texts) {
            qsizetype here = 0;
            for (auto it = pattern.globalMatch(text); it.hasNext(); it.next()) ++here;
            if (here) keys << key;
            count += here;
        }
        if (count > 3) found.push_back({"phrase", phrase.label, count, 3, keys});
    }

    const qsizetype share = qsizetype(texts.size()) / 4;
    QStringList semicolons;
    for (const auto& [key, text] : texts)
        if (text.contains(';')) semicolons << key;
    if (semicolons.size() > share)
        found.push_back(
            {"semicolons", "texts with a semicolon", semicolons.size(), share, semicolons});

    if (!rules.elements.isEmpty()) {
        const QRegularExpression element = atWordStart(rules.elements);
        QStringList keys;
        for (const auto& [key, text] : texts) {
            const QStringList sentences = sentencesOf(text);
            if (sentences.size() > 1 && element.match(sentences[1]).hasMatch()) keys << key;
        }
        const qsizetype half = qsizetype(texts.size()) / 2;
        if (keys.size() > half)
            found.push_back({"elements in the second sentence", "texts", keys.size(), half, keys});
    }
    return found;
}

const std::vector<Phrase> kWornEn = {
    {"spark", "spark"},
    {"cosy", "cos(y|ier|iest|ily|iness)"},
    {"firework", "firework"},
    {"chemistry", "chemistr"},
    {"safe harbour", "safe\\s+harbour"},
    {"power couple", "power\\s+couple"},
};

const std::vector<Phrase> kWornPl = {
    {"burz-", "burz"},
    {"iskr-", "iskr|iskier"},
    {"fajerwerk", "fajerwerk"},
    {"wspólny rytm / wspólny język", "wspóln\\w*\\s+(rytm|język)"},
    {"ogień i woda", "(ogień|ogni\\w*)\\s+i\\s+wod"},
};

// The elements as the texts name them; the water sign "Wodnik" is a sign, not an element.
const QString kElementsEn = QStringLiteral("fire|earth|air|water");
const QString kElementsPl = QStringLiteral("ogn|ogień|ogni|ziem|powietrz|wod(?!nik)");

// Whole words that name a member of a pair, in each of its forms.
const QString kZodiacEn = QStringLiteral(
    "(aries|arians?|taurus|taureans?|geminis?|geminians?|cancers?|cancerians?|leos?|virgos?|"
    "virgoans?|libras?|librans?|scorpios?|sagittarius|sagittarians?|capricorns?|aquarius|"
    "aquarians?|pisces|pisceans?|rams?|bulls?|twins|crabs?|lions?|lioness|maidens?|scales|"
    "scorpions?|archers?|sea-goats?|goats?|water-bearers?|fish)(['’]s?)?$");
const QString kChineseEn = QStringLiteral(
    "(rats?|ox|oxen|tigers?|rabbits?|dragons?|snakes?|horses?|goats?|monkeys?|roosters?|dogs?|"
    "pigs?)(['’]s?)?$");
const QString kNumbersEn = QStringLiteral("[1-9]");
// Polish names inflect: matched at the start of the word, as the names' stems.
const QString kZodiacPl =
    QStringLiteral("baran|byk|bliźni|rak|lew|lw|pann|wag|wadz|skorpion|strzel|kozioroż|wodnik|ryb");
const QString kChinesePl = QStringLiteral(
    "szczur|baw[oó]ł|tygrys|królik|smok|w[ąę]ż|ko(ń|ni[aeu]?|niowi|niem|ńmi)$|"
    "k[oó]z(a|y|ie|ę|ą|o|ami|om)?$|małp|kogut|(pies|ps(a|u|em|ie|y|ów|ami))$|świ[nń]");
const QString kNumbersPl = QStringLiteral("jedyn|dwój|trój|czwór|piąt|szóst|siódem|ósem|dziewiąt");

struct Table {
    const char* name;
    Rules rules;
};

// 144 texts share an opening among at most 8 of them, 45 among at most 5.
const Table kTables[] = {
    {"zodiac.pl.json", {8, kZodiacPl, kWornPl, kElementsPl}},
    {"zodiac.en.json", {8, kZodiacEn, kWornEn, kElementsEn}},
    {"chinese.pl.json", {8, kChinesePl, kWornPl, {}}},
    {"chinese.en.json", {8, kChineseEn, kWornEn, {}}},
    {"numerology.pl.json", {5, kNumbersPl, kWornPl, {}}},
    {"numerology.en.json", {5, kNumbersEn, kWornEn, {}}},
};

void PrintTo(const Table& table, std::ostream* os) {
    *os << table.name;
}

std::map<QString, QString> textsOf(const QString& name) {
    std::map<QString, QString> texts;
    QFile file(QStringLiteral(":/data/") + name);
    if (!file.open(QIODevice::ReadOnly)) return texts;
    const QJsonObject table = QJsonDocument::fromJson(file.readAll()).object();
    for (auto it = table.begin(); it != table.end(); ++it) texts[it.key()] = it.value().toString();
    return texts;
}

QStringList labels(const std::vector<Over>& found) {
    QStringList out;
    for (const Over& o : found) out << o.check + ": " + o.what + " " + QString::number(o.count);
    return out;
}

}  // namespace

TEST(TextVariety, EachCheckFindsWhatIsOverItsLimitAndLetsTheRestPass) {
    const Rules en{2, kChineseEn, kWornEn, kElementsEn};
    const Rules pl{2, kChinesePl, kWornPl, kElementsPl};
    const Rules numbers{2, kNumbersEn, kWornEn, {}};
    const Rules signs{2, kZodiacEn, kWornEn, kElementsEn};
    struct Case {
        const char* what;
        const Rules& rules;
        std::map<QString, QString> texts;
        QStringList expected;
    };
    const std::vector<Case> cases = {
        {"clean texts, and openings that name an animal",
         en,
         {{"a", "The Rat runs. Both are glad; so it goes."},
          {"b", "The Rat waits. Both are tired."},
          {"c", "The Rat’s plan works. Rats laugh."},
          {"d", "Two Rats sing. The sky is blue."}},
         {}},
        {"openings that name a number",
         numbers,
         {{"a", "The 1 leads. The 9’s heart follows."},
          {"b", "The 1 waits. The 9’s heart sings."},
          {"c", "The 1 runs. The 9’s heart aches."}},
         {}},
        {"openings that name a sign by its figure",
         signs,
         {{"a", "The Archer aims. The Twins laugh."},
          {"b", "The Archer waits. The Twins cry."},
          {"c", "The Archer runs. The Twins sing."}},
         {}},
        {"an opening shared by more texts than allowed, counted once a text",
         en,
         {{"a", "Both are glad. Both are here."},
          {"b", "Both are tired. It rains."},
          {"c", "Both are late! It pours."},
          {"d", "It snows. The end."}},
         {"opening: both are 3"}},
        {"worn phrases in their inflections, at a word start only; three of one are allowed",
         en,
         {{"a", "Sparks fly. A sparkling cosy night."},
          {"b", "A spark; the cosiest room, a cosy one."},
          {"c", "No firework, a safe harbour. Spark!"},
          {"d", "Their chemistry, a power couple, a safe  harbour. A safe harbour."},
          {"e", "Outsparked, a firework."}},
         {"phrase: spark 4"}},
        {"semicolons in more than a quarter of the texts",
         en,
         {{"a", "One; two."},
          {"b", "Three; four; five."},
          {"c", "Six."},
          {"d", "Seven."},
          {"e", "Eight."},
          {"f", "Nine."},
          {"g", "Ten; eleven."},
          {"h", "Twelve."}},
         {"semicolons: texts with a semicolon 3"}},
        {"elements in the second sentence of more than half the texts",
         en,
         {{"a", "One. Fire and water."},
          {"b", "Two. Earthy and airy."},
          {"c", "Three. Water again. Fire."},
          {"d", "Fire first. Then none."}},
         {"elements in the second sentence: texts 3"}},
        {"Polish worn phrases and elements in their inflections; Wodnik is no element",
         pl,
         {{"a", "Burza. Burzliwy ogień, iskier moc."},
          {"b", "Wspólnym językiem. Ognia i wody pełno, iskra."},
          {"c", "Burzą się. Wodnik patrzy."},
          {"d", "Nic. Ogniem i wodą, iskrzy, iskry, burz, wspólny rytm, ogień i woda."}},
         {"phrase: burz- 4", "phrase: iskr- 4", "elements in the second sentence: texts 3"}},
        {"Polish openings that name an animal in any case",
         pl,
         {{"a", "Psu jest dobrze. Kozie jest dobrze."},
          {"b", "Psu jest źle. Kozie jest źle."},
          {"c", "Psu jest miło. Kozie jest miło."},
          {"d", "Jest dobrze. Kropka."},
          {"e", "Jest dobrze, mówi."},
          {"f", "Jest dobrze i tyle."}},
         {"opening: jest dobrze 3"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(labels(overLimits(c.texts, c.rules)), c.expected) << c.what;
}

class TextVarietyOfTable : public ::testing::TestWithParam<Table> {};

TEST_P(TextVarietyOfTable, StaysWithinTheLimits) {
    const Table& table = GetParam();
    const std::map<QString, QString> texts = textsOf(QString::fromLatin1(table.name));
    ASSERT_GE(texts.size(), 45u) << table.name << ": no table";
    for (const Over& o : overLimits(texts, table.rules))
        ADD_FAILURE() << table.name << ": " << o.check.toStdString() << " \""
                      << o.what.toStdString() << "\" " << o.count << " (at most " << o.limit
                      << "), in " << o.keys.join(", ").toStdString();
}

INSTANTIATE_TEST_SUITE_P(EveryTable, TextVarietyOfTable, ::testing::ValuesIn(kTables),
                         [](const ::testing::TestParamInfo<Table>& info) {
                             std::string name = info.param.name;
                             name = name.substr(0, name.size() - 5);  // without ".json"
                             for (char& c : name)
                                 if (c == '.') c = '_';
                             return name;
                         });
