// The element panel's set-up from its layout: every key absent and present, the factory's two ways
// to it, a panel without its scroll buttons that does nothing, and a clone that owns its emitters.
#include <gtest/gtest.h>

#include "core/EventManager.h"
#include "gui/GuiFactory.h"
#include "tests/hud/HudFixture.h"

namespace {

using PanelParamsTest = HudFixture;

// Both makers return a plain CBaseGui, so the casts prove the concrete class. They are asserted
// because the last line reads through byType, which must not be null by then.
TEST_F(PanelParamsTest, TheFactoryMakesThePanelByClassAndByType) {
    std::unique_ptr<CBaseGui> byClass(CreateGuiByClassName("CMultiElement"));
    std::unique_ptr<CBaseGui> byType(CreateGuiByType("MultiElement"));
    ASSERT_NE(dynamic_cast<CMultiElement*>(byClass.get()), nullptr);
    ASSERT_NE(dynamic_cast<CMultiElement*>(byType.get()), nullptr);
    EXPECT_EQ(byType->guiType, 9);
}

TEST_F(PanelParamsTest, WithoutKeysEveryMemberKeepsItsInitialValue) {
    ASSERT_NE(LoadPanel("", false), nullptr);
    EXPECT_EQ(panel->GetTakeState(), CMultiElement::Idle);
    EXPECT_EQ(panel->GetTakenIndex(), -1);
    // A wait of -1 with the pending flag set means that no translate movie has been looked up yet.
    // The first update of an applied element does the lookup and clears the flag.
    EXPECT_EQ(panel->m_fApplyWait, -1);
    EXPECT_TRUE(panel->m_bApplyPending);
    EXPECT_EQ(panel->GetMaxVisible(), 1) << "an absent max_visible shows one";
    EXPECT_FALSE(panel->m_bDraggable);
    EXPECT_FALSE(panel->m_bHorizontal);
    EXPECT_FALSE(panel->m_bSelectable);
    EXPECT_FALSE(panel->m_bFirstIsHover);
    EXPECT_EQ(panel->GetWidthSegment(), 0);
    EXPECT_EQ(panel->GetClipHotSpot(), engVector{});
    EXPECT_EQ(panel->m_vClipSize, engVector{});
    EXPECT_EQ(panel->m_pLeftButton, nullptr);
    EXPECT_EQ(panel->m_pRightButton, nullptr);
    EXPECT_EQ(panel->m_pTemplateText, nullptr);
    // -1 is the handle of an emitter that was not made, here because the layout names no effect.
    EXPECT_EQ(panel->m_hReturnFx, -1);
    EXPECT_EQ(panel->m_hHintFx1, -1);
    EXPECT_EQ(panel->m_hSlotBackFx, -1);
    EXPECT_EQ(panel->m_vDragScale, (engVector{1, 1}));
    EXPECT_EQ(panel->m_nSelected, -1);
}

TEST_F(PanelParamsTest, EveryKeyReachesItsMember) {
    // The names must be known before LoadPanel, since the panel creates its emitters while it
    // reads the layout.
    particles.known = {"ret", "hint", "slotback"};
    // The two halves of each numeric pair differ, so a swapped x and y or minimum and maximum
    // would fail. 50.5 and 1.5 show that fractions survive, and both are exact in a float, so
    // plain equality works.
    const std::string params =
        "<width_segment>80</width_segment><height_segment>50.5</height_segment><hos_spot_x>4</hos_spot_x>"
        "<hos_spot_y>6</hos_spot_y><hos_spot_rt_x>2</hos_spot_rt_x><hos_spot_rt_y>3</hos_spot_rt_y>"
        "<text_delta_x>7</text_delta_x><text_delta_y>8</text_delta_y><hint_delta_x>9</hint_delta_x>"
        "<hint_delta_y>10</hint_delta_y><min_alpha_hint>20</min_alpha_hint><max_alpha_hint>200</max_alpha_hint>"
        "<coeff_alpha_hint>1.5</coeff_alpha_hint><template_text_id>count</template_text_id>"
        "<left_button_id>1</left_button_id><right_button_id>2</right_button_id><drugable>1</drugable>"
        "<horizontal>1</horizontal><max_visible>5</max_visible><render_target>inv_rt</render_target>"
        "<selectable>1</selectable><test_per_first_shift>1</test_per_first_shift><scroll_sound>s1</scroll_sound>"
        "<take_sound>s2</take_sound><give_sound>s3</give_sound><return_fx>ret</return_fx>"
        "<hint_particle>hint</hint_particle><item_slot_back_emitter>slotback</item_slot_back_emitter>"
        "<delta_icon_morph_x>11</delta_icon_morph_x><delta_icon_morph_y>12</delta_icon_morph_y>";
    ASSERT_NE(LoadPanel(params), nullptr);
    EXPECT_EQ(panel->GetSegmentSize(), (engVector{80, 50.5f}));
    EXPECT_EQ(panel->m_vHotSpot, (engVector{4, 6}));
    EXPECT_EQ(panel->GetClipHotSpot(), (engVector{2, 3}));
    EXPECT_EQ(panel->m_vTextDelta, (engVector{7, 8}));
    EXPECT_EQ(panel->m_vHintDelta, (engVector{9, 10}));
    EXPECT_EQ(panel->m_fHintAlphaMin, 20);
    EXPECT_EQ(panel->m_fHintAlphaMax, 200);
    EXPECT_EQ(panel->m_fHintAlphaSpeed, 1.5f);
    ASSERT_NE(panel->m_pTemplateText, nullptr);
    EXPECT_EQ(panel->m_pTemplateText->name, "count");
    // The ids 1 and 2 are resolved to child controls during the load; the names show that each id
    // reached the right child.
    ASSERT_NE(panel->m_pLeftButton, nullptr);
    EXPECT_EQ(panel->m_pLeftButton->name, "left");
    ASSERT_NE(panel->m_pRightButton, nullptr);
    EXPECT_EQ(panel->m_pRightButton->name, "right");
    EXPECT_TRUE(panel->m_bDraggable);
    EXPECT_TRUE(panel->m_bHorizontal);
    EXPECT_EQ(panel->GetMaxVisible(), 5);
    EXPECT_EQ(panel->m_vClipSize, (engVector{320, 64})) << "the render target's size";
    EXPECT_TRUE(panel->m_bSelectable);
    EXPECT_TRUE(panel->m_bFirstIsHover);
    EXPECT_EQ(panel->m_strScrollSound, "s1");
    EXPECT_EQ(panel->m_strTakeSound, "s2");
    EXPECT_EQ(panel->m_strGiveSound, "s3");
    EXPECT_EQ(panel->m_vMorphDelta, (engVector{11, 12}));
    // Two hint emitters of one name, both stopped at once; the slot's back emitter runs.
    ASSERT_NE(panel->m_hHintFx1, -1);
    ASSERT_NE(panel->m_hHintFx2, -1);
    EXPECT_NE(panel->m_hHintFx1, panel->m_hHintFx2);
    // At least one stop is asked for, not exactly one, so a repeated stop is allowed. The handles
    // are asserted above because they serve as keys here.
    EXPECT_GE(particles.stops[panel->m_hHintFx1], 1);
    EXPECT_GE(particles.stops[panel->m_hHintFx2], 1);
    EXPECT_FALSE(particles.IsWorking(panel->m_hHintFx1));
    EXPECT_FALSE(particles.IsWorking(panel->m_hHintFx2));
    EXPECT_TRUE(particles.IsWorking(panel->m_hSlotBackFx));
    EXPECT_NE(panel->m_hReturnFx, -1);
    EXPECT_FALSE(particles.IsWorking(panel->m_hReturnFx)) << "the return effect waits for a flight";
}

TEST_F(PanelParamsTest, OddValuesFallBackToTheirDefaults) {
    struct Case {
        const char* params;
        int maxVisible;
        engVector clip;
    };
    // Counts of 0 and -3 both become 1, while 2 is kept. An unknown render target leaves the clip
    // size at zero, which the draw pass takes as no clipping; a known one gives its own 320 by 64.
    const Case cases[] = {
        {"<max_visible>0</max_visible>", 1, {}},
        {"<max_visible>-3</max_visible>", 1, {}},
        {"<max_visible>2</max_visible><render_target>no_target</render_target>", 2, {}},
        {"<render_target>inv_rt</render_target>", 1, {320, 64}},
    };
    for (const Case& c : cases) {
        ASSERT_NE(LoadPanel(c.params), nullptr) << c.params;
        EXPECT_EQ(panel->GetMaxVisible(), c.maxVisible) << c.params;
        EXPECT_EQ(panel->m_vClipSize, c.clip) << c.params;
        // Each case starts from an empty manager. The panel of this case must not be used after
        // the reset, and the makers are set after it so that the next LoadPanel can build its
        // controls.
        ResetGuiManagerForTest();
        GetGuiManager().SetControlMaker({guitest::MakeTestByClass, guitest::MakeTestByType});
    }
}

// Ids that name no child leave both buttons null, and the update then stops before the scroll
// buttons: no scroll, no take, no element effects.
TEST_F(PanelParamsTest, WithoutItsScrollButtonsThePanelNeverScrollsOrTakes) {
    ASSERT_NE(LoadPanel(PanelParams() + "<left_button_id>41</left_button_id><right_button_id>42</right_button_id>"),
              nullptr);
    EXPECT_EQ(panel->m_pLeftButton, nullptr);
    EXPECT_EQ(panel->m_pRightButton, nullptr);
    AddOwned("key");
    AddOwned("coin");
    // The glow starts above 0 because an idle panel fades it towards 0; from 0, a skipped fade
    // would look the same as a finished one.
    panel->GetElement(0)->m_vIcons.front().glowAlpha = 100;
    panel->SelectElement(1);  // a first index the update would pull back with its buttons
    // With the first index at 1, visible slot 0 holds element 1, the coin. On a panel with its
    // buttons the release of the first click would already take it.
    ClickSlot(0);
    ClickSlot(0);
    EXPECT_EQ(panel->GetTakeState(), CMultiElement::Idle) << "nothing is taken";
    EXPECT_EQ(panel->GetElement(0)->m_vIcons.front().glowAlpha, 100) << "no glow moves";
    EXPECT_EQ(panel->GetFirstVisible(), 1) << "no pull-back";
}

// A clone makes its own emitters from the same names: destroying the clone first leaves the
// source's emitters alive, and each emitter is destroyed exactly once.
TEST_F(PanelParamsTest, ACloneOwnsItsEmittersAndSharesItsElements) {
    particles.known = {"ret", "hint", "slotback"};
    ASSERT_NE(LoadPanel(PanelParams() + "<return_fx>ret</return_fx><hint_particle>hint</hint_particle>"
                                        "<item_slot_back_emitter>slotback</item_slot_back_emitter>"),
              nullptr);
    AddOwned("key");
    // The clone belongs to this test, which deletes it by hand below; the source stays with the
    // GUI manager.
    auto* copy = dynamic_cast<CMultiElement*>(panel->Clone());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetElement(0), panel->GetElement(0)) << "the element objects are shared";
    // Every handle of the clone is compared with all four of the source, 16 pairs, not just with
    // its counterpart. Any shared handle would be destroyed by both panels.
    for (int handle : {copy->m_hReturnFx, copy->m_hHintFx1, copy->m_hHintFx2, copy->m_hSlotBackFx}) {
        EXPECT_NE(handle, -1);
        for (int own : {panel->m_hReturnFx, panel->m_hHintFx1, panel->m_hHintFx2, panel->m_hSlotBackFx})
            EXPECT_NE(handle, own);
    }
    EXPECT_EQ(copy->GetMaxVisible(), 4);
    // This holds for a null button as well as for another one; it rules out only a pointer into
    // the source's children.
    EXPECT_NE(copy->m_pLeftButton, panel->m_pLeftButton) << "never the source's child";
    delete copy;
    // The check is that the handle is still listed, not that the emitter runs: the load has
    // stopped the two hint emitters, so IsWorking would be false for them.
    for (int own : {panel->m_hReturnFx, panel->m_hHintFx1, panel->m_hHintFx2, panel->m_hSlotBackFx})
        EXPECT_TRUE(particles.working.count(own)) << "the source's emitter " << own << " lives";
    // The reset destroys the source panel and with it the second set of emitters, so the totals
    // can be counted only after it. The panel pointer is dead from here on.
    ResetGuiManagerForTest();
    std::map<int, int> destroyed;
    for (int handle : particles.destroyed) ++destroyed[handle];
    for (auto& [handle, times] : destroyed) EXPECT_EQ(times, 1) << handle;
    // Two panels with four emitters each, one return, two hint and one slot back, give 8 different
    // handles. A smaller number would mean that an emitter was never given back or was shared.
    EXPECT_EQ(destroyed.size(), 8u);
}

// A copy made with its children finds its scroll buttons among its own children.
TEST_F(PanelParamsTest, ACopyWithItsChildrenScrollsWithItsOwnButtons) {
    ASSERT_NE(LoadPanel(), nullptr);
    // The copy comes back through the pointer argument. Starting from null makes the assertion
    // below fail cleanly if nothing was made, since a dynamic_cast of null gives null.
    CBaseGui* made = nullptr;
    panel->CloneWithName("inventory_copy", &made);
    auto* copy = dynamic_cast<CMultiElement*>(made);
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(copy->m_pLeftButton, nullptr);
    EXPECT_NE(copy->m_pLeftButton, panel->m_pLeftButton);
    EXPECT_EQ(copy->m_pLeftButton->name, "left");
    EXPECT_NE(copy->m_pRightButton, nullptr);
    EXPECT_NE(copy->m_pTemplateText, nullptr);
    // This copy is owned by the test too. Release needs a live object, so it comes before the
    // delete.
    copy->Release();
    delete copy;
}

}  // namespace
