// The new-profile and rename dialogs; see ProfileNameDialogs.h.
#include "dialogs/ProfileNameDialogs.h"

#include "data/GameParamsGlobal.h"
#include "dialogs/DialogHelpers.h"
#include "dialogs/ProfileDialog.h"
#include "engine/text/Utf8.h"
#include "gui/EditField.h"
#include "player/Profile.h"
#include "player/ProfileManager.h"
#include "player/ProfileNames.h"

namespace {
constexpr int kNameAccepted = 12;
constexpr int kNameCancelled = 13;
constexpr int kNameCharacter = 14;
constexpr int kNameErased = 15;
constexpr int kNameCaretMoved = 16;
constexpr const char* kNamedStartRank = "Recruit";
constexpr const char* kNamedTakenDialog = "profile_already_exist_dialog";

// Closing requests while the dialog is already on its way out change nothing: a second OK must
// not make the profile twice.
bool NamedDialogAcceptsClose(const CXDialog& dialog) {
    return dialog.dialogState == CXDialog::Opening || dialog.dialogState == CXDialog::Shown;
}
}  // namespace

// ---- what both share ----

bool CProfileNameDialog::LoadParams() {
    // Finds `okButton` and `field`, which the other methods and the derived dialogs rely on.
    // Either may stay null if the layout lacks it.
    CXDialog::LoadParams();
    okButton = FindChild("button_ok", true);
    field = dynamic_cast<CEditField*>(FindChild("edit_profile", true));
    if (field) field->SetEndEditOnOutsideClick(true);
    ListenToControl(field, kNameAccepted, this,
                    [](EventSender, uintptr_t data) { ListenerOf<CProfileNameDialog>(data)->OnEnter(); });
    return true;
}

void CProfileNameDialog::Update(float dt) {
    CXDialog::Update(dt);
    // Checked on every update, so the button follows the text as it is typed.
    if (okButton) okButton->SetEnable(IsProfileNameValid());
}

std::wstring CProfileNameDialog::TypedName() { return field ? field->GetText() : std::wstring(); }

// Without a text field no name is valid, so OK stays disabled.
bool CProfileNameDialog::IsProfileNameValid() { return field && IsAcceptableProfileName(TypedName()); }

void CProfileNameDialog::RestartEditing() {
    if (field) field->BeginEdit();
}

// An unacceptable name reopens the field for typing and leaves the dialog up.
void CProfileNameDialog::OnEnter() {
    if (IsProfileNameValid())
        Close(1);
    else
        RestartEditing();
}

// ---- the new-profile dialog ----

CBaseGui* CNewProfileDialog::Clone() { return CloneDialogAs(this); }

bool CNewProfileDialog::LoadParams() {
    // Must run first: it finds the `field` that the listeners below attach to.
    CProfileNameDialog::LoadParams();
    ListenToControl(field, kNameCancelled, this,
                    [](EventSender, uintptr_t data) { ListenerOf<CNewProfileDialog>(data)->OnEscape(); });
    ListenToControl(field, kNameCharacter, this,
                    [](EventSender, uintptr_t data) { ListenerOf<CNewProfileDialog>(data)->OnFirstCharacter(); });
    ListenToControl(field, kNameErased, this,
                    [](EventSender, uintptr_t data) { ListenerOf<CNewProfileDialog>(data)->OnFirstErase(); });
    ListenToControl(field, kNameCaretMoved, this,
                    [](EventSender, uintptr_t data) { ListenerOf<CNewProfileDialog>(data)->OnFirstCaretMove(); });
    return true;
}

void CNewProfileDialog::Show() {
    CXDialog::Show();
    if (field) {
        field->SetText(L"");
        field->BeginEdit();
    }
    // Without a profile to go back to there is nothing to cancel to.
    if (CBaseGui* cancel = FindChild("button_cancel", true)) {
        // True with no profiles at all, or while a start profile is waiting to be replaced by the
        // named one. Cancel is then both disabled and hidden.
        const bool mustName =
            GetProfileManager().CountProfiles() == 0 || DropDefaultProfileOnCreate || ReplaceDefaultProfileOnCreate;
        cancel->SetEnable(!mustName);
        cancel->SetVisible(!mustName);
        if (okButton) okButton->SwitchPosition(mustName, true);
    }
    // The default name takes the place of the blank text set above, and the first keystroke is
    // armed last, once the offered name is in the field.
    ResetNameField();
    SetNameInputActive(true);
}

void CNewProfileDialog::ResetNameField() {
    if (!field) return;
    field->SetText(ToWide(GameParams().default_player_name));
    field->BeginEdit();
}

// Arms the first-keystroke handling when active; passing false changes the text flag but does not
// disarm it.
void CNewProfileDialog::SetNameInputActive(bool active) {
    if (field) field->SetTextFlag(!active);
    if (active) firstKeystrokePending = true;
}

// Reads and clears the flag together, so only the first character, erase or caret move after
// arming gets true. The flag is spent even if the field already uses its primary font and the
// answer is false.
bool CNewProfileDialog::EndFirstKeystroke() {
    const bool pending = firstKeystrokePending;
    firstKeystrokePending = false;
    return pending && field && !field->usePrimaryFont;
}

// The first typed character replaces the offered name. With "Player" offered and the caret at its
// end, typing "A" makes "PlayerA", and the last character alone, "A", is kept.
void CNewProfileDialog::OnFirstCharacter() {
    if (!EndFirstKeystroke()) return;
    const std::wstring typed = field->GetText();
    field->SetText(typed.empty() ? std::wstring() : typed.substr(typed.size() - 1));
    field->BeginEdit();
    field->SetTextFlag(true);
}

// The first erase clears the whole offered name, not just one letter.
void CNewProfileDialog::OnFirstErase() {
    if (!EndFirstKeystroke()) return;
    field->SetText(L"");
    field->BeginEdit();
    field->SetTextFlag(true);
}

// Moving the caret shows that the player wants to edit the offered name, so its text stays.
void CNewProfileDialog::OnFirstCaretMove() {
    if (EndFirstKeystroke()) field->SetTextFlag(true);
}

void CNewProfileDialog::OnEnter() {
    if (!IsProfileNameValid()) {
        RestartEditing();
        return;
    }
    Close(1);
}

// Escape puts the field back into editing and does not close the dialog.
void CNewProfileDialog::OnEscape() { RestartEditing(); }

// Result 0 cancels; any other result must first produce a profile. On each refusal the dialog
// stays open, and firstKeystrokePending is cleared only when it really closes.
void CNewProfileDialog::Close(int result) {
    if (!NamedDialogAcceptsClose(*this)) return;
    if (result == 0) {
        // Without a current profile the player has to name one.
        if (!GetProfileManager().GetCurrentProfile()) return;
        firstKeystrokePending = false;
        CXDialog::Close(0);
        return;
    }
    if (!IsProfileNameValid()) return;
    // The profile has to exist before CXDialog::Close, because the profile dialog refills its list
    // when this one reports that it closed.
    if (!CreateTypedProfile()) {
        RestartEditing();
        return;
    }
    firstKeystrokePending = false;
    CXDialog::Close(result);
}

// True lets the dialog close. The replace flag is handled first and works on the current profile;
// the drop flag works on the profile with the default name; with neither, a profile is simply
// added and selected.
bool CNewProfileDialog::CreateTypedProfile() {
    ProfileManager& manager = GetProfileManager();
    if (ReplaceDefaultProfileOnCreate) {
        Profile* current = manager.GetCurrentProfile();
        return ReplaceStartProfile(current ? current->m_wsName : std::wstring());
    }
    const std::wstring typed = TypedName();
    if (manager.FindProfile(typed)) {
        if (DropDefaultProfileOnCreate) {
            DropDefaultProfileOnCreate = false;  // the offered name kept: the made profile stays
            return true;
        }
        ShowMenuDialogNamed(kNamedTakenDialog);
        return false;
    }
    if (DropDefaultProfileOnCreate) return ReplaceStartProfile(ToWide(GameParams().default_player_name));
    if (!manager.AddProfile(typed, kNamedStartRank)) return false;  // the manager logged why
    manager.SelectProfile(typed);
    return true;
}

// Makes the typed profile and then removes the start one. An empty or unknown startName leaves
// nothing to remove, so only the new profile is made. Both flags are cleared on success alone, so
// a failed try can be repeated.
bool CNewProfileDialog::ReplaceStartProfile(const std::wstring& startName) {
    ProfileManager& manager = GetProfileManager();
    const std::wstring typed = TypedName();
    auto start = manager.m_mapProfiles.find(startName);
    const bool hadStart = !startName.empty() && start != manager.m_mapProfiles.end();
    // Typing "player" over a start profile "Player" keeps that profile with its old spelling.
    if (hadStart && ProfileNamesEqualIgnoringCase(typed, startName)) {
        DropDefaultProfileOnCreate = ReplaceDefaultProfileOnCreate = false;
        return true;
    }
    // A match with the start profile itself is no clash, since that one is about to go.
    if (Profile* other = manager.FindProfile(typed); other && !(hadStart && other == &start->second)) {
        ShowMenuDialogNamed(kNamedTakenDialog);
        return false;
    }
    const bool fullScreen = hadStart && start->second.m_Options.m_bFullScreen;
    // The new profile is written whole before the made one goes; a failed write keeps that one.
    Profile* made = manager.AddProfile(typed, kNamedStartRank);
    if (!made) return false;
    // The full-screen choice is carried over from the start profile. The new one is saved a second
    // time only if its own setting differs.
    if (hadStart && made->m_Options.m_bFullScreen != fullScreen) {
        made->m_Options.m_bFullScreen = fullScreen;
        made->Save();
    }
    // The new profile becomes current before the start one is removed, so the profile being
    // removed is no longer the selected one.
    manager.SelectProfile(typed);
    if (hadStart) manager.RemoveProfile(startName);
    DropDefaultProfileOnCreate = ReplaceDefaultProfileOnCreate = false;
    return true;
}

// ---- the rename dialog ----

CBaseGui* CEditProfileDialog::Clone() { return CloneDialogAs(this); }

// Keeps the name, not the pointer, so a record removed in the meantime is noticed at the next
// lookup. Null forgets the profile.
void CEditProfileDialog::SetProfile(Profile* profile) {
    hasProfile_ = profile != nullptr;
    editedName_ = profile ? profile->m_wsName : std::wstring();
}

// Looks the record up on each call; null means that no profile was set or that its name is no
// longer in the map.
Profile* CEditProfileDialog::EditedProfile() {
    if (!hasProfile_) return nullptr;
    auto it = GetProfileManager().m_mapProfiles.find(editedName_);
    return it == GetProfileManager().m_mapProfiles.end() ? nullptr : &it->second;
}

void CEditProfileDialog::Show() {
    CXDialog::Show();
    if (!field) return;
    // Without a profile to edit, the field keeps the text it had.
    if (Profile* profile = EditedProfile()) field->SetText(profile->m_wsName);
    field->BeginEdit();
}

// A cancel skips the checks and the move, but still goes through the profile list so that its
// buttons are enabled again.
void CEditProfileDialog::Close(int result) {
    if (!NamedDialogAcceptsClose(*this)) return;
    ProfileManager& manager = GetProfileManager();
    const std::wstring typed = TypedName();
    if (result != 0) {
        if (!IsProfileNameValid()) return;
        Profile* edited = EditedProfile();
        // The edited profile may match its own name, so accepting it unchanged is no clash.
        if (Profile* found = manager.FindProfile(typed); found && found != edited) {
            RestartEditing();
            ShowMenuDialogNamed(kNamedTakenDialog);
            return;
        }
        if (edited) {
            // A failed move leaves the old profile whole and current (CopyToNewName logged why).
            if (typed != edited->m_wsName && !Profile::CopyToNewName(edited->m_wsName, typed)) {
                RestartEditing();
                return;
            }
            // The renamed profile becomes current, also when the name was left as it was.
            manager.SelectProfile(typed);
        }
    }
    // Null after a cancel only turns the list's buttons back on; after a rename the entry gets the
    // new record and name.
    if (auto* profiles = dynamic_cast<CProfileDialog*>(MenuDialog("profile_dialog")))
        profiles->UpdateSelectedEntry(result != 0 ? manager.FindProfile(typed) : nullptr);
    CXDialog::Close(result);
    // Forgets the name, so the next opening needs its own SetProfile.
    SetProfile(nullptr);
}
