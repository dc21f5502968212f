// The interlocked pieces (218) on the harness: a held piece ignores clicks and is freed by the
// click on its holder; every piece moved solves with the win sound once; a piece that holds itself
// is never freed; an id naming no sprite holds nothing; pieces without a speed land at once; the
// slide at a known time; the empty state; the reset.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "minigames/set_g/MovingLocks.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "tests/minigames/harness/fixtures/SetGFixtures.h"
#include "tests/minigames/set_g/SetGGameTest.h"
#include "tests/minigames/set_g/SetGTexts.h"

namespace {

constexpr int kLocksType = 218;

class MovingLocksTest : public SetGGameTest<CMovingLocks> {
protected:
    CMovingLocks* Make(const moving_locks_fixture::Layout& layout = {}) {
        return MakeGame(kLocksType, moving_locks_fixture::Fixture(layout));
    }
    TSpriteStates& Piece(int id) { return Sprite(id); }
    void Click(int id) { PressOn(Piece(id).m_vStartPosition); }
    void Settle() {
        for (int frames = 0; frames < 40 && game->m_nPhase == CMovingLocks::kSliding; ++frames) harness->frame();
    }

};

TEST_F(MovingLocksTest, AHeldPieceIgnoresClicksUntilItsHolderIsMovedAndAllMovedSolve) {
    ASSERT_TRUE(Make());
    EXPECT_FALSE(Piece(1).accept_good_state);
    EXPECT_TRUE(Piece(2).accept_good_state);
    EXPECT_TRUE(Piece(4).accept_good_state) << "id 99 names no sprite: it holds nothing";
    Click(1);
    EXPECT_EQ(game->m_nPhase, CMovingLocks::kWaiting);
    EXPECT_NE(Piece(1).m_nImage, CMovingLocks::kImageMoved);
    EXPECT_EQ(CountSound(*harness, "locks_press"), 0);
    Click(2);
    EXPECT_EQ(Piece(2).m_nImage, CMovingLocks::kImageMoved);
    EXPECT_TRUE(Piece(1).accept_good_state) << "freed at the click, before the slide ends";
    Settle();
    EXPECT_EQ(Piece(2).position.y, -50);
    Click(2);  // a moved piece
    EXPECT_EQ(game->m_nPhase, CMovingLocks::kWaiting);
    EXPECT_EQ(CountSound(*harness, "locks_press"), 1);
    Click(1);
    Settle();
    Click(4);
    Settle();
    EXPECT_EQ(game->m_nPhase, CMovingLocks::kSolved);
    harness->frame();
    EXPECT_TRUE(game->completeFlag);
    EXPECT_EQ(CountSound(*harness, "locks_win"), 1);
    EXPECT_GE(FramesUntilClosed(*harness), 0);
}

TEST_F(MovingLocksTest, APieceThatHoldsItselfIsNeverFreed) {
    moving_locks_fixture::Layout layout;
    layout.pieces = {{1, {0, 0}, {1}}, {2, {60, 0}, {}}};
    ASSERT_TRUE(Make(layout));
    Click(2);
    Settle();
    EXPECT_FALSE(Piece(1).accept_good_state);
    Click(1);
    EXPECT_EQ(game->m_nPhase, CMovingLocks::kWaiting);
    EXPECT_FALSE(game->completeFlag);
}

TEST_F(MovingLocksTest, APieceSlidesAtItsSpeedAndWithoutOneLandsAtOnce) {
    ASSERT_TRUE(Make());
    Click(2);
    harness->frames(3);
    // Four steps (the pointer's move away took a frame) of 333 units a second, 16 to 17 ms each.
    const float y = Piece(2).position.y;
    EXPECT_LE(y, -21.3f);
    EXPECT_GE(y, -22.7f);
    moving_locks_fixture::Layout still;
    still.speed = 0;
    ASSERT_TRUE(Make(still));
    Click(2);
    harness->frame();
    EXPECT_EQ(Piece(2).position.y, -50);
    EXPECT_EQ(game->m_nPhase, CMovingLocks::kWaiting);
}

TEST_F(MovingLocksTest, TheStateIsEmptyAndTheResetPutsEveryPieceBackLocked) {
    ASSERT_TRUE(Make());
    Click(2);
    Settle();
    const MiniGameTexts saved = harness->save();
    EXPECT_EQ(SetGRaw(saved.texts[0]), "<Serialize><eng_vec_array size=\"0\"/></Serialize>");
    harness->reset();
    EXPECT_EQ(Piece(2).position.y, 0);
    EXPECT_EQ(Piece(2).m_nImage, 1);
    EXPECT_FALSE(Piece(1).accept_good_state);
    EXPECT_EQ(game->m_nPhase, CMovingLocks::kWaiting);
}

}  // namespace
