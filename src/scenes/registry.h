#pragma once

struct ScreenContext;

// Registers every screen of the app with the scene manager, both languages.
void registerScreens(ScreenContext& app);

// One function per screen file, each registering its scene ids.
void registerLoading(ScreenContext& app);
void registerLanguagePicker(ScreenContext& app);
void registerMenu(ScreenContext& app);
void registerSettingsScreen(ScreenContext& app);
void registerNamesEntry(ScreenContext& app);
void registerNamesResult(ScreenContext& app);
void registerDaisyStart(ScreenContext& app);
void registerDaisyGame(ScreenContext& app);
void registerNumerologyDateEntry(ScreenContext& app);
void registerNumerologyResult(ScreenContext& app);
void registerSignPairSelection(ScreenContext& app);
void registerSignPairResult(ScreenContext& app);
