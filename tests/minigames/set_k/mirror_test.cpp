// Mirrors that turn a beam (75) on the harness: the direction table, mirrors turned by presses,
// the beam's flight and its restarts, the speed of "step" 0, a rectangle of fewer than two points,
// the solution, the state text, the reset and the emitter's drawing.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/MediaServices.h"
#include "minigames/set_k/GameMirror.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "tests/minigames/set_k/SetKTestSupport.h"
#include "tests/support/FakeMedia.h"

namespace {

using set_k_fixture::kMirror;
using set_k_fixture::kSpareMirror;
constexpr int kMirrorType = 75;
// These are places in the game's record list, not ids. The saved state lists one angle per record
// in the same order, so indices 1 and 3 are also the two mirrors' places in that text.
constexpr int kBeamIndex = 0, kMirrorIndex = 1, kSpareMirrorIndex = 3;
constexpr float kMirrorPi = 3.1415927f;

class GameMirrorTest : public SetKGameTest<CGameMirror> {
protected:
    // The edit changes the fixture's description before the game is built from it, so a test can
    // set keys that are read only at the start.
    CGameMirror* MakeMirror(const set_k_fixture::Edit& edit = {}) {
        return Make(kMirrorType, set_k_fixture::MirrorFixture(edit));
    }
    // The cast is unchecked and holds only while the media services carry the fake particle
    // system.
    FakeParticles& Particles() { return *static_cast<FakeParticles*>(GetMediaServices().particles); }
    // The position is returned by value and is relative to the field's origin. A copy taken before
    // a frame therefore stays put while the beam moves on.
    engVector Beam() { return Sprite(kBeamIndex).position; }
};

TEST(GameMirrorTable, EveryDirectionAndMirrorStepTurnTheBeamAsTheTableSays) {
    // Rows are the beam's direction, columns the mirror's step. Row 0 reads 3, 0, 1, 2 but row 1
    // reads 0, 3, 0, 1, so no single shift gives the table and all sixteen pairs are checked.
    const int table[4][4] = {{3, 0, 1, 2}, {0, 3, 0, 1}, {1, 2, 3, 0}, {0, 1, 2, 3}};
    for (int direction = 0; direction < 4; ++direction)
        for (int step = 0; step < 4; ++step)
            EXPECT_EQ(CGameMirror::TurnedDirection(direction, step), table[direction][step]) << direction << ", " << step;
    EXPECT_EQ(CGameMirror::TurnedDirection(2, -1), 2) << "a negative mirror leaves the beam as it is";
    EXPECT_EQ(CGameMirror::TurnedDirection(-1, 2), -1);
    struct Case {
        float angle;
        int step;
    };
    // An angle counts as its nearest multiple of pi/4, and half a turn brings the same step back.
    // The border between steps 0 and 1 is pi/8, about 0.3927, so 0.39 gives 0 and 0.40 gives 1,
    // while pi is the fourth multiple and gives 0 again. An angle without a usable step gives -1,
    // which leaves the beam's direction alone.
    const Case steps[] = {{0.0f, 0}, {0.39f, 0}, {0.40f, 1}, {3 * kMirrorPi / 4, 3}, {kMirrorPi, 0},
                          {-0.3f, 0}, {-kMirrorPi / 2, -1}, {std::nanf(""), -1}, {1e30f, -1}};
    for (const Case& c : steps) EXPECT_EQ(CGameMirror::MirrorStep(c.angle), c.step) << c.angle;
}

TEST_F(GameMirrorTest, FourPressesTurnAMirrorHalfWayAndItActsAsAtTheStart) {
    ASSERT_TRUE(MakeMirror());
    const float start = Sprite(kMirrorIndex).m_fAngle;
    EXPECT_FLOAT_EQ(start, 3 * kMirrorPi / 4);
    // Each press adds pi/4 and the angle is not wrapped: 3pi/4 becomes 7pi/4, the seventh
    // multiple, and 7 modulo 4 is step 3 again.
    for (int i = 0; i < 4; ++i) Click(kMirror);
    EXPECT_NEAR(Sprite(kMirrorIndex).m_fAngle - start, kMirrorPi, 1e-5);
    EXPECT_EQ(CGameMirror::MirrorStep(Sprite(kMirrorIndex).m_fAngle), CGameMirror::MirrorStep(start));
    EXPECT_EQ(CountSound(*harness, "mirror_turn"), 4);
    harness->frames(60);
    EXPECT_FALSE(game->completeFlag) << "the beam goes up to the left again";
}

TEST_F(GameMirrorTest, APressRestartsTheBeamAndTheTurnedBeamLeavesTheMirrorUnturned) {
    ASSERT_TRUE(MakeMirror());
    // The beam must have left its source, or the restart below could not be told from a beam that
    // never moved.
    harness->frames(5);
    ASSERT_NE(Beam(), set_k_fixture::kBeamStart);
    const int stops = Particles().stops[game->BeamEmitter()];
    PressFrame(*harness, set_k_fixture::OnScreen(kMirror).x, set_k_fixture::OnScreen(kMirror).y);
    EXPECT_EQ(Particles().stops[game->BeamEmitter()], stops + 1) << "the emitter stops at once";
    EXPECT_EQ(Beam(), set_k_fixture::kBeamStart) << "and starts again from the source";
    EXPECT_EQ(game->m_nBeamDirection, 0);
    EXPECT_EQ(game->m_pLastMirror, nullptr);
    int turnedAt = -1;
    // The limit of 40 frames lets a beam that misses the mirror fail the test instead of hanging
    // it.
    for (int i = 0; i < 40 && turnedAt < 0; ++i) {
        harness->frame();
        if (game->m_pLastMirror) turnedAt = i;
    }
    ASSERT_GE(turnedAt, 0);
    EXPECT_EQ(Beam(), kMirror) << "the beam snaps to the mirror's place";
    EXPECT_EQ(game->m_nBeamDirection, 3) << "step 0 turns direction 0 into 3";
}

TEST_F(GameMirrorTest, AMirrorNeverTurnsTheBeamTwiceInARow) {
    ASSERT_TRUE(MakeMirror());
    Click(kMirror);
    for (int i = 0; i < 40 && !game->m_pLastMirror; ++i) harness->frame();
    ASSERT_EQ(game->m_nBeamDirection, 3);
    // A second turn would show at once: the mirror is at step 0, and the table sends direction 3
    // back to 0 there.
    for (int i = 0; i < 4; ++i) {
        harness->frame();
        EXPECT_EQ(game->m_nBeamDirection, 3) << "still over the mirror's picture, frame " << i;
    }
    EXPECT_GE(FramesUntilClosed(*harness, 240), 0) << "the beam reaches the target";
}

TEST_F(GameMirrorTest, AStepOf0MovesTheBeamOneUnitAnUpdateAndANegativeStepRunsItBackwards) {
    struct Case {
        float step;
        float along;  // units along direction 0 (down to the right) in a frame of 0.5 s
    };
    // A step other than 0 is a speed per second, so 4 over 0.5 s gives 2 units. A step of 0 gives
    // 1 unit however long the frame is.
    for (const Case c : {Case{0.0f, 1.0f}, Case{4.0f, 2.0f}, Case{-4.0f, -2.0f}}) {
        ASSERT_TRUE(MakeMirror([&](TWordsDesc& d) { d.step = c.step; }));
        harness->frame();
        const engVector before = Beam();
        harness->frame(0.5f);
        const engVector moved = Beam() - before;
        // Direction 0 has equal x and y parts, so 2 units are about 1.414 on each axis and 2.828
        // in sum. Unlike a length, the sum keeps its sign and tells the backward run from the
        // forward one.
        EXPECT_NEAR(moved.x + moved.y, c.along * std::sqrt(2.0f), 1e-4) << c.step;
        EXPECT_NEAR(moved.x, moved.y, 1e-5) << c.step << ": along direction 0";
    }
}

TEST_F(GameMirrorTest, WithoutTwoPointsTheBeamRestartsEveryUpdate) {
    // The rectangle needs exactly two points: three are treated like none or one.
    for (const std::vector<engVector>& points :
         {std::vector<engVector>{}, std::vector<engVector>{{0, 0}}, std::vector<engVector>{{0, 0}, {9, 9}, {400, 300}}}) {
        ASSERT_TRUE(MakeMirror([&](TWordsDesc& d) { d.points = points; }));
        for (int i = 0; i < 6; ++i) {
            harness->frame();
            EXPECT_EQ(Beam(), set_k_fixture::kBeamStart) << points.size() << " points, frame " << i;
        }
        EXPECT_GE(Particles().stops[game->BeamEmitter()], 3);
        // One press is the turn that wins on the normal board. Here the beam never gets as far as
        // the mirror.
        Click(kMirror);
        harness->frames(60);
        EXPECT_FALSE(game->completeFlag) << points.size() << " points";
    }
}

TEST_F(GameMirrorTest, AWrongTurnLeavesTheGameOpen) {
    ASSERT_TRUE(MakeMirror());
    // Two presses take 3pi/4 to 5pi/4, which is step 1, and the table keeps direction 0 at that
    // step.
    Click(kMirror);
    Click(kMirror);
    EXPECT_EQ(FramesUntilClosed(*harness, 90), -1) << "step 1 sends the beam on down to the right";
}

TEST_F(GameMirrorTest, TheStateIsEveryAngleAndTheResetTurnsTheMirrorsBack) {
    ASSERT_TRUE(MakeMirror());
    // Only the spare mirror is pressed, so the text must show one changed angle, pi/4, beside the
    // first mirror's starting 3pi/4.
    Click(kSpareMirror);
    EXPECT_EQ(State(), "<Serialize><float_array size=\"4\"><param>0</param><param>2.3561945</param><param>0</param>"
                       "<param>0.785398185</param></float_array></Serialize>");
    ExpectRestoredStateSavesAlike();
    EXPECT_FLOAT_EQ(Sprite(kSpareMirrorIndex).m_fAngle, kMirrorPi / 4);
    EXPECT_FALSE(game->LoadState("<Serialize><int_array"));
    harness->frames(50);
    game->Reset();
    EXPECT_FLOAT_EQ(Sprite(kSpareMirrorIndex).m_fAngle, 0.0f);
    EXPECT_EQ(Beam(), set_k_fixture::kBeamStart);
    EXPECT_EQ(game->m_pLastMirror, nullptr);
    // Direction -1 means that the beam is not under way yet. The updates that follow start it from
    // the source.
    EXPECT_EQ(game->m_nBeamDirection, -1);
    harness->frames(2);
    EXPECT_NE(Beam(), set_k_fixture::kBeamStart) << "the beam flies again after a reset";
}

TEST_F(GameMirrorTest, TheEmitterFollowsTheBeamsHeadAndIsDrawnAfterTheBeamAtTheGameAlpha) {
    ASSERT_TRUE(MakeMirror());
    const int emitter = game->BeamEmitter();
    ASSERT_GE(emitter, 0);
    // Emptying the list first makes the later check speak of this one frame only.
    Particles().rendered.clear();
    harness->frame();
    // The emitter is placed in screen coordinates, so the field's origin has to be added to the
    // beam's own position.
    const engVector head = game->m_vFieldOrigin + Beam();
    EXPECT_EQ(Particles().positions[emitter], head);
    EXPECT_FALSE(Particles().carried[emitter]) << "emitted particles stay where they are";
    EXPECT_FALSE(Particles().rendered.empty());
    EXPECT_EQ(Particles().caps[emitter], 255);
    EXPECT_TRUE(DrawnQuadAt(harness->lastFrameDraws(), head.x, head.y, head.x + 32, head.y + 32)) << "the beam's head";
}

}  // namespace
