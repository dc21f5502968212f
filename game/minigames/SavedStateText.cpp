/*
 * Tells whether a text is blank; null is settled before a string_view is built from it.
 */
#include "game/minigames/SavedStateText.h"

bool NothingSavedYet(const char* text) { return !text || NothingSavedYet(std::string_view(text)); }

bool NothingSavedYet(std::string_view text) {
    return text.find_first_not_of(" \t\r\n") == std::string_view::npos;
}
