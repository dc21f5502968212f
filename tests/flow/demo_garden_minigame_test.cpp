// The demo garden's mini-game entry opens over the location: game 0's sub-game list reaches game 1,
// the chest's first-family game, in the mini window, whose buttons stand and look as its block
// says, and its close is announced with the game's name.
#include <gtest/gtest.h>

#include "flow/GameControlCenter.h"
#include "flow/GuiLookup.h"
#include "game/minigames/PuzzleBase.h"
#include "tests/flow/DemoGardenPlay.h"
#include "tests/gui/GuiTestSupport.h"
#include "tests/support/FakeMedia.h"
#include "tests/support/FakeWorldObject.h"
#include "tests/support/RecordingEvents.h"

namespace {

struct DemoGardenMiniGameTest : GuiFixture {
    void SetUp() override {
        GuiFixture::SetUp();
        ResetFlowGlobals();
        WriteLayout("screen.xml", Ctrl("CloseMiniWindowBtn") + Ctrl("SkipMiniWindowBtn"));
        ASSERT_TRUE(Load(2, "screen.xml"));
        play.Begin(centre);
    }
    void TearDown() override {
        play.End(centre);
        GuiFixture::TearDown();
    }

    CGameControlCenter centre;
    DemoGardenPlay play;
};

TEST_F(DemoGardenMiniGameTest, GameOneOpensInTheMiniWindowAndClosesWithItsName) {
    ASSERT_NO_FATAL_FAILURE(play.Enter());
    TGame& mainDesc = *g_pMainGameDesc;
    ResourceManager* resources = play.resources.get();

    TSubGameDesc* entry = centre.ActivateSceneItem(1, 0);
    ASSERT_NE(entry, nullptr);
    EXPECT_TRUE(entry->mini_window);
    EXPECT_EQ(entry->clk_object, "chest");
    ASSERT_NE(FindGuiObject("SkipMiniWindowBtn"), nullptr);
    const engVector skipInLayout = FindGuiObject("SkipMiniWindowBtn")->position;
    centre.PlayAddlyGame(1, entry, false, false);
    ASSERT_NE(g_pAdditionalGame, nullptr);
    EXPECT_EQ(g_pAdditionalGame->GetGameNumber(), 1);
    // The chest's game is a first-family game of type 300: its lid, kept in its state 0, three
    // latches and their lock plates, laid out from its scene file.
    auto* puzzle = dynamic_cast<PuzzleBase*>(g_pAdditionalGame);
    ASSERT_NE(puzzle, nullptr);
    ASSERT_EQ(puzzle->behavior.conditions.size(), 1u);
    EXPECT_EQ(puzzle->behavior.conditions[0].max_state, 0);
    ASSERT_NE(puzzle->FindObject("chest_lid"), nullptr);
    EXPECT_EQ(puzzle->finalObject, puzzle->FindObject("chest_lid"));
    for (const char* object :
         {"latch_left", "latch_middle", "latch_right", "plate_left", "plate_middle", "plate_right"})
        EXPECT_NE(puzzle->FindObject(object), nullptr) << object;
    EXPECT_TRUE(puzzle->AreConditionsMet());
    EXPECT_EQ(g_pAdditionalGame->windowBack, resources->GetSprite("spt_mini_back"));

    const TSubGameBlock& block = entry->sub_game_block;
    CBaseGui* close = FindGuiObject("CloseMiniWindowBtn");
    CBaseGui* skip = FindGuiObject("SkipMiniWindowBtn");
    ASSERT_TRUE(close && skip);
    EXPECT_FLOAT_EQ(close->position.x, block.window_pos.x + block.button_delta.x + block.window_offset.x);
    EXPECT_FLOAT_EQ(close->position.y, block.window_pos.y + block.button_delta.y + block.window_offset.y);
    // The demo's skip button keeps its layout's place (below the window), where its charge's fill is
    // clipped.
    EXPECT_EQ(block.button_skip_delta.x, 0.0f);
    EXPECT_EQ(block.button_skip_delta.y, 0.0f);
    EXPECT_FLOAT_EQ(skip->position.x, skipInLayout.x);
    EXPECT_FLOAT_EQ(skip->position.y, skipInLayout.y);
    EXPECT_NE(block.window_offset.y, 0.0f) << "the demo's block moves the window";
    ASSERT_EQ(close->states.size(), 5u);
    EXPECT_EQ(close->states[0].frames.at(0), resources->GetSprite("spt_mini_close_0"));
    EXPECT_EQ(skip->states[4].frames.at(0), resources->GetSprite("spt_mini_skip_3"));

    auto* waiting = new FakeWorldObject("closed_watch");
    WorldObjectRef hold(waiting);
    waiting->AddState("CLOSE_FRAME", "1|").AddState();
    waiting->EnterState(0);
    int closes = 0;
    waiting->onIterate = [&](FakeWorldObject&, int) { ++closes; };
    centre.CloseMiniWindow(false, false);
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(g_pAdditionalGame, nullptr);
    EXPECT_TRUE(mainDesc.m_AddlyGames.empty());
    g_pMainGame = nullptr;
}

// The skip on the chest's game: the final object (the lid) moves on only from its state 1, which
// the conditions never allow while the game runs, so a skip during play moves nothing. It plays
// "finish_mini" once, sends no game event 18 and leaves the game running (the flow closes a
// first-family game through its done flag, which the closed latches hold back).
TEST_F(DemoGardenMiniGameTest, ASkipOfTheLatchGameEndsNothingAndSendsNoEndEvent) {
    ASSERT_NO_FATAL_FAILURE(play.Enter());
    centre.PlayAddlyGame(1, centre.ActivateSceneItem(1, 0), false, false);
    auto* puzzle = dynamic_cast<PuzzleBase*>(g_pAdditionalGame);
    ASSERT_NE(puzzle, nullptr);
    puzzle->Update(0.1f);
    FakeSoundService sounds;
    RecordingEvents ended({18});
    centre.OnSkipMiniGame(nullptr);
    EXPECT_FALSE(puzzle->skipped) << "the puzzle took the skip itself";
    for (int frame = 0; frame < 5; ++frame) puzzle->Update(0.1f);
    EXPECT_EQ(sounds.Playing("finish_mini"), 1);
    EXPECT_TRUE(ended.events.empty());
    EXPECT_EQ(puzzle->FindObject("chest_lid")->GetStateIndex(), 0);
    EXPECT_TRUE(puzzle->AreConditionsMet());
    EXPECT_FALSE(puzzle->IsFinished());
    EXPECT_EQ(g_pAdditionalGame, puzzle);
}

}  // namespace
