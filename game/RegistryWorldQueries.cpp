// The world queries answered from the registry of the run, the control centre and the flow.
#include "game/RegistryWorldQueries.h"

#include "data/LocationRecords.h"
#include "flow/FlowGlobals.h"
#include "flow/GameControlCenter.h"
#include "flow/GameStateQueries.h"
#include "flow/GameStage.h"
#include "flow/LocationLookups.h"
#include "game/BaseGame.h"
#include "player/VariantSet.h"
#include "gui/ButtonFrameFlags.h"
#include "gui/BaseGui.h"
#include "gui/GuiHost.h"
#include "gui/GuiManager.h"
#include "world/ObjectLoading.h"
#include "world/WorldObject.h"
#include "world/WorldObjectRegistry.h"

// Answers the game's questions about its world from the live registry, the control centre and the
// flow's globals, keeping no state of its own. Every call reads the current values, so an answer
// holds only until the run changes. Where the centre, a description or the GUI manager may be
// absent, the method tests for it and gives a neutral answer. The object queries share one walk
// over the registry's entries.
CWorldObject* RegistryWorldQueries::HeldObject() { return HeldObjectValue(); }

// ---- the game control centre and the flow's globals ----

bool RegistryWorldQueries::HasControlCentre() { return g_pGameControlCenter != nullptr; }

int RegistryWorldQueries::CurrentPlayer() { return g_nCurrentPlayer; }

CBaseGame* RegistryWorldQueries::MainGame() { return g_pMainGame; }

CBaseGame* RegistryWorldQueries::AdditionalGame() { return g_pAdditionalGame; }

// The running slots are handled even without a control centre, because they are kept apart from
// it.
void RegistryWorldQueries::DropGame(CBaseGame* game) {
    if (g_pGameControlCenter) g_pGameControlCenter->DropGameReferences(game);
    ForgetRunningGameSlots(game);
}

int RegistryWorldQueries::GameState(int gameNumber) { return GetGameState(gameNumber); }

// State 0 needs a top path and state 2 an inside path. A game that has either path but is not in
// the matching state answers false: state 0 with only an inside path, or state 1 with both. A game
// with neither path answers true unless it is a mini-game.
bool RegistryWorldQueries::AlternateViewActive(CBaseGame* game) {
    TGame* desc = game ? game->GetDescription() : nullptr;
    if (!desc) return false;
    const int state = GameState(desc->n);
    const std::string top = PathVariant(desc, "path_top");
    const std::string inside = PathVariant(desc, "path_inside");
    if (state == 0 && !top.empty()) return true;
    if (state == 2 && !inside.empty()) return true;
    if (!top.empty() || !inside.empty()) return false;
    return !game->IsMiniGame();
}

std::string RegistryWorldQueries::RunTimeTitle(const TGame* game) { return game ? game->m_RunTimeName : std::string(); }

std::string RegistryWorldQueries::PathVariant(const TGame* game, const std::string& key) {
    if (!game) return {};
    // The variant set only reads the record and the saved choice of its phase.
    TVariantSet variants(const_cast<TGame&>(*game));
    // The texts do not follow the order of the keys: the top path is the second text and the
    // inside path the first. Any key not listed here gets the variant's name.
    if (key == "path_top") return variants.GetSecondText();
    if (key == "path_inside") return variants.GetFirstText();
    if (key == "path_behavior") return variants.GetThirdText();
    return variants.GetName();
}

// Only effect states 1 and 2 count as busy; any other state, or no control centre, does not.
bool RegistryWorldQueries::MiniWindowBusy() {
    const CGameControlCenter* centre = g_pGameControlCenter;
    return centre && (centre->m_nMiniEffectState == 1 || centre->m_nMiniEffectState == 2);
}

// Needs a control centre, a loaded location and a current sub-location, all tested before the item
// is asked for. On false the layer is left untouched; it may be null when only the answer matters.
bool RegistryWorldQueries::CloseButtonLayer(int gameNumber, int* layer) {
    CGameControlCenter* centre = g_pGameControlCenter;
    if (!centre || !g_pLoadedLocation || !g_pCurrentSubLocation) return false;
    const TSubGameDesc* item = centre->ActivateSceneItem(gameNumber, CurrentSubLocationIndex());
    if (!item) return false;
    if (layer) *layer = item->sub_game_block.button_close_layer;
    return true;
}

bool RegistryWorldQueries::GameFieldShown(CBaseGame* game) { return IsGameFieldShown(game); }

bool RegistryWorldQueries::MiniGameInfoShown() { return g_pGameControlCenter && g_pGameControlCenter->IsMiniGameInfoShown(); }

// The family test is a hook that may not be installed; until it is, no game belongs to the family.
bool RegistryWorldQueries::IsFirstFamilyGame(CBaseGame* game) {
    GameFamilyTests& families = GetGameFamilyTests();
    return game && families.isFirstFamilyPuzzle && families.isFirstFamilyPuzzle(game);
}

namespace {

// Every object of the registry's live entries, of one game or (null) of all.
std::vector<CWorldObject*> RegistryObjectsOf(CBaseGame* game, bool allGames) {
    // The list is a snapshot of plain pointers that own nothing, so it should not be kept past a
    // change of the registry.
    std::vector<CWorldObject*> found;
    for (const auto& [number, entry] : GetWorldObjectRegistry().Entries()) {
        // The flag, not a null game, is what selects all games: with the flag off, a null game
        // matches only entries that have no game. Removed entries are skipped in both cases.
        if (!entry || entry->removed || (!allGames && entry->game != game)) continue;
        entry->objects.for_each([&found](const WorldObjectRef& object) { found.push_back(object.get()); });
    }
    return found;
}

}  // namespace

std::vector<CWorldObject*> RegistryWorldQueries::ObjectsOfGame(CBaseGame* game) { return RegistryObjectsOf(game, false); }

std::vector<CWorldObject*> RegistryWorldQueries::AllObjects() { return RegistryObjectsOf(nullptr, true); }

// Gathers the whole list before the first comparison, so each call costs a walk over all live
// entries even when an early object matches.
bool RegistryWorldQueries::AnyObjectOfType(const std::string& type) {
    for (CWorldObject* object : AllObjects())
        if (object && object->GetTypeName() == type) return true;
    return false;
}

const THidingObjectDesc* RegistryWorldQueries::DescriptionByType(const std::string& type) { return GetDescriptionByType(type); }

bool RegistryWorldQueries::IsGlobalObject(const std::string& name) {
    for (const TGlobalObject& global : GetWorldObjectRegistry().globalObjects)
        if (global.name == name) return true;
    return false;
}

void RegistryWorldQueries::QueueObjectDeletion(CWorldObject* object) { GetWorldObjectRegistry().QueueObjectDeletion(object); }

// The flag is reduced to yes or no: 0 is off, while 1, 2 and -1 all mean on.
CWorldObject* RegistryWorldQueries::ObjectAtPoint(float x, float y, CBaseGame* game, int flag) {
    return GetWorldObjectRegistry().GetObjectAtPoint(x, y, game, flag != 0);
}

// The GUI manager may already be gone, in which case no dialog counts as open.
bool RegistryWorldQueries::ModalDialogOpen() {
    CGuiManager* manager = GuiManagerIfAlive();
    return manager && manager->IsModalDialogOpen() != 0;
}

// Sets a flag shared through a reference; nothing here clears it again.
void RegistryWorldQueries::SetExitCursorSwitch() { FrameCursorShown() = true; }

void RegistryWorldQueries::RemoveCloseButtonFromParent() {
    if (g_pCloseMiniWindowBtn) g_pCloseMiniWindowBtn->RemoveFromParent();
}

void RegistryWorldQueries::SetRenderCursor(int kind, float angle) { GetGuiHost().SetGameCursor(kind, angle, true); }

// An empty name leaves the cursor alone and gives false. True says only that the name was passed
// on, not that a cursor of that name exists.
bool RegistryWorldQueries::SelectCursor(const std::string& name) {
    if (name.empty()) return false;
    GetGuiHost().SetGameCursorByName(name);
    return true;
}

bool RegistryWorldQueries::PointOverAdditionalGame(float x, float y) { return IsOverAdditionalGameObject(engVector{x, y}); }
