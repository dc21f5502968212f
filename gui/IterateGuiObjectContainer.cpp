/*
 * Keeps a set of child controls in step with saved counters: the counter under a child's name
 * picks which of its states from the data file is applied. LoadParams fills params, collects the
 * iterate children and registers three hub listeners, whose handlers move inventory items, play
 * movies or advance counters. Separately, Update sends a child towards a waiting world object and,
 * on landing, iterates that object. Counter changes can re-enter the container through the hub, so
 * pointers into params must not be used after a counter has been advanced.
 */
#include "gui/IterateGuiObjectContainer.h"

#include <cstdlib>

#include "data/WorldObjectRecords.h"
#include "engine/files/DataPath.h"
#include "engine/files/GameLog.h"
#include "engine/gfx/Sprite.h"
#include "core/DebugDraw.h"
#include "core/Motion.h"
#include "gui/GuiHost.h"

using ContainerState = IterateGuiObjectContainerCtr::TIterateGuiObjectContainerItemState;
using ContainerItem = IterateGuiObjectContainerCtr::TIterateGuiObjectContainerItem;
using ContainerParams = IterateGuiObjectContainerCtr::TParams;

// The quoted names are the element names of the data file; renaming one here stops existing files
// from filling that field.
void pugi::XmlRecord<ContainerState>::Declare(pugi::MemberPuXmlBinding<ContainerState>& b) {
    b.AddElementMember("enable", &ContainerState::enable);
    b.AddElementMember("visible", &ContainerState::visible);
    b.AddElementMember("disabled_cursor", &ContainerState::disabled_cursor);
    b.AddElementMember("disabled_bbt", &ContainerState::disabled_bbt);
    b.AddElementMember("activate_state_movie", &ContainerState::activate_state_movie);
    b.AddElementMember("activate_state_movie_pos_offset", &ContainerState::activate_state_movie_pos_offset);
    b.AddElementMember("check_inventory_item", &ContainerState::check_inventory_item);
    b.AddElementMember("images", &ContainerState::images);
    b.AddElementMember("drag_spt", &ContainerState::drag_spt);
}
CORVANE_XML_RECORD_BINDING(ContainerState);

void pugi::XmlRecord<ContainerItem>::Declare(pugi::MemberPuXmlBinding<ContainerItem>& b) {
    b.AddElementMember("name", &ContainerItem::name);
    b.AddElementMember("states", &ContainerItem::states);
}
CORVANE_XML_RECORD_BINDING(ContainerItem);

void pugi::XmlRecord<ContainerParams>::Declare(pugi::MemberPuXmlBinding<ContainerParams>& b) {
    b.AddElementMember("final_switch_state", &ContainerParams::final_switch_state);
    b.AddElementMember("items", &ContainerParams::items);
}
CORVANE_XML_RECORD_BINDING(ContainerParams);

namespace {

// The first three are events LoadParams listens for, the next two are codes of messages sent from
// here, and 11 is compared with a child's guiType.
constexpr int kContainerCounterEvent = 22;
constexpr int kContainerToInventoryEvent = 3;
constexpr int kContainerArrivedEvent = 37;
constexpr int kContainerMsgMove = 43;
constexpr int kContainerMsgPlayMovie = 36;
constexpr int kContainerGuiTypeIterate = 11;
constexpr float kContainerSendInterval = 0.5f;
constexpr float kContainerFlightSpeed = 3.0f;
constexpr float kContainerRedirectSpeed = 0.3f;

// Turns an absent message parameter into an empty string, because building a std::string from a
// null pointer is undefined.
std::string ContainerParam(size_t index) {
    const char* text = GetEventManager().GetMessageParam(index);
    return text ? text : "";
}

// A managed child of the layout type "IterateGuiObject" that is an iterate item.
CIterateGuiObject* ContainerIterateChild(CBaseGui* child) {
    return child && child->guiType == kContainerGuiTypeIterate ? dynamic_cast<CIterateGuiObject*>(child) : nullptr;
}

// The additional game takes precedence while there is one; the result can still be null when
// neither exists, so callers test it.
CBaseGame* ContainerPlayedGame() {
    IGuiHost& host = GetGuiHost();
    CBaseGame* game = host.AdditionalGame();
    return game ? game : host.MainGame();
}

}  // namespace

bool LoadXmlRecordFileChecked(const std::string& path) {
    if (path.empty()) return false;
    if (IsInsideGameFolder(path)) return true;
    LogGame("XML file %s refused: outside the game folder", path.c_str());
    return false;
}

IterateGuiObjectContainerCtr::IterateGuiObjectContainerCtr() = default;

IterateGuiObjectContainerCtr::~IterateGuiObjectContainerCtr() {
    flights.clear();
    iterateChildren.clear();
}

bool IterateGuiObjectContainerCtr::LoadParams() {
    CIterateGuiObject::LoadParams();
    // Reset before reading, so a missing "data_file" or a failed load leaves an empty item list
    // rather than the records of an earlier set-up.
    params = {};
    iterateChildren.clear();
    if (const std::string path = GetParamValue("data_file"); !path.empty()) LoadXmlRecordFile(params, path, nullptr);
    // Children that are absent or not iterate items are left out. ContainsPoint, SendWaitingItem
    // and Render rely on this and use the result of ContainerIterateChild without a null test.
    for (const ContainerItem& item : params.items)
        if (CBaseGui* child = GetControl(item.name.c_str()); ContainerIterateChild(child))
            iterateChildren.push_back(child);
    // Once: a second set-up must not make every counter event advance the items twice.
    if (!listening) {
        CEventManager& hub = GetEventManager();
        // The hub hands this integer back to the static handlers, which cast it to the container
        // again.
        const auto self = reinterpret_cast<uintptr_t>(this);
        hub.AddListener(1, kContainerCounterEvent, kAnySender, self, &OnCounterNote, true);
        hub.AddListener(1, kContainerToInventoryEvent, kAnySender, self, &OnInventoryNote, true);
        hub.AddListener(1, kContainerArrivedEvent, kAnySender, self, &OnArrivalNote, true);
        listening = true;
    }
    ApplyItemStates();
    return true;
}

void IterateGuiObjectContainerCtr::OnCounterNote(EventSender, uintptr_t self) {
    // Both the counter name and its value are required: an absent value would otherwise become
    // empty text, which atoi reads as state 0.
    if (!GetEventManager().GetMessageParam(0) || !GetEventManager().GetMessageParam(1)) return;
    reinterpret_cast<IterateGuiObjectContainerCtr*>(self)->OnCounterChanged(ContainerParam(0), ContainerParam(1));
}

void IterateGuiObjectContainerCtr::OnInventoryNote(EventSender, uintptr_t self) {
    reinterpret_cast<IterateGuiObjectContainerCtr*>(self)->OnObjectToInventory(ContainerParam(0));
}

void IterateGuiObjectContainerCtr::OnArrivalNote(EventSender, uintptr_t self) {
    reinterpret_cast<IterateGuiObjectContainerCtr*>(self)->OnObjectArrivedInInventory(ContainerParam(0));
}

int IterateGuiObjectContainerCtr::StateNumber(const ContainerItem& item) {
    IGuiHost& host = GetGuiHost();
    return host.HasProfile() ? host.SavedCounter(item.name) : 0;
}

// Gives null for a counter outside the list: with two states, 0 and 1 are found while 2 or -1
// yields null. The pointer refers into params and lasts until params is loaded again.
const ContainerState* IterateGuiObjectContainerCtr::CurrentState(const ContainerItem& item) const {
    const int n = StateNumber(item);
    if (n < 0 || n >= static_cast<int>(item.states.size())) return nullptr;
    return &item.states[static_cast<size_t>(n)];
}

void IterateGuiObjectContainerCtr::ApplyItemStates() {
    for (const ContainerItem& item : params.items) {
        CBaseGui* child = GetControl(item.name.c_str());
        const ContainerState* state = child ? CurrentState(item) : nullptr;
        // A child with no matching state keeps its present look and flags.
        if (!state) continue;
        child->SetEnable(state->enable);
        child->SetVisible(state->visible);
        if (CIterateGuiObject* iterate = ContainerIterateChild(child)) {
            iterate->disabledCursor = state->disabled_cursor;
            iterate->SetParamValue("disabled_bbt", state->disabled_bbt.c_str());
            iterate->dragSpt = state->drag_spt;
        }
        // Without images the child keeps its own sprites; the other settings above have been
        // applied all the same.
        if (state->images.empty()) continue;
        child->ClearStates();
        child->spriteNames.clear();
        // Every image becomes a separate state, in file order, so state 0 set below shows the
        // first image.
        for (const std::string& image : state->images) {
            child->spriteNames.push_back(image);
            child->AddStateFromSprites({image}, -1, 0.5f);
        }
        child->SetState(0);
    }
}

// An empty item list counts as true; OnCounterChanged asks only after it has found an item, so the
// list is not empty there.
bool IterateGuiObjectContainerCtr::AreAllItemsInState() const {
    for (const ContainerItem& item : params.items)
        if (StateNumber(item) != params.final_switch_state) return false;
    return true;
}

void IterateGuiObjectContainerCtr::AdvanceAllItems() {
    IGuiHost& host = GetGuiHost();
    if (!host.HasProfile()) return;
    // Names first: each counter event may come back here.
    std::vector<std::string> names;
    for (const ContainerItem& item : params.items) names.push_back(item.name);
    for (const std::string& itemName : names) host.AddSavedCounter(itemName);
}

// Reacts to the state that is beginning, chosen by the value in the event, and then reapplies the
// states of all items. Counters that belong to no item here are ignored.
void IterateGuiObjectContainerCtr::OnCounterChanged(const std::string& counterName, const std::string& value) {
    const ContainerItem* item = nullptr;
    for (const ContainerItem& candidate : params.items)
        if (candidate.name == counterName) {
            item = &candidate;
            break;
        }
    if (!item) return;
    IGuiHost& host = GetGuiHost();
    const int n = std::atoi(value.c_str());
    if (n >= 0 && n < static_cast<int>(item->states.size())) {
        const ContainerState& state = item->states[static_cast<size_t>(n)];
        // The new state may expect something the player already holds; then no later inventory
        // event would trigger the move, so it is requested here.
        if (!state.check_inventory_item.empty() && host.HasProfile() && host.SavedInventoryHasItem(state.check_inventory_item) &&
            host.HasControlCentre()) {
            Msg move = Msg::InitWithStrings(kContainerMsgMove, state.check_inventory_item, item->name);
            move.int1 = 1;
            host.ProcessControlCentreMessage(move);
        }
        if (!state.activate_state_movie.empty()) {
            Msg play = Msg::InitWithFloats(kContainerMsgPlayMovie, state.activate_state_movie_pos_offset.x,
                                           state.activate_state_movie_pos_offset.y);
            play.str1 = state.activate_state_movie;
            // Calling the base handler directly plays the movie on the container itself; the two
            // floats carry the offset.
            CIterateGuiObject::OnMessage(play);
        }
        // With final_switch_state 1 and counters 1, 1, 0 nothing happens; once the third reaches
        // 1, all three are advanced.
        if (params.final_switch_state != -1 && AreAllItemsInState()) {
            // The advance sends the counter events again, which may land here and apply states:
            // the item found above must not be used after it.
            AdvanceAllItems();
        }
    }
    ApplyItemStates();
}

// Finds the first item, in file order, whose current state expects this object. States that expect
// nothing are skipped, so an empty object name from a message without a parameter matches none.
const ContainerItem* IterateGuiObjectContainerCtr::ItemExpecting(const std::string& inventoryItem) const {
    for (const ContainerItem& item : params.items) {
        if (StateNumber(item) < 0) continue;
        const ContainerState* state = CurrentState(item);
        if (state && !state->check_inventory_item.empty() && state->check_inventory_item == inventoryItem) return &item;
    }
    return nullptr;
}

// Redirects an object bound for the inventory to the child that expects it. The counter is left
// alone here; OnObjectArrivedInInventory advances it.
void IterateGuiObjectContainerCtr::OnObjectToInventory(const std::string& objectName) {
    const ContainerItem* item = ItemExpecting(objectName);
    IGuiHost& host = GetGuiHost();
    if (!item || !host.HasControlCentre()) return;
    CBaseGame* game = ContainerPlayedGame();
    GuiInventoryFlight flight;
    // The flight data filled in here is needed for the restart below; when the call fails, neither
    // the move message nor the restart is issued.
    if (!game || !host.FinishInventoryFlight(game, objectName, &flight)) return;
    Msg move = Msg::InitWithStrings(kContainerMsgMove, objectName, item->name);
    move.int1 = 1;
    host.ProcessControlCentreMessage(move);
    host.RestartFlyingObject(game, objectName, flight, kContainerRedirectSpeed);
}

void IterateGuiObjectContainerCtr::OnObjectArrivedInInventory(const std::string& objectName) {
    const ContainerItem* item = ItemExpecting(objectName);
    IGuiHost& host = GetGuiHost();
    if (!item || !host.HasProfile()) return;
    // Copied because the counter event may come back into this container while AddSavedCounter
    // runs, and item points into params.
    const std::string itemName = item->name;
    host.AddSavedCounter(itemName);
}

// A hovered child claims the point, so the container does not answer for it as well.
bool IterateGuiObjectContainerCtr::ContainsPoint(const engVector& p) {
    for (CBaseGui* child : iterateChildren)
        if (ContainerIterateChild(child)->hovered) return false;
    return HitTestPoint(p.x, p.y, true);
}

void IterateGuiObjectContainerCtr::Update(float dt) {
    CIterateGuiObject::Update(dt);
    sendTimer -= dt;
    // A new child waits until no flight is left. The timer keeps falling meanwhile: after a flight
    // of 2 s that began at 0.5 it stands near -1.5, so the next attempt comes on the update after
    // landing.
    if (sendTimer <= 0 && flights.empty()) {
        sendTimer = kContainerSendInterval;
        SendWaitingItem();
    }
    UpdateFlights(dt);
}

// Starts at most one flight per call, for the first visible and enabled child with a waiting
// object; list order therefore decides priority.
void IterateGuiObjectContainerCtr::SendWaitingItem() {
    CBaseGame* game = ContainerPlayedGame();
    if (!game) return;
    for (CBaseGui* child : iterateChildren) {
        if (!child->IsVisible() || !child->IsEnabled()) continue;
        bool flying = false;
        for (const ItemFlight& f : flights) flying = flying || f.child == child;
        if (flying) continue;
        if (CWorldObject* object = ContainerIterateChild(child)->FindWaitingObject(game)) {
            StartFlight(child, object);
            return;
        }
    }
}

void IterateGuiObjectContainerCtr::StartFlight(CBaseGui* child, CWorldObject* object) {
    // The child is hidden for the journey, while Render draws its drag sprite at the moving
    // position; UpdateFlights shows it again on landing.
    child->SetEnable(false);
    child->SetVisible(false);
    IGuiHost& host = GetGuiHost();
    Sprite* sprite = host.WorldObjectActiveSprite(object);
    if (!sprite) return;
    ItemFlight flight;
    flight.child = child;
    flight.current = child->GetScreenPosition(true);
    flight.object = object;
    flight.stateIndex = host.WorldObjectStateIndex(object);
    // Aims at the middle of the object's sprite: position (100, 50), hot point (10, 20) and size
    // 40 by 60 give (130, 100).
    flight.target = host.WorldObjectPosition(object) + engVector{sprite->hotX, sprite->hotY} +
                    engVector{sprite->width / 2, sprite->height / 2};
    flights.push_back(flight);
}

void IterateGuiObjectContainerCtr::UpdateFlights(float dt) {
    IGuiHost& host = GetGuiHost();
    for (size_t i = 0; i < flights.size();) {
        ItemFlight& flight = flights[i];
        // A true result means the child is still on its way; false means it has arrived.
        if (MoveTowards(flight.current, flight.target, kContainerFlightSpeed, &dt)) {
            ++i;
            continue;
        }
        // Erasing invalidates the reference, so the landing works on a copy. The index stays put
        // because the next flight has moved into this slot.
        const ItemFlight done = flight;
        flights.erase(flights.begin() + static_cast<long>(i));
        done.child->SetEnable(true);
        done.child->SetVisible(true);
        // If the object changed state during the flight, it no longer waits for this child, which
        // simply reappears.
        if (host.WorldObjectStateIndex(done.object) != done.stateIndex) continue;
        CBaseGame* game = ContainerPlayedGame();
        // Entries addressed to this child are queued from the state the object is still in, before
        // the calls below act on the object.
        const TStateHidingObjDesc* state = host.WorldObjectCurrentState(done.object);
        const std::string& childName = done.child->uniqueName;
        if (state && game)
            for (const TIterateGuiItemCast& entry : state->iterate_gui_item_list)
                if (entry.ctrl_cast == childName && !entry.object.empty())
                    host.AddToNeedIterate(game, entry.n, entry.object, 0, false, true);
        host.ActionForObjects(host.MainGame(), done.object);
        host.IterateWorldObject(done.object, -1, false);
    }
}

// The base draws first, so flying sprites appear over the container.
void IterateGuiObjectContainerCtr::Render() {
    CIterateGuiObject::Render();
    for (ItemFlight& flight : flights)
        if (Sprite* sprite = ContainerIterateChild(flight.child)->GetDragSprite())
            RenderSprite(sprite, flight.current.x, flight.current.y, 0, 1, 1, nullptr);
}
