/*
 * Drives the settings screen as a user would, through an AppDriver that launches the app, taps,
 * and records clicks, browser requests and alerts. Nearly every case starts in openSettings, which
 * plants a language flag, launches and taps through to the screen. From there the tests change
 * language, open links or leave, then compare the screen name, the two flag files and the
 * recorders with what is expected. Cases in a table each build their own driver, so no clicks,
 * files or alerts carry over from one to the next.
 */
#include "controls/image_button.h"
#include "controls/scroll_view.h"
#include "support/app_driver.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

// Leaves the driver resting on the settings screen. The flag must be written before launch, since
// the language is picked at start-up; settle then lets the screen change finish so that later taps
// and positions are stable. Any language other than "en" counts as Polish.
void openSettings(AppDriver& d, const char* language) {
    // Wrapped in a QString to compare the text; two plain char pointers would be compared by
    // address.
    const bool en = QString(language) == "en";
    d.writeDocument(en ? "zgodakalkulatora.txt" : "zgodakalkulatorp.txt", "100");
    d.launch();
    d.tap("settings");
    d.settle();
}

}  // namespace

TEST(Settings, ShowsItsTextsInEachLanguage) {
    struct Case {
        const char* lang;
        QStringList texts;
    };
    const Case cases[] = {
        {"pl",
         {"Ustawienia", "Wybierz język", "Inne nasze aplikacje", "Wersja WWW", "English",
          "Polski"}},
        {"en",
         {"Settings", "Select language", "Our other applications", "Web version", "English",
          "Polski"}},
    };
    for (const Case& c : cases) {
        AppDriver d;
        openSettings(d, c.lang);
        for (const QString& t : c.texts) EXPECT_TRUE(d.shows(t)) << t.toStdString();
        EXPECT_TRUE(d.find("home"));
        // The button that leads here is absent from the screen itself, where home is offered
        // instead.
        EXPECT_FALSE(d.find("settings"));
        EXPECT_TRUE(d.find("store"));
        EXPECT_TRUE(d.find("website"));
    }
}

TEST(Settings, SwitchesTheLanguageEitherWayAndTheNextLaunchFollows) {
    struct Case {
        const char* from;
        // Either a visible text or an item name: the word and its flag must act alike.
        const char* control;
        const char* menu;
    };
    const Case cases[] = {
        {"en", "Polski", "wybor"},
        {"en", "poland-flag", "wybor"},
        {"pl", "English", "wybor_angielski"},
        {"pl", "us-uk-flag", "wybor_angielski"},
        {"pl", "Polski", "wybor"}};  // its own language: rewrites, back to its menu
    for (const Case& c : cases) {
        AppDriver d;
        openSettings(d, c.from);
        ASSERT_TRUE(d.tap(c.control)) << c.control;
        d.settle();
        EXPECT_EQ(d.screen(), c.menu) << c.control;
        // The expected flags follow from the menu's name: "wybor_angielski" gives en = true, so
        // the first file must hold 100 and the second 0; "wybor" gives the reverse.
        const bool en = QString(c.menu).endsWith("angielski");
        EXPECT_EQ(d.readDocument("zgodakalkulatora.txt"), en ? "100" : "0");
        EXPECT_EQ(d.readDocument("zgodakalkulatorp.txt"), en ? "0" : "100");
        AppDriver::Options again;
        // A second driver on the same documents folder plays the restart: it gets no language of
        // its own, so its menu shows that the files carried the choice over.
        again.documents = d.documentsFolder();
        AppDriver next(again);
        next.launch();
        EXPECT_EQ(next.screen(), c.menu);
    }
}

TEST(Settings, LinkButtonsClickOnTouchDownAndOpenOnRelease) {
    struct Case {
        const char* lang;
        const char* control;
        const char* address;
    };
    const Case cases[] = {{"pl", "store", "https://apps.example.com/developer/amorifa"},
                          {"en", "store", "https://apps.example.com/developer/amorifa"},
                          {"pl", "website", "https://horoskop.example.org/"},
                          {"en", "website", "https://stars.example.com/"}};
    for (const Case& c : cases) {
        AppDriver d;
        openSettings(d, c.lang);
        const QPointF at = d.centreOf(c.control);
        // A baseline, because the taps that led here may have clicked already.
        const int before = d.clicks();
        d.press(at);
        EXPECT_EQ(d.clicks(), before + 1);
        // Touch-down gives the sound only; the address must wait for the release, so that the
        // touch can still turn into a scroll.
        EXPECT_TRUE(d.browser().opened.empty());
        d.release(at);
        ASSERT_EQ(d.browser().opened.size(), 1u);
        EXPECT_EQ(d.browser().opened[0], QUrl(c.address));
        d.settle();
        EXPECT_EQ(d.screen(), QString(c.lang) == "pl" ? "ustawienia_aplikacja"
                                                      : "ustawienia_aplikacja_angielski");
        EXPECT_EQ(d.clicks(), before + 1);  // no press animation, no second click
    }
}

TEST(Settings, TheWebsiteButtonShowsItsHostAndItsPressedFace) {
    AppDriver d;
    openSettings(d, "pl");
    EXPECT_TRUE(d.shows("horoskop.example.org"));
    auto* web = dynamic_cast<controls::ImageButton*>(d.find("website"));
    // The cast gives null for a missing item or one of another type, and the assertion stops the
    // test before web is used.
    ASSERT_TRUE(web);
    // Taken as images because QImage compares by content, while QPixmap has no equality operator.
    const QImage normal = web->image()->pixmap().toImage();
    d.press(d.centreOf("website"));
    EXPECT_NE(web->image()->pixmap().toImage(), normal);
    d.release(d.centreOf("website"));
    EXPECT_EQ(web->image()->pixmap().toImage(), normal);
}

TEST(Settings, ALinkTouchHandedToTheScrollAreaOpensNothing) {
    for (const char* control : {"store", "website"}) {
        // Both directions are tried, so that neither an upward nor a downward drag passes for a
        // tap. The click of the touch-down stays counted; only the opening is dropped.
        for (double dy : {11.0, -11.0}) {
            AppDriver d;
            openSettings(d, "pl");
            const QPointF at = d.centreOf(control);
            const int before = d.clicks();
            d.press(at);
            d.moveTo(at + QPointF(0, dy));
            d.release(at + QPointF(0, dy));
            d.settle();
            EXPECT_EQ(d.clicks(), before + 1) << control;
            EXPECT_TRUE(d.browser().opened.empty()) << control << dy;
        }
    }
}

TEST(Settings, TheYearLineFollowsTheDeviceClock) {
    // Two different years, so a year fixed in the text would fail at least one round.
    for (int year : {2026, 2031}) {
        AppDriver::Options o;
        o.today = QDate(year, 3, 1);
        AppDriver d(o);
        openSettings(d, "en");
        EXPECT_TRUE(d.shows(QString::number(year)));
        EXPECT_TRUE(d.shows("© Amorifa Studio"));
    }
}

TEST(Settings, EnteringClearsTheNames) {
    AppDriver d;
    openSettings(d, "pl");
    d.tap("home");
    d.settle();
    // Set only after going back to the menu: openSettings has already entered the screen once, and
    // it is the second entry that must clear this value.
    d.state().kalkulator1 = "Ola";
    d.tap("settings");
    d.settle();
    EXPECT_FALSE(d.state().kalkulator1.has_value());
}

TEST(Settings, ScreensHaveTheirOwnCorners) {
    AppDriver d;
    openSettings(d, "en");
    // Home corner: 200 left of centre, at the foot.
    EXPECT_NEAR(d.centreOf("home").x(), 72, 0.5);
    EXPECT_NEAR(d.centreOf("home").y(), 800, 0.5);
    d.tap("home");
    // A short advance in place of settle, to catch the slide under way: the menu is already the
    // current screen while its root is still far below its resting place.
    d.advance(151);
    EXPECT_EQ(d.screen(), "wybor_angielski");
    EXPECT_GT(d.app().scenes().current()->root()->y(), 700);  // slides up from below
    d.settle();
    // The mirror of the home corner: with the centre at 272, home sits at 272 - 200 = 72 and
    // settings at 272 + 200 = 472.
    EXPECT_NEAR(d.centreOf("settings").x(), 472, 0.5);
}

TEST(Settings, ALinkNoBrowserTakesIsToldWithTheAddressToTypeElsewhere) {
    struct Case {
        const char* lang;
        const char* control;
        const char* title;
        const char* message;
    };
    const Case cases[] = {
        {"pl", "website", "Nie można otworzyć strony",
         "Nie udało się uruchomić przeglądarki. Możesz wpisać ten adres samodzielnie:\n"
         "https://horoskop.example.org/"},
        {"en", "store", "Cannot open the page",
         "No browser could be started. You can type this address yourself:\n"
         "https://apps.example.com/developer/amorifa"},
    };
    for (const Case& c : cases) {
        AppDriver d;
        d.browser().works = false;
        openSettings(d, c.lang);
        const QString screen = d.screen();
        d.tapAt(d.centreOf(c.control));
        // A refused address is still recorded as asked for, so one request and one alert are
        // expected together.
        ASSERT_EQ(d.browser().opened.size(), 1u);
        ASSERT_EQ(d.alerts().shown.size(), 1u) << c.control;
        EXPECT_EQ(d.alerts().shown[0].title, c.title);
        EXPECT_EQ(d.alerts().shown[0].message, c.message);
        EXPECT_EQ(d.alerts().shown[0].button, "OK");
        EXPECT_TRUE(d.pressAlertButton());
        d.settle();
        EXPECT_EQ(d.screen(), screen);  // the app stays where it was
    }
    // A browser that works is never doubted.
    AppDriver d;
    openSettings(d, "en");
    d.tapAt(d.centreOf("website"));
    EXPECT_EQ(d.browser().opened.size(), 1u);
    EXPECT_TRUE(d.alerts().shown.empty());
}

// The opener answers later (xdg-open may find no way to open the address after it started):
// a failure is told whenever it comes, even once the user has left the screen.
TEST(Settings, ALinkWhoseOpenerFailsLaterIsToldWithTheAddress) {
    AppDriver d;
    d.browser().answerLater = true;
    openSettings(d, "pl");
    // Two requests are left pending, and answers go to them in the order of the taps: the first,
    // true, settles the website, and the later false belongs to the store, whose address the alert
    // must show.
    d.tapAt(d.centreOf("website"));
    d.tapAt(d.centreOf("store"));
    ASSERT_EQ(d.browser().opened.size(), 2u);
    EXPECT_TRUE(d.alerts().shown.empty());  // nothing known yet
    EXPECT_TRUE(d.browser().answer(true));
    EXPECT_TRUE(d.alerts().shown.empty());
    d.tap("home");
    d.settle();
    ASSERT_EQ(d.screen(), "wybor");
    EXPECT_TRUE(d.browser().answer(false));
    ASSERT_EQ(d.alerts().shown.size(), 1u);
    EXPECT_EQ(d.alerts().shown[0].title, "Nie można otworzyć strony");
    EXPECT_EQ(d.alerts().shown[0].message,
              "Nie udało się uruchomić przeglądarki. Możesz wpisać ten adres samodzielnie:\n"
              "https://apps.example.com/developer/amorifa");
    EXPECT_TRUE(d.pressAlertButton());
    EXPECT_EQ(d.screen(), "wybor");
}

TEST(Settings, AChoiceTheDiskRefusesOpensTheMenuAndSaysSoInThatLanguage) {
    AppDriver d;
    openSettings(d, "pl");
    // The flag's name is taken by a folder: that write fails, the other one goes through.
    QFile::remove(d.documentsFolder() + "/zgodakalkulatora.txt");
    ASSERT_TRUE(QDir().mkpath(d.documentsFolder() + "/zgodakalkulatora.txt"));
    ASSERT_TRUE(d.tap("English"));
    d.settle();
    EXPECT_EQ(d.screen(), "wybor_angielski");
    ASSERT_EQ(d.alerts().shown.size(), 1u);
    EXPECT_EQ(d.alerts().shown[0].title, "Language not saved");
    EXPECT_EQ(d.alerts().shown[0].message,
              "The app is in English now, but it cannot remember this choice for the next time "
              "it starts.\nReason: Is a directory");
    // The failed write does not stop the other one: the Polish flag is cleared all the same.
    EXPECT_EQ(d.readDocument("zgodakalkulatorp.txt"), "0");
    // Until its button is pressed the alert is all the user can touch.
    d.tap("settings");
    d.settle();
    EXPECT_EQ(d.screen(), "wybor_angielski");
    EXPECT_TRUE(d.pressAlertButton());
    // The same tap as before the alert was closed now works, which shows that the alert was what
    // blocked it.
    d.tap("settings");
    d.settle();
    EXPECT_EQ(d.screen(), "ustawienia_aplikacja_angielski");
}
