// The inventory route of the match-3 board's awards: the scene's object the board finds for the
// player, its state links, the object that takes it and the scene's automatic objects settled
// after it.
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "data/LocationRecords.h"
#include "data/WorldObjectRecords.h"
#include "flow/GameScreenLookups.h"
#include "game/BaseGame.h"
#include "game/FindObject.h"
#include "game/GameWorldQueries.h"
#include "game/LinkedObjects.h"
#include "hud/inventory/MultiElement.h"
#include "minigames/set_k/GameMatch3FromHidden.h"
#include "player/ProfileQueries.h"
#include "world/ObjectLoading.h"
#include "world/WorldObject.h"
#include "world/WorldObjectRegistry.h"

namespace {
// The four state modes Match3FindsAdvance acts on: 1 counts only when the state also has
// auto_play, 13 and 14 are waits that get cut short, and 46 is carried out without further
// conditions.
constexpr int kMatch3FindsClick = 1;
constexpr int kMatch3FindsWaitTime = 13;
constexpr int kMatch3FindsWaitTimeWithHint = 14;
constexpr int kMatch3FindsAction = 46;
// Bounds two loops of CloseInventoryAward: the settling passes, and the restarts of one object
// list within a pass.
constexpr int kMatch3FindsClosingPasses = 100;
constexpr int kMatch3FindsAcceptPasses = 3;
constexpr float kMatch3FindsSceneStep = 0.01f;

// Inner spaces go too, so "a b | c" becomes "ab|c". The cast to unsigned char is needed because
// std::isspace is undefined for negative values.
std::string Match3FindsWithoutSpace(std::string text) {
    text.erase(std::remove_if(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c); }),
               text.end());
    return text;
}

std::string Match3FindsTrimmed(const std::string& text) {
    size_t first = 0, last = text.size();
    while (first < last && std::isspace(static_cast<unsigned char>(text[first]))) ++first;
    while (last > first && std::isspace(static_cast<unsigned char>(text[last - 1]))) --last;
    return text.substr(first, last - first);
}

// Empty parts are kept: "a||b" gives "a", "", "b", and an empty text gives one empty part, so
// callers have to cope with empty names. The <= in the loop test lets "a|" end with an empty part.
std::vector<std::string> Match3FindsSplit(const std::string& text, char separator) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= text.size()) {
        const size_t end = text.find(separator, start);
        parts.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return parts;
}

// The name an inventory knows the object by: its description's "type", else its name.
std::string Match3FindsItemName(CWorldObject* object) {
    const THidingObjectDesc* desc = object ? object->GetDescription() : nullptr;
    if (!desc) return {};
    return desc->type.empty() ? desc->name : desc->type;
}

// Every object of every running game, in list order (a snapshot: the walk may change the lists).
std::vector<std::vector<CWorldObject*>> Match3FindsObjectLists() {
    // Only the pointers are copied, so one may outlive its object's place in the game. Walks that
    // act on objects as they go ask ContainsObject before using the next pointer.
    std::vector<std::vector<CWorldObject*>> lists;
    for (const auto& [number, entry] : GetWorldObjectRegistry().Entries()) {
        if (!entry || entry->removed) continue;
        lists.push_back(entry->objects.keys());
    }
    return lists;
}

// A waiting object stops waiting; a clicked automatic one or an action is carried out. True when
// the object was touched; `restartList` when a click with "mode_param3" starts its list again.
bool Match3FindsAdvance(CWorldObject* object, CFindObject* scene, bool& restartList) {
    const TStateHidingObjDesc* state = object ? object->GetCurrentState() : nullptr;
    if (!state) return false;
    const int mode = object->GetStateMode();
    if (mode == kMatch3FindsWaitTime || mode == kMatch3FindsWaitTimeWithHint) {
        // -1 means no wait is running. Reporting such an object as untouched is what lets the
        // settling loop come to an end.
        if (object->waitCountdown == -1.0f) return false;
        object->waitCountdown = -1.0f;
        return true;
    }
    const bool click = mode == kMatch3FindsClick && state->auto_play;
    if (!click && mode != kMatch3FindsAction) return false;
    // Read before the action and the move, because the parameter belongs to the state being left.
    restartList = click && !object->GetModeParam3().empty();
    if (scene) scene->ActionForObjects(object);
    object->IterateState(-1, false);
    return true;
}
}  // namespace

CWorldObject* CGameMatch3FromHidden::ChooseObjectToFind() {
    CMultiElement* panel = dynamic_cast<CMultiElement*>(GetInventoryPanel());
    if (!panel) return nullptr;
    CWorldObjectRegistry& registry = GetWorldObjectRegistry();
    CBaseGame* main = GetGameWorldQueries().MainGame();
    const std::string listed = main ? Match3FindsWithoutSpace(main->GetParam("match3_can_find_objects")) : "";
    // When the main game lists holders, only they decide. For each holder in order, its current
    // state names items, and the first item that is both in the panel and found as an object wins.
    // If none does, the result is null and the panel walk below is not tried.
    if (!listed.empty()) {
        for (const std::string& name : Match3FindsSplit(listed, '|')) {
            CWorldObject* holder = registry.FindObjectByDescriptionName(name, main);
            const TStateHidingObjDesc* state = holder ? holder->GetCurrentState() : nullptr;
            if (!state || state->match3_can_find_objects.empty()) continue;
            for (const std::string& item : Match3FindsSplit(Match3FindsWithoutSpace(state->match3_can_find_objects), '|')) {
                TOleContainers* element = nullptr;
                panel->FindElement(item, &element);
                if (!element) continue;
                if (CWorldObject* found = registry.FindObjectInGame(item, nullptr)) return found;
            }
        }
        return nullptr;
    }
    // Without a list, the panel's own order decides and the first object flagged
    // match3_autofind_delete_object is taken. An empty name, or a name without an object, ends the
    // search instead of being skipped.
    for (int index = 0; index < panel->GetElementCount(); ++index) {
        const std::string name = panel->GetElementName(index);
        if (name.empty()) break;
        CWorldObject* object = registry.FindObjectInGame(name, nullptr);
        if (!object) return nullptr;
        const THidingObjectDesc* desc = object->GetDescription();
        if (desc && desc->match3_autofind_delete_object) return object;
    }
    return nullptr;
}

// Picks an object, applies its state's effects, offers it to a taker and removes it from the
// inventory. m_pLinkedGame must be set once an object has been chosen.
bool CGameMatch3FromHidden::AwardThroughInventory() {
    CBaseGame* main = GetGameWorldQueries().MainGame();
    CMultiElement* panel = dynamic_cast<CMultiElement*>(GetInventoryPanel());
    if (!panel) {
        if (main) main->FinishAllFlights();
        return false;
    }
    // Without a current profile nothing is awarded and the automatic objects stay as they are;
    // only the panel is refreshed and the flights finished.
    if (!GetProfileQueries().CurrentProfile()) {
        CloseInventoryAward(panel, main, false);
        return false;
    }
    CWorldObject* obj = ChooseObjectToFind();
    if (!obj) {
        CloseInventoryAward(panel, main, true);
        return false;
    }
    CFindObject& scene = *m_pLinkedGame;
    const std::string name = obj->GetName();
    const std::vector<std::string> lastState = Match3FindsSplit(scene.GetParam("finds_last_state"), '|');
    // The move comes before the state is read below, so the effects are those of the state
    // reached. With five states the index passed is 3. The empty-name test matters because a
    // missing parameter splits into one empty part, which an unnamed object would match.
    if (!name.empty() && std::find(lastState.begin(), lastState.end(), name) != lastState.end())
        obj->IterateState(obj->GetStateCount() - 2, false);
    // Kept as text now, since the object may leave the game before the item is offered and
    // removed.
    const std::string item = Match3FindsItemName(obj);
    const TStateHidingObjDesc* state = obj->GetCurrentState();
    // A state with match3_set_state takes a shortcut: "door:2;lamp:0" puts door in state 2 and
    // lamp in state 0. No links are followed and no taker is sought, and the award counts as made
    // even when a target is not found.
    if (state && !state->match3_set_state.empty()) {
        CWorldObjectRegistry& registry = GetWorldObjectRegistry();
        for (const std::string& entry : Match3FindsSplit(state->match3_set_state, ';')) {
            const std::vector<std::string> parts = Match3FindsSplit(entry, ':');
            if (parts.size() < 2) continue;
            if (CWorldObject* target = registry.FindObjectInGame(parts[0], main))
                target->SetState(std::atoi(parts[1].c_str()), true);
        }
        scene.RemoveFromInventory(item);
        scene.TestIterateObjects();
        panel->RefreshState(nullptr);
        return true;
    }
    if (state) FollowLinkedObjects(*state, main);
    // The linked objects' actions may have taken the object out of the running games.
    state = GetWorldObjectRegistry().ContainsObject(obj) ? obj->GetCurrentState() : nullptr;
    // The text is a number, a colon and names: "12: a; b" queues a and b with 12. Text without a
    // colon queues nothing, and anything after a second colon is ignored.
    if (state && !state->frame_linked_objects.empty()) {
        const std::vector<std::string> parts = Match3FindsSplit(state->frame_linked_objects, ':');
        if (parts.size() >= 2) {
            const int number = std::atoi(Match3FindsTrimmed(parts[0]).c_str());
            for (const std::string& linked : Match3FindsSplit(parts[1], ';'))
                CBaseGame::AddToNeedIterate(number, Match3FindsTrimmed(linked), 0, true, true);
        }
    }
    scene.TestIterateObjects();
    if (main) main->FinishAllFlights();
    scene.TestIterateObjects();
    const bool accepted = GiveToAcceptingObject(item, main);
    // The item goes whether or not an object took it; a false result only says that there was no
    // taker.
    scene.RemoveFromInventory(item);
    scene.TestIterateObjects();
    CloseInventoryAward(panel, main, true);
    return accepted;
}

void CGameMatch3FromHidden::FollowLinkedObjects(const TStateHidingObjDesc& state, CBaseGame* main) {
    if (state.linked_objects.empty()) return;
    CWorldObjectRegistry& registry = GetWorldObjectRegistry();
    bool touched = false;
    // The text is copied: the links' actions may change the object's state.
    const std::string names = Match3FindsWithoutSpace(state.linked_objects);
    for (const std::string& name : Match3FindsSplit(names, ';')) {
        CWorldObject* linked = name.empty() ? nullptr : registry.FindObjectInGame(name, main);
        if (!linked) continue;
        // Held across the link actions, which may take the object out of the game; the registry
        // check after them decides whether it is still handled.
        WorldObjectRef hold(linked);
        ApplyLinkedObjects(linked, main);
        if (!registry.ContainsObject(linked)) continue;
        linked->EndMovie(false);
        if (main) main->FinishAllFlights();
        bool restart = false;
        // The call stands left of the || so that it runs for each linked object, even after an
        // earlier one was touched. The restart flag is not used here.
        touched = Match3FindsAdvance(linked, m_pLinkedGame, restart) || touched;
    }
    if (touched) m_pLinkedGame->Update(kMatch3FindsSceneStep);
}

bool CGameMatch3FromHidden::GiveToAcceptingObject(const std::string& item, CBaseGame* main) {
    CFindObject& scene = *m_pLinkedGame;
    CWorldObject* taker = nullptr;
    std::vector<std::pair<std::string, int>> pairs;
    // The first object that takes the item ends both loops. Its name and number pairs are
    // collected now, before its state moves on.
    for (const auto& list : Match3FindsObjectLists()) {
        for (CWorldObject* object : list)
            if (object && InventoryCastTakes(object->GetCurrentState(), item, &pairs)) {
                taker = object;
                break;
            }
        if (taker) break;
    }
    if (!taker) return false;
    WorldObjectRef hold(taker);
    scene.ActionForObjects(taker);
    taker->IterateState(-1, false);
    taker->EndMovie(false);
    // Queued only after the taker has acted and moved, so the passes below start from its new
    // state.
    for (const auto& [name, number] : pairs) CBaseGame::AddToNeedIterate(number, name, 0, false, true);
    for (int pass = 0; pass < kMatch3FindsAcceptPasses; ++pass) {
        scene.TestIterateObjects();
        bool anyObject = false;
        // A fresh snapshot for each pass, as the iteration just before may have added or removed
        // objects. The registry is asked per object because ending one movie can remove another
        // object.
        for (const auto& list : Match3FindsObjectLists())
            for (CWorldObject* object : list)
                if (object && GetWorldObjectRegistry().ContainsObject(object)) {
                    object->EndMovie(false);
                    anyObject = true;
                }
        if (!anyObject) continue;
        AdvanceAutomaticObjects();
        if (main) main->FinishAllFlights();
    }
    return true;
}

void CGameMatch3FromHidden::AdvanceAutomaticObjects() {
    // Plays only the linked scene's own entry; without an entry in the registry nothing happens.
    if (GameEntry* entry = GetWorldObjectRegistry().GetGameEntry(m_pLinkedGame))
        CBaseGame::AutoPlayGame({entry}, m_pLinkedGame);
}

// The panel must not be null. With settle false only the last two steps run.
void CGameMatch3FromHidden::CloseInventoryAward(CMultiElement* panel, CBaseGame* main, bool settle) {
    if (settle) {
        int pass = 0;
        // Each pass walks a new snapshot of the games and advances what it can; the first pass
        // that touches nothing ends the loop.
        for (; pass < kMatch3FindsClosingPasses; ++pass) {
            bool touched = false;
            for (const auto& list : Match3FindsObjectLists()) {
                int restarts = 0;
                for (size_t i = 0; i < list.size(); ++i) {
                    bool restart = false;
                    if (!GetWorldObjectRegistry().ContainsObject(list[i])) continue;
                    if (!Match3FindsAdvance(list[i], m_pLinkedGame, restart)) continue;
                    touched = true;
                    // The loop's ++i wraps the largest size_t to 0, so the list is walked again
                    // from its first object. At most 99 restarts are made per list and pass; after
                    // that the walk just goes on.
                    if (restart && ++restarts < kMatch3FindsClosingPasses) i = static_cast<size_t>(-1);
                }
            }
            if (!touched) break;
            // A short scene step after each pass that changed something, so the next pass sees the
            // results.
            if (m_pLinkedGame) {
                m_pLinkedGame->Update(kMatch3FindsSceneStep);
                m_pLinkedGame->TestIterateObjects();
            }
        }
        // Reached only when all 100 passes touched something; settling in the last pass leaves the
        // counter at 99 and notes nothing.
        if (pass == kMatch3FindsClosingPasses)
            NoteBadData("the scene's automatic objects never settle after a find; the passes stop");
    }
    panel->RefreshState(nullptr);
    if (main) main->FinishAllFlights();
}
