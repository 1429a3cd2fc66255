#include "scenes/registry.h"

void registerScenes(AppContext& app) {
    registerLadowanie(app);
    registerWybor(app);
    registerUstawieniaAngielski(app);
    registerUstawieniaAplikacja(app);
    registerImiona(app);
    registerImionaWyniki(app);
    registerKochaNieKocha(app);
    registerKochaNieKochaWyniki(app);
}
