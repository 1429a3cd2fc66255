#pragma once

struct AppContext;

// Registers every screen of the app with the scene manager, both languages.
void registerScenes(AppContext& app);

// One function per screen file.
void registerLadowanie(AppContext& app);
void registerWybor(AppContext& app);
void registerUstawieniaAngielski(AppContext& app);
void registerUstawieniaAplikacja(AppContext& app);
void registerImiona(AppContext& app);
void registerImionaWyniki(AppContext& app);
void registerKochaNieKocha(AppContext& app);
void registerKochaNieKochaWyniki(AppContext& app);
