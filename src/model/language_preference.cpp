/*
 * Keeps the chosen language in the run's state and in two flag files, and works out from the files
 * which screens a launch asks for. A choice goes into waiting_ first, and store() takes it out
 * only once it holds the folder's writes, so a busy folder leaves it for retry() or the
 * destructor. After a refused write the files are read back through the launch's own route.
 */
#include "model/language_preference.h"

#include "model/global_state.h"
#include "services/reasons.h"
#include "services/services.h"

LanguagePreference::LanguagePreference(GlobalState& state, sys::Storage& storage,
                                       sys::Console& console)
    : state_(state),
      storage_(storage),
      console_(console),
      save_(storage, console),
      savea_(storage, console),
      savep_(storage, console) {}

LanguagePreference::~LanguagePreference() {
    if (!waiting_) return;
    // Only the busy case needs a line here: a refused write has already been reported by
    // ValueFile::write().
    if (const Stored stored = store(); stored.busy)
        console_.line(QStringLiteral("File error: %1: the language choice is not kept")
                          .arg(sys::kReasonBusy));
}

void LanguagePreference::startRun() {
    state_.scorea = 0;
    state_.scorep = 0;
}

std::vector<rules::StartScreen> LanguagePreference::readAtLaunch() {
    if (const QString error = storage_.removeLeftovers(); !error.isEmpty())
        console_.line(QStringLiteral("File error: ") + error);
    state_.wynik = storedNumber(save_.getHighScore());
    state_.wynika = storedNumber(savea_.getHighScorea());
    state_.wynikp = storedNumber(savep_.getHighScorep());
    return rules::startupRoute(state_.wynik, state_.wynika, state_.wynikp);
}

LanguagePreference::Stored LanguagePreference::choose(Lang chosen) {
    // The run's flags at once, whatever the disk says.
    state_.scorea = chosen == Lang::En ? 100 : 0;
    state_.scorep = chosen == Lang::En ? 0 : 100;
    // A newer choice replaces one still waiting, so retry() stores the newest.
    waiting_ = chosen;
    return store();
}

LanguagePreference::Stored LanguagePreference::retry() {
    if (!waiting_) return {};
    return store();
}

// Needs a choice in waiting_, which is dereferenced unchecked: choose() sets one, and the other
// callers test for it first.
LanguagePreference::Stored LanguagePreference::store() {
    const Lang chosen = *waiting_;
    QString first;
    QString second;
    {
        // Another instance's choice never lands between the two writes; while another
        // instance writes, the choice waits.
        const auto together = storage_.holdWrites();
        if (!together) {
            Stored busy;
            busy.busy = true;
            busy.remembered = false;
            return busy;
        }
        // From here the choice no longer waits: a refused write comes back in error and is not
        // kept for retry().
        waiting_.reset();
        if (chosen == Lang::En) {
            first = savea_.setHighScorea(100);
            second = savep_.setHighScorep(0);
        } else {
            first = savep_.setHighScorep(100);
            second = savea_.setHighScorea(0);
        }
    }
    Stored stored;
    stored.error = first.isEmpty() ? second : first;
    if (stored.error.isEmpty()) return stored;
    // A flag the disk refused may not matter: what the next launch reads decides.
    const auto route = rules::startupRoute(storedNumber(save_.peek()), storedNumber(savea_.peek()),
                                           storedNumber(savep_.peek()));
    // Of two screens asked for, the scene manager shows the last.
    const rules::StartScreen wanted =
        chosen == Lang::En ? rules::StartScreen::EnglishMenu : rules::StartScreen::PolishMenu;
    // If English is stored but the Polish 0 is refused over an old 100, both flags read 100, and
    // remembered is true only if the route ends on the English menu.
    stored.remembered = route.back() == wanted;
    return stored;
}
