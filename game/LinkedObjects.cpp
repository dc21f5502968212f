// Linked-object and global-object queries of the location logic.
#include "game/LinkedObjects.h"

#include <algorithm>
#include <cstdlib>
#include <functional>

#include "data/LocationRecords.h"
#include "data/WorldObjectRecords.h"
#include "engine/util/HintDataStorage.h"
#include "flow/FlowGlobals.h"
#include "flow/GameControlCenter.h"
#include "game/BaseGame.h"
#include "game/GameWorldQueries.h"
#include "gui/BaseGui.h"
#include "gui/GuiHost.h"
#include "player/ProfileQueries.h"
#include "player/SaveLocation.h"
#include "player/SaveLocationOwner.h"
#include "player/SaveRecords.h"
#include "world/ObjectLoading.h"
#include "world/WorldObject.h"
#include "world/WorldObjectRegistry.h"

namespace {

// Empty pieces are left out, so "a;;b;" gives a and b, and an empty text gives nothing. A trailing
// separator puts start at the text's size, which find and substr still accept.
std::vector<std::string> SplitLinks(const std::string& text, char separator) {
    std::vector<std::string> out;
    size_t start = 0;
    while (start <= text.size()) {
        const size_t end = text.find(separator, start);
        const std::string piece = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!piece.empty()) out.push_back(piece);
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return out;
}

// Compares whole names: a link to "door2" does not name "door".
bool NamesObject(const TStateHidingObjDesc* state, const std::string& name) {
    if (!state) return false;
    const std::vector<std::string> links = SplitLinks(state->linked_objects, ';');
    return std::find(links.begin(), links.end(), name) != links.end();
}

// Declared ahead because ApplyLinks and PlayLinked call each other.
void PlayLinked(CWorldObject* object, CBaseGame* game, std::set<CWorldObject*>& playing);

// Plays the objects the current state links to (each after its own links); the object itself stays.
void ApplyLinks(CWorldObject* object, CBaseGame* game, std::set<CWorldObject*>& playing) {
    // Entered before any link is followed, so that a chain leading back here stops. Entries aren't
    // taken out again: if A links to B and C and both link to D, D is played once.
    playing.insert(object);
    const TStateHidingObjDesc* state = object->GetCurrentState();
    if (!state) return;
    // Copied, since the name is compared again after linked objects have been played.
    const std::string own = object->GetName();
    auto playOne = [&](const std::string& name, bool skipSameName) {
        CWorldObject* linked = GetWorldObjectRegistry().FindObjectInGame(name, game);
        if (!linked || (skipSameName && linked->GetName() == own)) return;
        // Two objects that link to each other don't set each other off: if A and B name one
        // another, playing A leaves B alone.
        if (NamesObject(linked->GetCurrentState(), own)) return;  // a link back
        if (playing.count(linked)) return;                       // a longer cycle
        PlayLinked(linked, game, playing);
    };
    // The lists are copied: playing a linked object may change the object's state.
    const std::string linkedText = state->linked_objects;
    const std::string castText = state->inventory_cast_obj;
    for (const std::string& name : SplitLinks(linkedText, ';')) playOne(name, true);
    // The same-name test is off for this list, but the object itself is still held back by the
    // playing set.
    for (const std::string& name : SplitLinks(castText, '|')) playOne(name, false);
}

void PlayLinked(CWorldObject* object, CBaseGame* game, std::set<CWorldObject*>& playing) {
    if (!object || !game) return;
    // The links come first because they are read from the current state, which IterateState may
    // change. For a chain A to B to C, the states are iterated in the order C, B, A.
    ApplyLinks(object, game, playing);
    if (CBaseGame* main = GetGameWorldQueries().MainGame()) main->ActionForObjects(object);
    object->IterateState(-1, false);
}

// Looks for objects that can still advance and follows their own links to the end of the chain.
// True means that the outputs were written, either with targets or with the name of a missing
// object; on false they are untouched, at deeper levels too.
bool FindTargets(const std::string& names, CWorldObject** outFirst, CWorldObject** outSecond, std::string* outMissing,
                 std::set<std::string>& seenTexts) {
    if (names.empty() || !outFirst || !outSecond || !outMissing) return false;
    // The set holds whole link texts, not object names. If "a;b" leads to "c" and "c" leads back
    // to "a;b", the second visit ends here.
    if (!seenTexts.insert(names).second) return false;  // a cycle of link texts
    std::vector<std::string> missing;
    std::vector<CWorldObject*> candidates;
    for (const std::string& name : SplitLinks(names, ';')) {
        std::vector<CWorldObject*> objects;
        if (!GetWorldObjectRegistry().CollectObjectsByDescriptionName(name, objects, nullptr)) {
            missing.push_back(name);
            continue;
        }
        for (CWorldObject* object : objects) {
            // An object in its last state is passed over: with three states, index 1 is taken and
            // index 2 is not. It isn't counted as missing either, so a list of such objects alone
            // gives false.
            if (!object || object->GetStateIndex() >= object->GetStateCount() - 1) continue;
            const TStateHidingObjDesc* state = object->GetCurrentState();
            // Objects sharing a state record are one candidate, so the second target differs in
            // state from the first. Objects without a current state are not merged.
            const bool sameState = std::any_of(candidates.begin(), candidates.end(), [state](CWorldObject* other) {
                const TStateHidingObjDesc* otherState = other->GetCurrentState();
                return state && otherState == state;  // one description's state: the same state
            });
            if (!sameState) candidates.push_back(object);
        }
    }
    auto followLinks = [&](CWorldObject* candidate) {
        const TStateHidingObjDesc* state = candidate->GetCurrentState();
        return state && !state->linked_objects.empty() && state->linked_objects != names &&
               FindTargets(state->linked_objects, outFirst, outSecond, outMissing, seenTexts);
    };
    if (!candidates.empty()) {
        *outFirst = candidates.front();
        // The recursion writes to the same outputs, so a successful one replaces the target found
        // here with a deeper one. When it fails, this level's target stands.
        if (followLinks(candidates.front())) return true;
        *outSecond = candidates.size() > 1 ? candidates[1] : nullptr;
        // The second candidate's links are tried only when the first one's lead nowhere. If they
        // succeed, both outputs come from that deeper level.
        if (*outSecond && followLinks(*outSecond)) return true;
        return true;
    }
    // Reached only when no name gave a candidate. Just the first missing name is reported, with
    // both targets null.
    if (!missing.empty()) {
        *outMissing = missing.front();
        *outFirst = nullptr;
        *outSecond = nullptr;
        return true;
    }
    return false;
}

// The held global objects: the current player's inventory items of the active saved location.
const std::vector<Item>* HeldGlobalObjects() {
    // The pointer leads into the saved state, so the callers copy the list before they search.
    SaveLocationOwner* profile = GetProfileQueries().CurrentProfile();
    if (!profile) return nullptr;
    return &profile->GetActiveSaveLocation().GetLocationState(g_nCurrentPlayer).items;
}

}  // namespace

void PlayLinkedObject(CWorldObject* object, CBaseGame* game) {
    // Each outer call starts with an empty set, so an object played once can be played again by
    // the next call.
    std::set<CWorldObject*> playing;
    PlayLinked(object, game, playing);
}

void ApplyLinkedObjects(CWorldObject* object, CBaseGame* game) {
    // Unlike PlayLinkedObject, this neither iterates the object's own state nor calls
    // ActionForObjects for it.
    if (!object || !game) return;
    std::set<CWorldObject*> playing;
    ApplyLinks(object, game, playing);
}

bool FindLinkedTargets(const std::string& names, CWorldObject** outFirst, CWorldObject** outSecond,
                       std::string* outMissing) {
    std::set<std::string> seenTexts;
    return FindTargets(names, outFirst, outSecond, outMissing, seenTexts);
}

int EffectiveItemState(const Item& item, int gameNumber) {
    // Without a control centre the state stored in the item is taken as it is.
    if (!g_pGameControlCenter) return item.stateIndex;
    return g_pGameControlCenter->GetExpectedObjectState(item.name, item.stateIndex, gameNumber);
}

// One fitting item is enough. It must be of the type in mode_param and, when mode_param2 isn't
// empty, be in one of the states listed there: "1|3" accepts an item whose effective state is 3
// but not one in state 2.
bool IsDragTargetFor(const TStateHidingObjDesc* state, std::vector<Item>& items, int gameNumber) {
    if (!state || state->mode != "ActiveDrag") return false;
    for (Item& item : items) {
        const THidingObjectDesc* desc = GetDescriptionByName(item.name);
        if (!desc || !DescriptionTypeIs(desc, state->mode_param)) continue;
        if (state->mode_param2.empty()) return true;
        const int effective = EffectiveItemState(item, gameNumber);
        for (const std::string& piece : SplitLinks(state->mode_param2, '|'))
            if (CBaseGame::ParamNumber(piece) == effective) return true;
    }
    return false;
}

// Gives one entry for each fitting pair of held item and object, so an object can appear several
// times. The output is emptied first and stays empty without a registry entry or a profile.
void CollectGlobalObjectUses(std::vector<GlobalObjectUse>& out, CBaseGame* game, bool firstOnly) {
    out.clear();
    GameEntry* entry = game ? GetWorldObjectRegistry().GetGameEntry(game) : nullptr;
    const std::vector<Item>* held = HeldGlobalObjects();
    if (!entry || !held) return;
    // Copied: the registry entry's list is not touched while the sources are searched.
    const std::vector<Item> items = *held;
    const std::vector<CWorldObject*> objects = entry->objects.keys();
    for (const Item& item : items) {
        const THidingObjectDesc* global = GetDescriptionByType(item.name);
        if (!global) continue;
        for (CWorldObject* object : objects) {
            const THidingObjectDesc* desc = object ? object->GetDescription() : nullptr;
            if (!desc || desc->decorate) continue;
            // An item made of parts counts only when enough are held: with inventory_max_parts 3,
            // a count of 2 is passed over.
            if (global->inventory_max_parts > item.count) continue;
            if (!CGameControlCenter::IsGlobalObjectUsable(desc->type, item.name)) continue;
            if (!object->CurrentStateHasEvent(item.name)) continue;
            GlobalObjectUse use;
            use.globalObject = item.name;
            use.game = game;
            // Kind 2 points at the visible object itself. Kind 1 stands for a hidden object and
            // points at the source that FindSwapSource or FindVisibilitySource gives for it.
            if (object->IsVisible()) {
                use.kind = 2;
                use.object = object;
            } else {
                CWorldObject* source = game->FindSwapSource(object);
                if (!source) {
                    CWorldObject* visibility = game->FindVisibilitySource(object);
                    const TStateHidingObjDesc* state = visibility ? visibility->GetCurrentState() : nullptr;
                    // The visibility source is accepted only if its current state has a nonzero
                    // number in mode_param2; otherwise the hidden object yields no entry.
                    if (state && CBaseGame::ParamNumber(state->mode_param2) != 0) source = visibility;
                }
                if (!source) continue;
                use.kind = 1;
                use.object = source;
            }
            out.push_back(use);
            if (firstOnly) return;
        }
    }
}

// The counterpart of CollectGlobalObjectUses for items in inventory groups. They have no world
// object, so the state is taken from the description by index, and an entry carries the item's
// name instead of an object.
void CollectInventoryGlobalUses(std::vector<GlobalObjectUse>& out, std::vector<std::vector<Item>*>& groups,
                                int gameNumber, bool firstOnly) {
    out.clear();
    const std::vector<Item>* held = HeldGlobalObjects();
    if (!held) return;
    const std::vector<Item> globals = *held;
    for (std::vector<Item>* group : groups) {
        if (!group) continue;
        for (const Item& item : *group) {
            const THidingObjectDesc* desc = GetDescriptionByName(item.name);
            if (!desc || desc->decorate) continue;
            const int stateIndex = EffectiveItemState(item, gameNumber);
            // The index comes from the item or the control centre and may not fit this
            // description, so it is checked before use.
            if (stateIndex < 0 || stateIndex >= static_cast<int>(desc->states.size())) continue;
            const TStateHidingObjDesc& state = desc->states[static_cast<size_t>(stateIndex)];
            for (const Item& global : globals) {
                const THidingObjectDesc* globalDesc = GetDescriptionByType(global.name);
                if (!globalDesc || globalDesc->inventory_max_parts > global.count) continue;
                if (!CGameControlCenter::IsGlobalObjectUsable(desc->type, global.name)) continue;
                if (!HasEvent(&state, global.name)) continue;
                GlobalObjectUse use;
                use.kind = 2;
                use.globalObject = global.name;
                use.itemName = item.name;
                use.gameNumber = gameNumber;
                out.push_back(use);
                if (firstOnly) return;
            }
        }
    }
}

// A depth-first search along the graph's directed edges. A name reaches itself even when it isn't
// in the graph. Pass an empty visited set: names already in it are not entered again, so leftovers
// from an earlier search can hide a path.
bool IsReachable(const std::string& from, const std::string& to,
                 const std::map<std::string, std::vector<std::string>>& graph, std::set<std::string>& visited) {
    if (from == to) return true;
    // Marked before its neighbours are searched, which is what ends the recursion on a cycle.
    visited.insert(from);
    auto node = graph.find(from);
    if (node == graph.end()) return false;
    for (const std::string& next : node->second)
        if (!visited.count(next) && IsReachable(next, to, graph, visited)) return true;
    return false;
}

// Adds to the three sets without clearing them, so results from several calls can be gathered.
void CollectSubLocationGameSets(std::set<int>& subGameNumbers, std::set<int>& miniWindowGames,
                                std::set<int>& locationGames) {
    TSubLocation* sub = g_pCurrentSubLocation;
    if (!sub) return;
    std::set<int> seen;
    for (const TGame& game : sub->Games) {
        // Comes before the duplicate test, so the mini windows and the sub_game mark of each
        // record count, even when its number repeats.
        for (const TSubGameDesc& record : game.subgames)
            if (record.mini_window) miniWindowGames.insert(record.game);
        if (game.sub_game) subGameNumbers.insert(game.n);
        if (!seen.insert(game.n).second) continue;  // the first game of each number decides
        // Number 149 is taken and 150 is not. If the first game of a number isn't of type 0, a
        // later one of type 0 doesn't make up for it.
        if (game.game_type == 0 && game.n < 150) locationGames.insert(game.n);
    }
}

void CollectGameSubGameSets(int n, std::set<int>& subGameNumbers, std::set<int>& miniWindowGames) {
    TSubLocation* sub = g_pCurrentSubLocation;
    if (n == 0 || !sub || static_cast<int>(sub->Games.size()) < n) return;
    std::map<int, const TGame*> locationGames;
    // The type is tested before duplicates are dropped, unlike in CollectSubLocationGameSets, so
    // the first game of type 0 stands for its number. emplace keeps that first entry.
    for (const TGame& game : sub->Games)
        if (game.game_type == 0 && game.n < 150) locationGames.emplace(game.n, &game);
    const TGame* chosen = nullptr;
    // The number is tried first and only then taken as a position in the list. With five games, n
    // = 5 passes the check above but can match by number only, since position 5 doesn't exist.
    if (auto found = locationGames.find(n); found != locationGames.end())
        chosen = found->second;
    else if (n < static_cast<int>(sub->Games.size()))
        chosen = &sub->Games[static_cast<size_t>(n)];
    if (!chosen) return;
    for (const TSubGameDesc& record : chosen->subgames)
        if (record.mini_window) miniWindowGames.insert(record.game);
    if (chosen->sub_game) subGameNumbers.insert(chosen->n);
}

void CollectIterateGuiItems(const TStateHidingObjDesc* state, std::vector<std::string>& out) {
    out.clear();
    if (!state) return;
    for (const TIterateGuiItemCast& item : state->iterate_gui_item_list) out.push_back(item.ctrl_cast);
    // The single field is used only when the list has no entries; the two are not combined.
    if (out.empty() && !state->iterate_gui_item.empty()) out.push_back(state->iterate_gui_item);
}

void ShowNamedControls(const std::vector<std::string>& names) {
    for (const std::string& name : names) {
        CBaseGui* control = GetGuiHost().FindGuiObject(name);
        // A control that is already both visible and enabled is skipped, so its setters aren't
        // called again. If either is off, both are set.
        if (!control || (control->IsVisible() && control->IsEnabled())) continue;
        control->SetVisible(true);
        control->SetEnable(true);
    }
}

bool HasEvent(const TStateHidingObjDesc* state, const std::string& name) {
    if (!state) return false;
    const std::vector<std::string> names = SplitLinks(state->event, '|');
    return std::find(names.begin(), names.end(), name) != names.end();
}

// The delimiter is a set of characters, each of which separates. Empty pieces are dropped, so
// "10,,20" with "," gives 10 and 20, and pieces after the second are ignored. With fewer than two
// pieces or no delimiter the result is (0, 0).
void ParseVector2(engVector& out, const std::string& text, const char* delimiter) {
    out = engVector{0.0f, 0.0f};
    if (!delimiter || !*delimiter) return;
    std::vector<std::string> pieces;
    size_t start = 0;
    for (;;) {
        const size_t end = text.find_first_of(delimiter, start);
        const std::string piece = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!piece.empty()) pieces.push_back(piece);
        if (end == std::string::npos) break;
        start = end + 1;
    }
    if (pieces.size() < 2) return;
    // strtod gives 0 for text that doesn't start with a number, so a bad piece zeroes its own
    // coordinate only.
    out.x = static_cast<float>(std::strtod(pieces[0].c_str(), nullptr));
    out.y = static_cast<float>(std::strtod(pieces[1].c_str(), nullptr));
}
