/*
 * Exercises the main menu in both languages: its five entries, the settings corner, the scroll
 * area that holds the entries, and the moves to and from other screens. Most tests go through
 * openMenu, which stores a language flag so that the launch leads to the menu and not to the
 * language question; two call start themselves to watch the entrance. A tap acts after a 150 ms
 * press, so tests step time finely to look inside it and settle when only the outcome matters.
 */
#include "controls/image_button.h"
#include "controls/scroll_view.h"
#include "engine/stage/scene.h"
#include "engine/stage/stage.h"
#include "support/app_driver.h"

#include <gtest/gtest.h>

namespace {

// The flag has to be on disk before the launch, which picks the first screen by it. Anything but
// "en" gives the Polish menu.
void openMenu(AppDriver& d, const char* language) {
    d.writeDocument(QString(language) == "en" ? "zgodakalkulatora.txt" : "zgodakalkulatorp.txt",
                    "100");
    d.launch();
}

// The label is also the name by which the button is found and tapped; opens is the name of the
// scene it asks for.
struct Entry {
    const char* label;
    const char* opens;
};

}  // namespace

TEST(Menu, ShowsFiveTestsInItsLanguageAndOnlyTheSettingsCorner) {
    const Entry polish[] = {{"Kalkulator Miłości", "imiona"},
                            {"Numerologia Partnerska", "numerologiczny_partnerski"},
                            {"Zgodność Znaków Zodiaku", "partnerski"},
                            {"Zgodność Chińskiego Zodiaku", "partnerski_chinski"},
                            {"Kocha Nie Kocha", "kocha_nie_kocha"}};
    const Entry english[] = {{"Love Calculator", "imiona_angielski"},
                             {"Numerology Compatibility", "numerologiczny_partnerski_angielski"},
                             {"Zodiac Compatibility", "partnerski_angielski"},
                             {"Chinese Zodiac Compatibility", "partnerski_chinski_angielski"},
                             {"Love Doesn't Love", "kocha_nie_kocha_angielski"}};
    // Each pair keeps a pointer to the first Entry, not the array, so the length is lost and the
    // loop below counts to 5 itself.
    for (const auto& [lang, entries] : {std::pair{"pl", polish}, std::pair{"en", english}}) {
        AppDriver d;
        openMenu(d, lang);
        EXPECT_TRUE(d.shows("Amorifa"));
        EXPECT_TRUE(d.find("settings"));
        EXPECT_FALSE(d.find("home"));
        EXPECT_TRUE(d.find("heartsw3.png"));
        // Each centre must lie below the one before, so the entries have to stand on screen in the
        // order of the table.
        double lastY = 0;
        for (int i = 0; i < 5; ++i) {
            const Entry& e = entries[i];
            ASSERT_TRUE(d.find(e.label)) << e.label;
            const QPointF c = d.centreOf(e.label);
            EXPECT_NEAR(c.x(), 282, 0.5);
            EXPECT_GT(c.y(), lastY);
            lastY = c.y();
            // Until the test exists: the press, the click, a note on the console, no move.
            d.console().lines.clear();
            // Clicks add up over the loop, the home button's included, so each entry is measured
            // against the count just before its tap.
            const int clicksBefore = d.clicks();
            d.tap(e.label);
            d.advance(150);
            EXPECT_EQ(d.clicks(), clicksBefore + 1);
            d.settle();
            if (d.app().scenes().has(e.opens)) {
                EXPECT_EQ(d.screen(), e.opens);
                d.tap("home");
                d.settle();
            } else {
                EXPECT_TRUE(d.console().has(QString("Scene not found: ") + e.opens)) << e.opens;
                // lang is a plain character pointer; the std::string makes this compare the text,
                // not the addresses.
                EXPECT_EQ(d.screen(), lang == std::string("pl") ? "wybor" : "wybor_angielski");
            }
        }
    }
}

TEST(Menu, TheSettingsCornerGrowsInAndOpensTheSettingsOfItsLanguage) {
    for (const auto& [lang, target] : {std::pair{"pl", "ustawienia_aplikacja"},
                                       std::pair{"en", "ustawienia_aplikacja_angielski"}}) {
        AppDriver d;
        openMenu(d, lang);
        d.tap("settings");
        d.settle();
        EXPECT_EQ(d.screen(), target);
        d.tap("home");
        d.advance(150);
        const std::size_t menusLive = d.liveScenes();
        EXPECT_EQ(menusLive, 2u);  // the menu coming in, the settings going out
        d.settle();
        EXPECT_EQ(d.screen(), lang == std::string("pl") ? "wybor" : "wybor_angielski");
        EXPECT_EQ(d.liveScenes(), 1u);
    }
}

TEST(Menu, CornerButtonGrowsFromATenthOverTheEntrance) {
    AppDriver d;
    d.writeDocument("zgodakalkulatorp.txt", "100");
    // Starts the app directly, so the test controls time from the beginning and can catch the
    // button at its smallest.
    d.app().start();
    d.advance(300);  // the menu is built now
    QGraphicsObject* settings = d.find("settings");
    ASSERT_TRUE(settings);
    EXPECT_DOUBLE_EQ(settings->scale(), 0.1);
    d.advance(300);
    // Halfway from 0.1 to 1: 0.1 + 0.9 / 2 = 0.55, which fits an even growth over 600 ms.
    EXPECT_NEAR(settings->scale(), 0.55, 1e-9);
    // Tapped while still growing: it presses and acts all the same, and ends whole.
    d.tap("settings");
    // The press takes over the scale at once, from 0.55 to 0.9, without waiting for the growth to
    // end.
    EXPECT_DOUBLE_EQ(settings->scale(), 0.9);
    d.advance(150);
    EXPECT_EQ(d.clicks(), 1);
    d.settle();
    EXPECT_EQ(d.screen(), "ustawienia_aplikacja");
}

TEST(Menu, DragOverATestButtonScrollsAndOpensNothing) {
    AppDriver d;
    openMenu(d, "pl");
    const QPointF start = d.centreOf("Kocha Nie Kocha");
    // Eleven units is just past the limit of ten, so the drag becomes a scroll and the button
    // under it must not click.
    d.drag(start, start + QPointF(0, -11), 2);
    d.settle();
    EXPECT_EQ(d.clicks(), 0);
    EXPECT_EQ(d.screen(), "wybor");

    // Ten units or less stays with the button: that is a tap.
    d.drag(start, start + QPointF(0, 10), 2);
    d.advance(150);
    EXPECT_EQ(d.clicks(), 1);
}

TEST(Menu, AScrollStartedOnAButtonMovesTheArea) {
    AppDriver d;
    openMenu(d, "pl");
    const QPointF start = d.centreOf("Kalkulator Miłości");
    d.press(start);
    d.moveTo(start + QPointF(0, 40));
    const QPointF moved = d.centreOf("Kalkulator Miłości");
    // Checked while the finger is still down. It moved 40 units, but the area follows only
    // partway, so the bound asks for just over 5.
    EXPECT_GT(moved.y(), start.y() + 5);  // pulled down, rubber-banded
    d.release(start + QPointF(0, 40));
    d.settle();
    EXPECT_NEAR(d.centreOf("Kalkulator Miłości").y(), start.y(), 0.01);  // sprang back
}

TEST(Menu, TappingTwoButtonsQuicklyOpensOneScreenOnce) {
    AppDriver d;
    openMenu(d, "pl");
    d.tap("settings");
    // The taps fall at 0, 50 and 100 ms, all within the 150 ms press of the first, so none of the
    // later ones may open anything.
    d.advance(50);
    d.tap("settings");  // during its press animation: ignored
    d.advance(50);
    d.tap("Kocha Nie Kocha");  // another button before the first acts
    // Long enough for a wrongly accepted second tap to act and show up as another screen or an
    // extra live scene.
    d.advance(2000);
    EXPECT_EQ(d.screen(), "ustawienia_aplikacja");
    EXPECT_EQ(d.liveScenes(), 1u);
}

TEST(Menu, EnteringClearsTheNamesAndEachVisitIsFresh) {
    AppDriver d;
    openMenu(d, "pl");
    d.tap("settings");
    d.settle();
    // Set on the settings screen, after the first menu visit has done its clearing, so only the
    // return can empty them.
    d.state().kalkulator1 = "Ania";
    d.state().kalkulator2 = "Marek";
    const int loads = d.sound().loads;
    d.tap("home");
    d.settle();
    EXPECT_EQ(d.screen(), "wybor");
    EXPECT_FALSE(d.state().kalkulator1.has_value());
    EXPECT_FALSE(d.state().kalkulator2.has_value());
    EXPECT_EQ(d.sound().loads, loads + 1);  // the click sound is loaded again
}

TEST(Menu, TheScrollAreaStaysPutDuringTransitionsAndGoesWhenHidingBegins) {
    AppDriver d;
    d.writeDocument("zgodakalkulatorp.txt", "100");
    d.app().start();
    // One millisecond after the menu is built, when its slide has barely begun.
    d.advance(301);
    // The screen slides in, the buttons already stand in place.
    EXPECT_LT(d.app().scenes().current()->root()->x(), -500);
    // The root is still more than 500 units to the left, yet the button is at its final x: the
    // scroll area does not ride along with the root.
    EXPECT_NEAR(d.centreOf("Kalkulator Miłości").x(), 282, 0.5);
    d.settle();
    d.tap("settings");
    // One millisecond past the press. The menu's buttons must be gone as soon as it starts to
    // hide, not when its slide ends, or two scroll areas would overlap.
    d.advance(151);
    EXPECT_FALSE(d.find("Kalkulator Miłości"));
    EXPECT_TRUE(d.app().stage().overlay()->childItems().size() == 1);  // the settings' own area
}
