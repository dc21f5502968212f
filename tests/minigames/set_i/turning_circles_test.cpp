// The turning circles (112) on the harness: the layout round the centre, a click turning a circle by
// exactly its step with its pieces, two pieces on one circle always exchanging straight, pieces on
// two circles needing the link and the reach, the orbit, the lamp's sound at every right check,
// "mutex" 1000 and 2000 keeping look 3, the 700 ms wait, reset and the state text.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "minigames/set_i/TurningCircles.h"
#include "tests/minigames/harness/StateTexts.h"
#include "tests/minigames/harness/fixtures/SetICentreFixtures.h"
#include "tests/minigames/set_i/SetITestSupport.h"

namespace {

using CirclesLayout = set_i_fixture::circles::Layout;
constexpr int kCirclesType = 112;
constexpr float kCirclesQuarter = 1.5707964f;
// Points in field units, 30 to either side of the circles at x 140 and 260: 140 + 30 = 170, 140 -
// 30 = 110, 260 - 30 = 230, 260 + 30 = 290. P1 and P3 lie exactly 60 apart, which the reach cases
// below depend on.
const engVector kCirclesP1{170, 150}, kCirclesP2{110, 150}, kCirclesP3{230, 150}, kCirclesP4{290, 150};

class TurningCirclesTest : public ::testing::Test {
protected:
    void SetUp() override { set_i_test::RegisterSetI(); }
    CRotationAround2* Make(const CirclesLayout& layout = {}) {
        // Fifty frames of 1/60 s are about 833 ms, past the 700 ms wait, so a test's first click
        // is taken.
        return play.Make(kCirclesType, set_i_fixture::circles::Fixture(layout), 50);
    }
    // A whole click at one field point, button down in one step and up in the next.
    void Release(const engVector& field) {
        play.StepWithButton(field, true);
        play.StepWithButton(field, false);
    }
    // CircleAClick is a screen point, while Release wants a field point, so the field's origin on
    // the screen is taken off first.
    void ReleaseCircleA() { Release(set_i_fixture::circles::CircleAClick() - set_i_fixture::OnScreen({0, 0})); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) play.game->Update(MiniGameHarness::kFrame);
    }
    // Counts from 1 behind the two circles: Piece(1) is sprite 2 and Piece(4) sprite 5. The lamps
    // follow from sprite 6, so a change in the fixture's sprite order breaks both helpers.
    TSpriteStates& Piece(int n) { return play.Sprite(static_cast<size_t>(1 + n)); }
    int Lamp(int n) { return play.Sprite(static_cast<size_t>(5 + n)).m_nImage; }
    set_i_test::SetIGame<CRotationAround2> play;
};

TEST_F(TurningCirclesTest, TheLayoutPlacesCirclesRoundTheCentreAndPiecesOnTheirCircles) {
    ASSERT_TRUE(Make());
    EXPECT_NEAR(play.Sprite(0).position.x, 140.0f, 1e-3f);
    EXPECT_NEAR(play.Sprite(1).position.x, 260.0f, 1e-3f);
    EXPECT_NEAR(Piece(1).position.x, 170.0f, 1e-3f);
    EXPECT_NEAR(Piece(2).position.x, 110.0f, 1e-3f);
    // The angle is the piece's place on its circle: half a turn puts it at 140 - 30 = 110.
    EXPECT_NEAR(Piece(2).m_fSavedAngle, 3.1415927f, 1e-5f);
    EXPECT_NEAR(Piece(3).position.x, 230.0f, 1e-3f);
}

TEST_F(TurningCirclesTest, AClickTurnsACircleByExactlyItsStepWithItsPieces) {
    ASSERT_TRUE(Make());
    ReleaseCircleA();
    ASSERT_EQ(play.game->m_nGameState, CRotationAround2::kTurning);
    EXPECT_EQ(play.game->m_vecTurnPieces.size(), 2u);
    // The release only starts the turn; each update then adds 20 / 60 = 0.333 rad.
    Frames(2);  // 20 rad/s: two thirds of a radian
    EXPECT_NEAR(play.Sprite(0).m_fAngle, 40.0f / 60.0f, 0.02f);
    // A quarter of 1.5708 needs 4.7 such steps, so the turn has ended within these six frames.
    // Five full steps would give 1.667, hence the exact comparison: the last step must stop on the
    // target.
    Frames(4);
    EXPECT_EQ(play.game->m_nGameState, CRotationAround2::kWaiting);
    EXPECT_FLOAT_EQ(play.Sprite(0).m_fAngle, kCirclesQuarter);
    EXPECT_FLOAT_EQ(Piece(1).m_fSavedAngle, kCirclesQuarter);
    // 140 + 30 cos 90 = 140 and 150 + 30 sin 90 = 180, so a growing angle moves a piece toward
    // larger y.
    EXPECT_NEAR(Piece(1).position.x, 140.0f, 1e-3f);
    EXPECT_NEAR(Piece(1).position.y, 180.0f, 1e-3f);
    EXPECT_NEAR(Piece(3).position.x, 230.0f, 1e-3f) << "B's pieces stay";
    EXPECT_GT(CountSound(*play.harness, "circle_turn"), 0);
    // The golden text of P1 a quarter round its circle.
    const std::string text = RawStateText(*play.game->SaveState());
    EXPECT_NE(text.find("<eng_vector x=\"1.57079637\" y=\"0\"><x>1.57079637</x><y>0</y></eng_vector>"), std::string::npos) << text;
}

TEST_F(TurningCirclesTest, PiecesOnOneCircleAlwaysExchangeStraight) {
    CirclesLayout far;
    // P1 and P2 are 60 apart, far beyond a reach of 1, so an exchange here shows that the reach is
    // not asked on one circle.
    far.reach = 1;
    ASSERT_TRUE(Make(far));
    Release(kCirclesP1);
    Release(kCirclesP2);
    ASSERT_EQ(play.game->m_nGameState, CRotationAround2::kGliding);
    Frames(1);
    EXPECT_EQ(Piece(1).position.y, 150.0f) << "straight, not round";
    Frames(20);
    EXPECT_EQ(Piece(1).position, kCirclesP2);
    EXPECT_EQ(Piece(2).position, kCirclesP1);
    // The angles must change hands with the positions, as they say where on the circle each piece
    // sits.
    EXPECT_NEAR(Piece(1).m_fSavedAngle, 3.1415927f, 1e-5f) << "the angles exchanged";
    EXPECT_GT(CountSound(*play.harness, "piece_move"), 0);
    EXPECT_EQ(play.game->m_nGameState, CRotationAround2::kWaiting);

    // The straight exchange moves at MoveTowards' "coeff_swap": 0.5 is 166.5 units a second.
    far.swapSpeed = 0.5f;
    ASSERT_TRUE(Make(far));
    Release(kCirclesP1);
    Release(kCirclesP2);
    const float from = Piece(1).position.x;
    Frames(3);
    // 0.5 * 333 = 166.5 units a second, or 8.325 in three frames. P1 moves toward smaller x, so
    // the start comes first in the difference.
    EXPECT_NEAR(from - Piece(1).position.x, 3 * 0.5f * 333 / 60, 0.05f) << "three frames of 1/60 s";
}

TEST_F(TurningCirclesTest, PiecesOnTwoCirclesNeedTheLinkAndTheReach) {
    struct Case {
        bool linked;
        float reach;
        bool exchanged;
    };
    // The reach is a strict bound: at a distance of 60, a reach of 60.0 refuses and 60.1 accepts.
    // Without the link even 70 is not enough.
    for (const Case& c : {Case{true, 60.0f, false}, Case{true, 60.1f, true}, Case{false, 70.0f, false}}) {
        CirclesLayout layout;
        layout.linked = c.linked;
        layout.reach = c.reach;
        ASSERT_TRUE(Make(layout));
        Release(kCirclesP1);
        Release(kCirclesP3);
        EXPECT_EQ(play.game->m_nGameState, c.exchanged ? CRotationAround2::kOrbiting : CRotationAround2::kWaiting)
            << c.linked << " " << c.reach;
        // A refused second click also drops the first choice, so piece 1 goes back to its normal
        // look.
        EXPECT_EQ(Piece(1).m_nImage, c.exchanged ? CRotationAround2::kLookChosen : CRotationAround2::kLookNormal);
    }
}

TEST_F(TurningCirclesTest, TheOrbitSolvesAndTheLampSoundsAtEveryRightCheck) {
    ASSERT_TRUE(Make());
    Release(kCirclesP1);
    Release(kCirclesP3);
    Frames(2);
    EXPECT_GT(Piece(1).position.y, 150.0f - 60.0f) << "on the orbit";
    // The orbit runs round the midpoint of P1 and P3, x 200, with half their distance as its
    // radius.
    EXPECT_NEAR((Piece(1).position - set_i_fixture::circles::kCirclesCentre).Length(), 30.0f, 0.01f);
    // The cap of 30 frames makes an orbit that never ends fail the checks below instead of hanging
    // the test.
    for (int i = 0; i < 30 && play.game->m_nGameState == CRotationAround2::kOrbiting; ++i) Frames(1);
    EXPECT_EQ(Piece(1).position, kCirclesP3);
    EXPECT_EQ(Piece(3).position, kCirclesP1);
    EXPECT_EQ(Lamp(1), CRotationAround2::kLookChosen);
    EXPECT_EQ(Lamp(2), CRotationAround2::kLookChosen);
    // One sound for each of the two lamps.
    EXPECT_EQ(CountSound(*play.harness, "circle_right"), 2);
    EXPECT_EQ(play.game->m_nGameState, CRotationAround2::kWon);
    // The win state comes first; the complete flag is asked for after one more update.
    Frames(1);
    EXPECT_TRUE(play.game->GetIsComplete());

    // A lamp right after a move that leaves it right sounds again.
    CirclesLayout bRight;
    // The second number is the angle in degrees, so the pieces start on the same four points as
    // before.
    bRight.pieces = {{1001, 0, 0}, {1001, 180, 2}, {1002, 180, 0}, {1002, 0, 1}};
    ASSERT_TRUE(Make(bRight));
    Release(kCirclesP1);
    Release(kCirclesP2);
    Frames(20);
    EXPECT_EQ(CountSound(*play.harness, "circle_right"), 1);
    // The same two points are clicked again, now holding each other's pieces, which undoes the
    // first exchange. Both moves stay on circle A, yet the count goes up by one each time.
    Release(kCirclesP1);
    Release(kCirclesP2);
    Frames(20);
    EXPECT_EQ(CountSound(*play.harness, "circle_right"), 2);
    EXPECT_FALSE(play.game->GetIsComplete());
}

TEST_F(TurningCirclesTest, Mutex1000And2000KeepLook3AndNothingRunsFor700Ms) {
    ASSERT_TRUE(Make());
    play.Sprite(6).mutex = 2000;
    Release(play.Sprite(6).position);
    // The pointer leaves the sprite, so the look checked next does not come from hovering.
    play.harness->move(100, 700);
    play.game->Update(MiniGameHarness::kFrame);
    EXPECT_EQ(play.Sprite(6).m_nImage, CRotationAround2::kLookChosen);
    EXPECT_EQ(play.game->m_nGameState, CRotationAround2::kWaiting);

    // No frames are run here, so the wait is set by gateStart alone.
    ASSERT_TRUE(play.Make(kCirclesType, set_i_fixture::circles::Fixture(), 0));
    for (const uint32_t since : {699u, 700u}) {
        // Moves the start of the wait into the past instead of running frames. The bound is
        // inclusive: 699 ms refuses the click and 700 takes it. 699 has to come first, because the
        // other case leaves the circle turning.
        play.game->gateStart = play.harness->milliseconds() - since;
        ReleaseCircleA();
        EXPECT_EQ(play.game->m_nGameState, since >= 700 ? CRotationAround2::kTurning : CRotationAround2::kWaiting) << since;
    }
}

TEST_F(TurningCirclesTest, SaveRestoreSaveKeepsAnglesAndResetLaysOutAgain) {
    ASSERT_TRUE(Make());
    ReleaseCircleA();
    // Eight frames outlast the turn, so the save is of a circle at rest.
    Frames(8);
    const MiniGameTexts saved = play.harness->save();
    auto* restored = dynamic_cast<CRotationAround2*>(play.harness->restore(saved));
    ASSERT_NE(restored, nullptr);
    // The restore hands back the game to be checked, and the helpers read through play.game, so it
    // has to be repointed first.
    play.game = restored;
    EXPECT_FLOAT_EQ(Piece(1).m_fSavedAngle, kCirclesQuarter);
    EXPECT_FLOAT_EQ(play.Sprite(0).m_fAngle, kCirclesQuarter);
    // Saving again must give identical texts, which catches an angle that drifts on its way
    // through the text.
    EXPECT_EQ(play.harness->save(), saved);
    EXPECT_FALSE(restored->LoadState("garbage"));
    restored->Reset();
    // Back at angle 0, 140 + 30 = 170, although this game was restored with the piece a quarter
    // turn on.
    EXPECT_NEAR(Piece(1).position.x, 170.0f, 1e-3f);
    EXPECT_EQ(play.Sprite(0).m_fAngle, 0.0f);
}

}  // namespace
