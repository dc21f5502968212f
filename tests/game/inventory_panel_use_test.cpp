// The location's item use and flights against a real element panel reached through the program's
// play host: an item used up on an object, a wrong use, an item that no state needs any more, and
// a flight aimed at a slot that the row first has to scroll to.
#include <gtest/gtest.h>

#include "app/ShellPlayHost.h"
#include "gui/GuiManager.h"
#include "hud/inventory/InventoryHooks.h"
#include "hud/inventory/MultiElement.h"
#include "tests/game/ObjectActionsFixture.h"
#include "tests/support/RecordingEvents.h"
#include "world/CurveFly.h"

namespace {

// The program's play host; the held item is the panel's taken element, as the sliding inventory
// will answer it.
struct PanelUsePlayHost : ShellPlayHost {
    PanelUsePlayHost() { SetPlayHost(this); }
    ~PanelUsePlayHost() override { SetPlayHost(nullptr); }
    std::string HeldInventoryItem() override {
        CMultiElement* panel = hud::InventoryPanel();
        if (!panel || panel->GetTakeState() != CMultiElement::Taken) return {};
        return panel->GetElementName(panel->GetTakenIndex());
    }
};

struct PanelUseTest : ObjectActionsTest {
    void SetUp() override {
        ObjectActionsTest::SetUp();
        screen.controls = {&toolbar};
        savedLayer = GetGuiManager().layers[2];
        GetGuiManager().layers[2] = &screen;
        panel.name = "inventory";
        panel.id = 77;
        toolbarChildren.iface.controls.push_back(&panel);
        panel.m_pLeftButton = &left;
        panel.m_pRightButton = &right;
        panel.m_bHorizontal = true;
        panel.m_fWidthSegment = 50;
        panel.m_fHeightSegment = 40;
        panel.m_nMaxVisible = 4;
        panel.m_bDraggable = true;
        hinge = Place("hinge", 100, 100);
        hinge->SetPositionV({100, 100});
        for (int i = 0; i < 3; ++i) {
            hinge->AddState();
            hinge->desc.states[static_cast<size_t>(i)].inventory_cast_obj = "oil:door;1";
            hinge->desc.states[static_cast<size_t>(i)].iterate_obj = true;
        }
        for (auto& state : hinge->GetDescRuntime()->states) state.sprite = &picture;
        Declare("oil", "oil");
    }
    void TearDown() override {
        GetGuiManager().layers[2] = savedLayer;
        panel.Clear();
        ObjectActionsTest::TearDown();
    }
    // An element of the item at the end of the row.
    void PutInPanel(const std::string& item) {
        intrusive_ptr<TOleContainers> element(new TOleContainers());
        element->m_strName = item;
        InventoryIcon icon;
        icon.sprite = &iconPicture;
        element->m_vIcons.push_back(icon);
        element->m_pDragSprite = &iconPicture;
        panel.m_vElements.push_back(element);
    }
    // The item's element is taken and carried to (x, y).
    void Carry(const std::string& item, float x, float y) {
        PutInPanel(item);
        panel.SetTakenIndex(panel.GetElementCount() - 1);
        panel.m_nTakeState = CMultiElement::Taken;
        gui.mouseX = x + 5;
        gui.mouseY = y + 5;
    }
    void Own(const std::string& item, int count) { AddItem(Items(), item, -1, count, 0, -1, count, ""); }

    CInterface screen;
    CInterface* savedLayer = nullptr;
    CMultiElement panel;
    CBaseGui left, right;
    Sprite picture{0, 0, 0, 50, 50};
    Sprite iconPicture{0, 0, 0, 10, 10};
    FakeWorldObject* hinge = nullptr;
    PanelUsePlayHost shell;
    RecordingEvents done{{CMultiElement::kTakenElementDone}};
};

// The last unit used on the last state that needs it: the element goes, the panel waits for the
// object's reaction, finds the element gone and ends through the put back.
TEST_F(PanelUseTest, AnItemUsedUpOnAnObject) {
    Own("oil", 1);
    hinge->stateIndex = 2;
    Carry("oil", 110, 110);
    Click(110, 110);
    EXPECT_EQ(FindItem(Items(), "oil"), nullptr);
    EXPECT_EQ(hinge->iterations.size(), 1u);
    EXPECT_EQ(panel.GetElementCount(), 0);
    EXPECT_EQ(panel.GetTakenIndex(), -1);
    EXPECT_EQ(panel.GetTakeState(), CMultiElement::Applied);
    EXPECT_EQ(panel.m_strApplyTarget, "hinge");
    const size_t before = done.events.size();
    panel.Update(0.05f);
    EXPECT_EQ(panel.GetTakeState(), CMultiElement::PutBack);
    panel.Update(0.05f);
    EXPECT_EQ(panel.GetTakeState(), CMultiElement::Idle);
    EXPECT_EQ(done.events.size(), before + 2);
}

// A use where nothing takes the item: the element goes back into its slot and stays.
TEST_F(PanelUseTest, AWrongUse) {
    Own("oil", 1);
    PutInPanel("rope");
    Carry("oil", 600, 600);
    Click(600, 600);
    EXPECT_EQ(panel.GetTakeState(), CMultiElement::PutBack);
    panel.Update(0.05f);
    EXPECT_EQ(panel.GetTakeState(), CMultiElement::Idle);
    EXPECT_EQ(panel.FindElementIndex("oil"), 1);
    EXPECT_EQ(FindItem(Items(), "oil")->count, 1);
    EXPECT_EQ(done.events.size(), 1u);
    EXPECT_TRUE(hinge->iterations.empty());
}

// Units are left but no state needs the item any more: its element goes, and the panel, which
// carried it, ends idle without popping another element back.
TEST_F(PanelUseTest, AnItemNoStateNeedsAnyMore) {
    Own("oil", 3);
    hinge->stateIndex = 2;
    PutInPanel("rope");
    Carry("oil", 110, 110);
    PutInPanel("lamp");
    Click(110, 110);
    EXPECT_EQ(FindItem(Items(), "oil")->count, 2);
    EXPECT_EQ(panel.FindElementIndex("oil"), -1);
    EXPECT_EQ(panel.GetTakenIndex(), -1) << "not the lamp that moved into its slot";
    panel.Update(0.05f);
    panel.Update(0.05f);
    EXPECT_EQ(panel.GetTakeState(), CMultiElement::Idle);
    EXPECT_EQ(panel.GetElementCount(), 2);
    EXPECT_EQ(done.events.size(), 2u);
}

// A new unit of the sixth element flies in while the first four show: the row scrolls by two and
// the flight aims where that slot comes to rest, not where it is while the row still slides.
TEST_F(PanelUseTest, AFlightAimsAtAScrolledOutSlot) {
    DeclareSprite("spt_gem");
    Declare("gem", "gem").sprite_icon = "spt_gem";
    for (const char* item : {"a", "b", "c", "d", "e", "gem"}) PutInPanel(item);
    ASSERT_EQ(CBaseGame::AddToInventory("gem", game.get(), nullptr, 0, false, nullptr, 0, false, true, 0), 1);
    EXPECT_EQ(panel.GetFirstVisible(), 2);
    EXPECT_EQ(panel.m_vScroll, (engVector{100, 0})) << "the row slides";
    ASSERT_EQ(game->inventoryFlights.size(), 1u);
    auto* flight = dynamic_cast<CSpriteEffectCurveFly*>(game->inventoryFlights[0].get());
    ASSERT_NE(flight, nullptr);
    // Slot 5 rests at 3 segments from the panel, plus half a segment, less half the 20 x 10 icon.
    EXPECT_EQ(flight->target, (engVector{3 * 50 + 25 - 10, 20 - 5}));
}

}  // namespace
