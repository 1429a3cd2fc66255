/*
 * Maps the three stored values to an ordered list of screens. The mark is checked first, then the
 * rules append their screens, and a fallback keeps the list from ever being empty.
 */
#include "rules/startup.h"

namespace rules {

namespace {

bool is100(const std::optional<double>& v) {
    return v && *v == 100;
}
// A value above 100 satisfies neither this test nor is100().
bool below100(const std::optional<double>& v) {
    return !v || *v < 100;
}

}  // namespace

std::vector<StartScreen> startupRoute(std::optional<double> mark, std::optional<double> english,
                                      std::optional<double> polish) {
    // No screen writes the mark: one outside 0..100 is a damaged file, and counts as absent.
    if (mark && !(*mark >= 0 && *mark <= 100)) mark.reset();
    std::vector<StartScreen> route;
    if (is100(mark) && is100(english)) route.push_back(StartScreen::EnglishMenu);
    if (is100(mark) && is100(polish)) route.push_back(StartScreen::PolishMenu);
    // With both flags at 100 the English menu comes before the Polish one, whichever pair of rules
    // applies.
    if (below100(mark) && is100(english)) route.push_back(StartScreen::EnglishMenu);
    if (below100(mark) && is100(polish)) route.push_back(StartScreen::PolishMenu);
    if (below100(mark) && below100(english) && below100(polish))
        route.push_back(StartScreen::LanguageScreen);
    if (route.empty()) route.push_back(StartScreen::LanguageScreen);
    return route;
}

}  // namespace rules
