// Boxes turned a quarter with their neighbours (52) on the harness: four turns, the grid rule of a
// 4 x 4 grid and of a list too short for a grid, neighbour ids, the flag before the put-down, the
// lifted box's drawing, the state text and the reset.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "minigames/set_k/GameBoxRotate.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "tests/minigames/set_k/SetKTestSupport.h"

namespace {

using set_k_fixture::BoxAt;
// Drives one box game by clicks and counted frames, then reads the game's own fields. Each setup
// builds a fresh harness and game; a click starts a lift, a turn and a put-down, and Turn waits
// for all three, while TurnSetOf asks for the boxes that would turn without clicking. The plain
// fixture starts box 0 at state 3 and the others at 0, the solved state, so a single turn of box 0
// wins, while turns of box 1 or 2 leave the game open.
constexpr int kBoxRotateType = 52;
// Enough frames for lift, turn and put-down together; with too few, Turn would return while the
// box is still moving.
constexpr int kBoxTurnFrames = 40;

// Sixteen boxes, ids 1 to 16, in a 4 x 4 grid 40 apart.
void BoxRotateGrid(TWordsDesc& d) {
    // A copy, not a reference: the list it comes from is cleared on the next line.
    const TSpriteStates box = d.Sprites_Desc_States.front();
    d.Sprites_Desc_States.clear();
    for (int i = 0; i < 16; ++i) {
        TSpriteStates cell = box;
        cell.id = i + 1;
        // The copied box 0 starts at state 3, so the state is set back for every cell.
        cell.first_state = 0;
        // Column from the remainder, row from the quotient: i = 6 gives (80, 40) and id 7.
        cell.position = {40.0f * static_cast<float>(i % 4), 40.0f * static_cast<float>(i / 4)};
        d.Sprites_Desc_States.push_back(cell);
    }
}

class GameBoxRotateTest : public SetKGameTest<CGameBoxRotate> {
protected:
    // The edit changes the fixture before the game is made, so the game loads the edited values.
    // Each call replaces the harness, and with it any sprite pointer or reference taken earlier.
    CGameBoxRotate* MakeBoxes(const set_k_fixture::Edit& edit = {}) {
        return Make(kBoxRotateType, set_k_fixture::BoxRotateFixture(edit));
    }
    // The indexes of the boxes that turn with box i.
    std::vector<int> TurnSetOf(int i) {
        game->CollectTurnSet(Sprite(i));
        std::vector<int> indexes;
        // The turn set holds pointers into the sprite list, so subtracting the list's start gives
        // the index.
        for (const TSpriteStates* box : game->m_vTurnSet)
            indexes.push_back(static_cast<int>(box - game->words.Sprites_Desc_States.data()));
        // The set was gathered without a turn to use it up; emptied here so that a later turn does
        // not find these boxes in it.
        game->m_vTurnSet.clear();
        return indexes;
    }
    void Turn(int box) {
        Click(BoxAt(box));
        harness->frames(kBoxTurnFrames);
    }
};

// Box 0 stays at 3 throughout, so the game is still open when box 1 comes back to 0 and shows its
// solved image.
TEST_F(GameBoxRotateTest, FourTurnsBringABoxBackToItsStartWithItsAngleAFullTurnOn) {
    ASSERT_TRUE(MakeBoxes());
    std::vector<int> states;
    for (int i = 0; i < 4; ++i) {
        Turn(1);
        states.push_back(Sprite(1).first_state);
    }
    EXPECT_EQ(states, (std::vector<int>{1, 2, 3, 0}));
    EXPECT_NEAR(Sprite(1).m_fAngle, 4 * CGameBoxRotate::kQuarterTurn, 1e-5) << "angles are not wrapped";
    EXPECT_EQ(Sprite(1).m_nImage, CGameBoxRotate::kImageSolved);
    EXPECT_EQ(Sprite(1).m_fScale, 1.0f);
    EXPECT_EQ(Sprite(0).first_state, 3) << "too few sprites for a grid: the box turns alone";
    EXPECT_EQ(CountSound(*harness, "box_press"), 4);
    EXPECT_GE(CountSound(*harness, "box_turn"), 1) << "a sound still playing is not started again";
}

// The clicked box comes first, then its neighbours toward the nearest corner. Box 5, in row 1 and
// column 1, takes 4 on its left and 1 above it; box 10 takes 11 and 14, toward the opposite
// corner.
TEST_F(GameBoxRotateTest, TheGridRuleTurnsEachBoxWithItsNeighboursTowardItsOwnCorner) {
    ASSERT_TRUE(MakeBoxes(BoxRotateGrid));
    struct Case {
        int box;
        std::vector<int> set;
    };
    const Case cases[] = {
        {0, {0}}, {3, {3}}, {12, {12}}, {15, {15}},                      // outer corners alone
        {1, {1, 0}}, {2, {2, 3}}, {4, {4, 0}}, {8, {8, 12}}, {14, {14, 15}},  // other outer boxes
        {5, {5, 4, 1}}, {6, {6, 7, 2}}, {9, {9, 8, 13}}, {10, {10, 11, 14}},  // the centre
    };
    for (const Case& c : cases) EXPECT_EQ(TurnSetOf(c.box), c.set) << "box " << c.box;
}

TEST_F(GameBoxRotateTest, ListsTooShortForAGridTurnTheClickedBoxAlone) {
    ASSERT_TRUE(MakeBoxes([](TWordsDesc& d) { d.Sprites_Desc_States.resize(3); }));
    EXPECT_EQ(TurnSetOf(1), (std::vector<int>{1}));
    Turn(1);
    EXPECT_EQ(Sprite(1).first_state, 1);
    EXPECT_EQ(Sprite(2).first_state, 0);
}

TEST_F(GameBoxRotateTest, NeighbourIdsTurnWithTheBoxAndIdsOfNoSpriteArePassedOver) {
    ASSERT_TRUE(MakeBoxes([](TWordsDesc& d) { d.Sprites_Desc_States[1].neighbors = "9|3"; }));
    EXPECT_EQ(TurnSetOf(1), (std::vector<int>{2, 1})) << "id 3 is sprite 2; the box comes last";
    Turn(1);
    EXPECT_EQ(Sprite(1).first_state, 1);
    EXPECT_EQ(Sprite(2).first_state, 1);
}

TEST_F(GameBoxRotateTest, TheFlagIsSetWhenTheTurnEndsBeforeTheBoxIsPutDown) {
    ASSERT_TRUE(MakeBoxes());
    Click(BoxAt(0));
    // The flag is checked before each frame, so it must stay false through lift and turn. The
    // frame limit ends the loop if the put-down never comes; the assertion after it then fails.
    for (int i = 0; i < kBoxTurnFrames && game->m_nState != CGameBoxRotate::kPuttingDown; ++i) {
        EXPECT_FALSE(game->completeFlag);
        harness->frame();
    }
    ASSERT_EQ(game->m_nState, CGameBoxRotate::kPuttingDown);
    EXPECT_TRUE(game->completeFlag);
    EXPECT_GT(Sprite(0).m_fScale, 1.0f) << "still lifted";
    EXPECT_GE(FramesUntilClosed(*harness, 240), 0);
}

TEST_F(GameBoxRotateTest, ALiftedBoxIsDrawnAtOnePointOneAboveTheOthers) {
    ASSERT_TRUE(MakeBoxes());
    Click(BoxAt(1));
    for (int i = 0; i < kBoxTurnFrames && game->m_nState != CGameBoxRotate::kTurning; ++i) harness->frame();
    ASSERT_EQ(game->m_nState, CGameBoxRotate::kTurning);
    // The first frame of the turn draws the box lifted and not yet turned, twice (the second time
    // above the others).
    const float scale = Sprite(1).m_fScale;
    EXPECT_GE(scale, CGameBoxRotate::kLiftedScale);
    EXPECT_LT(scale, CGameBoxRotate::kLiftedScale + 0.04f) << "lifted in steps of 0.01 x step x dt";
    // The lifted box grows right and down from its top left corner, which stays at 40 + 300 = 340.
    const float side = 32.0f * scale;
    // DrawnQuadAt only tells whether a list holds such a quad, so each draw is passed as a list of
    // its own to count them.
    const int drawn = static_cast<int>(std::count_if(
        harness->lastFrameDraws().begin(), harness->lastFrameDraws().end(),
        [&](const RecordedDraw& draw) { return DrawnQuadAt({draw}, 340, 200, 340 + side, 200 + side, 0.1f); }));
    EXPECT_GE(drawn, 2);
    EXPECT_TRUE(DrawnQuadAt(harness->lastFrameDraws(), 380, 200, 412, 232)) << "box 2 at rest";
    EXPECT_TRUE(DrawnQuadAt(harness->lastFrameDraws(), 420, 200, 452, 232)) << "box 3 at rest";
}

// Box 2 goes from 0 to 1 and box 0 is still at 3; -1 means the game did not close within the 60
// frames.
TEST_F(GameBoxRotateTest, AWrongTurnLeavesTheGameOpen) {
    ASSERT_TRUE(MakeBoxes());
    Turn(2);
    EXPECT_FALSE(game->completeFlag);
    EXPECT_EQ(FramesUntilClosed(*harness, 60), -1);
}

TEST_F(GameBoxRotateTest, TheStateIsEveryFirstStateAndTheResetTurnsEveryBoxBack) {
    ASSERT_TRUE(MakeBoxes());
    Turn(1);
    EXPECT_EQ(State(), "<Serialize><int_array size=\"4\"><param>3</param><param>1</param><param>0</param>"
                       "<param>0</param></int_array></Serialize>");
    // The text holds quarter counts and no angles, so the restored angle has to come from the
    // count. This call also points the fixture at the restored game, which the checks below read.
    ExpectRestoredStateSavesAlike();
    EXPECT_EQ(Sprite(1).first_state, 1);
    EXPECT_FLOAT_EQ(Sprite(1).m_fAngle, CGameBoxRotate::kQuarterTurn);
    EXPECT_EQ(Sprite(1).m_nImage, CGameBoxRotate::kImageNormal) << "a restore shows the images at once";
    EXPECT_EQ(Sprite(2).m_nImage, CGameBoxRotate::kImageSolved);
    EXPECT_FALSE(game->LoadState("no text"));
    EXPECT_EQ(Sprite(1).first_state, 1);
    game->Reset();
    EXPECT_EQ(Sprite(1).first_state, 0);
    EXPECT_EQ(Sprite(0).first_state, 3);
    EXPECT_FLOAT_EQ(Sprite(0).m_fAngle, 3 * CGameBoxRotate::kQuarterTurn);
}

// A float this large has gaps wider than a small step, so adding one can leave the angle as it
// was. The turn must still end, or the game would never be idle again.
TEST_F(GameBoxRotateTest, ABoxOfAnAngleTooLargeToStepStillEndsItsTurn) {
    ASSERT_TRUE(MakeBoxes());
    ASSERT_TRUE(game->LoadState("<Serialize><int_array size=\"2\"><param>3</param><param>6000000</param></int_array>"
                                "</Serialize>"));
    Turn(1);
    EXPECT_EQ(game->m_nState, CGameBoxRotate::kIdle);
    EXPECT_EQ(Sprite(1).first_state, 0) << "6000000 is above 3: the turn wraps it to 0";
}

TEST_F(GameBoxRotateTest, AStepOfNoNumberTurnsAtTheDefaultSpeed) {
    // 1e-30 is positive but far too small to finish a turn, so a check for zero or less would not
    // catch it, nor would it catch the NaN, which compares false with everything.
    for (float step : {0.0f, -3.0f, std::nanf(""), 1e-30f}) {
        ASSERT_TRUE(MakeBoxes([&](TWordsDesc& d) { d.step = step; }));
        EXPECT_EQ(game->words.step, CGameBoxRotate::kDefaultStep) << step;
    }
}

}  // namespace
