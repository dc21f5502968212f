/*
 * Loads the entry view as a dossier, hooks its two buttons and hands the entry to the notepad when
 * it ends. The close button and Update, once UpdateEntryDialog reports true, share SendToNotepad;
 * the notepad button takes its own path and closes at once with result 1.
 */
#include "dialogs/DossierDialog.h"

#include "dialogs/DialogHelpers.h"
#include "dialogs/GlobalHelpDialog.h"

namespace {
constexpr int kDossierClickNote = 1;
}  // namespace

CBaseGui* CDossierDialog::Clone() { return CloneDialogAs(this); }

bool CDossierDialog::LoadParams() {
    LoadEntryParams(NotepadEntryKind::Dossier);
    ListenToControl(GetControl("BTN_DOSSIER"), kDossierClickNote, this, &CDossierDialog::OnOpenNotepadClicked);
    ListenToControl(GetControl("BTN_CLOSE"), kDossierClickNote, this, &CDossierDialog::OnCloseClicked);
    return true;
}

void CDossierDialog::Update(float dt) {
    if (UpdateEntryDialog(dt)) SendToNotepad();
}

void CDossierDialog::SendToNotepad() {
    if (CGlobalHelpDialog* notepad = FindNotepadDialog()) notepad->SelectDossier(entryName);
    FlyIntoNotepadButton();
}

void CDossierDialog::OnCloseClicked(uintptr_t, uintptr_t dialog) { ListenerOf<CDossierDialog>(dialog)->SendToNotepad(); }

void CDossierDialog::OnOpenNotepadClicked(uintptr_t, uintptr_t dialog) {
    auto* self = ListenerOf<CDossierDialog>(dialog);
    if (CGlobalHelpDialog* notepad = FindNotepadDialog()) {
        notepad->OpenSection(NotepadDossiers);
        // SelectDossier just moves the index; the picture follows from the refresh that Show leads
        // to.
        notepad->SelectDossier(self->entryName);
        notepad->Show();
    }
    self->Close(1);
}
