/*
 * Finds the game screen's panels by name, keeps two values shared by the location logic and
 * answers questions about the running main game. Panel lookups form a chain: the toolbar panel is
 * found first, then its children, and a missing link makes every later one null. The
 * inventory-dialog mode changes where the inventory panel is looked for, so it has to be set
 * before that panel is requested. Nothing found is cached here, though the visibility tests go
 * through FindGuiObject, which does cache.
 */
#include "flow/GameScreenLookups.h"

#include "core/CoreEngine.h"
#include "data/LocationRecords.h"
#include "engine/system/Engine.h"
#include "flow/FlowGlobals.h"
#include "flow/GuiLookup.h"
#include "game/BaseGame.h"
#include "gui/BaseGui.h"
#include "gui/GuiHost.h"
#include "gui/GuiManager.h"
#include "world/MovieManager.h"
#include "world/MoviePlayer.h"

namespace {

constexpr int kGameScreenLayout = 2;

struct GameScreenShared {
    bool inventoryDialogMode = false;
    CWorldObject* draggedObject = nullptr;
};

GameScreenShared& SharedGameScreenValues() {
    static GameScreenShared values;
    return values;
}

// Passing a null parent through lets lookups nest without checks: with no toolbar panel,
// GetDescPanel() is null and so is GetPlaceDescControl().
CBaseGui* ChildOf(CBaseGui* parent, const char* name) { return parent ? parent->GetControl(name) : nullptr; }

}  // namespace

CBaseGui* GetToolbarPanel() {
    CGuiManager& gui = GetGuiManager();
    // A standalone dialog wins over the right menu's child of the same name, so a layout may
    // supply either form.
    if (CBaseGui* panel = gui.GetDialog(kGameScreenLayout, "toolbar_panel")) return panel;
    return ChildOf(gui.GetDialog(kGameScreenLayout, "right_menu"), "toolbar_panel");
}

CBaseGui* GetInventoryPanel() {
    if (InventoryDialogMode()) return GetGuiManager().GetDialog(kGameScreenLayout, "inventory");
    return ChildOf(GetToolbarPanel(), "inventory");
}

CBaseGui* GetInventoryButton() { return ChildOf(GetToolbarPanel(), "InventoryBtn"); }
CBaseGui* GetLockButton() { return ChildOf(GetToolbarPanel(), "LockBtn"); }
CBaseGui* GetGameListControl() { return ChildOf(GetToolbarPanel(), "list_game"); }
CBaseGui* GetDescPanel() { return ChildOf(GetToolbarPanel(), "desc_panel"); }
CBaseGui* GetPlaceDescControl() { return ChildOf(GetDescPanel(), "place_desc"); }

bool InventoryDialogMode() { return SharedGameScreenValues().inventoryDialogMode; }
void SetInventoryDialogMode(bool on) { SharedGameScreenValues().inventoryDialogMode = on; }

CWorldObject* GetDraggedObject() { return SharedGameScreenValues().draggedObject; }
void SetDraggedObject(CWorldObject* object) { SharedGameScreenValues().draggedObject = object; }

bool BlockingMoviePlaying() {
    CMovieManager& movies = GetMovieManager();
    // One player that meets all the conditions is enough; null entries in the list are skipped.
    for (const CMoviePlayer* player : movies.LivePlayers())
        if (player && player->blockScene && player->playing && !player->finished) return true;
    return false;
}

// --- main-game queries ---

namespace {
bool NamedControlVisible(const char* name) {
    CBaseGui* control = FindGuiObject(name);
    return control && control->IsVisible();
}
}  // namespace

bool HasPendingObjects() {
    // Objects in flight settle the answer before any control is looked up by name.
    if (g_pMainGame && !g_pMainGame->inventoryFlights.empty()) return true;
    return NamedControlVisible("Get_Object") || NamedControlVisible("Get_Object_After_Level");
}

bool IsMainGameFlightActive() { return g_pMainGame && !g_pMainGame->flyingObjects.empty(); }

bool HasPendingNextGame() {
    constexpr int kNextGameCheatKey = 116;  // F5
    // The held key can only turn the answer to true: without an engine, or with the key up, the
    // override below still decides.
    if (GetGuiHost().CheatMode()) {
        Engine* engine = GetCoreEngine();
        if (engine && engine->Input_GetKeyState(kNextGameCheatKey)) return true;
    }
    // Zero is a valid override, so only a negative value means that there is none.
    return g_pMainGameDesc && g_pMainGameDesc->m_nNextGameOverride >= 0;
}

void OnLeftRotate() {
    if (g_pMainGame) g_pMainGame->RotateField(1);
}

void OnRightRotate() {
    if (g_pMainGame) g_pMainGame->RotateField(0);
}
