// The rings with sliding gaps (267) on the harness: a ball glides into the gap next to it and the gap
// takes its place, solving when every ball lies inside its band; turning never solves by itself; a
// release snaps the ring, half-way down; the spokes of the radial mode let a ball far out move several
// places in; Skip lays the balls out and a second Skip solves at once; the empty state text.
#include <cmath>
#include <string>
#include <vector>

#include "minigames/set_f/RotationAround17.h"
#include "tests/minigames/set_f/SetFTestSupport.h"

namespace {

constexpr int kRingBallsType = 267;
namespace f = set_f_fixture;
using RingBallsGame = CRotationAround_17;

class RingBallsTest : public SetFTest<RingBallsGame> {
protected:
    static engVector At(const engVector& field) { return {f::kOriginX + field.x, f::kOriginY + field.y}; }
    void ClickAt(const engVector& field) {
        harness->click(At(field).x, At(field).y);
        harness->move(100, 700);
    }
    void PressAt(const engVector& field) {
        harness->input().MoveTo(At(field).x, At(field).y);
        harness->input().Hold(1, true);
        harness->frame();
    }
    void HoldAt(const engVector& field) {
        harness->input().MoveTo(At(field).x, At(field).y);
        harness->frame();
    }
    void Release() {
        harness->input().Hold(1, false);
        harness->frame();
    }
};

TEST_F(RingBallsTest, ABallGlidesIntoTheGapAtSpeedOneAndTheGapTakesItsPlace) {
    ASSERT_TRUE(Make(kRingBallsType, f::RingBallsDescription()));
    ClickAt({180, 100});
    ASSERT_EQ(game->m_nPhase, RingBallsGame::kPhaseGlide);
    EXPECT_EQ(CountSound(*harness, "f_press"), 1);
    EXPECT_EQ(CountSound(*harness, "f_glide"), 1);
    // 333 units a second: 40 units take about 0.12 s, seven frames.
    const float before = Sprite(1).position.x;
    harness->frame();
    EXPECT_NEAR(before - Sprite(1).position.x, 333.0f * 0.0165f, 1.0f) << "one frame's way";
    for (int i = 0; i < 20 && game->m_nPhase == RingBallsGame::kPhaseGlide; ++i) harness->frame();
    ASSERT_EQ(game->m_nPhase, RingBallsGame::kPhaseSolved);
    EXPECT_EQ(Sprite(1).position, (engVector{140, 100}));
    EXPECT_EQ(Sprite(2).position, (engVector{180, 100})) << "the gap on the ball's old place";
    harness->frames(5);
    EXPECT_TRUE(Closed());
}

TEST_F(RingBallsTest, AGapJustOutOfReachIsNotTakenAndPressingABallDoesNothing) {
    for (float reach : {40.0f, 40.01f}) {
        SCOPED_TRACE(reach);
        TWordsDesc d = f::RingBallsDescription();
        d.divide_max_lim = reach;
        ASSERT_TRUE(Make(kRingBallsType, d));
        PressAt({180, 100});
        EXPECT_EQ(game->m_nPhase, RingBallsGame::kPhasePlay) << "a press alone moves no ball";
        Release();
        EXPECT_EQ(game->m_nPhase, reach > 40.0f ? RingBallsGame::kPhaseGlide : RingBallsGame::kPhasePlay);
    }
}

TEST_F(RingBallsTest, TurningCarriesTheBandsBallsAndNeverSolvesByItself) {
    // Ball 11 inside the band but far from its place; the gap outside any band.
    TWordsDesc d = f::RingBallsDescription();
    d.Sprites_Desc_States[1].position = {100, 140};
    d.Sprites_Desc_States[1].parent = 99;  // no ring: the solved test passes it over
    TSpriteStates inBand = d.Sprites_Desc_States[1];
    inBand.id = 13;
    inBand.parent = 1;
    inBand.position = {140, 100};
    d.Sprites_Desc_States[2].position = {300, 300};
    d.Sprites_Desc_States.push_back(inBand);
    ASSERT_TRUE(Make(kRingBallsType, d));
    PressAt({100, 50});  // on the ring, straight above its centre
    ASSERT_EQ(game->m_nPhase, RingBallsGame::kPhaseTurning);
    HoldAt({150, 100});  // a quarter turn clockwise on the screen
    EXPECT_NEAR(Sprite(3).position.x, 100, 1e-3);
    EXPECT_NEAR(Sprite(3).position.y, 140, 1e-3) << "the band's ball turned with the ring";
    EXPECT_EQ(CountSound(*harness, "f_turn"), 1);
    Release();
    EXPECT_EQ(game->m_nPhase, RingBallsGame::kPhasePlay);
    harness->frames(5);
    EXPECT_FALSE(Completed()) << "every ball in its band, but no glide ended";
}

// The pointer finds a ring by its picture as it stands unturned: a ring turned by 45 degrees is
// still found at its picture's corner, outside the turned square.
TEST_F(RingBallsTest, ARingIsFoundByItsUnturnedPicture) {
    ASSERT_TRUE(Make(kRingBallsType, f::RingBallsDescription()));
    harness->frames(45);
    Sprite(0).m_fAngle = 3.1415927f / 4;
    HoldAt({45, 45});  // 55 left of and above the centre: the corner of the 120 x 120 picture
    EXPECT_EQ(game->m_pHoverSprite, &Sprite(0));
    HoldAt({185, 100});  // a ball's own place, its ring's place not added
    EXPECT_EQ(game->m_pHoverSprite, &Sprite(1));
}

TEST_F(RingBallsTest, AReleaseSnapsToTheNearerStepAndExactlyHalfWayDown) {
    struct Case {
        float angle, snapped;
    } const cases[] = {{45.0f, 0.0f}, {45.5f, 90.0f}, {44.0f, 0.0f}, {100.0f, 90.0f}, {136.0f, 180.0f}};
    ASSERT_TRUE(Make(kRingBallsType, f::RingBallsDescription()));
    const float degree = 3.1415927f / 180.0f;
    for (const Case& c : cases) {
        Sprite(0).m_fAngle = c.angle * degree;
        EXPECT_NEAR(game->SnappedAngle(Sprite(0)) / degree, c.snapped, 1e-3) << c.angle;
    }
    // No step at all: the ring stays where it was let go.
    Sprite(0).velocity_angle = 0;
    Sprite(0).m_fAngle = 0.3f;
    EXPECT_FLOAT_EQ(game->SnappedAngle(Sprite(0)), 0.3f);
    game->words.arroy_rotation = 45;  // the common step wins over the ring's
    Sprite(0).m_fAngle = 50 * degree;
    EXPECT_NEAR(game->SnappedAngle(Sprite(0)) / degree, 45, 1e-3);
}

// The radial mode: two rings centred at (100, 100); a spoke straight up from the centre holds, from
// the centre out, the gap at 40 and balls at 80 and 120.
TWordsDesc RingBallsSpoke(float stepDegrees) {
    TWordsDesc d = f::RingBallsDescription();
    d.CheckButtonNeed = true;
    d.divide_min_lim = stepDegrees;
    TSpriteStates outer = d.Sprites_Desc_States[0];
    outer.id = 2;
    outer.min_height = 100;
    outer.max_height = 140;
    TSpriteStates ball = d.Sprites_Desc_States[1], gap = d.Sprites_Desc_States[2];
    gap.position = {100, 60};
    ball.position = {100, 20};
    TSpriteStates far = ball;
    far.id = 13;
    far.parent = 2;
    far.position = {100, -20};
    d.Sprites_Desc_States = {d.Sprites_Desc_States[0], outer, ball, far, gap};
    return d;
}

TEST_F(RingBallsTest, OnASpokeABallMayMoveInPastAnotherButAGapFurtherOutIsRefused) {
    ASSERT_TRUE(Make(kRingBallsType, RingBallsSpoke(90)));
    EXPECT_EQ(game->FindGapFor(Sprite(3)), &Sprite(4)) << "the ball at 120 moves past the one at 80";
    EXPECT_EQ(game->FindGapFor(Sprite(2)), &Sprite(4));
    // The gap one place beyond the ball: still at most one after it. Two beyond: refused.
    Sprite(4).position = {100, -60};
    EXPECT_EQ(game->FindGapFor(Sprite(3)), &Sprite(4));
    EXPECT_EQ(game->FindGapFor(Sprite(2)), nullptr) << "the gap two places further out";
    // Off every spoke (45 degrees between spokes of 90): no gap.
    Sprite(4).position = {140, 60};
    EXPECT_EQ(game->FindGapFor(Sprite(2)), nullptr);
}

TEST_F(RingBallsTest, AStepBelowOneDegreeIsReadAsOneAndAGapAtTheCentreTakesAnyBallOnASpoke) {
    ASSERT_TRUE(Make(kRingBallsType, RingBallsSpoke(0.2f)));
    Sprite(4).position = {100, 100};
    game->m_fInnerRadius = 200;
    EXPECT_EQ(game->FindGapFor(Sprite(3)), &Sprite(4));
}

TEST_F(RingBallsTest, SkipLaysTheBallsOnTheirBandsPlacesAndASecondSkipSolvesAtOnce) {
    TWordsDesc d = f::RingBallsDescription();
    TSpriteStates placed = d.Sprites_Desc_States[1];
    placed.id = 13;
    placed.position = {100, 140};  // in the band: its place is the band's only one
    d.Sprites_Desc_States.push_back(placed);
    ASSERT_TRUE(Make(kRingBallsType, d));
    EXPECT_FALSE(game->Skip());
    EXPECT_TRUE(game->m_bSolving);
    harness->frame();
    EXPECT_EQ(game->m_nPhase, RingBallsGame::kPhaseSkipGlide);
    EXPECT_EQ(Sprite(1).need_position, (engVector{100, 140})) << "the band's first place";
    EXPECT_EQ(Sprite(3).need_position, (engVector{100, 140})) << "no second place: it stays";
    EXPECT_TRUE(game->Skip()) << "a second Skip during the run";
    EXPECT_EQ(game->m_nPhase, RingBallsGame::kPhaseSolved);
    harness->frame();
    EXPECT_TRUE(Completed());
}

TEST_F(RingBallsTest, TheStateTextIsEmptyAndResetPutsEverythingBack) {
    ASSERT_TRUE(Make(kRingBallsType, f::RingBallsDescription()));
    EXPECT_EQ(SavedRaw(), kSetFNoStateText);
    EXPECT_FALSE(game->LoadState(game->SaveState()->c_str()));
    Sprite(0).m_fAngle = 1.0f;
    Sprite(1).position = {0, 0};
    harness->reset();
    EXPECT_EQ(Sprite(0).m_fAngle, 0.0f);
    EXPECT_EQ(Sprite(1).position, (engVector{180, 100}));
    EXPECT_GE(harness->skip(), 0);
}

}  // namespace
