// The lock opened in stages (246) on the harness: each stage shows its own buttons; a press is judged
// at the release wherever the pointer is then, on the last button armed while held; a wrong press
// plays the lose sound, releases every pressed button and restarts the stage; a stage's movie plays
// before the next stage; no first stage opens at once; the reset keeps the step count; no state text.
#include <string>
#include <vector>

#include "minigames/set_f/CombinationLock9.h"
#include "tests/minigames/set_f/SetFTestSupport.h"

namespace {

constexpr int kStagedLockType = 246;
using StagedLockTest = SetFTest<CCombinationLock_9>;

// Sprites: stages 1 and 2 are 0 and 1; buttons 11 to 14 are 2 to 5.
TEST_F(StagedLockTest, EachStageShowsItsButtonsAndTheRightOrderOpensTheLock) {
    ASSERT_TRUE(Make(kStagedLockType, set_f_fixture::StagedLockDescription()));
    EXPECT_TRUE(Sprite(2).visible && Sprite(3).visible);
    EXPECT_FALSE(Sprite(4).visible || Sprite(5).visible);
    Click({80, 0});  // hidden: nothing
    EXPECT_EQ(game->m_iStep, 0);
    Click({0, 0});
    EXPECT_EQ(game->m_iStep, 1);
    EXPECT_EQ(Sprite(2).m_nImage, CCombinationLock_9::kImagePressed) << "a right press stays pressed";
    Click({40, 0});
    EXPECT_EQ(game->m_pStage, &Sprite(1));
    EXPECT_EQ(game->m_iStep, 0);
    EXPECT_FALSE(Sprite(2).visible || Sprite(3).visible);
    EXPECT_TRUE(Sprite(4).visible);
    EXPECT_EQ(CountSound(*harness, "f_win"), 2);
    EXPECT_FALSE(Completed());
    Click({80, 0});
    EXPECT_EQ(CountSound(*harness, "f_win"), 3);
    EXPECT_EQ(CountSound(*harness, "f_lose"), 0);
    EXPECT_TRUE(Completed());
    EXPECT_GE(FramesUntilClosed(*harness), 0);
}

TEST_F(StagedLockTest, TheReleaseJudgesTheLastArmedButtonWhereverThePointerIs) {
    ASSERT_TRUE(Make(kStagedLockType, set_f_fixture::StagedLockDescription()));
    const engVector first = set_f_fixture::OnScreen({0, 0}), second = set_f_fixture::OnScreen({40, 0});
    // Held over 11, then over 12, let go far off: 12 is judged, a wrong first press.
    harness->input().MoveTo(first.x, first.y);
    harness->input().Hold(1, true);
    harness->frame();
    harness->move(second.x, second.y);
    harness->move(100, 700);
    harness->input().Hold(1, false);
    harness->frame();
    EXPECT_EQ(CountSound(*harness, "f_lose"), 1);
    EXPECT_EQ(game->m_iStep, 0);
    EXPECT_EQ(Sprite(2).m_nImage, CCombinationLock_9::kImageNormal) << "every pressed button released";
    EXPECT_EQ(Sprite(3).m_nImage, CCombinationLock_9::kImageNormal);
    // Held over 11 alone and let go off it: right.
    harness->input().MoveTo(first.x, first.y);
    harness->input().Hold(1, true);
    harness->frame();
    harness->move(100, 700);
    harness->input().Hold(1, false);
    harness->frame();
    EXPECT_EQ(game->m_iStep, 1);
    EXPECT_EQ(CountSound(*harness, "f_win"), 1);
}

TEST_F(StagedLockTest, AWrongPressAtAnyStepRestartsTheStage) {
    ASSERT_TRUE(Make(kStagedLockType, set_f_fixture::StagedLockDescription()));
    Click({0, 0});
    Click({0, 0});  // 12 expected
    EXPECT_EQ(CountSound(*harness, "f_lose"), 1);
    EXPECT_EQ(game->m_iStep, 0);
    EXPECT_EQ(Sprite(2).m_nImage, CCombinationLock_9::kImageNormal);
    Click({40, 0});  // 11 expected
    EXPECT_EQ(CountSound(*harness, "f_lose"), 2);
    Click({0, 0});
    Click({40, 0});
    EXPECT_EQ(game->m_pStage, &Sprite(1));
}

TEST_F(StagedLockTest, AStageMoviePlaysBeforeTheNextStage) {
    TWordsDesc description = set_f_fixture::StagedLockDescription();
    description.Sprites_Desc_States[0].movie = "f_stage_movie";
    ASSERT_TRUE(Make(kStagedLockType, description));
    Click({0, 0});
    Click({40, 0});
    EXPECT_EQ(game->m_nPhase, CCombinationLock_9::kPhaseMovie);
    ASSERT_NE(game->m_pMovie, nullptr);
    EXPECT_EQ(game->m_pStage, &Sprite(0));
    Click({0, 0});  // nothing is pressed while it plays
    EXPECT_EQ(game->m_iStep, 0);
    EXPECT_FALSE(Sprite(4).visible);
    harness->frames(40);
    EXPECT_EQ(game->m_pMovie, nullptr);
    EXPECT_EQ(game->m_pStage, &Sprite(1));
    EXPECT_TRUE(Sprite(4).visible);
    EXPECT_EQ(game->m_nPhase, CCombinationLock_9::kPhasePlay);
}

TEST_F(StagedLockTest, WithoutAFirstStageTheLockIsOpenAtOnce) {
    TWordsDesc description = set_f_fixture::StagedLockDescription();
    description.Sprites_Desc_States[0].id = 7;
    ASSERT_TRUE(Make(kStagedLockType, description));
    EXPECT_TRUE(Completed());
}

TEST_F(StagedLockTest, TheResetEntersStageOneKeepingTheStepAndTheImagesAndNoStateIsKept) {
    ASSERT_TRUE(Make(kStagedLockType, set_f_fixture::StagedLockDescription()));
    Click({0, 0});
    Click({40, 0});
    game->Reset();
    EXPECT_EQ(game->m_pStage, &Sprite(0));
    EXPECT_TRUE(Sprite(2).visible);
    EXPECT_FALSE(Sprite(4).visible);
    EXPECT_EQ(Sprite(2).m_nImage, CCombinationLock_9::kImagePressed) << "the images stay";
    Click({0, 0});
    game->Reset();
    EXPECT_EQ(game->m_iStep, 1) << "the step count stays";
    Click({40, 0});
    EXPECT_EQ(game->m_pStage, &Sprite(1));

    // A button held down over a reset is judged at its release.
    ASSERT_TRUE(Make(kStagedLockType, set_f_fixture::StagedLockDescription()));
    const engVector first = set_f_fixture::OnScreen({0, 0});
    harness->input().MoveTo(first.x, first.y);
    harness->input().Hold(1, true);
    harness->frame();
    harness->reset();
    harness->move(100, 700);
    harness->input().Hold(1, false);
    harness->frame();
    EXPECT_EQ(game->m_iStep, 1);
    EXPECT_EQ(CountSound(*harness, "f_win"), 1);
    EXPECT_EQ(SavedRaw(), kSetFNoStateText);
    EXPECT_FALSE(game->LoadState(kSetFEmptyVectors));
}

}  // namespace
