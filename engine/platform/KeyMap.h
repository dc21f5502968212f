// The table from SDL scancodes (physical key positions) to the Windows virtual-key numbers the game
// code compares against: 13 Enter, 27 Escape, 32 Space, 'A'..'Z', '0'..'9', 112.. F-keys, arrows ...
#pragma once

namespace platform {

// The virtual-key number of an SDL scancode, 0 for keys the game has no number for.
int VirtualKeyFromScancode(int scancode);

}  // namespace platform
