// The bonus-chapter button; see ExtraGameplayButton.h.
#include "meta/extras/ExtraGameplayButton.h"

#include "core/EventManager.h"
#include "dialogs/DialogHelpers.h"
#include "flow/SceneManager.h"
#include "gui/GuiManager.h"
#include "gui/XDialog.h"
#include "meta/extras/ExtrasManager.h"
#include "player/Profile.h"
#include "player/ProfileManager.h"
#include "player/SaveLocation.h"
#include "scenes/AuthorizeScene.h"

namespace {
constexpr int kGameplayConfirmedNote = 9;
constexpr int kGameplayMainMenuKind = 1;
constexpr int kGameplayChapterGroup = 0;

// The parameter's value is a dialog name, looked up in the current layer only. Null when the
// parameter is empty.
CBaseGui* GameplayDialogNamed(const CBaseGui& owner, const char* key) {
    const std::string name = owner.GetParamValue(key);
    if (name.empty()) return nullptr;
    CGuiManager& gui = GetGuiManager();
    return gui.GetDialog(gui.currentLayer, name.c_str());
}
}  // namespace

CExtraGameplayButton::~CExtraGameplayButton() {
    // The restart dialog's listener holds this button's raw address, so it has to go before the
    // button does; a later confirmation would otherwise call into a deleted object.
    GetEventManager().RemoveListenersOf(reinterpret_cast<uintptr_t>(this));
}

CBaseGui* CExtraGameplayButton::Clone() {
    auto* copy = new CExtraGameplayButton();
    copy->CopyFrom(*this);
    copy->CopyButtonSettings(*this);
    // The copy points at the same two dialogs as the original; they are not cloned.
    copy->closedDialog = closedDialog;
    copy->restartDialog = restartDialog;
    CopyChildrenTo(copy);
    return copy;
}

bool CExtraGameplayButton::LoadParams() {
    CButton::LoadParams();
    if (!closedDialog) closedDialog = GameplayDialogNamed(*this, "extraGameplay_closed_dialog");
    // Once the dialog is found, a repeated LoadParams skips this block and does not register a
    // second listener for the same confirmation.
    if (!restartDialog) {
        restartDialog = GameplayDialogNamed(*this, "extraGameplay_restart_dialog");
        ListenToControl(restartDialog, kGameplayConfirmedNote, this, [](EventSender, uintptr_t data) {
            ListenerOf<CExtraGameplayButton>(data)->OnRestartConfirmed();
        });
    }
    return true;
}

// No twin leads to the closed dialog, a finished twin to the restart dialog, and an unfinished one
// straight into the chapter. Without a current profile only the base click happens.
void CExtraGameplayButton::OnClick() {
    CButton::OnClick();
    ProfileManager& profiles = GetProfileManager();
    Profile* profile = profiles.GetCurrentProfile();
    if (!profile) return;
    Profile* twin = profiles.FindExtraProfile(profile->m_wsName);
    if (!twin) {
        if (auto* dialog = dynamic_cast<CXDialog*>(closedDialog)) dialog->Show();
        return;
    }
    // The restart question needs its dialog; when the layout has none, a finished chapter goes on
    // to the start below.
    if (twin->GetActiveSaveLocation().m_bGameFinished && restartDialog) {
        if (auto* dialog = dynamic_cast<CXDialog*>(restartDialog)) dialog->Show();
        return;
    }
    ApplyClosingSounds();
    StartExtraGameplay();
}

void CExtraGameplayButton::OnRestartConfirmed() {
    ProfileManager& profiles = GetProfileManager();
    Profile* profile = profiles.GetCurrentProfile();
    if (!profile) return;
    // Recreating the twin comes before the start, because StartExtraGameplay looks it up by the
    // profile's name and gives up when there is none.
    profiles.CreateExtraProfile(profile);
    ApplyClosingSounds();
    StartExtraGameplay();
}

void CExtraGameplayButton::ApplyClosingSounds() {
    // Only the direct parent is tried, so a button nested deeper in a dialog changes no sounds.
    auto* dialog = dynamic_cast<CXDialog*>(parentControl);
    if (!dialog) return;
    dialog->ApplyPauseSounds(false);
    dialog->ApplyPlaySounds(false);
}

void CExtraGameplayButton::StartExtraGameplay() {
    const ExtraGroup* group = GetExtrasManager().GetGroup(kGameplayChapterGroup, false);
    if (!group || group->elements.empty()) return;
    ProfileManager& profiles = GetProfileManager();
    Profile* profile = profiles.GetCurrentProfile();
    // The twin is tested again because this method is public and can be called without OnClick's
    // checks.
    if (!profile || !profiles.FindExtraProfile(profile->m_wsName)) return;
    if (!group->elements.front().GetParam("location")) return;
    CSceneManager& scenes = GetSceneManager();
    // The chapter starts from the main menu scene only; elsewhere the call ends silently.
    if (scenes.GetCurrentKind() != kGameplayMainMenuKind) return;
    if (auto* menu = dynamic_cast<CAuthorizeScene*>(scenes.GetCurrentScene())) menu->CastPlayExtraContent();
}
