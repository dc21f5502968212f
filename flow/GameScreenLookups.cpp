#include "flow/GameScreenLookups.h"

#include "gui/BaseGui.h"
#include "gui/GuiManager.h"

namespace {

constexpr int kGameScreenLayout = 2;

struct GameScreenShared {
    bool inventoryDialogMode = false;
    CWorldObject* draggedObject = nullptr;
    bool blockingMovie = false;
};

GameScreenShared& SharedGameScreenValues() {
    static GameScreenShared values;
    return values;
}

CBaseGui* ChildOf(CBaseGui* parent, const char* name) { return parent ? parent->GetControl(name) : nullptr; }

}  // namespace

CBaseGui* GetToolbarPanel() {
    CGuiManager& gui = GetGuiManager();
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

bool BlockingMoviePlaying() { return SharedGameScreenValues().blockingMovie; }
void SetBlockingMoviePlaying(bool on) { SharedGameScreenValues().blockingMovie = on; }
