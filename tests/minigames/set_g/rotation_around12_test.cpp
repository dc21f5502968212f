// The lever turning two parts (212) on the harness: two seconds of lever solve at the check with the
// success movie; the turn at a known time and by each part's speed; the tolerance's boundary and the
// unwrapped target; a wrong check's error movie, during which the check does nothing; the lever
// sound stopped over no sprite; a lever without a "mutex", missing parts and a missing idle picture;
// no state text; the parts drawn turned.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/MediaServices.h"
#include "minigames/set_g/RotationAround12.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "tests/minigames/harness/fixtures/SetGFixtures.h"
#include "tests/minigames/set_g/SetGGameTest.h"
#include "tests/support/FakeMedia.h"

namespace {

namespace lever_fixture = rotation_around12_fixture;
constexpr int kLeverType = 212;
// Radians in one degree: multiply to set an m_fAngle, divide to read one.
constexpr float kLeverDegree = 3.1415927f / 180.0f;

// Sprites 201 and 202 are the two turned parts, 101 is the lever and 102 the check. By default the
// parts start at 20 and 40 degrees and both have to reach 30, so the lever turns them towards each
// other.
class RotationAround12Test : public SetGGameTest<CRotationAround_12> {
protected:
    CRotationAround_12* Make(const lever_fixture::Layout& layout = {}) { return MakeGame(kLeverType, lever_fixture::Fixture(layout)); }
    float Degrees(int id) { return Sprite(id).m_fAngle / kLeverDegree; }
    // The button held over the lever for the frames, the pointer staying there.
    void HoldLever(int frames) {
        // The pointer is set once and the button is still down on return, so two calls in a row
        // are one longer hold. LetGo ends it.
        const engVector at = set_g_fixture::OnScreen(lever_fixture::kLeverAt);
        harness->input().MoveTo(at.x, at.y);
        harness->input().Hold(1, true);
        harness->frames(frames);
    }
    // The lever's looping sounds still playing.
    static int LeverSounds() { return static_cast<FakeSoundService*>(GetMediaServices().sound)->Playing("lever_creak"); }
    void LetGo() {
        harness->input().Hold(1, false);
        harness->frame();
    }
};

TEST_F(RotationAround12Test, TwoSecondsOfLeverAndTheCheckSolveBehindTheSuccessMovie) {
    ASSERT_TRUE(Make());
    // This is the fixture's scripted hold, which also releases the button, unlike the method of
    // the same name above.
    harness->play({lever_fixture::HoldLever(120)});
    // Two seconds at 5 degrees a second: 20 + 10 and 40 - 10.
    EXPECT_NEAR(Degrees(201), 30, 0.01f);
    EXPECT_NEAR(Degrees(202), 30, 0.01f);
    EXPECT_EQ(CountSound(*harness, "lever_creak"), 1) << "one looping channel for the whole hold";
    EXPECT_EQ(LeverSounds(), 0) << "let go over the lever";
    EXPECT_EQ(Sprite(101).m_nImage, 1);
    PressOn(lever_fixture::kCheckAt);
    EXPECT_EQ(game->m_nPhase, CRotationAround_12::kSuccessMovie);
    // Success hides both parts as well as the check; the error movie leaves the parts in view.
    for (const int id : {201, 202, 102}) EXPECT_FALSE(Sprite(id).visible) << id;
    EXPECT_TRUE(game->m_bSuccessShown);
    // The game counts as complete only when the success movie has ended, not at the press.
    EXPECT_FALSE(game->GetIsComplete());
    int frames = 0;
    for (; frames < 60 && game->m_nPhase == CRotationAround_12::kSuccessMovie; ++frames) harness->frame();
    // 0.5 s less the 0.1 s already advanced leaves 0.4 s, which is 24 frames at 60 a second.
    EXPECT_NEAR(frames, 24, 1) << "the movie of half a second, advanced by 0.1 s when made";
    EXPECT_EQ(game->m_nPhase, CRotationAround_12::kSolved);
    EXPECT_TRUE(game->GetIsComplete());
    EXPECT_GE(FramesUntilClosed(*harness), 0);
}

TEST_F(RotationAround12Test, TheLeverTurnsEachPartByItsSpeedAtAKnownTime) {
    const struct {
        float speed;
        float secondAfterOne, secondAfterTwo;
    } cases[] = {{1, 35, 30}, {2, 30, 20}, {0, 40, 40}, {-1, 45, 50}};
    // The second part moves by 5 degrees a second times its speed, downward from 40. Speed 2
    // reaches its target of 30 after one second and goes on to 20, so the lever does not stop at
    // the target; speed 0 stands still and -1 turns away from it. The first part is the same in
    // every case.
    for (const auto& c : cases) {
        lever_fixture::Layout layout;
        layout.secondSpeed = c.speed;
        ASSERT_TRUE(Make(layout));
        HoldLever(60);
        EXPECT_NEAR(Degrees(201), 25, 0.01f) << c.speed;
        EXPECT_NEAR(Degrees(202), c.secondAfterOne, 0.01f) << c.speed;
        EXPECT_EQ(Sprite(101).m_nImage, 3) << "held";
        // Continues the same hold, so the values below are those after two seconds.
        HoldLever(60);
        EXPECT_NEAR(Degrees(201), 30, 0.01f) << c.speed;
        EXPECT_NEAR(Degrees(202), c.secondAfterTwo, 0.01f) << c.speed;
        LetGo();
    }
}

TEST_F(RotationAround12Test, APartIsInPlaceWithinHalfTheToleranceOfItsUnwrappedTarget) {
    // Half the tolerance counts on each side, bounds included: target 30 with 4 accepts 28 to 32.
    // The part's angle is brought into one turn first, so 390 counts as 30 and -0.2 as 359.8, but
    // the target is compared as written. Hence 359.8 is far from 0, and 10 does not match 370; a
    // tolerance of 720 allows 360 and accepts even that kind of gap.
    const struct {
        float angle;
        int target;
        float tolerance;
        bool inPlace;
    } cases[] = {
        {28.0f, 30, 4, true},   {32.0f, 30, 4, true},   {27.9f, 30, 4, false}, {32.1f, 30, 4, false},
        {359.8f, 0, 4, false},  {-0.2f, 0, 4, false},   {390.0f, 30, 4, true}, {10.0f, 370, 4, false},
        {30.0f, 30, 0, true},   {359.8f, 0, 720, true},
    };
    for (const auto& c : cases) {
        lever_fixture::Layout layout;
        layout.tolerance = c.tolerance;
        layout.firstTo = c.target;
        ASSERT_TRUE(Make(layout));
        Sprite(201).m_fAngle = c.angle * kLeverDegree;
        // The second part is put on its target so that the result depends on the first part alone.
        Sprite(202).m_fAngle = 30 * kLeverDegree;
        EXPECT_EQ(game->AreAnglesInPlace(), c.inPlace) << c.angle << " against " << c.target;
    }
}

TEST_F(RotationAround12Test, AWrongCheckPlaysTheErrorMovieDuringWhichTheCheckDoesNothing) {
    ASSERT_TRUE(Make());
    // Pressed at the starting angles, 20 and 40, both outside the tolerance.
    PressOn(lever_fixture::kCheckAt);
    EXPECT_EQ(game->m_nPhase, CRotationAround_12::kErrorMovie);
    EXPECT_EQ(Sprite(100).m_nImage, 3);
    EXPECT_FALSE(Sprite(102).visible);
    EXPECT_TRUE(Sprite(201).visible);
    // From here the angles would pass the check, so only the running movie can be what holds it
    // back.
    Sprite(201).m_fAngle = 30 * kLeverDegree;
    Sprite(202).m_fAngle = 30 * kLeverDegree;
    PressOn(lever_fixture::kCheckAt);
    EXPECT_EQ(game->m_nPhase, CRotationAround_12::kErrorMovie) << "in place, but the error movie plays";
    // Five frames would turn a part by about 0.4 degrees, well beyond the 0.01 allowed below.
    HoldLever(5);
    LetGo();
    EXPECT_NEAR(Degrees(201), 30, 0.01f) << "the lever waits too";
    harness->move(100, 700);
    harness->frames(30);
    EXPECT_EQ(game->m_nPhase, CRotationAround_12::kPlaying);
    EXPECT_TRUE(Sprite(102).visible);
    EXPECT_EQ(Sprite(100).m_nImage, 1);
    // The same angles that were ignored during the movie now succeed: the earlier press was
    // dropped, not kept for later.
    PressOn(lever_fixture::kCheckAt);
    EXPECT_EQ(game->m_nPhase, CRotationAround_12::kSuccessMovie);
}

TEST_F(RotationAround12Test, OverNoSpriteTheLeverSoundStopsAtOnceAndTheLeverKeepsItsHeldLook) {
    ASSERT_TRUE(Make());
    HoldLever(10);
    EXPECT_EQ(LeverSounds(), 1);
    // The button stays down; only the pointer leaves, to a point with no sprite under it.
    harness->input().MoveTo(100, 700);
    harness->frame();
    EXPECT_EQ(LeverSounds(), 0) << "still held, over no sprite";
    LetGo();
    EXPECT_EQ(Sprite(101).m_nImage, 3) << "let go over no sprite";
    // The pointer goes to the check, not back to the lever: being over another sprite with the
    // button up is enough to reset the lever's picture.
    harness->input().MoveTo(set_g_fixture::OnScreen(lever_fixture::kCheckAt).x, set_g_fixture::OnScreen(lever_fixture::kCheckAt).y);
    harness->frame();
    EXPECT_EQ(Sprite(101).m_nImage, 1) << "over a sprite with the button up";
}

TEST_F(RotationAround12Test, ALeverWithoutMutexMissingPartsAndAMissingIdlePicture) {
    lever_fixture::Layout hidden;
    // With a mutex of 0 the lever does not react to the pointer at all: no turn in a full second,
    // no held picture and no sound.
    hidden.leverMutex = 0;
    ASSERT_TRUE(Make(hidden));
    HoldLever(60);
    LetGo();
    EXPECT_NEAR(Degrees(201), 20, 0.01f);
    EXPECT_EQ(Sprite(101).m_nImage, 0) << "never hovered";
    EXPECT_EQ(CountSound(*harness, "lever_creak"), 0);

    lever_fixture::Layout one;
    // With one part gone the game stays in a phase of its own, where neither the lever nor the
    // check has an effect, yet the skip still works.
    one.withSecondPart = false;
    ASSERT_TRUE(Make(one));
    EXPECT_EQ(game->m_nPhase, CRotationAround_12::kNoParts);
    HoldLever(60);
    LetGo();
    PressOn(lever_fixture::kCheckAt);
    EXPECT_NEAR(Degrees(201), 20, 0.01f);
    EXPECT_EQ(game->m_nPhase, CRotationAround_12::kNoParts);
    EXPECT_GE(harness->skip(), 0);

    lever_fixture::Layout bare;
    bare.withIdle = false;
    ASSERT_TRUE(Make(bare));
    PressOn(lever_fixture::kCheckAt);
    harness->frames(40);
    EXPECT_EQ(game->m_nPhase, CRotationAround_12::kPlaying) << "the error movie ran without the idle picture";
}

TEST_F(RotationAround12Test, NothingIsKeptAndARestoredGameStartsFromItsFirstAngles) {
    ASSERT_TRUE(Make());
    // The parts are now at 25 and 35 degrees, so the 20 and 40 expected after the restore can only
    // be the starting angles.
    HoldLever(60);
    LetGo();
    const MiniGameTexts saved = harness->save();
    EXPECT_FALSE(game->LoadState(saved.texts[2].c_str()));
    ASSERT_TRUE(harness->restore(saved));
    game = dynamic_cast<CRotationAround_12*>(harness->game());
    ASSERT_TRUE(game);
    EXPECT_NEAR(Degrees(201), 20, 0.01f);
    EXPECT_NEAR(Degrees(202), 40, 0.01f);
}

TEST_F(RotationAround12Test, ThePartsAreDrawnAtTheirAngles) {
    for (const int second : {0, 90}) {
        lever_fixture::Layout layout;
        layout.firstFrom = 90;
        layout.secondFrom = second;
        ASSERT_TRUE(Make(layout));
        ::Sprite* picture = game->GetSpriteImage(&Sprite(201));
        // Both parts show this same picture, 64 by 32, so the quads found below belong to the two
        // of them together.
        ASSERT_TRUE(picture);
        harness->frame();
        int across = 0, upright = 0;
        for (const engVector& extent : SpriteQuadExtents(*harness, picture)) {
            // A quarter turn swaps the drawn width and height: 64 by 32 is a part at angle 0, and
            // 32 by 64 one at 90 degrees.
            across += std::fabs(extent.x - 64) < 0.5f && std::fabs(extent.y - 32) < 0.5f;
            upright += std::fabs(extent.x - 32) < 0.5f && std::fabs(extent.y - 64) < 0.5f;
        }
        EXPECT_GT(upright, 0) << second;
        // With the second part at 0 each part gives as many quads as the other, one kind lying and
        // one upright. With both at 90 none may lie flat.
        EXPECT_EQ(across, second == 0 ? upright : 0) << second;
    }
}

}  // namespace
