// The program's answers about the inventory's element panel: installing them registers the panel's
// class and puts up the location host that answers the take state; the case button's questions
// and the location host's reach the toolbar's panel, and say "none" without one; a location whose
// hint put the inventory over the find list gets both panels back through the program's host.
#include <gtest/gtest.h>

#include "app/GameServices.h"
#include "game/LocationHost.h"
#include "gui/GuiFactory.h"
#include "gui/GuiManager.h"
#include "gui/Interface.h"
#include "game/FindObject.h"
#include "gui/CheckBox.h"
#include "hud/inventory/MultiElement.h"
#include "hud/toolbar/ToolbarPanel.h"

namespace {

struct GameServicesInventoryTest : ::testing::Test {
    void SetUp() override {
        services.InstallInventoryPanel();
        toolbar.name = "toolbar_panel";
        panel.name = "inventory";
        panel.id = 5;
        toolbarChildren.controls = {&panel};
        toolbar.childInterfaceId = 1;
        toolbar.childInterface = &toolbarChildren;
        screen.controls = {&toolbar};
    }
    void TearDown() override {
        GetGuiManager().layers[2] = savedLayer;
        services.UninstallInventoryPanel();
    }
    void ShowPanel() {
        savedLayer = GetGuiManager().layers[2];
        GetGuiManager().layers[2] = &screen;
    }
    GameServices services;
    CInterface screen, toolbarChildren;
    CBaseGui toolbar;
    CMultiElement panel;
    CInterface* savedLayer = GetGuiManager().layers[2];
};

TEST_F(GameServicesInventoryTest, TheInstalledAnswersComeFromTheToolbarsPanel) {
    std::unique_ptr<CBaseGui> made(CreateGuiByClassName("CMultiElement"));
    EXPECT_NE(dynamic_cast<CMultiElement*>(made.get()), nullptr);
    LocationHost& location = GetLocationHost();
    EXPECT_EQ(location.InventoryPanelState(), 0);
    EXPECT_FALSE(location.InventoryHasActiveElement());
    EXPECT_FALSE(services.InventoryHasContainer("key"));

    ShowPanel();
    intrusive_ptr<TOleContainers> key(new TOleContainers());
    key->m_strName = "key";
    key->m_vIcons.emplace_back();
    panel.m_vElements.push_back(key);
    panel.m_nTakeState = CMultiElement::Applied;
    panel.SetTakenIndex(0);
    EXPECT_EQ(location.InventoryPanelState(), CMultiElement::Applied);
    EXPECT_TRUE(location.InventoryHasActiveElement());
    EXPECT_TRUE(services.InventoryHasContainer("key"));
    EXPECT_FALSE(services.InventoryHasContainer("lamp"));
    EXPECT_TRUE(services.MarkInventoryObject("key", -1));
    panel.Clear();

    services.UninstallInventoryPanel();
    EXPECT_NE(&GetLocationHost(), &location) << "the default host is back";
}

TEST(GameServicesToolbar, TheFindListComesBackAfterAHintOpenedTheInventory) {
    GameServices services;
    services.InstallInventoryPanel();
    CInterface screen, children;
    CToolbarPanel toolbar;
    CBaseGui inventory, list;
    CCheckBox searchList;
    toolbar.name = "toolbar_panel";
    inventory.name = "inventory";
    inventory.id = 5;
    list.name = "list_game";
    list.id = 6;
    children.controls = {&inventory, &list};
    toolbar.childInterfaceId = 1;
    toolbar.childInterface = &children;
    toolbar.m_pSearchListBtn = &searchList;
    screen.controls = {&toolbar};
    CInterface* saved = GetGuiManager().layers[2];
    GetGuiManager().layers[2] = &screen;

    // The hint showed the inventory over the list, which the location remembers to show again.
    CFindObject location;
    inventory.SetVisible(false);  // both hidden: the call shows each
    list.SetVisible(false);
    toolbar.m_bHoldOpen = true;
    location.toolbarPanelState = 1;
    location.RestoreToolbarPanels();
    EXPECT_TRUE(list.IsVisible()) << "the find list is back";
    EXPECT_TRUE(inventory.IsVisible());
    EXPECT_TRUE(searchList.GetCheck());
    EXPECT_FALSE(toolbar.m_bHoldOpen);
    EXPECT_EQ(location.toolbarPanelState, -1);

    // Without a list to bring back only the hold-open flag goes.
    list.SetVisible(false);
    toolbar.m_bHoldOpen = true;
    location.RestoreToolbarPanels();
    EXPECT_FALSE(list.IsVisible());
    EXPECT_FALSE(toolbar.m_bHoldOpen);

    GetGuiManager().layers[2] = saved;
    services.UninstallInventoryPanel();
}

}  // namespace
