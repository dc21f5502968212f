// "profile_dialog" of the main menu: the list of the player profiles ("list_profiles", twins left
// out) with "button_new", "button_rename" and "button_delete"; OK makes the chosen profile current.
// New profiles are named in "new_profile_dialog" or in the list itself, renamed in
// "edit_profile_dialog" or in the list, and deleted after "delete_profile_confirm_dialog" asks.
#pragma once
#include "gui/XDialog.h"

class CBaseListBox;
class Profile;

class CProfileDialog : public CXDialog {
public:
    CBaseGui* Clone() override;
    bool LoadParams() override;
    void Show() override;
    void Update(float dt) override;
    void Close(int result) override;

    // The list anew from the profile manager, the current profile selected.
    void FillList();
    // The selected entry points at the profile of that name and shows it (a rename replaced the
    // record); the three buttons are enabled again.
    void UpdateSelectedEntry(Profile* profile);

    void OnNewClicked();
    void OnRenameClicked();
    void OnDeleteClicked();
    // The confirmed delete of the selected profile (with its twin).
    void DeleteSelectedProfile();
    // The list is about to remove its selected entry (notification 17).
    void OnEntryRemoved();
    // The list accepted an edit (notification 12): a rename in place, or a new entry named.
    void OnEntryEdited();
    void OnNewProfileDialogClosed();

    int listId = -1;
    CBaseListBox* list = nullptr;   // "list_profiles"
    bool inPlaceRename = false;     // a rename in the list runs

private:
    Profile* SelectedProfile();
    void EnableButtons(bool enabled);
    // The list takes clicks only while no dialog of its own stands over it and it is fully open.
    bool ListMayTakeInput();
    // A rename in the list: the typed name (trailing blanks left out) replaces the profile's.
    void FinishRenameInList(Profile* profile, const std::wstring& typed);
    // A new entry named in the list becomes a profile.
    void FinishNewEntry(const std::wstring& typed);
    void RemoveProfileAndTwin(const std::wstring& name);
};
