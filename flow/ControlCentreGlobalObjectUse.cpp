// Whether a held global object may be used on an object of a given type.
#include <string>

#include "data/WorldObjectRecords.h"
#include "flow/GameControlCenter.h"
#include "player/ProfileQueries.h"
#include "player/SaveLocation.h"
#include "player/SaveLocationOwner.h"
#include "world/ObjectLoading.h"

// Decides whether a held object may be used on a target type. Its description is sought by name,
// then by type, and an unknown object is refused. Non-global objects pass; a global one passes if
// the save has no entry for it or its entry contains that type.
bool CGameControlCenter::IsGlobalObjectUsable(const std::string& typeName, const std::string& objectName) {
    const THidingObjectDesc* global = GetDescriptionByName(objectName);
    if (!global) global = GetDescriptionByType(objectName);
    if (!global) return false;
    if (!global->global_inventory_object) return true;
    SaveLocationOwner* profile = GetProfileQueries().CurrentProfile();
    if (!profile) return false;
    const auto& used = profile->GetActiveSaveLocation().m_mapUsedGlobalObjects;
    auto entry = used.find(objectName);
    return entry == used.end() || entry->second.count(typeName) != 0;
}
