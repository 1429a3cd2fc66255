#pragma once

#include <optional>
#include <vector>

namespace rules {

// Where a launch may lead.
enum class StartScreen { EnglishMenu, PolishMenu, LanguageScreen };

// The screens a launch asks for, in the order asked, from the start-up mark and the English
// and Polish flags as read (nothing for a value that is no number). Every rule is tested,
// whatever the earlier ones gave, so a pass may ask twice; an empty result asks for nothing.
// A value that is no number never equals 100 and counts as below it, like a missing file.
std::vector<StartScreen> startupRoute(std::optional<double> mark, std::optional<double> english,
                                      std::optional<double> polish);

}  // namespace rules
