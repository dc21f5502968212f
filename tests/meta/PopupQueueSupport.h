// What the popup tests share: the popup queue brought back to its state after construction (no
// popups, both stacks empty, no movie, nothing held, nothing announced).
#pragma once
#include "meta/achievements/AchievementPopupManager.h"

inline void ResetPopupQueue() {
    AchievementPopupManager& m = GetAchievementPopupManager();
    m.ClearAll();
    m.stacks.clear();
    m.stacks[AchievementPopupManager::kAchievementStack];
    m.stacks[AchievementPopupManager::kResourceStack];
    m.movieActive = false;
    m.holdThisFrame = false;
    m.universalShown.clear();
    m.taskEntriesPending = nullptr;
}
