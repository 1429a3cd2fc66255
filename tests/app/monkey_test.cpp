// A restless user: random taps on buttons and anywhere, drags, bursts of hostile typing and
// pauses across every screen, in both languages. After every step at most one screen is
// leaving, and once nothing moves exactly one shows; nothing is shown twice or half-built;
// the documents folder holds only the language flags the app itself wrote; nothing crashes.
//
// AMORIFA_MONKEY_SEEDS (walks, default 6) and AMORIFA_MONKEY_STEPS (steps a walk, default
// 2500) set its length; scripts/soak runs a long one.
#include "engine/stage/scene.h"
#include "engine/stage/stage.h"
#include "support/app_driver.h"

#include <QDir>
#include <QFileInfo>
#include <QGraphicsItem>
#include <QMap>

#include <gtest/gtest.h>

#include <random>

namespace {

const QString kEnglish = QStringLiteral("zgodakalkulatora.txt");
const QString kPolish = QStringLiteral("zgodakalkulatorp.txt");

const QStringList kHostileNames = {
    QStringLiteral("Ą"),
    QStringLiteral(" "),
    QStringLiteral("Łucja"),
    QStringLiteral("<b>x</b>"),
    QStringLiteral("<img src=\"tlo1.png\"><a href=\"x\">&amp;</a>"),
    QStringLiteral("💔❤\uFE0F"),
    QString(300, QChar(u'ż')),
    QString(4000, QChar(u'W')),
    QStringLiteral("\u200f\u202e"),
    QStringLiteral("שלום עליכם"),
    QStringLiteral("مرحبا\u202c"),
    QStringLiteral("👩\u200d❤\uFE0F\u200d💋\u200d👨"),
    QStringLiteral("a\u200cb\u200dc\u2060"),
    QStringLiteral("e\u0301\u0301\u0301\u0301"),
    QString(QChar(0xD800)) + QStringLiteral("x") + QChar(0xDFFF),
    QStringLiteral("\t\n\r"),
};

// Bytes that are not UTF-8: a lone continuation, a cut-off two-byte letter, an overlong
// slash, a surrogate written out, a code point past U+10FFFF, a NUL.
const QList<QByteArray> kBrokenBytes = {
    QByteArray("\x80"),
    QByteArray("\xC5"),
    QByteArray("\xC0\xAF"),
    QByteArray("\xED\xA0\x80"),
    QByteArray("\xF4\x90\x80\x80"),
    QByteArray("a\0b", 3),
};

constexpr int kWalks = 6;
constexpr int kSteps = 2500;

int fromEnvironment(const char* name, int fallback) {
    bool ok = false;
    const int value = qEnvironmentVariableIntValue(name, &ok);
    return ok && value > 0 ? value : fallback;
}

// What the app may leave in its documents folder: the two language flags, each a regular
// file holding what the app last wrote to it (or, if it has not written it yet this run, what
// it held at launch), never both "100". Empty when that holds.
QString foreignContent(AppDriver& d, const QMap<QString, QByteArray>& atLaunch) {
    const QDir docs(d.documentsFolder());
    if (!docs.exists()) return {};
    QMap<QString, QByteArray> expected = atLaunch;
    for (const auto& write : d.storage().writes) expected[write.name] = write.data;
    for (const QString& name :
         docs.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        if (!expected.contains(name)) return name + " is in the folder";
        if (!QFileInfo(docs.filePath(name)).isFile()) return name + " is no regular file";
        const QByteArray data = d.readDocument(name);
        if (data != expected[name])
            return name + " holds \"" + QString::fromUtf8(data.left(20)) + "\", not \"" +
                   QString::fromUtf8(expected[name]) + "\"";
    }
    if (d.readDocument(kEnglish) == "100" && d.readDocument(kPolish) == "100")
        return "both flags say 100";
    return {};
}

}  // namespace

TEST(Monkey, RandomTouchesTypingAndPausesNeverBreakTheApp) {
    const int seeds = fromEnvironment("AMORIFA_MONKEY_SEEDS", kWalks);
    const int steps = fromEnvironment("AMORIFA_MONKEY_STEPS", kSteps);
    QStringList visited;
    QStringList allScreens;
    for (int seed = 1; seed <= seeds; ++seed) {
        AppDriver::Options options;
        options.seed = quint32(seed);
        AppDriver d(options);
        // Every other walk starts as a returning English user, the rest on a first run.
        QMap<QString, QByteArray> atLaunch;
        if (seed % 2 == 0) atLaunch = {{kEnglish, "100"}, {kPolish, "0"}};
        for (auto it = atLaunch.begin(); it != atLaunch.end(); ++it)
            d.writeDocument(it.key(), it.value());
        d.app().start();  // as launch() does, but the loading screen is seen too
        if (!visited.contains(d.screen())) visited << d.screen();
        d.settle();
        allScreens = d.app().scenes().names();
        std::mt19937 rng(seed);
        auto uniform = [&](double lo, double hi) {
            return std::uniform_real_distribution<double>(lo, hi)(rng);
        };
        auto pick = [&](qsizetype n) {
            return std::uniform_int_distribution<qsizetype>(0, n - 1)(rng);
        };
        auto where = [&](int step) {
            return "seed " + std::to_string(seed) + " step " + std::to_string(step) + " on " +
                   d.screen().toStdString();
        };
        for (int step = 0; step < steps; ++step) {
            const QPointF at(uniform(0, 544), uniform(0, 816));
            const QString field = pick(2) ? QStringLiteral("name1") : QStringLiteral("name2");
            switch (pick(12)) {
                case 0:
                case 1:
                case 2:
                case 3: {
                    // A button, by a hasty user or by one who then waits for things to rest.
                    const QStringList buttons = d.buttons();
                    if (!buttons.isEmpty()) d.tap(buttons[pick(buttons.size())]);
                    if (pick(2)) d.settle();
                    break;
                }
                case 4:
                case 5:
                    d.tapAt(at);
                    break;
                case 6:
                    d.drag(at, at + QPointF(uniform(-40, 40), uniform(-300, 300)), 1 + int(pick(6)),
                           uniform(1, 30));
                    break;
                case 7:
                    d.type(field, kHostileNames[pick(kHostileNames.size())]);
                    break;
                case 8:
                    if (pick(2))
                        d.typeBytes(field, kBrokenBytes[pick(kBrokenBytes.size())]);
                    else
                        d.paste(field, kHostileNames[pick(kHostileNames.size())]);
                    break;
                case 9:
                    d.backspace(field, int(pick(6)));
                    break;
                case 10:
                    d.pressAlertButton();
                    break;
                default:
                    d.advance(uniform(0, 700));
                    break;
            }
            d.advance(uniform(0, 60));

            // After every step, whatever is moving.
            ASSERT_FALSE(d.screen().isEmpty()) << where(step);
            ASSERT_LE(d.liveScenes(), d.app().scenes().transitioning() ? 2u : 1u) << where(step);
            // What lies over the screens belongs to the screen that shows.
            ASSERT_LE(d.app().stage().overlay()->childItems().size(), 2) << where(step);
            const QString foreign = foreignContent(d, atLaunch);
            ASSERT_TRUE(foreign.isEmpty()) << where(step) << ": " << foreign.toStdString();
            if (!visited.contains(d.screen())) visited << d.screen();

            // Now and then, once everything has come to rest.
            if (step % 100 == 99) {
                d.pressAlertButton();
                d.settle();
                d.settle();
                ASSERT_EQ(d.liveScenes(), 1u) << where(step);
                ASSERT_FALSE(d.app().scenes().transitioning()) << where(step);
                ASSERT_TRUE(d.app().scenes().current()->root()->isVisible()) << where(step);
                ASSERT_EQ(d.app().scenes().current()->root()->pos(), QPointF(0, 0)) << where(step);
            }
        }
    }
    // The default walks go everywhere: every screen of both languages. A walk begins the same
    // whatever its length, so any run that contains them must too; a shorter one need not.
    if (seeds >= kWalks && steps >= kSteps) {
        QStringList missed;
        for (const QString& name : allScreens)
            if (!visited.contains(name)) missed << name;
        EXPECT_TRUE(missed.isEmpty()) << "never reached: " << missed.join(", ").toStdString();
    }
}
