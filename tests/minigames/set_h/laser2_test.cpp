// The light beams reflected by turning mirrors (183) on the harness: the trace (a free beam, the
// border, the depth bound of facing mirrors, the nearer mirror, a target in front of a mirror and
// passable targets, a colour filter, the curved mirror), the solved tests (no targets, the exact
// set), the click step and its speed of 0, the drag's release sound and its save, the slide of a
// path of no height, the rotation button's limits, the skip, the golden angles, restore, reset and
// the beams drawn in the interface pass.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "data/StateRecords.h"
#include "engine/gfx/RecordingDevice.h"
#include "minigames/set_h/Laser2.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "tests/minigames/harness/StateTexts.h"
#include "tests/minigames/harness/fixtures/SetHBeamFixtures.h"
#include "tests/minigames/set_h/SetHGameTest.h"
#include "xml/XmlFiles.h"

namespace {

constexpr int kLaser2Type = 183;
constexpr float kLaser2Eighth = 3.1415927f / 4.0f;
// The engine normalises directions with its fast inverse square root: a piece sent 1000 long
// measures about 998.4.
constexpr float kLaser2Unit = 2.0f;

class Laser2Test : public SetHGameTest<CLaser_2, kLaser2Type> {
protected:
    CLaser_2* Make(const TWordsDesc& description, int frames = 50) {
        return MakeGame(laser2_fixture::Fixture(description), frames);
    }
    // Only the sprites given, on an otherwise default description.
    CLaser_2* MakeWith(std::vector<TSpriteStates> sprites, TWordsDesc description = laser2_fixture::Description(),
                       int frames = 50) {
        // A target off every beam keeps the game from solving itself.
        sprites.push_back(laser2_fixture::Target(99, {900, 700}, 1, 5));
        description.Sprites_Desc_States = std::move(sprites);
        return Make(description, frames);
    }
    const std::vector<CLaser_2::BeamSegment>& Path(size_t source = 0) { return game->m_BeamPaths.at(source); }
    void Retrace() {
        game->TraceBeams();
        game->CheckTargets();
    }
};

float Laser2Length(const CLaser_2::BeamSegment& s) { return (s.end - s.start).Length(); }

TEST_F(Laser2Test, AFreeBeamIsAThousandLongAndTheBorderStopsIt) {
    ASSERT_TRUE(MakeWith({laser2_fixture::Source(1, {100, 300})}));
    ASSERT_EQ(Path().size(), 1u);
    EXPECT_NEAR(Laser2Length(Path()[0]), 1000.0f, kLaser2Unit);
    EXPECT_TRUE(game->m_sMirrorPath.empty());

    TWordsDesc bordered = laser2_fixture::Description();
    bordered.arroy_pos = {50, 50};
    bordered.dynamic_border_local_position = {500, 400};
    ASSERT_TRUE(MakeWith({laser2_fixture::Source(1, {100, 300})}, bordered));
    ASSERT_EQ(Path().size(), 1u);
    EXPECT_NEAR(Path()[0].end.x, 550.0f, 1e-3) << "the right edge of the rectangle";
    EXPECT_NEAR(Path()[0].end.y, 300.0f, 1e-3);

    bordered.arroy_pos = {0, 50};
    ASSERT_TRUE(MakeWith({laser2_fixture::Source(1, {100, 300})}, bordered));
    EXPECT_NEAR(Laser2Length(Path()[0]), 1000.0f, kLaser2Unit) << "a border whose x is 0 is off";
}

TEST_F(Laser2Test, FacingMirrorsGiveTenTracedPiecesAndOneMore) {
    TSpriteStates left = laser2_fixture::Mirror(4, {200, 300});
    left.particle_fx_delta = {1, 0};
    ASSERT_TRUE(MakeWith({laser2_fixture::Source(1, {300, 300}), left, laser2_fixture::Mirror(5, {400, 300})}));
    ASSERT_EQ(Path().size(), 11u);
    for (size_t i = 0; i < 10; ++i) EXPECT_NEAR(Laser2Length(Path()[i]), i == 0 ? 100.0f : 200.0f, 1e-2) << i;
    EXPECT_NEAR(Laser2Length(Path()[10]), 1000.0f, kLaser2Unit) << "the last piece is not traced";
    EXPECT_EQ(game->m_sMirrorPath, std::string("\x05\x04\x05\x04\x05\x04\x05\x04\x05\x04"));
}

TEST_F(Laser2Test, TheNearerMirrorAloneIsHitAndAColourFilterStopsTheBeam) {
    ASSERT_TRUE(MakeWith({laser2_fixture::Source(1, {100, 300}), laser2_fixture::Mirror(7, {500, 300}),
                          laser2_fixture::Mirror(6, {300, 300})}));
    ASSERT_EQ(Path().size(), 2u);
    EXPECT_NEAR(Path()[0].end.x, 300.0f, 1e-3);
    EXPECT_EQ(game->m_sMirrorPath, std::string("\x06")) << "the beam goes back and meets nothing";
    EXPECT_NEAR(Path()[1].end.x, -700.0f, kLaser2Unit);

    ASSERT_TRUE(MakeWith({laser2_fixture::Source(1, {100, 300}), laser2_fixture::Mirror(6, {300, 300}, 3)}));
    ASSERT_EQ(Path().size(), 1u) << "a mirror of colour 3 does not reflect a beam of colour 1";
    EXPECT_NEAR(Path()[0].end.x, 300.0f, 1e-3);
    EXPECT_EQ(game->m_sMirrorPath, std::string("\x06"));
    ASSERT_TRUE(MakeWith({laser2_fixture::Source(1, {100, 300}, 3), laser2_fixture::Mirror(6, {300, 300}, 3)}));
    EXPECT_EQ(Path().size(), 2u) << "its own colour it reflects";
}

TEST_F(Laser2Test, ATargetInFrontOfAMirrorStopsTheBeamUnlessTargetsArePassable) {
    const std::vector<TSpriteStates> sprites = {laser2_fixture::Source(1, {100, 300}), laser2_fixture::Mirror(6, {300, 300}),
                                                laser2_fixture::Target(3, {200, 300}, 1, 10)};
    ASSERT_TRUE(MakeWith(sprites));
    ASSERT_EQ(Path().size(), 1u);
    EXPECT_NEAR(Path()[0].end.x, 200.0f, 1e-3) << "stopped at the target's place";
    EXPECT_TRUE(game->m_sMirrorPath.empty());
    EXPECT_EQ(Sprite(2).m_nImage, 2) << "the target is lit";

    TWordsDesc passable = laser2_fixture::Description();
    passable.back_counter_check_spt3 = "on";
    ASSERT_TRUE(MakeWith(sprites, passable));
    ASSERT_EQ(Path().size(), 2u);
    EXPECT_NEAR(Path()[0].end.x, 300.0f, 1e-3) << "the beam goes on to the mirror";
    EXPECT_EQ(Sprite(2).m_nImage, 2) << "and still lights the target it crosses";

    // One-sided: a beam meeting the mirror's back is not reflected.
    std::vector<TSpriteStates> back = sprites;
    back[1].particle_fx_delta = {1, 0};
    ASSERT_TRUE(MakeWith(back, passable));
    EXPECT_EQ(Path().size(), 1u);
}

TEST_F(Laser2Test, ACurvedMirrorReflectsFlatInItsMiddleAndBendsOffIt) {
    TWordsDesc curved = laser2_fixture::Description();
    curved.back_translate_4 = "on";
    ASSERT_TRUE(MakeWith({laser2_fixture::Source(1, {100, 300}), laser2_fixture::Mirror(6, {300, 300})}, curved));
    ASSERT_EQ(Path().size(), 2u);
    EXPECT_NEAR(Path()[1].end.x, -700.0f, kLaser2Unit);
    EXPECT_NEAR(Path()[1].end.y, 300.0f, 1e-2);
    // 20 below the middle: k = 30 - 10 = 20, a bend of 20 / 60 x 90 = 30 degrees.
    ASSERT_TRUE(MakeWith({laser2_fixture::Source(1, {100, 320}), laser2_fixture::Mirror(6, {300, 300})}, curved));
    ASSERT_EQ(Path().size(), 2u);
    const engVector d = (Path()[1].end - Path()[1].start) * (1.0f / 1000.0f);
    EXPECT_NEAR(std::fabs(d.y), 0.5f, 3e-3) << "sin 30";
    EXPECT_LT(d.x, 0.0f);
}

TEST_F(Laser2Test, WithoutTargetsTheGameIsSolvedAtTheFirstUpdateAfterTheGate) {
    ASSERT_TRUE(Make([] {
        TWordsDesc d = laser2_fixture::Description();
        d.Sprites_Desc_States = {laser2_fixture::Source(1, {100, 300})};
        return d;
    }(), 30));
    EXPECT_EQ(game->m_iState, CLaser_2::kPlaying) << "480 ms: the gate holds";
    harness->frames(20);
    EXPECT_EQ(game->m_iState, CLaser_2::kSolved) << "the win movie ends the wait at once";
}

TEST_F(Laser2Test, TheExactSetIsMetOnlyByExactlyTheListedTargets) {
    TWordsDesc exact = laser2_fixture::Description();
    exact.blink_mg_objects_particle = true;
    exact.ints = {5, 7};
    exact.back_counter_check_spt3 = "on";
    std::vector<TSpriteStates> sprites = {laser2_fixture::Source(1, {100, 300}), laser2_fixture::Target(5, {200, 300}, 1, 10),
                                          laser2_fixture::Target(7, {250, 300}, 1, 10),
                                          laser2_fixture::Target(9, {300, 300}, 1, 10)};
    ASSERT_TRUE(MakeWith(sprites, exact, 1));
    game->TraceBeams();
    EXPECT_FALSE(game->CheckTargets()) << "5, 7 and 9 lit";
    Sprite(3).position = {300, 500};
    game->TraceBeams();
    EXPECT_TRUE(game->CheckTargets()) << "5 and 7 lit";
    Sprite(2).position = {250, 500};
    game->TraceBeams();
    EXPECT_FALSE(game->CheckTargets()) << "5 alone";
    EXPECT_EQ(Sprite(2).m_nImage, 1) << "the target the beam left shows image 1 again";
}

TEST_F(Laser2Test, OneClickStepsTheMirrorLightsTheTargetAndSolves) {
    ASSERT_TRUE(Make(laser2_fixture::Description()));
    TSpriteStates& mirror = Sprite(2);
    EXPECT_EQ(Sprite(3).m_nImage, 0) << "unlit at the start";
    PressFrame(*harness, 300, 300);
    EXPECT_EQ(game->m_iState, CLaser_2::kStepping);
    EXPECT_EQ(CountSound(*harness, "l2_press"), 1);
    EXPECT_NEAR(mirror.m_fTargetAngle, kLaser2Eighth, 1e-6);
    harness->frames(1);
    // "divide_min_lim" 6 radians a second.
    EXPECT_NEAR(mirror.m_fAngle, 6.0f * MiniGameHarness::kFrame, 0.02f);
    ASSERT_TRUE(RunWhileState(CLaser_2::kStepping));
    EXPECT_NEAR(mirror.m_fAngle, kLaser2Eighth, 1e-5);
    EXPECT_EQ(Sprite(3).m_nImage, 2);
    EXPECT_GE(CountSound(*harness, "l2_lit"), 1);
    EXPECT_EQ(CountSound(*harness, "l2_more"), 1) << "more targets lit than at the last check";
    harness->frames(20);
    EXPECT_TRUE(Completed());
    EXPECT_GE(FramesUntilClosed(*harness), 0);
}

TEST_F(Laser2Test, AStepOfNoSpeedLandsAtOnceAndWithoutAWinMovieTheWaitIsTwoSeconds) {
    laser2_fixture::Layout layout;
    layout.stepSpeed = 0;
    layout.winMovie = false;
    ASSERT_TRUE(Make(laser2_fixture::Description(layout)));
    PressFrame(*harness, 300, 300);
    harness->frames(1);
    EXPECT_NEAR(Sprite(2).m_fAngle, kLaser2Eighth, 1e-6);
    EXPECT_EQ(game->m_iState, CLaser_2::kSolvedWait);
    harness->frames(115);
    EXPECT_EQ(game->m_iState, CLaser_2::kSolvedWait) << "1.9 s";
    harness->frames(10);
    EXPECT_TRUE(Completed());
}

// A target of two pictures never shows a third: hit, it sounds in every update that checks the
// targets. The 2 s wait after the solve ends the update before the beams and the targets, so it
// stays silent there.
TEST_F(Laser2Test, TheWaitAfterTheSolveEndsTheUpdateBeforeTheTargetCheck) {
    laser2_fixture::Layout layout;
    layout.stepSpeed = 0;
    layout.winMovie = false;
    TWordsDesc description = laser2_fixture::Description(layout);
    description.Sprites_Desc_States[3].States = {"l2_target", "l2_target"};
    ASSERT_TRUE(Make(description));
    PressFrame(*harness, 300, 300);
    harness->frames(1);
    ASSERT_EQ(game->m_iState, CLaser_2::kSolvedWait);
    EXPECT_EQ(CountSound(*harness, "l2_lit"), 1) << "the update that solved";
    harness->frames(100);
    EXPECT_EQ(game->m_iState, CLaser_2::kSolvedWait);
    EXPECT_EQ(CountSound(*harness, "l2_lit"), 1) << "no check in the wait";
}

// A reset leaves the solved wait's seconds as they were: a skip after a reset in the middle of the
// wait waits out only what was left of it.
TEST_F(Laser2Test, AResetInTheSolvedWaitLeavesItsSecondsToTheNextWait) {
    laser2_fixture::Layout layout;
    layout.stepSpeed = 0;
    layout.winMovie = false;
    layout.showSkip = false;
    ASSERT_TRUE(Make(laser2_fixture::Description(layout)));
    PressFrame(*harness, 300, 300);
    harness->frames(1);
    ASSERT_EQ(game->m_iState, CLaser_2::kSolvedWait);
    harness->frames(60);  // 1 s of the 2
    harness->reset();
    EXPECT_EQ(game->m_iState, CLaser_2::kPlaying);
    EXPECT_FALSE(game->Skip());
    EXPECT_EQ(game->m_iState, CLaser_2::kSolvedWait) << "no \"show_skip\": straight to the wait";
    harness->frames(63);
    EXPECT_TRUE(Completed()) << "the second left of the wait";
}

std::string Laser2Angles(const std::vector<std::string>& angles) {
    std::string text = "<Serialize><float_array size=\"" + std::to_string(angles.size()) + "\">";
    for (const std::string& a : angles) text += "<param>" + a + "</param>";
    return text + "</float_array></Serialize>";
}

TEST_F(Laser2Test, ADragTurnsTheMirrorASaveInHandKeepsItsTargetAngleAndTheReleaseSounds) {
    laser2_fixture::Layout layout;
    layout.stepMode = false;
    TWordsDesc description = laser2_fixture::Description(layout);
    description.Sprites_Desc_States[2].first_angle = 30;  // the mirror (id 2) starts turned by 30 degrees
    ASSERT_TRUE(Make(description));
    TSpriteStates& mirror = Sprite(2);
    ASSERT_NEAR(mirror.m_fAngle, kLaser2Eighth * 2 / 3, 1e-5);
    harness->input().MoveTo(320, 300);
    harness->input().Hold(1, true);
    harness->frame();
    EXPECT_EQ(game->m_iState, CLaser_2::kDragging);
    harness->input().MoveTo(300, 280);
    harness->frame();
    EXPECT_GT(std::fabs(std::remainder(mirror.m_fAngle, 6.2831855f)), 1.0f) << "a quarter turn of the pointer turns it";
    // In hand it is written at its target angle, which no drag and no start sets: 0, not the 30
    // degrees it started at nor the angle it is dragged to.
    EXPECT_EQ(RawStateText(*game->SaveState()), Laser2Angles({"0", "0", "0", "0", "0"})) << "in hand: its target angle";
    EXPECT_GT(std::fabs(std::remainder(mirror.m_fAngle, 6.2831855f)), 1.0f) << "the save leaves the drag as it is";
    EXPECT_EQ(CountSound(*harness, "l2_release"), 0);
    harness->input().Hold(1, false);
    harness->frame();
    EXPECT_EQ(CountSound(*harness, "l2_release"), 1);
    EXPECT_EQ(game->m_iState, CLaser_2::kPlaying);
    TSerializeFloatArray released;
    ASSERT_TRUE(LoadObjectFromXmlString(released, game->SaveState()->c_str()));
    ASSERT_GT(released.float_array.size(), 2u);
    EXPECT_NEAR(released.float_array[2], mirror.m_fAngle, 1e-5) << "let go, it is written where it stands";
}

TEST_F(Laser2Test, ARotationButtonTurnsItsSpriteWithinExclusiveLimits) {
    TSpriteStates button = laser2_fixture::Mirror(8, {600, 300});
    button.mutex = CLaser_2::kButtonMutex;
    button.brush = 2;
    button.speed = 10;
    button.accept_good_state = true;
    TSpriteStates turned = laser2_fixture::Mirror(2, {300, 500});
    turned.max_height = 20;
    ASSERT_TRUE(MakeWith({laser2_fixture::Source(1, {100, 100}), turned, button}, [] {
        laser2_fixture::Layout layout;
        layout.stepMode = false;
        return laser2_fixture::Description(layout);
    }()));
    harness->input().MoveTo(600, 300);
    harness->input().Hold(1, true);
    harness->frame();
    EXPECT_NEAR(Sprite(1).m_fAngle * 57.295776f, 10.0f, 1e-3);
    harness->frames(3);
    EXPECT_NEAR(Sprite(1).m_fAngle * 57.295776f, 10.0f, 1e-3) << "exactly 20 is not below the limit";
    harness->input().Hold(1, false);
    harness->frame();
}

TEST_F(Laser2Test, ASlideMovesAlongThePathAndAPathOfNoHeightStands) {
    TWordsDesc sliding = laser2_fixture::Description();
    sliding.back_translate_2.clear();
    sliding.back_translate_5 = "on";
    TSpriteStates mirror = laser2_fixture::Mirror(2, {300, 300});
    mirror.Points = {{300, 300}, {300, 350}, {300, 400}};
    mirror.speed = 1;
    TSpriteStates flat = laser2_fixture::Mirror(4, {500, 300});
    flat.Points = {{500, 300}, {550, 300}, {600, 300}};
    flat.speed = 1;
    mirror.vector_int = {4, 99};
    ASSERT_TRUE(MakeWith({laser2_fixture::Source(1, {100, 100}), mirror, flat}, sliding));
    harness->input().MoveTo(300, 300);
    harness->input().Hold(1, true);
    harness->frame();
    EXPECT_EQ(game->m_iState, CLaser_2::kSliding);
    harness->input().MoveTo(300, 325);
    harness->frame();
    EXPECT_NEAR(Sprite(1).velocity_angle, 0.25f, 1e-5) << "25 of a height of 100";
    EXPECT_NEAR(Sprite(1).position.y, 325.0f, 1e-3);
    EXPECT_EQ(Sprite(2).position.x, 500.0f) << "a linked path of no height does not move";
    harness->input().Hold(1, false);
    harness->frame();
    EXPECT_EQ(game->m_iState, CLaser_2::kPlaying);

    // The mirror made anew, grabbed at its place and the pointer moved 25 down.
    auto slideDown = [&] {
        if (!MakeWith({laser2_fixture::Source(1, {100, 100}), mirror, flat}, sliding)) return false;
        harness->input().MoveTo(300, 300);
        harness->input().Hold(1, true);
        harness->frame();
        harness->input().MoveTo(300, 325);
        harness->frame();
        return true;
    };
    // Every id of "vector_int" slides its sprite the same way, the held mirror's own too: named
    // there, it takes the step twice.
    mirror.vector_int = {2};
    ASSERT_TRUE(slideDown());
    EXPECT_NEAR(Sprite(1).velocity_angle, 0.5f, 1e-5);
    EXPECT_NEAR(Sprite(1).position.y, 350.0f, 1e-3);

    // A negative "speed" is the step, taken against the pointer: from the middle of its path, the
    // pointer 25 down moves the mirror a tenth of the path up.
    mirror.vector_int.clear();
    mirror.speed = -0.1f;
    mirror.velocity_angle = 0.5f;
    ASSERT_TRUE(slideDown());
    EXPECT_NEAR(Sprite(1).velocity_angle, 0.4f, 1e-5);
    EXPECT_NEAR(Sprite(1).position.y, 340.0f, 1e-3);
}

TEST_F(Laser2Test, TheSkipTurnsTheMirrorsIntoPlaceAndEndsWithinTheCap) {
    ASSERT_TRUE(Make(laser2_fixture::Description()));
    EXPECT_FALSE(game->Skip());
    EXPECT_EQ(game->m_iState, CLaser_2::kSkipping);
    ASSERT_EQ(game->m_SkipMirrors.size(), 1u);
    EXPECT_EQ(Sprite(2).icon_position.x, 300.0f) << "no skip place: it stays where it is";
    // "divide_max_lim" 200 handed on as dt x 200 to a turn that multiplies by the frame time again:
    // 200 / 60 radians a second, 0.0556 a frame of 1/60 s.
    const float from = Sprite(2).m_fAngle;
    harness->frame();
    EXPECT_NEAR(Sprite(2).m_fAngle - from, 200.0f / 60 / 60, 1e-4f);
    ASSERT_TRUE(RunWhileState(CLaser_2::kSkipping, 100));
    EXPECT_NEAR(Sprite(2).m_fAngle, kLaser2Eighth, 1e-5);
    harness->frames(20);
    EXPECT_TRUE(Completed());

    laser2_fixture::Layout still;
    still.skipSpeed = 0;
    ASSERT_TRUE(Make(laser2_fixture::Description(still)));
    EXPECT_GE(harness->skip(), 0) << "a skip speed of 0 lands the mirrors at once";
    EXPECT_TRUE(Completed());
}

TEST_F(Laser2Test, TheStateIsEveryAngleRestoredAndReset) {
    ASSERT_TRUE(Make(laser2_fixture::Description()));
    EXPECT_EQ(RawStateText(*game->SaveState()), Laser2Angles({"0", "0", "0", "0", "0"}));
    ASSERT_TRUE(game->LoadState(Laser2Angles({"0.5", "0", "0.7853982"}).c_str()));
    EXPECT_EQ(RawStateText(*game->SaveState()), Laser2Angles({"0.5", "0", "0.785398185", "0", "0"}));
    for (const char* bad : {static_cast<const char*>(nullptr), "", "garbage"}) EXPECT_FALSE(game->LoadState(bad));
    harness->frames(2);
    EXPECT_EQ(Sprite(3).m_nImage, 2) << "the restored mirror lights the target at the next update";
    game->Reset();
    EXPECT_EQ(game->m_iState, CLaser_2::kPlaying);
    EXPECT_EQ(Sprite(2).m_fAngle, 0.0f);

    PressFrame(*harness, 300, 300);
    harness->frames(3);
    const MiniGameTexts saved = harness->save();
    game = dynamic_cast<CLaser_2*>(harness->restore(saved));
    ASSERT_TRUE(game);
    harness->frames(2);
    EXPECT_EQ(harness->save(), saved);
}

TEST_F(Laser2Test, TheFieldIsDrawnInTheInterfacePassWithTheBeamStretchedByItsFactor) {
    TWordsDesc stretched = laser2_fixture::Description();
    stretched.step = 0.5f;
    ASSERT_TRUE(Make(stretched));
    EXPECT_TRUE(harness->drawn([&] { game->Render(); }).empty()) << "Render draws nothing";
    const std::vector<RecordedDraw> draws = harness->drawn([&] { game->RenderInterface(); });
    EXPECT_TRUE(DrawnQuadAt(draws, 270, 270, 330, 330)) << "the mirror about its place";
    EXPECT_TRUE(DrawnQuadAt(draws, 100, 300, 200, 304)) << "the first piece, 200 long, drawn 100 long";
}

}  // namespace
