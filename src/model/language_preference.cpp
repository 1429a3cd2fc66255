#include "model/language_preference.h"

#include "model/global_state.h"

LanguagePreference::LanguagePreference(GlobalState& state, sys::Storage& storage,
                                       sys::Console& console)
    : state_(state), store_(storage, console) {}

void LanguagePreference::startRun() {
    state_.scorea = 0;
    state_.scorep = 0;
}

std::vector<rules::StartScreen> LanguagePreference::readAtLaunch() {
    store_.removeLeftovers();
    state_.wynik = storedNumber(store_.save.getHighScore());
    state_.wynika = storedNumber(store_.savea.getHighScorea());
    state_.wynikp = storedNumber(store_.savep.getHighScorep());
    return rules::startupRoute(state_.wynik, state_.wynika, state_.wynikp);
}

QString LanguagePreference::choose(Lang chosen) {
    QString first;
    QString second;
    if (chosen == Lang::En) {
        state_.scorea = 100;
        first = store_.savea.setHighScorea(state_.scorea);
        state_.scorep = 0;
        second = store_.savep.setHighScorep(state_.scorep);
    } else {
        state_.scorep = 100;
        first = store_.savep.setHighScorep(state_.scorep);
        state_.scorea = 0;
        second = store_.savea.setHighScorea(state_.scorea);
    }
    return first.isEmpty() ? second : first;
}
