// The element panel's lookups, removals and scroll: names, groups and description keys; the kill
// effect that defers a removal; the taken and selected indices kept on their elements; the slide
// of one slot, the buttons' enable rule and the pull-back of the first index.
#include <gtest/gtest.h>

#include "tests/hud/HudFixture.h"

namespace {

struct PanelLookupTest : HudFixture {
    void SetUp() override {
        HudFixture::SetUp();
        ASSERT_NE(LoadPanel(), nullptr);
    }
    void AddRow(std::initializer_list<const char*> names) {
        for (const char* name : names) AddOwned(name);
    }
};

TEST_F(PanelLookupTest, LookupsByNameGroupAndKey) {
    AddRow({"key", "coin", "lamp"});
    panel->GetElement(1)->m_strGroup = "purse";
    EXPECT_EQ(panel->FindElementIndex("coin"), 1);
    EXPECT_EQ(panel->FindElementIndex("coi"), -1) << "whole names only";
    EXPECT_EQ(panel->FindContainer("lamp"), panel->GetElement(2));
    EXPECT_EQ(panel->FindContainer(""), nullptr);
    EXPECT_EQ(panel->FindByDescKey("coin_desc"), panel->GetElement(1));
    EXPECT_EQ(panel->FindByDescKey(""), nullptr);
    EXPECT_EQ(panel->GetElementName(3), "");
    EXPECT_EQ(panel->GetElementName(-1), "");
    TOleContainers* found = nullptr;
    panel->FindElement("key", &found);
    EXPECT_EQ(found, panel->GetElement(0));
    // The selected element: the pressed one, or the first visible one with test_per_first_shift.
    EXPECT_EQ(panel->GetSelectedContainer(), nullptr);
    panel->m_nSelected = 2;
    EXPECT_EQ(panel->GetSelectedContainer(), panel->GetElement(2));
    panel->m_bFirstIsHover = true;
    panel->SelectElement(1);
    EXPECT_EQ(panel->GetSelectedContainer(), panel->GetElement(1));
    // The slot of an unknown name is the one after the last.
    EXPECT_EQ(panel->GetElementPosition("nothing", true), panel->GetSlotPosition(3, true));
    EXPECT_EQ(panel->GetElementPosition("lamp", true).x, kPanelX + (2 - 1) * kSegment);
}

// Removing before, at and after the taken (and selected) element keeps both indices on their
// element; the removed one's index becomes -1; the first index is clamped.
TEST_F(PanelLookupTest, RemovalKeepsTheTakenAndSelectedIndicesOnTheirElements) {
    struct Case {
        const char* removed;
        int taken;   // after the removal
        int first;   // first visible after the removal (was 4, the last)
    };
    const Case cases[] = {
        {"a", 1, 3},        // before: the taken "c" moves down
        {"c", -1, 3},       // the taken itself
        {"d", 2, 3},        // after it
        {"nothing", 2, 4},  // an absent name changes nothing
    };
    for (const Case& c : cases) {
        panel->Clear();
        AddRow({"a", "b", "c", "d", "e"});
        panel->SetTakenIndex(2);
        panel->m_nSelected = 2;
        panel->SelectElement(4);
        panel->RemoveElement(c.removed);
        EXPECT_EQ(panel->GetTakenIndex(), c.taken) << c.removed;
        EXPECT_EQ(panel->m_nSelected, c.taken) << c.removed;
        if (c.taken != -1) EXPECT_EQ(panel->GetElementName(c.taken), "c") << c.removed;
        EXPECT_EQ(panel->GetFirstVisible(), c.first) << c.removed;
    }
    // The last element while it was the first visible: the first index follows to the new last.
    panel->Clear();
    AddRow({"a", "b"});
    panel->SelectElement(1);
    panel->RemoveElement("b");
    EXPECT_EQ(panel->GetFirstVisible(), 0);
    panel->RemoveElement("a");
    EXPECT_EQ(panel->GetFirstVisible(), 0);
    EXPECT_EQ(panel->GetElementCount(), 0);
}

TEST_F(PanelLookupTest, GroupsAndTheSelectedElementGoAtOnce) {
    AddRow({"a", "b", "c", "d"});
    panel->GetElement(1)->m_strGroup = "vase";
    panel->GetElement(3)->m_strGroup = "vase";
    panel->RemoveElementsInGroup("");
    EXPECT_EQ(panel->GetElementCount(), 4);
    panel->RemoveElement("vase");  // no element of that name, but its group goes
    ASSERT_EQ(panel->GetElementCount(), 2);
    EXPECT_EQ(panel->GetElementName(1), "c");
    panel->RemoveSelectedElement();  // none selected
    EXPECT_EQ(panel->GetElementCount(), 2);
    panel->m_nSelected = 0;
    panel->RemoveSelectedElement();
    EXPECT_EQ(panel->GetElementName(0), "c");
    EXPECT_EQ(panel->m_nSelected, -1);
}

// With a kill effect the first removal starts it and keeps the element; the update removes the
// element once the effect has ended; a second removal meanwhile removes it at once.
TEST_F(PanelLookupTest, AKillEffectDefersTheRemoval) {
    particles.known = {"puff"};
    Describe("key").particle_inventory_kill.name = "puff";
    Describe("coin").particle_inventory_kill.name = "puff";
    AddRow({"key", "coin"});
    panel->RemoveElement("key");
    ASSERT_EQ(panel->GetElementCount(), 2);
    EXPECT_TRUE(panel->GetElement(0)->m_bRemoving);
    Frame(false);
    EXPECT_EQ(panel->GetElementCount(), 2) << "the effect plays";
    particles.Finish(panel->GetElement(0)->m_KillFx.emitter);
    Frame(false);
    ASSERT_EQ(panel->GetElementCount(), 1);
    EXPECT_EQ(panel->GetElementName(0), "coin");

    panel->RemoveElement("coin");
    EXPECT_EQ(panel->GetElementCount(), 1);
    panel->RemoveElement("coin");
    EXPECT_EQ(panel->GetElementCount(), 0) << "the second removal does not wait";
}

TEST_F(PanelLookupTest, TheRowScrollsOneSlotAtATimeAndSlidesHome) {
    AddRow({"a", "b", "c", "d", "e", "f"});
    Frame(false);
    EXPECT_FALSE(panel->m_pLeftButton->IsEnabled());
    EXPECT_TRUE(panel->m_pRightButton->IsEnabled());

    struct Case {
        int delta;
        int first;  // after the scroll
    };
    // Forward up to the last element as the first visible one; never before 0 or past the last.
    const Case cases[] = {{-1, 0}, {1, 1}, {1, 2}, {3, 5}, {1, 5}, {-6, 5}, {-5, 0}};
    for (const Case& c : cases) {
        panel->Scroll(c.delta);
        EXPECT_EQ(panel->GetFirstVisible(), c.first) << c.delta;
        for (int i = 0; i < 40; ++i) Frame(false, 0.02f);
        EXPECT_EQ(panel->m_vScroll, engVector{}) << "the slide ended";
        panel->SelectElement(c.first);  // the pull-back moves it for later cases
    }

    // During a slide a second scroll is refused; the slot first drawn stays put at the start.
    panel->SelectElement(0);
    const engVector before = panel->GetSlotPosition(1, true);
    panel->Scroll(1);
    EXPECT_EQ(panel->GetSlotPosition(1, true), before) << "slots stay where they were drawn";
    EXPECT_EQ(panel->m_vScroll, (engVector{kSegment, 0}));
    panel->Scroll(1);
    EXPECT_EQ(panel->GetFirstVisible(), 1);
    EXPECT_EQ(panel->GetSlotRestPosition(1).x, kPanelX);
    Frame(false, 0.05f);
    const float slid = panel->m_vScroll.x;
    EXPECT_LT(slid, kSegment);
    EXPECT_GT(slid, 0);
    // An element taken refuses the scroll.
    for (int i = 0; i < 40; ++i) Frame(false, 0.02f);
    panel->m_nTakeState = CMultiElement::Taken;
    panel->Scroll(1);
    EXPECT_EQ(panel->GetFirstVisible(), 1);
    panel->m_nTakeState = CMultiElement::Idle;
}

TEST_F(PanelLookupTest, ButtonsFollowTheRowAndTheFirstIndexIsPulledBack) {
    AddRow({"a", "b", "c", "d", "e"});
    struct Case {
        int first;
        bool left, right;
    };
    // Four visible of five: the right button goes off as soon as the last one shows.
    const Case cases[] = {{0, false, true}, {1, true, false}};
    for (const Case& c : cases) {
        panel->SelectElement(c.first);
        Frame(false);
        EXPECT_EQ(panel->m_pLeftButton->IsEnabled(), c.left) << c.first;
        EXPECT_EQ(panel->m_pRightButton->IsEnabled(), c.right) << c.first;
    }
    // Three elements, four slots, first 1: pulled back to 0.
    panel->Clear();
    AddRow({"a", "b", "c"});
    panel->SelectElement(1);
    Frame(false);
    EXPECT_EQ(panel->GetFirstVisible(), 0);
    // One element: left alone.
    panel->Clear();
    AddRow({"a"});
    panel->SelectElement(1);
    Frame(false);
    EXPECT_EQ(panel->GetFirstVisible(), 1);
}

TEST_F(PanelLookupTest, TheScrollButtonsClicksScrollAndPlayTheirSound) {
    guitest::FakeSounds sounds;
    panel->m_strScrollSound = "tick";
    AddRow({"a", "b", "c", "d", "e"});
    GetEventManager().SendMessage(0, 1, reinterpret_cast<EventSender>(panel->m_pRightButton));
    EXPECT_EQ(panel->GetFirstVisible(), 1);
    GetEventManager().SendMessage(0, 1, reinterpret_cast<EventSender>(panel->m_pRightButton));
    EXPECT_EQ(panel->GetFirstVisible(), 1) << "refused during the slide";
    for (int i = 0; i < 40; ++i) Frame(false, 0.02f);
    GetEventManager().SendMessage(0, 1, reinterpret_cast<EventSender>(panel->m_pLeftButton));
    EXPECT_EQ(panel->GetFirstVisible(), 0);
    EXPECT_EQ(sounds.started, (std::vector<std::string>{"tick", "tick", "tick"})) << "a refused click still sounds";
}

}  // namespace

namespace {

// While items fly to the inventory the row keeps its first index: a flight aims at a slot counted
// from it. Once the flights have landed the pull-back comes back.
TEST_F(PanelLookupTest, NoPullBackWhileItemsFlyIn) {
    AddRow({"a", "b", "c"});
    MakeCurrentGame(0);
    game.inventoryFlights.push_back(std::make_unique<CSpriteEffect>());
    panel->SelectElement(1);
    Frame(false);
    EXPECT_EQ(panel->GetFirstVisible(), 1) << "a flight is on its way";
    game.inventoryFlights.clear();
    Frame(false);
    EXPECT_EQ(panel->GetFirstVisible(), 0);
}

}  // namespace

namespace {

// With a list of slot shifts the sliding inventory ("inventory") places every slot at the first
// slot's hot spot (its own offsets move them), scroll or not; a panel of another name keeps the row.
TEST_F(PanelLookupTest, ShiftedSlotsOfTheInventoryIgnoreTheRow) {
    AddRow({"a", "b", "c", "d", "e"});
    GameParams().inventory_elements_shift = {{5, 5}};
    panel->Scroll(1);
    for (int n : {0, 1, 3}) {
        EXPECT_EQ(panel->GetSlotPosition(n, true), (engVector{kPanelX, kPanelY})) << n;
        EXPECT_EQ(panel->GetSlotRestPosition(n), (engVector{kPanelX, kPanelY})) << n;
    }
    panel->name = "inventory_copy";
    EXPECT_EQ(panel->GetSlotRestPosition(3), (engVector{kPanelX + 2 * kSegment, kPanelY}));
    panel->name = "inventory";
}

// The hint ends once its time is used up, to the frame.
TEST_F(PanelLookupTest, TheHintEndsWhenItsTimeIsUsedUp) {
    struct Case {
        float time, dt;
        bool ended;
    };
    const Case cases[] = {{0.5f, 0.25f, false}, {0.5f, 0.5f, true}, {0.5f, 0.75f, true}};
    for (const Case& c : cases) {
        panel->m_fHintTime = c.time;
        panel->m_nHint1 = 1;
        panel->m_nHint2 = 2;
        panel->Update(c.dt);
        EXPECT_EQ(panel->m_nHint1, c.ended ? -1 : 1) << c.dt;
        EXPECT_EQ(panel->m_nHint2, c.ended ? -1 : 2) << c.dt;
    }
}

}  // namespace
