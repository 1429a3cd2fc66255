/*
 * Runs the first-launch language question from tap to stored flags, and on to the menu that opens.
 * Each test starts its own AppDriver; where a later launch matters, a second driver gets the first
 * one's documents folder, so the flag files link the two runs. Small time steps pin the order of
 * events after a tap: flags and click first, then the change of screen.
 */
#include "support/app_driver.h"

#include <gtest/gtest.h>

using Write = fakes::RecordingStorage::Write;

namespace {

// The two names differ only in the letter before the dot: "a" goes with English, "p" with Polish.
const QString kEnglish = "zgodakalkulatora.txt";
const QString kPolish = "zgodakalkulatorp.txt";

struct Choice {
    const char* control;
    const char* menu;
    // Compared as a whole, so order counts: the chosen language's "100" must come before the
    // other's "0".
    std::vector<Write> writes;
};

// A language's label and its flag picture are separate controls with the same effect, so each has
// its own row.
const std::vector<Choice> kChoices = {
    {"Polski", "wybor", {{kPolish, "100"}, {kEnglish, "0"}}},
    {"poland-flag", "wybor", {{kPolish, "100"}, {kEnglish, "0"}}},
    {"English", "wybor_angielski", {{kEnglish, "100"}, {kPolish, "0"}}},
    {"us-uk-flag", "wybor_angielski", {{kEnglish, "100"}, {kPolish, "0"}}},
};

}  // namespace

TEST(LanguageScreen, EachChoiceWritesBothFlagsInOrderAndOpensItsMenu) {
    for (const Choice& c : kChoices) {
        AppDriver d;
        d.launch();
        ASSERT_EQ(d.screen(), "ustawienia_angielski");
        EXPECT_FALSE(d.find("home"));
        EXPECT_FALSE(d.find("settings"));
        ASSERT_TRUE(d.tap(c.control)) << c.control;
        // The press lasts 150 ms: at 149 nothing may be stored or heard, and the next millisecond
        // brings both writes and the click.
        d.advance(149);
        EXPECT_TRUE(d.storage().writes.empty());
        EXPECT_EQ(d.clicks(), 0);
        d.advance(1);
        EXPECT_EQ(d.storage().writes, c.writes) << c.control;
        EXPECT_EQ(d.clicks(), 1);
        EXPECT_EQ(d.sound().plays[0].at, d.app().clock().now());
        // Only the English menu's name ends so: "wybor_angielski" expects scorea 100 and scorep 0,
        // "wybor" the reverse.
        const bool english = QString(c.menu).endsWith("angielski");
        EXPECT_EQ(d.state().scorea, english ? 100 : 0);
        EXPECT_EQ(d.state().scorep, english ? 0 : 100);
        d.advance(1);
        EXPECT_EQ(d.screen(), c.menu);
        EXPECT_LT(d.app().scenes().current()->root()->y(), -700);  // slides down from above
        d.settle();
        EXPECT_EQ(d.readDocument(kPolish), english ? "0" : "100");
        EXPECT_EQ(d.readDocument(kEnglish), english ? "100" : "0");
        EXPECT_EQ(d.liveScenes(), 1u);

        // The next launch, same documents, opens that menu straight away.
        AppDriver::Options again;
        again.documents = d.documentsFolder();
        AppDriver next(again);
        next.launch();
        EXPECT_EQ(next.screen(), c.menu) << c.control;
    }
}

TEST(LanguageScreen, LeavingWithoutAChoiceAsksAgainNextTime) {
    AppDriver d;
    d.launch();
    AppDriver::Options again;
    again.documents = d.documentsFolder();
    AppDriver next(again);
    next.launch();
    EXPECT_EQ(next.screen(), "ustawienia_angielski");
}

TEST(LanguageScreen, AFlagThatCannotBeWrittenIsReportedAndTheMenuOpensAnyway) {
    QTemporaryDir temp;
    // A plain file stands where a folder is needed, so "blocker/documents" cannot be created,
    // whatever rights the test runs with.
    QFile blocker(temp.filePath("blocker"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    AppDriver::Options options;
    options.documents = temp.filePath("blocker/documents");
    AppDriver d(options);
    d.launch();
    ASSERT_EQ(d.screen(), "ustawienia_angielski");
    // Drops what the launch logged, so the two lines counted below come from the choice alone, one
    // for each flag.
    d.console().lines.clear();
    d.tap("Polski");
    d.settle();
    EXPECT_EQ(d.screen(), "wybor");
    // Every line the failed writes gave is a file error, and each starts so.
    const QStringList errors = d.console().lines;
    ASSERT_EQ(errors.size(), 2) << errors.join('\n').toStdString();
    for (const QString& line : errors)
        EXPECT_TRUE(line.startsWith("File error: ")) << line.toStdString();
    // Not reported as success: the user is told, in the chosen language, and why.
    ASSERT_EQ(d.alerts().shown.size(), 1u);
    // Two writes failed, yet the user gets a single alert.
    EXPECT_EQ(d.alerts().shown[0].title, "Nie zapisano wyboru języka");
    // The folder could not be made: said in Polish, as the screen is.
    EXPECT_EQ(errors[0], "File error: Not a directory");
    EXPECT_TRUE(
        d.alerts().shown[0].message.endsWith("\nPowód: w ścieżce jest plik zamiast folderu"))
        << d.alerts().shown[0].message.toStdString();
    EXPECT_EQ(d.alerts().shown[0].button, "OK");
    EXPECT_EQ(d.state().scorep, 100);  // the choice holds for this run
    EXPECT_TRUE(d.pressAlertButton());
    EXPECT_EQ(d.screen(), "wybor");
}

// Entering clears the names; whatever the choice leaves, the menu it opens clears on entry too.
TEST(LanguageScreen, EnteringClearsTheNamesAndSoDoesTheMenuTheChoiceOpens) {
    AppDriver d;
    // Stale names are planted first; with empty ones the checks would pass even if entering
    // cleared nothing.
    d.state().kalkulator1 = "Ala";
    d.state().kalkulator2 = "Olek";
    d.launch();
    ASSERT_EQ(d.screen(), "ustawienia_angielski");
    EXPECT_FALSE(d.state().kalkulator1.has_value());
    EXPECT_FALSE(d.state().kalkulator2.has_value());

    // Planted again, because the first entry has already emptied them; this round tests the menu's
    // own clearing.
    d.state().kalkulator1 = "Ala";
    d.state().kalkulator2 = "Olek";
    ASSERT_TRUE(d.tap("Polski"));
    d.settle();
    ASSERT_EQ(d.screen(), "wybor");
    EXPECT_FALSE(d.state().kalkulator1.has_value());
    EXPECT_FALSE(d.state().kalkulator2.has_value());
}
