// "DossierDialog": the large picture of a dossier the player has just found. "BTN_DOSSIER" opens
// the notepad at it; "BTN_CLOSE" or a click outside selects it in the notepad and sends the
// dialog flying into "NotepadBtn".
#pragma once
#include "dialogs/NotepadEntryDialog.h"

class CDossierDialog : public CNotepadEntryDialog {
public:
    CBaseGui* Clone() override;
    void Update(float dt) override;
    bool LoadParams() override;

    // The data file (root "Dossiers", entries "Dossier" with "name" and "sprite_dialog"), read once.
    bool LoadEntries(const std::string& path) { return ReadEntries(path, NotepadEntryKind::Dossier); }
    void SendToNotepad();
    static void OnOpenNotepadClicked(uintptr_t sender, uintptr_t dialog);
    static void OnCloseClicked(uintptr_t sender, uintptr_t dialog);
};
