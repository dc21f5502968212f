// Two inventory items combined in a location through the program's play host: the player's saved
// items hold the result as soon as the combination is made, so a location left while the two
// elements still fade keeps it, and the panel built again shows it in the source's slot.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/ShellPlayHost.h"
#include "flow/PlayHost.h"
#include "game/FindObject.h"
#include "gui/GuiManager.h"
#include "hud/inventory/Inventory.h"
#include "player/ItemList.h"
#include "tests/hud/HudFixture.h"

namespace {

struct InventoryCombinationTest : HudFixture {
    void SetUp() override {
        HudFixture::SetUp();
        ASSERT_NE(LoadPanel(PanelParams(), true, "CInventory"), nullptr);
        startup = GetStartupPlayHost();
        InstallShellPlayHost();
        SetPlayHost(nullptr);  // the program's host answers
        location = std::make_unique<CFindObject>();
    }
    void TearDown() override {
        location.reset();
        SetStartupPlayHost(startup);
        SetPlayHost(&play);
        HudFixture::TearDown();
    }
    int Units(const std::string& name) {
        const Item* item = FindItem(Items(), name);
        return item ? item->count : 0;
    }

    PlayHost* startup = nullptr;
    std::unique_ptr<CFindObject> location;
};

TEST_F(InventoryCombinationTest, ALocationLeftWhileTheCombinationFadesKeepsTheResult) {
    THidingObjectDesc& rope = Describe("rope");
    rope.inventory_combi = "hook";
    rope.combi_result = "grapple";
    Describe("hook");
    Describe("grapple");
    AddOwned("hook");
    AddOwned("rope");

    // The player takes the rope (slot 1) and lets it go over the hook (slot 0).
    ClickSlot(1);
    ASSERT_EQ(GetPlayHost().HeldInventoryItem(), "rope");
    PointAtSlot(0);
    Frame(false);
    ASSERT_EQ(GetPlayHost().InventoryElementUnderPointer(), "hook");
    ASSERT_TRUE(location->TestInventoryCombination());
    CMultiElement* fading = panel;
    EXPECT_EQ(fading->m_mapFade.size(), 2u) << "both elements fade";

    // A fifth of a second later, long before the fades end, the location is left.
    for (int frame = 0; frame < 4; ++frame) Frame(false);
    ASSERT_FALSE(fading->m_mapFade.empty());
    GetGuiManager().currentLayer = 2;  // the location's layout goes with it
    GetGuiManager().ResetLayout();
    EXPECT_EQ(Units("grapple"), 1);
    EXPECT_EQ(Units("rope") + Units("hook"), 0);

    // The panel of the next visit shows the result where the hook was.
    ASSERT_NE(LoadPanel(PanelParams(), true, "CInventory"), nullptr);
    panel->RefreshState(nullptr);  // the inventory's rebuild from the player's items
    ASSERT_EQ(panel->GetElementCount(), 1);
    EXPECT_EQ(panel->GetElementName(0), "grapple");
}

}  // namespace
