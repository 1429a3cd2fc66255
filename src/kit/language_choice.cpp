#include "kit/language_choice.h"

#include "engine/stage/scene.h"
#include "engine/time/clock.h"
#include "kit/reasons.h"
#include "kit/screen.h"

namespace {

// An alert's title and message, in one language.
struct AlertTexts {
    QString title;
    QString message;
};

// %1: the system's reason.
const AlertTexts kNotSavedPolish{
    QStringLiteral("Nie zapisano wyboru języka"),
    QStringLiteral("Aplikacja jest teraz po polsku, ale nie zapamięta tego wyboru do "
                   "następnego uruchomienia.\nPowód: %1")};
const AlertTexts kNotSavedEnglish{
    QStringLiteral("Language not saved"),
    QStringLiteral("The app is in English now, but it cannot remember this choice for the "
                   "next time it starts.\nReason: %1")};

const AlertTexts kWaitingPolish{
    QStringLiteral("Wybór języka czeka na zapis"),
    QStringLiteral("Inne okno Amorifa właśnie zapisuje swoje pliki. Aplikacja jest już po "
                   "polsku i zapamięta ten wybór, gdy tylko tamto okno skończy.")};
const AlertTexts kWaitingEnglish{
    QStringLiteral("Language waiting to be saved"),
    QStringLiteral("Another Amorifa window is saving its files right now. The app is in "
                   "English already, and it will remember this choice as soon as that window "
                   "is done.")};

// A choice held up by another instance is tried again this often, never waiting on the lock;
// still held up after kTellAfterTries, the user is told (once) that it waits.
constexpr double kRetryMs = 100;
constexpr int kTellAfterTries = 10;

// Says what was lost when the disk refused a flag the next launch needs.
void tellIfLost(ScreenContext& app, Lang chosen, const LanguagePreference::Stored& stored) {
    // A flag refused while the next launch still opens this language is the console's matter.
    if (stored.remembered) return;
    const AlertTexts& t = chosen == Lang::En ? kNotSavedEnglish : kNotSavedPolish;
    app.services.alerts.show(t.title, t.message.arg(reasonIn(chosen, stored.error)),
                             QStringLiteral("OK"));
}

// The waiting choice is tried again on the app's clock until it lands; the retries belong to
// the language store, which lives as long as the app.
void keepTrying(ScreenContext& app) {
    const void* owner = &app.language;
    app.clock.cancelOwner(owner);  // a choice made again while one waited: one round of tries
    auto tries = std::make_shared<int>(0);
    app.clock.every(owner, kRetryMs, [&app, owner, tries] {
        const std::optional<Lang> chosen = app.language.waiting();
        if (!chosen) {
            app.clock.cancelOwner(owner);
            return;
        }
        const LanguagePreference::Stored stored = app.language.retry();
        if (stored.busy) {
            if (++*tries == kTellAfterTries) {
                const AlertTexts& t = *chosen == Lang::En ? kWaitingEnglish : kWaitingPolish;
                app.services.alerts.show(t.title, t.message, QStringLiteral("OK"));
            }
            return;
        }
        app.clock.cancelOwner(owner);
        tellIfLost(app, *chosen, stored);
    });
}

}  // namespace

QString languageFlag(Lang lang) {
    return lang == Lang::En ? QStringLiteral("us-uk-flag.png") : QStringLiteral("poland-flag.png");
}

void chooseLanguage(ScreenContext& app, const engine::Scene& from, Lang chosen) {
    const LanguagePreference::Stored stored = app.language.choose(chosen);
    app.scenes.go(sceneIn(chosen, QStringLiteral("wybor")), engine::Transition::SlideDown,
                  Screen::kMoveMs, &from);
    if (stored.busy) {
        keepTrying(app);
        return;
    }
    tellIfLost(app, chosen, stored);
}
