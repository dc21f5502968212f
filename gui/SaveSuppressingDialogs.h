// The names of the dialogs whose closing leaves a saved game inconsistent: while one of them is
// closing, the location's release does not save. Dialogs add their names when their layout is read.
#pragma once
#include <string>
#include <vector>

const std::vector<std::string>& SaveSuppressingDialogs();
// Adds the name once (a layout read again adds nothing new).
void AddSaveSuppressingDialog(const std::string& name);
// Tests start from an empty list.
void ClearSaveSuppressingDialogs();
