// The control centre's fade listener (what its fade's dark moment does, by the pending fade
// action), the two "exit_splash" listeners, and the start of the game recorded for a zoom at the
// end of every update.
#include "core/CoreEngine.h"
#include "core/Stage.h"
#include "data/LocationRecords.h"
#include "engine/system/Engine.h"
#include "flow/FlowGlobals.h"
#include "flow/GameControlCenter.h"
#include "flow/SceneManager.h"
#include "game/BaseGame.h"

namespace {
enum FadeActionNumber { kFadeToMenu = 1, kFadeResetGame = 2, kFadeGameSwitch = 5, kFadeExitSplash = 6 };
constexpr int kFadeMainMenuKind = 1;
constexpr float kZoomObjectStep = 0.1f;

void FadeSetInput(bool on) {
    if (Engine* engine = GetCoreEngine()) engine->Input_SetEnabled(on);
}
}  // namespace

void CGameControlCenter::OnFadeFinished() {
    switch (g_nFadeAction) {
    case kFadeToMenu:
        FadeSetInput(true);
        GetSceneManager().RequestScene(kFadeMainMenuKind, false);
        LevelBlur() = 255;
        break;
    case kFadeResetGame:
        ResetMainGame();
        g_nFadeAction = 0;
        break;
    case kFadeGameSwitch:
        // The switch runs with the fade action still 5, so the new main game hears nothing of the
        // game it comes from.
        OnGameSwitchFaded();
        break;
    case kFadeExitSplash:
        OpenExitSplash();
        m_bAfterLevelDialogDone = false;
        break;
    default:
        break;
    }
}

void CGameControlCenter::OnExitSplashConfirmed(CBaseGui*) { OnEndLevel(true); }

void CGameControlCenter::OnExitSplashClosed(CBaseGui*) { OnEndLevel(false); }

void CGameControlCenter::StartZoomObject() {
    if (m_nZoomObject == -1) return;
    FadeSetInput(false);
    FinishAdditionalGame(nullptr);
    const int game = m_nZoomObject;
    m_nZoomObject = -1;
    Update(kZoomObjectStep);
    FadeSetInput(true);
    if (!g_pMainGame) return;
    TSubGameDesc request;  // the operation "GM_STARTGAME" uses
    request.game = game;
    g_pMainGame->StartSubGame(&request);
    if (g_pAdditionalGame) g_pAdditionalGame->SetGameAlpha(255);
    const std::vector<ZoomRequest> requests = std::move(m_ZoomRequests);
    m_ZoomRequests.clear();
    for (const ZoomRequest& request : requests)
        if (g_pMainGame) g_pMainGame->ApplyObjectKey(request.game);
}
