// The location's hint target search: which world object the hint points at now, walked in a fixed
// order of rules (the find list, inventory use, drag pairs, ranked actions, swap pairs, sub-games,
// interface items, game buttons, mini-window games, a running game's top view), with the
// revealing object of an invisible candidate as the fallback. Also the small tests it shares with
// the hints across games.
#include <algorithm>
#include <map>
#include <set>

#include "data/LocationRecords.h"
#include "data/WorldObjectRecords.h"
#include "flow/FlowGlobals.h"
#include "flow/GameControlCenter.h"
#include "flow/GameStateQueries.h"
#include "flow/PlayHost.h"
#include "game/FindObject.h"
#include "game/GameWorldQueries.h"
#include "game/HintSearch.h"
#include "game/LinkedObjects.h"
#include "gui/BaseGui.h"
#include "gui/CaseButton.h"
#include "gui/GuiHost.h"
#include "gui/GuiManager.h"
#include "gui/Interface.h"
#include "player/ProfileQueries.h"
#include "player/SaveLocation.h"
#include "player/SaveLocationOwner.h"
#include "world/ObjectLoading.h"
#include "world/SpriteWorldObject.h"
#include "world/StateRuntime.h"
#include "world/WorldObject.h"
#include "world/WorldObjectRegistry.h"

namespace {

constexpr int kHintProxyState = -899;
// HintCollectGuiItems takes controls of types 11 and 13 by themselves, and type 12 together with
// its live children of whatever type.
constexpr int kGuiIterateObject = 11;
constexpr int kGuiIterateContainer = 12;
constexpr int kGuiClickIterateObject = 13;

bool HintProfilePresent() { return GetProfileQueries().CurrentProfile() != nullptr; }

// The crucible counts for the hints while the player's saved state says it is active.
bool HintCrucibleActive() {
    SaveLocationOwner* profile = GetProfileQueries().CurrentProfile();
    return profile && profile->GetActiveSaveLocation().m_bCrucibleActive;
}

// Passes null through, so callers test the state once and need no separate test of the object.
const TStateHidingObjDesc* HintStateOf(CWorldObject* object) { return object ? object->GetCurrentState() : nullptr; }

// The numbers of a "|" list.
std::vector<int> HintSplitInts(const std::string& text) {
    std::vector<int> out;
    for (const std::string& piece : SplitStateList(text, "|")) out.push_back(CBaseGame::ParamNumber(piece));
    return out;
}

// Callers deal with an empty list first, because there it means that every state fits.
bool HintIntListed(const std::string& list, int value) {
    for (int number : HintSplitInts(list))
        if (number == value) return true;
    return false;
}

// The rank of a state in the ranked step, 0 when it is no candidate.
int HintRankOf(CFindObject& game, const TStateHidingObjDesc& state, bool crucibleActive, int gameType) {
    const std::string& mode = state.mode;
    if (mode == "PersDialog") return 1;
    if (mode == "ToInventory") return 2;
    if (mode == "Click") return 3;
    if (mode == "FlyToObject") return 4;
    if (mode == "AddToNotepad") return 5;
    if (mode == "FlyToInventory") return 7;
    if (state.iterate_tiegel && crucibleActive) return 8;
    if (mode == "WaitTimeWithHint" || state.hint) return 9;
    if (mode == "StartGame" && game.HasHintInGame(CBaseGame::ParamNumber(state.mode_param))) return 10;
    if (mode == "ActionGUI" && state.mode_param4 == "CLICK") return 10;
    if (mode == "Action" && state.mode_param.empty()) return 10;
    if (mode == "SwapSpriteStatesAuto" && !state.mode_param4.empty()) return 10;
    // Only games of type 1000 rank a drag, and the named target must exist. Here mode_param2 is
    // read as one number, while the drag step of FindHintTarget reads it as a list.
    if (mode == "ActiveDrag" && gameType == 1000) {
        CWorldObject* named = GetWorldObjectRegistry().FindObjectInGame(state.mode_param, nullptr);
        if (named && (state.mode_param2.empty() || CBaseGame::ParamNumber(state.mode_param2) == named->GetStateIndex()))
            return 7;
    }
    return 0;
}

// The state shows nothing: the empty sprite, or neither its sprite nor its mask is loaded.
bool HintStateLooksEmpty(CWorldObject* object, const TStateHidingObjDesc& state) {
    if (state.sprite == "spt_f-empty") return true;
    // An object without runtime data for its state counts as showing nothing.
    const TStateRuntime* runtime = object->GetCurrentStateRuntime();
    return !runtime || (!runtime->sprite && !runtime->maskSprite);
}

// The names of the interface items a state iterates ("iterate_gui_item" and its list).
std::vector<std::string> HintGuiItemNames(const TStateHidingObjDesc& state) {
    std::vector<std::string> names;
    if (!state.iterate_gui_item.empty()) names.push_back(state.iterate_gui_item);
    for (const TIterateGuiItemCast& cast : state.iterate_gui_item_list)
        if (!cast.ctrl_cast.empty()) names.push_back(cast.ctrl_cast);
    return names;
}

bool HintControlLive(CBaseGui* control) { return control && control->IsVisibleInTree(true) && control->enabled; }

// Depth 0 to 8 is walked, so nesting stops after nine levels. A control that is hidden or disabled
// is skipped with its whole subtree, and a later control of the same name replaces an earlier one
// in out.
void HintCollectGuiItems(CInterface* layer, std::map<std::string, CBaseGui*>& out, int depth) {
    if (!layer || depth > 8) return;
    for (CBaseGui* control : layer->controls) {
        if (!control || !HintControlLive(control)) continue;
        if (control->guiType == kGuiIterateObject || control->guiType == kGuiClickIterateObject) out[control->name] = control;
        if (control->guiType == kGuiIterateContainer) {
            out[control->name] = control;
            if (CInterface* children = control->GetChildInterface())
                for (CBaseGui* child : children->controls)
                    if (HintControlLive(child)) out[child->name] = child;
        }
        HintCollectGuiItems(control->GetChildInterface(), out, depth + 1);
    }
}

// A new stand-in object of the game at the point, owned by the answer.
CWorldObject* HintMakeProxy(HintTarget& out, CBaseGame* game, const engVector& at, int stateIndex) {
    WorldObjectRef proxy(new CSpriteWorldObject(game));
    proxy->SetPositionV(at);
    proxy->stateIndex = stateIndex;
    out.proxies.push_back(proxy);
    return proxy.get();
}

// Text that is not a number reads as 0, which leaves the hint point unshifted.
float HintLayoutNumber(CBaseGui* control, const char* key) {
    return static_cast<float>(std::atof(control->GetParamValue(key).c_str()));
}

// The game number resolved by the saved difficulty: "hard_game" for difficulty 1, else "easy_game",
// when that is not -1.
int HintResolveByDifficulty(int number) {
    // With number 7 and a saved difficulty of 1, hard_game 31 gives 31 and hard_game -1 gives 7.
    // Without a record or a profile the number stays as it is.
    const TGame* game = FindCurrentSubLocationGame(number);
    SaveLocationOwner* profile = GetProfileQueries().CurrentProfile();
    if (!game || !profile) return number;
    const int chosen = profile->GetActiveSaveLocation().GetGameChoice(number) == 1 ? game->hard_game : game->easy_game;
    return chosen != -1 ? chosen : number;
}

bool HintItemUsable(const std::string& typeName, const std::string& item) {
    return CGameControlCenter::IsGlobalObjectUsable(typeName, item);
}

// The current player's items of the saved location.
const std::vector<Item>* HintInventoryItems() {
    // Null without a profile, which is different from an empty inventory; SceneObjectsHaveHint
    // then leaves out its item test.
    SaveLocationOwner* profile = GetProfileQueries().CurrentProfile();
    if (!profile) return nullptr;
    return &profile->GetActiveSaveLocation().GetLocationState(g_nCurrentPlayer).items;
}

}  // namespace

// ---- shared tests ----

HintGuiSkins HintCollectGuiSkins() {
    std::map<std::string, CBaseGui*> items;
    if (CGuiManager* gui = GuiManagerIfAlive()) HintCollectGuiItems(gui->GetLayer(2), items, 0);
    HintGuiSkins skins;
    for (auto& [name, control] : items) skins[name] = control->currentSkin;
    return skins;
}

// Without a description or a control centre the given state is returned unchanged, so a caller
// still has to check the index against the description's states.
int ResolveObjectStateForGame(const THidingObjectDesc* desc, int game, int state) {
    if (!desc || !g_pGameControlCenter) return state;
    return g_pGameControlCenter->GetExpectedObjectState(desc->type, state, game);
}

// A game with a live instance is judged by that instance, any other by its saved state. A test
// function that is not set counts as not met.
bool HintGameBehaviourMet(const TGame& game) {
    const GameFamilyTests& families = GetGameFamilyTests();
    if (game.m_pGame) return families.puzzleConditionsMet && families.puzzleConditionsMet(game.m_pGame);
    return families.savedBehaviorMet && families.savedBehaviorMet(game);
}

bool HintStateListsItem(const TStateHidingObjDesc* state, const std::string& item) {
    return InventoryCastTakes(state, item);
}

// A need count of 0 or less, or an item without a description, means that one is enough. With a
// need of 3, a count of 2 fails before usability is asked.
bool HintItemHeldEnough(const Item& item, const std::string& typeName) {
    const THidingObjectDesc* global = GetDescriptionByName(item.name);
    const int needed = global && global->inventory_need_cnt > 0 ? global->inventory_need_cnt : 1;
    return item.count >= needed && HintItemUsable(typeName, item.name);
}

// Only states -1 and 1 can be open. In state 1 a game without path_top but with a path_behavior is
// open only once that behaviour is met; without either path it is open at once. Types 29 and 18
// are never open in state 1.
bool HintGameOpenByPaths(const TGame& game, int state) {
    const bool topEmpty = game.path_top.empty();
    const bool behaviourMet = HintGameBehaviourMet(game);
    if (game.game_type == 145 && topEmpty && (state == -1 || state == 1)) return true;
    if (state == -1) return (topEmpty && !game.path_inside.empty() && !game.path.empty()) || behaviourMet;
    if (state == 1 && game.game_type != 29 && game.game_type != 18)
        return !topEmpty || game.path_behavior.empty() || behaviourMet;
    return false;
}

bool CFindObject::CanHintObject(CWorldObject* object) {
    if (!object || object->ownedEffect) return false;
    // In a type 2000 game every object depends on the same panel: while it is missing or hidden,
    // the ranked step finds no candidate.
    if (description && description->game_type == 2000) {
        CBaseGui* panel = GetGuiHost().FindGuiObject("panel_image_box");
        return panel && panel->IsVisible();
    }
    return true;
}

// Does not look at no_hint, the hint flag or drags; callers test those themselves.
bool CFindObject::IsHintWorthyState(const TStateHidingObjDesc* state) {
    if (!state) return false;
    // A game named here acts as a veto: without a hint there, even a "Click" state is not worth a
    // hint.
    if (state->hint_check_game != -1 && !HasHintInGame(state->hint_check_game)) return false;
    const std::string& mode = state->mode;
    for (const char* word : {"Click", "ToInventory", "PersDialog", "AddToNotepad", "FlyToObject", "FlyToInventory",
                             "WaitTimeWithHint"})
        if (mode == word) return true;
    if (mode == "StartGame") return !state->mode_param.empty() && HasHintInGame(ParamNumber(state->mode_param));
    if (mode == "ActionGUI") return state->mode_param4 == "CLICK";
    if (mode == "Action") return state->mode_param.empty();
    return false;
}

// One fitting target is enough. An empty mode_param2 accepts any state of the target; a value of
// "1|3" accepts state 3 but not 2.
bool CFindObject::HasDragTargetInState(const TStateHidingObjDesc* state) {
    if (!state || state->mode != "ActiveDrag") return false;
    std::vector<CWorldObject*> named;
    GetWorldObjectRegistry().CollectObjectsNamed(state->mode_param, nullptr, named);
    for (CWorldObject* target : named)
        if (state->mode_param2.empty() || HintIntListed(state->mode_param2, target->GetStateIndex())) return true;
    return false;
}

// The reveal of a hidden object: the visible object whose swap brings it into view, else the one
// whose visibility action does; null for a visible object.
CWorldObject* CFindObject::RevealerOf(CWorldObject* object) {
    if (CWorldObject* swap = FindSwapSource(object)) return swap;
    return FindVisibilitySource(object);
}

// Appends, so entries already in the list stay in front.
void CFindObject::CollectInventoryHints(std::vector<GlobalObjectUse>& list) {
    std::vector<GlobalObjectUse> uses;
    CollectGlobalObjectUses(uses, this, false);
    list.insert(list.end(), uses.begin(), uses.end());
}

// The objects of the find list.
CWorldObject* CFindObject::SearchFindList(HintTarget& out, bool wantSecond, CWorldObject*& fallback) {
    // Without a find list box the whole step is skipped, the test of the hint flag included.
    if (!findListBox) return nullptr;
    std::vector<std::string> types;
    for (const FindListEntry& entry : findItems) types.push_back(entry.name);
    for (CWorldObject* v : GetGameWorldQueries().ObjectsOfGame(this)) {
        const TStateHidingObjDesc* state = HintStateOf(v);
        // A visible object with the hint flag is taken whether or not it is on the find list.
        if (v->IsVisible() && state && state->hint && !state->no_hint) return v;
        if (!state || state->no_hint) continue;
        for (const std::string& type : types) {
            if (v->GetTypeName() != type || !IsOnFindList(v->GetDescription())) continue;
            if (state->linked_objects.empty()) {
                if (HintStateLooksEmpty(v, *state)) continue;
                if (v->IsVisible()) return v;
                // A hidden object only leaves its revealer behind; the walk goes on, as a visible
                // object found later is the better answer.
                fallback = RevealerOf(v);
                continue;
            }
            // The linked objects: the first that can be acted on, with its drag target second.
            for (const std::string& name : SplitStateList(state->linked_objects, ";")) {
                CWorldObject* w = GetWorldObjectRegistry().FindObjectInGame(name, nullptr);
                const TStateHidingObjDesc* linked = HintStateOf(w);
                if (!linked || linked->no_hint) continue;
                if (!IsHintWorthyState(linked) && !linked->hint && !HasDragTargetInState(linked)) continue;
                if (wantSecond && linked->mode == "ActiveDrag") {
                    CWorldObject* target = GetWorldObjectRegistry().FindObjectInGame(linked->mode_param, nullptr);
                    const TStateHidingObjDesc* targetState = HintStateOf(target);
                    // A drag target whose state forbids hints is left out, and the dragged object
                    // is then shown alone.
                    out.second = targetState && !targetState->no_hint ? target : nullptr;
                }
                if (w->IsVisible()) return w;
                fallback = RevealerOf(w);
                // The drag target belongs to the hidden object, not to its revealer, so it must
                // not go with the fallback. The break then keeps later linked objects from being
                // tried.
                out.second = nullptr;
                break;
            }
        }
    }
    return nullptr;
}

// The steps run in order of preference and the first that can answer ends the search. A step that
// finds only a hidden object usually stores its revealer in fallback and lets later steps try.
// Besides the result, the search sets hintItemName, hintAtCaseButton and hintAtTiegel on the game.
HintTarget CFindObject::FindHintTarget(bool wantSecond, int gameNumber) {
    HintTarget out;
    auto answer = [&out](CWorldObject* object) {
        out.kind = HintTargetKind::Object;
        out.object = object;
        return std::move(out);
    };
    std::vector<CWorldObject*> objects = GetGameWorldQueries().ObjectsOfGame(this);
    CWorldObject* fallback = nullptr;
    CWorldObjectRegistry& registry = GetWorldObjectRegistry();
    const int gameType = description ? description->game_type : 0;
    const bool crucibleActive = HintCrucibleActive();

    // The find list.
    if (CWorldObject* found = SearchFindList(out, wantSecond, fallback)) return answer(found);

    // Inventory use: the first place an item of the inventory can be used in this game.
    if (HintProfilePresent()) {
        std::vector<GlobalObjectUse> uses;
        CollectInventoryHints(uses);
        // Only the first use is looked at: kind 2 is answered at once, while kind 1 is kept as the
        // fallback.
        if (!uses.empty() && uses.front().kind == 2) {
            hintItemName = uses.front().globalObject;
            // With the case button lit, the hint points at the button first.
            if (CCaseButton* caseButton = CCaseButton::Current(); caseButton && caseButton->ShowsPressed())
                hintAtCaseButton = true;
            return answer(uses.front().object);
        }
        if (!uses.empty() && uses.front().kind == 1) fallback = uses.front().object;
    }

    // Drag pairs.
    if (HintProfilePresent()) {
        for (CWorldObject* v : objects) {
            const TStateHidingObjDesc* state = HintStateOf(v);
            if (!state || state->no_hint || state->mode != "ActiveDrag") continue;
            std::vector<CWorldObject*> targets;
            registry.CollectObjectsNamed(state->mode_param, nullptr, targets);
            for (CWorldObject* x : targets) {
                if (!state->mode_param2.empty() && !HintIntListed(state->mode_param2, x->GetStateIndex())) continue;
                if (wantSecond) out.second = x;
                if (v->IsVisible()) return answer(v);
                fallback = RevealerOf(v);
            }
        }
    }

    // Ranked candidates: the lowest rank wins, equal ranks in registry order.
    hintAtCaseButton = false;
    // A multimap keeps equal keys in the order of insertion. With ranks 4, 3 and 3 in registry
    // order, begin() is the first object of rank 3.
    std::multimap<int, CWorldObject*> ranked;
    for (CWorldObject* v : objects) {
        const TStateHidingObjDesc* state = HintStateOf(v);
        if (!state || state->no_hint || !CanHintObject(v)) continue;
        if (state->hint_check_game != -1 && !HasHintInGame(state->hint_check_game)) continue;
        if (const int rank = HintRankOf(*this, *state, crucibleActive, gameType)) ranked.emplace(rank, v);
    }

    // Swap pairs, only when nothing was ranked: first the unswapped objects, then the swapped.
    if (ranked.empty()) {
        for (bool swappedPass : {false, true}) {
            for (CWorldObject* v : objects) {
                const TStateHidingObjDesc* state = HintStateOf(v);
                // The negation applies to m_bGeneralState alone. In the first pass swappedPass is
                // false, so an object goes on only when its flag is true; the second pass takes
                // those whose flag is false.
                if (!state || !v->m_bGeneralState != swappedPass) continue;
                if (state->mode != "SwapSpriteStates" || ParamNumber(state->mode_param2) != 1) continue;
                std::vector<CWorldObject*> partners;
                registry.CollectObjectsByDescriptionName(v->GetTypeName(), partners, this);
                for (CWorldObject* x : partners) {
                    const TStateHidingObjDesc* other = HintStateOf(x);
                    // The partner must have a false flag in both passes, and an object never pairs
                    // with itself.
                    if (x == v || !other || other->mode != "SwapSpriteStates" || ParamNumber(other->mode_param2) != 1 ||
                        x->m_bGeneralState)
                        continue;
                    if (wantSecond) out.second = x;
                    return answer(v);
                }
            }
        }
    }

    // The best ranked candidate.
    if (!ranked.empty()) {
        // Only the best candidate is tried. If it is hidden, its revealer becomes the fallback and
        // the search moves on to the sub-games, not to the next rank.
        const auto [rank, best] = *ranked.begin();
        if (rank == 5 || rank == 8) hintAtTiegel = true;
        if ((rank == 6 || rank == 7) && wantSecond)
            if (CWorldObject* named = registry.FindObjectInGame(HintStateOf(best)->mode_param, nullptr)) out.second = named;
        if (best->IsVisible()) return answer(best);
        fallback = RevealerOf(best);
    }

    // Sub-games of the game.
    if (gameNumber == -1) gameNumber = GetGameNumber();
    // A copy, because records for interface buttons are added further down and the game's own list
    // must not grow with them.
    std::vector<TSubGameDesc> subGames;
    if (const std::vector<TSubGameDesc>* listed = GetCurrentSubGames(gameNumber)) subGames = *listed;
    std::vector<std::string> types;
    types.reserve(objects.size());
    for (CWorldObject* v : objects) types.push_back(v->GetTypeName());
    for (const TSubGameDesc& entry : subGames) {
        if (entry.mini_window) continue;
        for (size_t i = 0; i < objects.size(); ++i) {
            CWorldObject* v = objects[i];
            const TStateHidingObjDesc* state = HintStateOf(v);
            if (!state || state->no_hint || entry.clk_object != types[i] || !entry.IsInStateList(v->GetStateIndex()))
                continue;
            const TGame* target = FindCurrentSubLocationGame(entry.game);
            // The default starting game is judged instead until the saved value of the
            // sub-location equals its number. With a default of 15, a saved 0 switches to game 15
            // and a saved 15 keeps the target.
            if (target && target->starting_default_game_n != -1) {
                const TGame* fallbackGame = FindCurrentSubLocationGame(target->starting_default_game_n);
                SaveLocationOwner* profile = GetProfileQueries().CurrentProfile();
                if (fallbackGame && !fallbackGame->Location && profile &&
                    profile->GetActiveSaveLocation().GetObjectState(m_nCurrentSubLocation) != target->starting_default_game_n)
                    target = fallbackGame;
            }
            if (!target || target->Location) continue;
            const int type = target->game_type;
            bool counts = false;
            // Type 0 must prove that it has something to do; the other types listed count by type
            // alone.
            if (type == 0)
                counts = HasHintInOtherGame(target->n);
            else
                counts = type == 3 || type == 4 || type == 6 || type == 8 || type == 2000 || target->sub_game;
            if (!counts) continue;
            if (v->IsVisible()) return answer(v);
            fallback = RevealerOf(v);
        }
    }

    // The interface items of the game's layout.
    std::map<std::string, CBaseGui*> guiItems;
    if (CGuiManager* gui = GuiManagerIfAlive()) HintCollectGuiItems(gui->GetLayer(2), guiItems, 0);

    // Objects that iterate an interface item.
    for (CWorldObject* v : objects) {
        const TStateHidingObjDesc* state = HintStateOf(v);
        if (!state || state->no_hint) continue;
        for (const std::string& name : HintGuiItemNames(*state)) {
            auto found = guiItems.find(name);
            if (found == guiItems.end()) continue;
            CBaseGui* item = found->second;
            // A skin other than the one asked for points at the object at once, visible or not,
            // and without a second target.
            if (state->iterate_gui_item_skin != -1 && state->iterate_gui_item_skin != item->currentSkin) return answer(v);
            if (wantSecond) {
                const engVector at = item->GetScreenPosition(true);
                // An item at x 100 with width 40 and hint_delta_x 5 gives 100 + 20 + 5 = 125.
                const engVector centre{at.x + item->GetWidth() / 2 + HintLayoutNumber(item, "hint_delta_x"),
                                       at.y + item->GetHeight() / 2 + HintLayoutNumber(item, "hint_delta_y")};
                out.second = HintMakeProxy(out, this, centre, 0);
            }
            if (v->IsVisible()) return answer(v);
            fallback = RevealerOf(v);
            // The first name with a live item settles this object; its other names are not tried.
            break;
        }
    }

    // Buttons of the interface that start games: stand-ins at their right side join V.
    std::map<int, CWorldObject*> proxyOfGame;
    if (!subGames.empty() && HintProfilePresent()) {
        CGuiManager* gui = GuiManagerIfAlive();
        CInterface* layer = gui ? gui->GetLayer(2) : nullptr;
        for (CBaseGui* control : layer ? layer->controls : std::vector<CBaseGui*>{}) {
            if (!HintControlLive(control)) continue;
            for (const TAction& action : control->actions) {
                const std::string* number = action.Param("game_n");
                if (action.event != "Click" || action.type != "StartGame" || !number) continue;
                const int game = ParamNumber(*number);
                TSubGameDesc record;
                record.game = game;
                // Marks the record for SearchMiniWindowGames. No clk_object is set, as the match
                // runs through proxyOfGame.
                record.mini_window = true;
                subGames.push_back(record);
                const engVector at = control->GetScreenPosition(true);
                CWorldObject* proxy =
                    HintMakeProxy(out, this, {at.x + control->GetWidth() / 2 + 30, at.y + control->GetHeight() / 2}, kHintProxyState);
                proxyOfGame[game] = proxy;
                objects.push_back(proxy);
            }
        }
    }

    // Mini-window sub-games.
    if (CWorldObject* found = SearchMiniWindowGames(out, objects, subGames, proxyOfGame, fallback)) return answer(found);

    // A running game with a top view whose inventory element is active.
    const TGame* own = FindCurrentSubLocationGame(gameNumber);
    if (GetGameState(gameNumber) == 1 && own && own->game_type != 29 && own->game_type != 18 && !own->path_top.empty() &&
        GetPlayHost().HintRunningGameElement(gameNumber)) {
        // This answer carries no world object, so callers must look at kind before using object.
        out.kind = HintTargetKind::RunningElement;
        return out;
    }

    // The fallback.
    if (fallback) {
        // A second target left by an earlier step belongs to a hidden object and would not fit the
        // revealer.
        out.second = nullptr;
        return answer(fallback);
    }

    // An object whose state leads to a game with a hint.
    for (CWorldObject* v : objects) {
        const TStateHidingObjDesc* state = HintStateOf(v);
        if (state && state->hint_check_game != -1 && !out.IsProxy(v) && HasHintInGame(state->hint_check_game))
            return answer(v);
    }
    // Drops whatever the failed steps left in the answer, so the caller gets an empty one.
    out.Clear();
    return out;
}

// The search's games of the mini window opened by an object here (or a game button).
CWorldObject* CFindObject::SearchMiniWindowGames(HintTarget& out, std::vector<CWorldObject*>& objects,
                                                 std::vector<TSubGameDesc>& subGames,
                                                 std::map<int, CWorldObject*>& proxyOfGame, CWorldObject*& fallback) {
    const HintGuiSkins guiNames = HintCollectGuiSkins();
    for (const TSubGameDesc& entry : subGames) {
        if (!entry.mini_window) continue;
        auto applies = [&](CWorldObject* v, bool checkNoHint) {
            auto proxy = proxyOfGame.find(entry.game);
            if (proxy != proxyOfGame.end() && proxy->second == v) return true;
            const TStateHidingObjDesc* state = HintStateOf(v);
            if (!state || (checkNoHint && state->no_hint)) return false;
            return entry.IsInStateList(v->GetStateIndex()) && entry.clk_object == v->GetTypeName();
        };
        const int number = HintResolveByDifficulty(entry.game);
        for (CWorldObject* v : objects) {
            if (!applies(v, true)) continue;
            bool atOnce = false;
            if (!SceneObjectsHaveHint(number, guiNames, true, nullptr, &atOnce, true)) continue;
            // A waiting action or a hinted state there points at the opener, visible or not.
            if (atOnce || v->IsVisible() || out.IsProxy(v)) return v;
            fallback = RevealerOf(v);
        }
        // Reached when the scene test gave no opener that can be shown. Progress and paths then
        // get a chance, and a visible opener found here still goes before the fallback.
        const TGame* game = FindCurrentSubLocationGame(number);
        if (!game || !HintGameOpenByPaths(*game, GetGameState(number))) continue;
        for (CWorldObject* v : objects) {
            if (!applies(v, false)) continue;
            if (v->IsVisible() || out.IsProxy(v)) return v;
            fallback = RevealerOf(v);
        }
    }
    return nullptr;
}

// The scene objects of another game: whether one of them is in a state that gives a hint (the tests
// of the mini-window step and of the hint test of another game); a game of a type other than 29 with
// object at its last state counts too when lastStateCounts is set. False when the scenes cannot be
// read. A state that waits for an action, a hinted state, or a state leading to a game with a hint
// sets atOnce: the mini-window step then needs no visible opener.
bool CFindObject::SceneObjectsHaveHint(int gameNumber, const HintGuiSkins& guiItems, bool lastStateCounts,
                                       const SavedSceneList* read, bool* atOnce, bool liveStates) {
    SavedSceneList loaded;
    // A list handed in is used as it is; only without one are the scenes loaded here.
    if (!read && !LoadSavedGameScenes(gameNumber, loaded)) return false;
    const SavedSceneList& scenes = read ? *read : loaded;
    const std::vector<Item>* items = HintInventoryItems();
    // Stays true until an object with a valid state is found before its last one. Objects without
    // a description or with an index out of range do not change it.
    bool everyLast = true;
    bool found = false;
    std::vector<const SavedSceneObject*> all;
    for (const auto& scene : scenes)
        for (const SavedSceneObject& object : scene) all.push_back(&object);
    // The objects of game n while it runs, which know their states better than its saved scenes.
    std::vector<CWorldObject*> live;
    if (liveStates)
        for (const auto& [number, entry] : GetWorldObjectRegistry().Entries())
            if (entry && entry->game && entry->game->GetGameNumber() == gameNumber)
                entry->objects.for_each([&](const WorldObjectRef& object) {
                    if (object) live.push_back(object.get());
                });
    // Looks for a live object with the same description name first, then translates the saved
    // state. Without a description the saved number is returned as it stands.
    auto stateOf = [&](const SavedSceneObject& o, const THidingObjectDesc* desc) {
        if (!desc) return o.state;
        for (CWorldObject* object : live)
            if (const THidingObjectDesc* own = object->GetDescription(); own && own->name == desc->name)
                return object->GetStateIndex();
        return ResolveObjectStateForGame(desc, gameNumber, o.state);
    };
    for (const SavedSceneObject* o : all) {
        const THidingObjectDesc* desc = GetDescriptionByName(o->name);
        if (!desc || desc->states.empty()) continue;
        int index = stateOf(*o, desc);
        // "ITERATE_OBJECT" waiting for another scene object already in its state: the next state.
        if (index >= 0 && index < static_cast<int>(desc->states.size())) {
            const TStateHidingObjDesc& waiting = desc->states[index];
            const std::vector<std::string> parts = SplitStateList(waiting.event_parameters, "|");
            // With "lamp|2" and the object lamp in state 2, an object waiting in state 1 is judged
            // by state 2. Each matching entry adds one, so the index can pass the end and is
            // checked again below.
            if (waiting.event == "ITERATE_OBJECT" && parts.size() >= 2)
                for (const SavedSceneObject* other : all)
                    if (other->name == parts[0] &&
                        stateOf(*other, GetDescriptionByName(other->name)) == CBaseGame::ParamNumber(parts[1]))
                        ++index;
        }
        if (index < 0 || index >= static_cast<int>(desc->states.size())) continue;
        // With four states only index 3 is the last. This comes before the no_hint test, so
        // objects that give no hint still count towards everyLast.
        if (index != static_cast<int>(desc->states.size()) - 1) everyLast = false;
        const TStateHidingObjDesc& s = desc->states[index];
        // The comparison with gameNumber keeps this test from asking the game about itself. A link
        // to another game counts even in a state with no_hint.
        bool immediate = s.hint_check_game != -1 && s.hint_check_game != gameNumber && HasHintInGame(s.hint_check_game);
        if (!s.no_hint && !desc->no_check && (IsHintWorthyState(&s) || s.hint)) immediate = true;
        if (immediate) {
            // The loop goes on after a find, since a later object may still set atOnce.
            found = true;
            if (atOnce) *atOnce = true;
        }
        if (s.no_hint || desc->no_check) continue;
        if (s.iterate_tiegel && HintCrucibleActive()) found = true;
        // An item usable here is one the state's "event" list names.
        if (items) {
            const std::vector<std::string> events = SplitStateList(s.event, "|");
            for (const Item& item : *items)
                if (HintItemHeldEnough(item, desc->type) &&
                    std::find(events.begin(), events.end(), item.name) != events.end())
                    found = true;
        }
        if (HasDragTargetInState(&s)) found = true;
        for (const std::string& name : HintGuiItemNames(s)) {
            auto collected = guiItems.find(name);
            // An item skin of -1 accepts any skin; otherwise the item must show exactly that one.
            if (collected != guiItems.end() && (s.iterate_gui_item_skin == -1 || s.iterate_gui_item_skin == collected->second))
                found = true;
        }
        if (s.mode == "SwapSpriteStates" && ParamNumber(s.mode_param2) == 1)
            for (const SavedSceneObject* other : all) {
                const THidingObjectDesc* otherDesc = GetDescriptionByName(other->name);
                // The partner needs a description of its own with the same type, so an object
                // cannot pair with another entry of its own description.
                if (!otherDesc || otherDesc == desc || otherDesc->type != desc->type || otherDesc->no_check) continue;
                if (other->state < 0 || other->state >= static_cast<int>(otherDesc->states.size())) continue;
                const TStateHidingObjDesc& os = otherDesc->states[other->state];
                if (!os.no_hint && os.mode == "SwapSpriteStates" && ParamNumber(os.mode_param2) == 1) found = true;
            }
    }
    // The test for an empty list is needed because everyLast is also true when there were no
    // objects at all.
    if (!found && lastStateCounts && everyLast && !all.empty()) {
        const TGame* game = FindCurrentSubLocationGame(gameNumber);
        found = game && game->game_type != 29;
    }
    return found;
}
