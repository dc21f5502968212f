// Reloading a running game in place: the control centre shows a skipped mini-game's solved state
// by restarting it (and its own additional game) from their records, counting the play and saving.
#include "core/CoreEngine.h"
#include "core/EventManager.h"
#include "data/LocationRecords.h"
#include "engine/system/Engine.h"
#include "flow/FlowGlobals.h"
#include "flow/GameControlCenter.h"
#include "flow/GameStateQueries.h"
#include "game/BaseGame.h"
#include "player/ProfileQueries.h"
#include "player/SaveLocation.h"
#include "player/SaveLocationOwner.h"
#include "player/SaveRecords.h"
#include "world/WorldObjectRegistry.h"

namespace {
constexpr int kRestartEventChannel = 1;
constexpr int kRestartEvent = 18;
constexpr int kRestartSolvedEvent = 19;

// One more play of the game's number and of its easier and harder variants, in the sub-location's
// saved state and in the game's own copy (which the next save writes back).
void CountRestartedPlay(CBaseGame& game) {
    const TGame* desc = game.GetDescription();
    if (!desc) return;
    SaveLocationOwner* profile = GetProfileQueries().CurrentProfile();
    GameStateRecord* state = profile ? profile->GetActiveSaveLocation().FindObjectEntry(m_nCurrentSubLocation) : nullptr;
    for (int n : {desc->n, desc->easy_game, desc->hard_game}) {
        if (n < 0) continue;
        ++game.chargesA[n];
        if (state) state->m_mapRunningValuesA[n] = game.chargesA[n];
    }
}

void ReloadRestartedGame(CBaseGame& game) {
    GetWorldObjectRegistry().RemoveGame(&game);
    game.ReloadDescription();
}

void StepRestartedGame(CBaseGame& game, float dt) {
    game.UpdateMiniWindow(dt);
    game.Update(dt);
    game.SetRestartValue(1);
}
}  // namespace

void CGameControlCenter::RestartGame() { RestartGame(m_pMiniWindowGame ? m_pMiniWindowGame : g_pAdditionalGame); }

void CGameControlCenter::RestartGame(CBaseGame* game) {
    if (!game) return;
    CBaseGame* own = game->OwnAdditionalGame();
    if (game->AnnouncesRestart())
        GetEventManager().SendMessage(kRestartEventChannel,
                                      game->AnnouncesRestartSolved() ? kRestartSolvedEvent : kRestartEvent,
                                      kAnySender);
    game->SetRestartValue(1);
    if (own) own->SetRestartValue(1);
    CountRestartedPlay(*game);
    m_bRestartOnPlay = false;
    if (own) own->SetMode(0);
    game->SetMode(0);
    ReloadRestartedGame(*game);
    if (own && !GetGameFamilyTests().isFirstFamilyPuzzle(own)) ReloadRestartedGame(*own);
    SaveAfterObjectChange();
    Engine* engine = GetCoreEngine();
    const float dt = engine ? engine->Timer_GetDelta(0) : 0.0f;
    StepRestartedGame(*game, dt);
    if (own) StepRestartedGame(*own, dt);
}
