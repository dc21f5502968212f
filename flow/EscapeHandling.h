// The Escape key's handling once the frame has read it: a dialog that Escape closes, else the
// current interface layout's rule (main menu: the exit dialog; location: the in-game menu;
// splash: back to the main menu).
#pragma once

// True when a dialog of the list that Escape belongs to is open.
bool IsEscapeClosableDialogOpen();
// Closes the first open dialog of the closing list; false when none was open.
bool CloseEscapeDialog();
// The whole handling; false when the current layout has no rule (the program then ends at once).
bool HandleEscapeKey();
