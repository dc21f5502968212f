// The program's answers to location play about the chapter map.
#include "app/ShellPlayHost.h"
#include "hud/maps/GlobalMapDialog.h"
#include "hud/maps/MapHooks.h"

bool ShellPlayHost::MapDialogExists() { return hud::MapDialogExists(); }

bool ShellPlayHost::MapGameOpen(int game) { return hud::MapGameOpen(game); }

void ShellPlayHost::ShowMapDialogAtGame(int game) { hud::ShowMapDialogAtGame(game); }

void ShellPlayHost::CloseMapLevelFrames(CBaseGui*) { hud::CloseMapLevelFrames(); }

void ShellPlayHost::OpenWorldMapGroup(int group, bool animate) { ::OpenWorldMapGroup(group, animate); }
