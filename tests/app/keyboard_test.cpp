// The app on a desktop keyboard: fields and buttons by Tab, Escape as Back or home, Return for
// a screen's one main button, never inside a name field.
#include "controls/image_button.h"
#include "controls/scroll_view.h"
#include "controls/text_field.h"
#include "support/app_driver.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainterPath>

#include <cmath>
#include <iostream>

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

// Letters typed on the keyboard, as the window sends them to whatever has the focus.
void typeKeys(AppDriver& d, const QString& text) {
    for (QChar c : text) {
        QKeyEvent letter(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(&d.app().stage().scene(), &letter);
    }
}

// Tabs until the named control has the focus; false when a round of the screen misses it.
bool tabTo(AppDriver& d, const QString& name, int column = -1) {
    for (int i = 0; i < 20; ++i) {
        QGraphicsObject* focus = d.keyFocus();
        // A date wheel's group holds the wheel that takes the focus.
        if (focus && (focus == d.find(name) || focus->parentItem() == d.find(name)) &&
            d.app().keyboard().focusedColumn() == column)
            return true;
        d.key(Qt::Key_Tab);
    }
    return false;
}

TEST(Keyboard, ReturnInTheFirstNameFieldGoesToTheSecondAndInTheSecondCalculates) {
    for (bool named : {false, true}) {
        SCOPED_TRACE(named ? "both names" : "no partner's name");
        AppDriver d;
        openNames(d);
        QGraphicsObject* first = d.find(QStringLiteral("name1"));
        QGraphicsObject* second = d.find(QStringLiteral("name2"));
        d.key(Qt::Key_Tab);
        ASSERT_EQ(d.keyFocus(), first);
        EXPECT_TRUE(hasRing(first));  // a focused field shows its mark
        typeKeys(d, QStringLiteral("Ania"));
        const int clicks = d.clicks();
        EXPECT_TRUE(d.key(Qt::Key_Return));
        EXPECT_EQ(d.keyFocus(), second);
        EXPECT_TRUE(hasRing(second));
        EXPECT_FALSE(hasRing(first));
        EXPECT_EQ(d.clicks(), clicks);  // nothing pressed yet
        if (named) typeKeys(d, QStringLiteral("Marek"));
        EXPECT_TRUE(d.key(Qt::Key_Enter, Qt::KeypadModifier));
        d.settle();
        EXPECT_EQ(d.clicks(), clicks + 1);
        if (named) {
            EXPECT_EQ(d.screen(), QStringLiteral("imiona_wyniki"));
            EXPECT_TRUE(d.alerts().shown.empty());
        } else {
            ASSERT_EQ(d.alerts().shown.size(), 1u);
            EXPECT_EQ(d.alerts().shown[0].message, QStringLiteral("Brak imienia."));
            d.pressAlertButton();
            // The cursor is still where the missing name goes.
            EXPECT_EQ(d.keyFocus(), second);
            EXPECT_EQ(d.fieldText(QStringLiteral("name1")), QStringLiteral("Ania"));
        }
    }
}

TEST(Keyboard, SpaceAndReturnPressOnlyTheFocusedControlAndAClickIntoAFieldMarksIt) {
    AppDriver d;
    openNames(d, "English", "Love Calculator");
    // Nothing has the focus: nothing is pressed, and no key leaves the screen.
    for (int key : {Qt::Key_Return, Qt::Key_Space, Qt::Key_Down, Qt::Key_PageDown, Qt::Key_End}) {
        d.key(key);
        d.settle();
    }
    EXPECT_EQ(d.screen(), QStringLiteral("imiona_angielski"));
    EXPECT_TRUE(d.alerts().shown.empty());
    // A click gives a field the focus and its mark, as Tab would.
    ASSERT_TRUE(d.clickInto(QStringLiteral("name2")));
    EXPECT_EQ(d.keyFocus(), d.find(QStringLiteral("name2")));
    EXPECT_TRUE(hasRing(d.keyFocus()));
    // A space in a field is typed there.
    EXPECT_FALSE(d.key(Qt::Key_Space));
    ASSERT_TRUE(tabTo(d, QStringLiteral("Calculate")));
    EXPECT_FALSE(hasRing(d.find(QStringLiteral("name2"))));
    EXPECT_TRUE(d.key(Qt::Key_Space));
    d.settle();
    EXPECT_EQ(d.alerts().shown.size(), 1u);  // no first name
}

TEST(Keyboard, EveryTestIsPlayedFromTheKeyboardToItsResultItsScoreAndBack) {
    // From the language screen on, keys only: the result, its area scrolled to its end to
    // show the score, and Escape back to the test's first screen.
    struct Case {
        const char* language;
        const char* test;
        const char* result;
        const char* firstScreen;
    };
    const Case cases[] = {
        {"Polski", "Numerologia Partnerska", "numerologiczny_partnerski_wyniki",
         "numerologiczny_partnerski"},
        {"English", "Numerology Compatibility", "numerologiczny_partnerski_wyniki_angielski",
         "numerologiczny_partnerski_angielski"},
        {"Polski", "Zgodność Znaków Zodiaku", "partnerskiwynik", "partnerski"},
        {"English", "Zodiac Compatibility", "partnerskiwynik_angielski", "partnerski_angielski"},
        {"Polski", "Zgodność Chińskiego Zodiaku", "partnerski_chinski_wynik", "partnerski_chinski"},
        {"English", "Chinese Zodiac Compatibility", "partnerski_chinski_wynik_angielski",
         "partnerski_chinski_angielski"},
        {"Polski", "Kalkulator Miłości", "imiona_wyniki", "imiona"},
        {"English", "Love Calculator", "imiona_wyniki_angielski", "imiona_angielski"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.test);
        AppDriver d;
        d.launch();
        ASSERT_TRUE(tabTo(d, QString::fromUtf8(c.language)));
        d.key(Qt::Key_Return);
        d.settle();
        ASSERT_TRUE(tabTo(d, QString::fromUtf8(c.test)));
        d.key(Qt::Key_Space);
        d.settle();
        const QString test = QString::fromUtf8(c.test);
        const QString confirm =
            QString::fromUtf8(c.language) == QStringLiteral("English") ? "Accept" : "Potwierdź";
        if (QString::fromUtf8(c.result).startsWith(QStringLiteral("imiona"))) {
            d.key(Qt::Key_Tab);
            typeKeys(d, QStringLiteral("Ania"));
            d.key(Qt::Key_Return);
            typeKeys(d, QStringLiteral("Marek"));
            d.key(Qt::Key_Return);
        } else {
            // Each step: the second column turned down a row, then confirmed.
            const bool dates = test.startsWith(QStringLiteral("Numer"));
            for (int step = 0; step < (dates ? 2 : 1); ++step) {
                ASSERT_TRUE(tabTo(d, dates ? QStringLiteral("date") : QStringLiteral("wheel"), 1))
                    << step;
                d.key(Qt::Key_Down);
                d.advance(400);
                ASSERT_TRUE(tabTo(d, confirm));
                d.key(Qt::Key_Return);
                d.settle();
            }
        }
        d.settle();
        ASSERT_EQ(d.screen(), QString::fromUtf8(c.result));
        for (const char* areaName : {"result-area", "description-area"}) {
            auto* scroll =
                dynamic_cast<controls::ScrollView*>(d.find(QString::fromLatin1(areaName)));
            if (!scroll || scroll->minOffset() >= 0) continue;
            // What lies below the description comes into view, and back to its top.
            EXPECT_TRUE(d.key(Qt::Key_End));
            EXPECT_DOUBLE_EQ(scroll->offset(), scroll->minOffset());
            if (QGraphicsObject* score = d.find(QStringLiteral("score"))) {
                const QRectF shown = scroll->sceneBoundingRect();
                const QRectF line = score->mapRectToScene(score->childrenBoundingRect());
                EXPECT_TRUE(shown.contains(line)) << line.bottom() << " " << shown.bottom();
            }
            EXPECT_TRUE(d.key(Qt::Key_PageUp));
            EXPECT_GT(scroll->offset(), scroll->minOffset());
            EXPECT_TRUE(d.key(Qt::Key_Home));
            EXPECT_DOUBLE_EQ(scroll->offset(), 0);
        }
        EXPECT_TRUE(d.key(Qt::Key_Escape));
        d.settle();
        EXPECT_EQ(d.screen(), QString::fromUtf8(c.firstScreen));
    }
}

TEST(Keyboard, TheDaisyOpensFocusedAndIsPlayedToItsVerdictWithSpaceAlone) {
    for (int count : {24, 25}) {
        SCOPED_TRACE(count);
        AppDriver d;
        openNames(d, "Polski", "Kocha Nie Kocha");
        ASSERT_TRUE(tabTo(d, QStringLiteral("Start")));
        d.nextBackground(1);
        d.random().push(count);
        d.key(Qt::Key_Return);
        d.settle();
        ASSERT_EQ(d.screen(), QStringLiteral("kocha_nie_kocha_wyniki"));
        QGraphicsObject* daisy = d.find(QStringLiteral("daisy"));
        EXPECT_EQ(d.keyFocus(), daisy);
        EXPECT_TRUE(hasRing(daisy));
        // The line under the instruction names the keyboard.
        EXPECT_TRUE(d.shows(QStringLiteral("Albo naciskaj spację.")));
        for (int i = 0; i < count; ++i) {
            d.key(Qt::Key_Space);
            d.advance(30);
        }
        d.advance(1200);
        EXPECT_TRUE(d.shows(count == 25 ? QStringLiteral("Zdecydowanie Cię kocha \u2764\uFE0F")
                                        : QStringLiteral("Chyba nie tym razem \U0001F494")));
        // Nothing is left to pluck: the empty daisy keeps no mark across the verdict, and Tab
        // goes on to the result's share button.
        EXPECT_EQ(d.keyFocus(), nullptr);
        EXPECT_FALSE(hasRing(daisy));
        d.key(Qt::Key_Tab);
        EXPECT_EQ(d.keyFocus(), d.find(QStringLiteral("share")));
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
            d.tap(d.find(QStringLiteral("Start")) ? QStringLiteral("Start")
                                                  : QStringLiteral("Calculate"));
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

namespace {

// The relative luminance and contrast ratio of WCAG 2.2.
double luminance(QRgb c) {
    auto channel = [](int v) {
        const double s = v / 255.0;
        return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(c)) + 0.7152 * channel(qGreen(c)) + 0.0722 * channel(qBlue(c));
}

double contrast(QRgb a, QRgb b) {
    double la = luminance(a), lb = luminance(b);
    if (la < lb) std::swap(la, lb);
    return (la + 0.05) / (lb + 0.05);
}

}  // namespace

TEST(Keyboard, EveryFocusMarkStandsOutFromTheArtAroundItByAtLeastThreeToOne) {
    // As WCAG 2.2 measures a focus indicator: the same pixels with the mark and without it.
    // Round each mark, at 240 points of its outline, the better of its two bands must differ
    // by 3:1 at least; every background, every kind of control.
    struct Case {
        const char* screen;
        const char* control;
        int column;
    };
    const Case cases[] = {
        {"wybor", "Kalkulator Miłości", -1},
        {"wybor", "settings", -1},
        {"imiona", "name1", -1},
        {"imiona", "Oblicz", -1},
        {"numerologiczny_partnerski", "date", 0},
        {"partnerski", "wheel", 1},
        {"kocha_nie_kocha_wyniki", "daisy", -1},
        {"kocha_nie_kocha_wyniki", "Powrót", -1},
        {"ustawienia_aplikacja", "poland-flag", -1},
        {"ustawienia_aplikacja", "store", -1},
        {"partnerskiwynik", "home", -1},
    };
    constexpr double kScale = 2;
    double lowest = 100;
    for (const Case& c : cases) {
        for (int background = 1; background <= 9; ++background) {
            SCOPED_TRACE(std::string(c.screen) + " " + c.control + " on tlo" +
                         std::to_string(background));
            AppDriver d;
            d.launch();
            d.state().wybraneznaki1 = d.state().wybraneznaki2 = QStringLiteral("Baran");
            d.state().wybraneznaki = QStringLiteral("Baran Baran");
            d.nextBackground(background);
            d.app().scenes().go(QString::fromUtf8(c.screen), engine::Transition::None, 0);
            d.settle();
            ASSERT_TRUE(tabTo(d, QString::fromUtf8(c.control), c.column));
            QGraphicsItem* ring = nullptr;
            for (QGraphicsItem* item : d.app().stage().scene().items())
                if (item->data(0).toString() == QStringLiteral("focus ring")) ring = item;
            ASSERT_TRUE(ring);
            ring->setVisible(false);
            const QImage without = d.render(kScale);
            ring->setVisible(true);
            const QImage with = d.render(kScale);
            // The outline the mark goes round, and the middles of its dark and white bands.
            const QRectF box = ring->sceneBoundingRect().adjusted(10, 10, -10, -10);
            const double radius =
                static_cast<QGraphicsObject*>(ring)->property("corner").toDouble();
            const QPointF origin = d.app().stage().visibleRect().topLeft();
            int weak = 0;
            for (int i = 0; i < 240; ++i) {
                double best = 0;
                bool shown = true;  // not where the mark runs off the window's area
                for (double middle : {1.5, 4.5}) {
                    QPainterPath path;
                    path.addRoundedRect(box.adjusted(-middle, -middle, middle, middle),
                                        radius + middle, radius + middle);
                    const QPoint p = ((path.pointAtPercent(i / 240.0) - origin) * kScale).toPoint();
                    shown = shown && with.rect().contains(p);
                    if (shown) best = std::max(best, contrast(with.pixel(p), without.pixel(p)));
                }
                if (!shown) continue;
                lowest = std::min(lowest, best);
                if (best < 3) ++weak;
            }
            // A point or two may lie under a neighbour drawn above the mark (a petal's edge).
            EXPECT_LE(weak, 4);
        }
    }
    std::cout << "lowest contrast of a focus mark's outline point: " << lowest << "\n";
}
