// Operations on an inventory list (the items of a player character's LocationState). Items are
// matched by their whole name, byte for byte. Removing or replacing an item sends game event 35
// with its name.
#pragma once
#include <string>
#include <vector>

#include "player/SaveRecords.h"

using ItemList = std::vector<Item>;

Item* FindItem(ItemList& list, const std::string& name);
const Item* FindItem(const ItemList& list, const std::string& name);
// An item of that name gets amount more units and data appended to its data list. Otherwise a
// new item is inserted before index position (appended when position is outside the list), with
// count initialCount, or amount when initialCount is -1.
void AddItem(ItemList& list, const std::string& name, int position, int initialCount, int originKind,
             int originGame, int amount, const std::string& data);
// Takes one unit of the first item of that name: a reserved unit first, else one of its count;
// an item left with no units, or any item when removeWhole is set, leaves the list.
void RemoveItemUnit(ItemList& list, const std::string& name, bool removeWhole);
void RemoveItemUnitExact(ItemList& list, const std::string& name);
// Replaces item oldName in place by a new item newName (count initialCount, or 1 for -1); false
// when there is no item oldName.
bool ReplaceItem(ItemList& list, const std::string& oldName, const std::string& newName, int initialCount,
                 int originKind, int originGame);
// With more than bound items, every item of that name moves to the end; the others keep order.
void MoveItemToEnd(ItemList& list, const std::string& name, int bound);
