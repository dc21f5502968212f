// The achievement list's lookups; see AchievementList.h.
#include "flow/AchievementList.h"

#include "core/EventManager.h"
#include "engine/files/GameLog.h"

const AchievementEntry* AchievementList::FindByName(const std::string& name) const {
    for (const AchievementEntry& entry : entries_)
        if (entry.name == name) return &entry;
    return nullptr;
}

int AchievementList::FindIdByName(const std::string& name) {
    if (const AchievementEntry* entry = FindByName(name)) return entry->id;
    if (missingLogged_.insert(name).second) LogGame("Achievement %s is not in the achievement list", name.c_str());
    return 0;
}

AchievementList& GetAchievementList() {
    static AchievementList list;
    return list;
}

int FindIdByName(const std::string& name) { return GetAchievementList().FindIdByName(name); }

void DropAchievementListeners(const void* tracker) {
    GetEventManager().RemoveListenersOf(reinterpret_cast<uintptr_t>(tracker));
}
