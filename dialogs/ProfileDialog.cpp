// The profile list dialog; see ProfileDialog.h.
#include "dialogs/ProfileDialog.h"

#include "data/GameParamsGlobal.h"
#include "dialogs/DialogHelpers.h"
#include "dialogs/ProfileNameDialogs.h"
#include "gui/EditField.h"
#include "gui/ListBox.h"
#include "player/Profile.h"
#include "player/ProfileManager.h"
#include "player/ProfileNames.h"

namespace {
constexpr int kProfilesClick = 1;
constexpr int kProfilesClosedWithResult = 9;
// Used when the game parameters give 0 as the limit.
constexpr int kProfilesDefaultLimit = 5;
constexpr const char* kProfilesStartRank = "Recruit";
constexpr const char* const kProfilesButtons[] = {"button_new", "button_rename", "button_delete"};
// While one of these stands over the list, the list takes no clicks.
constexpr const char* const kProfilesDialogsOverList[] = {"delete_profile_confirm_dialog", "new_profile_dialog",
                                                  "edit_profile_dialog"};

bool ProfilesMenuDialogVisible(const char* name) {
    CXDialog* dialog = MenuDialog(name);
    return dialog && dialog->IsVisible();
}

// Zero means no limit was configured: 0 gives 5, while 8 stays 8.
int ProfilesLimit() {
    const int limit = GameParams().max_list_profiles;
    return limit == 0 ? kProfilesDefaultLimit : limit;
}

// A requested rename counts as much as a running one, so clicks and the OK button are held back
// from the moment the state is set.
bool ProfilesListNaming(const CBaseListBox& list) {
    return list.state == CBaseListBox::Renaming || list.state == CBaseListBox::RenameRequested;
}
}  // namespace

CBaseGui* CProfileDialog::Clone() { return CloneDialogAs(this); }

bool CProfileDialog::LoadParams() {
    CXDialog::LoadParams();
    listId = GetControlIdByName("list_profiles");
    // The cast gives null both for an id without a control and for a control of another type; the
    // search by name is then the second try.
    list = dynamic_cast<CBaseListBox*>(GetControlById(listId));
    if (!list) list = dynamic_cast<CBaseListBox*>(FindChild("list_profiles", true));
    FillList();
    ListenToControl(list, 12, this, [](EventSender, uintptr_t data) { ListenerOf<CProfileDialog>(data)->OnEntryEdited(); });
    ListenToControl(list, 17, this, [](EventSender, uintptr_t data) { ListenerOf<CProfileDialog>(data)->OnEntryRemoved(); });
    ListenToControl(FindChild("button_rename", true), kProfilesClick, this,
                    [](EventSender, uintptr_t data) { ListenerOf<CProfileDialog>(data)->OnRenameClicked(); });
    ListenToControl(FindChild("button_new", true), kProfilesClick, this,
                    [](EventSender, uintptr_t data) { ListenerOf<CProfileDialog>(data)->OnNewClicked(); });
    ListenToControl(FindChild("button_delete", true), kProfilesClick, this,
                    [](EventSender, uintptr_t data) { ListenerOf<CProfileDialog>(data)->OnDeleteClicked(); });
    // OnDeleteClicked only opens the question; the delete itself runs from this notification once
    // the question is closed with a result.
    ListenToControl(MenuDialog("delete_profile_confirm_dialog"), kProfilesClosedWithResult, this,
                    [](EventSender, uintptr_t data) { ListenerOf<CProfileDialog>(data)->DeleteSelectedProfile(); });
    ListenToControl(MenuDialog("new_profile_dialog"), kProfilesClosedWithResult, this,
                    [](EventSender, uintptr_t data) { ListenerOf<CProfileDialog>(data)->OnNewProfileDialogClosed(); });
    return true;
}

// Profiles may have changed since the last opening, so the list is matched to the manager again.
void CProfileDialog::Show() {
    CXDialog::Show();
    if (CBaseGui* button = FindChild("button_new", true)) button->SetEnable(true);
    FillList();
}

// All three obstacles must be gone: a name being edited in the list, one of the dialogs over it,
// and the dialog's own opening or closing.
bool CProfileDialog::ListMayTakeInput() {
    if (inPlaceRename || (list && ProfilesListNaming(*list))) return false;
    for (const char* name : kProfilesDialogsOverList)
        if (ProfilesMenuDialogVisible(name)) return false;
    return IsFullyShown();
}

void CProfileDialog::Update(float dt) {
    CXDialog::Update(dt);
    if (!list) return;
    // While a name is typed in the list, OK waits for one that may become a profile.
    if (CBaseGui* ok = FindChild("button_ok", true))
        ok->SetEnable(!ProfilesListNaming(*list) || IsAcceptableProfileName(list->GetEditText()));
    // Worked out anew on every update. A handler that sets clicksEnabled to false therefore only
    // covers the time until the next update; from then on the visible dialog or the rename state
    // has to keep the list closed.
    list->clicksEnabled = ListMayTakeInput();
}

// A result other than 0 makes the selected entry's profile current, while 0 leaves the choice as
// it was and has the manager validate it. Both ways end a name edit still running in the list.
void CProfileDialog::Close(int result) {
    if (list && list->state == CBaseListBox::Renaming) {
        // The state is reset before EndEdit, so whatever ending the edit sets off no longer finds
        // the list renaming.
        list->state = CBaseListBox::Idle;
        if (CEditField* edit = list->GetEditField()) edit->EndEdit();
    }
    ProfileManager& manager = GetProfileManager();
    if (result != 0) {
        CListBoxBaseElement* entry = list ? list->GetSelectedItem() : nullptr;
        if (entry && !entry->text.empty()) {
            Profile* profile = SelectedProfile();
            // An entry whose record the manager no longer holds is still tried by its shown text.
            manager.SelectProfile(profile ? profile->m_wsName : entry->text);
        } else {
            manager.GetCurrentProfile();
        }
    } else {
        manager.ValidateCurrentProfile();
    }
    // If this stayed set, ListMayTakeInput would refuse every click at the next opening.
    inPlaceRename = false;
    EnableButtons(true);
    CXDialog::Close(result);
}

// Each entry carries the address of its profile record as userData; SelectedProfile and
// FinishNewEntry find profiles by comparing that address.
void CProfileDialog::FillList() {
    if (!list) return;
    list->ClearSelection();
    ProfileManager& manager = GetProfileManager();
    Profile* current = manager.GetCurrentProfile();
    for (auto& [name, profile] : manager.m_mapProfiles) {
        if (IsExtraProfileName(name)) continue;
        // A new entry is the last one, so with three items the current profile is at index 2. The
        // selection moves only when AddItem reports success.
        if (list->AddItem(name, &profile) && &profile == current) list->selected = list->GetItemCount() - 1;
    }
}

// The stored address is compared with the records in the map and not followed, so an entry whose
// record is gone gives null.
Profile* CProfileDialog::SelectedProfile() {
    CListBoxBaseElement* entry = list ? list->GetSelectedItem() : nullptr;
    if (!entry || !entry->userData) return nullptr;
    // Only a record the manager still holds: an entry never outlives its profile's map entry.
    for (auto& [name, profile] : GetProfileManager().m_mapProfiles)
        if (&profile == entry->userData) return &profile;
    return nullptr;
}

void CProfileDialog::EnableButtons(bool enabled) {
    for (const char* name : kProfilesButtons)
        if (CBaseGui* button = FindChild(name, true)) button->SetEnable(enabled);
}

// Called by the rename dialog as it closes. Null means the rename was cancelled: the entry keeps
// its text and record, and only the buttons come back.
void CProfileDialog::UpdateSelectedEntry(Profile* profile) {
    CListBoxBaseElement* entry = list ? list->GetSelectedItem() : nullptr;
    if (!entry) return;
    if (profile) {
        entry->userData = GetProfileManager().FindProfile(profile->m_wsName);
        entry->text = profile->m_wsName;
    }
    EnableButtons(true);
}

void CProfileDialog::OnNewClicked() {
    // With the default limit of 5, a count of 4 goes on and a count of 5 shows the notice instead.
    if (GetProfileManager().CountProfiles() >= ProfilesLimit()) {
        ShowMenuDialogNamed("max_profile_dialog");
        return;
    }
    CXDialog* named = MenuDialog("new_profile_dialog");
    // The separate dialog is used only if it exists and the parameter allows it. Otherwise a blank
    // entry is named in the list, and its text arrives through OnEntryEdited.
    if (named && GameParams().authorize_menu_behavior) {
        if (list) list->clicksEnabled = false;
        named->Show();
        return;
    }
    if (list) list->AddItemForRename();
}

void CProfileDialog::OnRenameClicked() {
    // A profile can only come from an entry of the list, so `list` is not null past this check.
    Profile* profile = SelectedProfile();
    if (!profile) return;
    if (auto* rename = dynamic_cast<CEditProfileDialog*>(MenuDialog("edit_profile_dialog"))) {
        list->clicksEnabled = false;
        // Must come before Show, which fills the text field from this profile.
        rename->SetProfile(profile);
        rename->Show();
        // They stay off while the name is edited; UpdateSelectedEntry turns them on again when the
        // rename dialog closes.
        if (rename->IsEnabled()) EnableButtons(false);
        return;
    }
    list->clicksEnabled = false;
    list->state = CBaseListBox::RenameRequested;
    // Tells OnEntryEdited that the accepted text renames the selected profile and does not name a
    // new one.
    inPlaceRename = true;
}

void CProfileDialog::OnDeleteClicked() {
    CXDialog* confirm = MenuDialog("delete_profile_confirm_dialog");
    // Without a confirmation dialog in the menu the delete goes ahead at once.
    if (!confirm) {
        DeleteSelectedProfile();
        return;
    }
    // No click may change the selection until the question is answered.
    if (list) list->clicksEnabled = false;
    confirm->Show();
}

// Removes only the list entry itself. The list reports the removal with notification 17, and
// OnEntryRemoved then deletes the profile while its entry is still selected. FillList has to wait
// until that is done.
void CProfileDialog::DeleteSelectedProfile() {
    ProfileManager& manager = GetProfileManager();
    // The last profile stays unless authorize_menu_behavior is set; in that case the new-profile
    // dialog below asks for a name.
    if (manager.CountProfiles() <= 1 && !GameParams().authorize_menu_behavior) return;
    if (!list) return;
    list->RemoveSelected();
    FillList();
    if (manager.CountProfiles() == 0)
        if (auto* named = dynamic_cast<CNewProfileDialog*>(MenuDialog("new_profile_dialog"))) {
            named->Show();
            named->ResetNameField();
            named->SetNameInputActive(true);
        }
    if (CBaseGui* button = FindChild("button_new", true)) button->SetEnable(true);
}

// `name` is used again after the main profile is gone, so it must not refer to that record's own
// m_wsName. For "Anna" the twin is "Anna.extra".
void CProfileDialog::RemoveProfileAndTwin(const std::wstring& name) {
    ProfileManager& manager = GetProfileManager();
    // The twin goes only with its main profile, and only this profile's own ("{name}.extra" exactly).
    if (!manager.RemoveProfile(name)) return;
    const std::wstring twin = name + L".extra";
    if (manager.m_mapProfiles.count(twin)) {
        manager.RemoveProfile(twin);
        return;
    }
    Profile unlisted;  // a twin folder that was not read as a profile goes all the same
    unlisted.m_wsName = twin;
    unlisted.RemoveFolder();
}

void CProfileDialog::OnEntryRemoved() {
    if (!list || !list->GetSelectedItem()) return;
    if (Profile* profile = SelectedProfile()) {
        // A copy, because the record and its name disappear in the removal.
        const std::wstring name = profile->m_wsName;
        RemoveProfileAndTwin(name);
    }
    list->selected = list->GetItemCount() > 0 ? 0 : -1;
}

// A rename needs the flag, a selected entry and a live profile. In any other case the text is
// taken as a new entry and read from the edit field, not from an entry.
void CProfileDialog::OnEntryEdited() {
    if (!list) return;
    CListBoxBaseElement* entry = list->GetSelectedItem();
    Profile* profile = SelectedProfile();
    if (inPlaceRename && entry && profile)
        FinishRenameInList(profile, entry->text);
    else
        FinishNewEntry(list->GetEditText());
}

// Each refusal asks the list for another edit and leaves inPlaceRename set, so the next accepted
// text comes back here. Only a completed rename clears it.
void CProfileDialog::FinishRenameInList(Profile* profile, const std::wstring& typed) {
    const std::wstring trimmed = TrimTrailingBlanks(typed);
    if (!IsAcceptableProfileName(typed)) {
        list->state = CBaseListBox::RenameRequested;
        return;
    }
    ProfileManager& manager = GetProfileManager();
    // Finding the profile itself is no clash: "Anna" accepted as "Anna" passes here, skips the
    // move below and simply ends the rename.
    if (Profile* found = manager.FindProfile(trimmed); found && found != profile) {
        list->state = CBaseListBox::RenameRequested;
        ShowMenuDialogNamed("profile_already_exist_dialog");
        return;
    }
    // A failed move leaves the old profile whole (CopyToNewName logged why); editing goes on.
    if (trimmed != profile->m_wsName && !Profile::CopyToNewName(profile->m_wsName, trimmed)) {
        list->state = CBaseListBox::RenameRequested;
        return;
    }
    // The move replaces the record, so `profile` is not used again and the new one is looked up by
    // name.
    UpdateSelectedEntry(manager.FindProfile(trimmed));
    inPlaceRename = false;
}

void CProfileDialog::FinishNewEntry(const std::wstring& typed) {
    // The list dropped the entry before it reported the accepted text.
    const std::wstring trimmed = TrimTrailingBlanks(typed);
    ProfileManager& manager = GetProfileManager();
    // A name already taken ends the entry here; no profile is made or altered.
    if (IsAcceptableProfileName(typed) && manager.FindProfile(trimmed)) return;
    Profile* made = IsAcceptableProfileName(typed) ? manager.AddProfile(trimmed, kProfilesStartRank) : nullptr;
    if (!made) {
        // A refused name (or one that could not be written) is edited on.
        list->AddItemForRename();
        // The refused text goes into the fresh entry, so the player corrects it and does not start
        // over.
        if (CListBoxBaseElement* entry = list->GetSelectedItem()) entry->text = typed;
        return;
    }
    FillList();
    // FillList selected the current profile; the selection now moves to the new one. That profile
    // becomes current only when the dialog closes with a result.
    for (int i = 0; i < list->GetItemCount(); ++i)
        if (list->GetItem(i)->userData == made) list->selected = i;
}

// The new-profile dialog has already made its profile current, so refilling the list also selects
// it.
void CProfileDialog::OnNewProfileDialogClosed() {
    FillList();
    if (CBaseGui* button = FindChild("button_new", true)) button->SetEnable(true);
}
