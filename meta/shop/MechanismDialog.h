// "MechanismDialog": the large picture of a mechanism the player has just found. "BTN_MECHANISM"
// opens the notepad's mechanisms section at it; "BTN_CLOSE" or a click released outside selects
// it in the notepad and sends the dialog flying into "NotepadBtn".
#pragma once
#include <string>

#include "dialogs/NotepadEntryDialog.h"

class CMechanismDialog : public CNotepadEntryDialog {
public:
    CBaseGui* Clone() override;
    void Update(float dt) override;
    bool LoadParams() override;

    // The data file (root "Data", "resources", entries "Mechanism" with "name" and
    // "sprite_dialog"), read once while no mechanism is held.
    bool LoadMechanisms(const std::string& path) { return ReadEntries(path, NotepadEntryKind::Mechanism); }
    bool HasMechanism(const std::string& mechanism) const { return HasEntry(mechanism); }
    void ShowMechanism(const std::string& mechanism) { ShowEntry(mechanism); }
    void OpenInJournal();
    void CloseToJournalButton();
    static void OnOpenInJournalClicked(uintptr_t sender, uintptr_t dialog);
    static void OnCloseClicked(uintptr_t sender, uintptr_t dialog);
};
