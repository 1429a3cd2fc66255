#include "model/language_preference.h"

#include "model/global_state.h"

LanguagePreference::LanguagePreference(GlobalState& state, sys::Storage& storage,
                                       sys::Console& console)
    : state_(state), save_(storage, console), savea_(storage, console), savep_(storage, console) {}

void LanguagePreference::startRun() {
    state_.scorea = 0;
    state_.scorep = 0;
}

std::vector<rules::StartScreen> LanguagePreference::readAtLaunch() {
    save_.removeLeftovers();
    savea_.removeLeftovers();
    savep_.removeLeftovers();
    state_.wynik = storedNumber(save_.getHighScore());
    state_.wynika = storedNumber(savea_.getHighScorea());
    state_.wynikp = storedNumber(savep_.getHighScorep());
    return rules::startupRoute(state_.wynik, state_.wynika, state_.wynikp);
}

QString LanguagePreference::choose(Lang chosen) {
    QString first;
    QString second;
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
    return first.isEmpty() ? second : first;
}
