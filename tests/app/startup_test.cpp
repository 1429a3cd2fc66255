#include "support/app_driver.h"

#include <gtest/gtest.h>

namespace {

const QString kMark = "zgodakalkulator.txt";
const QString kEnglish = "zgodakalkulatora.txt";
const QString kPolish = "zgodakalkulatorp.txt";

struct Row {
    const char* mark;  // nullptr: no file
    const char* english;
    const char* polish;
    const char* outcome;
};

void put(AppDriver& d, const QString& name, const char* content) {
    if (content) d.writeDocument(name, content);
}

}  // namespace

TEST(Startup, EveryCombinationOfStoredValuesRoutesAsTheTableSays) {
    const Row rows[] = {
        {nullptr, nullptr, nullptr, "ustawienia_angielski"},  // first run: no file
        {"0", "0", "0", "ustawienia_angielski"},
        {nullptr, "100", "0", "wybor_angielski"},
        {nullptr, "0", "100", "wybor"},
        {nullptr, "100\n", nullptr, "wybor_angielski"},  // a trailing line end still reads 100
        {nullptr, "100", "100", "wybor"},  // English asked first, then Polish: the last wins
        // No rule holds: the language screen, as on a first run, not the hearts for ever.
        {nullptr, "150", "0", "ustawienia_angielski"},
        {nullptr, "0", "150", "ustawienia_angielski"},
        {"100", "100", "0", "wybor_angielski"},
        {"100", "0", "100", "wybor"},
        {"100", "100", "100", "wybor"},
        {"100", "0", "0", "ustawienia_angielski"},
        // No screen writes the mark: one outside 0..100 is damaged and counts as absent, so
        // the flags lead as usual (and a choice made then sticks).
        {"200", "100", "0", "wybor_angielski"},
        {"200", "0", "100", "wybor"},
        {"101", nullptr, nullptr, "ustawienia_angielski"},
        {"-1", "100", "0", "wybor_angielski"},
        {"1e9", "100", "100", "wybor"},
        // Damaged files: no number is never 100 and counts as below it.
        {nullptr, "", "100", "wybor"},
        {nullptr, "garbage", "", "ustawienia_angielski"},
        {"junk", "100", "0", "wybor_angielski"},
        {"\xff\xfe\x00", "0", "\x01", "ustawienia_angielski"},
    };
    for (const Row& r : rows) {
        AppDriver d;
        put(d, kMark, r.mark);
        put(d, kEnglish, r.english);
        put(d, kPolish, r.polish);
        d.launch();
        EXPECT_EQ(d.screen(), QString(r.outcome))
            << (r.mark ? r.mark : "-") << " / " << (r.english ? r.english : "-") << " / "
            << (r.polish ? r.polish : "-");
        EXPECT_EQ(d.liveScenes(), 1u);
        EXPECT_TRUE(d.storage().writes.empty());  // start-up only reads
    }
}

TEST(Startup, FirstRunFadesInTheLoadingScreenThenSlidesUpTheLanguageScreen) {
    AppDriver d;
    d.app().start();
    EXPECT_EQ(d.screen(), "ladowanie");
    EXPECT_TRUE(d.find("hearts2.png"));
    EXPECT_FALSE(d.find("background"));  // the loading screen has none
    d.advance(300);  // the fade ends, the language screen starts coming up from below
    EXPECT_EQ(d.screen(), "ustawienia_angielski");
    d.advance(1);
    EXPECT_GT(d.app().scenes().current()->root()->y(), 700);
    d.advance(599);
    EXPECT_EQ(d.app().scenes().current()->root()->y(), 0);
    EXPECT_TRUE(d.shows("Select language"));
    // The three missing files were each reported as what they are, and nothing stopped.
    EXPECT_EQ(d.console().lines.filter("File error: "),
              (QStringList{"File error: No such file or directory: zgodakalkulator.txt (the "
                           "start-up mark, which the app never writes) is not there yet and "
                           "reads as 0",
                           "File error: No such file or directory: zgodakalkulatora.txt (the "
                           "English flag, written once a language is chosen) is not there yet "
                           "and reads as 0",
                           "File error: No such file or directory: zgodakalkulatorp.txt (the "
                           "Polish flag, written once a language is chosen) is not there yet and "
                           "reads as 0"}));
    EXPECT_EQ(d.state().wynik, 0);
    EXPECT_EQ(d.state().wynika, 0);
    EXPECT_EQ(d.state().wynikp, 0);
    EXPECT_EQ(d.state().scorea, 0);
    EXPECT_EQ(d.state().scorep, 0);
}

TEST(Startup, AStoredLanguageSlidesItsMenuInFromTheLeft) {
    AppDriver d;
    d.writeDocument(kPolish, "100");
    d.app().start();
    d.advance(301);
    EXPECT_EQ(d.screen(), "wybor");
    EXPECT_LT(d.app().scenes().current()->root()->x(), -500);
    d.settle();
    EXPECT_EQ(d.state().wynikp, 100);
    EXPECT_FALSE(d.state().wynika.has_value() && *d.state().wynika == 100);
}

TEST(Startup, UnreadableValuesAreNothingInTheState) {
    AppDriver d;
    d.writeDocument(kEnglish, "not a number");
    d.writeDocument(kPolish, "100");
    d.launch();
    EXPECT_EQ(d.screen(), "wybor");
    EXPECT_FALSE(d.state().wynika.has_value());
    EXPECT_EQ(d.state().wynik, 0);  // the missing mark file
}
