#include "engine/stage/items.h"
#include "engine/stage/scene.h"
#include "engine/stage/stage.h"
#include "engine/stage/touch.h"
#include "kit/typeset.h"
#include "support/app_driver.h"
#include "support/on_screen.h"

#include <QGraphicsScene>
#include <QPainter>
#include <QtMath>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <random>

#include <gtest/gtest.h>

namespace {

struct Language {
    const char* flagFile;
    const char* menuLabel;
    const char* start;
    const char* game;
    const char* title;
    const char* instruction;
    const char* words[2];
    const char* loveVerdict;
    const char* otherVerdict;
    const char* back;
    Lang lang;
};

const Language kPl{"zgodakalkulatorp.txt",
                   "Kocha Nie Kocha",
                   "kocha_nie_kocha",
                   "kocha_nie_kocha_wyniki",
                   "Kocha Nie Kocha",
                   "Klikaj na płatki a poznasz prawdę.",
                   {"Kocha", "Nie kocha"},
                   "Zdecydowanie Cię kocha \u2764\uFE0F",
                   "Chyba nie tym razem \U0001F494",
                   "Powrót",
                   Lang::Pl};
const Language kEn{"zgodakalkulatora.txt",
                   "Love Doesn't Love",
                   "kocha_nie_kocha_angielski",
                   "kocha_nie_kocha_wyniki_angielski",
                   "Love Doesn't Love",
                   "Think of your beloved and click on the petals.",
                   {"Love", "Does not love"},
                   "He definitely loves you \u2764\uFE0F",
                   "I guess not this time \U0001F494",
                   "Back",
                   Lang::En};

constexpr QPointF kCentre(272, 408);

// From a stored language through the menu to the daisy's start screen.
[[nodiscard]] testing::AssertionResult openStart(AppDriver& d, const Language& l) {
    d.writeDocument(l.flagFile, "100");
    d.launch();
    if (!d.tap(l.menuLabel)) return testing::AssertionFailure() << "no " << l.menuLabel;
    d.settle();
    return onScreen(d, l.start);
}

// The scripted jitter and size of petal i, spread over their whole ranges.
int jitterOf(int i) {
    return (i * 7) % 5 - 2;
}
int widthOf(int i) {
    return 85 + (i * 3) % 11;
}
int heightOf(int i) {
    return 170 + (i * 5) % 11;
}
double baseOf(int count, int i) {
    return 360.0 / count * (i - 1) + jitterOf(i);
}

// Chooses the next game screen's background and queues its draws, in the order it makes
// them: the petal count, then for each petal in turn its jitter, its width and its height.
void scriptDaisy(AppDriver& d, int count) {
    d.nextBackground(1);
    d.random().push(count);
    for (int i = 1; i <= count; ++i) {
        d.random().push(jitterOf(i));
        d.random().push(widthOf(i));
        d.random().push(heightOf(i));
    }
}

[[nodiscard]] testing::AssertionResult startGame(AppDriver& d, const Language& l) {
    if (!d.tap("Start"))
        return testing::AssertionFailure() << "no Start on " << d.screen().toStdString();
    d.settle();
    return onScreen(d, l.game);
}

QGraphicsObject* petal(const AppDriver& d, int i) {
    return d.find(QStringLiteral("petal%1").arg(i));
}

int petalsShown(const AppDriver& d) {
    int n = 0;
    for (int i = 1; i <= 30; ++i) n += petal(d, i) ? 1 : 0;
    return n;
}

// A point near the petal's tip, on its axis: there no neighbour overlaps it, whatever the
// jitters and sizes.
QPointF tipOf(const QGraphicsObject* p) {
    return p->mapToScene(QPointF(0, p->boundingRect().top() * 0.95));
}

[[nodiscard]] testing::AssertionResult pluck(AppDriver& d, int i) {
    QGraphicsObject* p = petal(d, i);
    if (!p) return testing::AssertionFailure() << "no petal " << i;
    d.tapAt(tipOf(p));
    return testing::AssertionSuccess();
}

QString text(const AppDriver& d, const char* name) {
    auto* t = dynamic_cast<engine::TextItem*>(d.find(name));
    return t ? t->text() : QStringLiteral("<none>");
}

// Whether any text anywhere on the stage, on any screen, reads so.
bool anywhere(AppDriver& d, const QString& s) {
    for (QGraphicsItem* item : d.app().stage().scene().items()) {
        auto* t = dynamic_cast<engine::TextItem*>(item);
        if (t && t->text() == s && t->isVisible()) return true;
    }
    return false;
}

}  // namespace

TEST(DaisyStart, ShowsItsTextsAndOpensTheGameOfItsLanguage) {
    for (const Language* l : {&kPl, &kEn}) {
        AppDriver d;
        ASSERT_TRUE(openStart(d, *l));
        EXPECT_EQ(text(d, "title"), l->title);
        const QString invitation = text(d, "invitation");
        EXPECT_EQ(invitation.count('?') + invitation.count('.') + invitation.count('!'), 3)
            << invitation.toStdString();
        EXPECT_TRUE(d.find("stokrotka.png"));
        EXPECT_TRUE(d.find("home"));
        EXPECT_TRUE(d.find("settings"));

        // The daisy is a picture only.
        const int clicks = d.clicks();
        EXPECT_FALSE(d.app().stage().touchBegan(d.centreOf("stokrotka.png")));
        d.release(d.centreOf("stokrotka.png"));
        d.settle();
        EXPECT_EQ(d.clicks(), clicks);
        EXPECT_EQ(d.screen(), l->start);

        // Start: the press, then the click and a slide in from the right.
        d.tap("Start");
        d.advance(149);
        EXPECT_EQ(d.clicks(), clicks);
        d.advance(1);
        EXPECT_EQ(d.clicks(), clicks + 1);
        EXPECT_EQ(d.screen(), l->game);
        d.advance(300);
        EXPECT_GT(d.app().scenes().current()->root()->x(), 0);
        d.settle();
        EXPECT_EQ(d.app().scenes().current()->root()->pos(), QPointF(0, 0));
    }
}

TEST(DaisyStart, TheDaisyGrowsFromATenthOverASecond) {
    AppDriver d;
    d.writeDocument(kPl.flagFile, "100");
    d.launch();
    d.tap(kPl.menuLabel);
    d.advance(150);  // the start screen is built now
    QGraphicsObject* daisy = d.find("stokrotka.png");
    ASSERT_TRUE(daisy);
    EXPECT_EQ(daisy->boundingRect().size(), QSizeF(264, 260));
    EXPECT_DOUBLE_EQ(daisy->scale(), 0.1);
    d.advance(500);
    EXPECT_NEAR(daisy->scale(), 0.55, 1e-9);
    d.advance(500);
    EXPECT_DOUBLE_EQ(daisy->scale(), 1);
    d.advance(1000);
    EXPECT_DOUBLE_EQ(daisy->scale(), 1);
}

TEST(DaisyStart, CornerButtonsStayInTheLanguage) {
    struct Case {
        const Language* lang;
        const char* corner;
        const char* opens;
    };
    const Case cases[] = {{&kPl, "home", "wybor"},
                          {&kPl, "settings", "ustawienia_aplikacja"},
                          {&kEn, "home", "wybor_angielski"},
                          {&kEn, "settings", "ustawienia_aplikacja_angielski"}};
    for (const Case& c : cases) {
        AppDriver d;
        ASSERT_TRUE(openStart(d, *c.lang));
        d.tap(c.corner);
        d.settle();
        EXPECT_EQ(d.screen(), c.opens) << c.corner;
    }
}

TEST(DaisyGame, PlaysToTheVerdictThatThePetalCountSettles) {
    struct Case {
        const Language* lang;
        int count;
        const char* lastWord;
        const char* verdict;
    };
    const Case cases[] = {{&kPl, 25, "Kocha", kPl.loveVerdict},
                          {&kPl, 24, "Nie kocha", kPl.otherVerdict},
                          {&kEn, 25, "Love", kEn.loveVerdict},
                          {&kEn, 24, "Does not love", kEn.otherVerdict}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.verdict);
        AppDriver d;
        ASSERT_TRUE(openStart(d, *c.lang));
        scriptDaisy(d, c.count);
        ASSERT_TRUE(startGame(d, *c.lang));

        EXPECT_EQ(text(d, "title"), c.lang->title);
        EXPECT_EQ(text(d, "instruction"), typesetIn(c.lang->lang, c.lang->instruction));
        EXPECT_TRUE(d.find(c.lang->back));
        EXPECT_TRUE(d.find("srodek.png"));
        EXPECT_EQ(petalsShown(d), c.count);
        EXPECT_EQ(text(d, "word"), "");
        auto* verdict = dynamic_cast<engine::TextItem*>(d.find("verdict"));
        ASSERT_TRUE(verdict);
        EXPECT_EQ(verdict->text(), "");
        EXPECT_EQ(verdict->opacity(), 0);
        EXPECT_EQ(verdict->color(), QColor::fromRgbF(1, 0.2f, 0.5f));
        EXPECT_EQ(verdict->pos(), kCentre + QPointF(0, 180));
        ASSERT_TRUE(d.find("word"));
        EXPECT_EQ(d.find("word")->pos(), kCentre + QPointF(0, 260));
        EXPECT_EQ(dynamic_cast<engine::TextItem*>(d.find("word"))->color(), QColor(Qt::white));

        // Topmost first, so that each tap takes the petal it aims at; the words alternate and
        // every pluck clicks at once.
        for (int n = 0; n < c.count; ++n) {
            const int clicks = d.clicks();
            ASSERT_TRUE(pluck(d, c.count - n));
            EXPECT_EQ(d.clicks(), clicks + 1);
            EXPECT_EQ(text(d, "word"), c.lang->words[n % 2]) << "pluck " << n + 1;
            d.advance(n + 1 < c.count ? 120 : 0);
        }
        EXPECT_EQ(text(d, "word"), c.lastWord);
        d.advance(499);
        EXPECT_EQ(verdict->text(), "");
        d.advance(1);
        EXPECT_EQ(verdict->text(), c.verdict);
        EXPECT_EQ(verdict->opacity(), 0);
        d.advance(300);
        EXPECT_NEAR(verdict->opacity(), 0.5, 1e-9);
        d.advance(300);
        EXPECT_EQ(verdict->opacity(), 1);
        EXPECT_EQ(petalsShown(d), 0);
        EXPECT_EQ(text(d, "word"), c.lastWord);
        // Done: nothing is left to animate or wait for, so the screen costs no wake-ups.
        EXPECT_TRUE(d.app().clock().idle());
        d.advance(5000);
        EXPECT_EQ(d.screen(), c.lang->game);
        EXPECT_EQ(verdict->text(), c.verdict);
    }
}

TEST(DaisyGame, PluckingInAnyOrderGivesTheSameOutcome) {
    for (quint32 seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
        SCOPED_TRACE(seed);
        AppDriver::Options options;
        options.seed = seed;
        AppDriver d(options);
        ASSERT_TRUE(openStart(d, kEn));
        ASSERT_TRUE(startGame(d, kEn));
        const int count = petalsShown(d);
        ASSERT_TRUE(count == 24 || count == 25) << count;
        std::vector<int> order(static_cast<std::size_t>(count));
        std::iota(order.begin(), order.end(), 1);
        std::shuffle(order.begin(), order.end(), std::mt19937(seed));
        int plucked = 0;
        for (int i : order) {
            ASSERT_TRUE(pluck(d, i));
            ++plucked;
            d.advance(seed * 37 % 200);  // a different pace for each game
            EXPECT_EQ(text(d, "word"), kEn.words[(plucked - 1) % 2]);
        }
        d.settle();
        EXPECT_EQ(petalsShown(d), 0);
        EXPECT_EQ(d.clicks(), 2 + count);  // the menu's and Start's clicks, then one a petal
        EXPECT_EQ(text(d, "word"), count == 25 ? "Love" : "Does not love");
        EXPECT_EQ(text(d, "verdict"), count == 25 ? kEn.loveVerdict : kEn.otherVerdict);
    }
}

TEST(DaisyGame, PetalsShareTheTurnWithTheirJitterAndStandOnTheirRoots) {
    for (const int count : {24, 25}) {
        SCOPED_TRACE(count);
        AppDriver d;
        ASSERT_TRUE(openStart(d, kPl));
        scriptDaisy(d, count);
        ASSERT_TRUE(startGame(d, kPl));
        const QGraphicsObject* first = petal(d, 1);
        ASSERT_TRUE(first);
        for (int i = 1; i <= count; ++i) {
            const QGraphicsObject* p = petal(d, i);
            ASSERT_TRUE(p) << i;
            // Drawn at its own size, its root the middle of its bottom edge.
            EXPECT_EQ(p->boundingRect(),
                      QRectF(-widthOf(i) / 2.0, -heightOf(i), widthOf(i), heightOf(i)));
            // The root 35 units from the centre in the direction of the petal's angle.
            const double a = qDegreesToRadians(baseOf(count, i));
            const QPointF root = p->mapToScene(QPointF(0, 0));
            EXPECT_NEAR(root.x(), kCentre.x() + 35 * std::sin(a), 1e-9) << i;
            EXPECT_NEAR(root.y(), kCentre.y() - 35 * std::cos(a), 1e-9) << i;
            // All sway together, so the turns differ by the angles alone: 15 or 14.4 degrees
            // a step, moved by each petal's jitter.
            EXPECT_NEAR(p->rotation() - first->rotation(), baseOf(count, i) - baseOf(count, 1),
                        1e-9)
                << i;
            // Later petals lie above earlier ones.
            const auto siblings = p->parentItem()->childItems();
            if (i > 1) {
                EXPECT_GT(siblings.indexOf(p), siblings.indexOf(petal(d, i - 1)));
            }
            EXPECT_EQ(p->zValue(), first->zValue());
        }
        // The centre picture above them all.
        QGraphicsItem* top = nullptr;
        for (QGraphicsItem* item : d.app().stage().scene().items(kCentre)) {
            const QString name = item->data(0).toString();
            // The layers, and the daisy control with the keyboard's mark round it.
            if (name.isEmpty() || name == "daisy" || name == "focus ring") continue;
            top = item;
            break;
        }
        ASSERT_TRUE(top);
        EXPECT_EQ(top->data(0).toString(), "srodek.png");
        EXPECT_EQ(top->boundingRect().size(), QSizeF(100, 100));
        EXPECT_EQ(top->scenePos(), kCentre);
    }
}

TEST(DaisyGame, SeededAnglesStayWithinTheJitter) {
    for (quint32 seed = 1; seed <= 8; ++seed) {
        AppDriver::Options options;
        options.seed = seed;
        AppDriver d(options);
        ASSERT_TRUE(openStart(d, kPl));
        ASSERT_TRUE(startGame(d, kPl));
        const int count = petalsShown(d);
        const double step = 360.0 / count;
        for (int i = 2; i <= count; ++i) {
            const double apart = petal(d, i)->rotation() - petal(d, i - 1)->rotation();
            EXPECT_LE(std::abs(apart - step), 4 + 1e-9) << "seed " << seed << " petal " << i;
            const double offset =
                petal(d, i)->rotation() - petal(d, 1)->rotation() - step * (i - 1);
            EXPECT_LE(std::abs(offset), 4 + 1e-9);
        }
    }
}

TEST(DaisyGame, PetalsSwayInStepFiveDegreesEachWay) {
    AppDriver d;
    ASSERT_TRUE(openStart(d, kPl));
    scriptDaisy(d, 25);
    d.tap("Start");
    d.advance(150);  // the game screen is built now, and every sway starts
    ASSERT_EQ(d.screen(), kPl.game);
    auto turnOf = [&](int i) { return petal(d, i)->rotation() - baseOf(25, i); };
    // (time into the sway, turn from the resting angle)
    const std::pair<double, double> timeline[] = {
        {0, 0},    {400, 2.5}, {800, 5},   {1200, 0},  {1600, -5},
        {2000, 0}, {2400, 5},  {3200, -5}, {4800, -5}, {5200, 0},
    };
    double at = 0;
    for (const auto& [t, turn] : timeline) {
        d.advance(t - at);
        at = t;
        for (int i = 1; i <= 25; ++i) EXPECT_NEAR(turnOf(i), turn, 1e-9) << t << " ms, petal " << i;
    }
    // At rest the sway is the only work: one tween a petal, no timers.
    EXPECT_EQ(d.app().clock().pending(), 25u);
    EXPECT_LT(d.app().clock().untilNextTimer(), 0);
}

TEST(DaisyGame, APluckedPetalFliesOutwardFadingAndTurningThenGoes) {
    // Plucked a quarter into either step of the sway.
    for (const double into : {200.0, 1000.0}) {
        SCOPED_TRACE(into);
        AppDriver d;
        ASSERT_TRUE(openStart(d, kEn));
        scriptDaisy(d, 24);
        d.tap("Start");
        d.advance(150 + 1600 * 2 + into);
        const int i = 24;
        QGraphicsObject* p = petal(d, i);
        ASSERT_TRUE(p);
        const double base = baseOf(24, i);
        const QPointF from = p->pos();
        const double turnedFrom = p->rotation();
        // From -5 towards +5, or from +5 towards -5, a quarter of the in-out sine way.
        const double quarter = (1 - std::cos(M_PI / 4)) / 2 * 10;
        EXPECT_NEAR(turnedFrom, base + (into < 800 ? -5 + quarter : 5 - quarter), 1e-9);
        ASSERT_TRUE(pluck(d, i));
        EXPECT_EQ(text(d, "word"), "Love");

        // Halfway through the flight, out-quad easing has done three quarters of the way.
        d.advance(400);
        const double a = qDegreesToRadians(base);
        const QPointF way(1224 * std::sin(a), -1224 * std::cos(a));
        EXPECT_NEAR(p->x(), from.x() + 0.75 * way.x(), 1e-6);
        EXPECT_NEAR(p->y(), from.y() + 0.75 * way.y(), 1e-6);
        EXPECT_NEAR(p->opacity(), 0.25, 1e-9);
        EXPECT_NEAR(p->rotation(), turnedFrom + 0.75 * (base + 180 - turnedFrom), 1e-9);
        // The sway goes on for the others, in step.
        const double half = (1 - std::cos(M_PI * 0.75)) / 2 * 10;
        EXPECT_NEAR(petal(d, 1)->rotation() - baseOf(24, 1), into < 800 ? -5 + half : 5 - half,
                    1e-9);

        d.advance(399);
        ASSERT_EQ(petal(d, i), p);
        d.advance(1);
        EXPECT_FALSE(petal(d, i));
        EXPECT_EQ(petalsShown(d), 23);
        // Nothing of the plucked petal is left running: only the others' sways.
        EXPECT_EQ(d.app().clock().pending(), 23u);
        d.advance(3200);
        EXPECT_EQ(d.app().clock().pending(), 23u);
        EXPECT_EQ(text(d, "word"), "Love");
    }
}

TEST(DaisyGame, APetalAlreadyFlyingDoesNotCountAgain) {
    AppDriver d;
    ASSERT_TRUE(openStart(d, kPl));
    scriptDaisy(d, 25);
    ASSERT_TRUE(startGame(d, kPl));
    QGraphicsObject* p = petal(d, 25);
    ASSERT_TRUE(p);
    const QPointF tip = tipOf(p);
    const int clicks = d.clicks();
    d.tapAt(tip);
    d.tapAt(tip);  // a double tap, before the petal has moved
    EXPECT_EQ(d.clicks(), clicks + 1);
    EXPECT_EQ(text(d, "word"), "Kocha");
    // Even a touch that reaches the flying petal itself changes nothing.
    d.advance(100);
    auto* touchable = dynamic_cast<engine::Touchable*>(p);
    ASSERT_TRUE(touchable);
    touchable->touch({engine::TouchPhase::Began, p->pos(), p->pos()});
    EXPECT_EQ(d.clicks(), clicks + 1);
    EXPECT_EQ(text(d, "word"), "Kocha");
    d.settle();
    EXPECT_EQ(petalsShown(d), 24);
    // The next pluck is the second.
    ASSERT_TRUE(pluck(d, 24));
    EXPECT_EQ(text(d, "word"), "Nie kocha");
}

TEST(DaisyGame, LeavingBeforeTheVerdictShowsItNowhere) {
    struct Case {
        const char* control;
        double after;  // ms from the last pluck to the tap
        const char* opens;
    };
    const Case cases[] = {{"Powrót", 0, "kocha_nie_kocha"},
                          {"Powrót", 340, "kocha_nie_kocha"},
                          {"home", 200, "wybor"},
                          {"settings", 340, "ustawienia_aplikacja"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.control);
        AppDriver d;
        ASSERT_TRUE(openStart(d, kPl));
        scriptDaisy(d, 25);
        ASSERT_TRUE(startGame(d, kPl));
        for (int i = 25; i >= 1; --i) ASSERT_TRUE(pluck(d, i));
        d.advance(c.after);
        ASSERT_TRUE(d.tap(c.control));
        for (int t = 0; t < 2000; t += 25) {
            d.advance(25);
            ASSERT_FALSE(anywhere(d, kPl.loveVerdict)) << t << " ms after the tap";
        }
        EXPECT_EQ(d.screen(), c.opens);
        EXPECT_EQ(d.liveScenes(), 1u);
    }
}

TEST(DaisyGame, BackWorksAtAnyTimeAndStartBuildsANewGame) {
    struct Case {
        const Language* lang;
        int plucks;  // before Back: halfway, or the whole game and its verdict
    };
    for (const Case& c : {Case{&kPl, 5}, Case{&kEn, 5}, Case{&kPl, 25}, Case{&kEn, 25}}) {
        SCOPED_TRACE(c.plucks);
        const Language* l = c.lang;
        AppDriver d;
        ASSERT_TRUE(openStart(d, *l));
        scriptDaisy(d, 25);
        ASSERT_TRUE(startGame(d, *l));
        for (int i = 25; i > 25 - c.plucks; --i) ASSERT_TRUE(pluck(d, i));
        EXPECT_EQ(text(d, "word"), l->words[0]);
        d.settle();
        EXPECT_EQ(text(d, "verdict"), c.plucks == 25 ? l->loveVerdict : "");
        d.tap(l->back);
        d.advance(150 + 300);
        EXPECT_EQ(d.screen(), l->start);
        EXPECT_LT(d.app().scenes().current()->root()->x(), 0);  // in from the left
        d.settle();
        EXPECT_EQ(d.liveScenes(), 1u);

        scriptDaisy(d, 24);
        ASSERT_TRUE(startGame(d, *l));
        EXPECT_EQ(petalsShown(d), 24);
        EXPECT_FALSE(petal(d, 25));
        EXPECT_EQ(text(d, "word"), "");
        EXPECT_EQ(text(d, "verdict"), "");
        ASSERT_TRUE(d.find("verdict"));
        EXPECT_EQ(d.find("verdict")->opacity(), 0);
        ASSERT_TRUE(pluck(d, 24));
        EXPECT_EQ(text(d, "word"), l->words[0]);
    }
}

TEST(DaisyGame, TheVerdictHeartsShowInColour) {
    struct Case {
        const Language* lang;
        int count;
    };
    for (const Case& c : {Case{&kPl, 25}, Case{&kEn, 25}, Case{&kPl, 24}, Case{&kEn, 24}}) {
        AppDriver d;
        ASSERT_TRUE(openStart(d, *c.lang));
        scriptDaisy(d, c.count);
        ASSERT_TRUE(startGame(d, *c.lang));
        for (int i = c.count; i >= 1; --i) ASSERT_TRUE(pluck(d, i));
        d.settle();
        QGraphicsObject* verdict = d.find("verdict");
        ASSERT_TRUE(verdict);
        // The line alone, on nothing, so that no background colours count.
        const double scale = 2;
        const QRectF box = verdict->boundingRect();
        QImage shot((box.size() * scale).toSize(), QImage::Format_ARGB32_Premultiplied);
        shot.fill(Qt::transparent);
        {
            QPainter painter(&shot);
            painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
            painter.scale(scale, scale);
            painter.translate(-box.topLeft());
            verdict->paint(&painter, nullptr, nullptr);
        }
        // The text is pink (255, 51, 128); the hearts of the emoji font are red without blue.
        int pink = 0, red = 0;
        for (int y = 0; y < shot.height(); ++y) {
            for (int x = 0; x < shot.width(); ++x) {
                const QColor px = shot.pixelColor(x, y);
                if (px.alpha() < 250) continue;
                if (px.red() > 235 && px.green() < 70 && px.blue() > 115) ++pink;
                if (px.red() > 200 && px.blue() < 80 && px.green() > 40) ++red;
            }
        }
        EXPECT_GT(pink, 50) << c.count;
        EXPECT_GT(red, 50) << c.count;
    }
}

TEST(DaisyGame, APluckedPetalFliesUnderTheHeaderBarAndItsTitle) {
    for (const Language* l : {&kPl, &kEn}) {
        AppDriver d;
        ASSERT_TRUE(openStart(d, *l));
        scriptDaisy(d, 24);
        ASSERT_TRUE(startGame(d, *l));
        // The header strip, from the top of the content area down to where the bar's art ends.
        const QRectF strip(0, 0, 544, 42);
        auto shot = [&d, &strip] {
            QImage image((strip.size() * 2).toSize(), QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::black);
            QPainter painter(&image);
            d.app().stage().scene().render(&painter, QRectF(QPointF(), image.size()), strip);
            return image;
        };
        const QImage before = shot();
        // Petal 1 points straight up: its flight crosses the whole header.
        QGraphicsObject* p = petal(d, 1);
        ASSERT_TRUE(p);
        ASSERT_TRUE(pluck(d, 1));
        for (const double ms : {60.0, 40.0, 40.0}) {
            d.advance(ms);
            ASSERT_EQ(petal(d, 1), p);
            ASSERT_TRUE(p->sceneBoundingRect().intersects(strip));  // it is passing the header
            ASSERT_GT(p->opacity(), 0.5);
            EXPECT_EQ(shot(), before) << l->game << " after " << d.app().clock().now();
        }
    }
}
