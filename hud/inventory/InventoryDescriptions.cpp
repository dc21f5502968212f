/*
 * Passes the inventory's description lookups on to the object registry, answering an empty exact
 * name with null itself.
 */
#include "hud/inventory/InventoryDescriptions.h"

#include "world/ObjectLoading.h"

THidingObjectDesc* InventoryGlobalObject(const std::string& name) { return GetGlobalObject(name); }

THidingObjectDesc* InventoryGlobalObjectDesc(const std::string& name) {
    return name.empty() ? nullptr : GetDescriptionByName(name);
}
