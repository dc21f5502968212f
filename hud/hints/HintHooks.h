// What the program asks of this folder's dialogs through its hosts: the sliding hint message read
// from a file, and the button that leads from an achievement popup to the list of achievements.
#pragma once
#include <string>

class CBaseGui;
class CXDialog;

// "hint_obj_dialog" reads the message file; false when the dialog is not a hint message or the
// file cannot be read.
bool LoadHintObjectDialog(CBaseGui* dialog, const std::string& file);

// Every achievement popup goes away, then "achievements_dialog" of the current layout is shown and
// returned; null (after the popups went) when the layout has none.
CXDialog* OnShowAchievementsDialogClicked();
