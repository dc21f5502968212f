#include "hud/HudClasses.h"

#include "data/Vocabulary.h"
#include "gui/GuiFactory.h"
#include "hud/inventory/Inventory.h"
#include "hud/inventory/MultiElement.h"
#include "hud/inventory/StaticInventory.h"
#include "hud/maps/GlobalMapDialog.h"
#include "hud/maps/GlobalMapLocations.h"
#include "hud/maps/MapLevels.h"
#include "hud/toolbar/ToolbarPanel.h"

namespace {
template <class T>
CBaseGui* MakeHudControl() {
    return new T();
}
}  // namespace

void RegisterHudClasses() {
    RegisterGuiClass("CMultiElement", &MakeHudControl<CMultiElement>);
    RegisterGuiClass("CInventory", &MakeHudControl<CInventory>);
    RegisterGuiClass("CToolbarPanel", &MakeHudControl<CToolbarPanel>);
    RegisterGuiClass("CStaticInventory", &MakeHudControl<CStaticInventory>);
    RegisterGuiClass("CMapLevels", &MakeHudControl<CMapLevels>);
    RegisterGuiClass("CGlobalMapDialog", &MakeHudControl<CGlobalMapDialog>);
    RegisterGuiClass("CGlobalMapHidingDialog", &MakeHudControl<CGlobalMapHidingDialog>);
    RegisterGuiClass("CGlobalMapLocations", &MakeHudControl<CGlobalMapLocations>);
    RegisterGuiType(GetGuiTypeIndex("MultiElement"), &MakeHudControl<CMultiElement>);
}
