// What a screen reader gets: every screen's objects with their roles, names and values in
// reading order, a Press that goes the way of a tap, the focus and the announcements; the
// daisy played from the keyboard; motion reduced; Qt's own texts in the screen's language.
#include "controls/picker_wheel.h"
#include "engine/access/access.h"
#include "engine/stage/stage.h"
#include "support/app_driver.h"

#include <QAccessible>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLocale>
#include <QPointer>
#include <QPushButton>

#include <functional>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace {

// A copy of what one accessible object reported at one moment, so that checks can run on plain
// data without holding on to interfaces. An object without a value interface has an empty value.
struct Seen {
    QAccessible::Role role;
    QString name;
    QString value;
    bool press;
};

// Reads the window's direct children in the order of their index and does not go deeper; walk does
// that. Null children are left out, so a position in the result need not be the child's index. A
// view without an interface gives an empty list, which is why callers check for emptiness or for
// the end before they read an element.
std::vector<Seen> tree(engine::StageView& view) {
    std::vector<Seen> seen;
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(&view);
    for (int i = 0; window && i < window->childCount(); ++i) {
        QAccessibleInterface* child = window->child(i);
        if (!child) continue;
        QAccessibleActionInterface* actions = child->actionInterface();
        // The press flag needs both an action interface and the press action among its names: an
        // object that offers other actions alone is recorded as not pressable.
        seen.push_back({child->role(), child->text(QAccessible::Name),
                        child->valueInterface() ? child->valueInterface()->currentValue().toString()
                                                : QString(),
                        actions && actions->actionNames().contains(
                                       QAccessibleActionInterface::pressAction())});
    }
    return seen;
}

// The app with a window onto its stage, opened on a screen of a language.
struct Reading {
    // The driver stands first because the view is built from its stage, and members are made in
    // this order. On the way out the view goes before the app whose stage it shows.
    AppDriver d;
    engine::StageView view{d.app().stage()};
    std::vector<std::pair<QAccessible::Event, QString>> events;

    Reading() {
        // Each event is stored with the name sent along with it, in the order of sending, so a
        // test can clear the list, do one thing and see exactly what that caused. The view is the
        // connection's context, so the connection ends with the view.
        QObject::connect(&d.app().stage().reader(), &engine::Reader::sent, &view,
                         [this](QAccessible::Event e, QObject*, const QString& name) {
                             events.push_back({e, name});
                         });
    }
    // The state is filled in after the launch and before the move, so that the screen finds the
    // names, signs or dates when it is entered. Settling comes last: what is read afterwards is
    // the screen at rest, not one on its way in.
    void open(const QString& screen, std::function<void(GlobalState&)> given = {}) {
        d.launch();
        if (given) given(d.state());
        d.app().scenes().go(screen, engine::Transition::None, 0);
        d.settle();
    }
    QString announced() { return d.app().stage().reader().announcement(); }
};

// Each case lists some of a screen's objects, and they have to turn up in the given order, with
// others allowed between them. The general rules on roles, presses and values are then checked on
// all the children, listed or not.
TEST(Accessibility, EveryScreenShowsItsObjectsWithRolesNamesAndValuesInBothLanguages) {
    using R = QAccessible::Role;
    struct Case {
        const char* screen;
        // A null name accepts whatever the object is called, as for a gauge whose text holds a
        // score; an empty string is stricter and matches an object without a name, as for the
        // groupings.
        std::vector<std::pair<R, const char*>> expected;  // among the children, in this order
    };
    const Case cases[] = {
        {"wybor",
         {{R::Heading, "Amorifa"},
          {R::Button, "Kalkulator Miłości"},
          {R::Button, "Numerologia Partnerska"},
          {R::Button, "Zgodność Znaków Zodiaku"},
          {R::Button, "Zgodność Chińskiego Zodiaku"},
          {R::Button, "Kocha Nie Kocha"},
          {R::Button, "Ustawienia"}}},
        {"wybor_angielski",
         {{R::Heading, "Amorifa"}, {R::Button, "Love Calculator"}, {R::Button, "Settings"}}},
        {"imiona",
         {{R::Heading, "Kalkulator Miłości"},
          {R::Button, "Oblicz"},
          {R::Button, "Strona główna"},
          {R::Button, "Ustawienia"}}},
        {"imiona_wyniki",
         {{R::Heading, "Kalkulator Miłości"},
          {R::StaticText, "Ania"},
          {R::StaticText, "Marek"},
          {R::ProgressBar, nullptr},
          {R::Button, "Powrót"}}},
        {"imiona_wyniki_angielski",
         {{R::Heading, "Amorifa"},
          {R::ProgressBar, nullptr},
          {R::Button, "Home"},
          {R::Button, "Back"}}},
        {"kocha_nie_kocha", {{R::Heading, "Kocha Nie Kocha"}, {R::Button, "Start"}}},
        {"kocha_nie_kocha_wyniki_angielski",
         {{R::Heading, "Love Doesn't Love"}, {R::Button, "Pluck a petal"}, {R::Button, "Back"}}},
        {"kocha_nie_kocha_wyniki", {{R::Button, "Zerwij płatek"}, {R::Button, "Powrót"}}},
        {"numerologiczny_partnerski", {{R::Heading, "Numerologia Partnerska"}, {R::Grouping, ""}}},
        {"partnerski", {{R::Heading, "Zgodność Znaków Zodiaku"}, {R::Grouping, ""}}},
        {"partnerskiwynik",
         {
             {R::Graphic, "Baran"},
             {R::Graphic, "Lew"},
         }},
        {"partnerski_chinski_wynik_angielski", {{R::Graphic, "Rat"}}},
        {"ustawienia_aplikacja", {{R::Button, "Strona główna"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        // A new app and window for each case, so that neither state nor focus carries over from
        // the screen before.
        Reading r;
        const QString screen = QString::fromUtf8(c.screen);
        r.open(screen, [&screen](GlobalState& state) {
            state.kalkulator1 = "Ania";
            state.kalkulator2 = "Marek";
            // The suffix of the screen's name decides the language of the signs. "partnerskiwynik"
            // gets Baran and Lew, the two graphics its case expects in that order;
            // "partnerski_chinski_wynik_angielski" gets Rat on both sides.
            const bool english = screen.endsWith(QStringLiteral("_angielski"));
            state.wybraneznaki1 =
                english ? (screen.contains(QStringLiteral("chinski")) ? QStringLiteral("Rat")
                                                                      : QStringLiteral("Aries"))
                        : QStringLiteral("Baran");
            state.wybraneznaki2 = english ? state.wybraneznaki1 : QStringLiteral("Lew");
        });
        // Stops here if the move ended on another screen; the comparisons below would otherwise
        // run against the wrong objects.
        ASSERT_EQ(r.d.screen(), QString::fromUtf8(c.screen));
        const std::vector<Seen> seen = tree(r.view);
        std::size_t at = 0;
        for (const auto& [role, name] : c.expected) {
            SCOPED_TRACE(name ? name : "(any name)");
            // Scans on from the last match and never back. For "kocha_nie_kocha" it halts at the
            // heading, steps past it, and looks for the Start button in what follows.
            while (at < seen.size() &&
                   !(seen[at].role == role && (!name || seen[at].name == QString::fromUtf8(name))))
                ++at;
            // Reaching the end means that the object is absent or stands before the one matched
            // last; both are failures, since the order counts.
            ASSERT_LT(at, seen.size());
            // Moves past the match, so that one object cannot answer for two entries in a row.
            ++at;
        }
        for (const Seen& s : seen) {
            EXPECT_NE(s.role, R::NoRole);
            if (s.role == R::Button) {
                EXPECT_TRUE(s.press) << s.name.toStdString();
            }
            if (s.role == R::ProgressBar) {
                EXPECT_FALSE(s.name.isEmpty());
                EXPECT_GE(s.value.toDouble(), 0);
                EXPECT_LE(s.value.toDouble(), 100);
            }
        }
        // The reader's focus is on the screen that arrived: on its announcement, which says
        // the screen's texts, its title first.
        QAccessibleInterface* window = QAccessible::queryAccessibleInterface(&r.view);
        // The focus may lie deeper than the window's own children: the focused notification hangs
        // under a status bar, so it is asked for through the window and not looked up in seen.
        QAccessibleInterface* focused = window->focusChild();
        ASSERT_TRUE(focused);
        EXPECT_EQ(focused->role(), R::Notification);
        EXPECT_TRUE(focused->state().focused);
        EXPECT_EQ(focused->parent()->role(), R::StatusBar);
        EXPECT_EQ(focused->text(QAccessible::Name), r.announced());
        // The next line reads the first object, so an empty list has to end the test here.
        ASSERT_FALSE(seen.empty());
        EXPECT_TRUE(r.announced().startsWith(seen[0].name)) << r.announced().toStdString();
    }
}

// Every object of an interface and of its parts, depth first.
void walk(QAccessibleInterface* iface, const std::function<void(QAccessibleInterface*)>& visit) {
    // Visits an object before its parts, so names are collected in reading order, parents first. A
    // null interface is passed over, which covers both a missing root and a child that the parent
    // cannot give.
    if (!iface) return;
    visit(iface);
    for (int i = 0; i < iface->childCount(); ++i) walk(iface->child(i), visit);
}

TEST(Accessibility, OnEveryScreenEveryControlAndColumnIsNamedAndTheTextsSpeakItsLanguage) {
    // An app of its own that serves to list the screens. The names come from the scene manager, so
    // a screen added there is covered without a change to this test.
    Reading probe;
    const QStringList screens = probe.d.app().scenes().names();
    // Without a lower bound, an empty list of screens would let the loop below pass with nothing
    // checked.
    ASSERT_GE(screens.size(), 25);
    for (const QString& screen : screens) {
        SCOPED_TRACE(screen.toStdString());
        Reading r;
        r.open(screen, [&screen](GlobalState& state) {
            state.kalkulator1 = "Ania";
            state.kalkulator2 = "Marek";
            const bool english = screen.endsWith(QStringLiteral("_angielski"));
            // Both partners get the same sign, taken from the right zodiac and language: Rat or
            // Aries on English screens, Szczur or Baran on Polish ones.
            state.wybraneznaki1 = state.wybraneznaki2 =
                english ? (screen.contains(QStringLiteral("chinski")) ? QStringLiteral("Rat")
                                                                      : QStringLiteral("Aries"))
                        : (screen.contains(QStringLiteral("chinski")) ? QStringLiteral("Szczur")
                                                                      : QStringLiteral("Baran"));
        });
        if (r.d.screen() != screen) continue;  // the loading screen moves on at once
        const bool english = screen.endsWith(QStringLiteral("_angielski")) ||
                             screen == QStringLiteral("ustawienia_angielski");
        // The application's locale, as the reader asks for it, and the texts' language.
        EXPECT_EQ(QLocale().name(), english ? QStringLiteral("en_GB") : QStringLiteral("pl_PL"));
        // Counts the texts compared, so that a screen on which the walk meets none fails instead
        // of passing unseen.
        int texts = 0;
        QStringList columns;
        walk(QAccessible::queryAccessibleInterface(&r.view), [&](QAccessibleInterface* o) {
            using R = QAccessible::Role;
            const R role = o->role();
            const QString name = o->text(QAccessible::Name);
            if (role == R::Button || role == R::EditableText || role == R::List ||
                role == R::ListItem || role == R::ProgressBar || role == R::Graphic) {
                EXPECT_FALSE(name.isEmpty()) << int(role);
            }
            // Collects the column names in the order of the walk; the comparisons further down are
            // therefore about order as well as wording.
            if (role == R::List) columns << name;
            if (role == R::StaticText || role == R::Heading) {
                QAccessibleTextInterface* text = o->textInterface();
                // An assertion inside the lambda leaves the lambda and not the test: the failure
                // is recorded, and the walk goes on with the next object.
                ASSERT_TRUE(text) << name.toStdString();
                EXPECT_EQ(text->text(0, text->characterCount()), name);
                int start = -1, end = -1;
                // The language is given as a text attribute with a hyphen, en-GB, where QLocale's
                // name has an underscore, en_GB.
                EXPECT_EQ(text->attributes(0, &start, &end),
                          english ? QStringLiteral("language:en-GB;")
                                  : QStringLiteral("language:pl-PL;"));
                // The run of attributes that starts at the first character has to reach the end of
                // the text, so the whole of it is marked as one language.
                EXPECT_EQ(end, name.size());
                ++texts;
            }
        });
        EXPECT_GT(texts, 0);
        // Just the screens where the date is picked have the three columns; the result screens,
        // with "wyniki" in their names, are left out.
        if (screen.startsWith(QStringLiteral("numerologiczny_partnerski")) &&
            !screen.contains(QStringLiteral("wyniki"))) {
            EXPECT_EQ(columns, english ? QStringList({"Month", "Day", "Year"})
                                       : QStringList({"Miesiąc", "Dzień", "Rok"}));
        }
        // The prefix does not match the numerology screens, whose names start differently. The
        // shorter "wynik" is needed because a result screen is called "partnerskiwynik"; it covers
        // names with "wyniki" too.
        if (screen.startsWith(QStringLiteral("partnerski")) &&
            !screen.contains(QStringLiteral("wynik"))) {
            EXPECT_EQ(columns, english ? QStringList({"Your sign", "Partner's sign"})
                                       : QStringList({"Twój znak", "Znak partnera"}));
        }
    }
}

// Goes by the names of the buttons alone, so a flag without words of its own must still carry the
// name of the language it chooses.
TEST(Accessibility, FlagsAndTheStoreButtonAreNamedByWhatTheyDo) {
    for (const char* screen :
         {"ustawienia_angielski", "ustawienia_aplikacja", "ustawienia_aplikacja_angielski"}) {
        SCOPED_TRACE(screen);
        Reading r;
        r.open(QString::fromLatin1(screen));
        QStringList buttons;
        for (const Seen& s : tree(r.view))
            if (s.role == QAccessible::Button) buttons << s.name;
        // Each flag beside the wide button it belongs to.
        EXPECT_EQ(buttons.count(QStringLiteral("English")), 2) << buttons.join('|').toStdString();
        EXPECT_EQ(buttons.count(QStringLiteral("Polski")), 2);
        // Two of the three screens start this way and are checked for the store button; the ending
        // of the name picks the language of its label.
        if (QString::fromLatin1(screen).startsWith(QStringLiteral("ustawienia_aplikacja"))) {
            EXPECT_TRUE(buttons.contains(QString::fromLatin1(screen).endsWith("angielski")
                                             ? QStringLiteral("Our apps on Google Play")
                                             : QStringLiteral("Nasze aplikacje w Google Play")));
        }
    }
}

// The score has to agree in three places: the gauge's value, the gauge's name and the
// announcement. They are compared with each other, so the test does not depend on which score the
// two names give.
TEST(Accessibility, AResultAnnouncesItsOutcomeAndTheGaugeCarriesTheScore) {
    Reading r;
    r.open(QStringLiteral("imiona_wyniki"), [](GlobalState& state) {
        state.kalkulator1 = "Ania";
        state.kalkulator2 = "Marek";
    });
    const std::vector<Seen> seen = tree(r.view);
    const auto heart = std::find_if(
        seen.begin(), seen.end(), [](const Seen& s) { return s.role == QAccessible::ProgressBar; });
    // The iterator is dereferenced from here on, so a screen without a gauge must stop the test.
    ASSERT_NE(heart, seen.end());
    EXPECT_TRUE(heart->name.startsWith(QStringLiteral("Dopasowanie: ")));
    EXPECT_TRUE(heart->name.contains(heart->value)) << heart->name.toStdString();
    EXPECT_TRUE(r.announced().startsWith(QStringLiteral("Kalkulator Miłości. Ania + Marek. ")))
        << r.announced().toStdString();
    EXPECT_TRUE(r.announced().contains(heart->name));
}

// The first number is shown as it is given, while the partner's is worked out from a date: wynik
// is the month, wynik1 the day and wynik2 the year. The year counts by its digits, 2 + 0 + 0 + 0 =
// 2.
TEST(Accessibility, ANumerologyResultSaysItsNumbers) {
    Reading r;
    r.open(QStringLiteral("numerologiczny_partnerski_wyniki"), [](GlobalState& state) {
        state.pierwsza_liczba = 1;
        state.wynik = 1;  // 2 January 2000: 2 + 1 + 2 = 5
        state.wynik1 = 2;
        state.wynik2 = 2000;
    });
    EXPECT_TRUE(r.announced().startsWith(
        QStringLiteral("Numerologia Partnerska. Twoja liczba 1 + Liczba partnera 5. ")))
        << r.announced().toStdString();
}

TEST(Accessibility, APressOpensTheTestAsATapWouldAndFocusIsTold) {
    Reading r;
    r.open(QStringLiteral("wybor"));
    // The window's interface belongs to the view, not to a screen, so it is still used after the
    // move; the button's belongs to the screen left behind and is not touched after the press.
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(&r.view);
    QAccessibleInterface* button = nullptr;
    for (int i = 0; i < window->childCount(); ++i)
        if (window->child(i)->text(QAccessible::Name) == QStringLiteral("Kocha Nie Kocha"))
            button = window->child(i);
    ASSERT_TRUE(button);
    // A reader moves through the tree in both directions, so the way down by index and the way up
    // by parent have to agree.
    EXPECT_EQ(window->indexOfChild(button) >= 0, true);
    EXPECT_EQ(button->parent(), window);
    // The object under a point of the button is the button.
    const QPoint middle = button->rect().center();
    // An accessible rectangle and childAt both work in screen coordinates, so the centre is passed
    // on without conversion.
    EXPECT_EQ(window->childAt(middle.x(), middle.y()), button);
    // Taken before the press, so that the checks below measure this press alone: still the same
    // count after 100 ms, one more when all has settled.
    const int clicks = r.d.clicks();
    button->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    // The press animation first, then the click and the slide.
    r.d.advance(100);
    EXPECT_EQ(r.d.clicks(), clicks);
    r.d.settle();
    EXPECT_EQ(r.d.clicks(), clicks + 1);
    EXPECT_EQ(r.d.screen(), QStringLiteral("kocha_nie_kocha"));
    EXPECT_TRUE(r.announced().startsWith(QStringLiteral("Kocha Nie Kocha. Czy zdarzyło")))
        << r.announced().toStdString();
    EXPECT_EQ(window->focusChild()->text(QAccessible::Name), r.announced());

    // Drops what the change of screen sent, so that the events below come from the Tab key.
    r.events.clear();
    ASSERT_TRUE(r.d.key(Qt::Key_Tab));
    ASSERT_FALSE(r.events.empty());
    EXPECT_EQ(r.events.back().first, QAccessible::Focus);
    QAccessibleInterface* focused = window->focusChild();
    ASSERT_TRUE(focused);
    // What was sent and what the tree says when asked have to match: a reader may use either to
    // learn where the focus is.
    EXPECT_EQ(focused->text(QAccessible::Name), r.events.back().second);
    EXPECT_TRUE(focused->state().focused);
}

// Plays one even and one odd count, because the words alternate from "Love": the 25th pluck has
// index 24 and says "Love", the 24th has index 23 and says "Does not love". That last word decides
// the verdict.
TEST(Accessibility, TheDaisyIsPlayedToItsVerdictFromTheKeyboard) {
    for (int count : {24, 25}) {
        SCOPED_TRACE(count);
        Reading r;
        r.d.launch();
        r.d.app().scenes().go(QStringLiteral("kocha_nie_kocha_angielski"), engine::Transition::None,
                              0);
        r.d.settle();
        r.d.nextBackground(1);
        // The number of petals is queued before Start is pressed, since the game has its count as
        // soon as its screen opens.
        r.d.random().push(count);
        // Tabs until Start has the focus. The limit of six keeps a broken focus order from looping
        // for ever; the check on the screen's name then fails instead.
        for (int i = 0; i < 6 && r.d.keyFocus() != r.d.find(QStringLiteral("Start")); ++i)
            r.d.key(Qt::Key_Tab);
        ASSERT_TRUE(r.d.key(Qt::Key_Return));
        r.d.settle();
        ASSERT_EQ(r.d.screen(), QStringLiteral("kocha_nie_kocha_wyniki_angielski"));
        // The game opens with the daisy focused; the reader hears the screen first.
        QGraphicsObject* daisy = r.d.find(QStringLiteral("daisy"));
        ASSERT_TRUE(daisy);
        // Two kinds of focus are in play: the keyboard's is on the daisy, ready for a pluck, while
        // the reader's is on the announcement until the first one.
        ASSERT_EQ(r.d.keyFocus(), daisy);
        EXPECT_TRUE(r.d.app().stage().reader().announcementFocused());
        EXPECT_TRUE(r.announced().contains(QStringLiteral("Or press the space bar.")));
        EXPECT_EQ(engine::accessOf(daisy)->description,
                  QStringLiteral("Petals left: %1").arg(count));
        const int clicks = r.d.clicks();
        for (int i = 0; i < count; ++i) {
            r.events.clear();
            // Return and space take turns, so both keys are shown to pluck.
            ASSERT_TRUE(r.d.key(i % 2 ? Qt::Key_Space : Qt::Key_Return));
            // The word is said once, as the reader's focus moves on to it (the announcements
            // have the focus); the daisy tells it with the petals left as the focus comes.
            const QString word = i % 2 ? "Does not love" : "Love";
            // The petal just plucked is already taken off: with 25 petals the first press leaves
            // 24 and the last leaves 0.
            EXPECT_EQ(engine::accessOf(daisy)->description,
                      QStringLiteral("%1. Petals left: %2").arg(word).arg(count - i - 1));
            ASSERT_EQ(r.events.size(), 1u);
            EXPECT_EQ(r.events[0], std::pair(QAccessible::Focus, word));
            // The next press comes after just 50 ms, and the count of clicks after the loop shows
            // that none of these quick presses was lost.
            r.d.advance(50);
        }
        EXPECT_EQ(r.d.clicks(), clicks + count);
        // One more press plucks nothing.
        r.d.key(Qt::Key_Space);
        EXPECT_EQ(r.d.clicks(), clicks + count);
        // The verdict is not there at once after the last pluck; the clock has to run on before it
        // is shown and announced.
        r.d.advance(1200);
        const QString verdict = count == 25 ? QStringLiteral("He definitely loves you \u2764\uFE0F")
                                            : QStringLiteral("I guess not this time \U0001F494");
        EXPECT_TRUE(r.d.shows(verdict));
        EXPECT_EQ(r.announced(), verdict);  // the last word was said with its pluck
    }
}

TEST(Accessibility, TheWheelKeepsTheKeyboardColumnWhenItIsMadeAgain) {
    Reading r;
    r.open(QStringLiteral("numerologiczny_partnerski"));
    // Tab reaches the month column (December today) after the confirm button, and the reader
    // hears its row before any turn; turned up into November, a month of another length, the
    // wheel is made again and the column stays, and November is told once.
    r.d.key(Qt::Key_Tab);
    r.events.clear();
    ASSERT_TRUE(r.d.key(Qt::Key_Tab));
    controls::PickerWheel* before = r.d.app().keyboard().focusedWheel();
    ASSERT_TRUE(before);
    EXPECT_EQ(r.d.app().keyboard().focusedColumn(), 0);
    // Rows count from 0, so December is row 11, November 10 and October 9.
    EXPECT_EQ(before->selection(0)->row, 11);
    ASSERT_EQ(r.events.size(), 1u);
    EXPECT_EQ(r.events[0], std::pair(QAccessible::Focus, QStringLiteral("Grudzień")));
    QAccessibleInterface* row = QAccessible::queryAccessibleInterface(&r.view)->focusChild();
    ASSERT_TRUE(row);
    // The focused object is the row itself; the column's name is found on its parent, the list.
    EXPECT_EQ(row->parent()->text(QAccessible::Name), QStringLiteral("Miesiąc"));
    r.events.clear();
    ASSERT_TRUE(r.d.key(Qt::Key_Up));
    r.d.advance(400);
    ASSERT_EQ(r.events.size(), 1u);
    EXPECT_EQ(r.events[0], std::pair(QAccessible::Focus, QStringLiteral("Listopad")));
    controls::PickerWheel* after = r.d.app().keyboard().focusedWheel();
    ASSERT_TRUE(after);
    EXPECT_NE(after, before);
    EXPECT_EQ(r.d.app().keyboard().focusedColumn(), 0);
    EXPECT_EQ(after->selection(0)->row, 10);
    // A second turn shows that the remade wheel takes keys and does not merely hold the focus. The
    // wheel is fetched again afterwards, as October differs in length from November and may bring
    // another one.
    ASSERT_TRUE(r.d.key(Qt::Key_Up));
    r.d.advance(400);
    controls::PickerWheel* now = r.d.app().keyboard().focusedWheel();
    ASSERT_TRUE(now);
    EXPECT_EQ(now->selection(0)->row, 9);
    // Row 22 is the 23rd, a day that all three months have, so changing their length gives no
    // reason to move it.
    EXPECT_EQ(now->selection(1)->row, 22);  // the day is untouched
    // The reader's focus is on the selected row of that column.
    EXPECT_EQ(r.d.app().stage().reader().focusPart(),
              (std::vector<int>{0, now->selection(0)->row}));
}

TEST(Accessibility, WithMotionReducedScreensFadeQuicklyAndTheDaisyStandsStill) {
    AppDriver d;
    // Set before the launch, so that no screen or petal is started with full motion.
    d.app().stage().setReducedMotion(true);
    d.launch();
    d.app().scenes().go(QStringLiteral("kocha_nie_kocha"), engine::Transition::None, 0);
    d.settle();
    ASSERT_TRUE(d.tap(QStringLiteral("Start")));
    // The press's 150 ms, then a 200 ms fade instead of a 600 ms slide.
    d.advance(150 + engine::SceneManager::kReducedMs + 20);
    EXPECT_EQ(d.screen(), QStringLiteral("kocha_nie_kocha_wyniki"));
    EXPECT_FALSE(d.app().scenes().transitioning());
    // A guarded pointer turns null if the petal is deleted, so the assertion after the pluck can
    // tell a petal that is gone from one that is still fading.
    QPointer<QGraphicsObject> petal = d.find(QStringLiteral("petal1"));
    ASSERT_TRUE(petal);
    const double turn = petal->rotation();
    const QPointF at = petal->pos();
    // Long enough for a sway to show; the rotation is compared exactly, since a petal at rest is
    // not touched at all.
    d.advance(3000);
    EXPECT_EQ(petal->rotation(), turn);
    // At rest nothing is pending on the clock: the window sleeps.
    EXPECT_TRUE(d.app().clock().idle());
    // A plucked petal fades where it stands.
    engine::accessOf(d.find(QStringLiteral("daisy")))->press();
    // Falls within the fade: the petal has to exist still, at the same place and angle, with its
    // opacity already below 1.
    d.advance(400);
    ASSERT_TRUE(petal);
    EXPECT_EQ(petal->pos(), at);
    EXPECT_EQ(petal->rotation(), turn);
    EXPECT_LT(petal->opacity(), 1.0);
}

// Switches from Polish to English within one running app, so the second check also shows that the
// first language's texts are replaced.
TEST(Accessibility, QtsOwnTextsFollowTheScreensLanguage) {
    AppDriver d;
    d.launch();
    auto saveButtons = [] {
        // A new dialog for each call, so its buttons take their texts from the language in force
        // at that moment.
        QFileDialog dialog;
        // The platform's own dialog would not have the Qt buttons that are looked up below.
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        QStringList texts;
        for (QPushButton* b : dialog.findChild<QDialogButtonBox*>()->findChildren<QPushButton*>())
            texts << b->text().remove(QLatin1Char('&'));
        // The order of the buttons in the box depends on the platform's style; sorted, the texts
        // can be compared with a fixed list.
        texts.sort();
        return texts;
    };
    d.app().scenes().go(QStringLiteral("wybor"), engine::Transition::None, 0);
    d.settle();
    EXPECT_EQ(saveButtons(), (QStringList{QStringLiteral("Anuluj"), QStringLiteral("Zachowaj")}));
    d.app().scenes().go(QStringLiteral("wybor_angielski"), engine::Transition::None, 0);
    d.settle();
    EXPECT_EQ(saveButtons(), (QStringList{QStringLiteral("Cancel"), QStringLiteral("Save")}));
}

}  // namespace
