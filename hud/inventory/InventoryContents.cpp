// What the sliding inventory shows: the player's items of the current game's inventory, rebuilt
// from the item list, the animated swap of one item for another, and the highlight of items that
// an object of the game can use now.
#include <set>
#include <string>
#include <vector>

#include "core/Tween.h"
#include "data/LocationRecords.h"
#include "data/WorldObjectRecords.h"
#include "flow/FlowGlobals.h"
#include "flow/GameStateQueries.h"
#include "game/BaseGame.h"
#include "game/GameWorldQueries.h"
#include "game/HintSearch.h"
#include "hud/inventory/Inventory.h"
#include "hud/toolbar/ToolbarPanel.h"
#include "player/ItemList.h"
#include "player/ProfileQueries.h"
#include "player/SaveLocation.h"
#include "player/SaveLocationOwner.h"
#include "world/ObjectLoading.h"
#include "world/SpriteEffect.h"
#include "world/WorldObject.h"

namespace {

const char* const kSwapTween = "swap_tween";

intrusive_ptr<Tween> SwapTween(const engVector& to, int durationMs, int delayMs) {
    intrusive_ptr<Tween> tween(new ScaleTween(to));
    tween->Setup(durationMs, 1, false, delayMs, CInventory::kEaseInOutSin);
    tween->SetName(kSwapTween);
    return tween;
}

// The items a state can take ("inventory_cast_obj").
void AddUsableItemsOfState(const TStateHidingObjDesc* state, std::set<std::string>& usable) {
    if (!state || state->inventory_cast_obj.empty()) return;
    for (const TInventoryCastGroup& group : ParseInventoryCast(state->inventory_cast_obj)) usable.insert(group.target);
}

// The items the shown objects of a running game can take now.
void AddUsableItemsOfGame(CBaseGame* game, std::set<std::string>& usable) {
    for (CWorldObject* object : GetGameWorldQueries().ObjectsOfGame(game))
        if (object && object->IsVisible() && object->IsEnabled()) AddUsableItemsOfState(object->GetCurrentState(), usable);
}

}  // namespace

bool CInventory::IsInFlightOrTaken(const std::string& item, const std::string& objectName) const {
    if (CBaseGame* game = GetGameWorldQueries().MainGame(); game && !objectName.empty())
        for (const std::unique_ptr<CSpriteEffect>& flight : game->inventoryFlights)
            if (flight && flight->sourceName == objectName) return true;
    const TOleContainers* taken = GetTakenElement();
    return taken && taken->m_strName == item;
}

void CInventory::RefreshState(const std::string* filter) {
    ProfileQueries& profiles = GetProfileQueries();
    profiles.WriteSaveTrace("CInventory::RefreshState start");
    CBaseGame* game = GetGameWorldQueries().MainGame();
    const int gameNumber = game ? game->GetGameNumber() : -1;
    const int kind = game ? game->GetInterfaceKind() : 0;
    // The carried element keeps being the carried one when the rebuild shows it again.
    const std::string taken = GetElementName(m_nTaken);
    for (const intrusive_ptr<TOleContainers>& element : m_vElements)
        for (InventoryIcon& icon : element->m_vIcons) icon.Release();
    m_vElements.clear();

    bool added = false;
    SaveLocationOwner* profile = profiles.CurrentProfile();
    const ItemList items =
        profile ? profile->GetActiveSaveLocation().GetLocationState(g_nCurrentPlayer).items : ItemList{};
    for (const Item& item : items) {
        if (item.originKind != kind || (item.originGame != -1 && item.originGame != gameNumber)) continue;
        const bool named = filter && *filter == item.name;
        if (!named && IsInFlightOrTaken(item.name, item.firstData)) continue;
        int at = -1;
        if (TOleContainers* shown = FindContainer(item.name)) {
            if (!shown->m_vIcons.empty() && shown->m_vIcons.front().count == item.count) continue;
            // The later item decides the element: its icon replaces the earlier one's.
            for (InventoryIcon& icon : shown->m_vIcons) icon.Release();
            shown->m_vIcons.clear();
            at = FindElementIndex(item.name);
        }
        const int before = GetElementCount();
        AddInventoryObject(item.name, item.count, at, 0, true, item.originGame, item.firstData);
        added = added || GetElementCount() > before;
    }
    m_nTaken = taken.empty() ? m_nTaken : FindElementIndex(taken);
    if (filter || added) RequestMorphRefresh();
    if (m_nLastFirst != m_nFirst && m_nLastFirst != 0) {
        if (GetElementCount() <= GetMaxVisible()) {
            SelectElement(0);
            m_nLastFirst = 0;
        } else {
            SelectElement(m_nLastFirst);
        }
    }
    profiles.WriteSaveTrace("CInventory::RefreshState end");
}

// The old element shrinks away; then the panel is rebuilt and the new element grows in, and once
// it has grown its game readiness is tested again. The tweens' handlers hold the panel uncounted:
// the panel owns the elements that own the tweens, so a panel that goes takes them with it.
void CInventory::ReplaceElementAnimated(const std::string& oldName, const std::string& newName) {
    TOleContainers* old = FindElementByName(oldName);
    if (!old) {
        // The list has changed: without an element to animate it shows at once.
        RefreshState(nullptr);
        return;
    }
    old->m_vPivot = {0.5f, 0.5f};
    intrusive_ptr<Tween> shrink = SwapTween({0.0f, 0.0f}, 250, 0);
    intrusive_ptr<Tween> grow = SwapTween({1.1f, 1.1f}, 250, 0);
    intrusive_ptr<Tween> settle = SwapTween({1.0f, 1.0f}, 100, 250);
    settle->AddCompleteListener([this, newName](Event*) {
        RequestMorphRefresh();
        if (TOleContainers* element = FindElementByName(newName)) {
            element->m_bMorphCheck = true;
            element->m_bMorphReady = false;
        }
    });
    shrink->AddCompleteListener([this, newName, grow, settle](Event*) {
        RefreshState(nullptr);
        TOleContainers* element = FindElementByName(newName);
        if (!element) return;
        element->SetScale(0.0f, 0.0f);
        element->m_vPivot = {0.5f, 0.5f};
        element->m_bHasMorph = false;
        element->AddTweenRef(grow);
        element->AddTweenRef(settle);
    });
    old->AddTweenRef(shrink);
}

// Once a second: the elements whose item an object of the game can take now. Only elements that
// can show a can-cast movie ask for it.
void CInventory::UpdateCanCastFlags() {
    if (m_vElements.empty()) return;
    bool wanted = false;
    for (const intrusive_ptr<TOleContainers>& element : m_vElements) {
        element->m_bCanCast = false;
        wanted = wanted || (element->m_pDesc && !element->m_pDesc->inventory_obj_can_cast_movie.empty());
    }
    CBaseGame* game = GetGameWorldQueries().MainGame();
    if (!wanted || !game) return;
    std::set<std::string> usable;
    AddUsableItemsOfGame(game, usable);
    if (ToolbarParallelGameDesc() && g_pMainGameDesc) {
        std::set<int> scenesRead;
        for (const TSubGameDesc& entry : g_pMainGameDesc->subgames) {
            const TGame* sub = FindCurrentSubLocationGame(entry.game);
            if (sub && sub->m_pGame) {
                AddUsableItemsOfGame(sub->m_pGame, usable);
                continue;
            }
            // A mini-window game that is not running: the objects of its saved scenes, once a game.
            if (!entry.mini_window || !scenesRead.insert(entry.game).second) continue;
            SavedSceneList scenes;
            if (!LoadSavedGameScenes(entry.game, scenes)) continue;
            for (const std::vector<SavedSceneObject>& scene : scenes)
                for (const SavedSceneObject& object : scene) {
                    const THidingObjectDesc* desc = GetDescriptionByName(object.name);
                    if (desc && object.state >= 0 && object.state < static_cast<int>(desc->states.size()))
                        AddUsableItemsOfState(&desc->states[static_cast<size_t>(object.state)], usable);
                }
        }
    }
    // Each name of the list marks the first element whose description key is that name.
    for (const std::string& name : usable)
        if (TOleContainers* element = FindElementByName(name)) element->m_bCanCast = true;
}
