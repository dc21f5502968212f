// The interface host's answers that come from the location play's control centre.
#include "engine/shell/GameServices.h"

#include "engine/shell/AppGlobals.h"
#include "flow/FlowGlobals.h"
#include "flow/GameControlCenter.h"
#include "flow/GameStateQueries.h"

bool GameServices::CurrentGameType(int* gameType) { return GetPlayedGameType(gameType); }

void GameServices::OnFocusLost() {
    if (g_bGameRunning && g_pGameControlCenter) g_pGameControlCenter->OpenMenuOnFocusLost();
}
