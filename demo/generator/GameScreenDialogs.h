// What the game screen's dialogs of the rooms' and the attic's games share: the "OK" button that
// closes a dialog with its confirming result.
#pragma once
#include <string>

namespace demo {

// The "OK" button (id 1, 200 x 44, 60 in from the dialog's left) of a dialog's layout, its top `y`
// below the dialog's top.
std::string GameScreenDialogOkButton(int y);

}  // namespace demo
