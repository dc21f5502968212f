// The interface's per-frame flags: the hover taken by the first button under the mouse, a button
// hovered in this frame, the names of the buttons clicked in this frame, and the cursor of the
// frame (its kind, 0 the normal one, and whether it is drawn at all). The frame callback resets
// them at the start of every frame.
#pragma once
#include <string>
#include <vector>

bool& ButtonPressTaken();
bool& ButtonHovered();
std::vector<std::string>& ClickedButtonNames();
int& FrameCursorKind();
bool& FrameCursorShown();
