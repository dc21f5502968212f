// The game screen's binding table and its wiring.
#include "flow/ControlCentreBindings.h"

#include <string_view>

#include "data/GameParamsGlobal.h"
#include "data/GameParams.h"
#include "flow/FlowGlobals.h"
#include "flow/GameControlCenter.h"
#include "flow/GameScreenLookups.h"
#include "flow/GuiLookup.h"
#include "flow/LocationLookups.h"
#include "game/BaseGame.h"
#include "gui/BaseGui.h"
#include "gui/GuiManager.h"

namespace {
// Passed to GetDialog for the kLayout2Dialog rows, so the number in the enumerator's name and this
// value have to change together.
constexpr int kBindingDialogLayout = 2;
// Replaces the 3 stored in the "MainImage" row when BindingCode finds the mask test switched on.
constexpr int kBindingMaskTestCode = 4;

// Undoes the cast made in WireControlCentreBindings. The number must be the address of the whole
// CGameControlCenter, not of one of its base parts, because reinterpret_cast adjusts nothing. The
// handler adapters below reach their object through here, so the centre has to stay alive as long
// as its listeners are registered.
CGameControlCenter& BindingCentre(uintptr_t data) { return *reinterpret_cast<CGameControlCenter*>(data); }

// A handler taking the sender control.
template <void (CGameControlCenter::*Handler)(CBaseGui*)>
void BindSender(EventSender sender, uintptr_t data) {
    (BindingCentre(data).*Handler)(reinterpret_cast<CBaseGui*>(sender));
}
// A handler taking nothing.
template <void (CGameControlCenter::*Handler)()>
void BindPlain(EventSender, uintptr_t data) {
    (BindingCentre(data).*Handler)();
}
// A handler taking a fixed number.
template <void (CGameControlCenter::*Handler)(int), int Value>
void BindValue(EventSender, uintptr_t data) {
    (BindingCentre(data).*Handler)(Value);
}

// A handler taking the sender control and a fixed number.
template <void (CGameControlCenter::*Handler)(CBaseGui*, int), int Value>
void BindSenderValue(EventSender sender, uintptr_t data) {
    (BindingCentre(data).*Handler)(reinterpret_cast<CBaseGui*>(sender), Value);
}

// Gives a row a valid callback when the event needs no reaction. Such a row is still registered
// like the others; it is used for the bonus button of "exit_splash" and for game event 14.
void BindingNothing(EventSender, uintptr_t) {}
// The main-game forwarders of the game screen's buttons and the restart splash.
void BindingRotateLeft(EventSender, uintptr_t) { OnLeftRotate(); }
void BindingRotateRight(EventSender, uintptr_t) { OnRightRotate(); }
void BindingShowMoveLocation(EventSender, uintptr_t) { OnShowMoveLocation(); }
// Runs on code 10 of "restart_splash". Like the other forwarders it calls a free function and
// ignores the data value, so it does not depend on which centre was wired.
void BindingRestartBoard(EventSender, uintptr_t) { OnRestartSplashClosed(); }

using C = CGameControlCenter;
using S = BindingSender;

// Builds the table in three steps: two difficulty rows, the pause and resume rows of four dialogs,
// then the long screen list. The order matters because the wiring registers rows from front to
// back. Rows hold bare character pointers, which stay valid because the names are string literals;
// a name built at run time would need storage that outlives the table.
std::vector<ControlCentreBinding> MakeControlCentreBindings() {
    std::vector<ControlCentreBinding> rows = {
        {S::kChildOf, "setting_dialog", "button_play_mode", 0, 1, "OnChangeDifficultyButton",
         BindSender<&C::OnChangeDifficultyButton>},
        {S::kLayout2Dialog, nullptr, "CustomDifficlutyDialog", 0, 9, "OnCustomDifficultyAccepted",
         BindSender<&C::OnCustomDifficultyAccepted>},
    };
    // Four dialogs with two rows each give eight rows, in the order exit_dialog 8, exit_dialog 11,
    // menu_dialog 8, menu_dialog 11 and so on. Copying the loop pointer into a row is fine, since
    // it points at a literal and not at a loop-local buffer.
    for (const char* dialog : {"exit_dialog", "menu_dialog", "setting_dialog", "offer_dialog"}) {
        // Code 8 pauses and code 11 resumes, so a dialog added to the list gets both halves.
        // Adding only one by hand would leave a pause without its resume, or the reverse.
        // BindPlain drops the sender, so the handlers are not told which dialog it was.
        rows.push_back({S::kControl, nullptr, dialog, 0, 8, "PauseForMenuDialog", BindPlain<&C::PauseForMenuDialog>});
        rows.push_back({S::kControl, nullptr, dialog, 0, 11, "ResumeAfterMenuDialog", BindPlain<&C::ResumeAfterMenuDialog>});
    }
    // A control may have several rows as long as the codes lead where they should:
    // "SkipMiniWindowBtn" has one for code 1 and one for code 2. Where codes 9 and 10 share a
    // handler, as for "dialog_dialogs", "comics_dialog" and "help_dialog", the handler receives
    // the sender but not the code, so it cannot tell the two apart from its arguments. BindSender
    // casts the sender to CBaseGui, so it fits only rows whose sender is a control; the control
    // centre and any-sender rows therefore use BindPlain or BindingNothing.
    const std::vector<ControlCentreBinding> screen = {
        {S::kControl, nullptr, "ButtonPause", 0, 1, "OnPauseButton", BindSender<&C::OnPauseButton>},
        {S::kControl, nullptr, "ButtonMap", 0, 1, "OpenLaboratory", BindSender<&C::OpenLaboratory>},
        {S::kControl, nullptr, "ButtonMenu", 0, 1, "OnMenuButton", BindSender<&C::OnMenuButton>},
        {S::kHintButton, nullptr, nullptr, 0, 1, "OnHintButton", BindSender<&C::OnHintButton>},
        {S::kHintButton, nullptr, nullptr, 0, 2, "OnHintButtonDisabledHover", BindSender<&C::OnHintButtonDisabledHover>},
        {S::kControl, nullptr, "ButtonSwitchToHelperGame", 0, 1, "OnSwitchHelperGameButton",
         BindSender<&C::OnSwitchHelperGameButton>},
        {S::kControl, nullptr, "ButtonSwitchToHelperMatch3", 0, 1, "OnSwitchHelperGameButton",
         BindSender<&C::OnSwitchHelperGameButton>},
        {S::kControl, nullptr, "ButtonSwitchToHiddenGame", 0, 1, "OnSwitchToHiddenGame",
         BindSender<&C::OnSwitchToHiddenGame>},
        {S::kControl, nullptr, "ButtonPlayer1", 0, 1, "SwitchPlayer(0)", BindValue<&C::SwitchPlayer, 0>},
        {S::kControl, nullptr, "ButtonPlayer2", 0, 1, "SwitchPlayer(1)", BindValue<&C::SwitchPlayer, 1>},
        {S::kControl, nullptr, "NotepadBtn", 0, 1, "OpenNotepad", BindSender<&C::OpenNotepad>},
        {S::kControl, nullptr, "NotepadBtnReading", 0, 1, "OpenNotepad", BindSender<&C::OpenNotepad>},
        {S::kControl, nullptr, "StrategyGuide", 0, 1, "OpenStrategyGuide", BindSender<&C::OpenStrategyGuide>},
        {S::kControl, nullptr, "TiegelButton", 0, 1, "OnCrucibleButton", BindSender<&C::OnCrucibleButton>},
        {S::kControl, nullptr, "MapLevelsBtn", 0, 1, "OpenMapLevels", BindSender<&C::OpenMapLevels>},
        {S::kControl, nullptr, "ButtonGlobalMap", 0, 1, "OnGlobalMapButton", BindSender<&C::OnGlobalMapButton>},
        {S::kControl, nullptr, "MiniGameReset", 0, 1, "OnMiniGameReset", BindSender<&C::OnMiniGameReset>},
        {S::kControl, nullptr, "MiniGameInfo", 0, 1, "ShowGameInfoDialog", BindSender<&C::ShowGameInfoDialog>},
        {S::kControl, nullptr, "ParallelGame", 0, 1, "OnParallelGameButton", BindSender<&C::OnParallelGameButton>},
        {S::kControl, nullptr, "MiniGameDiffEasy", 0, 1, "OnMiniGameDifficultyButton",
         BindSender<&C::OnMiniGameDifficultyButton>},
        {S::kControl, nullptr, "MiniGameDiffHard", 0, 1, "OnMiniGameDifficultyButton",
         BindSender<&C::OnMiniGameDifficultyButton>},
        {S::kControl, nullptr, "Get_Object_After_Level", 0, 9, "OnRewardDialogAccepted",
         BindSender<&C::OnRewardDialogAccepted>},
        {S::kChildOf, "Get_Object_After_Level", "MainImage", 0, 3, "OnRewardPictureClicked",
         BindSender<&C::OnRewardPictureClicked>},
        {S::kControl, nullptr, "CloseMiniWindowBtn", 0, 1, "OnCloseMiniWindowButton",
         BindSender<&C::OnCloseMiniWindowButton>},
        {S::kControl, nullptr, "SkipMiniWindowBtn", 0, 1, "OnSkipButtonClick", BindSender<&C::OnSkipButtonClick>},
        {S::kControl, nullptr, "SkipMiniWindowBtn", 0, 2, "OnSkipButtonDisabledHover",
         BindSender<&C::OnSkipButtonDisabledHover>},
        {S::kLayout2Dialog, nullptr, "skip_minigame_confirm_dialog", 0, 9, "OnSkipMiniGame",
         BindSender<&C::OnSkipMiniGame>},
        {S::kControl, nullptr, "global_obj_btn", 0, 1, "OpenGlobalObjectConversation",
         BindSender<&C::OpenGlobalObjectConversation>},
        {S::kControl, nullptr, "left_rotate_btn", 0, 1, "RotateField(left)", BindingRotateLeft},
        {S::kControl, nullptr, "right_rotate_btn", 0, 1, "RotateField(right)", BindingRotateRight},
        {S::kControl, nullptr, "ShowMoveLocation", 0, 1, "ShowMoveLocation", BindingShowMoveLocation},
        {S::kControl, nullptr, "button_close_match3", 0, 1, "OnMenuFinishMiniGame", BindSender<&C::OnMenuFinishMiniGame>},
        {S::kChildOf, "exit_splash", "button_bonus", 0, 1, "nothing", BindingNothing},
        {S::kControlCentre, nullptr, nullptr, 1, 0, "OnFadeFinished", BindPlain<&C::OnFadeFinished>},
        {S::kControl, nullptr, "exit_splash", 0, 9, "OnExitSplashConfirmed", BindSender<&C::OnExitSplashConfirmed>},
        {S::kControl, nullptr, "exit_splash", 0, 10, "OnExitSplashClosed", BindSender<&C::OnExitSplashClosed>},
        {S::kChildOf, "exit_splash", "button_replay", 0, 1, "ReplayGame", BindPlain<&C::ReplayGame>},
        {S::kControl, nullptr, "dialog_dialogs", 0, 9, "OnConversationClosed", BindSender<&C::OnConversationClosed>},
        {S::kControl, nullptr, "dialog_dialogs", 0, 10, "OnConversationClosed", BindSender<&C::OnConversationClosed>},
        {S::kControl, nullptr, "comics_dialog", 0, 9, "OnComicsClosed", BindSender<&C::OnComicsClosed>},
        {S::kControl, nullptr, "comics_dialog", 0, 10, "OnComicsClosed", BindSender<&C::OnComicsClosed>},
        {S::kControl, nullptr, "global_map_dialog", 0, 9, "OnGlobalMapChosen", BindPlain<&C::OnGlobalMapChosen>},
        {S::kControl, nullptr, "global_map_dialog", 0, 10, "OnMenuButton", BindSender<&C::OnMenuButton>},
        {S::kControl, nullptr, "global_map_dialog_locations", 0, 10, "OnGlobalMapLocationChosen",
         BindSender<&C::OnGlobalMapLocationChosen>},
        {S::kControl, nullptr, "help_dialog", 0, 9, "OnHelpDialog", BindSender<&C::OnHelpDialog>},
        {S::kControl, nullptr, "help_dialog", 0, 10, "OnHelpDialog", BindSender<&C::OnHelpDialog>},
        {S::kControl, nullptr, "restart_splash", 0, 10, "RestartBoard", BindingRestartBoard},
        {S::kChildOf, "global_map_dialog_locations", "button_menu", 0, 1, "OnReturnToMenuButton",
         BindSender<&C::OnReturnToMenuButton>},
        {S::kChildOf, "menu_dialog", "button_menu", 0, 1, "OnReturnToMenuButton", BindSender<&C::OnReturnToMenuButton>},
        {S::kLayout2Dialog, nullptr, "return_to_menu_confirm_dialog", 0, 9, "ReturnToMainMenu",
         BindSender<&C::ReturnToMainMenu>},
        {S::kChildOf, "menu_dialog", "button_settings", 0, 1, "OnMenuSettings", BindSender<&C::OnMenuSettings>},
        {S::kChildOf, "menu_dialog", "button_resume", 0, 1, "OnMenuResume", BindSender<&C::OnMenuResume>},
        {S::kChildOf, "menu_dialog", "button_level", 0, 1, "OnChangeDifficultyButton",
         BindSender<&C::OnChangeDifficultyButton>},
        {S::kChildOf, "menu_dialog", "button_exit", 0, 1, "OnMenuExit", BindSender<&C::OnMenuExit>},
        {S::kChildOf, "menu_dialog", "button_scenes", 0, 1, "OnMenuToggleGameList", BindSender<&C::OnMenuToggleGameList>},
        {S::kChildOf, "menu_dialog", "button_active", 0, 1, "OnMenuToggleActiveAreas",
         BindSender<&C::OnMenuToggleActiveAreas>},
        {S::kChildOf, "menu_dialog", "button_next_location", 0, 1, "OnMenuNextLocation",
         BindSender<&C::OnMenuNextLocation>},
        {S::kChildOf, "menu_dialog", "button_finish_hidden", 0, 1, "OnMenuFinishHidden", BindSender<&C::OnMenuFinishHidden>},
        {S::kChildOf, "menu_dialog", "button_finish_minigame", 0, 1, "OnMenuFinishMiniGame",
         BindSender<&C::OnMenuFinishMiniGame>},
        {S::kChildOf, "offer_dialog", "button_easy", 0, 1, "OnDifficultyPreset(0)", BindSenderValue<&C::OnDifficultyPreset, 0>},
        {S::kChildOf, "offer_dialog", "button_norm", 0, 1, "OnDifficultyPreset(1)", BindSenderValue<&C::OnDifficultyPreset, 1>},
        {S::kChildOf, "offer_dialog", "button_hard", 0, 1, "OnDifficultyPreset(2)", BindSenderValue<&C::OnDifficultyPreset, 2>},
        {S::kChildOf, "offer_dialog", "button_custom_difficulty", 0, 1, "OnCustomDifficultyButton",
         BindSender<&C::OnCustomDifficultyButton>},
        {S::kChildOf, "offer_dialog", "button_ok", 0, 1, "OnDifficultyOk", BindSender<&C::OnDifficultyOk>},
        {S::kAnySender, nullptr, nullptr, 1, 12, "PlayGameFinishedSound", BindPlain<&C::PlayGameFinishedSound>},
        {S::kAnySender, nullptr, nullptr, 1, 14, "nothing", BindingNothing},
        {S::kAnySender, nullptr, nullptr, 1, 15, "PlayObjectFoundSound", BindPlain<&C::PlayObjectFoundSound>},
    };
    // The screen rows follow the 2 + 8 rows already present, so "ButtonPause" lands at index 10.
    rows.insert(rows.end(), screen.begin(), screen.end());
    return rows;
}
}  // namespace

const std::vector<ControlCentreBinding>& ControlCentreBindings() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid and later calls cost nothing. The table can serve scene after scene because it stores
    // names, not control pointers.
    static const std::vector<ControlCentreBinding> rows = MakeControlCentreBindings();
    return rows;
}

// Looks the sender up afresh on each call and caches nothing, so the result reflects the controls
// that exist at that moment.
EventSender ResolveBindingSender(const ControlCentreBinding& row, CGameControlCenter& centre) {
    // Stays null when a lookup fails, which becomes the zero sender that the wiring skips.
    CBaseGui* control = nullptr;
    switch (row.senderKind) {
    case BindingSender::kControl:
        control = FindGuiObject(row.control);
        break;
    case BindingSender::kChildOf:
        // The child is asked for only when its owner was found; a missing dialog thus drops its
        // child rows instead of calling through a null pointer.
        if (CBaseGui* owner = FindGuiObject(row.owner)) control = owner->GetControl(row.control);
        break;
    case BindingSender::kLayout2Dialog:
        control = GetGuiManager().GetDialog(kBindingDialogLayout, row.control);
        break;
    case BindingSender::kHintButton:
        // Both hint rows depend on this member, so it has to be set before the wiring runs, or
        // neither is registered.
        control = centre.m_pHintButton;
        break;
    case BindingSender::kControlCentre:
        // The sender is the CBlackBlender part of the centre, whose address can differ from that
        // of the whole object. The static_cast makes that adjustment; casting the centre straight
        // to EventSender could register an address that does not match the one the fade event is
        // sent with.
        return reinterpret_cast<EventSender>(static_cast<CBlackBlender*>(&centre));
    case BindingSender::kAnySender:
        // Returned as it is, without a control lookup. The wiring skips a sender that tests false,
        // so these rows rely on this constant being nonzero.
        return kAnySender;
    }
    return reinterpret_cast<EventSender>(control);
}

int BindingCode(const ControlCentreBinding& row) {
    // The kind is tested first because a string_view must not be built from a null pointer, and
    // rows such as the hint button's have a null control name. The owner is not compared, so a
    // "MainImage" child of another dialog would also have its code replaced. The parameter is read
    // here, not when the table is built, so each wiring uses its current value.
    const bool maskTest = row.senderKind == BindingSender::kChildOf && std::string_view(row.control) == "MainImage" &&
                          GameParams().object_pickup_dialog_mask_test;
    return maskTest ? kBindingMaskTestCode : row.code;
}

// Run it once the screen's controls exist: a control created afterwards gets no listener from this
// pass.
void WireControlCentreBindings(CGameControlCenter& centre) {
    for (const ControlCentreBinding& row : ControlCentreBindings()) {
        const EventSender sender = ResolveBindingSender(row, centre);
        // One absent sender does not stop the rest. Without "menu_dialog", for instance, its
        // pause, resume and button rows are passed over and the loop goes on with the others, with
        // no message.
        if (!sender) continue;
        // The data is the address of the whole centre, exactly what BindingCentre casts back, even
        // for the row whose sender is the centre's CBlackBlender part. The code comes from
        // BindingCode and not from the row directly, or the "MainImage" row would stay at 3 with
        // the mask test on.
        GetEventManager().AddListener(row.channel, BindingCode(row), sender, reinterpret_cast<uintptr_t>(&centre),
                                      row.callback, true);
    }
}
