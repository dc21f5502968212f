// The program's error message; see ErrorMessage.h.
#include "app/ErrorMessage.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {
bool ErrorBoxEnvSet(const char* name) {
    // A variable that is set but empty counts as unset, so an empty DISPLAY does not pass for a
    // display.
    const char* value = std::getenv(name);
    return value && *value;
}
}  // namespace

bool ErrorBoxAvailable() {
    if (const char* driver = std::getenv("SDL_VIDEODRIVER");
        driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0))
        return false;
    return ErrorBoxEnvSet("DISPLAY") || ErrorBoxEnvSet("WAYLAND_DISPLAY");
}

void ShowErrorMessage(const std::string& text) {
    // SDL answers 0 when the box was shown. A box that fails falls through to the line on standard
    // error, so the text still comes out.
    if (ErrorBoxAvailable() && SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Error!", text.c_str(), nullptr) == 0)
        return;
    std::fprintf(stderr, "Error!: %s\n", text.c_str());
}
