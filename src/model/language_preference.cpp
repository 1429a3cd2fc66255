#include "model/language_preference.h"

#include "model/global_state.h"
#include "services/services.h"

LanguagePreference::LanguagePreference(GlobalState& state, sys::Storage& storage,
                                       sys::Console& console)
    : state_(state),
      storage_(storage),
      console_(console),
      save_(storage, console),
      savea_(storage, console),
      savep_(storage, console) {}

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
    QString first;
    QString second;
    {
        // Another instance's choice never lands between the two writes.
        const auto together = storage_.holdWrites();
        if (chosen == Lang::En) {
            state_.scorea = 100;
            first = savea_.setHighScorea(state_.scorea);
            state_.scorep = 0;
            second = savep_.setHighScorep(state_.scorep);
        } else {
            state_.scorep = 100;
            first = savep_.setHighScorep(state_.scorep);
            state_.scorea = 0;
            second = savea_.setHighScorea(state_.scorea);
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
    stored.remembered = route.back() == wanted;
    return stored;
}
