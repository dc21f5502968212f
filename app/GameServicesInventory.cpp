// The program's answers about the inventory's element panel, each forwarded to the in-game
// interface: what the case button asks; the location's host (with the panel's answers) and the
// inventory flight's panel hooks are installed with it.
#include "app/GameServices.h"
#include "app/ShellLocationHost.h"
#include "flow/FlowGlobals.h"
#include "game/BaseGame.h"
#include "game/LocationHost.h"
#include "hud/HudClasses.h"
#include "hud/inventory/InventoryHooks.h"
#include "world/CurveFly.h"

void GameServices::InstallInventoryPanel() {
    RegisterHudClasses();
    SetLocationHost(&ProgramLocationHost());
    // A flight into the inventory scales to a slot of the panel, follows its slot and fades in.
    CurveFlyHooks& flights = GetCurveFlyHooks();
    flights.inventoryPanel = hud::InventoryFlightPanel;
    flights.slotPosition = hud::InventoryFlightSlot;
}

void GameServices::UninstallInventoryPanel() {
    if (&GetLocationHost() == &ProgramLocationHost()) SetLocationHost(nullptr);
    CurveFlyHooks& flights = GetCurveFlyHooks();
    flights.inventoryPanel = nullptr;
    flights.slotPosition = nullptr;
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

void GameServices::MainGameIterate(int gameNumber, const std::string& objectName) {
    if (g_pMainGame) CBaseGame::AddToNeedIterate(gameNumber, objectName, 0, false, true);
}
