/*
 * Holds one program-wide flag, false until written through the reference.
 */
#include "minigames/shared/DeveloperDisplay.h"

bool& MiniGameDeveloperDisplay() {
    static bool shown = false;
    return shown;
}
