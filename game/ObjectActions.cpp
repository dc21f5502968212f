// The location's object-action dispatch: a pressed or automatic object does what the "mode" word
// of its current state says (to the inventory, a click to its next state, a dialog or a
// conversation, a game, a flight to a control, extras unlocked, the interface changed, ...).
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "data/LocationRecords.h"
#include "data/WorldObjectRecords.h"
#include "flow/FlowGlobals.h"
#include "flow/GameControlCenter.h"
#include "flow/HintButton.h"
#include "flow/PlayHost.h"
#include "game/FindObject.h"
#include "game/GameWorldQueries.h"
#include "game/LocationHost.h"
#include "game/PickupDisplay.h"
#include "game/SceneScroller.h"
#include "gui/BaseGui.h"
#include "gui/CaseButton.h"
#include "gui/GuiHost.h"
#include "gui/XDialog.h"
#include "player/ItemList.h"
#include "player/ProfileQueries.h"
#include "player/SaveLocation.h"
#include "player/SaveLocationOwner.h"
#include "world/MovieHost.h"
#include "world/SpriteWorldObject.h"
#include "world/WorldObject.h"
#include "world/WorldObjectRegistry.h"

namespace {

// Action types (positions of the "mode" words).
enum DispatchAction {
    // Numbers without a name here fall to the default branch of Dispatch, which still handles 26
    // to 31 as extras because they lie between kDoExtraWallpaper and kDoExtraCutscene.
    kDoToInventory = 0,
    kDoClick = 1,
    kDoActiveAny = 2,
    kDoActiveDrag = 3,
    kDoDialogActive = 4,
    kDoPersDialog = 5,
    kDoNextLocationStart = 9,
    kDoSwapSpriteStates = 10,
    kDoSwapSpriteStatesAuto = 11,
    kDoSetSpriteVisibility = 12,
    kDoMoviePlay = 15,
    kDoScrollToBackScreen = 16,
    kDoAviPlay = 17,
    kDoToBrush = 19,
    kDoToPaint = 20,
    kDoCreateTiegel = 21,
    kDoDestroyTiegel = 22,
    kDoAddToNotepad = 24,
    kDoExtraWallpaper = 25,
    kDoExtraCutscene = 32,
    kDoAddDossier = 35,
    kDoQuicklyCloseFrame = 36,
    kDoSetMainAlpha = 37,
    kDoRateGame = 39,
    kDoFlyInventoryObject = 40,
    kDoAddMechanism = 41,
    kDoFlyToGui = 42,
    kDoStartGame = 43,
    kDoFlyToObject = 44,
    kDoFlyToInventory = 45,
};

// While the additional game is of this type, StartGameOf returns before it changes anything.
constexpr int kMatch3FromHiddenType = 65;

// Null without a current profile, so callers test the result before they touch the record.
TSaveLocation* DispatchSaveLocation() {
    SaveLocationOwner* profile = GetProfileQueries().CurrentProfile();
    return profile ? &profile->GetActiveSaveLocation() : nullptr;
}

std::string DispatchType(CWorldObject* object) {
    const THidingObjectDesc* desc = object ? object->GetDescription() : nullptr;
    return desc ? desc->type : std::string();
}

std::string Quoted(const char* name) { return std::string("\"") + name + "\""; }

// Keeps the order of first insertion, so pressing the same palette object twice stores its number
// once.
void AppendUnique(std::vector<int>& list, int value) {
    if (std::find(list.begin(), list.end(), value) == list.end()) list.push_back(value);
}

// The extras category of each "ExtraContentOpen" word (25 to 32).
int ExtraCategoryOf(int kind) {
    // Indexed from 25: kind 29 gives index 4 and category 6 (the mosaic), kind 31 gives index 6
    // and category 0. There is no range check here; the default branch of Dispatch admits just 25
    // to 32.
    static const int categories[] = {1, 2, 4, 5, 6, 7, 0, 8};
    return categories[kind - kDoExtraWallpaper];
}

}  // namespace

// The result of a press comes from Dispatch alone; ProcessObjectAction runs first even when
// Dispatch then refuses the object or the kind.
bool CFindObject::DispatchObject(CWorldObject* object, int kind) {
    ProcessObjectAction(object, kind);
    return Dispatch(object, kind);
}

// Returns whether the action consumed the press. A null object, an object without a current state
// and a negative kind all give false.
bool CFindObject::Dispatch(CWorldObject* object, int kind) {
    // Taken once, before any action runs. The branches go on reading their parameters through this
    // pointer after the object has advanced, so they follow the state that was pressed and not the
    // one it moved to.
    TStateHidingObjDesc* state = object ? object->GetCurrentState() : nullptr;
    if (!object || !state || kind < 0) return false;
    // Held: an action may take the object out of the registry's lists (which own it).
    WorldObjectRef hold(object);
    LocationHost& host = GetLocationHost();
    PlayHost& play = GetPlayHost();
    const THidingObjectDesc* desc = object->GetDescription();
    const std::string type = DispatchType(object);
    // ActionForObjects goes first so that it runs while the object is still in the state being
    // left.
    auto advance = [&]() {
        ActionForObjects(object);
        object->IterateState(-1, false);
    };
    // Passes the state's follow-up on to an object in another game: "mode_param2" holds the game
    // number and "mode_param" the name. The three flags are independent, so one state can queue
    // several requests.
    auto deferred = [&]() {
        const int game = ParamNumber(state->mode_param2);
        if (state->active_obj) AddToNeedActivate(game, state->mode_param);
        if (state->iterate_obj) AddToNeedIterate(game, state->mode_param, 0, false, true);
        if (state->accept_obj) AddToNeedAccept(game, state->mode_param);
    };
    auto typed = [&]() { host.TutorialRecordFoundObject(type); };
    // Does just what surrounds a pickup: trace, sound, closing the dialog and the tutorial record.
    // The caller must still move the object into the inventory.
    auto toInventory = [&]() {
        char line[512];
        std::snprintf(line, sizeof line, "CFindObject::eaomToInventory obj_name:%s", object->GetName().c_str());
        GetProfileQueries().WriteSaveTrace(line);
        // The standard sound is left out only when the state has both a "mode_param5" and a sound
        // of its own.
        if (state->mode_param5.empty() || state->sound_fx.empty())
            host.PlaySound("to_inventory_obj", Quoted("to_inventory_obj").c_str());
        CloseGetObjectDialog();
        typed();
    };
    // Stays false in a branch that breaks out early or does not set it, and the caller then sees
    // the press as not consumed.
    bool consumed = false;
    switch (kind) {
    case kDoToInventory: {
        // Checked before toInventory(), so a hidden object causes no sound, trace or tutorial
        // record.
        if (!object->IsVisible()) return false;
        toInventory();
        consumed = true;
        // Without fast_add_inventory the object itself is handed over through objectToPut, which
        // must be set before PutObjToInventory() because that call takes no argument. It advances
        // here beforehand only when "mode_param5" is filled. With the flag, the item is written
        // straight into the saved list and the object always advances.
        if (!state->fast_add_inventory) {
            if (!state->mode_param5.empty()) advance();
            objectToPut = object;
            PutObjToInventory();
        } else {
            TSaveLocation* record = DispatchSaveLocation();
            if (record && desc) {
                ItemList& items = record->GetLocationState(GetGameWorldQueries().CurrentPlayer()).items;
                AddItem(items, desc->name, -1, desc->inventory_add_cnt, GetInterfaceKind(), -1, desc->inventory_add_cnt,
                        desc->name);
                // The new name is looked up by the object's type, but the item is found by its
                // description name. This has to follow AddItem, since the text is set on the entry
                // in the list.
                auto renamed = record->m_mapRenamedObjects.find(desc->type);
                if (renamed != record->m_mapRenamedObjects.end())
                    if (Item* item = FindItem(items, desc->name)) item->text = renamed->second;
            }
            play.RefreshInventory();
            advance();
        }
        // Reached by both ways of adding. The object may already have left the registry's lists
        // here, and `hold` is what keeps these calls valid.
        object->StopParticle();
        object->StopLoopSounds();
        object->StopOneShotSounds();
        break;
    }
    case kDoClick:
        // An inactive object or a closed gate leaves the press unconsumed and the tutorial
        // uninformed.
        if (!object->active || !ClickGate(object)) break;
        typed();
        ActionForObjects(object);
        // The flag is raised between the two halves of advance(), which is why they are written
        // out here: it is already set when the state changes.
        GetMovieGlobals().sceneClick = true;
        object->IterateState(-1, false);
        consumed = true;
        deferred();
        host.TutorialRecordClickedActive(type);
        break;
    case kDoActiveAny:
        consumed = true;
        ActionForObjects(object);
        // The object is reported as found, and this branch does not iterate its state itself.
        GetWorldObjectRegistry().OnObjectFound(object, true);
        deferred();
        break;
    case kDoActiveDrag:
        consumed = true;
        BeginDragOnPress(object);  // the grab offset ("mode_param3" 1: none) and the drag itself
        break;
    case kDoDialogActive:
        host.PlaySound("active_obj_click_dialog", Quoted("active_obj_click_dialog").c_str());
        consumed = true;
        // The sound has played and the press is consumed even if an inventory panel in a state
        // other than 0 holds the dialog back. An auto_play state ignores the panel.
        if (!play.InventoryPanelExists() || host.InventoryPanelState() == 0 || state->auto_play) {
            // A state that names an inventory_cast_obj skips the actions on a plain press;
            // auto_play runs them regardless.
            if (state->inventory_cast_obj.empty() || state->auto_play) ActionForObjects(object);
            // With the pointer over the exit of the additional game the dialog stays closed, but
            // an auto_play state still advances below.
            const bool overExit = g_pGameControlCenter && g_pAdditionalGame &&
                                  g_pGameControlCenter->IsMouseOverGameExit(g_pAdditionalGame, false);
            if (!overExit && object->active) OpenHintDialogByName(state->mode_param);
            if (state->auto_play) object->IterateState(-1, false);
        }
        break;
    case kDoPersDialog: {
        if (!dialogArmed) break;
        // The hint dialogs and hint particles are dealt with before the dialog is looked up, so
        // this happens even when the dialog is absent or already shown.
        if (g_pGameControlCenter) g_pGameControlCenter->SetHintDialogsState(1);
        FadeOutHintParticles(0.0f);
        CBaseGui* dialog = GetGuiHost().FindGuiObject("dialog_dialogs_obj");
        if (!dialog || dialog->IsVisible()) break;
        host.PlaySound("active_obj_click_dialog", Quoted("active_obj_click_dialog").c_str());
        dialogObject = nullptr;
        consumed = true;
        // An inactive object still consumes the press and clears dialogObject, but starts no
        // conversation.
        if (!object->active) break;
        play.StartConversation(dialog, state->mode_param, false);
        // With "mode_param2" the object advances as soon as the conversation starts. Otherwise it
        // keeps its state and is left with the control centre as the pending object.
        if (!state->mode_param2.empty())
            advance();
        else if (g_pGameControlCenter)
            g_pGameControlCenter->m_pPendingObject = object;
        break;
    }
    case kDoNextLocationStart:
        // A swap still pending on the object holds the level change back; nothing is queued for
        // later here.
        if (!object->HasPendingSwap() && g_pGameControlCenter) g_pGameControlCenter->StartNextLevelMove(false);
        break;
    case kDoSwapSpriteStates:
        object->OnStateSwap(true);
        consumed = true;
        if (ParamNumber(state->mode_param2) == 1)
            if (auto* sprite = dynamic_cast<CSpriteWorldObject*>(object)) sprite->PlaySwapWrongSound();
        break;
    case kDoSwapSpriteStatesAuto: {
        if (state->mode_param4.empty()) break;
        // "mode_param4" names the side of the swap that triggers the step: 1 needs m_bGeneralState
        // set, 2 needs it clear, 3 accepts both. With 2 and the flag set, for example, nothing
        // happens and the press is not consumed.
        const int k = ParamNumber(state->mode_param4);
        const bool first = object->m_bGeneralState;
        if ((k == 1 && first) || (k == 2 && !first) || k == 3) {
            typed();
            advance();
            consumed = true;
            deferred();
            host.TutorialRecordClickedActive(type);
        }
        break;
    }
    case kDoSetSpriteVisibility: {
        object->ApplyVisibilityObjects();
        if (ParamNumber(state->mode_param2) != 0) object->IterateState(-1, false);
        CBaseGame* main = GetGameWorldQueries().MainGame();
        // Comes after the visibility change and the optional state step, so the list is rebuilt
        // from their result.
        if (main && main->IsHiddenObjectMode()) main->RefreshFindListBox();
        break;
    }
    case kDoMoviePlay:
        if (!(g_pGameControlCenter && g_pGameControlCenter->IsMouseOverGameExit(this, false))) object->PlayModeMovie();
        break;
    case kDoScrollToBackScreen:
        StartScrollTo(*this);
        break;
    case kDoAviPlay:
        object->PlayStateVideo(ParamNumber(state->mode_param2) != 0);
        break;
    case kDoToBrush:
        // Brush and paint numbers go into separate lists of the record; without a profile the
        // object still advances.
        if (TSaveLocation* record = DispatchSaveLocation()) AppendUnique(record->m_vecPaletteIds, ParamNumber(state->mode_param));
        advance();
        break;
    case kDoToPaint: {
        if (TSaveLocation* record = DispatchSaveLocation()) AppendUnique(record->m_vecPaletteIds2, ParamNumber(state->mode_param));
        // Saved before advance(), because the flight to the palette is given the index of the
        // state that was pressed.
        const int stateIndex = object->GetStateIndex();
        advance();
        consumed = true;
        typed();
        ActionForObjects(object);
        const engVector from = object->position;
        if (desc) FlyToPalette(desc->name, this, &from, stateIndex, true, nullptr, 0.0f, false, true, true);
        object->DetachFromInactiveGames();
        break;
    }
    case kDoCreateTiegel:
        // A crucible that cannot be made leaves no flag and keeps the object where it is.
        if (play.CreateCrucible()) {
            play.ShowCrucible(true);
            if (TSaveLocation* record = DispatchSaveLocation()) record->m_bCrucibleActive = true;
            object->IterateState(-1, false);
        }
        break;
    case kDoDestroyTiegel:
        if (play.CrucibleExists()) {
            play.ShowCrucible(false);
            play.DestroyCrucible();
        }
        // The saved flag is cleared and the object advances even when no crucible exists, so the
        // record cannot keep a stale flag.
        if (TSaveLocation* record = DispatchSaveLocation()) record->m_bCrucibleActive = false;
        object->IterateState(-1, false);
        break;
    case kDoAddToNotepad:
        consumed = true;
        typed();
        FlyToControl(GetGuiHost().FindGuiObject("NotepadBtn"), object, this, 0.0f, false);
        advance();
        break;
    case kDoAddDossier:
    case kDoAddMechanism:
        advance();
        if (g_pGameControlCenter) g_pGameControlCenter->PlayDossierIndicator();
        break;
    case kDoQuicklyCloseFrame:
        advance();
        if (g_pAdditionalGame && g_pGameControlCenter) {
            g_pGameControlCenter->RequestMiniWindowClose(ParamNumber(state->mode_param) == 1);
            // "slow" writes the frame mode and close state after the close request, so these
            // values replace whatever the request put there.
            if (state->mode_param3 == "slow") {
                g_pAdditionalGame->frameMode = 0;
                g_pAdditionalGame->closeState = 3;
            }
        }
        // Independent of the mini-window: the zoom mode is reset even when no additional game is
        // open.
        if (state->mode_param2 == "1") play.SetLocationZoomMode(0);
        break;
    case kDoSetMainAlpha: {
        // Out-of-range texts are limited, so 300 becomes 255 and -5 becomes 0. The global and the
        // control centre's copy are set together to keep them equal.
        const float a = static_cast<float>(std::clamp(ParamNumber(state->mode_param), 0, 255));
        g_fMainGameAlpha = a;
        if (g_pGameControlCenter) g_pGameControlCenter->m_fFrameAlpha = a;
        advance();
        break;
    }
    case kDoRateGame: {
        // The object advances first, so it does not stay in this state when the dialog is
        // suppressed by the record or does not exist.
        advance();
        TSaveLocation* record = DispatchSaveLocation();
        if (record && record->m_bNoRateDialog) break;
        if (CBaseGui* dialog = GetGuiHost().FindGuiObject("ingame_rate_dialog")) {
            if (auto* shown = dynamic_cast<CXDialog*>(dialog))
                shown->Show();
            else
                dialog->SetVisible(true);
        }
        break;
    }
    case kDoFlyInventoryObject:
        if (CBaseGame* main = GetGameWorldQueries().MainGame())
            main->AddFlyingObject(play.MakeFlyingObject(1, state->mode_param, state->mode_param2,
                                                        ParamNumber(state->mode_param3)));
        advance();
        break;
    case kDoFlyToGui: {
        CBaseGui* control = GetGuiHost().FindGuiObject(state->mode_param);
        // Without the control the object neither advances nor flies, and the press is not
        // consumed.
        if (!control) break;
        // A case button takes the object only while it is open (lit); otherwise the object goes to
        // the inventory.
        if (auto* caseButton = dynamic_cast<CCaseButton*>(control)) {
            if (!caseButton->lit) {
                if (!object->IsVisible()) break;
                toInventory();
                objectToPut = object;
                PutObjToInventory();
                break;
            }
            // Accepting one object puts the light out, so the next one goes to the inventory until
            // the button is lit again.
            caseButton->lit = false;
            caseButton->SetState(2);
        }
        consumed = true;
        typed();
        CSpriteEffect* flight = FlyToControl(control, object, this, 0.0f, false);
        advance();
        // A filled "mode_param3" of any value sets the flag; the flight can be null, hence the
        // test.
        if (flight && !state->mode_param3.empty()) flight->copiedFlag = true;
        break;
    }
    case kDoStartGame:
        StartGameOf(object, state);
        break;
    case kDoFlyToObject:
    case kDoFlyToInventory:
        if (CBaseGame* main = GetGameWorldQueries().MainGame()) {
            // The two words differ only in the flight kind, 6 towards an object and 7 towards the
            // inventory. Without a main game nothing flies, yet the object still advances.
            CFlyingObject* flying = play.MakeFlyingObject(kind == kDoFlyToObject ? 6 : 7, object->GetName(),
                                                          state->mode_param, ParamNumber(state->mode_param2));
            if (flying && !state->mode_param3.empty())
                play.SetFlyingObjectSpeed(flying, static_cast<float>(std::atof(state->mode_param3.c_str())));
            main->AddFlyingObject(flying);
        }
        advance();
        break;
    default:
        if (kind >= kDoExtraWallpaper && kind <= kDoExtraCutscene) {
            advance();
            consumed = true;
            OpenExtraOf(object, state, kind);
        }
        break;
    }
    return consumed;
}

// The "ExtraContentOpen" words: the item "mode_param" of the word's category unlocks; an objects
// element shows its own "name" parameter, when it has one; the mosaic unlocks its next locked
// element and shows its popup even when none is left.
void CFindObject::OpenExtraOf(CWorldObject*, const TStateHidingObjDesc* state, int kind) {
    PlayHost& play = GetPlayHost();
    const int category = ExtraCategoryOf(kind);
    const int id = ParamNumber(state->mode_param);
    if (category == 6) {
        // The count of unlocked elements serves as the index of the next one, which relies on the
        // mosaic opening in order from 0. With 3 of 10 unlocked, element 3 opens; with 10 of 10
        // the unlock is skipped.
        const int unlocked = play.UnlockedExtraCount(6);
        if (unlocked < play.ExtraCount(6)) play.UnlockExtra(6, unlocked);
        play.ShowCollectedPopup(state->mode_param, 5);
        return;
    }
    play.UnlockExtra(category, id);
    if (category == 7)
        if (std::optional<std::string> name = play.ExtraElementParam(category, id, "name"))
            play.ShowCollectedPopup(*name, 8);
}

// "StartGame": game "mode_param" of the current sub-location starts as an additional game, or
// becomes the location's exit game.
void CFindObject::StartGameOf(CWorldObject* object, TStateHidingObjDesc* state) {
    GameWorldQueries& world = GetGameWorldQueries();
    // Remembered so that, after StartSubGame, a newly opened game can be told from the one that
    // was already there.
    CBaseGame* additional = world.AdditionalGame();
    if (additional && additional->GetDescription() && additional->GetDescription()->game_type == kMatch3FromHiddenType)
        return;
    const int n = ParamNumber(state->mode_param);
    TGame* game = g_pCurrentSubLocation ? g_pCurrentSubLocation->FindGame(n) : nullptr;
    // An unknown number or no current sub-location ends here, before the object advances, so it
    // stays in its state.
    if (!game) return;
    const bool instant = state->mode_param4 == "InstantStart";
    // A filled "mode_param3" keeps the object in its current state and skips its actions; the game
    // is started all the same.
    if (state->mode_param3.empty()) {
        ActionForObjects(object);
        object->IterateState(-1, false);
    }
    // Any "mode_param4" cancels a queued start, not just "InstantStart".
    if (!state->mode_param4.empty() && g_pGameControlCenter) g_pGameControlCenter->m_bQueuedStart = false;
    // With "mode_param5" the game is only noted as the next one and nothing starts here. An
    // instant start also changes the zoom mode, provided the game has not been created yet.
    if (!state->mode_param5.empty()) {
        if (g_pGameControlCenter) g_pGameControlCenter->m_nNextGame = n;
        if (instant && !game->m_pGame) GetPlayHost().SetLocationZoomMode(2);
        return;
    }
    // A game that is neither a location nor a sub-game opens through a sub-game request; the
    // others continue below as the exit game.
    if (!game->Location && !game->sub_game) {
        TSubGameDesc request;
        request.game = n;
        StartSubGame(&request);
        CBaseGame* now = world.AdditionalGame();
        // The comparison with the earlier pointer keeps a start that opened nothing from changing
        // the alpha of the game already shown.
        if (instant && now && now != additional) now->SetGameAlpha(255.0f);
        return;
    }
    nextGame = n;
    if (!g_pGameControlCenter) return;
    // Without "mode_param2" just an open additional game is finished, and the main game's own
    // nextGame is left alone by this branch.
    if (state->mode_param2.empty()) {
        if (world.AdditionalGame()) g_pGameControlCenter->FinishAdditionalGame();
        return;
    }
    g_pGameControlCenter->FinishAdditionalGame();
    if (CBaseGame* main = world.MainGame()) main->nextGame = n;
    // The main game is set fully opaque for an ordinary change; an instant start then overrides
    // this with 0 and raises the start flag, so the order of the two assignments matters.
    g_fMainGameAlpha = 255.0f;
    if (instant) {
        g_fMainGameAlpha = 0.0f;
        CGameControlCenter::s_bStartGameHack = true;
    }
}
