// What the rest of the game asks of the notepad, for the program's hosts to forward: each finds
// "notepad_dialog" in the location interface and does nothing without it (or without a notepad
// there of the notepad's class).
#pragma once
#include <string>
#include <vector>

class CBaseGui;

namespace notepad {

// The notes section made current and rebuilt (the dialog given, or the location's notepad).
void OpenNotes(CBaseGui* dialog);
void OpenNotes();
void OpenSection(int section);
// The layout gave the dialog a "button_notepad" control.
bool HasNotepadButton(CBaseGui* dialog);
// The notepad button flag set and "button_notepad" shown.
void SetNotepadButtonFlag(CBaseGui* dialog);
// The pages of the player character being played read again.
void GivePages();
// Every page number the notepad read.
std::vector<int> PageIds();
// A world object the player pressed: the first sub-object of its name is found.
void RecordObject(const std::string& name);

}  // namespace notepad
