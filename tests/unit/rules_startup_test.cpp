#include "rules/startup.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using rules::StartScreen;
using V = std::optional<double>;
constexpr auto none = std::nullopt;

std::string show(const V& v) {
    return v ? std::to_string(*v) : "none";
}

}  // namespace

TEST(StartupRoute, EveryRuleThatHoldsAsksInRuleOrder) {
    const auto En = StartScreen::EnglishMenu, Pl = StartScreen::PolishMenu,
               Lang = StartScreen::LanguageScreen;
    struct Case {
        V mark, english, polish;
        std::vector<StartScreen> route;
    };
    const Case cases[] = {
        {0, 0, 0, {Lang}},  // first run: every file missing reads 0
        {0, 100, 0, {En}},
        {0, 0, 100, {Pl}},
        {0, 100, 100, {En, Pl}},  // a switch cut off between its two writes
        // No rule holds: the language screen, as on a first run, never the loading screen.
        {0, 150, 0, {Lang}},
        {0, 0, 150, {Lang}},
        {100, 100, 0, {En}},
        {100, 0, 100, {Pl}},
        {100, 100, 100, {En, Pl}},
        {100, 0, 0, {Lang}},
        // A mark outside 0..100 (no screen writes one) counts as absent: the flags lead.
        {200, 100, 0, {En}},
        {200, 0, 100, {Pl}},
        {200, 0, 0, {Lang}},
        {100.5, 100, 100, {En, Pl}},
        {-0.5, 0, 100, {Pl}},
        {100, 150, 150, {Lang}},
        {100, none, none, {Lang}},
        {-5, 100, 0, {En}},
        // No number: never 100, and below it like a missing file.
        {none, none, none, {Lang}},
        {none, 100, none, {En}},
        {100, none, 100, {Pl}},
        {none, none, 100, {Pl}},
        {std::numeric_limits<double>::quiet_NaN(), 0, 0, {Lang}},
        {std::numeric_limits<double>::infinity(), 100, 0, {En}},
        {-std::numeric_limits<double>::infinity(), 0, 100, {Pl}},
        {0, std::numeric_limits<double>::infinity(), 0, {Lang}},
        {99.5, 0, 100, {Pl}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(rules::startupRoute(c.mark, c.english, c.polish), c.route)
            << show(c.mark) << " / " << show(c.english) << " / " << show(c.polish);
    }
}
