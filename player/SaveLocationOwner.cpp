// The profile's award value store; see SaveLocationOwner.h.
#include "player/SaveLocationOwner.h"

#include "player/SaveLocation.h"

void SaveLocationOwner::SetSaveValue(const std::string& name, int value) {
    GetActiveSaveLocation().m_mapAchievements[name] = value;
}
