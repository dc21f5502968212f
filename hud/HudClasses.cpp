/*
 * Fills the control factory with creation functions for the in-game interface, so that a control
 * can be built from the class name found in a layout. Each registration pairs a string with one
 * instance of a small template, and the factory calls that function when it needs the control. The
 * strings are lookup keys: renaming a C++ class must leave its string as it is, the spelling of
 * "CPromtDialog" included.
 */
#include "hud/HudClasses.h"

#include "data/Vocabulary.h"
#include "gui/GuiFactory.h"
#include "hud/hints/HintDialog.h"
#include "hud/hints/HintObjectDialog.h"
#include "hud/hints/LevelEndDialog.h"
#include "hud/hints/PromtDialog.h"
#include "hud/hints/RenameInventoryObjectDialog.h"
#include "hud/hints/TutorialDialog.h"
#include "hud/inventory/Inventory.h"
#include "hud/inventory/MultiElement.h"
#include "hud/inventory/StaticInventory.h"
#include "hud/maps/GlobalMapDialog.h"
#include "hud/maps/GlobalMapLocations.h"
#include "hud/maps/MapLevels.h"
#include "hud/toolbar/ToolbarPanel.h"

namespace {
// Each T yields a plain function with the one signature the factory takes. T must derive from
// CBaseGui and have a default constructor; nothing here keeps the pointer.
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
    // The element panel is registered a second time under its type index, so it can be created by
    // number as well as by class name.
    RegisterGuiType(GetGuiTypeIndex("MultiElement"), &MakeHudControl<CMultiElement>);
    RegisterGuiClass("CHintDialog", &MakeHudControl<CHintDialog>);
    RegisterGuiClass("CHintObjectDialog", &MakeHudControl<CHintObjectDialog>);
    RegisterGuiClass("CTutorialDialog", &MakeHudControl<CTutorialDialog>);
    RegisterGuiClass("CFinalDialog", &MakeHudControl<CFinalDialog>);
    RegisterGuiClass("CLevelEndDialog", &MakeHudControl<CLevelEndDialog>);
    RegisterGuiClass("CGlobalObjectFindDialog", &MakeHudControl<CGlobalObjectFindDialog>);
    RegisterGuiClass("CPromtDialog", &MakeHudControl<CPromtDialog>);
    RegisterGuiClass("CGlobalObjectDialog", &MakeHudControl<CGlobalObjectDialog>);
    RegisterGuiClass("CRenameInventoryObjectDialog", &MakeHudControl<CRenameInventoryObjectDialog>);
}
