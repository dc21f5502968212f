// The tutorial's splash side: what a shown step hands the splash, the six answers and the
// control filter.
#include "tests/game/TutorialFixture.h"

#include "flow/SceneScroll.h"

namespace {

TEST_F(TutorialTest, ShownStepPlacementAndHiding) {
    ASSERT_TRUE(Load(Behaviour(Step("a", "ET_TIME_MOD", "ET_BUTTON_CLICK",
                                    "<param2>ButtonHint</param2><pos_inventory_object>key</pos_inventory_object>"
                                    "<open_toolbar>1</open_toolbar>"))));
    BlockStep(0).hint_desc.back_positions = {10, 20};
    host.inventory["key"] = 1;
    manager.Update(0.1f);
    ASSERT_EQ(play.splash.shows, 1);
    EXPECT_EQ(play.splash.shownText, "a");
    EXPECT_EQ(play.splash.shownPlacement.text, L"a");
    EXPECT_TRUE(play.splash.shownPlacement.placeButtons);
    EXPECT_EQ(GetTutorialEvents().closeKind, 6);
    EXPECT_EQ(GetTutorialEvents().closeParams[0], "ButtonHint");
    TutorialRecordButtonClick("ButtonHint");
    manager.Update(0.1f);
    EXPECT_EQ(manager.GetFirstBlockPosition(), 1);
    EXPECT_EQ(GetTutorialEvents().closeKind, -1);
    EXPECT_EQ(play.splash.state, 3);
    EXPECT_EQ(host.enabledControls.count("right_menu/NotepadBtn"), 1u);
    EXPECT_EQ(host.triggers, (std::vector<std::string>{"5:a", "6:a"}));
}

// A step placed by an inventory item stands at "back_positions" from the item's place, rounded
// down, in a scene scrolled by the global scene offset.
TEST_F(TutorialTest, AStepByAnInventoryItemStandsFromTheItemInTheScrolledScene) {
    ASSERT_TRUE(Load(Behaviour(Step("a", "ET_TIME_MOD", "ET_OK", "<pos_inventory_object>key</pos_inventory_object>"))));
    BlockStep(0).hint_desc.back_positions = {10, 20};
    host.itemPositions["key"] = {100.7f, 40.2f};
    GetSceneScroll().offset = {300, -50};
    manager.Update(0.1f);
    ResetSceneScroll();
    ASSERT_EQ(play.splash.shows, 1);
    EXPECT_FLOAT_EQ(play.splash.shownPlacement.x, 410.0f);
    EXPECT_FLOAT_EQ(play.splash.shownPlacement.y, 10.0f);
}

TEST_F(TutorialTest, AnswerNoLeavesOnlyOfflineAndSpecialSteps) {
    const std::string steps = Step("ask", "ET_TIME_MOD", "ET_CHOICE_BTNS") + Step("plain", "ET_TIME_MOD", "ET_OK") +
                              Step("special", "ET_TIME_MOD", "ET_OK", "<special>1</special>") +
                              Step("offline", "ET_TIME_MOD", "ET_OK", "<special_offline>1</special_offline>");
    struct Case {
        const char* button;
        bool specialOnlyAfter;
        int shownAfter;  // block position of the step shown after the answer
    };
    for (const Case& c : {Case{"button_no", false, 3}, Case{"button_skip", false, 3}, Case{"button_show_special", true, 2}}) {
        host = FakeTutorialHost{};
        play.splash = FakeTutorialSplash{};
        ASSERT_TRUE(Load(Behaviour(steps)));
        manager.WireSplashButtons();
        manager.Update(0.1f);
        ASSERT_TRUE(BlockStep(0).active) << c.button;
        play.splash.Press(c.button);
        EXPECT_FALSE(host.answer) << c.button;
        EXPECT_EQ(host.specialOnly, c.specialOnlyAfter) << c.button;
        EXPECT_EQ(host.events, (std::vector<int>{8})) << c.button;
        manager.Update(0.1f);
        EXPECT_EQ(manager.GetFirstBlockPosition(), c.shownAfter) << c.button;
        EXPECT_TRUE(BlockStep(c.shownAfter).active) << c.button;
    }
}

TEST_F(TutorialTest, AnswerOnACommonStepMovesNoBlock) {
    ASSERT_TRUE(Load(Behaviour(Step("block", "ET_ACTIVE_DLG", "ET_OK", "<param1>never</param1>"),
                               Step("common", "ET_TIME_MOD", "ET_CHOICE_BTNS"))));
    manager.WireSplashButtons();
    manager.Update(0.1f);
    ASSERT_TRUE(manager.Behaviour(false).CommonHintSteps.steps[0].active);
    play.splash.Press("button_yes");
    EXPECT_EQ(manager.GetFirstBlockPosition(), 0);
    EXPECT_EQ(play.splash.state, 3);
    // Skipping the step marks it done and keeps it in the saved game.
    play.splash.Press("button_skip_hint_step");
    EXPECT_TRUE(manager.Behaviour(false).CommonHintSteps.steps[0].done);
    EXPECT_EQ(host.finished[1], (std::vector<int>{0}));
    EXPECT_EQ(manager.GetFirstBlockPosition(), 0);  // the skipped step was a common one
}

TEST_F(TutorialTest, ShownStepBlocksTheControlsItDoesNotName) {
    ASSERT_TRUE(Load(Behaviour(Step("a", "ET_TIME_MOD", "ET_BUTTON_CLICK",
                                    "<param2>SearchListBtn</param2><hint_desc><allow_disabled><e>MenuBtn</e>"
                                    "</allow_disabled></hint_desc>"))));
    BlockStep(0).hint_desc.allow_disabled = {"MenuBtn"};
    const TutorialControl search{"SearchListBtn", "", false}, byUnique{"b7", "SearchListBtn", false},
        menu{"MenuBtn", "", false}, ignoring{"Other", "", true}, other{"ButtonHint", "", false};
    EXPECT_TRUE(manager.IsControlAllowed(&other));  // no step shown yet
    manager.Update(0.1f);
    ASSERT_TRUE(manager.IsActive());
    EXPECT_TRUE(manager.IsControlAllowed(&search));
    EXPECT_TRUE(manager.IsControlAllowed(&byUnique));
    EXPECT_TRUE(manager.IsControlAllowed(&menu));
    EXPECT_TRUE(manager.IsControlAllowed(&ignoring));
    EXPECT_FALSE(manager.IsControlAllowed(&other));
    EXPECT_TRUE(manager.IsControlAllowed(nullptr));
    BlockStep(0).closeKind = 9;  // ET_OK: the splash's own controls
    const TutorialControl ok{"button_ok", "", false};
    EXPECT_TRUE(manager.IsControlAllowed(&ok));
    EXPECT_FALSE(manager.IsControlAllowed(&search));
    BlockStep(0).no_block = true;
    EXPECT_TRUE(manager.IsControlAllowed(&other));
    BlockStep(0).no_block = false;
    host.tutorialSwitch = false;
    EXPECT_TRUE(manager.IsControlAllowed(&other));
}

}  // namespace
