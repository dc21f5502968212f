// The program's answers to location play about the chapter map, the level progress map and the
// global map of locations.
#include "app/ShellPlayHost.h"
#include "hud/maps/GlobalMapDialog.h"
#include "hud/maps/MapHooks.h"

bool ShellPlayHost::MapDialogExists() { return hud::MapDialogExists(); }

bool ShellPlayHost::MapGameOpen(int game) { return hud::MapGameOpen(game); }

void ShellPlayHost::ShowMapDialogAtGame(int game) { hud::ShowMapDialogAtGame(game); }

void ShellPlayHost::CloseMapLevelFrames(CBaseGui*) { hud::CloseMapLevelFrames(); }

void ShellPlayHost::OpenWorldMapGroup(int group, bool animate) { ::OpenWorldMapGroup(group, animate); }

bool ShellPlayHost::ShowPhaseGlobalMap(bool replay, bool stopFade) { return hud::ShowPhaseGlobalMap(replay, stopFade); }

bool ShellPlayHost::GlobalMapChoice(GlobalMapResult* result) {
    return hud::GlobalMapChoice(&result->location, &result->subLocation, &result->game);
}

bool ShellPlayHost::GlobalMapScrollBlend(float* blend) { return hud::GlobalMapScrollBlend(blend); }

bool ShellPlayHost::MapLevelCompleted(int level) { return hud::MapLevelCompleted(level); }
