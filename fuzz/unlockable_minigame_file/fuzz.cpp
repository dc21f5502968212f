// Reads arbitrary text as the unlockable mini-game's data file. Nothing may crash, hang or leak.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/FuzzTarget.h"
#include "meta/extras/ExtraUnlockableMinigameCtrl.h"

CORVANE_FUZZ_TARGET(unlockable_minigame_file) {
    TExtraUnlockableMinigameParams params;
    std::string reason;
    size_t seen = 0;
    if (ParseUnlockableMinigameParams(std::string_view(reinterpret_cast<const char*>(data), size), params, &reason))
        seen = params.locked_controls.size() + params.win_minigame_random_dialogs.size() + params.minigame.location.size();
    return seen == 12345 ? 0 : 0;
}
