// The skip of a mini-game and the helper-game switch: the main game's next game, solved state or
// finish, replay, the "skip_process" chain with its end and its cycle, the skip's object
// iterations, and the switch to the location's helper game.
#include <algorithm>

#include "tests/flow/MiniWindowFixture.h"

namespace {

using SkipTest = miniwindow::Fixture;

TEST_F(SkipTest, AMainGameThatNamesItsNextGameOnlyTakesTheOverride) {
    mainGame->parameters = {"enable_skip_minigame_btn:1", "on_skip_start_game:7"};
    miniwindow::MarkerGame* game = Start(1);
    centre.OnSkipMiniGame(nullptr);
    EXPECT_EQ(Game(0).m_nNextGameOverride, 7);
    EXPECT_EQ(game->skips, 0);
    EXPECT_FALSE(centre.m_bFinishMiniGame);
    EXPECT_FALSE(centre.m_bMiniHideRequest);
    EXPECT_FALSE(centre.m_bShowSolvedState);
}

TEST_F(SkipTest, ASkippedGameShowsItsSolvedStateOrFinishesAfterItsWait) {
    struct Case {
        const char* inside;
        bool replay;
        bool solved, finish, hide;
        float delay;
    } cases[] = {
        {"inside.xml", false, true, false, false, 0},
        {"", false, false, true, true, 0.7f},
        {"inside.xml", true, false, true, false, 0},  // replay always finishes
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "inside '" << c.inside << "' replay " << c.replay);
        Game(1).path_inside = c.inside;
        Game(1).mini_game_wait_time = 0.7f;
        miniwindow::MarkerGame* game = Start(1);
        g_fMiniWindowDelay = 0;
        g_fSkipChargePercent = 100;
        g_bReplayMode = c.replay;
        centre.OnSkipMiniGame(nullptr);
        g_bReplayMode = false;
        EXPECT_EQ(game->skips, 1);
        EXPECT_TRUE(game->skipped);
        EXPECT_EQ(centre.m_bShowSolvedState, c.solved);
        EXPECT_EQ(centre.m_bFinishMiniGame, c.finish);
        EXPECT_EQ(centre.m_bMiniHideRequest, c.hide);
        EXPECT_FLOAT_EQ(g_fMiniWindowDelay, c.delay);
        EXPECT_FLOAT_EQ(g_fSkipChargePercent, 0);
        EXPECT_TRUE(Control("SkipMiniWindowBtn")->IsVisible()) << "the skip itself hides no button";
        centre.m_bFinishMiniGame = centre.m_bShowSolvedState = centre.m_bMiniHideRequest = false;
        centre.CloseMiniWindow(false, false);
    }
}

TEST_F(SkipTest, AFailedSkipChangesNoFlag) {
    miniwindow::MarkerGame* game = Start(1);
    game->skipAnswer = false;
    centre.OnSkipMiniGame(nullptr);
    EXPECT_EQ(game->skips, 1);
    EXPECT_FALSE(centre.m_bFinishMiniGame);
    EXPECT_FALSE(centre.m_bMiniHideRequest);
}

TEST_F(SkipTest, ASkipChainRunsToTheGameThatEndsIt) {
    Game(1).game_params = {"skip_process:2"};
    Game(2).game_params = {"skip_process:2"};
    Start(1);
    centre.OnSkipMiniGame(nullptr);
    ASSERT_NE(g_pAdditionalGame, nullptr);
    EXPECT_EQ(g_pAdditionalGame->GetGameNumber(), 2);
    EXPECT_EQ(Game(0).m_AddlyGames, std::vector<TGame*>{&Game(2)});
    EXPECT_EQ(deleted, 1);
    EXPECT_EQ(GameObject(2)->skips, 1);
    EXPECT_FLOAT_EQ(GameObject(2)->alpha, 255);
    EXPECT_FALSE(centre.m_bSkipChain);
    EXPECT_TRUE(centre.m_bFinishMiniGame);
}

TEST_F(SkipTest, ASkipChainThatLeadsBackStopsWithALogLine) {
    Game(1).game_params = {"skip_process:2"};
    Game(2).game_params = {"skip_process:3"};
    Game(3).game_params = {"skip_process:1"};
    Start(1);
    TakeGameLog();
    centre.OnSkipMiniGame(nullptr);
    ASSERT_NE(g_pAdditionalGame, nullptr);
    EXPECT_EQ(g_pAdditionalGame->GetGameNumber(), 3);
    EXPECT_EQ(created.size(), 3u);
    EXPECT_EQ(GameObject(3)->skips, 1);
    EXPECT_FALSE(centre.m_bSkipChain);
    const std::vector<std::string> log = TakeGameLog();
    EXPECT_EQ(std::count_if(log.begin(), log.end(),
                            [](const std::string& line) { return line.find("leads back to game 1") != std::string::npos; }),
              1);
}

TEST_F(SkipTest, TheSkipsObjectIterationsNeedThreePieces) {
    struct Case {
        const char* param;
        bool recorded;
    } cases[] = {{"on_skip_iterate_obj:door,3,2", true}, {"on_skip_iterate_obj:door,3", false}, {"on_skip_iterate_obj:door", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.param);
        owner.mainRecord.m_mapNeedIterate.clear();
        Game(1).game_params = {c.param};
        Start(1);
        centre.OnSkipMiniGame(nullptr);
        auto game = owner.mainRecord.m_mapNeedIterate.find(3);
        EXPECT_EQ(game != owner.mainRecord.m_mapNeedIterate.end() && game->second.count("door"), c.recorded);
        if (c.recorded) EXPECT_EQ(game->second["door"].nSpec, 2);
        centre.CloseMiniWindow(false, false);
    }
}

TEST_F(SkipTest, ASubGameWithAParentIsClosedAndTheParentSkipped) {
    Start(1);
    Game(2).game_params = {"parent_minigame:1"};
    Start(2);
    ASSERT_EQ(Game(0).m_AddlyGames.size(), 2u);
    centre.OnSkipMiniGame(nullptr);
    EXPECT_EQ(Game(0).m_AddlyGames, std::vector<TGame*>{&Game(1)});
    EXPECT_EQ(GameObject(1)->skips, 1);
}

TEST_F(SkipTest, TheSkipButtonSkipsAndTheHelperSwitchOpensTheHelperGame) {
    miniwindow::MarkerGame* game = Start(1);
    centre.OnSkipButtonClick(Control("SkipMiniWindowBtn"));
    EXPECT_EQ(game->skips, 1);
    centre.CloseMiniWindow(false, false);

    Game(0).helper_game_number = "4";
    Start(2);
    Control("ButtonSwitchToHelperGame")->SetVisible(true);
    Control("ButtonSwitchToHiddenGame")->SetVisible(false);
    centre.OnSwitchHelperGameButton(nullptr);
    ASSERT_NE(g_pAdditionalGame, nullptr);
    EXPECT_EQ(g_pAdditionalGame->GetGameNumber(), 4);
    EXPECT_EQ(Game(0).m_AddlyGames, std::vector<TGame*>{&Game(4)});
    EXPECT_TRUE(GameObject(4)->noCloseByClick);
    EXPECT_FALSE(Control("ButtonSwitchToHelperGame")->IsVisible());
    EXPECT_TRUE(Control("ButtonSwitchToHiddenGame")->IsVisible());

    // A helper number the main game does not lead to changes nothing.
    Game(0).helper_game_number = "9";
    centre.OnSwitchHelperGameButton(nullptr);
    EXPECT_EQ(g_pAdditionalGame->GetGameNumber(), 4);
}

}  // namespace
