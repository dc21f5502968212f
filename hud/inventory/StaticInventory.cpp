/*
 * Shows the current player's items in a row of numbered slots, where an object's own slot number
 * decides its place. LoadParams makes the empty slots. When the content changes, OnContentChanged
 * makes them again, lets RebuildSlots turn full sets of parts into their complete objects, fills
 * the slots from the item list and hands running particle effects from the old icons to the new
 * ones. The item list in the active save location is the shared state: the fill and take tests
 * look their item up there by the name that OnContentChanged left on the slot. RenderOverlay then
 * draws the idle effects at the scrolled slot positions.
 */
#include "hud/inventory/StaticInventory.h"

#include <cstdio>
#include <cstdlib>
#include <map>
#include <vector>

#include "core/MediaServices.h"
#include "data/GameParams.h"
#include "data/GameParamsGlobal.h"
#include "data/LocationRecords.h"
#include "data/WorldObjectRecords.h"
#include "flow/FlowGlobals.h"
#include "flow/GameControlCenter.h"
#include "flow/GameScreenLookups.h"
#include "game/BaseGame.h"
#include "game/GameWorldQueries.h"
#include "game/LocationHost.h"
#include "gui/GuiManager.h"
#include "hud/inventory/InventoryDescriptions.h"
#include "hud/inventory/OleContainers.h"
#include "player/ItemList.h"
#include "player/ProfileQueries.h"
#include "player/SaveLocation.h"
#include "player/SaveLocationOwner.h"
#include "world/WorldObject.h"
#include "world/WorldObjectRegistry.h"

namespace {

constexpr int kStaticGameScreenLayout = 2;

// The list lives inside the active save location, so changes through this pointer change the
// player's saved state. It is null without a current profile, and the callers test for that.
ItemList* StaticItems() {
    SaveLocationOwner* profile = GetProfileQueries().CurrentProfile();
    return profile ? &profile->GetActiveSaveLocation().GetLocationState(g_nCurrentPlayer).items : nullptr;
}

// The game runs: the main game, the mini window's game or a running parallel game.
bool StaticGameRunning(const CBaseGame* game) {
    // An entry without a game counts as not running, so SlotBackground still searches its objects.
    if (!game) return false;
    if (game == g_pMainGame || game == g_pAdditionalGame) return true;
    if (g_pMainGameDesc)
        for (const TGame* parallel : g_pMainGameDesc->m_AddlyGames)
            if (parallel && parallel->m_pGame == game) return true;
    return false;
}

// Only the idle emitter decides; an icon with just a drag or hover emitter does not count as
// having an effect.
bool StaticHasParticle(const TOleContainers& element) {
    for (const InventoryIcon& icon : element.m_vIcons)
        if (icon.idleParticle != -1) return true;
    return false;
}

// A running idle effect moves to the rebuilt element's icon at the same place.
// Only the particles change hands: the rebuilt icon keeps its own hover picture and movies.
void StaticMoveParticle(InventoryIcon& from, InventoryIcon& to) {
    // The rebuilt icon may have started emitters of its own. They are destroyed before their
    // numbers are overwritten, because afterwards nothing here could reach them.
    if (IParticleService* particles = GetMediaServices().particles)
        for (int* emitter : {&to.idleParticle, &to.dragParticle, &to.hoverParticle})
            if (*emitter != -1) particles->DestroyEmitter(*emitter);
    to.idleParticle = from.idleParticle;
    to.particleName = from.particleName;
    to.dragParticle = from.dragParticle;
    to.hoverParticle = from.hoverParticle;
    to.idleDelta = from.idleDelta;
    to.dragDelta = from.dragDelta;
    to.dropDelta = from.dropDelta;
    to.hoverDelta = from.hoverDelta;
    to.particleAlpha = from.particleAlpha;
    to.hoverScale = from.hoverScale;
    to.idleScale = from.idleScale;
    to.dragScale = from.dragScale;
    to.particlesShown = from.particlesShown;
    // Ownership ends here for the old icon: with -1 in all three fields it no longer names the
    // emitters that the new icon now holds, so releasing it later in OnContentChanged leaves them
    // running.
    from.idleParticle = from.dragParticle = from.hoverParticle = -1;
}

}  // namespace

// While a mini window is open the whole inventory is left undrawn.
void CStaticInventory::Render() {
    if (g_pGameControlCenter && g_pGameControlCenter->HasMiniWindow()) return;
    CInventory::Render();
}

bool CStaticInventory::LoadParams() {
    CInventory::LoadParams();
    // Missing or non-numeric text gives 0 through atoi, and a negative number is raised to 0, so
    // the slot loop can rely on a count that is not negative.
    m_nReserve = std::max(0, std::atoi(GetParamValue("reserve_elements").c_str()));
    CreateReservedSlots();
    return true;
}

// The position in m_vElements is the slot number, which is why the other methods index the
// elements directly with inventory_slot. The new elements get no name here; OnContentChanged names
// a slot once it shows an icon.
void CStaticInventory::CreateReservedSlots() {
    Clear();
    for (int slot = 0; slot < m_nReserve; ++slot) {
        intrusive_ptr<TOleContainers> element(new TOleContainers());
        element->m_pBackSprite = SlotBackground(slot);
        m_vElements.push_back(element);
    }
}

// Finds the object that belongs in the slot and returns its background picture, or null without a
// main game, a matching object or a background name. The first match wins in both branches.
Sprite* CStaticInventory::SlotBackground(int slot) {
    if (!g_pMainGame) return nullptr;
    CWorldObjectRegistry& registry = GetWorldObjectRegistry();
    const THidingObjectDesc* found = nullptr;
    if (g_pMainGame->GetInterfaceKind() == 0) {
        // The objects of the games that are not running, entry by entry in the registry's order.
        for (const auto& [number, entry] : registry.Entries()) {
            if (!entry || entry->removed || StaticGameRunning(entry->game)) continue;
            CWorldObject* holder = entry->objects.find_if([slot](const WorldObjectRef& object) {
                const THidingObjectDesc* desc = object->GetDescription();
                // The background name is part of the test, so an object without one is passed over
                // and a later object with the same slot number can still supply the picture.
                return desc && !desc->sprite_icon_back.empty() && desc->inventory_slot == slot;
            });
            if (holder) {
                found = holder->GetDescription();
                break;
            }
        }
    } else {
        // Here the slot number alone ends the search: if the first object listed for the slot has
        // no background name, the result is null even when a later one has one.
        for (const std::string& name : GameParams().match3_elements_objects_inventory) {
            const THidingObjectDesc* desc = InventoryGlobalObject(name);
            if (desc && desc->inventory_slot == slot) {
                found = desc;
                break;
            }
        }
    }
    return found && !found->sprite_icon_back.empty() ? registry.GetLocationSprite(found->sprite_icon_back) : nullptr;
}

void CStaticInventory::RefreshState(const std::string*) { OnContentChanged(); }

// Rebuilds everything from the item list. The order matters: the old elements are kept aside
// first, parts are assembled before the list is shown, and effects move over only once the new
// icons exist. Releasing the old icons comes last, when the moved emitters are no longer theirs.
void CStaticInventory::OnContentChanged() {
    std::vector<intrusive_ptr<TOleContainers>> held = m_vElements;
    m_vElements.clear();  // the held icons keep their effects until they are handed on
    CreateReservedSlots();
    bool partEffect = false;
    for (const auto& element : held) partEffect = partEffect || StaticHasParticle(*element);
    // Assembling waits while an old icon still has an idle effect, so the parts stay in the list
    // and in their slot during that time. A later content change without such an effect assembles
    // them.
    if (!partEffect) RebuildSlots();
    if (ItemList* items = StaticItems()) {
        const int kind = g_pMainGame ? g_pMainGame->GetInterfaceKind() : -1;
        // The loop walks a copy, so changes to the player's list during AddInventoryObject cannot
        // invalidate the iteration.
        for (const Item& item : std::vector<Item>(*items)) {
            // Items that came from another interface kind are hidden; without a main game the kind
            // is -1 and nothing is filtered.
            if (kind != -1 && item.originKind != kind) continue;
            const THidingObjectDesc* desc = InventoryGlobalObject(item.name);
            if (!desc) continue;
            AddInventoryObject(item.name, item.count, desc->inventory_slot, 0, false, -1, "");
            // A reserved slot takes the name of the first item it shows, so that its fill and
            // take tests find the item.
            if (desc->inventory_slot >= 0 && desc->inventory_slot < GetElementCount()) {
                TOleContainers& slot = *m_vElements[static_cast<size_t>(desc->inventory_slot)];
                if (slot.m_strName.empty() && !slot.m_vIcons.empty()) {
                    slot.m_strName = item.name;
                    slot.m_strDescKey = desc->name_desc;
                }
            }
        }
    }
    // Old and new icons are paired by slot and by position within the slot. If slot 2 had two
    // icons and now has one, only the first pair is considered; the second old icon keeps its
    // emitters and is released with them below.
    for (size_t i = 0; i < held.size() && i < m_vElements.size(); ++i) {
        std::vector<InventoryIcon>& from = held[i]->m_vIcons;
        std::vector<InventoryIcon>& to = m_vElements[i]->m_vIcons;
        for (size_t k = 0; k < from.size() && k < to.size(); ++k)
            if (from[k].idleParticle != -1) StaticMoveParticle(from[k], to[k]);
    }
    for (const auto& element : held)
        for (InventoryIcon& icon : element->m_vIcons) icon.Release();
}

// Works in two passes: the first groups the item names by slot, the second changes the list.
// Removing items during the first pass would disturb the iteration over that same list.
void CStaticInventory::RebuildSlots() {
    ItemList* items = StaticItems();
    if (!items) return;
    struct Group {
        std::vector<std::string> names;
        std::string complete;
        int maxParts = 0;
    };
    std::map<int, Group> groups;
    for (const Item& item : *items) {
        const THidingObjectDesc* desc = InventoryGlobalObject(item.name);
        if (!desc) continue;
        Group& group = groups[desc->inventory_slot];
        // The first item met in a slot sets the complete object and the part count for the whole
        // group, so the parts of one slot are expected to agree on both.
        if (group.names.empty()) {
            group.complete = desc->complete_inv_obj;
            group.maxParts = desc->inventory_max_parts;
        }
        // Counts list entries, not units: one entry with a count of 3 is one part. With a part
        // count of 3, entries a, b and c complete the set, and each gives up one unit for one
        // complete object.
        group.names.push_back(item.name);
    }
    for (const auto& [slot, group] : groups) {
        // A group without a part count or without a complete object is never assembled.
        if (group.maxParts <= 0 || group.complete.empty() || static_cast<int>(group.names.size()) < group.maxParts)
            continue;
        for (const std::string& name : group.names) RemoveItemUnitExact(*items, name);
        AddItem(*items, group.complete, -1, 1, 0, -1, 1, "");
    }
}

engVector CStaticInventory::GetElementPosition(const std::string& name, bool) {
    const THidingObjectDesc* desc = InventoryGlobalObject(name);
    // An unknown object gets the position one past the last slot: with 6 slots, numbered 0 to 5,
    // that is slot 6. The caller's flag is not used; true is passed on in any case.
    return GetSlotPosition(desc ? desc->inventory_slot : GetElementCount(), true);
}

// Tells whether the item shown in a slot may be taken. A slot whose name has no description, or
// whose item is not in the list, answers true, while a bad index or a missing panel answers false.
bool CStaticInventory::CanTake(int index) {
    if (index < 0 || index >= GetElementCount()) return false;
    const std::string& name = m_vElements[static_cast<size_t>(index)]->m_strName;
    const THidingObjectDesc* desc = InventoryGlobalObject(name);
    if (!desc) return true;
    if (!GetInventoryPanel()) return false;
    ItemList* items = StaticItems();
    const Item* item = items ? FindItem(*items, name) : nullptr;
    if (!item) return true;
    // A reserved amount stands in for the needed count: with 3 of 5 collected the item is refused
    // at reserved 0 but goes on to the slot test at reserved 1.
    if (item->count < desc->inventory_need_cnt && item->reserved == 0) return false;
    int inSlot = 0;
    for (const Item& other : *items)
        if (const THidingObjectDesc* od = InventoryGlobalObject(other.name); od && od->inventory_slot == index) ++inSlot;
    // The slot must hold more entries than the object's part count. An object with a part count of
    // 0 passes with its single entry, while three parts out of 3 do not.
    return inSlot > desc->inventory_max_parts;
}

bool CStaticInventory::IsMatch3Game() const {
    CBaseGame* main = GetGameWorldQueries().MainGame();
    return main && main->IsMatch3Board();
}

// Gives the collected share of the needed count in percent, without a cap: 3 of 4 gives 75 and 6
// of 4 gives 150. An unknown object counts as full, a missing panel or item as empty. The call can
// also write to the saved item.
float CStaticInventory::GetFillPercent(int index) {
    if (index < 0 || index >= GetElementCount()) return 0;
    const std::string& name = m_vElements[static_cast<size_t>(index)]->m_strName;
    const THidingObjectDesc* desc = InventoryGlobalObject(name);
    if (!desc) return 100;
    if (!GetInventoryPanel()) return 0;
    ItemList* items = StaticItems();
    Item* item = items ? FindItem(*items, name) : nullptr;
    if (!item) return 0;
    const int need = desc->inventory_need_cnt;
    if (IsMatch3Game() && GetLocationHost().DeveloperSwitches().fillReserved) item->reserved = 10000;
    if (need != 0) return static_cast<float>(item->count) / static_cast<float>(need) * 100.0f;
    // Nothing is needed, so the division is skipped and the item itself is marked with 100 in both
    // values.
    item->fValueD = item->fValueE = 100;
    return 100;
}

// Draws the item's reserved amount, such as "x3", at the slot. One template control serves any
// slot because text, position and drawing follow one another within the call; the next call
// overwrites them.
void CStaticInventory::ShowDescription(int index, const engVector& slot) {
    if (index == -1) return;
    CBaseGui* dialog = GetGuiManager().GetDialog(kStaticGameScreenLayout, "inventory");
    CBaseGui* text = dialog ? dialog->GetControl("template_desc_text") : nullptr;
    if (!text) return;
    int reserved = 0;
    if (index >= 0 && index < GetElementCount())
        if (ItemList* items = StaticItems())
            if (const Item* item = FindItem(*items, m_vElements[static_cast<size_t>(index)]->m_strName))
                reserved = item->reserved;
    char label[32];
    std::snprintf(label, sizeof label, "x%d", reserved);
    text->SetText(std::wstring(label, label + std::char_traits<char>::length(label)));
    const std::vector<engVector>& shifts = GameParams().inventory_xcount_elements_shift;
    engVector at = slot;
    // The shift list may be shorter than the row of slots; a slot beyond its end is drawn without
    // a shift.
    if (index >= 0 && static_cast<size_t>(index) < shifts.size()) at += shifts[static_cast<size_t>(index)];
    text->SetPosition(at.x, at.y);
    text->Render();
}

void CStaticInventory::RenderOverlay() {
    IParticleService* particles = GetMediaServices().particles;
    if (!particles) return;
    // Every slot counts its segments from the first visible one, shift list or not, and then takes
    // its own offset once.
    const engVector scroll = m_bHorizontal ? engVector{m_vScroll.x, 0.0f} : engVector{0.0f, m_vScroll.y};
    for (int i = 0; i < GetElementCount(); ++i) {
        engVector offset;
        GetSlotOffset(i, offset);
        // A slot before the first visible one gets a negative distance: slot 1 with m_nFirst at 3
        // lies two segments before the start.
        const engVector slot =
            ScreenPosition() + m_vHotSpot + Along(static_cast<float>(i - m_nFirst) * Segment()) + scroll + offset;
        for (InventoryIcon& icon : m_vElements[static_cast<size_t>(i)]->m_vIcons) {
            if (!icon.sprite || icon.idleParticle == -1) continue;
            particles->SetEmitterPosition(icon.idleParticle, slot.x + icon.idleDelta.x, slot.y + icon.idleDelta.y);
            particles->RenderEmitter(icon.idleParticle);
        }
    }
}
