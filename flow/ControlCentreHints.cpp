// The hint request, the tips of the disabled hint and skip buttons, the switch back from a helper
// game to its hidden-object scene, and the two player characters with their parallel games.
#include <algorithm>
#include <utility>
#include <string>
#include <vector>

#include "core/EventManager.h"
#include "core/MediaServices.h"
#include "data/GameParams.h"
#include "data/GameParamsGlobal.h"
#include "data/LocationRecords.h"
#include "engine/files/GameLog.h"
#include "flow/FlowGlobals.h"
#include "flow/GameControlCenter.h"
#include "flow/GameStateQueries.h"
#include "flow/GuiLookup.h"
#include "flow/HintAbility.h"
#include "flow/LocationLookupsMovies.h"
#include "flow/SceneScroll.h"
#include "flow/ScreenHandlerHooks.h"
#include "game/BaseGame.h"
#include "game/HintSearchResult.h"
#include "game/HintTarget.h"
#include "game/TutorialManager.h"
#include "gui/CheckBox.h"
#include "gui/ClipButton.h"
#include "gui/GuiHost.h"
#include "gui/GuiManager.h"
#include "gui/XDialog.h"
#include "player/Profile.h"
#include "player/ProfileQueries.h"
#include "player/SaveLocation.h"
#include "world/MovieManager.h"
#include "world/ParticleHint.h"

namespace {

// Spends the hint charge and passes the request to the game on top, explains disabled buttons with
// a tip, and moves play between a scene and its helper or between two players. UseHint prefers the
// topmost additional game to the main game and either lets it give the hint or opens its hint
// dialog. The player switch does not change the game itself: SwitchPlayer updates the save and
// records the target game and play state. The parallel-game methods first write that target into
// the other player's slot, because SwitchPlayer reads it from there.
constexpr int kHintMatch3FromScene = 65;
constexpr int kHintHelperPuzzle = 64;

// A movie that is not the scene's own looping decoration plays: the hint waits for it.
bool HintVideoPlaying() { return IsInterruptingMoviePlaying(); }

// The tutorial's current step keeps the hint button from being used.
bool HintForbiddenByTutorial(const CBaseGui* hintButton) {
    CTutorialManager& tutorial = GetTutorialManager();
    // Without a current tutorial step nothing is forbidden.
    if (!tutorial.GetCurrentStep()) return false;
    // A missing button is still checked, under the name "ButtonHint" and with no unique name.
    const std::string name = hintButton ? hintButton->name : std::string("ButtonHint");
    const TutorialControl control{name, hintButton ? hintButton->uniqueName : std::string(),
                                  hintButton && hintButton->tutorialIgnore};
    return !tutorial.IsControlAllowed(&control);
}

void HintPlaySound() {
    if (ISoundService* sounds = GetMediaServices().sound) sounds->Play("get_hint", false, "get_hint");
}

// The game types that give their hint themselves, whatever their hint dialog.
bool HintTypeGivesHintItself(int type) {
    return type == 19 || type == 29 || type == 145 || type == 146 || type == 153;
}

// The charge buttons' "DisableBBT" text; any other control's layout parameter of that name.
std::string HintDisabledTip(const CBaseGui* control) {
    if (const auto* button = dynamic_cast<const CClipButton*>(control)) return button->GetDisableBbtText();
    return control->GetParamValue("DisableBBT");
}

void HintShowTip(const std::string& text) {
    if (text.empty()) return;
    auto* tip = dynamic_cast<CXDialog*>(FindGuiObject("BBTDialog"));
    // A tip already on screen is left alone, so hovering again does not restart it.
    if (tip && !tip->IsVisible()) tip->ShowByCommand(text);
}

bool HintModalOpen() {
    CGuiManager* gui = GuiManagerIfAlive();
    return gui && gui->IsModalDialogOpen();
}

void HintShowControl(const char* name) {
    if (CBaseGui* control = FindGuiObject(name)) {
        control->SetEnable(true);
        control->SetVisible(true);
    }
}

// Appends to `to` every id of `from` it lacks.
void HintMergeIds(const std::vector<int>& from, std::vector<int>& to) {
    // Added ids are searched as well, so a duplicate inside `from` is appended once. The order of
    // `to` is kept.
    for (int id : from)
        if (std::find(to.begin(), to.end(), id) == to.end()) to.push_back(id);
}

}  // namespace

// Works with a null result as well, in which case nothing is reported back through it.
void CGameControlCenter::UseHint(HintSearchResult* result) {
    // Cleared before the early returns, so a refused request does not leave an old value behind.
    if (result) result->given = 0;
    if (m_pBlockingObject || HintVideoPlaying()) return;
    // The tutorial can refuse the hint only while "hint_splash" is visible, and not when
    // DebugNoEmitters() is set.
    if (CBaseGui* splash = FindGuiObject("hint_splash"); splash && splash->IsVisible())
        if (HintForbiddenByTutorial(m_pHintButton) && !DebugNoEmitters()) return;
    // The charge is spent before a target is sought, so it is gone whatever the game finds.
    g_fHintCharge = 0;
    if (IParticleService* particles = GetMediaServices().particles) {
        // -1 stands for no emitter. The button goes from its charged effect to the uncharged one.
        if (m_nHintActiveParticle != -1) particles->StopEmitter(m_nHintActiveParticle, false);
        if (m_nHintInactiveParticle != -1) particles->StartEmitter(m_nHintInactiveParticle);
    }
    // The last entry is the game on top; null when no additional game is open.
    TGame* top = g_pMainGameDesc && !g_pMainGameDesc->m_AddlyGames.empty() ? g_pMainGameDesc->m_AddlyGames.back() : nullptr;
    if (top && top->m_pGame) {
        CBaseGame* game = top->m_pGame;
        // The game is asked directly if its type or the game itself handles hints, or if it uses
        // no hint dialog; otherwise the dialog named in its description opens.
        if (HintTypeGivesHintItself(top->game_type) || game->HandlesHintItself() || !UsesHintDialog(game))
            game->UpdateHint(result);
        else
            GetGuiHost().OpenHintDialogByName(top->hint_dialog);
    } else if (g_pMainGame) {
        g_pMainGame->UpdateHint(result);
    }
    // The request stands once per press (the press showed no arrow).
    if (std::exchange(HintButtonAnimationPending(), false) && g_nHintAnim != -1)
        if (IAnimationService* animations = GetMediaServices().animations) {
            // The pending request has been cleared by now even if g_nHintAnim is -1, as after
            // difficulty level 2, so it cannot carry over to a later press.
            animations->RestartAnimation(g_nHintAnim);
            animations->PlayAnimation(g_nHintAnim, true);
        }
    // The sound and the hint ability need a main game; the charge has already been spent at this
    // point.
    if (!g_pMainGame) return;
    // The hint ability is the button's state machine; it exists once set-up found its movies.
    const bool machine = m_HintAbility.state != HintAbilityState::kOff;
    // The scene hint is active while it is anywhere past its idle phase.
    const bool particleActive = g_pMainGame->sceneHint && g_pMainGame->sceneHint->GetPhase() != CParticleHint::PhaseIdle;
    if (!particleActive || !machine)
        HintPlaySound();
    else
        m_HintAbility.Scan();
    if (machine) {
        m_HintAbility.Scan();
        HintPlaySound();
    }
}

void CGameControlCenter::OnHintButton(CBaseGui*) {
    // The result is only a receiver for UseHint and is dropped afterwards.
    HintSearchResult result;
    UseHint(&result);
}

void CGameControlCenter::OnSkipButtonDisabledHover(CBaseGui*) {
    Profile* profile = dynamic_cast<Profile*>(GetProfileQueries().CurrentProfile());
    // The tip is for a skip button switched off by the options, and not while a modal dialog is
    // open.
    if (!profile || profile->m_Options.m_bSkipEnabled || HintModalOpen()) return;
    CBaseGui* skip = FindGuiObject("SkipMiniWindowBtn");
    if (!skip) return;
    HintShowTip(HintDisabledTip(skip));
}

void CGameControlCenter::OnHintButtonDisabledHover(CBaseGui*) {
    Profile* profile = dynamic_cast<Profile*>(GetProfileQueries().CurrentProfile());
    if (!profile || profile->m_Options.m_bHintEnabled || HintModalOpen()) return;
    CBaseGui* hint = FindGuiObject("ButtonHint");
    CBaseGui* skip = FindGuiObject("SkipMiniWindowBtn");
    // Both buttons must exist, and an empty hint text ends the call even where the skip button's
    // text would be the one shown.
    if (!hint || !skip || HintDisabledTip(hint).empty()) return;
    const TGame* mini = m_pMiniWindowGame ? m_pMiniWindowGame->GetDescription() : nullptr;
    const bool match3 = mini && mini->game_type == kHintMatch3FromScene;
    // In a mini-game of type 65 the skip button's text is shown instead of the hint button's.
    HintShowTip(HintDisabledTip(match3 ? skip : hint));
}

void CGameControlCenter::OnSwitchToHiddenGame(CBaseGui*) {
    if (CBaseGui* button = FindGuiObject("ButtonSwitchToHiddenGame")) button->SetVisible(false);
    TGame* desc = g_pMainGame ? g_pMainGame->GetDescription() : nullptr;
    // Types 43 and 157 count as hidden-object scenes even when the game does not report that mode.
    const bool hiddenScene = desc && (g_pMainGame->IsHiddenObjectMode() || desc->game_type == 43 || desc->game_type == 157);
    if (g_pRightMenu && hiddenScene) {
        if (TGame* helper = FindCurrentSubLocationGame(CBaseGame::ParamNumber(desc->helper_game_number))) {
            // The helper's type decides which button leads back to it: 64 shows the helper button
            // and 65 the match-3 one. Other types show neither.
            if (helper->game_type == kHintHelperPuzzle) HintShowControl("ButtonSwitchToHelperGame");
            if (helper->game_type == kHintMatch3FromScene) HintShowControl("ButtonSwitchToHelperMatch3");
            if (m_nMiniOpenEffect != 0) m_nMiniEffectState = 2;
            GetEventManager().SendMessage(1, 20, 0);
        }
    }
    // Set on every path, so the mini window is asked to close even when no helper game was found.
    m_bMiniCloseRequest = true;
}

// Checks the box of the given player and does not touch the other one here. Both boxes must exist;
// any number but 0 picks the second.
void CGameControlCenter::SetPlayerButtons(int player) {
    auto* first = dynamic_cast<CCheckBox*>(FindGuiObject("ButtonPlayer1"));
    auto* second = dynamic_cast<CCheckBox*>(FindGuiObject("ButtonPlayer2"));
    if (!first || !second) return;
    (player == 0 ? first : second)->SetCheck(true);
}

void CGameControlCenter::SwitchPlayer(int player) {
    // Only the players 0 and 1 exist; another number would make the saved game unreadable.
    if (player != 0 && player != 1) {
        const std::string line =
            "Player switch to " + std::to_string(player) + " refused: only the players 0 and 1 exist";
        // FirstReport keeps the same refusal from being logged over and over.
        if (GetGameLog().FirstReport(line)) LogGame("%s", line.c_str());
        return;
    }
    SaveLocationOwner* profile = GetProfileQueries().CurrentProfile();
    if (!g_pMainGame || !profile) return;
    TSaveLocation& save = profile->GetActiveSaveLocation();
    // Choosing the active player again must end here, before the pending game is used up and
    // movies are stopped.
    if (save.m_nActivePart == player) return;
    save.m_nActivePart = player;
    save.m_nLastActivePart = player;
    // A reference, so that setting it to -1 below clears the request in the save itself.
    int& pending = player == 0 ? save.m_nSlot0NextGame : save.m_nSlot1NextGame;
    const int location = player == 0 ? save.m_nSlot0Game : save.m_nSlot1Game;
    // A pending game goes before the slot's own: with slot game 12 and pending 15 the target is
    // 15, and the next switch to this player takes 12 again unless something new is pending.
    const int target = pending != -1 ? pending : location;
    pending = -1;
    if (CBaseGui* task = FindGuiObject("task_dialog")) task->SwitchPosition(false, true);
    GetMovieManager().StopAllMovies();
    if (auto* got = dynamic_cast<CXDialog*>(FindGuiObject("Get_Object")); got && got->IsEnabled()) got->Close(1);
    // Flights are finished in both the main and the mini game before the switch is recorded.
    for (CBaseGame* game : {g_pMainGame, m_pMiniWindowGame}) {
        if (!game) continue;
        game->FinishAllFlights();
    }
    // Only the target and the play state are set here; the current game is not replaced inside
    // this method.
    m_nNextGame = target;
    m_nPlayState = 10;
    SwitchScrollX() = GetSceneScroll().offset.x;
    SwitchScrollY() = GetSceneScroll().offset.y;
    g_nCurrentPlayer = player;
    m_bNotepadPagesPending = true;
    // Counted before the merge below, so ids added from the other player's list are not included.
    m_nSwitchIdCount = static_cast<int>(save.GetCurrentIdList().size());
    auto first = save.m_mapIdLists.find(0);
    auto second = save.m_mapIdLists.find(1);
    // With a common notebook both lists end up with the same ids: 1, 2 and 2, 3 become 1, 2, 3 and
    // 2, 3, 1. Nothing is merged unless both lists exist.
    if (GameParams().common_notebook && first != save.m_mapIdLists.end() && second != save.m_mapIdLists.end()) {
        HintMergeIds(first->second, second->second);
        HintMergeIds(second->second, first->second);
    }
    g_bPlayerSwitchPending = true;
    PlayerSwitchRequested() = true;
}

void CGameControlCenter::OnParallelGameButton(CBaseGui* sender) {
    auto* box = dynamic_cast<CCheckBox*>(sender);
    const int swap = g_pMainGameDesc ? g_pMainGameDesc->swap_player_game : -1;
    const bool refused = swap == -1 || !g_pMainGame || g_pMainGame->GetGameNumber() == swap || m_pBlockingObject ||
                         HintVideoPlaying();
    if (refused) {
        // Flips the box back, so that it does not show a switch that was refused.
        if (box) box->SetCheck(!box->GetCheck());
        return;
    }
    const bool checked = box && box->GetCheck();
    if (SaveLocationOwner* profile = GetProfileQueries().CurrentProfile()) {
        TSaveLocation& save = profile->GetActiveSaveLocation();
        // The slot is written before SwitchPlayer reads it: a checked box means player 1, an
        // unchecked one player 0.
        if (save.FindObjectEntry(m_nCurrentSubLocation)) (checked ? save.m_nSlot1Game : save.m_nSlot0Game) = swap;
    }
    SwitchPlayer(checked ? 1 : 0);
}

// With toParallel false this is a plain switch to `player`. With it true `player` is ignored and
// the other player is worked out from the active part.
void CGameControlCenter::SwitchParallelGame(bool toParallel, int player) {
    if (!g_pMainGameDesc || !g_pMainGame) return;
    if (!toParallel) {
        SwitchPlayer(player);
        return;
    }
    const int swap = g_pMainGameDesc->swap_player_game;
    if (swap == -1 || g_pMainGame->GetGameNumber() == swap || m_pBlockingObject || HintVideoPlaying()) return;
    SaveLocationOwner* profile = GetProfileQueries().CurrentProfile();
    if (!profile) return;
    TSaveLocation& save = profile->GetActiveSaveLocation();
    if (save.m_nActivePart == 0) {
        // The description's swap game goes into the slot of the player about to become active:
        // from part 0 it is stored in slot 1 and player 1 takes over.
        save.m_nSlot1Game = swap;
        SwitchPlayer(1);
    } else if (save.m_nActivePart == 1) {
        save.m_nSlot0Game = swap;
        SwitchPlayer(0);
    }
}
