// The discs turned by buttons with pieces swapped between them (167) on the harness: a turn of no
// step, four quarter turns, a turn of no speed, the swap that solves, a swap of pieces outside the
// discs' lists, the rules tested only after a swap, a save during a turn, the golden text, restore,
// reset, skip and the "render_up" pieces drawn in the interface pass.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/gfx/RecordingDevice.h"
#include "minigames/set_h/CollectFlower4.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "tests/minigames/harness/StateTexts.h"
#include "tests/minigames/harness/fixtures/SetHStateFixtures.h"
#include "tests/minigames/set_h/SetHGameTest.h"

namespace {

// Presses the rotate and swap buttons of two discs and follows the pieces through the turning and
// exchanging states back to idle. A disc keeps its pieces as numbers in its sprite's vector_int,
// and piece n is the sprite at list place n + 1, so piece 1 is Sprite(2). The tests compare these
// lists with the sprites' places and angles, because a turn moves only the sprites while a swap
// changes both. Motion takes frames, so end places are read once the state has changed, or after a
// save, which finishes a turn itself.
constexpr int kCollectFlower4Type = 167;
// Angles are in radians; a quarter is about 1.5708.
constexpr float kCollectFlower4Quarter = 3.1415927f / 2.0f;

// Adds waiting on m_nGameState, which tells turning and exchanging apart from idle.
class CollectFlower4Test : public SetHGameTest<CCollectFlower_4, kCollectFlower4Type> {
protected:
    // A test changes single fields of the default description and passes it in, so the fixture's
    // other values stay as they are.
    CCollectFlower_4* Make(const TWordsDesc& description = collect_flower4_fixture::Description()) {
        return MakeGame(collect_flower4_fixture::Fixture(description));
    }
    // Frames while the game's state is `moving`; false when it closed or still moves at the cap.
    bool RunWhileGameState(int moving, int cap) {
        for (int i = 0; i < cap; ++i) {
            // Compared before game is read: once the harness has closed or replaced the game, the
            // pointer must not be followed.
            if (harness->game() != game) return false;
            // Tested before a frame is run, so a motion that is already over costs no frame.
            if (game->m_nGameState != moving) return true;
            harness->frames(1);
        }
        return false;
    }
    void Press(const engVector& at) {
        harness->click(at.x, at.y);
        // One frame beyond the click, so the motion has begun when the caller looks. Counts of
        // frames after a Press have to include it.
        harness->frame();
    }
};

TEST_F(CollectFlower4Test, QuarterTurnsCarryThePiecesAndFourComeBack) {
    ASSERT_TRUE(Make());
    Press(collect_flower4_fixture::RotateButton());
    EXPECT_EQ(game->m_nGameState, CCollectFlower::kTurning);
    EXPECT_EQ(CountSound(*harness, "cf4_press"), 1);
    ASSERT_TRUE(RunWhileGameState(CCollectFlower::kTurning, 60));
    EXPECT_NEAR(Sprite(0).m_fAngle, kCollectFlower4Quarter, 1e-5);
    // The piece on the right turned a quarter about the disc (clockwise on screen: to the bottom).
    EXPECT_NEAR(Sprite(2).position.x, 100.0f, 1e-3);
    // The disc's centre is (100, 100). The piece starts 40 to its right at (140, 100), and with y
    // pointing down a clockwise quarter takes it to (100, 140).
    EXPECT_NEAR(Sprite(2).position.y, 140.0f, 1e-3);
    for (int turn = 0; turn < 3; ++turn) {
        Press(collect_flower4_fixture::RotateButton());
        ASSERT_TRUE(RunWhileGameState(CCollectFlower::kTurning, 60));
    }
    EXPECT_GE(Sprite(0).m_fAngle, 0.0f);
    EXPECT_LT(Sprite(0).m_fAngle, 6.2831855f) << "brought back into [0, 2 pi)";
    // The angle may end just above 0 or just below 2 pi, and both mean a full circle. The
    // remainder maps 6.28318 to almost 0, where a plain comparison with 0 would fail.
    EXPECT_NEAR(std::remainder(Sprite(0).m_fAngle, 6.2831855f), 0.0f, 1e-4);
    // The tolerance is ten times wider than after one turn, which leaves room for the rounding of
    // four.
    EXPECT_NEAR(Sprite(2).position.x, 140.0f, 1e-2);
    EXPECT_FALSE(Completed()) << "a turn alone never solves";
}

TEST_F(CollectFlower4Test, ATurnOfNoStepOrNoSpeedEndsInItsFirstUpdate) {
    for (const bool noStep : {true, false}) {
        SCOPED_TRACE(noStep ? "\"angles\" 0" : "\"speed\" 0");
        TWordsDesc description = collect_flower4_fixture::Description();
        if (noStep)
            description.Sprites_Desc_States[0].angles = 0;
        else
            description.Sprites_Desc_States[0].speed = 0;
        ASSERT_TRUE(Make(description));
        // A plain click, not Press, whose extra frame would hide whether the turn was already
        // over.
        harness->click(collect_flower4_fixture::RotateButton().x, collect_flower4_fixture::RotateButton().y);
        EXPECT_EQ(game->m_nGameState, CCollectFlower::kIdle);
        // Without a step there is nowhere to turn to, so the angle stays 0; without a speed the
        // disc jumps the whole quarter at once.
        EXPECT_NEAR(Sprite(0).m_fAngle, noStep ? 0.0f : kCollectFlower4Quarter, 1e-5);
    }
}

TEST_F(CollectFlower4Test, TheSwapExchangesThePiecesAndTheirListsAndSolves) {
    ASSERT_TRUE(Make());
    Press(collect_flower4_fixture::SwapButton());
    EXPECT_EQ(game->m_nGameState, CCollectFlower::kExchanging);
    EXPECT_EQ(CountSound(*harness, "cf4_swap"), 1);
    // Disc A held 1 and 2, disc B held 3. Piece 1 leaves, 2 moves up and 3 is added at the end.
    // The lists change as the swap starts, while the pieces are still on their way.
    EXPECT_EQ(Sprite(0).vector_int, (std::vector<int>{2, 3}));
    EXPECT_EQ(Sprite(1).vector_int, (std::vector<int>{1}));
    // Speed 2 moves 666 units a second: the 200 of the way after 5 frames is still under way.
    harness->frames(4);
    // At 11.1 units a frame, the frame in Press and these four carry the piece about 55 units,
    // from 140 to near 195. The whole way needs about 18 frames, well under the cap of 60.
    EXPECT_GT(Sprite(2).position.x, 140.0f);
    EXPECT_LT(Sprite(2).position.x, 340.0f);
    ASSERT_TRUE(RunWhileGameState(CCollectFlower::kExchanging, 60));
    EXPECT_EQ(Sprite(4).position.x, 140.0f);
    harness->frames(1);
    EXPECT_TRUE(Completed());
}

TEST_F(CollectFlower4Test, ASwapThatFindsNoPieceOnlySoundsAndTwoPiecesOfOneDiscTradePlaces) {
    TWordsDesc description = collect_flower4_fixture::Description();
    // The button's rect holds two pairs of disc and angle: 100 is disc A at angle 0, 101 is disc B
    // at 1 radian, where no piece stands.
    description.Sprites_Desc_States[6].rect = engRect(100, 0, 101, 1.0f);
    ASSERT_TRUE(Make(description));
    Press(collect_flower4_fixture::SwapButton());
    EXPECT_EQ(game->m_nGameState, CCollectFlower::kIdle) << "nothing on disc B at angle 1";
    EXPECT_EQ(CountSound(*harness, "cf4_press"), 1);
    EXPECT_EQ(CountSound(*harness, "cf4_swap"), 0);
    EXPECT_EQ(Sprite(0).vector_int, (std::vector<int>{1, 2}));

    // Both pairs now name disc A, at 0 and at half a turn, so its right piece at x 140 and its
    // left one at x 60 change places.
    description.Sprites_Desc_States[6].rect = engRect(100, 0, 100, 3.1415927f);
    ASSERT_TRUE(Make(description));
    Press(collect_flower4_fixture::SwapButton());
    ASSERT_TRUE(RunWhileGameState(CCollectFlower::kExchanging, 60));
    EXPECT_EQ(Sprite(0).vector_int, (std::vector<int>{2, 1}));
    EXPECT_EQ(Sprite(2).position.x, 60.0f) << "piece 1 now on the left";
    EXPECT_EQ(Sprite(3).position.x, 140.0f);
    EXPECT_FALSE(Completed()) << "a value 2 at the right breaks the rule";
}

TEST_F(CollectFlower4Test, TheStateHoldsAnglesPlacesAndListsAndASaveEndsATurn) {
    ASSERT_TRUE(Make());
    const std::string start = RawStateText(*game->SaveState());
    EXPECT_NE(start.find(PointXml("2", "0") + PointXml("1", "0") + PointXml("2", "0")), std::string::npos)
        << "disc A: its count 2, then pieces 1 and 2";
    EXPECT_NE(start.find("size=\"19\""), std::string::npos) << "7 sprites x 2, disc A 1 + 2, disc B 1 + 1";
    Press(collect_flower4_fixture::RotateButton());
    // Saving is not a pure read here: it carries the running turn to its end first, so the state
    // and angle below are checked after it.
    const std::string during = RawStateText(*game->SaveState());
    EXPECT_EQ(game->m_nGameState, CCollectFlower::kIdle) << "the save ended the turn";
    EXPECT_NEAR(Sprite(0).m_fAngle, kCollectFlower4Quarter, 1e-5);
    // A quarter turn as a float written with nine digits.
    EXPECT_NE(during.find(PointXml("1.57079637", "0")), std::string::npos) << "the turn's end is stored";

    const MiniGameTexts saved = harness->save();
    game = dynamic_cast<CCollectFlower_4*>(harness->restore(saved));
    ASSERT_TRUE(game);
    harness->frames(2);
    EXPECT_EQ(harness->save(), saved);
    EXPECT_FALSE(game->LoadState("garbage"));
    game->Reset();
    EXPECT_EQ(Sprite(0).m_fAngle, 0.0f);
    EXPECT_EQ(Sprite(2).position.x, 140.0f);
    EXPECT_GE(harness->skip(), 0);
}

TEST_F(CollectFlower4Test, RenderUpPiecesAreDrawnInTheInterfacePass) {
    TWordsDesc description = collect_flower4_fixture::Description();
    description.Sprites_Desc_States[4].render_up = true;
    ASSERT_TRUE(Make(description));
    // Piece 3 stands at (340, 100) in the field, which is (640, 300) on screen, and is 20 wide and
    // high. It has to be missing from the normal pass, or it would be drawn twice.
    EXPECT_FALSE(DrawnQuadAt(harness->drawn([&] { game->Render(); }), 630, 290, 650, 310));
    EXPECT_TRUE(DrawnQuadAt(harness->drawn([&] { game->RenderInterface(); }), 630, 290, 650, 310));
}

}  // namespace
