// The tutorial manager: loading per game, the block and common-step walks, skipping, delays,
// closing and saved progress.
#include "tests/game/TutorialFixture.h"
#include "tests/support/NullTutorialHost.h"

#include "engine/files/DataPath.h"

namespace {

TEST_F(TutorialTest, LoadingNeedsSplashFilesAndSendsGame999ToTheSecondBehaviour) {
    const std::string text = Behaviour(Step("b", "ET_TIME_MOD", "ET_OK"), Step("c", "ET_TIME_MOD", "ET_TIME_MOD"));
    play.present = false;
    EXPECT_FALSE(Load(text));
    play.present = true;
    EXPECT_TRUE(Load(text, 0));
    EXPECT_EQ(play.splash.forgotSprites, 1);
    EXPECT_EQ(BlockStep(0).activateKind, 10);
    EXPECT_EQ(BlockStep(0).closeKind, 9);

    TGame upper;
    upper.n = 999;
    upper.hint_path_name = "hints.xml";
    upper.hint_path_res = "hints.res";
    ASSERT_TRUE(manager.LoadForGame(&upper, 0, false));
    EXPECT_EQ(manager.Behaviour(true).CommonHintSteps.steps.size(), 1u);
    EXPECT_TRUE(manager.Behaviour(false).Blocks.empty());  // the call asked for the first: it was emptied
    // Its common step shows and closes (kind 10 always holds); it is saved under 999.
    manager.Update(0.1f);
    manager.Update(0.1f);
    EXPECT_EQ(host.finished[999], (std::vector<int>{0}));

    game.hint_path_res.clear();
    EXPECT_FALSE(manager.LoadForGame(&game, 0, false));
    EXPECT_TRUE(manager.Behaviour(false).Blocks.empty());
    host.files["hints.xml"] = "<other/>";
    game.hint_path_res = "hints.res";
    EXPECT_FALSE(manager.LoadForGame(&game, 0, false));
    // Finished common steps come back from the saved game; indexes outside the list are ignored.
    host.finished[1] = {0, 7, -1};
    ASSERT_TRUE(Load(text));
    EXPECT_TRUE(manager.Behaviour(false).CommonHintSteps.steps[0].done);
}

TEST(TutorialHostFiles, BehaviourNamesOutsideTheGameFolderAreRefused) {
    NullTutorialHost host;
    THintBehavior behaviour;
    EXPECT_FALSE(host.ReadBehaviour("../outside/hints.xml", behaviour));
    EXPECT_FALSE(host.ReadBehaviour("/etc/hints.xml", behaviour));
}

TEST_F(TutorialTest, BlockOfFinishingStepsAdvancesInOneFrameAndIsSaved) {
    // Each step's close is already met when it activates (close kind 12 on a found object).
    std::string steps;
    for (const char* name : {"a", "b", "c"}) steps += Step(name, "ET_TIME_MOD", "FIND_OBJ", "<param2>coin</param2>");
    ASSERT_TRUE(Load(Behaviour(steps)));
    GetTutorialEvents().foundObject = "coin";
    manager.Update(0.1f);
    EXPECT_EQ(manager.GetFirstBlockPosition(), 3);
    EXPECT_EQ(host.positions[1], 3);
    EXPECT_EQ(play.splash.shows, 0);
    EXPECT_TRUE(GetTutorialEvents().foundObject.empty());  // the pass reset the board
}

TEST_F(TutorialTest, TutorialSwitchOffSkipsAllButOfflineSteps) {
    ASSERT_TRUE(Load(Behaviour(Step("a", "ET_TIME_MOD", "ET_OK") + Step("b", "ET_TIME_MOD", "ET_OK") +
                               Step("c", "ET_TIME_MOD", "ET_OK", "<special_offline>1</special_offline>"))));
    host.tutorialSwitch = false;
    manager.Update(0.1f);
    EXPECT_EQ(manager.GetFirstBlockPosition(), 2);
    EXPECT_TRUE(BlockStep(2).active);
    EXPECT_EQ(play.splash.shownText, "c");
    EXPECT_EQ(manager.GetCurrentStep(), nullptr);
    EXPECT_FALSE(manager.IsActive());
    host.tutorialSwitch = true;
    EXPECT_EQ(manager.GetCurrentStep(), &BlockStep(2));
    EXPECT_TRUE(manager.IsActive());
}

TEST_F(TutorialTest, ZeroDelayShowsOnlyWithTimePassing) {
    ASSERT_TRUE(Load(Behaviour(Step("a", "ET_TIME_MOD", "ET_OK", "<sleep_step>0</sleep_step>"))));
    ASSERT_EQ(BlockStep(0).sleep_step, 0.0f);
    manager.Update(0.0f);
    EXPECT_FALSE(BlockStep(0).active);
    EXPECT_EQ(play.splash.shows, 0);
    manager.Update(0.05f);
    EXPECT_TRUE(BlockStep(0).active);
    EXPECT_EQ(play.splash.shows, 1);
    EXPECT_EQ(host.triggers, (std::vector<std::string>{"5:a"}));
}

TEST_F(TutorialTest, ChoiceStepClosesOnlyByButtonsOrHidingPolicy) {
    ASSERT_TRUE(Load(Behaviour(Step("a", "ET_TIME_MOD", "ET_CHOICE_BTNS", "<param2>x</param2>") +
                               Step("b", "ET_TIME_MOD", "ET_CHOICE_BTNS",
                                    "<hint_desc><hiding_policy>1</hiding_policy></hint_desc>"))));
    manager.WireSplashButtons();
    manager.Update(0.1f);
    ASSERT_TRUE(BlockStep(0).active);
    EXPECT_TRUE(play.splash.shownPlacement.choice);
    for (int frame = 0; frame < 5; ++frame) manager.Update(0.1f);
    EXPECT_EQ(manager.GetFirstBlockPosition(), 0);
    play.splash.Press("button_ok");
    EXPECT_EQ(manager.GetFirstBlockPosition(), 1);
    EXPECT_TRUE(host.answer);
    // The second has no text in its own desc but the hiding policy: held button outside closes it.
    BlockStep(1).hint_desc.hiding_policy = 1;
    manager.Update(0.1f);
    ASSERT_TRUE(BlockStep(1).active);
    host.leftHeld = true;
    host.mouseX = 50;
    manager.Update(0.1f);
    EXPECT_TRUE(BlockStep(1).active);  // inside the splash
    host.mouseX = 500;
    manager.Update(0.1f);
    EXPECT_EQ(manager.GetFirstBlockPosition(), 2);
}

TEST_F(TutorialTest, SetNextStepStoresThePositionOfAnotherGame) {
    ASSERT_TRUE(Load(Behaviour(Step("a", "ET_TIME_MOD", "ET_TIME_MOD", "<set_next_step x='5' y='2'/>"))));
    if (BlockStep(0).set_next_step.x == 0.0f) BlockStep(0).set_next_step = {5, 2};
    manager.Update(0.1f);
    manager.Update(0.1f);
    EXPECT_EQ(host.positions[5], 2);
    TGame five = game;
    five.n = 5;
    host.files["hints.xml"] = Behaviour(Step("x", "ET_OK", "ET_OK") + Step("y", "ET_OK", "ET_OK") + Step("z", "ET_OK", "ET_OK"));
    ASSERT_TRUE(manager.LoadForGame(&five, host.positions[5], false));
    EXPECT_EQ(manager.GetFirstBlockPosition(), 2);
}

TEST_F(TutorialTest, WaitingStepIsForgottenOnReload) {
    ASSERT_TRUE(Load(Behaviour(Step("a", "ET_TIME_MOD", "ET_OK", "<parent_dialog_name>bag</parent_dialog_name>"))));
    host.visibleDialogs.insert("bag");
    host.topmost = "menu_dialog";
    manager.Update(0.1f);
    EXPECT_TRUE(manager.IsWaiting(&BlockStep(0)));
    EXPECT_EQ(play.splash.shows, 0);
    host.topmost = "bag";
    manager.Update(0.1f);
    EXPECT_FALSE(manager.IsWaiting(&BlockStep(0)));
    EXPECT_TRUE(BlockStep(0).active);
    EXPECT_EQ(play.splash.shows, 1);

    // Waiting again, then a reload and a release: no pointer to a freed step is kept.
    ASSERT_TRUE(Load(Behaviour(Step("a", "ET_TIME_MOD", "ET_OK", "<parent_dialog_name>bag</parent_dialog_name>"))));
    host.topmost = "menu_dialog";
    manager.Update(0.1f);
    ASSERT_EQ(manager.WaitingCount(), 1u);
    ASSERT_TRUE(Load(Behaviour(Step("n", "ET_OK", "ET_OK"))));
    EXPECT_EQ(manager.WaitingCount(), 0u);
    manager.Update(0.1f);
    manager.Release();
    EXPECT_EQ(manager.WaitingCount(), 0u);
    manager.Update(0.1f);
}

TEST_F(TutorialTest, UpdateStopsAndKeepsTheBoard) {
    ASSERT_TRUE(Load(Behaviour(Step("a", "ET_ACTIVE_DLG", "ET_OK", "<param1>bag</param1>"))));
    TutorialRecordDialogShown("bag");
    struct Stop {
        const char* what;
        std::function<void(FakeTutorialHost&)> set;
    };
    const std::vector<Stop> stops = {
        {"replay", [](FakeTutorialHost& h) { h.replay = true; }},
        {"tutorial splash", [](FakeTutorialHost& h) { h.enabledDialogs.insert("tutorial_splash"); }},
        {"conversation", [](FakeTutorialHost& h) { h.visibleDialogs.insert("dialog_dialogs"); }},
        {"no main game", [](FakeTutorialHost& h) { h.mainGame = -1; }},
        {"no profile", [](FakeTutorialHost& h) { h.profile = false; }},
    };
    for (const Stop& stop : stops) {
        FakeTutorialHost saved = host;
        stop.set(host);
        manager.Update(0.1f);
        EXPECT_FALSE(BlockStep(0).active) << stop.what;
        EXPECT_EQ(GetTutorialEvents().shownDialogs.count("bag"), 1u) << stop.what;
        host = saved;
    }
    manager.Update(0.1f);
    EXPECT_TRUE(BlockStep(0).active);
    EXPECT_TRUE(GetTutorialEvents().shownDialogs.empty());
}

TEST_F(TutorialTest, SkipRulesOfInactiveSteps) {
    ASSERT_TRUE(Load(Behaviour(Step("a", "ET_TIME_MOD", "ET_OK", "<skip_if_have_resource>key</skip_if_have_resource>") +
                               Step("b", "ET_TIME_MOD", "ET_OK", "<skip_if_have_no_resource>gem</skip_if_have_no_resource>") +
                               Step("c", "ET_TIME_MOD", "ET_OK"))));
    host.counters["key"] = 1;
    manager.Update(0.1f);
    EXPECT_EQ(manager.GetFirstBlockPosition(), 2);  // a: have key; b: no gem
    EXPECT_TRUE(BlockStep(2).active);
}

}  // namespace
