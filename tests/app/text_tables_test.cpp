// Every key a result screen can look up has its text, in both languages.
#include "engine/time/clock.h"
#include "kit/utils.h"
#include "scenes/sign_tables.h"
#include "support/printers.h"
#include "system/qt_services.h"

#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Checks the text tables and score grids behind the result screens by building the keys a lookup
// can ask for and reading each one from the JSON tables. The fixture supplies a Utils whose
// storage is a temporary folder, and the tests load tables through its jsonFile. A lookup of a
// missing key yields an empty string, so absent and blank texts fail alike. Member order matters:
// storage needs the folder's path, and utils needs both clock and storage, so each must be
// declared after what it uses.
struct Tables : ::testing::Test {
    QTemporaryDir temp;
    sys::FolderStorage storage{temp.path()};
    engine::Clock clock;
    Utils utils{clock, storage};

    // Keys the selection screen of one language can write, checked against its table.
    void expectPairs(const SignTable& signs, bool english, const QString& table) {
        const QJsonObject texts = utils.jsonFile(table).toObject();
        // The flag picks the labels the keys are built from, so it has to match the language of
        // the table passed in.
        const auto& labels = signs.labels(english);
        for (const QString& first : labels)
            for (const QString& second : labels) {
                const QString key = SignTable::pairText(first, second);
                const QString text = texts.value(key).toString();
                EXPECT_FALSE(text.trimmed().isEmpty())
                    << table.toStdString() << ": " << key.toStdString();
                // One paragraph: the result screen sets it justified, line breaks and all.
                EXPECT_FALSE(text.contains('\n') || text.contains('\r'))
                    << table.toStdString() << ": " << key.toStdString();
            }
        // Twelve labels paired in both orders, each with itself too, give 12 × 12 = 144 keys. With
        // every lookup above succeeding, this count also rules out stray entries.
        EXPECT_EQ(texts.size(), 144) << table.toStdString();
    }
};

}  // namespace

TEST_F(Tables, ZodiacHasATextForEveryPairOfEachLanguage) {
    expectPairs(zodiacSigns(), false, zodiacSigns().descriptionsPl);
    expectPairs(zodiacSigns(), true, zodiacSigns().descriptionsEn);
}

TEST_F(Tables, ChineseZodiacHasATextForEveryPairOfEachLanguage) {
    expectPairs(chineseSigns(), false, chineseSigns().descriptionsPl);
    expectPairs(chineseSigns(), true, chineseSigns().descriptionsEn);
}

TEST_F(Tables, NumerologyHasATextForEveryPairWhicheverNumberIsTheUsers) {
    // The key of a pair, either way round: the smaller number, a dash, the larger.
    const struct {
        int user, partner;
        const char* key;
    } keys[] = {{2, 3, "2-3"}, {3, 2, "2-3"}, {9, 1, "1-9"}, {1, 9, "1-9"},
                {5, 5, "5-5"}, {8, 4, "4-8"}, {6, 7, "6-7"}};
    for (const auto& k : keys) EXPECT_EQ(numerologyKey(k.user, k.partner), QString(k.key));
    for (const QString& table : {kNumerologyPl, kNumerologyEn}) {
        const QJsonObject texts = utils.jsonFile(table).toObject();
        EXPECT_EQ(texts.size(), 45);
        // Starting b at a visits only smaller-first keys: 9 for a = 1, 8 for a = 2, down to 1 for
        // a = 9, which makes 45. A reversed duplicate such as "3-2" would push the size past that.
        for (int a = 1; a <= 9; ++a)
            for (int b = a; b <= 9; ++b)
                EXPECT_FALSE(
                    texts.value(QStringLiteral("%1-%2").arg(a).arg(b)).toString().isEmpty())
                    << table.toStdString() << ' ' << a << '-' << b;
    }
}

TEST(SignTables, ScoresAreSymmetricAndWithinTheirRanges) {
    struct Case {
        const SignTable& table;
        int lo, hi;
    };
    for (const Case& c : {Case{zodiacSigns(), 27, 98}, Case{chineseSigns(), 20, 100}}) {
        for (int i = 0; i < 12; ++i)
            for (int j = 0; j < 12; ++j) {
                EXPECT_EQ(c.table.scores[i][j], c.table.scores[j][i]) << i << ',' << j;
                EXPECT_GE(c.table.scores[i][j], c.lo);
                EXPECT_LE(c.table.scores[i][j], c.hi);
            }
    }
    // These four spot values are the ends of the ranges above, so the bounds are reached and
    // cannot be tightened. Indices count from zero.
    EXPECT_EQ(zodiacSigns().scores[3][11], 98);   // Cancer and Pisces
    EXPECT_EQ(zodiacSigns().scores[3][10], 27);   // Cancer and Aquarius
    EXPECT_EQ(chineseSigns().scores[0][4], 100);  // Rat and Dragon
    EXPECT_EQ(chineseSigns().scores[0][6], 20);   // Rat and Horse
}

TEST_F(Tables, LoveCalculatorHasAVerdictForEveryBandInEachLanguage) {
    for (const QString table : {"data/verdicts.pl.json", "data/verdicts.en.json"}) {
        const QJsonObject texts = utils.jsonFile(table).toObject();
        // Seven entries, with bands 1 to 7 all found below, means the table holds no other key.
        EXPECT_EQ(texts.size(), 7) << table.toStdString();
        for (int band = 1; band <= 7; ++band)
            EXPECT_FALSE(texts.value(QString::number(band)).toString().isEmpty())
                << table.toStdString() << ' ' << band;
    }
}
