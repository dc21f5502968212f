// The main menu's dialogs: the closing messages it listens to, the profile hooks behind them, the
// dialogs it opens after the opening and the custom difficulty exchange; see AuthorizeScene.h.
#include <string>

#include "core/EventManager.h"
#include "data/GameParamsGlobal.h"
#include "engine/media/SoundManager.h"
#include "flow/ExtrasPlayRequest.h"
#include "flow/PlayHost.h"
#include "flow/SceneManager.h"
#include "gui/BaseGui.h"
#include "gui/GuiManager.h"
#include "gui/XDialog.h"
#include "player/Profile.h"
#include "player/ProfileManager.h"
#include "scenes/AuthorizeScene.h"

namespace {
// Connects the menu's dialogs to the scene by name: each dialog is looked up on layer 1 when it is
// needed, and a step whose dialog is absent from the layout is skipped. WireSceneDialogs registers
// the closing listeners, which carry the scene pointer as their data and cast it back to call a
// method. Profile dialogs lead to OnProfileChanged, which brings the welcome and the play buttons
// in line with the current profile. Custom difficulty values travel between the dialog's controls
// and customDifficulty_ through the play host.
constexpr int kAuthorizeDialogLayer = 1;
// The exit dialog stops the program on this code alone; closing it with 10 has no listener here,
// so the menu goes on.
constexpr int kAuthorizeClosedWith = 9;
constexpr int kAuthorizeClosedWithout = 10;
constexpr int kAuthorizeDialogClick = 1;

CAuthorizeScene* AuthorizeDialogScene(uintptr_t data) { return reinterpret_cast<CAuthorizeScene*>(data); }

CXDialog* AuthorizeMenuDialog(const char* name) {
    // The cast gives null both for a missing dialog and for a control of another class, so callers
    // need one null test for the two cases.
    return dynamic_cast<CXDialog*>(GetGuiManager().GetDialog(kAuthorizeDialogLayer, name));
}

// Listens to a closing code of a dialog of the menu's layout; a missing dialog is skipped.
void AuthorizeOnClose(const char* dialogName, int code, CAuthorizeScene* scene, HubCallback callback) {
    CBaseGui* dialog = GetGuiManager().GetDialog(kAuthorizeDialogLayer, dialogName);
    if (!dialog) return;
    // The dialog itself is the sender, so the same code from another dialog does not run this
    // callback. The data is a raw scene pointer, which is why the listener has to go with the
    // scene.
    GetEventManager().AddListener(0, code, reinterpret_cast<EventSender>(dialog), reinterpret_cast<uintptr_t>(scene),
                                  callback, true);
}

}  // namespace

bool CAuthorizeScene::s_singleProfile_ = false;
bool CAuthorizeScene::s_resumePending_ = false;

// One value shared by the whole program: it starts at 0, outlives each menu scene, and callers can
// write it through the reference.
int& CAuthorizeScene::PlayMode() {
    static int mode = 0;
    return mode;
}

void CAuthorizeScene::WireSceneDialogs() {
    AuthorizeOnClose("exit_dialog", kAuthorizeClosedWith, this, [](EventSender, uintptr_t) {
        // The hook may be unset, and calling an empty one would fail, so it is tested first.
        if (const auto& stop = GetSceneManager().GetHooks().stopProgram) stop();
    });
    const HubCallback changed = [](EventSender, uintptr_t data) { AuthorizeDialogScene(data)->OnProfileChanged(); };
    AuthorizeOnClose("profile_dialog", kAuthorizeClosedWith, this, changed);
    // This dialog refreshes the menu on both codes, while the new and edit dialogs do so only on
    // 9.
    AuthorizeOnClose("profile_dialog", kAuthorizeClosedWithout, this, changed);
    AuthorizeOnClose("new_profile_dialog", kAuthorizeClosedWith, this, changed);
    AuthorizeOnClose("edit_profile_dialog", kAuthorizeClosedWith, this, changed);
    AuthorizeOnClose("CustomDifficlutyDialog", kAuthorizeClosedWith, this,
                     [](EventSender, uintptr_t data) { AuthorizeDialogScene(data)->OnCustomDifficultyClosed(); });
    const HubCallback fadeIn = [](EventSender, uintptr_t data) { AuthorizeDialogScene(data)->FadeIn(); };
    for (const char* name : {"help_global", "achievements_dialog", "History"}) {
        AuthorizeOnClose(name, kAuthorizeClosedWith, this, fadeIn);
        AuthorizeOnClose(name, kAuthorizeClosedWithout, this, fadeIn);
    }
    if (s_singleProfile_)
        if (CBaseGui* dialog = GetGuiManager().GetDialog(kAuthorizeDialogLayer, "new_profile_dialog"))
            if (CBaseGui* ok = dialog->FindChild("button_ok", true))
                GetEventManager().AddListener(
                    0, kAuthorizeDialogClick, reinterpret_cast<EventSender>(ok), reinterpret_cast<uintptr_t>(this),
                    [](EventSender, uintptr_t data) { AuthorizeDialogScene(data)->OnNewProfileOk(); }, true);
    // A damaged profile was reported: a new one is asked for when none is left.
    AuthorizeOnClose("corrupted_profile_dialog", kAuthorizeClosedWith, this, [](EventSender, uintptr_t) {
        if (NewProfileNeeded()) OpenNewProfileDialog();
    });
}

void CAuthorizeScene::OnProfileChanged() {
    GetSoundManager().Play("change_profile", false, "");
    RefreshWelcome();
    // RefreshWelcome applied the profile's options, its cursor among them.
    Profile* profile = GetProfileManager().GetCurrentProfile();
    // Without a current profile both play buttons keep the state they had.
    if (!profile) return;
    CBaseGui* play = GetGuiManager().FindControl(kAuthorizeDialogLayer, "Play");
    // With a confirm dialog in the layout, "Play" is left alone here, even for a finished story,
    // and the game is not loaded.
    if (play && !GetGuiManager().GetDialog(kAuthorizeDialogLayer, "play_game_confirm_dialog")) {
        // Loading comes first, so that the finished flag read next belongs to this profile's saved
        // game.
        profile->LoadGame();
        play->SetEnable(!profile->GetActiveSaveLocation().m_bGameFinished);
    }
    if (CBaseGui* freePlay = GetGuiManager().FindControl(kAuthorizeDialogLayer, "FreePlay"))
        freePlay->SetEnable(StoryOrBonusFinished(profile));
}

void CAuthorizeScene::OnNewProfileOk() {
    CXDialog* dialog = AuthorizeMenuDialog("new_profile_dialog");
    CBaseGui* field = dialog ? dialog->FindChild("edit_profile", true) : nullptr;
    if (!field || field->GetText().empty()) return;
    const std::wstring name = field->GetText();
    ProfileManager& profiles = GetProfileManager();
    // A refused name leaves the dialog open with its text, so the player can try another.
    if (!profiles.AddProfile(name, "Recruit")) return;  // the manager logged why
    // The new profile must be current before RefreshWelcome runs, since that shows and applies the
    // current one.
    profiles.SelectProfile(name);
    profiles.SaveOptions();
    dialog->Close(1);
    RefreshWelcome();
}

// The start-up made a profile by itself (or none, for a game without a default player): the
// player names one.
bool CAuthorizeScene::NewProfileNeeded() { return DropDefaultProfileOnCreate || ReplaceDefaultProfileOnCreate; }

void CAuthorizeScene::OpenNewProfileDialog() {
    CXDialog* dialog = AuthorizeMenuDialog("new_profile_dialog");
    if (!dialog) return;
    GetGuiManager().Update(0);
    dialog->Show();
    GetPlayHost().ResetNewProfileName(dialog);
    GetPlayHost().SetNewProfileInputActive(dialog, true);
}

void CAuthorizeScene::OpenStartupDialog() {
    ProfileManager& profiles = GetProfileManager();
    if (!profiles.m_mapDamagedProfiles.empty()) {
        // Emptied before the dialog shows, so a later call does not report the same damage again.
        // The missing-profile question then waits for this dialog's closing listener instead of
        // opening a second dialog on top.
        profiles.m_mapDamagedProfiles.clear();
        if (CXDialog* dialog = AuthorizeMenuDialog("corrupted_profile_dialog")) dialog->Show();
        return;
    }
    if (NewProfileNeeded()) {
        OpenNewProfileDialog();
        return;
    }
    if (!GetSoundManager().Device())
        if (CXDialog* dialog = AuthorizeMenuDialog("dlg_no_soundcard")) dialog->Show();
}

void CAuthorizeScene::RefreshFreePlay(Profile* profile) {
    CBaseGui* freePlay = GetGuiManager().FindControl(kAuthorizeDialogLayer, "FreePlay");
    // A null profile leaves the button unchanged, even with "inventory_type" 2.
    if (!freePlay || !profile) return;
    freePlay->SetEnable(StoryOrBonusFinished(profile) || GameParams().inventory_type == 2);
}

void CAuthorizeScene::ShowCustomDifficulty() {
    CXDialog* dialog = AuthorizeMenuDialog("CustomDifficlutyDialog");
    if (!dialog) return;
    // The controls are filled before the dialog appears; OnCustomDifficultyClosed reads them back,
    // on code 9 only.
    GetPlayHost().GiveCustomDifficulty(dialog, customDifficulty_);
    dialog->Show();
}

void CAuthorizeScene::OnCustomDifficultyClosed() {
    if (CXDialog* dialog = AuthorizeMenuDialog("CustomDifficlutyDialog"))
        GetPlayHost().TakeCustomDifficulty(dialog, &customDifficulty_);
    // Kind 3 is the custom one. The record was taken from the controls above, so customDifficulty_
    // is up to date when the kind is applied, and the settings text is refreshed only after that.
    chosenDifficulty_ = 3;
    ApplyDifficulty(3);
    RefreshSettingPlayMode();
    if (CXDialog* offer = AuthorizeMenuDialog("offer_dialog")) offer->Close(0);
}

void CAuthorizeScene::RefreshSettingPlayMode() {
    if (CXDialog* settings = AuthorizeMenuDialog("setting_dialog")) GetPlayHost().UpdatePlayModeText(settings);
}

void CAuthorizeScene::ReopenExtrasDialogs() {
    // A replay from the extras comes back here finished (5 or 6) with the dialogs to show again.
    ExtrasPlayRequest& request = GetExtrasPlayRequest();
    // In any other state the request and its dialog list stay untouched.
    if (request.state != ExtrasPlayRequest::kSceneFinished && request.state != ExtrasPlayRequest::kMiniGameFinished)
        return;
    request.state = ExtrasPlayRequest::kNone;
    for (const std::string& name : request.returnDialogs)
        if (CXDialog* dialog = AuthorizeMenuDialog(name.c_str())) dialog->Show();
    // Cleared only after the loop, which is still walking this list while the dialogs show.
    request.returnDialogs.clear();
}
