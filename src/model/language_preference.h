#pragma once

#include "model/lang.h"
#include "modules/save.h"
#include "rules/startup.h"

#include <vector>

struct GlobalState;

// The one owner of the stored language and of its three files: the two flags of this run,
// what a launch reads and where it leads, and the choice that the language and settings
// screens make.
class LanguagePreference {
public:
    LanguagePreference(GlobalState& state, sys::Storage& storage, sys::Console& console);

    // A launch begins with no language chosen in this run: both flags of the run at 0.
    void startRun();
    // Deletes what writes cut off by a kill left beside the three files, reads the start-up
    // mark and both flags (in this order) into `wynik`, `wynika` and `wynikp`, and gives the
    // screens the launch asks for.
    std::vector<rules::StartScreen> readAtLaunch();
    // Stores a choice: the chosen language's flag at 100 first, then the other's at 0. The
    // choice holds for this run whatever the disk says; when a flag could not be stored the
    // system's reason is returned (the first one, if both failed), else empty.
    [[nodiscard]] QString choose(Lang chosen);

private:
    GlobalState& state_;
    Save save_;
    Savea savea_;
    Savep savep_;
};
