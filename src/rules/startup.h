#pragma once

#include <optional>
#include <vector>

namespace rules {

// Where a launch may lead.
enum class StartScreen { EnglishMenu, PolishMenu, LanguageScreen };

// The screens a launch asks for, in the order asked, from the start-up mark and the English
// and Polish flags as read (nothing for a value that is no number). Every rule is tested,
// whatever the earlier ones gave, so a pass may ask twice. A value that is no number never
// equals 100 and counts as below it, like a missing file; so does a mark outside 0..100 (no
// screen writes one: the file is damaged), so the flags lead as usual. When no rule holds (a
// flag above 100, or the mark at 100 without a flag at 100) the launch goes to the language
// screen, as on a first run: it never stays on the loading screen.
std::vector<StartScreen> startupRoute(std::optional<double> mark, std::optional<double> english,
                                      std::optional<double> polish);

}  // namespace rules
