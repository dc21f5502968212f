// The dial whose pin is pushed inward (206) on the harness: three drags solve through the level
// movies; a ring is 40 px and one past it; outward on ring 1 nothing; ring 6 to 7 completes the
// level even onto the blocker; a turn onto the blocker is undone in its frame; a touch of the ring's
// danger restarts the dial behind the fire movie (or at once without it), in every state; the
// running sound starts in every state when none runs; the obstacles turn at their level's rate,
// back below a speed of 0, or stand; the level kept and restored; the ring's row drawn.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/MediaServices.h"
#include "minigames/set_g/RotationAround11.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "tests/minigames/harness/fixtures/SetGFixtures.h"
#include "tests/minigames/set_g/SetGGameTest.h"
#include "tests/minigames/set_g/SetGTexts.h"

namespace {

namespace dial_fixture = rotation_around11_fixture;
constexpr int kPinDialType = 206;
// Angles in the game (m_fAngle, rotate) are radians, while these tests state them in degrees, so
// each expected turn is converted with this value.
constexpr float kPinDialPi = 3.1415927f;
const engVector kPinDialCentre{dial_fixture::kCentreX, dial_fixture::kCentreY};

// Sprite 1 is the dial: its brush is the ring the pin is on, starting at 1, and its m_nImage is 3
// while the dial is held and 1 when it is let go. Tests either drag the pin frame by frame or
// write the ring, angle or phase directly when the way there is not what they check.
class RotationAround11Test : public SetGGameTest<CRotationAround_11> {
protected:
    CRotationAround_11* Make(const dial_fixture::Layout& layout = {}) { return MakeGame(kPinDialType, dial_fixture::Fixture(layout)); }
    // The pointer at the point below the centre turned by the angle, at the distance.
    engVector Around(float distance, float degrees) {
        // Screen y grows downward, so angle 0 is straight below the centre and a growing angle
        // runs clockwise: 90 degrees at distance 280 is the point 280 px to the left of the
        // centre.
        const float a = degrees * kPinDialPi / 180.0f;
        return {kPinDialCentre.x - distance * std::sin(a), kPinDialCentre.y + distance * std::cos(a)};
    }
    // Plays exactly one frame and leaves the button down, so successive calls form one drag and
    // each point is judged on its own. The drag goes on until LetGo or until the game itself drops
    // the dial.
    void HeldAt(const engVector& at) {
        harness->input().MoveTo(at.x, at.y);
        harness->input().Hold(1, true);
        harness->frame();
    }
    void LetGo() {
        harness->input().Hold(1, false);
        harness->frame();
    }
    // The dial grabbed at its pin (on ring `ring`, angle 0).
    void Grab(int ring = 1) { HeldAt(Around(dial_fixture::kPinDistance[ring - 1], 0)); }
    // True as soon as the phase has been left, also with no frame played if the game was not in
    // it. The cap turns a movie that does not end into a failed expectation instead of an endless
    // loop.
    bool RunWhilePhase(int phase, int cap = 60) {
        for (int frames = 0; frames < cap && game->m_nPhase == phase; ++frames) harness->frame();
        return game->m_nPhase != phase;
    }
};

TEST_F(RotationAround11Test, ThreeDragsThroughTheRingsSolveBehindTheLevelMovies) {
    ASSERT_TRUE(Make());
    EXPECT_TRUE(Sprite(101).visible);
    EXPECT_FALSE(Sprite(102).visible);
    // Levels 1 and 2 end in a level movie; level 3 ends in the solved phase instead, so it is
    // played separately below.
    for (int level = 1; level <= 2; ++level) {
        harness->play({dial_fixture::PushThroughALevel()});
        EXPECT_EQ(game->m_nLevel, level + 1);
        EXPECT_EQ(game->m_nPhase, CRotationAround_11::kLevelMovie) << level;
        // The dial is already back on ring 1 while the movie is still playing, not just after it.
        EXPECT_EQ(Sprite(1).brush, 1) << "restarted";
        EXPECT_TRUE(Sprite(101 + level).visible) << level;
        EXPECT_FALSE(Sprite(100 + level).visible) << level;
        EXPECT_EQ(Sprite(2).m_nImage, level + 1);
        EXPECT_TRUE(RunWhilePhase(CRotationAround_11::kLevelMovie));
        EXPECT_EQ(game->m_nPhase, CRotationAround_11::kIdle);
    }
    // The last level step by step, so that the game is seen solved before the window closes.
    Grab();
    // With steps of 4 px, a ring is passed at every 44 px, since 40 is not yet enough: at 236,
    // 192, 148, 104, 60 and 16. The sixth change completes the level and ends the hold, which
    // stops the loop before the distance reaches 0.
    for (float distance = 276; distance > 0 && game->m_nPhase == CRotationAround_11::kHeld; distance -= 4)
        HeldAt(Around(distance, 0));
    EXPECT_EQ(game->m_nLevel, 4);
    EXPECT_EQ(game->m_nPhase, CRotationAround_11::kSolved);
    // Six ring changes, 1 to 7, in each of the three levels.
    EXPECT_EQ(CountSound(*harness, "dial_ring"), 18);
    EXPECT_TRUE(Sprite(103).visible) << "beyond level 3 the last blocker stays";
    LetGo();
    EXPECT_GE(FramesUntilClosed(*harness), 0);
}

TEST_F(RotationAround11Test, ARingIsFortyPixelsFromTheDragOriginAndOutwardOnRingOneNothing) {
    ASSERT_TRUE(Make());
    Grab();
    ASSERT_EQ(game->m_nPhase, CRotationAround_11::kHeld);
    HeldAt(Around(240, 0));
    EXPECT_EQ(Sprite(1).brush, 1) << "exactly 40 closer";
    HeldAt(Around(239, 0));
    EXPECT_EQ(Sprite(1).brush, 2) << "41 closer";
    // Each ring change makes the pointer's distance the new origin. It is 239 here, so 200 is 39
    // px closer and 198 below is 41, which is enough for ring 3.
    HeldAt(Around(200, 0));
    EXPECT_EQ(Sprite(1).brush, 2) << "39 from the new origin";
    HeldAt(Around(198, 0));
    EXPECT_EQ(Sprite(1).brush, 3);
    EXPECT_EQ(Sprite(1).m_nImage, 3);
    // 52 px outward of the last origin, 198: the same distance rule works in both directions and
    // moves the pin by one ring.
    HeldAt(Around(250, 0));
    EXPECT_EQ(Sprite(1).brush, 2) << "pulled out";
    LetGo();

    ASSERT_TRUE(Make());
    Grab();
    // Two steps of 15 degrees, because the dial is dropped when the pointer is more than 100 px
    // from the pin. On a radius of 280 a step of 15 degrees is about 73 px, but 30 degrees at once
    // would be about 145.
    HeldAt(Around(280, -15));
    HeldAt(Around(280, -30));
    HeldAt(Around(330, -30));
    EXPECT_EQ(Sprite(1).brush, 1) << "outward on ring 1";
    // 289 is 41 px closer than 330, though still farther out than the 280 where the drag began.
    // Measured from 280 this would not be an inward push at all.
    HeldAt(Around(289, -30));
    EXPECT_EQ(Sprite(1).brush, 2) << "the origin moved out with the pull";
}

TEST_F(RotationAround11Test, RingSixToSevenCompletesTheLevelEvenOntoTheBlocker) {
    ASSERT_TRUE(Make());
    // The blocker stands where ring 7's pin comes at angle 0.
    Sprite(101).position = dial_fixture::PieceAround(40, 0);
    // The ring has to be set before the grab, so that the pointer goes down at the distance of the
    // pin's actual ring: 80 px for ring 6, from which 39 is a push of 41.
    Sprite(1).brush = 6;
    Grab(6);
    HeldAt(Around(39, 0));
    EXPECT_EQ(game->m_nLevel, 2);
    EXPECT_EQ(game->m_nPhase, CRotationAround_11::kLevelMovie);

    ASSERT_TRUE(Make());
    // The counterpart with a ring that does not complete the level: the blocker lies at 120, where
    // ring 5 would bring the pin, and the push from 160 to 119 is long enough to be tried.
    Sprite(101).position = dial_fixture::PieceAround(120, 0);
    Sprite(1).brush = 4;
    Grab(4);
    HeldAt(Around(119, 0));
    EXPECT_EQ(Sprite(1).brush, 4) << "ring 5 would lie on the blocker";
    // Image 1 although the button is still down: the refused push also ends the hold.
    EXPECT_EQ(Sprite(1).m_nImage, 1);
}

TEST_F(RotationAround11Test, ATurnOntoTheBlockerIsUndoneInItsFrameAndTheFarPointerLetsGo) {
    ASSERT_TRUE(Make());
    Grab();
    HeldAt(Around(280, 10));
    EXPECT_NEAR(Sprite(1).m_fAngle, 10 * kPinDialPi / 180, 1e-3f);
    EXPECT_FLOAT_EQ(Sprite(1).rotate, Sprite(1).m_fAngle);
    HeldAt(Around(280, 20));
    EXPECT_NEAR(Sprite(1).m_fAngle, 20 * kPinDialPi / 180, 1e-3f);
    // The blocker is met only by trying the turn: the angle goes back to its value before this
    // frame, 20 degrees, while the stored pointer moves on to 30.
    HeldAt(Around(280, 30));
    EXPECT_NEAR(Sprite(1).m_fAngle, 20 * kPinDialPi / 180, 1e-3f) << "the pin would stand on blocker 101";
    EXPECT_EQ(game->m_vLastPointer, Around(280, 30)) << "the pointer point is still taken";
    // Turns are added from pointer to pointer, not read from the pointer's own angle. From 30 back
    // to 15 is -15, so the dial goes from 20 to 5, and the refused 10 degrees stay as a lasting
    // offset between pointer and pin.
    HeldAt(Around(280, 15));
    EXPECT_NEAR(Sprite(1).m_fAngle, 5 * kPinDialPi / 180, 1e-3f) << "the turn since the last point";
    // The pin is at 5 degrees and the pointer at 55, about 237 px apart on this radius.
    HeldAt(Around(280, 55));
    EXPECT_EQ(game->m_nPhase, CRotationAround_11::kIdle) << "more than 100 px from the pin";
    EXPECT_EQ(Sprite(1).m_nImage, 1);

    dial_fixture::Layout open;
    // The same drag passes 30 degrees when there are no blockers, which shows that the stop above
    // came from blocker 101 and not from a limit on the angle.
    open.withBlockers = false;
    ASSERT_TRUE(Make(open));
    Grab();
    for (const float degrees : {10.0f, 20.0f, 30.0f, 40.0f}) HeldAt(Around(280, degrees));
    EXPECT_NEAR(Sprite(1).m_fAngle, 40 * kPinDialPi / 180, 1e-3f) << "nothing blocks";
}

TEST_F(RotationAround11Test, TheRunningSoundStartsInEveryStateWhenNoneRuns) {
    ASSERT_TRUE(Make());
    ISoundService& sound = *GetMediaServices().sound;
    EXPECT_TRUE(sound.IsPlayingName("dial_runs"));
    harness->play({dial_fixture::PushThroughALevel()});
    ASSERT_EQ(game->m_nPhase, CRotationAround_11::kLevelMovie);
    // Each frame of the level movie starts the sound anew and the movie's step stops it again.
    const int before = CountSound(*harness, "dial_runs");
    harness->frames(5);
    // The count below holds only if all five frames fell inside the movie, so the phase is checked
    // again first.
    ASSERT_EQ(game->m_nPhase, CRotationAround_11::kLevelMovie);
    EXPECT_GE(CountSound(*harness, "dial_runs") - before, 4);
    EXPECT_FALSE(sound.IsPlayingName("dial_runs"));
    ASSERT_TRUE(RunWhilePhase(CRotationAround_11::kLevelMovie));
    harness->play({dial_fixture::PushThroughALevel()});
    ASSERT_TRUE(RunWhilePhase(CRotationAround_11::kLevelMovie));
    // The last level: solving stops the sound; the next frame starts it again.
    Grab();
    for (float distance = 276; distance > 0 && game->m_nPhase == CRotationAround_11::kHeld; distance -= 4)
        HeldAt(Around(distance, 0));
    ASSERT_EQ(game->m_nPhase, CRotationAround_11::kSolved);
    EXPECT_FALSE(sound.IsPlayingName("dial_runs"));
    harness->frame();
    EXPECT_TRUE(sound.IsPlayingName("dial_runs")) << "the solved game runs it too";
}

TEST_F(RotationAround11Test, TouchingTheRingsDangerRestartsTheDialBehindTheFireMovie) {
    for (const bool withMovie : {true, false}) {
        dial_fixture::Layout layout;
        layout.withFireMovie = withMovie;
        // A new game also starts the sound counts at 0, so both rounds can expect 0 and then 1.
        ASSERT_TRUE(Make(layout));
        Sprite(1).brush = 1;
        // Half a turn puts the pin above the centre, in the way of obstacle 211. The ring alone
        // then decides: nothing happens on ring 1, and the same angle on ring 2 is a touch.
        Sprite(1).m_fAngle = kPinDialPi;
        harness->frame();
        EXPECT_EQ(CountSound(*harness, "dial_touch"), 0) << "obstacle 211 is ring 2's danger";
        Sprite(1).brush = 2;
        harness->frame();
        EXPECT_EQ(CountSound(*harness, "dial_touch"), 1) << withMovie;
        EXPECT_EQ(Sprite(1).brush, 1);
        EXPECT_FLOAT_EQ(Sprite(1).m_fAngle, 0.0f);
        if (withMovie) {
            EXPECT_EQ(game->m_nPhase, CRotationAround_11::kFireMovie);
            EXPECT_TRUE(RunWhilePhase(CRotationAround_11::kFireMovie));
            EXPECT_EQ(CountSound(*harness, "dial_after_fire"), 1);
        }
        // Reached with the movie once it has run out, and without it in the very frame of the
        // touch.
        EXPECT_EQ(game->m_nPhase, CRotationAround_11::kIdle) << withMovie;
    }
    // A touch restarts the dial in every state, the solved one too.
    ASSERT_TRUE(Make());
    // The phase is written directly, which is enough here because the touch is tested before the
    // phase matters; the fire movie then replaces the solved phase.
    game->m_nPhase = CRotationAround_11::kSolved;
    Sprite(1).brush = 2;
    Sprite(1).m_fAngle = kPinDialPi;
    harness->frame();
    EXPECT_EQ(CountSound(*harness, "dial_touch"), 1);
    EXPECT_EQ(Sprite(1).brush, 1);
    EXPECT_EQ(game->m_nPhase, CRotationAround_11::kFireMovie);
}

TEST_F(RotationAround11Test, ObstaclesTurnAtTheirLevelsRateOrStandStill) {
    ASSERT_TRUE(Make());
    const float start = Sprite(212).m_fAngle;
    // Sixty frames are one second, and 2 units give 10 degrees in it, so a unit is 5 degrees a
    // second.
    harness->frames(60);
    EXPECT_NEAR(Sprite(212).m_fAngle - start, 10 * kPinDialPi / 180, 1e-3f) << "2 units, clockwise, one second";
    EXPECT_FLOAT_EQ(Sprite(213).m_fAngle, 0.0f) << "no entry";
    // Clearing this flag reverses the direction at the same rate: half a second takes 5 of the 10
    // degrees back.
    Sprite(212).accept_good_state = false;
    harness->frames(30);
    EXPECT_NEAR(Sprite(212).m_fAngle - start, 5 * kPinDialPi / 180, 1e-3f) << "back the other way";
    game->m_nLevel = 2;
    const float kept = Sprite(212).m_fAngle;
    harness->frames(30);
    EXPECT_FLOAT_EQ(Sprite(212).m_fAngle, kept) << "one entry in level 2";
    game->m_nLevel = 1;
    // The flag is still false, so the two reversals cancel and the angle grows again.
    Sprite(212).speed = -1;
    harness->frames(30);
    EXPECT_NEAR(Sprite(212).m_fAngle - kept, 5 * kPinDialPi / 180, 1e-3f) << "a speed below 0 turns it back";
}

TEST_F(RotationAround11Test, TheLevelIsKeptAndRestoredWithTheDialOnRingOne) {
    ASSERT_TRUE(Make());
    harness->play({dial_fixture::PushThroughALevel()});
    ASSERT_TRUE(RunWhilePhase(CRotationAround_11::kLevelMovie));
    // The state text holds the level number and nothing of the dial's ring or angle, which is why
    // a restored game has the dial on ring 1.
    const MiniGameTexts saved = harness->save();
    EXPECT_EQ(RawStateText(saved.texts[0]), "<Serialize><int_array size=\"1\"><param>2</param></int_array></Serialize>");
    ASSERT_TRUE(harness->restore(saved));
    // Restoring puts a new game into the harness, so the fixture's pointer must be fetched again
    // before Sprite or any field is used.
    game = dynamic_cast<CRotationAround_11*>(harness->game());
    ASSERT_TRUE(game);
    EXPECT_EQ(game->m_nLevel, 2);
    EXPECT_TRUE(Sprite(102).visible);
    EXPECT_FALSE(Sprite(101).visible);
    EXPECT_EQ(Sprite(1).brush, 1);
    EXPECT_EQ(harness->save(), saved);

    // Levels 1 to 3 can be played. A well-formed text with another number is still accepted with
    // true but starts level 1, including 4, the value the level has after solving. Only text that
    // cannot be parsed gives false.
    for (const char* level : {"0", "4", "-7"}) {
        const std::string text = std::string("<Serialize><int_array size=\"1\"><param>") + level + "</param></int_array></Serialize>";
        EXPECT_TRUE(game->LoadState(text.c_str())) << level;
        EXPECT_EQ(game->m_nLevel, 1) << level;
        EXPECT_TRUE(Sprite(101).visible) << level;
    }
    EXPECT_FALSE(game->LoadState("<Serialize><int_array"));
    EXPECT_EQ(game->m_nLevel, 1);
    harness->reset();
    EXPECT_EQ(game->m_nLevel, 1);
}

TEST_F(RotationAround11Test, TheDialDrawsItsRingsRow) {
    ASSERT_TRUE(Make());
    Grab();
    HeldAt(Around(239, 0));
    ASSERT_EQ(Sprite(1).brush, 2);
    const std::vector<::Sprite*>& images = Sprite(1).m_vImages[TSpriteStates::kStatesList];
    // images[6] is read below, so a shorter list has to stop the test here.
    ASSERT_GT(images.size(), 6u);
    const auto drawnWith = [&](::Sprite* picture) {
        int draws = 0;
        // Adds 1 for each draw call whose texture is the picture's own. This tells the rows apart
        // because their pictures have different textures.
        for (const RecordedDraw& draw : harness->lastFrameDraws()) draws += draw.call.handle == picture->GetTexture();
        return draws;
    };
    EXPECT_GT(drawnWith(images[6]), 0) << "image 3 of row 2";
    EXPECT_EQ(drawnWith(images[1]), 0) << "row 1 is not drawn";
}

}  // namespace
