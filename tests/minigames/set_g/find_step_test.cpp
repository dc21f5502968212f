// The stepping-stone walk (226) on the harness: N right stones solve with "gun_default_strings" N,
// the toolbar panel hidden meanwhile and back at completion; a stone click while walking is
// ignored and a clue before any stone does nothing; a good stone of the wrong kind fails only when
// no clue is left, and the failure resets after its time; the sign goes at the first click after
// 0.2 s; the steam restarts on a stone that is not good; nothing is saved.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "flow/GameScreenLookups.h"
#include "gui/BaseGui.h"
#include "minigames/set_g/FindStep.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "tests/minigames/harness/fixtures/SetGFixtures.h"
#include "tests/minigames/set_g/SetGGameTest.h"
#include "tests/support/FakeMedia.h"

namespace {

constexpr int kFindStepType = 226;

class FindStepTest : public SetGGameTest<CFindStep> {
protected:
    CFindStep* Make(const find_step_fixture::Layout& layout = {}) {
        return MakeGame(kFindStepType, find_step_fixture::Fixture(layout));
    }
    // A click on the stone, then frames until the walker is there.
    void WalkTo(int stone) {
        ClickAt(Sprite(stone).position);
        for (int frames = 0; frames < 60 && game->m_nPhase == CFindStep::kWalking; ++frames) harness->frame();
    }
    int Counter() { return Sprite(CFindStep::kCounterId).m_nImage; }
};

TEST_F(FindStepTest, RightStonesUpToTheirNumberSolveWithTheToolbarHiddenMeanwhile) {
    for (int needed : {1, 2}) {
        find_step_fixture::Layout layout;
        layout.rightToWin = needed;
        ASSERT_TRUE(Make(layout));
        CBaseGui* toolbar = GetToolbarPanel();
        ASSERT_NE(toolbar, nullptr);
        EXPECT_FALSE(toolbar->IsVisible()) << "hidden while the game runs";
        EXPECT_EQ(Counter(), 1);
        WalkTo(11);
        EXPECT_EQ(Sprite(1).position, Sprite(11).position);
        EXPECT_EQ(Sprite(11).m_nImage, CFindStep::kDoneImage) << "a good stone is done on arrival";
        EXPECT_EQ(Counter(), 2);
        if (needed == 2) {
            EXPECT_EQ(game->m_nPhase, CFindStep::kChoosing) << "one right stone of two";
            WalkTo(12);
            EXPECT_TRUE(game->m_bSteamOn);
            const engVector clue = set_g_fixture::OnScreen(Sprite(31).position);
            PressFrame(*harness, clue.x, clue.y);
            EXPECT_FALSE(Sprite(31).visible);
            EXPECT_EQ(CountSound(*harness, "fs_press"), 1);
        }
        EXPECT_EQ(game->m_nPhase, CFindStep::kSolved) << needed;
        EXPECT_FALSE(toolbar->IsVisible()) << "still hidden in the win phase";
        harness->frame();
        if (harness->game()) {
            EXPECT_TRUE(game->completeFlag);
            EXPECT_TRUE(toolbar->IsVisible()) << "back at completion";
        }
        EXPECT_GE(FramesUntilClosed(*harness), 0);
        EXPECT_EQ(CountSound(*harness, "fs_win"), 1);
    }
}

TEST_F(FindStepTest, AStoneWhileWalkingIsIgnoredAndAClueBeforeAnyStoneDoesNothing) {
    ASSERT_TRUE(Make());
    ClickAt(Sprite(31).position);
    EXPECT_TRUE(Sprite(31).visible) << "no stone chosen yet";
    EXPECT_EQ(game->m_nPhase, CFindStep::kChoosing);
    PressOn(Sprite(12).position);
    ASSERT_EQ(game->m_nPhase, CFindStep::kWalking);
    EXPECT_EQ(CountSound(*harness, "fs_walk"), 1);
    PressOn(Sprite(13).position);
    EXPECT_EQ(game->m_pStone, &Sprite(12)) << "ignored while walking";
    // The walker's "speed" 3: MoveTowards' 999 units a second.
    const auto left = [&] { return (Sprite(1).need_position - Sprite(1).position).Length(); };
    const float from = left();
    ASSERT_GT(from, 17.0f);
    harness->frame();
    EXPECT_NEAR(from - left(), 3 * 333.0f / 60, 0.05f) << "a frame of 1/60 s";
    for (int frames = 0; frames < 60 && game->m_nPhase == CFindStep::kWalking; ++frames) harness->frame();
    EXPECT_EQ(Sprite(1).position, Sprite(12).position);
}

TEST_F(FindStepTest, AGoodStoneOfTheWrongKindFailsOnlyWhenNoClueIsLeft) {
    for (int clues : {1, 2}) {
        find_step_fixture::Layout layout;
        layout.clues = clues;
        ASSERT_TRUE(Make(layout));
        WalkTo(13);
        EXPECT_TRUE(game->m_bWrongStone) << "set on arrival";
        EXPECT_EQ(game->m_nPhase, CFindStep::kChoosing);
        WalkTo(12);
        ClickAt(Sprite(31).position);
        EXPECT_EQ(game->m_nPhase, clues == 1 ? CFindStep::kFailed : CFindStep::kChoosing) << clues << " clues";
        if (clues == 2) continue;
        harness->frames(130);
        EXPECT_EQ(game->m_nPhase, CFindStep::kChoosing) << "reset after \"max_time_limit\"";
        EXPECT_FALSE(game->m_bWrongStone);
        EXPECT_TRUE(Sprite(31).visible);
        EXPECT_EQ(Sprite(1).position, (engVector{0, 200}));
    }
}

TEST_F(FindStepTest, TheSignGoesAtTheFirstClickAfterAFifthOfASecond) {
    find_step_fixture::Layout layout;
    layout.signTime = 5;
    ASSERT_TRUE(Make(layout));
    WalkTo(11);
    ASSERT_TRUE(game->m_bSignShown);
    EXPECT_EQ(Sprite(201).position, (engVector{0, -80})) << "on the stone's sign place";
    PressOn({150, 150});
    EXPECT_TRUE(game->m_bSignShown) << "a click within 0.2 s";
    harness->frames(10);
    PressOn({150, 150});
    EXPECT_FALSE(game->m_bSignShown);
    EXPECT_EQ(Sprite(201).position, (engVector{-300, -260})) << "parked again";
}

TEST_F(FindStepTest, TheSteamStartsAgainOnAStoneThatIsNotGoodAndNothingIsSaved) {
    ASSERT_TRUE(Make());
    FakeParticles& particles = *dynamic_cast<FakeParticles*>(GetMediaServices().particles);
    const int steam = game->m_nSteamParticle;
    ASSERT_GE(steam, 0);
    EXPECT_EQ(particles.positions[steam], (engVector{40, 40}));
    const int starts = particles.starts[steam];
    WalkTo(12);
    EXPECT_TRUE(game->m_bSteamOn);
    EXPECT_EQ(particles.starts[steam], starts + 1);
    EXPECT_EQ(particles.stops[steam], 1) << "stopped at once, then started";
    // No state text of its own: a game in play stores the template's word for it.
    EXPECT_FALSE(game->SaveState().has_value());
    EXPECT_EQ(harness->save().texts[0], "fake");
    EXPECT_FALSE(game->LoadState(harness->save().texts[0].c_str()));
}

}  // namespace
