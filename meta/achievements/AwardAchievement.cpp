// The award of an achievement; see AwardAchievement.h.
#include "meta/achievements/AwardAchievement.h"

#include <cstdio>

#include "flow/AchievementList.h"
#include "meta/achievements/AchievementPopupManager.h"
#include "player/ProfileQueries.h"
#include "player/SaveLocationOwner.h"

bool AwardAchievement(const std::string& name, bool) {
    AchievementList& list = GetAchievementList();
    if (!list.Increment(name)) return false;
    // The count as Increment left it (the table has not seen it yet).
    AchievementEntry* entry = list.FindByName(name);
    if (!entry) return false;
    const int count = entry->count;
    ProfileQueries& profiles = GetProfileQueries();
    if (SaveLocationOwner* profile = profiles.CurrentProfile()) {
        profile->SetSaveValue(name, count);
        char line[512];
        std::snprintf(line, sizeof line, "Achievement added: %s n:%d", name.c_str(), count);
        profiles.WriteSaveTrace(line);
    }
    GetAchievementPopupManager().PostAchievement(entry);
    return true;
}
