// The settings screen: the language, the maker's other apps and website.
#include "engine/stage/stage.h"
#include "kit/language_choice.h"
#include "kit/screen.h"
#include "scenes/registry.h"

namespace {

// Both language tables fill this struct by position, and each field is a QString, so a swapped or
// missing entry still compiles and shows the wrong words. A new field has to go into kPolish and
// kEnglish at the same place.
struct SettingsTexts {
    QString title;
    QString languageHeading;
    QString appsHeading;
    QString webHeading;
    // The store button, by what it opens.
    QString storeButton;
    // The alert when no browser opens a link; %1 is the address, to be typed elsewhere.
    QString noBrowserTitle;
    QString noBrowserMessage;
};

const SettingsTexts kPolish{
    QStringLiteral("Ustawienia"),
    QStringLiteral("Wybierz język"),
    QStringLiteral("Inne nasze aplikacje"),
    QStringLiteral("Wersja WWW"),
    QStringLiteral("Nasze aplikacje w Google Play"),
    QStringLiteral("Nie można otworzyć strony"),
    QStringLiteral("Nie udało się uruchomić przeglądarki. Możesz wpisać ten adres "
                   "samodzielnie:\n%1")};
const SettingsTexts kEnglish{
    QStringLiteral("Settings"),
    QStringLiteral("Select language"),
    QStringLiteral("Our other applications"),
    QStringLiteral("Web version"),
    QStringLiteral("Our apps on Google Play"),
    QStringLiteral("Cannot open the page"),
    QStringLiteral("No browser could be started. You can type this address yourself:\n%1")};

// The store's badge, and the website button's face while pressed.
const QString kStoreArt = QStringLiteral("google-play.png");
const QString kPressedArt = QStringLiteral("b3a.png");

class SettingsScreen final : public Screen {
public:
    SettingsScreen(ScreenContext& app, Lang lang, const SettingsTexts& texts)
        : Screen(app, lang), texts_(texts) {}

private:
    void build() override {
        app.state.clearNames();
        // This comes before the headings and buttons because heading(), choice() and link() all
        // reach through scroll_, which is null until this assignment. The area starts at x 0, so
        // kCentreX is the centre inside its content too; with another left edge each x below would
        // need that edge subtracted.
        scroll_ = addOverlayScroll({0, 65}, {engine::Stage::kWidth, engine::Stage::kHeight * 0.85},
                                   65, QStringLiteral("settings-area"));
        QGraphicsItem* area = scroll_->content();

        heading(texts_.languageHeading, 40, 70);
        choice(QStringLiteral("English"), 140, Lang::En);
        choice(QStringLiteral("Polski"), 250, Lang::Pl);
        heading(texts_.appsHeading, 42, 350);
        auto* store = addButton(area, kStoreArt, {400, 119}, {kCentreX, 450});
        store->setName(QStringLiteral("store"));
        store->setAccessibleName(texts_.storeButton);
        link(store, app.settings.developerPage);
        heading(texts_.webHeading, 42, 560);
        const bool en = lang == Lang::En;
        // The label is the host and the link below opens the full address. Both are picked by the
        // same flag, so a change to one choice has to be made in the other.
        auto* web = addButton(area, kTextButtonArt, {450, 80}, {kCentreX, 630},
                              en ? app.settings.websiteEnHost : app.settings.websitePlHost, 36);
        web->setPressedImage(image(kPressedArt));
        web->setName(QStringLiteral("website"));
        link(web, en ? app.settings.websiteEn : app.settings.websitePl);

        addBackground();
        addCornerButtons(true, false);
        addHeader(texts_.title);
        // The notice and the year hang from root() rather than from the scroll content, so they
        // stay in place while the list above them moves.
        auto* notice = addText(root(), app.settings.notice, 26, {kCentreX, 790});
        notice->setName(QStringLiteral("notice"));
        // The year is read from the device clock when the screen is built and is not refreshed
        // while it stays open.
        auto* year = addText(root(), QString::number(app.services.deviceClock.today().year()), 26,
                             {kCentreX, 820});
        year->setName(QStringLiteral("year"));
    }

    void heading(const QString& text, double size, double y) {
        auto* t = addText(scroll_->content(), text, size, {kCentreX, y});
        t->setBoxWidth(460, Qt::AlignHCenter);
    }

    // A language is offered as two separate buttons, the wide one with the label and the flag 150
    // units left of the centre. Each needs its own handler, and the loop gives both the same one,
    // so a tap on either chooses the same language. The flag shows no text, so it takes the label
    // as its accessible name.
    void choice(const QString& label, double y, Lang chosen) {
        auto* wide =
            addButton(scroll_->content(), kTextButtonArt, {450, 80}, {kCentreX, y}, label, 36);
        auto* icon =
            addButton(scroll_->content(), languageFlag(chosen), {60, 40}, {kCentreX - 150, y});
        icon->setAccessibleName(label);
        for (auto* b : {wide, icon}) {
            b->setHandOff(scroll_);
            onTap(
                b,
                [this, chosen] {
                    playClick();
                    chooseLanguage(app, *this, chosen);
                },
                kMenu);
        }
    }

    // Link buttons act on the raw touch: the click on touch-down, the address on release.
    // A touch handed to the scroll area has clicked but opens nothing.
    void link(controls::ImageButton* button, const QUrl& address) {
        button->setHandOff(scroll_);
        // The handler keeps its own copy of the address, because the parameter is a reference that
        // may be gone when a touch arrives. The click comes before the checks, so a button with an
        // invalid address still clicks but opens nothing, as does a finger lifted outside the
        // button.
        button->onTouch = [this, address](engine::TouchPhase phase, bool inside) {
            if (phase == engine::TouchPhase::Began) playClick();
            if (phase != engine::TouchPhase::Ended || !inside || !address.isValid()) return;
            // The opener answers later, perhaps once this screen has gone: the alert needs
            // only the app's alerts and this language's texts, which outlive it.
            sys::Alerts& alerts = app.services.alerts;
            const SettingsTexts& texts = texts_;
            app.services.browser.open(address, [&alerts, &texts, address](bool opened) {
                if (!opened)
                    alerts.show(texts.noBrowserTitle,
                                texts.noBrowserMessage.arg(address.toString()),
                                QStringLiteral("OK"));
            });
        };
    }

    // Refers to one of the two file-level tables, never to a temporary: the browser's answer may
    // still read it after the screen is gone.
    const SettingsTexts& texts_;
    controls::ScrollView* scroll_ = nullptr;
};

}  // namespace

void registerSettingsScreen(ScreenContext& app) {
    // The first list names the pictures build() uses, so new art there belongs here too. Both
    // flags are listed for either language, since the screen always shows both choices.
    registerBothLanguages<SettingsScreen>(
        app, Screen::kSettings, kPolish, kEnglish,
        {{Screen::kHeaderArt, Screen::kTextButtonArt, kPressedArt, kStoreArt,
          languageFlag(Lang::En), languageFlag(Lang::Pl), Screen::kHomeArt},
         {},
         {Screen::kMenu}});
}
