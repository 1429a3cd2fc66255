// The app on a desktop keyboard: fields and buttons by Tab, Escape as Back or home, Return for
// a screen's one main button, never inside a name field.
#include "controls/image_button.h"
#include "controls/scroll_view.h"
#include "controls/text_field.h"
#include "support/app_driver.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>

#include <vector>

#include <gtest/gtest.h>

namespace {

void openNames(AppDriver& d, const char* language = "Polski",
               const char* test = "Kalkulator Miłości") {
    d.launch();
    d.tap(QString::fromUtf8(language));
    d.settle();
    d.tap(QString::fromUtf8(test));
    d.settle();
}

bool hasRing(QGraphicsObject* item) {
    if (!item) return false;
    for (QGraphicsItem* child : item->childItems())
        if (child->data(0).toString() == QStringLiteral("focus ring") && child->isVisible())
            return true;
    return false;
}

TEST(Keyboard, TabAndShiftTabMoveBetweenTheNameFieldsAndTypingGoesToTheFocusedOne) {
    AppDriver d;
    openNames(d);
    QGraphicsObject* first = d.find(QStringLiteral("name1"));
    QGraphicsObject* second = d.find(QStringLiteral("name2"));
    EXPECT_TRUE(d.key(Qt::Key_Tab));
    EXPECT_EQ(d.keyFocus(), first);
    d.key(Qt::Key_Tab);
    EXPECT_EQ(d.keyFocus(), second);
    d.key(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(d.keyFocus(), first);
    d.key(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_NE(d.keyFocus(), first);  // round to the last control, the settings corner
    d.key(Qt::Key_Tab);
    EXPECT_EQ(d.keyFocus(), first);

    // Keys the app leaves reach the field that has the focus.
    auto* edit = static_cast<controls::TextField*>(first)->lineEdit();
    QKeyEvent letter(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("A"));
    QCoreApplication::sendEvent(&d.app().stage().scene(), &letter);
    EXPECT_EQ(edit->text(), QStringLiteral("A"));
    EXPECT_EQ(d.state().kalkulator1, std::optional<std::string>("A"));
}

TEST(Keyboard, ReturnInsideANameFieldChangesNothingAndOutsideItPressesCalculate) {
    AppDriver d;
    openNames(d);
    d.type(QStringLiteral("name1"), QStringLiteral("Ania"));
    d.type(QStringLiteral("name2"), QStringLiteral("Marek"));
    const int clicks = d.clicks();
    for (const char* field : {"name1", "name2"}) {
        ASSERT_TRUE(d.clickInto(QString::fromLatin1(field)));
        for (int key : {Qt::Key_Return, Qt::Key_Enter}) {
            EXPECT_FALSE(d.key(key));
            d.settle();
        }
        EXPECT_EQ(d.screen(), QStringLiteral("imiona"));
        EXPECT_EQ(d.clicks(), clicks);
        EXPECT_TRUE(d.alerts().shown.empty());
        EXPECT_EQ(d.fieldText(QString::fromLatin1(field)),
                  QString::fromLatin1(field) == QStringLiteral("name1") ? "Ania" : "Marek");
    }
    // Tab on to the button: Return presses the focused one, as a tap would.
    d.key(Qt::Key_Tab);
    ASSERT_EQ(d.keyFocus(), d.find(QStringLiteral("Oblicz")));
    EXPECT_TRUE(hasRing(d.keyFocus()));
    EXPECT_TRUE(d.key(Qt::Key_Return));
    d.advance(75);
    EXPECT_LT(d.find(QStringLiteral("Oblicz"))->scale(), 1.0);  // the press animation
    EXPECT_EQ(d.clicks(), clicks);
    d.advance(80);
    EXPECT_EQ(d.clicks(), clicks + 1);  // the sound with the action, 150 ms after the press
    d.settle();
    EXPECT_EQ(d.screen(), QStringLiteral("imiona_wyniki"));
}

TEST(Keyboard, ReturnPressesTheOneMainButtonOfAScreenAndNothingWhereThereIsNone) {
    {
        AppDriver d;
        openNames(d, "English", "Love Calculator");
        EXPECT_TRUE(d.key(Qt::Key_Return));  // no field has the focus: Calculate
        d.settle();
        ASSERT_EQ(d.alerts().shown.size(), 1u);
        EXPECT_EQ(d.alerts().shown[0].message, QStringLiteral("Empty name."));
        EXPECT_FALSE(d.key(Qt::Key_Return));  // the alert has the keys now
        d.pressAlertButton();
    }
    {
        AppDriver d;
        openNames(d, "Polski", "Kocha Nie Kocha");
        EXPECT_TRUE(d.key(Qt::Key_Enter, Qt::KeypadModifier));
        d.settle();
        EXPECT_EQ(d.screen(), QStringLiteral("kocha_nie_kocha_wyniki"));
        // The game has only its Back button: Return is not Back.
        EXPECT_FALSE(d.key(Qt::Key_Return));
        d.settle();
        EXPECT_EQ(d.screen(), QStringLiteral("kocha_nie_kocha_wyniki"));
    }
    {
        AppDriver d;
        d.launch();  // the language screen: two choices, no main button
        EXPECT_FALSE(d.key(Qt::Key_Return));
        d.settle();
        EXPECT_EQ(d.screen(), QStringLiteral("ustawienia_angielski"));
    }
}

TEST(Keyboard, ReturnConfirmsTheDateAndSignStepsAndEscapeLeadsBackFromTheirResults) {
    struct Case {
        const char* language;
        const char* test;
        std::vector<const char*> byReturn;  // the screens each Return leads to
        const char* byEscape;               // from the last of them
    };
    const Case cases[] = {
        {"Polski",
         "Numerologia Partnerska",
         {"numerologiczny_partnerski_data", "numerologiczny_partnerski_wyniki"},
         "numerologiczny_partnerski"},
        {"English", "Zodiac Compatibility", {"partnerskiwynik_angielski"}, "partnerski_angielski"},
        {"Polski",
         "Zgodność Chińskiego Zodiaku",
         {"partnerski_chinski_wynik"},
         "partnerski_chinski"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.test);
        AppDriver d;
        openNames(d, c.language, c.test);
        for (const char* next : c.byReturn) {
            EXPECT_TRUE(d.key(Qt::Key_Return));
            d.settle();
            EXPECT_EQ(d.screen(), QString::fromLatin1(next));
        }
        EXPECT_TRUE(d.key(Qt::Key_Escape));
        d.settle();
        EXPECT_EQ(d.screen(), QString::fromLatin1(c.byEscape));
    }
}

TEST(Keyboard, EscapeIsTheBackButtonWhereThereIsOneElseHome) {
    struct Case {
        const char* language;
        const char* test;
        bool toResult;
        const char* after;
    };
    const Case cases[] = {
        {"Polski", "Kalkulator Miłości", false, "wybor"},
        {"English", "Love Calculator", true, "imiona_angielski"},
        {"Polski", "Kocha Nie Kocha", false, "wybor"},
        {"English", "Love Doesn't Love", true, "kocha_nie_kocha_angielski"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.test);
        AppDriver d;
        openNames(d, c.language, c.test);
        if (c.toResult) {
            d.type(QStringLiteral("name1"), QStringLiteral("Ania"));
            d.type(QStringLiteral("name2"), QStringLiteral("Marek"));
            d.key(Qt::Key_Return);
            d.settle();
        }
        const QString pressed =
            c.toResult ? (QString::fromLatin1(c.language) == "English" ? QStringLiteral("Back")
                                                                       : QStringLiteral("Powrót"))
                       : QStringLiteral("home");
        QGraphicsObject* button = d.find(pressed);
        ASSERT_TRUE(button);
        const int clicksBefore = d.clicks();
        EXPECT_TRUE(d.key(Qt::Key_Escape));
        d.advance(75);
        EXPECT_LT(button->scale(), 1.0);
        d.advance(80);
        EXPECT_EQ(d.clicks(), clicksBefore + 1);
        // Pressed again during the press animation or the transition: one move only.
        // (The screen coming in takes keys once it is there.)
        d.key(Qt::Key_Escape);
        d.advance(100);
        d.key(Qt::Key_Escape);
        d.settle();
        EXPECT_EQ(d.screen(), QString::fromLatin1(c.after));
        EXPECT_EQ(d.liveScenes(), 1u);
    }
}

TEST(Keyboard, TheFocusRingFollowsTabAcrossAResultScreensButtonsAndSpacePresses) {
    AppDriver d;
    openNames(d);
    d.type(QStringLiteral("name1"), QStringLiteral("Ania"));
    d.type(QStringLiteral("name2"), QStringLiteral("Marek"));
    d.tap(QStringLiteral("Oblicz"));
    d.settle();
    const QImage before = d.render(1);
    std::vector<QGraphicsObject*> order;
    for (int i = 0; i < 4; ++i) {
        d.key(Qt::Key_Tab);
        order.push_back(d.keyFocus());
        EXPECT_TRUE(hasRing(d.keyFocus()));
    }
    // The share button under the bar comes first, then the row at the foot.
    EXPECT_EQ(order, (std::vector<QGraphicsObject*>{d.find("share"), d.find("home"),
                                                    d.find("Powrót"), d.find("settings")}));
    EXPECT_FALSE(hasRing(order[0]));  // one ring at a time
    // The ring shows: the picture round the settings button has changed.
    const QImage after = d.render(1);
    const QPoint c = d.centreOf(QStringLiteral("settings")).toPoint() + QPoint(0, 15);
    EXPECT_NE(before.pixel(c + QPoint(34, 0)), after.pixel(c + QPoint(34, 0)));

    d.key(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_TRUE(d.key(Qt::Key_Space));
    d.settle();
    EXPECT_EQ(d.screen(), QStringLiteral("imiona"));
    EXPECT_EQ(d.keyFocus(), nullptr);  // a new screen starts with no focus
}

}  // namespace
