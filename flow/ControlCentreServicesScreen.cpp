// The control centre's game-screen services for additional games: a click on the shown game's
// exit area closes it, and a first-family puzzle's change refreshes the toolbar's controls.
#include "flow/FlowGlobals.h"
#include "flow/GameControlCenter.h"
#include "flow/GameStateQueries.h"
#include "flow/PlayHost.h"
#include "gui/GuiHost.h"

void CGameControlCenter::HandleExitClick() { HandleExitClick(g_pAdditionalGame); }

bool CGameControlCenter::HandleExitClick(CBaseGame* game) {
    if (!game || game != g_pAdditionalGame || !GetGuiHost().LeftButtonPressed()) return false;
    if (!IsMouseOverGameExit(game, false)) return false;
    OnCloseMiniWindowButton(nullptr);
    return true;
}

void CGameControlCenter::RefreshPuzzleToolbar() { RefreshPuzzleToolbarFor(); }

CBaseGame* CGameControlCenter::RefreshPuzzleToolbarFor() {
    CBaseGame* game = g_pAdditionalGame;
    if (!game || !GetGameFamilyTests().isFirstFamilyPuzzle(game)) return nullptr;
    if (!m_pToolbarPanel) return game;
    GetPlayHost().RefreshToolbarForGame(game);
    return nullptr;
}
