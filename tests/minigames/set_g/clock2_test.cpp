// The clock's runner (200) on the harness: a station clicked, a turn, a step and a turn back solve;
// steps run on through pass-through points (and stop at the path's end), a station's travel leaves
// the highlights; turn buttons at no station spin the runner alone; without sprite 1 play never
// solves and a gear on target counts only when a turn ends; a start outside the path and a turn
// rate of 0; no state text.
#include <gtest/gtest.h>

#include <string>

#include "minigames/set_g/Clock2.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "tests/minigames/harness/fixtures/SetGFixtures.h"
#include "tests/minigames/set_g/SetGGameTest.h"
#include "tests/minigames/set_g/SetGTexts.h"

namespace {

constexpr int kClockType = 200;
constexpr float kClockPi = 3.1415927f;

class Clock2Test : public SetGGameTest<CClock2> {
protected:
    CClock2* Make(const clock2_fixture::Layout& layout = {}) { return MakeGame(kClockType, clock2_fixture::Fixture(layout)); }
    void Press(int button) { PressOn(clock2_fixture::ButtonAt(button)); }
    // Runs no frames if the game is already idle or solved. The cap of 120 keeps a stuck game from
    // hanging the test, but reaching it is no failure here, so the checks after a call must catch
    // it.
    void Settle() {
        for (int frames = 0; frames < 120 && game->m_iState != CClock2::kIdle && game->m_iState != CClock2::kSolved; ++frames)
            harness->frame();
    }
    // The runner's place on the path is kept in the "paint" of sprite 777 and counts from 0, so 2
    // is the point at kPointAt[2].
    int Index() { return Sprite(777).paint; }
};

TEST_F(Clock2Test, AStationATurnAStepAndATurnBackSolve) {
    ASSERT_TRUE(Make());
    PressOn(clock2_fixture::kPointAt[2]);
    EXPECT_EQ(game->m_iState, CClock2::kTravelling);
    Settle();
    EXPECT_EQ(Sprite(777).position, clock2_fixture::kPointAt[2]);
    EXPECT_EQ(Index(), 2);
    EXPECT_EQ(Sprite(11).m_nImage, 1) << "the travel leaves the highlights";
    EXPECT_GE(CountSound(*harness, "clock_walks"), 1);
    // Button 103 turns the gear of the station the runner stands at, here sprite 11. Five frames
    // are too few for a quarter turn, so the angle must still lie above -90 degrees.
    Press(103);
    harness->frames(5);
    EXPECT_EQ(game->m_iState, CClock2::kTurning);
    EXPECT_GT(Sprite(11).m_fAngle, -kClockPi / 2) << "still turning";
    Settle();
    EXPECT_NEAR(Sprite(11).m_fAngle, -kClockPi / 2, 1e-5f) << "a quarter back: the gear's flag is clear";
    EXPECT_EQ(game->m_iState, CClock2::kIdle) << "gear 12 is not there yet";
    Press(101);
    Settle();
    EXPECT_EQ(Index(), 3);
    EXPECT_EQ(Sprite(11).m_nImage, 3) << "lit where the step began, at station 601";
    EXPECT_EQ(Sprite(12).m_nImage, 1) << "the arrival at station 602 leaves the highlights";
    Press(104);
    Settle();
    EXPECT_NEAR(Sprite(12).m_fAngle, kClockPi / 2, 1e-5f);
    EXPECT_EQ(game->m_iState, CClock2::kSolved);
    EXPECT_EQ(Sprite(11).m_nImage, 4);
    EXPECT_EQ(CountSound(*harness, "clock_press"), 3) << "the buttons; the station has no sound";
    EXPECT_GE(FramesUntilClosed(*harness), 0);
}

TEST_F(Clock2Test, StepsRunThroughPassThroughPointsAndStopAtThePathsEnd) {
    ASSERT_TRUE(Make());
    // One press carries the runner two points, from 0 to 2, because a step that ends at a
    // pass-through point starts the next one by itself.
    Press(101);
    Settle();
    EXPECT_EQ(Index(), 2) << "502 passed through";
    EXPECT_EQ(Sprite(777).position, clock2_fixture::kPointAt[2]);
    EXPECT_EQ(Sprite(11).m_nImage, 1) << "the steps began at 501 and 502, neither a station";
    Press(102);
    // A single frame is run instead of Settle, since the second step of the same run, from 502,
    // sets the image back to 1.
    harness->frame();
    EXPECT_EQ(Sprite(11).m_nImage, 3) << "the step back begins at station 601";
    Settle();
    EXPECT_EQ(Index(), 0);
    EXPECT_EQ(Sprite(11).m_nImage, 1) << "and the next one at 502";
    Press(102);
    EXPECT_EQ(game->m_iState, CClock2::kIdle) << "no point before the first";

    clock2_fixture::Layout open;
    // With point 3 a pass-through point too, the step from 2 would have to run on, yet there is no
    // point 4 to go to.
    open.lastPointPassThrough = true;
    open.startIndex = 2;
    ASSERT_TRUE(Make(open));
    Press(101);
    Settle();
    EXPECT_EQ(Index(), 3);
    EXPECT_EQ(game->m_iState, CClock2::kIdle) << "a pass-through point at the end stops the run";
    EXPECT_EQ(Sprite(777).position, clock2_fixture::kPointAt[3]);
    // The game goes on from there: the buttons answer again.
    Press(102);
    EXPECT_EQ(game->m_iState, CClock2::kStepping);
    Settle();
    EXPECT_EQ(Index(), 2);
    EXPECT_EQ(Sprite(777).position, clock2_fixture::kPointAt[2]);
}

TEST_F(Clock2Test, TurnButtonsAtNoStationSpinTheRunnerAlone) {
    ASSERT_TRUE(Make());
    Press(103);
    // The runner gets a whole turn, and its angle ends at 2 pi without being wrapped to 0, so the
    // check after Settle compares with 2 pi as well.
    EXPECT_FLOAT_EQ(Sprite(777).m_fTargetAngle, 2 * kClockPi);
    Settle();
    EXPECT_FLOAT_EQ(Sprite(777).m_fAngle, 2 * kClockPi);
    EXPECT_FLOAT_EQ(Sprite(11).m_fAngle, 0.0f);
    EXPECT_FLOAT_EQ(Sprite(12).m_fAngle, 0.0f);
    EXPECT_EQ(game->m_iState, CClock2::kIdle);
}

TEST_F(Clock2Test, WithoutSpriteOneNothingSolvesAndAGearOnTargetCountsWhenATurnEnds) {
    clock2_fixture::Layout bare;
    bare.withCheckList = false;
    ASSERT_TRUE(Make(bare));
    harness->play(clock2_fixture::Fixture(bare).solve);
    // The gear's quarter turn proves the solving clicks did their work, so the idle state is due
    // to the absent sprite 1 and not to missed clicks.
    EXPECT_NEAR(Sprite(12).m_fAngle, kClockPi / 2, 1e-5f);
    EXPECT_EQ(game->m_iState, CClock2::kIdle);

    ASSERT_TRUE(Make());
    for (const int id : {11, 12}) {
        // Both angles are set, so no turn is left pending. "need_angle" is in degrees and the
        // sprite's angles in radians: 90 becomes 90 x pi / 180 = 1.5708.
        Sprite(id).m_fAngle = Sprite(id).m_fTargetAngle = static_cast<float>(Sprite(id).need_angle) * kClockPi / 180;
    }
    harness->frames(10);
    EXPECT_EQ(game->m_iState, CClock2::kIdle) << "on target, but no turn ended";
    // The runner stands at point 0, no station, so this press spins only the runner. The gears
    // stay on target, and the end of that spin brings the check that solves.
    Press(104);
    Settle();
    EXPECT_EQ(game->m_iState, CClock2::kSolved);
}

TEST_F(Clock2Test, AStartOutsideThePathReadsAsTheFirstPointAndNoTurnRateEndsTurnsAtOnce) {
    for (const int start : {4, -1}) {
        clock2_fixture::Layout layout;
        layout.startIndex = start;
        ASSERT_TRUE(Make(layout));
        EXPECT_EQ(Index(), 0) << start;
        EXPECT_EQ(Sprite(777).position, clock2_fixture::kPointAt[0]);
        EXPECT_EQ(LogLinesWith("start index"), 1);
    }
    for (const float rate : {0.0f, -5.0f}) {
        clock2_fixture::Layout still;
        still.turnRate = rate;
        // Point 2 is station 601, so button 104 turns gear 11 and not the runner alone.
        still.startIndex = 2;
        ASSERT_TRUE(Make(still));
        Press(104);  // the press sets the turn, the next frame the goals
        harness->frame();
        EXPECT_NEAR(Sprite(11).m_fAngle, kClockPi / 2, 1e-5f) << rate;
        EXPECT_EQ(game->m_iState, CClock2::kIdle) << rate;
    }
}

TEST_F(Clock2Test, NothingIsKept) {
    ASSERT_TRUE(Make());
    Press(101);
    Settle();
    const MiniGameTexts saved = harness->save();
    EXPECT_FALSE(game->LoadState(saved.texts[0].c_str()));
    ASSERT_TRUE(harness->restore(saved));
    // The restore may leave another game object in the harness, so `game` is fetched again before
    // the helpers use it.
    game = dynamic_cast<CClock2*>(harness->game());
    ASSERT_TRUE(game);
    EXPECT_EQ(Index(), 0);
    EXPECT_EQ(Sprite(777).position, clock2_fixture::kPointAt[0]);
}

}  // namespace
