// The player's way past a mini-game: the skip button, the confirming close of the skip dialog and
// the developer auto-skip all reach OnSkipMiniGame, which skips the main game when it names a
// next game, runs a "skip_process" chain of mini-games, hands a puzzle its own skip, closes a
// sub-mini-game with a parent, records the skip's object iterations, and lets the mini-game show
// its solved state or finish. The helper-game switch opens the location's helper game instead.
#include <algorithm>
#include <string>
#include <vector>

#include "core/CoreLog.h"
#include "data/LocationRecords.h"
#include "engine/util/StringSplit.h"
#include "flow/FlowGlobals.h"
#include "flow/GameControlCenter.h"
#include "flow/GameStateQueries.h"
#include "flow/GuiLookup.h"
#include "flow/ScreenHandlerHooks.h"
#include "game/BaseGame.h"
#include "gui/BaseGui.h"
#include "gui/GuiManager.h"
#include "player/VariantSet.h"

namespace {
constexpr float kSkipChainStep = 1.0f;
constexpr float kSkipDeveloperStep = 10000.0f;
constexpr int kSkipGameScreenLayout = 2;

TGame* SkipTopEntry() {
    if (!g_pMainGameDesc || g_pMainGameDesc->m_AddlyGames.empty()) return nullptr;
    return g_pMainGameDesc->m_AddlyGames.back();
}

// The main game's record takes the next game a skip names; false when the text names none.
bool SkipSetsNextGame(const std::string& next) {
    if (next.empty()) return false;
    if (g_pMainGameDesc) g_pMainGameDesc->m_nNextGameOverride = CBaseGame::ParamNumber(next);
    return true;
}

void SkipShowButton(const char* name, bool visible) {
    if (CBaseGui* button = FindGuiObject(name)) {
        button->SetEnable(true);
        button->SetVisible(visible);
    }
}
}  // namespace

void CGameControlCenter::OnSkipMiniGame(CBaseGui*) {
    bool showSolved = false;
    // A main game that allows the skip and names its next game is left for that game.
    if (g_pMainGame && g_pMainGame->IsSkipButtonEnabled() && SkipSetsNextGame(g_pMainGame->GetParam("on_skip_start_game")))
        return;
    // What the open game hid comes back.
    if (TGame* top = SkipTopEntry(); top && top->m_pGame) ShowObjectsHiddenForGame(top->m_pGame, true);
    // A skip chain of the additional game plays its next step.
    if (RunSkipChain(g_pAdditionalGame)) return;
    // The top game is skipped: a first-family game ends itself; another closes its child window first, follows its skip iterations or next game, then skips.
    if (TGame* top = SkipTopEntry()) {
        CBaseGame* game = top->m_pGame;
        if (game && GetGameFamilyTests().isFirstFamilyPuzzle(game)) {
            game->skipped = true;
            game->Skip();
            return;
        }
        if (game && game->HasParentMiniGame()) {
            CloseMiniWindow(true, false);
            top = SkipTopEntry();
        }
        if (top) {
            ApplySkipIterations(*top);
            if (SkipSetsNextGame(top->GetGameParam("on_skip_start_game"))) return;
            if (CBaseGame* skipped = top->m_pGame) {
                skipped->skipped = true;
                if (!skipped->Skip()) {
                    if (DebugNoEmitters()) skipped->Update(kSkipDeveloperStep);
                    g_fSkipChargePercent = 0;
                    return;
                }
                if (TVariantSet(*top).GetFirstText().empty())
                    g_fMiniWindowDelay = top->mini_game_wait_time;
                else
                    showSolved = true;
                g_fSkipChargePercent = 0;
            }
        }
    }
    // The window closes after the skip, or the game shows its solved state first.
    m_bMiniHideRequest = !showSolved;
    if (!showSolved) m_bFinishMiniGame = true;
    m_bShowSolvedState = showSolved;
    if (g_bReplayMode) {
        m_bShowSolvedState = false;
        m_bFinishMiniGame = true;
    }
}

bool CGameControlCenter::RunSkipChain(CBaseGame* current) {
    if (!m_bSkipChain) m_SkipChainGames.clear();
    if (!current || current->skipProcess == -1) return false;
    const int next = current->skipProcess;
    const int number = current->GetGameNumber();
    if (number == next) {
        if (m_bSkipChain) Update(kSkipChainStep);
        m_bSkipChain = false;
        m_SkipChainGames.clear();
        return false;
    }
    // A chain that leads back to a game it has already started would skip for ever.
    if (m_SkipChainGames.empty()) m_SkipChainGames.push_back(number);
    if (std::find(m_SkipChainGames.begin(), m_SkipChainGames.end(), next) != m_SkipChainGames.end()) {
        CoreLog("CGameControlCenter::OnSkipMiniGame: the skip chain of game %d leads back to game %d; the chain stops",
                number, next);
        m_bSkipChain = false;
        m_SkipChainGames.clear();
        return false;
    }
    m_SkipChainGames.push_back(next);
    CloseMiniWindow(false, true);
    Update(kSkipChainStep);
    if (!g_pMainGame || g_pMainGame->subGames.empty()) return true;
    std::vector<TSubGameDesc>& subs = g_pMainGame->subGames;
    auto it = std::find_if(subs.begin(), subs.end(), [next](const TSubGameDesc& sub) { return sub.game == next; });
    TSubGameDesc* sub = it != subs.end() ? &*it : &subs.back();
    ApplyLocationItem(sub);
    PlayAddlyGame(next, sub, false, false);
    if (g_pAdditionalGame) {
        g_pAdditionalGame->SetGameAlpha(255);
        m_bSkipChain = true;
        OnSkipMiniGame(nullptr);
    }
    return true;
}

void CGameControlCenter::ApplySkipIterations(TGame& top) {
    for (const char* key : {"on_skip_iterate_obj", "on_skip_iterate_obj_zoom"}) {
        if (std::string(key) == "on_skip_iterate_obj_zoom" && !top.m_pGame) continue;
        const std::string text = top.GetGameParam(key);
        if (text.empty()) continue;
        std::vector<std::string> pieces;
        SplitString(pieces, text, ",");
        if (pieces.size() <= 2) continue;
        CBaseGame::AddToNeedIterate(CBaseGame::ParamNumber(pieces[1]), pieces[0], CBaseGame::ParamNumber(pieces[2]),
                                    false, true);
    }
}

void CGameControlCenter::OnSkipButtonClick(CBaseGui* sender) {
    OnSkipMiniGame(sender);
    if (g_pGameControlCenter) ShowMiniGameCornerButtons(false, false);
}

void CGameControlCenter::OnSwitchHelperGameButton(CBaseGui*) {
    const TGame* desc = g_pMainGame ? g_pMainGame->GetDescription() : nullptr;
    if (!desc || desc->helper_game_number.empty()) return;
    const int helper = CBaseGame::ParamNumber(desc->helper_game_number);
    std::vector<TSubGameDesc>& subs = g_pMainGame->subGames;
    auto it = std::find_if(subs.begin(), subs.end(), [helper](const TSubGameDesc& sub) { return sub.game == helper; });
    if (it == subs.end()) return;
    TSubGameDesc* sub = &*it;
    CloseEveryMiniWindow();
    m_bMiniCloseRequest = false;
    ApplyLocationItem(sub);
    PlayAddlyGame(helper, sub, true, false);
    // The start reports nothing: it succeeded when the helper game is now the mini window's game.
    const bool started = g_pAdditionalGame && g_pAdditionalGame->GetGameNumber() == helper;
    if (!started || !GetGuiManager().layers[kSkipGameScreenLayout]) return;
    SkipShowButton("ButtonSwitchToHelperGame", false);
    SkipShowButton("ButtonSwitchToHelperMatch3", false);
    SkipShowButton("ButtonSwitchToHiddenGame", true);
}
