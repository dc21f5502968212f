// The difficulty presets; see DifficultyPresets.h.
#include "scenes/DifficultyPresets.h"

#include "player/ProfileOptions.h"

// Casting to int drops the fraction, so 59.9 seconds become 59. The map hint and map extra options
// are not carried in the record; ApplyDifficultyPreset sets them itself when it writes the custom
// kind back.
CustomDifficulty CustomDifficulty::FromOptions(const ProfileOptions& o) {
    CustomDifficulty c;
    c.tutorial = o.m_bTutorial;
    c.tutorialOnlySpecial = o.m_bTutorialOnlySpecial;
    c.activeTaskIndication = o.m_bActiveTaskIndication;
    c.sparklesOnActiveAreas = o.m_bSparklesOnActiveAreas;
    c.sparklesOnHiddenObjects = o.m_bSparklesOnHiddenObjects;
    c.hint = o.m_bHintEnabled;
    c.hintRechargeTime = static_cast<int>(o.m_fHintRechargeTime);
    c.skipPuzzle = o.m_bSkipEnabled;
    c.skipRechargeTime = static_cast<int>(o.m_fSkipRechargeTime);
    c.activeMorphIndication = o.m_bActiveMorphIndication;
    c.changeCursorOnActiveZone = o.m_bChangeCursorOnActiveZone;
    c.showHelpOnActiveZone = o.m_bShowHelpOnActiveZone;
    return c;
}

bool ApplyDifficultyPreset(ProfileOptions& o, int kind, float hintChargeTime, const CustomDifficulty& c) {
    // The range is checked before anything is written, so a refused kind leaves the options whole.
    if (kind < 0 || kind > 3) return false;
    if (kind == 3) {
        o.m_bTutorial = c.tutorial;
        o.m_bTutorialOnlySpecial = c.tutorialOnlySpecial;
        o.m_bSparklesOnActiveAreas = c.sparklesOnActiveAreas;
        o.m_bSparklesOnHiddenObjects = c.sparklesOnHiddenObjects;
        o.m_bHintEnabled = c.hint;
        o.m_fHintRechargeTime = static_cast<float>(c.hintRechargeTime);
        o.m_bSkipEnabled = c.skipPuzzle;
        o.m_fSkipRechargeTime = static_cast<float>(c.skipRechargeTime);
        o.m_bActiveTaskIndication = c.activeTaskIndication;
        // The record has no map hint value, so map hints follow the task indication switch.
        o.m_bMapHints = c.activeTaskIndication;
        o.m_bMapExtras = false;
        o.m_bActiveMorphIndication = c.activeMorphIndication;
        o.m_bChangeCursorOnActiveZone = c.changeCursorOnActiveZone;
        o.m_bShowHelpOnActiveZone = c.showHelpOnActiveZone;
        return true;
    }
    // Normal is the case where both flags are false.
    const bool easy = kind == 0;
    const bool hard = kind == 2;
    o.m_bTutorial = !hard;
    o.m_bTutorialOnlySpecial = false;
    o.m_bSparklesOnActiveAreas = easy;
    o.m_bSparklesOnHiddenObjects = easy;
    o.m_bHintEnabled = !hard;
    // With a hintChargeTime of 60, easy gets 60 and normal gets 120. Hard turns the hint off and
    // leaves the stored time alone. The skip recharge time is not changed by any of these three
    // kinds.
    if (easy) o.m_fHintRechargeTime = hintChargeTime;
    if (kind == 1) o.m_fHintRechargeTime = 2 * hintChargeTime;
    o.m_bSkipEnabled = !hard;
    o.m_bActiveTaskIndication = easy;
    o.m_bMapHints = easy;
    o.m_bMapExtras = easy;
    o.m_bActiveMorphIndication = true;
    o.m_bChangeCursorOnActiveZone = true;
    o.m_bShowHelpOnActiveZone = true;
    return true;
}
