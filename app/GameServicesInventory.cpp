// The program's answers about the inventory's element panel, each forwarded to the in-game
// interface: what the case button asks, and what the location asks of the panel's take state; the
// location's record of a pressed object goes to the notepad; the pointer's scale is the screen layout's.
#include "app/AppGlobals.h"
#include "app/GameServices.h"
#include "dialogs/NotepadHooks.h"
#include "flow/FlowGlobals.h"
#include "game/BaseGame.h"
#include "game/LocationHost.h"
#include "hud/HudClasses.h"
#include "hud/inventory/InventoryHooks.h"
#include "hud/toolbar/ToolbarHooks.h"

namespace {

// The location's host with the panel's answers; every other answer is the default one.
class InventoryLocationHost : public LocationHost {
public:
    int InventoryPanelState() override { return hud::InventoryPanelMode(); }
    bool InventoryHasActiveElement() override { return hud::InventoryHasActiveElement(); }
    // The notepad's sub-object of a pressed world object.
    void NotepadRecordObject(const std::string& name) override { notepad::RecordObject(name); }
    bool InventoryItemHeld() override { return hud::InventoryItemHeld(); }
    void RefreshToolbar() override { hud::RefreshToolbar(); }
    // The screen's scale factors: design units to window pixels of the present layout.
    void PointerScale(float* sx, float* sy) override {
        *sx = g_ScreenLayout.scaleX;
        *sy = g_ScreenLayout.scaleY;
    }
};

InventoryLocationHost& ProgramLocationHost() {
    static InventoryLocationHost host;
    return host;
}

}  // namespace

void GameServices::InstallInventoryPanel() {
    RegisterHudClasses();
    SetLocationHost(&ProgramLocationHost());
}

void GameServices::UninstallInventoryPanel() {
    if (&GetLocationHost() == &ProgramLocationHost()) SetLocationHost(nullptr);
}

bool GameServices::InventoryHasContainer(const std::string& objectName) {
    return hud::InventoryHasContainer(objectName);
}

bool GameServices::MarkInventoryObject(const std::string& objectName, int emitter) {
    return hud::MarkInventoryObject(objectName, emitter);
}

void GameServices::RemoveInventoryObject(const std::string& objectName) { hud::RemoveInventoryObject(objectName); }

void GameServices::TakeCaseObjectFromInventory(const std::string& objectName) {
    hud::TakeCaseObjectFromInventory(objectName);
}

bool GameServices::MainGameRunning() { return g_pMainGame != nullptr; }

void GameServices::MainGameIterate(const std::string& objectName) {
    // The case button asks under no particular game (-1), to be processed at once.
    if (g_pMainGame) CBaseGame::AddToNeedIterate(-1, objectName, 0, false, true);
}
