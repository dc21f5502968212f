// The descriptions the inventory reads for its items: the registry's description table, where an
// item is listed under its description's "type" and a world object under its "name".
#pragma once
#include <string>

struct THidingObjectDesc;

// The global object description of an item: the description of that name, else of that type; null
// for an empty name or none.
THidingObjectDesc* InventoryGlobalObject(const std::string& name);
// The description of exactly that name; null for an empty name or none.
THidingObjectDesc* InventoryGlobalObjectDesc(const std::string& name);
