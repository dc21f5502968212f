/*
 * Passes the game's requests on to the notepad dialog, which is looked up at each call and not
 * stored between calls. The functions that are given a dialog cast it instead, so null or a dialog
 * of another class makes them do nothing or answer false.
 */
#include "dialogs/NotepadHooks.h"

#include "dialogs/GlobalHelpDialog.h"
#include "dialogs/NotepadFiles.h"
#include "player/Profile.h"
#include "player/ProfileManager.h"

namespace notepad {

void OpenNotes(CBaseGui* dialog) {
    if (auto* notepad = dynamic_cast<CGlobalHelpDialog*>(dialog)) notepad->OpenSection(NotepadNotes);
}

void OpenNotes() { OpenSection(NotepadNotes); }

void OpenSection(int section) {
    if (CGlobalHelpDialog* notepad = FindNotepadDialog()) notepad->OpenSection(section);
}

bool HasNotepadButton(CBaseGui* dialog) {
    auto* notepad = dynamic_cast<CGlobalHelpDialog*>(dialog);
    return notepad && notepad->hasNotepadButton;
}

void SetNotepadButtonFlag(CBaseGui* dialog) {
    auto* notepad = dynamic_cast<CGlobalHelpDialog*>(dialog);
    if (!notepad) return;
    notepad->notepadButtonShown = true;
    notepad->ApplyNotepadButtonVisibility();
}

void GivePages() {
    CGlobalHelpDialog* notepad = FindNotepadDialog();
    Profile* profile = GetProfileManager().GetCurrentProfile();
    if (!notepad || !profile) return;
    // Active part 1 reads the second pages file, and any other value reads the first.
    notepad->LoadPages(profile->GetActiveSaveLocation().m_nActivePart == 1 ? kNotepadSecondPagesFile : kNotepadPagesFile);
}

// The ids are simply the indexes: three pages give 0, 1 and 2, and without a notepad the list is
// empty.
std::vector<int> PageIds() {
    std::vector<int> ids;
    if (CGlobalHelpDialog* notepad = FindNotepadDialog())
        for (int page = 0; page < notepad->GetPageCount(); ++page) ids.push_back(page);
    return ids;
}

void RecordObject(const std::string& name) {
    if (CGlobalHelpDialog* notepad = FindNotepadDialog()) notepad->SetSubobjectFound(name);
}

}  // namespace notepad
