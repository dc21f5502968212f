// The buttons' per-frame flags: the hover taken by the first button under the mouse, a button
// hovered in this frame, and the names of the buttons clicked in this frame. The frame callback
// clears them at the start of every frame.
#pragma once
#include <string>
#include <vector>

bool& ButtonPressTaken();
bool& ButtonHovered();
std::vector<std::string>& ClickedButtonNames();
