// Using an inventory item held over the location: the objects its icon lies over, the use itself
// with its counts and units in the saved inventory, the removal of an item nothing needs any more,
// the wrong-use sounds and dialogs, and the combination of two items of the inventory panel.
#include <algorithm>
#include <map>

#include "core/EventManager.h"
#include "data/LocationRecords.h"
#include "data/WorldObjectRecords.h"
#include "engine/gfx/Sprite.h"
#include "flow/FlowGlobals.h"
#include "flow/GameControlCenter.h"
#include "flow/GameScreenLookups.h"
#include "flow/PlayHost.h"
#include "flow/SceneScroll.h"
#include "game/FindObject.h"
#include "game/GameWorldQueries.h"
#include "game/HintSearch.h"
#include "game/LocationHost.h"
#include "player/ItemList.h"
#include "player/ProfileQueries.h"
#include "player/SaveLocation.h"
#include "player/SaveLocationOwner.h"
#include "world/ObjectLoading.h"
#include "world/WorldObject.h"

namespace {

constexpr int kInvGameEventType = 1;
constexpr int kTakenElementDone = 5;
constexpr int kTakenObjectUsedUp = 6;
constexpr int kFoundForLocation = 14;
// Widens the icon on all four sides in InvIconOver: an icon at x 100 with width 50 reaches an
// object whose left edge lies below 170 and whose right edge lies above 80.
constexpr float kIconTolerance = 20.0f;
constexpr int kInvGuiMessageType = 0;
constexpr int kInvTakeNotification = 24;

// Points into the saved state itself, so changes made through the pointer change the current
// player's items. It is null without a current profile, and callers test for that.
ItemList* InvSavedItems() {
    SaveLocationOwner* profile = GetProfileQueries().CurrentProfile();
    return profile ? &profile->GetActiveSaveLocation().GetLocationState(g_nCurrentPlayer).items : nullptr;
}

// Whether the held item may be used on the object (by the object's type).
bool InvUsable(CWorldObject* object, const std::string& item) {
    // A null object, or one without a description, is asked about with an empty type.
    const THidingObjectDesc* desc = object ? object->GetDescription() : nullptr;
    return CGameControlCenter::IsGlobalObjectUsable(desc ? desc->type : std::string(), item);
}

// The use entries (object, game) of a state for an item.
std::vector<std::pair<std::string, int>> InvUseEntries(const TStateHidingObjDesc* state, const std::string& item) {
    std::vector<std::pair<std::string, int>> entries;
    InventoryCastTakes(state, item, &entries);
    return entries;
}

// A later state of the object (past the current one; "auto_play" states skipped when asked) lists
// the item.
bool InvLaterStateNeeds(CWorldObject* object, const std::string& item, bool skipAutoPlay) {
    const THidingObjectDesc* desc = object->GetDescription();
    if (!desc) return false;
    // The search starts one past the current index: at index 1 of four states it reads states 2
    // and 3. The clamp to 0 keeps a negative index from turning into a huge size_t, which would
    // skip the whole loop.
    for (size_t i = static_cast<size_t>(std::max(0, object->GetStateIndex() + 1)); i < desc->states.size(); ++i) {
        if (skipAutoPlay && desc->states[i].auto_play) continue;
        if (HintStateListsItem(&desc->states[i], item)) return true;
    }
    return false;
}

// The rectangle test of the icon against an object's active sprite, both in design units.
bool InvIconOver(CWorldObject* object, float ix, float iy, float iw, float ih, bool withMask) {
    Sprite* sprite = object->GetActiveSpriteState();
    if (!sprite) return false;
    const engVector* at = object->GetPosition();
    // The position marks the sprite's hot spot, so subtracting it gives the top left corner: x 300
    // with hotX 40 puts the left edge at 260.
    engVector origin{at->x - sprite->hotX, at->y - sprite->hotY};
    if (withMask) {
        const engVector mask = object->GetMaskPos();
        origin.x += mask.x;
        origin.y += mask.y;
    }
    const float t = kIconTolerance;
    return ix + iw + t > origin.x && ix - t < origin.x + sprite->GetWidth() && iy + ih + t > origin.y &&
           iy - t < origin.y + sprite->GetHeight();
}

}  // namespace

// Appends to `out` the objects under the icon that take the held item, highest layer first and,
// within a layer, the last listed first. InventoryUseOn is tried in that order, so the order
// decides which object gets the item. `force` skips only the test of the panel mode; a held item,
// an existing panel and a dragged icon are still required.
bool CFindObject::FindItemTargets(std::vector<CWorldObject*>& out, bool force) {
    PlayHost& play = GetPlayHost();
    const std::string item = play.HeldInventoryItem();
    if (item.empty() || !play.InventoryPanelExists()) return false;
    const int mode = play.InventoryPanelMode();
    if (!force && mode != 1 && mode != 3) return false;
    float ix = 0, iy = 0, iw = 0, ih = 0;
    if (!play.InventoryDraggedIcon(&ix, &iy, &iw, &ih)) return false;
    // Object positions are scene positions, so the scroll offset is added to the icon before the
    // two are compared.
    const engVector scroll = GetSceneScroll().offset;
    ix += scroll.x;
    iy += scroll.y;
    std::map<int, std::vector<CWorldObject*>, std::greater<int>> byLayer;
    for (CWorldObject* object : GetGameWorldQueries().ObjectsOfGame(this)) byLayer[object->layer].push_back(object);
    const size_t before = out.size();
    for (auto& [layer, objects] : byLayer) {
        for (auto it = objects.rbegin(); it != objects.rend(); ++it) {
            CWorldObject* object = *it;
            // This test comes before the item test, so an object can end the search without
            // listing the item itself. The resize drops what this call has added, including finds
            // from higher layers, and keeps what the caller already had in `out`.
            if (object->CurrentStateStopsTrace(item) && InvIconOver(object, ix, iy, iw, ih, false)) {
                out.resize(before);
                return false;
            }
            const TStateHidingObjDesc* state = object->GetCurrentState();
            if (!HintStateListsItem(state, item) || !InvUsable(object, item)) continue;
            // The mask offset counts for every object except the one being dragged.
            if (InvIconOver(object, ix, iy, iw, ih, object != GetDraggedObject())) out.push_back(object);
        }
    }
    return out.size() > before;
}

// Marks the item for removal only if the search finds no later state that needs it. States with
// auto_play are passed over for the used object but count for the others. With a null object, the
// others are simply all objects of the game.
void CFindObject::RemoveUsedItem(CWorldObject* object, const std::string& item) {
    if (object && InvLaterStateNeeds(object, item, true) && InvUsable(object, item)) return;
    for (CWorldObject* other : GetGameWorldQueries().ObjectsOfGame(this))
        if (other != object && InvLaterStateNeeds(other, item, false) && InvUsable(other, item)) return;
    GetPlayHost().MarkInventoryElementForRemoval(item);
}

// The use of the held item on one object; false while a cast still runs.
bool CFindObject::InventoryUseOn(CWorldObject* object, const std::string& item, float dt) {
    // The state is read without a null test, so the caller must have checked it, as
    // UseHeldInventoryItem does.
    const TStateHidingObjDesc* state = object->GetCurrentState();
    PlayHost& play = GetPlayHost();
    // Each call adds one frame's time until the required time is reached. With 1.0 required and a
    // dt of 0.25, four calls return false and the fifth goes on to the use.
    if (state->inventory_cast_move_time > 0 && object->castMoveTime < state->inventory_cast_move_time) {
        play.SetInventoryCasting(true);
        object->castMoveTime += dt;
        return false;
    }
    const THidingObjectDesc* desc = object->GetDescription();
    GetProfileQueries().WriteSaveTrace("InventoryObj: " + item + " used on: " + (desc ? desc->name : "unknown"));
    LocationHost& host = GetLocationHost();
    host.TutorialRecordFoundObject(desc ? desc->type : std::string());
    // The general sound stands in when the state has no sound of its own, and is also played when
    // that sound is a loop.
    if (state->sound_fx.empty() || state->loop_sound) host.PlaySound("use_inv_obj", "\"use_inv_obj\"");

    const THidingObjectDesc* global = GetDescriptionByName(item);
    // An item without a description, or with a count of zero or less, is good for one use.
    const int useLimit = global && global->inventory_use_cnt > 0 ? global->inventory_use_cnt : 1;
    int uses = 0;
    if (ItemList* items = InvSavedItems()) {
        Item* held = FindItem(*items, item);
        // The count lives in the saved item, so it carries over between uses. `uses` keeps this
        // use's number even after the count is set back below, and stays 0 without a profile or a
        // saved item.
        if (held) uses = ++held->useCount;
        // Runs before the object changes state, so its later states are counted from the one that
        // takes the item.
        RemoveUsedItem(object, item);
        if (global)
            for (const std::string& part : global->parts_names)
                if (FindItem(*items, part)) RemoveItemUnit(*items, part, false);
        // Looked up again because the removals above may have changed the list that the old
        // pointer leads into.
        held = FindItem(*items, item);
        if (held && uses >= useLimit) {
            // With a limit of 3, the third use takes one unit. If the item is still in the list,
            // its count restarts at 0 for the next unit; if not, the held element is closed and
            // the events go out.
            RemoveItemUnit(*items, item, false);
            held = FindItem(*items, item);
            if (held) held->useCount = 0;
            if (!held) {
                play.CloseTakenInventoryElement();
                CEventManager& events = GetEventManager();
                events.SendMessage(kInvGameEventType, kTakenElementDone, reinterpret_cast<EventSender>(this));
                events.SendMessage(kInvGameEventType, kTakenObjectUsedUp, reinterpret_cast<EventSender>(this));
                if (GetInterfaceKind() == 2)
                    events.SendMessage(kInvGameEventType, kFoundForLocation, reinterpret_cast<EventSender>(this));
                play.RefreshInventory();
            }
        }
    }
    for (const auto& [name, game] : InvUseEntries(state, item)) AddToNeedIterate(game, name, 0, false, true);

    // Both flags are copied before ActionForObjects runs, so the choice below follows the state
    // that took the item even if the object has moved on.
    const bool activate = state->active_obj;
    const bool iterate = state->iterate_obj;
    ActionForObjects(object);
    if (activate) object->active = true;
    if (iterate) object->IterateState(-1, false);
    // ProcessFound is the fallback for a state that asks neither to activate nor to iterate the
    // object.
    if (!activate && !iterate) ProcessFound(object, false, true);

    bool stillNeeded = InvLaterStateNeeds(object, item, false);
    for (CWorldObject* other : GetGameWorldQueries().ObjectsOfGame(this))
        stillNeeded = stillNeeded || (other != object && HintStateListsItem(other->GetCurrentState(), item));
    // Evaluated after the state change. A use that reached the limit needs no refresh here, since
    // the unit was already dealt with above.
    if (stillNeeded) {
        if (uses < useLimit) play.RefreshTakenInventoryElement();
    } else {
        if (uses == 0) play.CloseTakenInventoryElement();
        else if (uses != useLimit) play.RefreshTakenInventoryElement();
        play.MarkInventoryElementUsed(item, desc ? desc->name : std::string());
    }
    TestIterateObjects();
    return true;
}

// The frame's held item against the objects under its icon.
bool CFindObject::UseHeldInventoryItem(bool press) {
    PlayHost& play = GetPlayHost();
    const std::string item = play.HeldInventoryItem();
    if (item.empty()) return false;
    // Cleared on each call with a held item; InventoryUseOn sets it again while a cast is still
    // running.
    play.SetInventoryCasting(false);
    std::vector<CWorldObject*> candidates;
    FindItemTargets(candidates, false);
    const bool overInterface = IsCursorOverInterface(false);
    bool used = false;
    for (CWorldObject* object : candidates) {
        const TStateHidingObjDesc* state = object->GetCurrentState();
        if (!state || !object->IsEnabled() || overInterface) continue;
        // Without a press, only a state with inventory_cast_only_over takes the item, so holding
        // the icon over the object is enough there.
        if (!press && !state->inventory_cast_only_over) continue;
        if (!InvUsable(object, item)) continue;
        if (InventoryUseOn(object, item, lastFrameDt)) {
            used = true;
            break;
        }
        return false;  // the cast runs on
    }
    // One static slot shared by all CFindObject games; it may be null.
    CWorldObject* hovered = HoveredObject();
    if (!used && press) {
        if (overInterface || !hovered) {
            for (CWorldObject* object : GetGameWorldQueries().ObjectsOfGame(this)) {
                float ix = 0, iy = 0, iw = 0, ih = 0;
                if (play.InventoryDraggedIcon(&ix, &iy, &iw, &ih) && InvIconOver(object, ix, iy, iw, ih, false)) {
                    object->OpenWrongObjectDialog(item);
                    break;
                }
            }
        } else {
            hovered->OpenWrongObjectDialog(item);
        }
        // The sound is left out when the hovered object's current state does list the item, for
        // example when the object is merely disabled.
        const bool hoveredUses = hovered && HintStateListsItem(hovered->GetCurrentState(), item);
        if (!hoveredUses) {
            const bool overToolbar = play.PointOverToolbar(framePointer.x, framePointer.y);
            GetLocationHost().PlaySound(overToolbar ? "click_inv_obj" : "wrong_use_inv_obj",
                                        "overToolbar ? \"click_inv_obj\" : \"wrong_use_inv_obj\"");
        }
        // Stands outside the sound test, so a press that used nothing closes the held element
        // either way.
        play.CloseTakenInventoryElement();
    }
    return used;
}

// Init calls this for games that take listeners. The listener carries `this` as its data, the same
// value the destructor passes to RemoveListenersOf. Without an "inventory" control nothing is
// registered.
void CFindObject::RegisterInventoryCombination() {
    CBaseGui* panel = FindToolbarControl("inventory");
    if (!panel) return;
    GetEventManager().AddListener(kInvGuiMessageType, kInvTakeNotification, reinterpret_cast<EventSender>(panel),
                                  reinterpret_cast<uintptr_t>(this),
                                  [](uintptr_t, uintptr_t data) { reinterpret_cast<CFindObject*>(data)->TestInventoryCombination(); },
                                  true);
}

bool CFindObject::TestInventoryCombination() {
    GameWorldQueries& world = GetGameWorldQueries();
    // Gives way to another additional game whose field is shown, so one notification is not
    // handled by both.
    if (CBaseGame* parallel = world.AdditionalGame(); parallel && parallel != this && world.GameFieldShown(parallel))
        return false;
    PlayHost& play = GetPlayHost();
    const std::string taken = play.HeldInventoryItem();
    const std::string under = play.InventoryElementUnderPointer();
    const THidingObjectDesc* t = taken.empty() ? nullptr : GetDescriptionByName(taken);
    const THidingObjectDesc* e = under.empty() ? nullptr : GetDescriptionByName(under);
    if (!t || !e) return false;
    // It is enough that one item names the other. Neither name can be empty here, so an item with
    // an empty inventory_combi matches nothing.
    const bool combines = t->inventory_combi == under || e->inventory_combi == taken;
    if (!combines) {
        GetLocationHost().PlaySound("click_inv_obj", "\"click_inv_obj\"");
        return false;
    }
    // The result named by the item under the pointer wins; the held item's result is used only
    // when that one is empty.
    const std::string result = e->combi_result.empty() ? t->combi_result : e->combi_result;
    if (ItemList* items = InvSavedItems()) {
        RemoveItemUnit(*items, taken, true);
        // The result takes the place of the item under the pointer; if ReplaceItem reports
        // failure, it is added as a new entry. Without a profile only the panel changes.
        if (!ReplaceItem(*items, under, result, -1, 0, -1)) AddItem(*items, result, -1, -1, 0, -1, 1, "");
    }
    play.CombineInventoryElements(taken, under, result);
    play.CloseTakenInventoryElement();
    GetLocationHost().PlaySound("combine_inv_objs", "\"combine_inv_objs\"");
    return true;
}
