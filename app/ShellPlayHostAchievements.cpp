// The program's answers to location play about achievements: they reach the meta-game's award,
// tracker and popup queue.
#include "app/ShellPlayHost.h"
#include "flow/AchievementList.h"
#include "meta/achievements/AchievementManager.h"
#include "meta/achievements/AchievementPopupManager.h"
#include "meta/achievements/AwardAchievement.h"

// The identifier a world object stores is the achievement's award count.
bool ShellPlayHost::AwardStateAchievement(const std::string& name, int* id) {
    if (!::AwardAchievement(name)) return false;
    if (id) *id = FindIdByName(name);
    return true;
}

void ShellPlayHost::AwardAchievement(const std::string& name, int) { ::AwardAchievement(name); }

void ShellPlayHost::CountAchievementResource(const std::string& text) {
    GetAchievementManager().OnResourcesObtained(text);
}

bool ShellPlayHost::AchievementPopupUnderMouse() { return GetAchievementPopupManager().IsMouseOverPopup(); }
void ShellPlayHost::HideAchievementPopups() { GetAchievementPopupManager().HideAll(); }
void ShellPlayHost::ClearAchievementPopups() { GetAchievementPopupManager().ClearAll(); }
void ShellPlayHost::RefreshAchievementPopups() { GetAchievementPopupManager().RefreshAll(); }
