// The hand-off of items to the inventory: the credit to the player's item list, the flight of the
// item's picture to its panel slot (or to a control or the palette), the credit of an arrived
// flight to the panel, the removal of an item, and the game's list of flying objects.
#include <algorithm>
#include <cstdio>
#include <initializer_list>

#include "core/EventManager.h"
#include "core/MediaServices.h"
#include "data/GameParamsGlobal.h"
#include "data/LocationRecords.h"
#include "data/WorldObjectRecords.h"
#include "engine/gfx/Sprite.h"
#include "flow/FlowGlobals.h"
#include "flow/PlayHost.h"
#include "game/BaseGame.h"
#include "game/GameWorldQueries.h"
#include "game/LocationHost.h"
#include "gui/BaseGui.h"
#include "gui/GuiHost.h"
#include "player/ItemList.h"
#include "player/ProfileQueries.h"
#include "player/SaveLocation.h"
#include "player/SaveLocationOwner.h"
#include "world/CurveFly.h"
#include "world/ObjectLoading.h"
#include "world/WorldObject.h"
#include "world/WorldObjectRegistry.h"

namespace {

constexpr int kFlightEventType = 1;
constexpr int kItemArrivedEvent = 4;
// Sent with differing parameters: FlyToControl pushes the item's type and then its name,
// AddFlyingObject pushes the flying object's name alone.
constexpr int kFlightStartedEvent = 36;
constexpr int kControlFlightArrivedEvent = 37;
constexpr int kObjectFlyEndTrigger = 4;

// The format must hold exactly one %s, since the name is the only argument. A line longer than
// 1023 characters is cut to fit the buffer, not overrun.
void FlightTrace(const char* format, const std::string& name) {
    char line[1024];
    std::snprintf(line, sizeof line, format, name.c_str());
    GetProfileQueries().WriteSaveTrace(line);
}

// A game event of type 1 with its text parameters.
void SendFlightEvent(int id, const void* sender, std::initializer_list<std::string> params) {
    // SendMessage takes no texts itself, so the parameters are pushed first, in the order of the
    // list. The sender pointer is only recast to the type the event manager expects and is not
    // read here, so it may be null.
    CEventManager& events = GetEventManager();
    for (const std::string& param : params) events.PushMessageParam(param);
    events.SendMessage(kFlightEventType, id, reinterpret_cast<EventSender>(sender));
}

// Null when there is no current profile; the callers below test for this and then skip the credit
// or the rename.
TSaveLocation* FlightSaveLocation() {
    SaveLocationOwner* profile = GetProfileQueries().CurrentProfile();
    return profile ? &profile->GetActiveSaveLocation() : nullptr;
}

// The returned pointer leads into the saved state itself, so a change made through it changes the
// player's record. It is null without a profile.
ItemList* FlightItems(int player) {
    TSaveLocation* record = FlightSaveLocation();
    return record ? &record->GetLocationState(player).items : nullptr;
}

Sprite* FlightSprite(const std::string& name) {
    return name.empty() ? nullptr : GetWorldObjectRegistry().GetLocationSprite(name);
}

// Gives the game's number for game types 43 and 157 and -1 in the other cases, which include a
// null game and a game without a description.
int FlightGameNumber(CBaseGame* game) {
    const TGame* desc = game ? game->GetDescription() : nullptr;
    return desc && (desc->game_type == 43 || desc->game_type == 157) ? desc->n : -1;
}

// The two descriptions of an item name: by name and by type.
struct ItemDescriptions {
    THidingObjectDesc* byName = nullptr;
    THidingObjectDesc* desc = nullptr;  // by type when there is one, else by name
    // Prefers the description found by name, the reverse of desc. When an item name matches one
    // description by name and another by type, the name and the count come from the first, while
    // the list key, sprites and particles come from the second. It is non-null whenever desc is
    // non-null.
    THidingObjectDesc* stored() const { return byName ? byName : desc; }
    int count() const { return stored() ? stored()->inventory_add_cnt : 1; }
};

ItemDescriptions FindItemDescriptions(const std::string& name) {
    ItemDescriptions out;
    out.byName = GetDescriptionByName(name);
    THidingObjectDesc* byType = GetDescriptionByType(name);
    out.desc = byType ? byType : out.byName;
    return out;
}

// Credits the item to the current player's list (step 4 of the hand-off); true when it was new.
bool CreditItem(const ItemDescriptions& found, CBaseGame* game, bool spriteGiven, bool toSecondCount, bool add,
                int newItemGame) {
    // The caller must have checked that found.desc is not null, as it is read without a test.
    // Without a profile nothing is credited and the result is false, the same as for an item
    // already held.
    const int player = GetGameWorldQueries().CurrentPlayer();
    ItemList* items = FlightItems(player);
    if (!items) return false;
    const std::string& type = found.desc->type;
    const int count = found.count();
    const std::string data = found.stored()->name;
    Item* item = FindItem(*items, type);
    if (!item) {
        AddItem(*items, type, -1, count, game ? game->GetInterfaceKind() : 0, newItemGame, count, data);
        return true;
    }
    // With add false an item already in the list stays as it is, while a missing one has been
    // added above whatever the flag says.
    if (add) {
        // Units parked in countAddOn wait for the flight to land: FinishProcessToInventory moves
        // them to count. Without a given sprite, or without toSecondCount, they count at once.
        if (spriteGiven && toSecondCount)
            item->countAddOn += count;
        else
            item->count += count;
        item->dataList.push_back(data);
    }
    return false;
}

// Only items marked global_inventory_object are shared. The players are numbered 0 and 1, so 1 -
// current picks the other one. The add and toSecondCount choices of the hand-off have no part
// here: the count goes straight to the other player's item.
void CreditOtherPlayer(const ItemDescriptions& found, CBaseGame* game) {
    if (!found.desc->global_inventory_object) return;
    ItemList* items = FlightItems(1 - GetGameWorldQueries().CurrentPlayer());
    if (!items) return;
    if (Item* item = FindItem(*items, found.desc->type)) {
        item->count += found.count();
        return;
    }
    AddItem(*items, found.desc->type, -1, found.count(), game ? game->GetInterfaceKind() : 0, -1, found.count(),
            found.stored()->name);
}

// The flying sprite: the icon; the state's sprite when asked (the last state for an index past
// it), else the description's sprite; a given sprite wins.
Sprite* ChooseFlightSprite(const THidingObjectDesc* desc, int stateIndex, bool useStateSprite, Sprite* given) {
    // With useStateSprite set the icon is replaced even when the state's sprite can't be found, so
    // the result may be null although an icon exists.
    Sprite* chosen = FlightSprite(desc->sprite_icon);
    if (useStateSprite) {
        std::string name;
        if (!desc->states.empty()) {
            // The index is clamped at both ends: with three states, 7 gives state 2 and -1 gives
            // state 0. The subtraction needs the check for an empty list above, since size() - 1
            // would wrap round for no states.
            const size_t index = std::min<size_t>(static_cast<size_t>(std::max(stateIndex, 0)), desc->states.size() - 1);
            name = desc->states[index].sprite;
        }
        chosen = FlightSprite(name.empty() ? desc->sprite : name);
    }
    return given ? given : chosen;
}

// The panel slot the flight aims at; false without an inventory panel.
bool AimAtPanelSlot(const std::string& item, const THidingObjectDesc* desc, int* slot, engVector* target) {
    PlayHost& host = GetPlayHost();
    // An item not in the panel yet will be its next element.
    int index = host.InventoryElementIndex(item);
    // The element count is one past the last index, which is where a new element will go.
    if (index < 0) index = host.InventoryElementCount();
    int first = 0, visible = 0;
    // Scrolls by the smallest step that brings the slot into view. With first 2 and visible 5,
    // index 1 scrolls by -1, and index 8 scrolls by 8 - 2 - 5 + 1 = 2, so that slots 4 to 8 show.
    // This comes before InventorySlotTarget is asked, so that the position is taken after the
    // scroll.
    host.InventoryVisibleRange(&first, &visible);
    if (index < first)
        host.ScrollInventory(index - first);
    else if (visible > 0 && index >= first + visible)
        host.ScrollInventory(index - first - visible + 1);
    // The two outputs are written only on success; on false the caller's slot and target keep
    // their old values.
    float x = 0.0f, y = 0.0f;
    if (!host.InventorySlotTarget(index, item, &x, &y)) return false;
    // Shifts the aim by the gap between the icon's middle and its hot spot. An icon 64 wide with
    // hotX 32 is not moved; with hotX 0 it moves 32 to the left.
    if (Sprite* icon = FlightSprite(desc->sprite_icon)) {
        x -= icon->width / 2.0f - icon->hotX;
        y -= icon->height / 2.0f - icon->hotY;
    }
    *slot = index;
    *target = engVector{x, y};
    return true;
}

// A new item takes the display name the saved state keeps for its type (a renamed object).
void TakeSavedDisplayName(const std::string& type) {
    // Has to run after the item is credited, because it looks the item up in the list and does
    // nothing when it is not there.
    TSaveLocation* record = FlightSaveLocation();
    ItemList* items = FlightItems(GetGameWorldQueries().CurrentPlayer());
    Item* item = items ? FindItem(*items, type) : nullptr;
    if (!record || !item) return;
    auto renamed = record->m_mapRenamedObjects.find(type);
    if (renamed != record->m_mapRenamedObjects.end()) item->text = renamed->second;
}

// True while the game parameter is on and the saved location's m_bInventoryFlag is still unset;
// without a profile it is false.
bool FirstInventoryKill() {
    if (!GameParams().first_inventory_kill) return false;
    TSaveLocation* record = FlightSaveLocation();
    return record && !record->m_bInventoryFlag;
}

// The list that keeps a game's flights: the main game's for an additional game's flights.
CBaseGame* FlightListOwner(CBaseGame* game) {
    // A null game comes back as null unchanged, and the caller must then do without a list.
    GameWorldQueries& world = GetGameWorldQueries();
    CBaseGame* main = world.MainGame();
    if (game && game == world.AdditionalGame() && main) return main;
    return game;
}

// The current state's "static_text" and "static_text_list", as laid out when the description
// was loaded.
std::vector<std::shared_ptr<CTextBlock>> FlightStateTexts(CWorldObject* object) {
    const TDescLoadedParts* parts = GetDescriptionLoadedParts(object->GetDescription());
    const int index = object->GetStateIndex();
    // The state index is checked against the loaded parts rather than the description's own
    // states, as the two are separate lists. The shared pointers are returned by value, so the
    // caller holds a share of each text block.
    if (!parts || index < 0 || index >= static_cast<int>(parts->states.size())) return {};
    return parts->states[index].staticTexts;
}

}  // namespace

// Returns 0 for an empty name or one without a description, with nothing changed, and 1 in the
// other cases, even when no flight starts. The item list is credited at once; the flight only
// carries what the panel needs, and FinishProcessToInventory applies it on landing.
int CBaseGame::AddToInventory(const std::string& name, CBaseGame* game, const engVector* start, int stateIndex,
                              bool useStateSprite, Sprite* sprite, int, bool toSecondCount, bool add, int) {
    FlightTrace("CBaseGame::AddToInventory obj_name:%s", name);
    if (name.empty()) return 0;
    const ItemDescriptions found = FindItemDescriptions(name);
    if (!found.desc) return 0;
    PlayHost& host = GetPlayHost();
    // A closed inventory opens for the arriving object (without its opening sound).
    host.SetInventoryPanelState(1);
    const int newItemGame = FlightGameNumber(GetGameWorldQueries().MainGame());
    // Remembered for later: it tells whether the saved display name has to be applied and, through
    // the flight's secondFlag, whether landing adds a new panel element.
    const bool newItem = CreditItem(found, game, sprite != nullptr, toSecondCount, add, newItemGame);
    CreditOtherPlayer(found, game);
    const THidingObjectDesc* desc = found.desc;
    Sprite* flying = ChooseFlightSprite(desc, stateIndex, useStateSprite, sprite);
    engVector from = start ? *start : engVector{};
    // Turns the given start point into a drawing position by moving it back half the sprite and
    // adding the hot spot. With start x 100, width 40 and hotX 10 this gives 100 - 20 + 10 = 90.
    if (start && flying) {
        from.x = from.x - flying->width / 2.0f + flying->hotX;
        from.y = from.y - flying->height / 2.0f + flying->hotY;
    }
    // The item is credited whatever follows: a missing sprite or panel only means no flight, and
    // the panel is refreshed so that the item shows.
    int slot = -1;
    engVector target;
    // The order of the tests matters: flying is checked first, and AimAtPanelSlot, which may
    // scroll the panel, is called only when the panel exists.
    if (!flying || !host.InventoryPanelExists() || !AimAtPanelSlot(desc->type, desc, &slot, &target)) {
        host.RefreshInventory();
        host.ToolbarItemAdded();
        if (newItem) TakeSavedDisplayName(desc->type);
        return 1;
    }
    const std::string particle =
        !desc->accept_particle.empty() ? desc->accept_particle
        : !desc->gui_get_object_particle.empty() ? desc->gui_get_object_particle
                                                 : std::string("get_object");
    // A start_fly_pos of 9999 in both coordinates means that none is set; one differing coordinate
    // is enough to make it count. Without it the curve begins at the sprite's middle: position x
    // 90 and width 40 give 110.
    const bool fixedStart = desc->start_fly_pos.x != 9999.0f || desc->start_fly_pos.y != 9999.0f;
    const engVector flightStart =
        fixedStart ? desc->start_fly_pos : engVector{from.x + flying->width / 2.0f, from.y + flying->height / 2.0f};
    auto flight = std::make_unique<CSpriteEffectCurveFly>(flying, flightStart, target, 100.0f, particle);
    flight->SetInventorySlot(slot, false);
    // These two flags steer the landing: without firstFlag neither the panel elements nor the item
    // counts are touched, and secondFlag decides whether an element is added.
    flight->firstFlag = add;
    flight->position = from;
    flight->secondFlag = newItem;
    // The type is the key of the item list and the panel, while the name identifies the object in
    // triggers and events. Both are needed on landing and may differ.
    flight->sourceType = desc->type;
    flight->sourceName = found.stored()->name;
    flight->count = found.count();
    // In this case the flight is turned to the inventory button instead of the slot. The slot
    // stored in the flight is left as it was, and when the toolbar or button isn't found the first
    // target stands.
    if (FirstInventoryKill()) {
        CBaseGui* toolbar = GetGuiHost().FindGuiObject("toolbar_panel");
        CBaseGui* button = toolbar ? toolbar->FindChild("InventoryBtn2", true) : nullptr;
        if (button) {
            const engVector at = button->GetScreenPosition(true);
            flight->SetTarget(engVector{at.x + button->GetWidth() / 2.0f - flying->width / 2.0f, at.y + button->GetHeight() / 2.0f});
        }
    }
    CBaseGame* owner = FlightListOwner(game);
    // The game is noted under the flight's address before the move, since flight.get() is null
    // afterwards. Without an owner the flight is destroyed at the end of the function, yet the
    // item stays credited.
    if (owner) {
        owner->flightGames[flight.get()] = game;
        owner->inventoryFlights.push_back(std::move(flight));
    }
    host.ToolbarItemAdded();
    if (newItem) TakeSavedDisplayName(desc->type);
    return 1;
}

// Only flies the picture: nothing is credited to the item list here. Returns null when the
// control, object, description or sprite is missing, and also when no game can hold the flight.
CSpriteEffect* CBaseGame::FlyToControl(CBaseGui* control, CWorldObject* object, CBaseGame* game, float scale,
                                       bool useStateSprite) {
    if (!control || !object) return nullptr;
    THidingObjectDesc* desc = object->GetDescription();
    if (!desc) return nullptr;
    const TStateHidingObjDesc* state = object->GetCurrentState();
    // Tries the icon, then the state's sprite when asked for, then the description's sprite, and
    // at last the state's sprite even when it was not asked for.
    Sprite* sprite = FlightSprite(desc->sprite_icon);
    if (!sprite && useStateSprite && state) sprite = FlightSprite(state->sprite);
    if (!sprite) sprite = FlightSprite(desc->sprite);
    if (!sprite && state) sprite = FlightSprite(state->sprite);
    if (!sprite) return nullptr;
    const engVector at = control->GetScreenPosition(true);
    engVector target{at.x + control->GetWidth() / 2.0f, at.y + control->GetHeight() / 2.0f};
    // The offset control's screen position is added to the target, not put in its place: a target
    // at x 200 and an offset at x 30 give 230.
    if (g_pFlightTargetOffset) {
        const engVector offset = g_pFlightTargetOffset->GetScreenPosition(true);
        target = engVector{target.x + offset.x, target.y + offset.y};
    }
    const std::string particle = desc->accept_particle.empty() ? std::string("get_note") : desc->accept_particle;
    // A scale of zero or less selects the default of 1.4.
    auto flight = std::make_unique<CScaleFadeEffect>(sprite, scale > 0.0f ? scale : 1.4f, 350.0f, 500.0f, particle,
                                                     game, &target, 10.0f, 255.0f, desc->delta_accept_particle.x,
                                                     desc->delta_accept_particle.y, 50.0f, 1.35f, true);
    if (state && !state->mode_param2.empty()) flight->hold = static_cast<float>(ParamNumber(state->mode_param2));
    // An emitter of -1 means the effect has none, so there is no image to change.
    if (state && !state->mode_param3.empty() && flight->emitter != -1)
        if (IParticleService* particles = GetMediaServices().particles) particles->ChangeEmitterImage(flight->emitter, sprite);
    std::vector<std::shared_ptr<CTextBlock>> texts = FlightStateTexts(object);
    if (!texts.empty()) {
        // The effect gets plain pointers, which don't keep the blocks alive. The shared pointers
        // are therefore stored in the owner's flightTexts under the same flight, and must stay
        // there for as long as the flight draws them.
        std::vector<CTextBlock*> drawn;
        for (const std::shared_ptr<CTextBlock>& text : texts) drawn.push_back(text.get());
        flight->AddTexts(drawn);
    }
    flight->position = object->position;
    flight->lastPosition = object->position;
    flight->sourceType = desc->type;
    flight->sourceName = desc->name;
    flight->targetControl = control;
    flight->firstFlag = true;
    flight->count = desc->inventory_add_cnt;
    CSpriteEffect* made = flight.get();
    CBaseGame* main = GetGameWorldQueries().MainGame();
    // The flight goes to the main game's list when there is one, whichever game asked for it. The
    // asking game, which may be null, is kept in flightGames so that the landing can name it as
    // the sender.
    CBaseGame* owner = main ? main : game;
    if (owner) {
        owner->flightGames[made] = game;
        if (!texts.empty()) owner->flightTexts[made] = std::move(texts);
        owner->inventoryFlights.push_back(std::move(flight));
    }
    SendFlightEvent(kFlightStartedEvent, game, {desc->type, desc->name});
    return owner ? made : nullptr;
}

CSpriteEffect* CBaseGame::FlyToPalette(const std::string& name, CBaseGame* game, const engVector* start,
                                       int stateIndex, bool useStateSprite, Sprite* sprite, float scale,
                                       bool toSecondCount, bool add, bool drawSprite) {
    // The credit comes before the palette and the sprite are looked up, so a null result does not
    // mean that the item was refused.
    if (name.empty()) return nullptr;
    const ItemDescriptions found = FindItemDescriptions(name);
    if (!found.desc) return nullptr;
    GetPlayHost().SetInventoryPanelState(1);
    const bool newItem = CreditItem(found, game, sprite != nullptr, toSecondCount, add, -1);
    // CreditItem does not put the units of a new item in countAddOn, so one unit is added here for
    // the landing to move to count.
    if (newItem && sprite && toSecondCount && add) {
        ItemList* items = FlightItems(GetGameWorldQueries().CurrentPlayer());
        if (Item* item = items ? FindItem(*items, found.desc->type) : nullptr) item->countAddOn += 1;
    }
    Sprite* flying = ChooseFlightSprite(found.desc, stateIndex, useStateSprite, sprite);
    CBaseGui* palette = GetGuiHost().FindGuiObject("main_palette");
    if (!palette || !flying) return nullptr;
    const engVector at = palette->GetScreenPosition(true);
    const engVector target{at.x + flying->width / 2.0f, at.y + flying->height / 2.0f};
    const THidingObjectDesc* desc = found.desc;
    const std::string particle = desc->accept_particle.empty() ? std::string("find_object") : desc->accept_particle;
    // With drawSprite false the effect gets no picture, but flying is still required, because the
    // target above is worked out from its size.
    auto flight = std::make_unique<CScaleFadeEffect>(drawSprite ? flying : nullptr, scale > 0.0f ? scale : 1.4f,
                                                     350.5f, 500.0f, particle, game, &target, 10.0f, 255.0f, 0.0f,
                                                     0.0f, 50.0f, 1.35f, true);
    if (start) flight->position = flight->lastPosition = *start;
    flight->sourceType = desc->type;
    flight->sourceName = found.stored()->name;
    flight->firstFlag = add;
    flight->secondFlag = newItem;
    flight->count = found.count();
    CSpriteEffect* made = flight.get();
    // Without a game there is no list to keep the flight, and it is destroyed on return. Unlike
    // the other two hand-offs, this one keeps the flight in the list of the game itself, not the
    // main game's.
    if (!game) return nullptr;
    game->flightGames[made] = game;
    game->inventoryFlights.push_back(std::move(flight));
    return made;
}

// A flight not entered in the map is taken to belong to this game. An entry can itself hold null,
// as FlyToControl stores its game argument untested, so callers must allow for a null result.
CBaseGame* CBaseGame::FlightGame(const CSpriteEffect* flight) const {
    auto found = flightGames.find(flight);
    return found == flightGames.end() ? const_cast<CBaseGame*>(this) : found->second;
}

// Without an inventory panel the flights into it wait; a flight to an interface control (the
// notepad button) has no use for the panel and arrives all the same.
void CBaseGame::UpdateInventoryFlights(float dt) {
    // The panel is asked about once, so that all flights of this update are treated alike.
    const bool panel = GetPlayHost().InventoryPanelExists();
    for (const std::unique_ptr<CSpriteEffect>& flight : inventoryFlights)
        if (panel || flight->targetControl) flight->Update(dt);
    // Landing removes the flight from the list and may start others, which makes the iterators of
    // the inner loop useless. So one flight lands per pass, the loop is left at once, and the
    // search starts again from the front.
    for (bool again = true; again;) {
        again = false;
        for (const std::unique_ptr<CSpriteEffect>& flight : inventoryFlights) {
            if (!(panel || flight->targetControl) || !flight->IsFinished()) continue;
            const size_t before = inventoryFlights.size();
            FinishProcessToInventory(flight.get());
            again = inventoryFlights.size() < before;  // a flight that stays would loop for ever
            break;
        }
    }
}

// Applies what the flight carries to the panel and the item counts, then destroys the flight.
// Returns false for a null flight or a missing panel; in the second case the flight is dropped all
// the same, and its trigger has already fired.
bool CBaseGame::FinishProcessToInventory(CSpriteEffect* flight) {
    if (!flight) return false;
    FlightTrace("CBaseGame::FinishProcessToInventory obj_name:%s", flight->sourceName);
    GetWorldObjectRegistry().FireTrigger(kObjectFlyEndTrigger, flight->sourceName, "");
    // The name is kept in a local copy and the flight's own is cleared. FinishInventoryFlights
    // relies on the empty name to recognise a flight that has already landed.
    const std::string objectName = flight->sourceName;
    flight->sourceName.clear();
    PlayHost& host = GetPlayHost();
    // The flight leaves whichever list holds it: an additional game's flights live in the main
    // game's list, and either game may finish them.
    auto holds = [flight](CBaseGame* candidate) {
        if (!candidate) return false;
        for (const std::unique_ptr<CSpriteEffect>& held : candidate->inventoryFlights)
            if (held.get() == flight) return true;
        return false;
    };
    GameWorldQueries& world = GetGameWorldQueries();
    CBaseGame* holder = nullptr;
    // This game is tried first and the first list holding the flight wins. With no holder, drop
    // does nothing and the flight is left to whoever owns it.
    for (CBaseGame* candidate : {static_cast<CBaseGame*>(this), FlightGame(flight), world.MainGame(), world.AdditionalGame()})
        if (holds(candidate)) {
            holder = candidate;
            break;
        }
    // Worked out before drop, which erases the map entry it is read from.
    CBaseGame* game = holder ? holder->FlightGame(flight) : this;
    auto drop = [&]() {
        if (!holder) return;
        holder->flightGames.erase(flight);
        holder->flightTexts.erase(flight);
        auto& list = holder->inventoryFlights;
        list.erase(std::remove_if(list.begin(), list.end(),
                                  [flight](const std::unique_ptr<CSpriteEffect>& held) { return held.get() == flight; }),
                   list.end());
    };
    if (!host.InventoryPanelExists()) {
        drop();
        return false;
    }
    // Copied because the later steps still need the type when drop may have destroyed the flight.
    const std::string item = flight->sourceType;
    if (flight->targetControl)
        SendFlightEvent(kControlFlightArrivedEvent, this, {item});
    // Counts the flights of the same item type that stand before this one in the list. With two
    // ahead of it the index is 2, and it is passed on to the new panel element.
    int index = 0;
    if (holder)
        for (const std::unique_ptr<CSpriteEffect>& held : holder->inventoryFlights) {
            if (held.get() == flight) break;
            if (held->sourceType == item) ++index;
        }
    if (flight->firstFlag) {
        const THidingObjectDesc* global = GetDescriptionByName(objectName);
        if (!global) global = GetDescriptionByType(item);
        if (flight->secondFlag) {
            // A fixed slot is used only for inventory type 2 with a known description; -1 stands
            // for none.
            const int slot = GameParams().inventory_type == 2 && global ? global->inventory_slot : -1;
            host.AddInventoryElement(item, FlightGameNumber(game), slot, index, objectName);
        }
        ItemList* items = FlightItems(GetGameWorldQueries().CurrentPlayer());
        if (Item* entry = items ? FindItem(*items, item) : nullptr) {
            // A spec_morpho item is set to exactly one unit, whatever had been counted before.
            if (global && global->spec_morpho) {
                entry->countAddOn = 1;
                entry->count = 1;
            } else if (entry->countAddOn >= 1) {
                // Moves no more than this flight brought, so that units of flights still under way
                // keep waiting. With countAddOn 3, count 2 and a flight of 1, the item ends with
                // countAddOn 2 and count 3.
                const int moved = std::min(entry->countAddOn, flight->count);
                entry->countAddOn -= moved;
                entry->count += moved;
            }
        }
    }
    // The flight may not be read after this point. The refresh and the event come last, so that a
    // receiver of the event finds the counts updated and the flight gone from the list.
    drop();
    host.RefreshInventory();
    SendFlightEvent(kItemArrivedEvent, game, {objectName});
    return true;
}

int CBaseGame::GetInventoryMode() const {
    auto inventoryScene = [](const CBaseGame* game) {
        const TGame* desc = game ? game->GetDescription() : nullptr;
        return desc && (desc->game_type == 43 || desc->game_type == 157);
    };
    // Types 43 and 157 take precedence, and the main game's type counts as well as this game's.
    // Mode 1 looks at this game alone, so a type 14 game under a main game of type 43 gives 2.
    if (inventoryScene(this) || inventoryScene(GetGameWorldQueries().MainGame())) return 2;
    const TGame* desc = GetDescription();
    return desc && desc->game_type == 14 ? 1 : 0;
}

void CBaseGame::FinishInventoryFlights() {
    // The front is fetched anew in each round, because a landing can change the list. After the
    // call the pointer is only compared by address, since the flight may have been destroyed.
    while (!inventoryFlights.empty()) {
        CSpriteEffect* flight = inventoryFlights.front().get();
        FinishProcessToInventory(flight);
        // A flight its landing left in the list goes. Its landing cleared its source name, which
        // tells it from a flight the arrival started meanwhile (the list's length does not, and a
        // new flight may take the landed one's address): that one lands in a later round.
        const auto left = std::find_if(inventoryFlights.begin(), inventoryFlights.end(),
                                       [flight](const std::unique_ptr<CSpriteEffect>& held) {
                                           return held.get() == flight && held->sourceName.empty();
                                       });
        if (left != inventoryFlights.end()) inventoryFlights.erase(left);
    }
    // The erase above touches only the list, so entries for such flights would stay in the maps. A
    // later flight at the same address could then be matched with an old game or old texts.
    flightGames.clear();
    flightTexts.clear();
}

// Throws the flights away without landing them: no trigger, event or panel element comes of them.
// What was credited to the item list when they started stays there.
void CBaseGame::ClearInventoryFlights() {
    inventoryFlights.clear();
    flightGames.clear();
    flightTexts.clear();
}

void CBaseGame::FinishAllFlights() {
    GameWorldQueries& world = GetGameWorldQueries();
    for (CFlyingObject* flying : flyingObjects) {
        // The arrival needs the object, so it comes before the deletion. The list is emptied only
        // after the loop and holds dangling pointers until then.
        GetPlayHost().ArriveFlyingObject(flying);
        world.DeleteFlyingObject(flying);
    }
    flyingObjects.clear();
    for (CWorldObject* object : world.ObjectsOfGame(this))
        if (object && object->moving) object->FinishMove();
}

void CBaseGame::RemoveFromInventory(const std::string& name) {
    ItemList* items = FlightItems(GetGameWorldQueries().CurrentPlayer());
    if (!items) return;
    // Without a profile the panel is left alone too. With one, the panel is told even if the list
    // had no such item, as the result of the removal is not looked at.
    RemoveItemUnitExact(*items, name);
    GetGuiHost().RemoveInventoryObject(name);
}

void CBaseGame::RenderAfterGui(int) {
    // Drawing follows list order, so a later flight covers an earlier one, and the flying objects
    // are drawn after all of them.
    for (const std::unique_ptr<CSpriteEffect>& flight : inventoryFlights) {
        const engVector at = flight->GetPosition();
        flight->Render(at.x, at.y, 0.0f, nullptr, 1.0f, 255, false);
    }
    for (CFlyingObject* flying : flyingObjects) GetGameWorldQueries().RenderFlyingObject(flying);
}

// ---- Flying objects ----

CFlyingObject* CBaseGame::FindFlyingObject(const std::string& name) {
    for (CFlyingObject* flying : flyingObjects)
        if (GetGameWorldQueries().FlyingObjectName(flying) == name) return flying;
    return nullptr;
}

// The object is put in the list before the event goes out, so that a receiver can find it by name.
// Whether an event is sent at all is for the host to decide.
void CBaseGame::AddFlyingObject(CFlyingObject* object) {
    if (!object) return;
    flyingObjects.push_back(object);
    if (GetPlayHost().FlyingObjectNotifies(object)) {
        const std::string name = GetGameWorldQueries().FlyingObjectName(object);
        SendFlightEvent(kFlightStartedEvent, this, {name});
    }
}

// Takes the pointer out of the list but does not delete the object, in contrast to
// UpdateFlyingObjects and FinishAllFlights.
void CBaseGame::RemoveFlyingObject(CFlyingObject* object) { flyingObjects.remove(object); }

void CBaseGame::UpdateFlyingObjects(float dt) {
    // While the additional game is a match-3 board of type 65, the flying objects stand still:
    // they are neither updated nor landed.
    CBaseGame* additional = GetGameWorldQueries().AdditionalGame();
    if (additional && additional->IsMatch3Board() && additional->GetDescription() &&
        additional->GetDescription()->game_type == 65)
        return;
    PlayHost& host = GetPlayHost();
    GameWorldQueries& world = GetGameWorldQueries();
    for (auto it = flyingObjects.begin(); it != flyingObjects.end();) {
        CFlyingObject* flying = *it;
        world.UpdateFlyingObject(flying, dt);
        // A false result means that the object is still on its way.
        if (!host.StepFlyingObject(flying, dt)) {
            ++it;
            continue;
        }
        // Erased before the arrival, so the list no longer holds the object while its arrival is
        // handled. The iterator returned by erase already points to the next object.
        it = flyingObjects.erase(it);
        host.ArriveFlyingObject(flying);
        world.DeleteFlyingObject(flying);
    }
}

void CBaseGame::EndObjectMovies() {
    for (CWorldObject* object : GetGameWorldQueries().ObjectsOfGame(this))
        if (object) object->EndMovie(false);
}
