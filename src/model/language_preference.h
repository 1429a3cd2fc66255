#pragma once

#include "model/lang.h"
#include "modules/save.h"
#include "rules/startup.h"

#include <optional>
#include <vector>

struct GlobalState;

// The one owner of the stored language and of its three files: the two flags of this run,
// what a launch reads and where it leads, and the choice that the language and settings
// screens make.
class LanguagePreference {
public:
    LanguagePreference(GlobalState& state, sys::Storage& storage, sys::Console& console);
    // A choice still waiting for another instance gets one last try; if it is still held up,
    // the console says the choice is not kept.
    ~LanguagePreference();
    LanguagePreference(const LanguagePreference&) = delete;
    LanguagePreference& operator=(const LanguagePreference&) = delete;

    // A launch begins with no language chosen in this run: both flags of the run at 0.
    void startRun();
    // Deletes what writes cut off by a crash or a kill left in the documents folder (only the
    // app's own temporary files, when no instance is writing), reads the start-up mark and both
    // flags (in this order) into `wynik`, `wynika` and `wynikp`, and gives the screens the
    // launch asks for.
    std::vector<rules::StartScreen> readAtLaunch();

    struct Stored {
        QString error;  // the system's reason for a flag not stored (the first), or empty
        // Whether the next launch opens the chosen menu, as the files now read: a refused flag
        // need not undo the choice.
        bool remembered = true;
        // Another instance is writing the folder: nothing was written, and the choice waits
        // for retry(). (Never waited for: the app's one thread must not hang on another.)
        bool busy = false;
    };
    // Stores a choice: the chosen language's flag at 100 first, then the other's at 0, with no
    // other instance's writes between them. The choice holds for this run whatever the disk
    // says.
    [[nodiscard]] Stored choose(Lang chosen);
    // The choice waiting for another instance, if any.
    std::optional<Lang> waiting() const { return waiting_; }
    // Tries to store the waiting choice again (once, whatever was chosen in between); with
    // none waiting, there is nothing to do.
    [[nodiscard]] Stored retry();

private:
    GlobalState& state_;
    sys::Storage& storage_;
    sys::Console& console_;
    [[nodiscard]] Stored store();

    Save save_;
    Savea savea_;
    Savep savep_;
    std::optional<Lang> waiting_;
};
