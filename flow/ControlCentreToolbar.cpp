// The toolbar buttons of the game screen and the dialogs they open (journal, guide, chapter map,
// laboratory, global-object conversation, help or credits), the ends of conversations and comics
// that continue the scene sequence, and the crucible, pause and mini-game reset buttons.
#include <string>

#include "core/EventManager.h"
#include "core/MediaServices.h"
#include "core/Stage.h"
#include "data/GameParams.h"
#include "data/GameParamsGlobal.h"
#include "data/LocationRecords.h"
#include "flow/FlowGlobals.h"
#include "flow/GameControlCenter.h"
#include "flow/GameStateQueries.h"
#include "flow/GuiLookup.h"
#include "flow/PlayHost.h"
#include "flow/SceneManager.h"
#include "flow/ScreenHandlerHooks.h"
#include "game/BaseGame.h"
#include "gui/XDialog.h"
#include "player/Profile.h"
#include "player/ProfileQueries.h"
#include "player/SaveLocation.h"

namespace {

// OnConversationClosed compares m_nPhase with these two values; in any other phase a closing
// conversation skips the check for a direct continuation.
constexpr int kToolbarPhaseDialogBefore = 0;
constexpr int kToolbarPhaseDialogAfter = 5;
constexpr int kToolbarPlayStateComics = 16;

CXDialog* ToolbarDialog(const char* name) { return dynamic_cast<CXDialog*>(FindGuiObject(name)); }

// A name that finds nothing, or finds a control that is not a CXDialog, casts to null, and the
// call then does nothing.
void ToolbarShow(const char* name) {
    if (CXDialog* dialog = ToolbarDialog(name)) dialog->Show();
}

}  // namespace

void CGameControlCenter::OpenNotepad(CBaseGui*) {
    OnNotepadOpening();
    SetHintDialogsState(1);
    ToolbarShow("notepad_dialog");
}

void CGameControlCenter::OpenStrategyGuide(CBaseGui*) {
    SetHintDialogsState(1);
    ToolbarShow("strategy_guide");
}

void CGameControlCenter::OpenMapLevels(CBaseGui*) {
    // While a player switch is pending the button does nothing, so the map cannot come up in the
    // middle of the switch; Update closes the open additional games in that same span.
    if (g_bPlayerSwitchPending) return;
    SetHintDialogsState(1);
    GetPlayHost().HideAchievementPopups();
    ToolbarShow("map_levels_dialog");
}

void CGameControlCenter::OpenLaboratory(CBaseGui*) { ToolbarShow("laboratory_dialog"); }

void CGameControlCenter::OpenGlobalObjectConversation(CBaseGui*) {
    if (CBaseGui* dialog = FindGuiObject("glob_obj_dlg")) GetPlayHost().StartConversation(dialog, "", false);
}

// Does nothing when the map is missing or already hidden, so repeated calls are harmless. The
// level frames are closed while their dialog is still up.
void CGameControlCenter::CloseMapLevels() {
    CXDialog* map = ToolbarDialog("map_levels_dialog");
    if (!map || !map->IsVisible()) return;
    GetPlayHost().CloseMapLevelFrames(map);
    map->Close(1);
}

void CGameControlCenter::ShowCreditsOrHelp() {
    CXDialog* dialog = ToolbarDialog(GameParams().is_creep_credits ? "credits_dialog" : "help_global");
    if (!dialog) return;
    dialog->SetRenderOverScene(true);
    dialog->Show();
}

// A null game means the one found for m_nCurrentGame. The started flag is raised only after
// StartConversation has been called, so an early return for an empty dialog_after, replay mode or
// a missing dialog leaves it untouched.
void CGameControlCenter::StartAfterGameConversation(const TGame* game) {
    if (!game) game = FindCurrentSubLocationGame(m_nCurrentGame);
    if (!game || game->dialog_after.empty() || GetProfileQueries().ReplayMode()) return;
    CBaseGui* talk = FindGuiObject("dialog_dialogs");
    if (!talk) return;
    GetPlayHost().StartConversation(talk, game->dialog_after, true);
    AfterGameConversationStarted() = true;
}

// Ends in AdvancePhase on either path; what differs is whether Start runs first. For example, in
// phase 5 with no cut scene and a last line that continues directly, the no-fade flag is set, the
// blur drops to 0 and Start is skipped.
void CGameControlCenter::OnConversationClosed(CBaseGui*) {
    if (m_nPhase == kToolbarPhaseDialogBefore || m_nPhase == kToolbarPhaseDialogAfter) {
        // A current cut scene decides by its end effect, else the conversation's last line.
        bool direct = false;
        // The return value tells whether a cut scene is current, and the answer itself arrives in
        // direct. The conversation is asked only when there is none, so it cannot overwrite the
        // cut scene's answer.
        const bool cutScene = GetPlayHost().CurrentCutSceneEndEffectNone(&direct);
        if (!cutScene)
            if (CBaseGui* talk = FindGuiObject("dialog_dialogs")) direct = GetPlayHost().ConversationContinuesDirectly(talk);
        if (direct) {
            NoFadeAfterConversation() = true;
            LevelBlur() = 0;
            AdvancePhase();
            return;
        }
    }
    // The flag is read but not cleared here, so one left set by an earlier direct continuation
    // also suppresses this Start.
    if (!NoFadeAfterConversation()) Start(true, false, false);
    AdvancePhase();
}

void CGameControlCenter::OnComicsClosed(CBaseGui* sender) {
    // Outside play state 16, closing comics counts as closing a conversation, unless the global
    // map opened them; then nothing advances.
    if (m_nPlayState != kToolbarPlayStateComics) {
        if (!ComicsOpenedByGlobalMap()) OnConversationClosed(sender);
        return;
    }
    if (SaveLocationOwner* owner = GetProfileQueries().CurrentProfile()) {
        // Set before the save below, so that the save runs with the flag already raised.
        owner->GetActiveSaveLocation().m_bControlCentreFlag = true;
        if (auto* profile = dynamic_cast<Profile*>(owner))
            profile->SaveOrLoadGame(false);
        else
            owner->SaveGame();
    }
    g_nFadeAction = 3;
    GetSceneManager().RequestScene(1, false);
    StoreGlobalObjectFindCounts();
}

void CGameControlCenter::OnCrucibleButton(CBaseGui*) {
    PlayHost::CrucibleView crucible;
    // A press counts only in state 0 at full opacity: an alpha of 254 is still ignored.
    if (!GetPlayHost().FindCrucible(&crucible) || crucible.state != 0 || crucible.alpha < 255) return;
    GetPlayHost().SetCrucibleState(1);
    // The state has already changed by now; this return skips only the stopping of the emitter.
    if (!crucible.control || crucible.control->GetParamValue("activation_emitter_stop_on_drag") != "1") return;
    IParticleService* particles = GetMediaServices().particles;
    if (particles && crucible.activationEmitter != -1 && particles->IsWorking(crucible.activationEmitter))
        particles->StopEmitter(crucible.activationEmitter, !crucible.fadeEmitter);
}

// Only raises a request; the pause itself is not carried out here.
void CGameControlCenter::OnPauseButton(CBaseGui*) { PauseRequested() = true; }

void CGameControlCenter::OnMiniGameReset(CBaseGui*) {
    // Raised just for the span of Reset, so code reached from it can tell a reset is running.
    m_bResetInProgress = true;
    // The open additional game: the mini window's game is recorded only once it has been swapped
    // or completed, so a window just opened is reset through the current additional game.
    if (CBaseGame* open = m_pMiniWindowGame ? m_pMiniWindowGame : g_pAdditionalGame) open->Reset();
    m_bResetInProgress = false;
}

void CGameControlCenter::OnMovieEvent24() { m_bMovieEvent24 = true; }
