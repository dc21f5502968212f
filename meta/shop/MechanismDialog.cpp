/*
 * Ends the dialog in one of two ways, by opening the notepad at the mechanism or by flying into
 * the notepad button.
 */
#include "meta/shop/MechanismDialog.h"

#include "dialogs/DialogHelpers.h"
#include "dialogs/GlobalHelpDialog.h"

namespace {
constexpr int kMechanismClickNote = 1;
}  // namespace

CBaseGui* CMechanismDialog::Clone() { return CloneDialogAs(this); }

bool CMechanismDialog::LoadParams() {
    LoadEntryParams(NotepadEntryKind::Mechanism);
    ListenToControl(GetControl("BTN_MECHANISM"), kMechanismClickNote, this, &CMechanismDialog::OnOpenInJournalClicked);
    ListenToControl(GetControl("BTN_CLOSE"), kMechanismClickNote, this, &CMechanismDialog::OnCloseClicked);
    return true;
}

// A true result from the base's update ends the dialog just as the close button does.
void CMechanismDialog::Update(float dt) {
    if (UpdateEntryDialog(dt)) CloseToJournalButton();
}

// The section is opened before the mechanism is selected in it, and the notepad is shown last.
// Without a notepad the dialog still closes.
void CMechanismDialog::OpenInJournal() {
    if (CGlobalHelpDialog* notepad = FindNotepadDialog()) {
        notepad->OpenSection(NotepadMechanisms);
        notepad->SelectMechanism(entryName);
        notepad->Show();
    }
    Close(1);
}

// Selects the mechanism without showing the notepad.
void CMechanismDialog::CloseToJournalButton() {
    if (CGlobalHelpDialog* notepad = FindNotepadDialog()) notepad->SelectMechanism(entryName);
    FlyIntoNotepadButton();
}

void CMechanismDialog::OnOpenInJournalClicked(uintptr_t, uintptr_t dialog) {
    ListenerOf<CMechanismDialog>(dialog)->OpenInJournal();
}

void CMechanismDialog::OnCloseClicked(uintptr_t, uintptr_t dialog) {
    ListenerOf<CMechanismDialog>(dialog)->CloseToJournalButton();
}
