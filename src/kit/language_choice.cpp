#include "kit/language_choice.h"

#include "engine/stage/scene.h"
#include "kit/reasons.h"
#include "kit/screen.h"

namespace {

struct NotSavedTexts {
    QString title;
    QString message;  // %1: the system's reason
};

const NotSavedTexts kNotSavedPolish{
    QStringLiteral("Nie zapisano wyboru języka"),
    QStringLiteral("Aplikacja jest teraz po polsku, ale nie zapamięta tego wyboru do "
                   "następnego uruchomienia.\nPowód: %1")};
const NotSavedTexts kNotSavedEnglish{
    QStringLiteral("Language not saved"),
    QStringLiteral("The app is in English now, but it cannot remember this choice for the "
                   "next time it starts.\nReason: %1")};

}  // namespace

QString languageFlag(Lang lang) {
    return lang == Lang::En ? QStringLiteral("us-uk-flag.png") : QStringLiteral("poland-flag.png");
}

void chooseLanguage(ScreenContext& app, const engine::Scene& from, Lang chosen) {
    const LanguagePreference::Stored stored = app.language.choose(chosen);
    app.scenes.go(sceneIn(chosen, QStringLiteral("wybor")), engine::Transition::SlideDown,
                  Screen::kMoveMs, &from);
    // A flag refused while the next launch still opens this language is the console's matter.
    if (stored.remembered) return;
    const NotSavedTexts& t = chosen == Lang::En ? kNotSavedEnglish : kNotSavedPolish;
    app.services.alerts.show(t.title, t.message.arg(reasonIn(chosen, stored.error)),
                             QStringLiteral("OK"));
}
