// The interface host's answers that come from the location play's control centre.
#include "engine/shell/GameServices.h"

#include "flow/FlowGlobals.h"
#include "flow/GameControlCenter.h"
#include "flow/GameStateQueries.h"
#include "flow/SceneManager.h"

bool GameServices::CurrentGameType(int* gameType) { return GetPlayedGameType(gameType); }

void GameServices::ProcessControlCentreMessage(const Msg& message) {
    constexpr int kLocationSceneKind = 3;
    if (g_pGameControlCenter && GetSceneManager().GetCurrentKind() == kLocationSceneKind)
        g_pGameControlCenter->ProcessMessage(message);
}
