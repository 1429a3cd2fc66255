#include "scenes/registry.h"

#include "kit/context.h"
#include "scenes/sign_tables.h"

namespace {

// What each screen draws besides its background, and the screens it leads to: while a screen
// shows, the art of those is decoded ahead. The header's bar is b4, the corner buttons are
// home and settings, buttons and the Back button are drawn on b3; a result has its share
// button.
void planScreens(ArtAhead& ahead) {
    const QStringList kit{QStringLiteral("b4.png"), QStringLiteral("b3.png"),
                          QStringLiteral("home.png"), QStringLiteral("settings.png")};
    const QString menu = QStringLiteral("wybor"), settings = QStringLiteral("ustawienia_aplikacja");
    auto with = [&kit](QStringList own) { return kit + own; };
    auto pictures = [](const SignTable& signs) {
        return QStringList(signs.pictures.begin(), signs.pictures.end());
    };
    QStringList numbers;
    for (int n = 1; n <= 9; ++n) numbers << QStringLiteral("%1.png").arg(n);
    const QStringList bar{QStringLiteral("bars3.png"), QStringLiteral("mask.png")};
    const QString share = QStringLiteral("share.png");
    // One test's screens, in the order a user goes through them, the last leading back to
    // the first; each may go home or to the settings.
    auto test = [&](const QStringList& screens, const QList<QStringList>& art,
                    const QStringList& atFileSize = {}) {
        for (qsizetype i = 0; i < screens.size(); ++i) {
            const bool last = i + 1 == screens.size();
            ahead.plan(screens[i], {with(art[i]),
                                    last ? atFileSize : QStringList(),
                                    {last ? screens.front() : screens[i + 1], menu, settings}});
        }
    };

    ahead.plan(
        QStringLiteral("ladowanie"),
        {{QStringLiteral("hearts2.png")}, {}, {menu, QStringLiteral("ustawienia_angielski")}});
    ahead.plan(QStringLiteral("ustawienia_angielski"),
               {{QStringLiteral("b4.png"), QStringLiteral("b3.png"),
                 QStringLiteral("us-uk-flag.png"), QStringLiteral("poland-flag.png")},
                {},
                {menu}});
    ahead.plan(menu, {{QStringLiteral("b4.png"), QStringLiteral("b3.png"),
                       QStringLiteral("heartsw3.png"), QStringLiteral("settings.png")},
                      {},
                      {QStringLiteral("imiona"), QStringLiteral("kocha_nie_kocha"),
                       QStringLiteral("numerologiczny_partnerski"), QStringLiteral("partnerski"),
                       QStringLiteral("partnerski_chinski"), settings}});
    ahead.plan(settings,
               {{QStringLiteral("b4.png"), QStringLiteral("b3.png"), QStringLiteral("b3a.png"),
                 QStringLiteral("google-play.png"), QStringLiteral("us-uk-flag.png"),
                 QStringLiteral("poland-flag.png"), QStringLiteral("home.png")},
                {},
                {menu}});
    test({QStringLiteral("imiona"), QStringLiteral("imiona_wyniki")},
         {{},
          {QStringLiteral("filled.png"), QStringLiteral("outline.png"), QStringLiteral("mask1.png"),
           share}});
    test({QStringLiteral("kocha_nie_kocha"), QStringLiteral("kocha_nie_kocha_wyniki")},
         {{QStringLiteral("stokrotka.png")},
          {QStringLiteral("platek1.png"), QStringLiteral("srodek.png"), share}});
    test({QStringLiteral("numerologiczny_partnerski"),
          QStringLiteral("numerologiczny_partnerski_data"),
          QStringLiteral("numerologiczny_partnerski_wyniki")},
         {{}, {}, QStringList(numbers) << share});
    test({QStringLiteral("partnerski"), QStringLiteral("partnerskiwynik")},
         {{}, pictures(zodiacSigns()) << share}, bar);
    test({QStringLiteral("partnerski_chinski"), QStringLiteral("partnerski_chinski_wynik")},
         {{}, pictures(chineseSigns()) << share}, bar);
}

}  // namespace

// Scene id (English twin: "_angielski")  class            what the screen does
// ladowanie                              Loading          hearts while the launch reads the
//                                                         stored language and routes
// ustawienia_angielski                   LanguagePicker   first run: English or Polski
// wybor                                  Menu             the five tests, settings corner
// ustawienia_aplikacja                   SettingsScreen   language, our apps, website
// imiona                                 NamesEntry       two names typed, "calculate"
// imiona_wyniki                          NamesResult      the names' score, heart, verdict
// kocha_nie_kocha                        DaisyStart       invitation, growing daisy, Start
// kocha_nie_kocha_wyniki                 DaisyGame        petals plucked until the verdict
// numerologiczny_partnerski              NumerologyDateEntry  the user's date of birth on the
//                                                             wheel, "confirm"
// numerologiczny_partnerski_data         NumerologyDateEntry  the user's life number taken, then
//                                                             the partner's date, "confirm"
// numerologiczny_partnerski_wyniki       NumerologyResult     both numbers' pictures and the
//                                                             pair's description
// partnerski                             SignPairSelection  two Western signs on a wheel
// partnerskiwynik                        SignPairResult   their pictures, description, score
//                                                         line and match bar
// partnerski_chinski                     SignPairSelection  two Chinese signs on a wheel
// partnerski_chinski_wynik               SignPairResult   the same for the two animals
void registerScreens(ScreenContext& app) {
    planScreens(app.ahead);
    registerLoading(app);
    registerLanguagePicker(app);
    registerMenu(app);
    registerSettingsScreen(app);
    registerNamesEntry(app);
    registerNamesResult(app);
    registerDaisyStart(app);
    registerDaisyGame(app);
    registerNumerologyDateEntry(app);
    registerNumerologyResult(app);
    registerSignPairSelection(app);
    registerSignPairResult(app);
}
