// A language choice made on the language screen or in the settings: stored, then the chosen
// menu slides down. When the disk refuses it the menu opens all the same (the choice holds
// for this run) and an alert in the chosen language says what was lost and why.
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

void Screen::chooseLanguage(Lang chosen) {
    playClick();
    const QString error = app.language.choose(chosen);
    scenes().go(sceneIn(chosen, QStringLiteral("wybor")), platform::Transition::SlideDown, kMoveMs,
                this);
    if (error.isEmpty()) return;
    const NotSavedTexts& t = chosen == Lang::En ? kNotSavedEnglish : kNotSavedPolish;
    app.services.alerts.show(t.title, t.message.arg(error), QStringLiteral("OK"));
}
