// Queries over the location's objects that the object actions, the hint search and the developer
// game list ask: playing an object through its links, the objects a link list names, whether a
// drag target takes an inventory item, where the held inventory objects can be used, reachability
// in an object graph, the game sets of the developer list, and small readers of configuration
// texts. None keeps state of its own.
#pragma once
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/util/engVector.h"

class CBaseGame;
class CWorldObject;
class HintDataStorage;
struct Item;
struct TStateHidingObjDesc;

// A place a held global object (an item of the player's inventory) can be used.
struct GlobalObjectUse {
    int kind = 0;  // 1 through the visible source of a hidden object, 2 the object itself
    std::string globalObject;
    CWorldObject* object = nullptr;
    std::string itemName;
    int value = 0;
    std::string text;
    int first = -1;
    int second = -1;
    CBaseGame* game = nullptr;
    int gameNumber = -1;
    int last = -1;
};

// Advances the object by one state after playing its linked objects first (depth first). A link
// back to an object already being played on this call is skipped, so every cycle ends.
void PlayLinkedObject(CWorldObject* object, CBaseGame* game);
// The same walk for the objects the current state links to, leaving the object itself where it is.
void ApplyLinkedObjects(CWorldObject* object, CBaseGame* game);
// The objects that the names (";"-separated) point at: the first and second not yet finished
// candidates (following their own links first), or the first name with no object.
bool FindLinkedTargets(const std::string& names, CWorldObject** outFirst, CWorldObject** outSecond,
                       std::string* outMissing);
// An "ActiveDrag" state accepts one of the items of its "mode_param" type (in one of the states
// "mode_param2" lists, when it lists any).
bool IsDragTargetFor(const TStateHidingObjDesc* state, std::vector<Item>& items, int gameNumber);
// The objects of the game on which a held global object can be used now: a visible object (kind
// 2), or the visible swap or visibility source of a hidden one (kind 1). `out` is emptied first;
// with firstOnly the search stops at the first use.
void CollectGlobalObjectUses(std::vector<GlobalObjectUse>& out, CBaseGame* game, bool firstOnly);
// The inventory items of the groups, in their saved states for the game number, on which a held
// global object can be used now (kind 2, with the item's name and the game number). `out` is
// emptied first; with firstOnly the search stops at the first use.
void CollectInventoryGlobalUses(std::vector<GlobalObjectUse>& out, std::vector<std::vector<Item>*>& groups,
                                int gameNumber, bool firstOnly);
bool IsReachable(const std::string& from, const std::string& to,
                 const std::map<std::string, std::vector<std::string>>& graph, std::set<std::string>& visited);
void CollectSubLocationGameSets(std::set<int>& subGameNumbers, std::set<int>& miniWindowGames,
                                std::set<int>& locationGames);
// The mini-window games and the sub-game number of one location game of the current sub-location
// (by number, else by position), added to the sets.
void CollectGameSubGameSets(int n, std::set<int>& subGameNumbers, std::set<int>& miniWindowGames);
// The names of the state's "iterate_gui_item_list" in order, else its "iterate_gui_item" when not
// empty; `out` is emptied first.
void CollectIterateGuiItems(const TStateHidingObjDesc* state, std::vector<std::string>& out);
// Every named control that exists and is hidden or disabled is made visible and enabled.
void ShowNamedControls(const std::vector<std::string>& names);
// The state's event names ("event" cut at "|") hold one equal to `name`, byte for byte.
bool HasEvent(const TStateHidingObjDesc* state, const std::string& name);
// "x<delimiter>y" into out; (0, 0) with fewer than two pieces.
void ParseVector2(engVector& out, const std::string& text, const char* delimiter);
// The item's state index corrected by the saved state tables of the game and of the global entry.
int EffectiveItemState(const Item& item, int gameNumber);
