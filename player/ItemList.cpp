/*
 * Works on a plain vector searched from the front, so the first item of a name is the one that
 * changes. Adding merges into an item already held instead of inserting a second one. Removal and
 * replacement announce the old name through the event manager, whose listeners may change the same
 * list, so no pointer or iterator into it is used after sending.
 */
#include "player/ItemList.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "core/EventManager.h"

namespace {
constexpr int kItemRemovedEvent = 35;

void SendItemRemoved(const std::string& name) {
    CEventManager& events = GetEventManager();
    events.PushMessageParam(name);
    events.SendMessage(1, kItemRemovedEvent, kAnySender);
}

// Added in 64 bits and clamped, so INT_MAX plus 1 stays INT_MAX instead of overflowing.
int ItemCountPlus(int count, int amount) {
    return static_cast<int>(std::clamp<int64_t>(int64_t{count} + amount, INT_MIN, INT_MAX));
}
}  // namespace

Item* FindItem(ItemList& list, const std::string& name) {
    auto it = std::find_if(list.begin(), list.end(), [&](const Item& item) { return item.name == name; });
    return it == list.end() ? nullptr : &*it;
}

const Item* FindItem(const ItemList& list, const std::string& name) {
    return FindItem(const_cast<ItemList&>(list), name);
}

void AddItem(ItemList& list, const std::string& name, int position, int initialCount, int originKind,
             int originGame, int amount, const std::string& data) {
    // For a held item the position, initial count and origin arguments are ignored, and firstData
    // keeps its first value.
    if (Item* held = FindItem(list, name)) {
        held->count = ItemCountPlus(held->count, amount);
        held->dataList.push_back(data);
        return;
    }
    Item item;
    item.name = name;
    item.firstData = data;
    item.dataList = {data};
    item.count = initialCount != -1 ? initialCount : amount;
    item.originKind = originKind;
    item.originGame = originGame;
    bool inside = position >= 0 && static_cast<size_t>(position) < list.size();
    list.insert(inside ? list.begin() + position : list.end(), std::move(item));
}

void RemoveItemUnit(ItemList& list, const std::string& name, bool removeWhole) {
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->name != name) continue;
        // A reserved unit is used up before removeWhole is looked at: reserved 1, count 2 becomes
        // reserved 0, count 2, and no event is sent.
        if (it->reserved > 0) {
            --it->reserved;
            return;
        }
        it->count = ItemCountPlus(it->count, -1);
        if (it->count <= 0 || removeWhole) {
            // Copied because erase destroys the item, and sent afterwards so that listeners find
            // the list without it.
            std::string removed = it->name;
            list.erase(it);
            SendItemRemoved(removed);
            return;
        }
    }
}

void RemoveItemUnitExact(ItemList& list, const std::string& name) { RemoveItemUnit(list, name, true); }

bool ReplaceItem(ItemList& list, const std::string& oldName, const std::string& newName, int initialCount,
                 int originKind, int originGame) {
    Item* old = FindItem(list, oldName);
    if (!old) return false;
    size_t index = old - list.data();
    // A listener may change the list, so the item is found again by its place afterwards.
    SendItemRemoved(oldName);
    // If a listener shortened the list past this place, nothing is put in, but the answer is still
    // true because the old item was found.
    if (index >= list.size()) return true;
    Item item;
    item.name = newName;
    item.count = initialCount != -1 ? initialCount : 1;
    item.originKind = originKind;
    item.originGame = originGame;
    list[index] = std::move(item);
    return true;
}

void MoveItemToEnd(ItemList& list, const std::string& name, int bound) {
    // With bound 5, a list of 5 stays as it is and a list of 6 is reordered.
    if (static_cast<int64_t>(list.size()) <= bound) return;
    std::stable_partition(list.begin(), list.end(), [&](const Item& item) { return item.name != name; });
}
