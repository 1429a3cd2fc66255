#include "scenes/registry.h"

#include "kit/context.h"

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
