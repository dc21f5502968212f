// What the program's hosts forward to the chapter map ("map_levels_dialog" of layout 2): one
// function per hook, each answering its neutral value without the dialog.
#pragma once
#include <string>

namespace hud {

bool MapDialogExists();
// The game is reached (IsGameReached), dialog or not.
bool MapGameOpen(int game);
// The hint points at the game: it becomes the focused game, then the map shows.
void ShowMapDialogAtGame(int game);
// Closes the open frames and the map.
void CloseMapLevelFrames();
// The map's half of the collection question: the name is one of the extras the map shows.
bool MapShowsExtra(const std::string& name);
// The page the map shows (0 without it).
int ChapterMapPage();
// The caption of the game of that number on the map's pages of the current location (the active
// saved game's); false without the map, a profile or such a game.
bool MapGameCaption(int game, std::wstring* caption);

// The global map of the location layout: with `places` (a replay, or the map button where the
// layout has no "global_map_dialog") "global_map_dialog_locations" with the level list's places,
// else "global_map_dialog", given the location and the right menu and shown; stopFade stops its
// fade. False without the dialog.
bool ShowPhaseGlobalMap(bool places, bool stopFade);
// The place picked on the global map (location, sub-location and game); false without the dialog.
bool GlobalMapChoice(std::string* location, int* subLocation, int* game);
// The global map's fade alpha while its blender runs; false otherwise.
bool GlobalMapScrollBlend(float* blend);
// The loaded location has a sub-location of that number.
bool MapLevelCompleted(int subLocation);

}  // namespace hud
