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
