// The play host's notepad hooks, each forwarded to the notepad of the dialogs library.
#include "app/ShellPlayHost.h"
#include "dialogs/NotepadHooks.h"

void ShellPlayHost::OpenNotepadNotes(CBaseGui* dialog) { notepad::OpenNotes(dialog); }
void ShellPlayHost::OpenNotepadHelpSection(int section) { notepad::OpenSection(section); }
bool ShellPlayHost::NotepadSecondButtonByte(CBaseGui* dialog) { return notepad::HasNotepadButton(dialog); }
void ShellPlayHost::SetNotepadButtonFlag(CBaseGui* dialog) { notepad::SetNotepadButtonFlag(dialog); }
void ShellPlayHost::GiveNotepadPages() { notepad::GivePages(); }
std::vector<int> ShellPlayHost::NotepadPageIds() { return notepad::PageIds(); }
