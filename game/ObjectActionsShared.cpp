// What every object action shares (the items a state hands out, the state's request lists, the
// object put into the inventory), the deferred requests applied by the location whose game they
// name, the interface commands of "ActionGUI", and the operations that drive objects without a
// press: a sub-game's start, a game's start requests, and playing objects through to their end.
#include <algorithm>
#include <cstdio>
#include <iterator>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "core/CoreLog.h"
#include "core/EventManager.h"
#include "data/GameParamsGlobal.h"
#include "data/LocationRecords.h"
#include "data/WorldObjectRecords.h"
#include "engine/gfx/Sprite.h"
#include "flow/FlowGlobals.h"
#include "flow/GameControlCenter.h"
#include "flow/NotepadIndicator.h"
#include "flow/PlayHost.h"
#include "game/FindObject.h"
#include "game/GameWorldQueries.h"
#include "game/LinkedObjects.h"
#include "game/LocationHost.h"
#include "game/PickupDisplay.h"
#include "gui/BaseGui.h"
#include "gui/ButtonFrameFlags.h"
#include "gui/CheckBox.h"
#include "gui/GuiHost.h"
#include "gui/GuiMessages.h"
#include "player/ItemList.h"
#include "player/ProfileQueries.h"
#include "player/SaveLocation.h"
#include "player/SaveLocationOwner.h"
#include "world/MovieManager.h"
#include "world/ObjectLoading.h"
#include "world/WorldObject.h"
#include "world/WorldObjectRegistry.h"

namespace {

constexpr int kSharedEventType = 1;
constexpr int kItemGivenEvent = 3;
constexpr int kControlCentreBusy = 4;
constexpr int kGuiButton = 1;
constexpr int kGuiCheckBox = 3;
constexpr int kFoundEffectMode = 1;

// Returns null when no profile is current, so callers test the result before they touch any saved
// table.
TSaveLocation* SharedSaveLocation() {
    SaveLocationOwner* profile = GetProfileQueries().CurrentProfile();
    return profile ? &profile->GetActiveSaveLocation() : nullptr;
}

// The format must hold exactly one %s. Text past the 1024-byte buffer is cut off by snprintf
// rather than overrunning it.
void SharedTrace(const char* format, const std::string& text) {
    char line[1024];
    std::snprintf(line, sizeof line, format, text.c_str());
    GetProfileQueries().WriteSaveTrace(line);
}

// The registry object of that name in any game (the window and icon objects of descriptions).
CWorldObject* NamedObject(const std::string& name) {
    return name.empty() ? nullptr : GetWorldObjectRegistry().FindObjectInGame(name, nullptr);
}

// Gives a zero vector when the object or its sprite is missing, so a caller that subtracts the
// result leaves its point unchanged.
engVector HalfSizeOf(CWorldObject* object) {
    Sprite* sprite = object ? object->GetCurrentSprite(nullptr) : nullptr;
    return sprite ? engVector{sprite->width / 2.0f, sprite->height / 2.0f} : engVector{};
}

Sprite* WindowSprite(CWorldObject* window) { return window ? window->GetCurrentSprite(nullptr) : nullptr; }

// The sprite that places an object put into the inventory: its current one, except that an object
// showing the empty placeholder "spt_f-empty" is measured by its state's second sprite when the
// state has one.
Sprite* MeasuredPutSprite(CWorldObject* object) {
    // The call also fills in the sprite's name, which is the only way the placeholder is
    // recognised here.
    std::string name;
    Sprite* sprite = object->GetCurrentSprite(&name);
    if (name != "spt_f-empty") return sprite;
    // The object's own runtime state is asked first and the parts loaded for its description
    // second. If neither has a second sprite, the placeholder itself is measured.
    if (TStateRuntime* runtime = object->GetCurrentStateRuntime(); runtime && runtime->secondSprite)
        return runtime->secondSprite;
    const TDescLoadedParts* parts = GetDescriptionLoadedParts(object->GetDescription());
    const int index = object->GetStateIndex();
    if (parts && index >= 0 && index < static_cast<int>(parts->states.size()) && parts->states[index].secondSprite)
        return parts->states[index].secondSprite;
    return sprite;
}

// The "ActionGUI" words and their values.
struct GuiCommandWord {
    const char* word;
    int value;
};
constexpr GuiCommandWord kGuiCommandWords[] = {
    {"VISIBLE", 1},        {"ENABLE", 2},     {"VISIBLE_ENABLE", 3}, {"NO_VISIBLE", 4},
    {"NO_ENABLE", 5},      {"NO_VISIBLE_ENABLE", 6}, {"FLY_TO_THIS", 7}, {"MOVIE_PLAY", 8},
    {"CHECK", 9},          {"UNCHECK", 10},   {"SET_NEXT_SKIN", 11}, {"CLICK", 12},
};

// Returns 0 for an unknown word. No table entry uses 0, so ApplyGuiCommand can send such words to
// its default case.
int GuiCommandValue(const std::string& word) {
    for (const GuiCommandWord& entry : kGuiCommandWords)
        if (word == entry.word) return entry.value;
    return 0;
}

// Records a control's visible flag, enabled flag and skin in the saved location's control table
// when the control is listed in "save_gui_objects".
void RememberControl(CBaseGui* control) {
    // Reads the values back from the control, so it has to run after the command has changed them.
    // A control that is not listed, or has no entry, is left alone.
    const std::vector<std::string>& listed = GameParams().save_gui_objects;
    if (std::find(listed.begin(), listed.end(), control->name) == listed.end()) return;
    CPropertyGuiControl* entry = GetGuiHost().GuiStateEntry(control->name);
    if (!entry) return;
    entry->visible = control->IsVisible();
    entry->enable = control->IsEnabled();
    entry->skin = control->currentSkin;
}

}  // namespace

// Runs what the object's current state prescribes: hands out its item, by one of two exclusive
// routes chosen by no_pick_up_dlg, then applies the state's lists. The countdown is reset even if
// the object is null or the control centre is busy, but nothing else happens then.
void CFindObject::ActionForObjects(CWorldObject* object) {
    playerSwitchCountdown = 0.0f;
    LocationHost& host = GetLocationHost();
    TStateHidingObjDesc* state = object ? object->GetCurrentState() : nullptr;
    if (!object || host.ControlCentreState() == kControlCentreBusy || !state) return;
    std::string item = state->inventory_add_obj;
    // inventory_add_obj wins over get_object: the second name is used only when the first is
    // empty. A get_object item is also looked up in this game and kept as getObjectTarget.
    const bool getObject = item.empty() && !state->get_object.empty();
    if (getObject) {
        item = state->get_object;
        getObjectTarget = GetWorldObjectRegistry().FindObjectInGame(item, this);
    }
    const THidingObjectDesc* own = object->GetDescription();
    CWorldObject* window = NamedObject(own ? own->window_spt : std::string());
    if (!state->no_pick_up_dlg && !item.empty()) {
        SharedTrace("CFindObject::ActionForObjects, get_obj_name:%s", item);
        engVector start = object->position;
        bool taken = false;
        // An auto-played state starts the item at the object's position, since no press gave a
        // pointer position. Otherwise it starts at the pointer.
        if (!state->auto_play) {
            start = framePointer;
            if (const THidingObjectDesc* itemDesc = GetDescriptionByName(item)) {
                CloseGetObjectDialog();
                // There is a single pending slot, so a pickup still waiting in it is finished
                // before the new description overwrites it.
                if (PendingGlobalObject()) FinishPickupDisplay();
                PendingGlobalObject() = itemDesc;
                taken = OfferPickupDisplay(object);
                // When the display does not take the item, the start point is shifted so that the
                // icon is centred on the pointer. With the pointer at (400, 300) and a 64 by 48
                // icon, the start becomes (368, 276).
                if (!taken) {
                    const engVector half = HalfSizeOf(NamedObject(itemDesc->sprite_icon));
                    start = engVector{start.x - half.x, start.y - half.y};
                }
            }
        }
        // The slot is emptied only after OfferPickupDisplay has run, and for get_object items this
        // happens whether or not the display took the item.
        if (getObject) PendingGlobalObject() = nullptr;
        // Skipped when the pickup display took the item, so that the item is not added a second
        // time from here.
        if (!taken) AddToInventory(item, this, &start, 0, false, WindowSprite(window), 0, false, true, 0);
    }
    const THidingObjectDesc* itemDesc = item.empty() ? nullptr : GetDescriptionByName(item);
    // The route without a dialog needs a known description; an item name that has none adds
    // nothing here.
    if (state->no_pick_up_dlg && itemDesc) {
        if (!state->fast_add_inventory) {
            CWorldObject* itemWindow = NamedObject(itemDesc->window_spt);
            const engVector half = HalfSizeOf(itemWindow);
            const engVector start{framePointer.x - half.x, framePointer.y - half.y};
            AddToInventory(item, this, &start, 0, false, WindowSprite(itemWindow), 0, false, true, 0);
        } else {
            // The fast route writes straight into the current player's item list in the saved
            // location, with inventory_add_cnt as the amount. The inventory must then be refreshed
            // to show it, and the object is advanced here instead of by the caller.
            if (TSaveLocation* record = SharedSaveLocation()) {
                ItemList& items = record->GetLocationState(GetGameWorldQueries().CurrentPlayer()).items;
                AddItem(items, item, -1, itemDesc->inventory_add_cnt, GetInterfaceKind(), -1, itemDesc->inventory_add_cnt,
                        itemDesc->name);
            }
            GetPlayHost().RefreshInventory();
            object->IterateState(-1, false);
        }
    }
    // The state index is read afresh at this point, so after the fast route has advanced the
    // object, the lists applied are those of the state it has moved to.
    ApplyStateLists(object->GetDescription(), object->GetStateIndex());
}

void CFindObject::ApplyStateLists(CWorldObject* object) {
    if (object) ApplyStateLists(object->GetDescription(), object->GetStateIndex());
}

// Activations, iterations and accepts are only queued here, for the Apply and Test methods below
// to carry out later, while inventory removals happen at once. A null description or an index
// outside its states does nothing.
void CFindObject::ApplyStateLists(const THidingObjectDesc* desc, int stateIndex) {
    if (!desc || stateIndex < 0 || stateIndex >= static_cast<int>(desc->states.size())) return;
    const TStateHidingObjDesc& state = desc->states[stateIndex];
    for (const TActivateObj& entry : state.activated_objects) AddToNeedActivate(entry.game_n, entry.type);
    for (const TActivateObj& entry : state.iterated_objects)
        AddToNeedIterate(entry.game_n, entry.type, entry.special_iter, entry.skip_actions, entry.process_iterate);
    for (const TActivateObj& entry : state.accepted_objects) AddToNeedAccept(entry.game_n, entry.type);
    for (const TActivateObj& entry : state.kill_inventory) RemoveFromInventory(entry.type);
    TSaveLocation* record = SharedSaveLocation();
    if (state.iterate_notebook != 0 && record) {
        // iterate_notebook counts from 1 so that 0 can mean no page: a value of 3 adds page 2. The
        // popup below uses the same reduced number, and appears only while the notepad button is
        // visible.
        AddNotebookPage(*record, state.iterate_notebook - 1);
        IGuiHost& gui = GetGuiHost();
        if (CBaseGui* notepad = gui.FindGuiObject("notepad_dialog")) GetPlayHost().OpenNotepadNotes(notepad);
        CBaseGui* button = gui.FindGuiObject("NotepadBtn");
        if (button && button->IsVisible())
            GetPlayHost().ShowCollectedPopup(std::to_string(state.iterate_notebook - 1), 1);
    }
    // Set on each call, not just when the flag is on, so a state without hide_cursor_object undoes
    // the hiding left by an earlier one.
    GetPlayHost().SetInventoryCursorObject(!state.hide_cursor_object);
}

// Moves objectToPut into the inventory. The order matters: the state's actions run first, then the
// start point is measured while the object is still shown, and only then is the object hidden and
// detached.
void CFindObject::PutObjToInventory() {
    GetProfileQueries().WriteSaveTrace("CFindObject::PutObjToInventory");
    CWorldObject* object = objectToPut;
    if (!object) return;
    const THidingObjectDesc* desc = object->GetDescription();
    const std::string name = desc ? desc->name : object->GetName();
    SharedTrace("CFindObject::PutObjToInventory obj_name:%s", name);
    ActionForObjects(object);
    engVector start = object->position;
    if (Sprite* sprite = MeasuredPutSprite(object)) {
        // Moves the start from the sprite's hot spot to its centre. At position (100, 80), a 40 by
        // 20 sprite with its hot spot at (10, 5) gives (110, 85).
        start.x += sprite->width / 2.0f - sprite->hotX;
        start.y += sprite->height / 2.0f - sprite->hotY;
    }
    CWorldObject* window = NamedObject(desc ? desc->window_spt : std::string());
    AddToInventory(name, this, &start, object->GetStateIndex(), window == nullptr, WindowSprite(window), 0, true, true,
                   1);
    object->SetVisible(false);
    object->DetachFromInactiveGames();
    // The state is read again because ActionForObjects may have changed it. Here mode_param names
    // the target and mode_param2 its game, and the three flags are independent, so one state can
    // queue all three kinds of request.
    if (const TStateHidingObjDesc* state = object->GetCurrentState()) {
        const int game = ParamNumber(state->mode_param2);
        if (state->active_obj) AddToNeedActivate(game, state->mode_param);
        if (state->iterate_obj) AddToNeedIterate(game, state->mode_param, 0, false, true);
        if (state->accept_obj) AddToNeedAccept(game, state->mode_param);
    }
    // Cleared before the event goes out, so a handler that calls PutObjToInventory again finds
    // nothing left to put.
    objectToPut = nullptr;
    CEventManager& events = GetEventManager();
    // The parameters are pushed before the message is sent: first the name, then the game number,
    // which is left out when the object has no description.
    events.PushMessageParam(name);
    if (desc) events.PushMessageParam(std::to_string(GetGameNumber()));
    events.SendMessage(kSharedEventType, kItemGivenEvent, reinterpret_cast<EventSender>(this));
}

// objectToPut serves as the argument of PutObjToInventory, so any object waiting there is
// replaced.
void CFindObject::AddObjectToInventory(CWorldObject* object) {
    if (!object) return;
    objectToPut = object;
    PutObjToInventory();
}

void CFindObject::SendStateMessages(CWorldObject* object) {
    if (!object) return;
    object->SendCurrentStateMessages();
}

// ---- Deferred requests ----

int CFindObject::DeferredGameKey(bool forIterate) const {
    // Picks the game number under which this location looks for requests. It is the location's own
    // number, unless no iterations wait under that number and a return game is set. For game 12
    // returning to 5, the key is 12 while iterations wait under 12, and 5 otherwise. The iteration
    // table decides this for activations and accepts as well.
    TSaveLocation* record = SharedSaveLocation();
    if (!record || !description) return -1;
    const int n = description->n;
    auto entries = record->m_mapNeedIterate.find(n);
    const bool none = entries == record->m_mapNeedIterate.end() || entries->second.empty();
    (void)forIterate;
    return none && description->return_to_game_n != -1 ? description->return_to_game_n : n;
}

// Applies the waiting iterations whose type matches objects of this game. Requests that match no
// object stay in the saved table, so a later call can still serve them.
void CFindObject::TestIterateObjects() {
    TSaveLocation* record = SharedSaveLocation();
    if (!record || !description) return;
    // Computed once before any request is erased, because erasing the last iteration under a
    // number can change what DeferredGameKey returns.
    const int key = DeferredGameKey(true);
    // The walk holds (game, name) pairs: the actions it runs may add requests meanwhile.
    std::vector<std::pair<int, std::string>> pending;
    // Requests stored under game -1 are open to whichever location runs this; the others must
    // carry the key.
    for (const auto& [game, names] : record->m_mapNeedIterate)
        if (game == -1 || game == key)
            for (const auto& [name, request] : names) pending.emplace_back(game, name);
    for (const auto& [game, name] : pending) {
        // Each pair is looked up again, since the actions of an earlier one may already have
        // removed it.
        auto entry = record->m_mapNeedIterate.find(game);
        if (entry == record->m_mapNeedIterate.end()) continue;
        auto found = entry->second.find(name);
        if (found == entry->second.end()) continue;
        // Copied rather than referenced, because the actions below may change the table that holds
        // it.
        const IterateRequest request = found->second;
        bool matched = false;
        for (CWorldObject* object : GetGameWorldQueries().ObjectsOfGame(this)) {
            THidingObjectDesc* desc = object ? object->GetDescription() : nullptr;
            if (!desc || desc->type != name) continue;
            matched = true;
            GetProfileQueries().WriteSaveTrace("CFindObject::TestIterateObjects begin");
            const int steps = request.nSecond, target = request.nSpec, current = object->GetStateIndex();
            // From state 3, two steps with no target lead to state 5; target 4 with one step also
            // leads to 5; one step with no target leads to 4.
            const int goal = steps >= 2 && target == 0 ? current + steps : target > 0 ? target + steps : current + 1;
            const bool noAction = request.isSkip;
            // Without isProcessIterate the object jumps to the goal in one call, and only the
            // actions of its starting state run.
            if (!request.isProcessIterate) {
                if (!noAction) ActionForObjects(object);
                object->IterateState(goal, noAction);
            } else {
                // Here the object moves one state at a time, so the actions of each state passed
                // run as well: going from 3 to 5 runs those of 3 and then of 4. With isSkip they
                // are left out on both routes.
                for (int i = std::abs(goal - current); i > 0; --i) {
                    if (!noAction) ActionForObjects(object);
                    object->IterateState(-1, noAction);
                }
            }
            // Holds from the last state but one onwards, such as index 3 of 5. The text is cleared
            // on the description, not on the single object.
            if (object->GetStateIndex() >= object->GetStateCount() - 2) desc->alternative_font.clear();
            GetProfileQueries().WriteSaveTrace("CFindObject::TestIterateObjects end");
        }
        if (!matched) continue;
        // The iterator is fetched again because the actions may have altered the map since it was
        // found.
        entry = record->m_mapNeedIterate.find(game);
        if (entry == record->m_mapNeedIterate.end()) continue;
        entry->second.erase(name);
        if (entry->second.empty()) record->m_mapNeedIterate.erase(entry);
    }
}

// The deferred names of a table for this location's game key, applied to the objects of this
// game whose type they name; the names that matched are erased.
template <class Apply>
static void ApplyDeferredNames(std::map<int, std::set<std::string>>& table, int key, CBaseGame* game, Apply apply) {
    // The names are copied first so that the table can change while apply runs.
    std::vector<std::pair<int, std::string>> pending;
    for (const auto& [number, names] : table)
        if (number == -1 || number == key)
            for (const std::string& name : names) pending.emplace_back(number, name);
    for (const auto& [number, name] : pending) {
        // There is no early exit on a match: apply runs on all objects of that type, and the name
        // is erased once afterwards. Unmatched names remain for a later call.
        bool matched = false;
        for (CWorldObject* object : GetGameWorldQueries().ObjectsOfGame(game)) {
            const THidingObjectDesc* desc = object ? object->GetDescription() : nullptr;
            if (!desc || desc->type != name) continue;
            matched = true;
            apply(object);
        }
        auto entry = table.find(number);
        if (matched && entry != table.end()) entry->second.erase(name);
    }
}

// Carries out the activations queued by ApplyStateLists and ApplyObjectKey by setting the active
// flag of the matching objects.
void CFindObject::ApplyPendingActivations() {
    TSaveLocation* record = SharedSaveLocation();
    if (!record || !description) return;
    ApplyDeferredNames(record->m_mapNeedActivate, DeferredGameKey(false), this,
                       [](CWorldObject* object) { object->active = true; });
}

// Accepted objects are reported to the registry as found, rather than having a field set here.
void CFindObject::ApplyPendingAccepts() {
    TSaveLocation* record = SharedSaveLocation();
    if (!record || !description) return;
    ApplyDeferredNames(record->m_mapNeedAccept, DeferredGameKey(false), this,
                       [](CWorldObject* object) { GetWorldObjectRegistry().OnObjectFound(object, true); });
}

// ---- "ActionGUI" ----

void CFindObject::ApplyGuiCommand(const std::string& controlName, const std::string& command, CWorldObject* object) {
    // Applies one command word to a named control, then handles the extra parameters of the
    // object's state. The object may be null, in which case only the control is changed.
    if (controlName.empty() || command.empty()) return;
    CBaseGui* control = GetGuiHost().FindGuiObject(controlName);
    // With no such control, the object's state messages are still sent, so whatever listens for
    // them is not held up by the missing control.
    if (!control) {
        SendStateMessages(object);
        return;
    }
    const int value = GuiCommandValue(command);
    bool applied = true;
    switch (value) {
    case 1: control->SetVisible(true); break;
    case 2: control->SetEnable(true); break;
    case 3: control->SetVisible(true), control->SetEnable(true); break;
    case 4: control->SetVisible(false); break;
    case 5: control->SetEnable(false); break;
    case 6: control->SetVisible(false), control->SetEnable(false); break;
    case 7: FlyToControl(control, object, this, 0.0f, false); break;
    case 8: {
        const TStateHidingObjDesc* state = object ? object->GetCurrentState() : nullptr;
        // The movie's name comes from mode_param3 of the object's state, so without an object or a
        // state nothing is played.
        if (state) control->OnMessage(Msg::InitWithStrings(GetGuiMessageCode("GBM_PLAYMOVIE"), state->mode_param3, ""));
        break;
    }
    case 9:
    case 10:
        // Both the class and guiType must say check box; on any other control the command has no
        // effect, yet still counts as applied.
        if (auto* box = dynamic_cast<CCheckBox*>(control); box && control->guiType == kGuiCheckBox)
            box->SetCheck(value == 9);
        break;
    case 11: {
        const int count = control->GetSkinCount();
        // Steps through the skins in a ring: with three skins, 1 is followed by 2 and 2 by 0. If
        // SetSubState refuses the new skin, the number is stored directly.
        const int next = control->currentSkin + 1 >= count ? 0 : control->currentSkin + 1;
        if (!control->SetSubState(next, false)) control->currentSkin = next;
        break;
    }
    default: applied = false; break;
    }
    // Only the commands for visibility, enabling and skins are recorded, as these are the values
    // RememberControl saves.
    if (value >= 1 && value <= 6) RememberControl(control);
    if (value == 11) RememberControl(control);
    if (!object) return;
    // Unknown words end here, and so does "CLICK" given as the command, since the switch has no
    // case for its value 12. They send the state's messages and skip the parameters below.
    if (!applied) {
        SendStateMessages(object);
        return;
    }
    const TStateHidingObjDesc* state = object->GetCurrentState();
    // A click is requested through mode_param4, beside another command, and is queued by name for
    // buttons and check boxes only. The unique name is preferred, with the plain name as fallback.
    if (state && state->mode_param4 == "CLICK" && (control->guiType == kGuiButton || control->guiType == kGuiCheckBox))
        ClickedButtonNames().push_back(control->uniqueName.empty() ? control->name : control->uniqueName);
    if (state && state->mode_param5 == "instant_start") CGameControlCenter::s_bStartGameHack = true;
    control->Update(0.0f);
}

// ---- Games started by objects ----

void CFindObject::StartSubGame(TSubGameDesc* subGame) {
    // Starts a game in one of two ways: in a mini window beside the current one, or by asking the
    // control centre for a switch. A game number of -1 means there is none to start.
    if (!subGame || subGame->game == -1) return;
    const int n = subGame->game;
    TSubGameDesc* record = subGame;
    if (description)
        for (TSubGameDesc& own : description->subgames)
            if (own.game == n) {
                // This location's own entry for the game is applied even if it is not a mini
                // window, but it replaces the passed record only if it is one. A bare request from
                // StartGameByNumber can thus still open as a mini window.
                if (g_pGameControlCenter) g_pGameControlCenter->ApplyLocationItem(&own);
                if (own.mini_window) record = &own;
                break;
            }
    if (!g_pGameControlCenter) return;
    if (record->mini_window) {
        g_pGameControlCenter->PlayAddlyGame(n, record, false, false);
        CBaseGame* additional = GetGameWorldQueries().AdditionalGame();
        // The zero-time update lets the new game settle without moving its clock.
        if (additional && GetGameWorldQueries().GameState(n) == 1) additional->Update(0.0f);
        FadeOutHintParticles(0.0f);
        return;
    }
    // This game may be the main game being updated: the switch waits for the control centre.
    g_pGameControlCenter->RequestGameSwitch(n);
}

// True means that the current sub-location has the game and the request was passed on, not that
// the game is already running.
bool CFindObject::StartGameByNumber(int n) {
    if (!g_pCurrentSubLocation || !g_pCurrentSubLocation->FindGame(n)) return false;
    TSubGameDesc request;
    request.game = n;
    StartSubGame(&request);
    return true;
}

// Unlike StartSubGame, this plays the game as an additional one whatever its mini_window flag
// says, and requests no switch. The record stays null when this location has no entry for the
// game.
void CFindObject::PlayGameByNumber(int n) {
    if (!g_pGameControlCenter || !g_pCurrentSubLocation || !g_pCurrentSubLocation->FindGame(n)) return;
    TSubGameDesc* record = nullptr;
    if (description)
        for (TSubGameDesc& own : description->subgames)
            if (own.game == n) record = &own;
    g_pGameControlCenter->PlayAddlyGame(n, record, false, false);
}

// Queues a game's start requests once per saved location. The result is true on every path, so it
// does not tell whether anything was queued.
bool CFindObject::ApplyObjectKey(int n) {
    // Nothing is queued while a switch to another game is waiting.
    if (g_pGameControlCenter && g_pGameControlCenter->m_nNextGame != -1) return true;
    TGame* game = g_pCurrentSubLocation ? g_pCurrentSubLocation->FindGame(n) : nullptr;
    TSaveLocation* record = SharedSaveLocation();
    if (!game || !record) return true;
    // Sub-location 2 and game 14 give "start_actions:2:14". The insert both tests and marks: it
    // reports false for a key already stored, which keeps a second start from queuing the requests
    // again.
    const std::string key = "start_actions:" + std::to_string(m_nCurrentSubLocation) + ":" + std::to_string(n);
    if (!record->m_setStartedGames.insert(key).second) return true;
    // Filed under the number of the started game, so they wait until a location with that key, or
    // one returning to it, applies them.
    for (const TActivateObj& entry : game->pre_activated_objects) record->m_mapNeedActivate[n].insert(entry.type);
    for (const TActivateObj& entry : game->pre_iterated_objects) AddToNeedIterate(n, entry.type, entry.special_iter, entry.skip_actions, true);
    for (const TActivateObj& entry : game->pre_accepted_objects) record->m_mapNeedAccept[n].insert(entry.type);
    for (const std::string& item : game->kill_inventory.list) RemoveFromInventory(item);
    return true;
}

// ---- Playing objects through ----

bool CFindObject::FinishAllObjects() {
    // Drives the objects of this game to their last states, one step of one object per round.
    // False means only that the registry has no entry for this game; a run that had to stop early
    // returns true after a log line.
    if (!GetWorldObjectRegistry().GetGameEntry(this)) return false;
    std::map<CWorldObject*, int> steps;
    for (;;) {
        CWorldObject* next = nullptr;
        // The search restarts from the first object each round, because a step may also move other
        // objects.
        for (CWorldObject* object : GetGameWorldQueries().ObjectsOfGame(this))
            if (object && object->GetCurrentState() && object->GetStateIndex() < object->GetStateCount() - 1) {
                next = object;
                break;
            }
        if (!next) return true;
        const int before = next->GetStateIndex();
        // Catches objects that keep changing state without reaching the last one: one with 5
        // states is given up at its sixth turn.
        if (++steps[next] > next->GetStateCount()) {
            CoreLog("object '%s' of game %d did not reach its last state within its %d states; finishing stopped",
                    next->GetName().c_str(), GetGameNumber(), next->GetStateCount());
            return true;
        }
        const int type = next->GetStateMode();
        static const int kFinishAtOnce[] = {-1, 2, 3, 10, 11, 12, 15, 43, 47};
        // The listed modes are advanced directly, together with their actions. The others go
        // through a short Update, with auto_play set and the wait cleared so that the state can
        // complete without a press.
        if (std::find(std::begin(kFinishAtOnce), std::end(kFinishAtOnce), type) != std::end(kFinishAtOnce)) {
            ActionForObjects(next);
            next->IterateState(-1, false);
        } else {
            next->GetCurrentState()->auto_play = true;
            next->waitCountdown = 0.0f;
            Update(0.01f);
        }
        // An object still in the same state after its turn would be picked again next round, so
        // the whole run ends here.
        if (next->GetStateIndex() == before) {
            CoreLog("object '%s' of game %d does not advance from state %d; finishing stopped", next->GetName().c_str(),
                    GetGameNumber(), before);
            return true;
        }
    }
}

// The counter belongs to the caller and grows with each call, so the cap covers the whole run. A
// state count of zero is treated as one, which keeps the cap from falling to zero.
bool CFindObject::AdvanceWithinCap(CWorldObject* object, int& advances) {
    const int cap = kAdvancesPerState * std::max(1, object->GetStateCount());
    if (++advances <= cap) return true;
    CoreLog("object '%s' did not reach its last state within %d advances; played-through run stopped",
            object->GetName().c_str(), cap);
    return false;
}

// Plays the first object still to be found, with its linked objects and all that follows from
// them, to its end. The result says whether a matching object existed, not whether it reached its
// last state.
bool CFindObject::CheckSceneItems() {
    const std::string name = GetFirstObjectToFind();
    if (name.empty()) return false;
    CWorldObjectRegistry& registry = GetWorldObjectRegistry();
    GameWorldQueries& world = GetGameWorldQueries();
    // Games of type 2000 look for the description's name first and fall back to its type; others
    // compare the type alone.
    const bool byName = description && description->game_type == 2000;
    auto finishFlights = [&world]() {
        if (CBaseGame* main = world.MainGame()) main->FinishAllFlights();
    };
    std::vector<CWorldObject*> targets;
    for (const auto& [number, entry] : registry.Entries()) {
        if (!entry || entry->game != this) continue;
        const std::vector<CWorldObject*> objects = entry->objects.keys();
        auto first = [&](bool compareName) -> CWorldObject* {
            for (CWorldObject* object : objects) {
                const THidingObjectDesc* desc = object ? object->GetDescription() : nullptr;
                if (desc && (compareName ? desc->name : desc->type) == name) return object;
            }
            return nullptr;
        };
        CWorldObject* match = first(byName);
        if (!match && byName) match = first(false);
        if (match) targets.push_back(match);
    }
    std::map<CWorldObject*, int> budget;  // advances per object over the whole run
    for (CWorldObject* object : targets) {
        // Held for the whole turn, because the loop below still reads the object after KillObject
        // has been called on it.
        WorldObjectRef hold(object);
        std::vector<std::string> links;
        // Gathers the links of the current and later states before anything is played, since
        // playing a link may move the object on. States already passed are left out.
        for (int i = object->GetStateIndex(); i < object->GetStateCount(); ++i)
            for (const std::string& link : SplitText(object->GetDescription()->states[i].linked_objects, ";"))
                links.push_back(link);
        for (const std::string& link : links) {
            CWorldObject* linked = FindObjectByName(link);
            if (!linked) continue;
            PlayLinkedObject(linked, this);
            // The movie is ended at once and flights are finished before the main game is played
            // on, so their results are in place for AutoPlayGame.
            linked->EndMovie(false);
            if (CBaseGame* main = world.MainGame()) {
                main->FinishAllFlights();
                AutoPlayGame({registry.GetGameEntry(main)}, dynamic_cast<CFindObject*>(main), &budget);
            }
        }
        // The state test comes first, so an object already at its last state uses up none of its
        // budget.
        while (object->GetStateIndex() < object->GetStateCount() - 1 && AdvanceWithinCap(object, budget[object])) {
            // Flights are finished on both sides of the actions: earlier ones must land before the
            // state is acted on, and new ones before the object advances.
            finishFlights();
            ActionForObjects(object);
            finishFlights();
            object->IterateState(-1, false);
            if (object->effectMode == kFoundEffectMode) {
                registry.KillObject(object);
                registry.UpdateObjects(0.01f);
            }
            for (int pass = 0; pass < kMaxPasses; ++pass) {
                // The flag is reset for each pass, and the passes end with the first one that
                // changes no state. One quiet pass is therefore needed even after a single change.
                CWorldObject::StateChangedFlag() = false;
                CBaseGame* main = world.MainGame();
                if (main) main->EndObjectMovies();
                TestIterateObjects();
                if (main) AutoPlayGame({registry.GetGameEntry(main)}, dynamic_cast<CFindObject*>(main), &budget);
                // Requests are tested again after each step that can queue new ones: the automatic
                // play, and the landing of flights.
                TestIterateObjects();
                if (main) {
                    main->FinishAllFlights();
                    TestIterateObjects();
                }
                if (!CWorldObject::StateChangedFlag()) break;
                if (pass + 1 == kMaxPasses) CoreLog("scene items of '%s': passes did not settle", object->GetName().c_str());
            }
            GetMovieManager().DestroyQueuedMovies();
        }
        // Reached whether the object got to its last state or ran out of advances.
        ProcessFound(object, false, true);
    }
    finishFlights();
    return !targets.empty();
}

// Resembles FinishAllObjects, but runs no ActionForObjects for the modes advanced at once, and
// does not stop when an object stays in its state. The pass count and AdvanceWithinCap bound the
// run instead.
void CFindObject::PlayToEnd() {
    std::map<CWorldObject*, int> advances;
    for (int pass = 0; pass < kMaxPasses; ++pass) {
        CWorldObject* next = nullptr;
        for (CWorldObject* object : GetGameWorldQueries().ObjectsOfGame(this))
            if (object && object->GetCurrentState() && object->GetStateIndex() < object->GetStateCount() - 1) {
                next = object;
                break;
            }
        if (!next) return;
        if (!AdvanceWithinCap(next, advances[next])) return;
        const int type = next->GetStateMode();
        static const int kAdvanceAtOnce[] = {-1, 2, 3, 10, 11, 12, 15, 43, 47};
        if (std::find(std::begin(kAdvanceAtOnce), std::end(kAdvanceAtOnce), type) != std::end(kAdvanceAtOnce)) {
            next->IterateState(-1, false);
            continue;
        }
        next->GetCurrentState()->auto_play = true;
        next->waitCountdown = 0.0f;
        Update(0.01f);
    }
    // Reached only when the passes run out; an object over its cap has already been logged by
    // AdvanceWithinCap.
    CoreLog("PlayToEnd: objects of game %d did not reach their last states", GetGameNumber());
}
