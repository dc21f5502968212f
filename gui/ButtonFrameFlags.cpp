/*
 * Keeps the frame's shared flags as function-local statics; callers read and change the one stored
 * value through the returned reference.
 */
#include "gui/ButtonFrameFlags.h"

bool& ButtonPressTaken() {
    static bool taken = false;
    return taken;
}

bool& ButtonHovered() {
    static bool hovered = false;
    return hovered;
}

std::vector<std::string>& ClickedButtonNames() {
    static std::vector<std::string> names;
    return names;
}

int& FrameCursorKind() {
    static int kind = 0;
    return kind;
}

bool& FrameCursorShown() {
    static bool shown = true;
    return shown;
}
