// The two dialogs of the main menu that ask for a profile's name: "new_profile_dialog" makes a
// profile (and, on a first start, takes the place of the profile the start made by itself) and
// "edit_profile_dialog" renames one. A name becomes a profile only when it is one safe folder name
// (IsAcceptableProfileName); until then "button_ok" stays disabled and Enter edits on.
#pragma once
#include <string>

#include "gui/XDialog.h"

class CEditField;
class Profile;

// What both name dialogs share: the name field "edit_profile", whose outside clicks accept the
// edit like Enter, and "button_ok", enabled exactly while the typed name may become a profile.
class CProfileNameDialog : public CXDialog {
public:
    bool LoadParams() override;
    void Update(float dt) override;

    // The typed name passes the profile-name test (trailing blanks left out for the test alone).
    bool IsProfileNameValid();
    // The field's text without its caret: the name as typed.
    std::wstring TypedName();
    // The field edits again, its caret at the end.
    void RestartEditing();
    // Enter in the field (notification 12): a valid name closes with a result, else editing goes on.
    virtual void OnEnter();

    CEditField* field = nullptr;     // "edit_profile"
    CBaseGui* okButton = nullptr;    // "button_ok"
};

class CNewProfileDialog : public CProfileNameDialog {
public:
    CBaseGui* Clone() override;
    bool LoadParams() override;
    void Close(int result) override;
    void Show() override;

    // The field shows the game's default player name and edits, its caret at the end.
    void ResetNameField();
    // Active: the field draws with its second font and the first keystroke (a character,
    // Backspace or a caret move) is taken as below; inactive: ordinary typing in the first font.
    void SetNameInputActive(bool active);
    void OnEnter() override;
    void OnEscape();
    // The first keystroke after the default name was offered: a character replaces the name, a
    // Backspace empties it, a caret move keeps it as ordinary text.
    void OnFirstCharacter();
    void OnFirstErase();
    void OnFirstCaretMove();

    bool firstKeystrokePending = false;

private:
    // Makes the typed name a profile; false (the dialog stays open) when it is taken or could
    // not be written.
    bool CreateTypedProfile();
    // The start-up made a profile by itself: the typed name takes its place, written before the
    // made one goes; the same name keeps it.
    bool ReplaceStartProfile(const std::wstring& startName);
    bool EndFirstKeystroke();
};

class CEditProfileDialog : public CProfileNameDialog {
public:
    CBaseGui* Clone() override;
    void Close(int result) override;
    void Show() override;

    // The profile the dialog renames (null: none); the profile dialog sets it before showing.
    void SetProfile(Profile* profile);
    Profile* EditedProfile();

private:
    std::wstring editedName_;  // the profile is looked up by name: a rename replaces the record
    bool hasProfile_ = false;
};
