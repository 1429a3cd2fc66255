// A restless user: thousands of random taps, drags, bursts of typing and pauses across every
// screen. Whatever the order and pace, one screen is left standing once things settle,
// nothing is shown twice or half-built, and nothing crashes.
#include "platform/scene.h"
#include "platform/stage.h"
#include "support/app_driver.h"

#include <QGraphicsItem>

#include <gtest/gtest.h>

#include <random>

namespace {

const QStringList kOddNames = {QStringLiteral("Ą"),           QStringLiteral(" "),
                               QStringLiteral("Łucja"),       QStringLiteral("<b>x</b>"),
                               QStringLiteral("💔❤\uFE0F"),    QString(300, QChar(u'ż')),
                               QStringLiteral("\u200f\u202e")};

}  // namespace

TEST(Monkey, RandomTouchesAndPausesNeverBreakTheApp) {
    for (unsigned seed : {1u, 2u, 3u}) {
        AppDriver::Options options;
        options.seed = seed;
        AppDriver d(options);
        d.launch();
        std::mt19937 rng(seed);
        auto uniform = [&](double lo, double hi) {
            return std::uniform_real_distribution<double>(lo, hi)(rng);
        };
        auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
        QStringList visited;
        for (int step = 0; step < 1500; ++step) {
            const QPointF at(uniform(0, 544), uniform(0, 816));
            switch (pick(8)) {
                case 0:
                case 1:
                case 2:
                    d.tapAt(at);
                    break;
                case 3:
                    d.drag(at, at + QPointF(uniform(-40, 40), uniform(-300, 300)), 1 + pick(6),
                           uniform(1, 30));
                    break;
                case 4:
                    d.type(pick(2) ? QStringLiteral("name1") : QStringLiteral("name2"),
                           kOddNames[pick(kOddNames.size())]);
                    break;
                case 5:
                    d.backspace(QStringLiteral("name1"), pick(4));
                    break;
                case 6:
                    d.pressAlertButton();
                    break;
                default:
                    d.advance(uniform(0, 700));
                    break;
            }
            d.advance(uniform(0, 60));
            if (step % 100 == 99) {
                d.pressAlertButton();
                d.settle();
                d.settle();
                ASSERT_EQ(d.liveScenes(), 1u)
                    << "seed " << seed << " step " << step << " on " << d.screen().toStdString();
                ASSERT_FALSE(d.screen().isEmpty());
                ASSERT_FALSE(d.app().scenes().transitioning());
                ASSERT_TRUE(d.app().scenes().current()->root()->isVisible());
                ASSERT_EQ(d.app().scenes().current()->root()->pos(), QPointF(0, 0));
                // What lies over the screen belongs to the screen that shows.
                ASSERT_LE(d.app().stage().overlay()->childItems().size(), 2);
                if (!visited.contains(d.screen())) visited << d.screen();
            }
        }
        // The walk really went places.
        EXPECT_GE(visited.size(), 4) << visited.join(QStringLiteral(", ")).toStdString();
    }
}
