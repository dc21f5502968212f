#include "hud/inventory/InventoryDescriptions.h"

#include "world/ObjectLoading.h"

THidingObjectDesc* InventoryGlobalObject(const std::string& name) {
    if (name.empty()) return nullptr;
    if (THidingObjectDesc* desc = GetDescriptionByName(name)) return desc;
    return GetDescriptionByType(name);
}

THidingObjectDesc* InventoryGlobalObjectDesc(const std::string& name) {
    return name.empty() ? nullptr : GetDescriptionByName(name);
}
