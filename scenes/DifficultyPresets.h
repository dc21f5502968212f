// The difficulty kinds a player picks before a new game (0 easy, 1 normal, 2 hard, 3 custom) and
// the settings each writes into the profile's options; custom takes the menu's own record.
#pragma once
#include <cstdint>

struct ProfileOptions;

// The twelve values the custom difficulty dialog edits, in its order.
struct CustomDifficulty {
    uint8_t tutorial = 1;
    uint8_t tutorialOnlySpecial = 0;
    uint8_t activeTaskIndication = 1;
    uint8_t sparklesOnActiveAreas = 1;
    uint8_t sparklesOnHiddenObjects = 1;
    uint8_t hint = 1;
    int hintRechargeTime = 90;  // whole seconds
    uint8_t skipPuzzle = 1;
    int skipRechargeTime = 90;  // whole seconds
    uint8_t activeMorphIndication = 1;
    uint8_t changeCursorOnActiveZone = 1;
    uint8_t showHelpOnActiveZone = 1;

    // The record of a profile's present settings (times cut to whole seconds).
    static CustomDifficulty FromOptions(const ProfileOptions& options);
};

// The custom difficulty dialog's name for the same record.
using DifficultySwitches = CustomDifficulty;

// Writes the settings of the kind's column; hintChargeTime is the game's "hint_charge_time".
// Kinds outside 0-3 change nothing and answer false.
bool ApplyDifficultyPreset(ProfileOptions& options, int kind, float hintChargeTime, const CustomDifficulty& custom);
