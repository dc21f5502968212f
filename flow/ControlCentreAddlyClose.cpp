// The end of additional games: closing the top one (its result handed to the main game, its
// objects and display pair dropped, the game below made the mini-window game again) and finishing
// the games stacked above a given one, each announced before its close.
#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "core/CoreLog.h"
#include "core/EventManager.h"
#include "core/HandleRecords.h"
#include "core/MediaServices.h"
#include "data/CommonRecords.h"
#include "data/GameParamsGlobal.h"
#include "data/LocationRecords.h"
#include "engine/util/StringSplit.h"
#include "flow/FlowGlobals.h"
#include "flow/GameControlCenter.h"
#include "flow/GuiLookup.h"
#include "flow/PlayHost.h"
#include "flow/TutorialPlayHooks.h"
#include "game/BaseGame.h"
#include "gui/BaseGui.h"
#include "player/ProfileQueries.h"
#include "world/WorldObject.h"
#include "world/WorldObjectRegistry.h"

namespace {

constexpr int kAddlyClosedEvent = 20;
constexpr int kAddlyStartGameMessage = 66;  // "GM_STARTGAME"

void HideAndDisableControl(CBaseGui* control) {
    if (!control) return;
    control->SetVisible(false);
    control->SetEnable(false);
}

}  // namespace

void CGameControlCenter::CloseMiniWindow(bool keepParent, bool forceFinish) {
    // The buttons go, the inventory closes, the close sound.
    HideAndDisableControl(FindGuiObject("CloseMiniWindowBtn"));
    HideAndDisableControl(FindGuiObject("SkipMiniWindowBtn"));
    PlayHost& host = GetPlayHost();
    if (host.InventoryPanelMode() == 1) host.CloseInventoryPanel();
    if (ISoundService* sounds = GetMediaServices().sound) sounds->Play("mini_game_close", false, "mini_game_close");
    g_bSubGameCompleted = false;
    m_fGameEndWait = 0;

    std::string closeWithParent;
    if (g_pMainGameDesc) {
        // The close is announced; a game with "exit_to" starts that game.
        if (CBaseGame* top = g_pAdditionalGame) {
            closeWithParent = top->GetParam("close_with_parent_minigame");
            for (CBaseGame* announced : {top, top->linkedGame}) {
                if (!announced) continue;
                GetProfileQueries().WriteSaveTrace("CGameControlCenter::CloseMiniWindow game_n=" + AddlyGameName(announced));
                GetWorldObjectRegistry().FireTrigger(TriggerCloseFrame, AddlyGameName(announced), std::string());
            }
        }
        std::vector<TGame*>& list = g_pMainGameDesc->m_AddlyGames;
        // The game being closed is the top one now, even when "exit_to" starts another over it.
        TGame* top = list.empty() ? nullptr : list.back();
        if (top && top->exit_to != -1) ProcessMessage(Msg::InitWithInts(kAddlyStartGameMessage, top->exit_to, 0));
        // The top game hands over its result and goes.
        if (top) {
            if (top->m_pGame) {
                CloseTopAddlyGame(*top, forceFinish);
            } else {
                CoreLog("CloseMiniWindow: the top additional game has no running game; its entry is dropped");
                std::erase(list, top);
            }
        } else if (!list.empty()) {
            list.pop_back();  // a null entry
        }
        // The main game and the panels refresh.
        if (g_pMainGame) {
            g_pMainGame->RefreshSceneItems();
            g_pMainGame->RefreshFindListBox();
        }
        if (m_pToolbarPanel) host.RefreshPanelsAfterMiniWindowClose(top);
    }
    // No additional game runs any more.
    m_bMiniWindowSkipping = false;
    g_bAddlyGameRunning = false;
    if (g_pMainGameDesc) {
        // The main game's hint path, or the game below.
        if (g_pMainGameDesc->m_AddlyGames.empty()) {
            g_pAdditionalGame = nullptr;
            if (g_pMainGame && g_pMainGame->GetDescription()) {
                TGame* mainDesc = g_pMainGame->GetDescription();
                LoadGameHintPath(mainDesc);
            }
        } else {
            ReturnToLowerAddlyGame();
        }
    }
    // The location's interface and music come back.
    if (CBaseGui* move = FindGuiObject("ShowMoveLocation")) move->SetEnable(true);
    StartLocationMusic();
    if (g_pMainGame) ApplyInterfaceStateOf(g_pMainGame->GetGameNumber());
    // The parent mini-game closes along when it asks for it.
    if (!keepParent && g_pAdditionalGame && closeWithParent == "1") RequestMiniWindowClose(false, false);
}

void CGameControlCenter::CloseTopAddlyGame(TGame& top, bool forceFinish) {
    CBaseGame* game = top.m_pGame;
    const int n = top.n;
    game->UpdateSkipButton();
    const bool complete = game->IsComplete() && game->IsActionsComplete();
    if ((complete || forceFinish) && !m_bMiniWindowSkipping) {
        if (g_pMainGame && !g_pMainGame->ApplyObjectKey(n) && game->linkedGame)
            g_pMainGame->ApplyObjectKey(game->linkedGame->GetGameNumber());
        ApplyGameEndObjects(game->GetDescription());
    }
    TutorialMiniGameClosed(n);
    int steps = 0;
    if (TutorialTakeGame(&top, &steps)) SetSubLocationGameValue(n, steps);
    if (g_pMainGame) {
        g_pMainGame->chargesA[n] = static_cast<int>(g_fSkipChargeDelay);
        g_pMainGame->chargesB[n] = static_cast<int>(g_fSkipChargePercent);
    }
    ShowObjectsHiddenForGame(game, false);

    CWorldObjectRegistry& registry = GetWorldObjectRegistry();
    registry.ReleaseGameResources(game);
    StoreRunningGameTexts(-1);
    // The partner goes with the game: its entry, display pair and running-game value first.
    RemoveGameWithPartner(game);  // clears the current additional game and the mini-window game when it is one
    m_pMiniWindowGame = nullptr;
    top.m_pGame = nullptr;
    std::vector<TGame*>& list = g_pMainGameDesc->m_AddlyGames;
    if (auto it = std::find(list.rbegin(), list.rend(), &top); it != list.rend()) list.erase(std::next(it).base());
}

void CGameControlCenter::ReturnToLowerAddlyGame() {
    TGame* lower = g_pMainGameDesc->m_AddlyGames.back();
    if (!lower || !lower->m_pGame) return;
    CBaseGame* game = lower->m_pGame;
    g_pAdditionalGame = game;
    m_pMiniWindowGame = game;
    g_bAddlyGameRunning = true;
    LoadGameHintPath(lower);
    m_nMiniOpenEffect = 1;
    if (lower->special_scale_effect.down_max != 1.0f) {
        m_nMiniOpenEffect = 2;
        game->specialScalePhase = 3;
    }
    if (GameParams().disable_frame_scale_from_point_effect || lower->disable_activation_scale_effect)
        m_nMiniOpenEffect = 0;
    TSubGameDesc* sub = FindSubGameDescOf(*lower);
    if (!sub) return;
    ApplyLocationItem(sub);
    if (!sub->mini_window) return;
    SetMiniWindowButtonSprites(&sub->sub_game_block);
    PlaceMiniWindowButtons(sub, true);
}

void CGameControlCenter::FinishAdditionalGame(CBaseGame* game) {
    if (game && game->linkedGame) {
        m_pFinishRequest = game;
        return;
    }
    if (!g_pMainGameDesc) return;
    std::vector<TGame*>& list = g_pMainGameDesc->m_AddlyGames;
    while (!list.empty()) {
        TGame* top = list.back();
        CBaseGame* running = top ? top->m_pGame : nullptr;
        GetEventManager().SendMessage(1, kAddlyClosedEvent, kAnySender);
        if (running)
            FireForGameAndPartner(TriggerStartCloseFrame, running);
        else if (top)
            GetWorldObjectRegistry().FireTrigger(TriggerStartCloseFrame,
                                                 top->id.empty() ? std::to_string(top->n) : top->id, std::string());
        if (game && running == game) return;
        const size_t before = list.size();
        CloseMiniWindow(false, false);
        if (list.size() >= before) {
            CoreLog("FinishAdditionalGame: a close left %zu additional games; the remaining ones stay open", list.size());
            return;
        }
    }
}

void CGameControlCenter::CloseEveryMiniWindow() {
    if (!g_pMainGameDesc) return;
    std::vector<TGame*>& list = g_pMainGameDesc->m_AddlyGames;
    while (!list.empty() && list.back() && list.back()->m_pGame) {
        const size_t before = list.size();
        RequestMiniWindowClose(false, false);
        CloseMiniWindow(false, false);
        if (list.size() >= before) {
            CoreLog("CloseEveryMiniWindow: a close left %zu additional games; the remaining ones stay open", list.size());
            return;
        }
    }
}

void CGameControlCenter::RemoveGameWithPartner(CBaseGame* game) {
    CWorldObjectRegistry& registry = GetWorldObjectRegistry();
    if (CBaseGame* partner = game->linkedGame) {
        game->linkedGame = nullptr;
        partner->linkedGame = nullptr;
        registry.RemoveGame(partner);
        ForgetGame(partner);
    }
    registry.RemoveGame(game);
    ForgetGame(game);
}
