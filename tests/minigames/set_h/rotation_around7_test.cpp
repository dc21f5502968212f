// The turning carrier with pushers (173) on the harness: a turn that carries only the pieces in
// reach and opens stage 2, a turn at a known time and without a speed, pushers that move only the
// pieces on their target's line and snap them on, the release that changes the image under the
// pointer, a push step below 0, a save during a turn with its golden text, restores, the reset and
// the drawing of the current stage only.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/StateRecords.h"
#include "minigames/set_h/RotationAround7.h"
#include "tests/minigames/bases/BaseStateTexts.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "tests/minigames/harness/fixtures/SetHFixtures.h"
#include "tests/minigames/set_h/SetHGameTest.h"
#include "xml/XmlFiles.h"

namespace {

using Rotation7Layout = rotation_around7_fixture::Layout;
constexpr int kRotation7Type = 173;
// A quarter turn in radians, about 1.5708: the angle the turning object of the default layout ends
// on.
constexpr float kRotation7Quarter = 3.1415927f / 2;

class RotationAround7Test : public SetHGameTest<CRotationAround7, kRotation7Type> {
protected:
    // Keeps a copy of the layout in the fixture, because Click works out its screen places from
    // that member. A test that built its game from another layout without passing through here
    // would click in the wrong spots.
    CRotationAround7* Make(const Rotation7Layout& layout = {}) {
        this->layout = layout;
        return MakeGame(rotation_around7_fixture::Fixture(layout));
    }
    // The place comes from the layout and not from the sprite, so it suits sprites that stay put,
    // such as the turning object and the pushers. A piece that was carried or pushed is no longer
    // where this would click.
    void Click(size_t i) {
        const engVector at = rotation_around7_fixture::OnScreen(layout, i);
        harness->click(at.x, at.y);
    }
    bool TurnToEnd() { return RunWhileState(CRotationAround7::kTurning); }
    // Compares each axis to within 0.001, for places and angles that come out of sines, cosines
    // and summed steps and so need not be exact. The label tells which of several calls failed.
    static void ExpectNear(const engVector& a, const engVector& b, const char* what) {
        EXPECT_NEAR(a.x, b.x, 1e-3f) << what;
        EXPECT_NEAR(a.y, b.y, 1e-3f) << what;
    }

    Rotation7Layout layout;
};

TEST_F(RotationAround7Test, ATurnCarriesOnlyThePiecesInReachAndOpensStage2) {
    ASSERT_TRUE(Make());
    EXPECT_EQ(game->m_iStage, 1);
    Click(0);
    ASSERT_EQ(game->m_iState, CRotationAround7::kTurning);
    // The list is compared by address, so it must hold exactly this one sprite. Reach is measured
    // from the object at (100, 100): the piece at x 150 is 50 away, the one at x 250 is 150 away.
    EXPECT_EQ(game->m_vCarried, (std::vector<TSpriteStates*>{&Sprite(1)})) << "50 is within 60, 150 is not";
    EXPECT_EQ(Sprite(0).m_nImage, CRotationAround7::kImagePressed);
    EXPECT_GE(CountSound(*harness, "r7_press"), 1);
    harness->frames(3);
    // 10 rad a second: a sixth of a radian in a frame.
    EXPECT_NEAR(Sprite(0).m_fAngle, 3 * 10.0f / 60, 1e-3f);
    const float polar = 3 * 10.0f / 60;
    // After three frames the angle is 0.5, so the piece stands near (143.9, 124.0). Its y grows
    // with the angle, which on a screen with y pointing down is a clockwise turn.
    ExpectNear(Sprite(1).position, engVector{100 + 50 * std::cos(polar), 100 + 50 * std::sin(polar)}, "carried");
    EXPECT_GE(CountSound(*harness, "r7_rotate"), 1);
    ASSERT_TRUE(TurnToEnd());
    // Steps of a sixth of a radian do not divide a quarter turn: nine reach 1.5 and a tenth would
    // pass 1.5708. The tight tolerance therefore proves that the last step is cut off at the
    // target.
    EXPECT_NEAR(Sprite(0).m_fAngle, kRotation7Quarter, 1e-5f);
    ExpectNear(Sprite(1).position, {100, 150}, "a quarter turn round the object");
    EXPECT_EQ(Sprite(2).position, (engVector{250, 100})) << "out of reach";
    EXPECT_EQ(Sprite(0).m_nImage == CRotationAround7::kImagePressed, false);
    EXPECT_EQ(game->m_iStage, 2);
    EXPECT_TRUE(game->m_vCarried.empty());
}

TEST_F(RotationAround7Test, ATurnThatLeavesAPieceAwayKeepsStage1) {
    // This local hides the fixture's member of the same name. Make copies it over, so Click still
    // aims by the layout in use.
    Rotation7Layout layout;
    // The turn leaves the piece at (100, 150), which is 100 away from this target, so stage 1 is
    // not finished.
    layout.sprites[1].need = {100, 50};  // a quarter turn the other way
    ASSERT_TRUE(Make(layout));
    Click(0);
    ASSERT_TRUE(TurnToEnd());
    EXPECT_EQ(game->m_iStage, 1);
    EXPECT_EQ(game->m_iState, CRotationAround7::kWaiting);
}

TEST_F(RotationAround7Test, ATurnWithoutASpeedEndsAtOnce) {
    // Stepping by 0 would never arrive and stepping by -1 would lead away from the target angle.
    // The turn is finished whole instead, with the piece carried along, which is why stage 2 opens
    // here too.
    for (float speed : {0.0f, -1.0f}) {
        Rotation7Layout layout;
        layout.sprites[0].speed = speed;
        ASSERT_TRUE(Make(layout));
        Click(0);
        harness->frames(1);
        EXPECT_EQ(game->m_iState, CRotationAround7::kWaiting) << speed;
        EXPECT_EQ(game->m_iStage, 2) << speed;
    }
}

TEST_F(RotationAround7Test, PushersMoveOnlyPiecesOnTheirTargetLineAndSnapThem) {
    // In the entries below 200 is a piece, 300 the row pusher and 400 the column pusher. The last
    // number is the snap distance for a piece and the push step for a pusher.
    Rotation7Layout layout;
    // Stage 2 only: a third piece on neither line of its target.
    layout.sprites = {{200, 2, {100, 250}, {200, 250}, 30}, {200, 2, {300, 200}, {300, 260}, 10},
                      {300, 2, {20, 320}, {}, 100},         {400, 2, {80, 320}, {}, 27},
                      {200, 2, {150, 150}, {200, 200}, 5},  {200, 2, {500, 300}, {1, 1}, 5}};
    ASSERT_TRUE(Make(layout));
    // No sprite belongs to stage 1, so the game has to begin in stage 2.
    ASSERT_EQ(game->m_iStage, 2);
    const engVector at = rotation_around7_fixture::OnScreen(layout, 2);
    // Presses without letting go, to show that the pieces have moved before the release. The frame
    // run further down is the one that releases.
    PressFrame(*harness, at.x, at.y);
    EXPECT_EQ(game->m_iState, CRotationAround7::kPusherHeld) << "a pusher acts on the press";
    EXPECT_EQ(Sprite(0).position, (engVector{200, 250})) << "100 along the row, 0 left, snapped within 30";
    // This piece shares its x with its target and not its y, so only the column pusher may move
    // it.
    EXPECT_EQ(Sprite(1).position, (engVector{300, 200})) << "its target is not on its row";
    EXPECT_EQ(Sprite(4).position, (engVector{150, 150})) << "on neither line";
    harness->frame();
    EXPECT_EQ(game->m_iState, CRotationAround7::kWaiting) << "released: the column piece is away";
    Click(3);
    EXPECT_EQ(Sprite(1).position.x, 300.0f);
    EXPECT_NEAR(Sprite(1).position.y, 227.0f, 0.01f) << "27 down, 33 away: not within its snap of 10";
    // The second push brings it from 227 to 254, and the remaining 6 are within its snap distance,
    // so it lands on 260 exactly.
    Click(3);
    EXPECT_EQ(Sprite(1).position, (engVector{300, 260})) << "6 away: snapped within 10";
    // Having no target also means that the piece cannot hold up the win: the game completes below
    // with it still standing here.
    EXPECT_EQ(Sprite(5).position, (engVector{500, 300})) << "a target near (0, 0) is none";
    EXPECT_EQ(game->m_iState, CRotationAround7::kWaiting) << "the piece on neither line is away";
    // Placed by hand, since neither pusher can move a piece that shares no line with its target.
    Sprite(4).position = {199, 201};
    // The click is there for its release, which brings on the test whether all pieces are placed;
    // moving the sprite by hand does not.
    Click(3);
    harness->frames(2);
    EXPECT_TRUE(Completed()) << "1.4 from its target is placed";
    EXPECT_EQ(CountSound(*harness, "r7_win"), 1);
}

TEST_F(RotationAround7Test, APushStepBelow0PushesThePieceAwayFromItsTarget) {
    Rotation7Layout layout;
    layout.sprites = {{200, 2, {100, 250}, {200, 250}, 5}, {300, 2, {20, 320}, {}, -27}};
    ASSERT_TRUE(Make(layout));
    ASSERT_EQ(game->m_iStage, 2);
    const engVector at = rotation_around7_fixture::OnScreen(layout, 1);
    PressFrame(*harness, at.x, at.y);
    // The direction is taken from the target, which lies to the right at 200, and the negative
    // step turns it round: 100 - 27 = 73. At 127 from the target the snap distance of 5 plays no
    // part.
    EXPECT_NEAR(Sprite(0).position.x, 73, 0.1f) << "27 along its row, away from its target";
    EXPECT_EQ(Sprite(0).position.y, 250.0f);
}

TEST_F(RotationAround7Test, TheReleaseGivesImage1ToTheSpriteUnderThePointer) {
    Rotation7Layout layout;
    layout.sprites = {{200, 2, {100, 250}, {200, 250}, 30}, {300, 2, {20, 320}, {}, 10}, {400, 2, {80, 320}, {}, 10}};
    ASSERT_TRUE(Make(layout));
    const engVector row = rotation_around7_fixture::OnScreen(layout, 1);
    const engVector column = rotation_around7_fixture::OnScreen(layout, 2);
    PressFrame(*harness, row.x, row.y);
    ASSERT_EQ(Sprite(1).m_nImage, CRotationAround7::kImagePressed);
    // The pointer has to move before the next frame runs, so that the release in that frame finds
    // the column pusher under it and not the row pusher that was pressed.
    harness->input().MoveTo(column.x, column.y);
    harness->frame();  // released over the column pusher
    EXPECT_EQ(Sprite(1).m_nImage, CRotationAround7::kImagePressed) << "the pusher keeps image 3";
    EXPECT_EQ(Sprite(2).m_nImage, CRotationAround7::kImageNormal);
    EXPECT_EQ(game->m_iState, CRotationAround7::kWaiting);
}

TEST_F(RotationAround7Test, TheGoldenTextHoldsPlacesAnglesAndTheStage) {
    ASSERT_TRUE(Make());
    const std::optional<std::string> text = game->SaveState();
    ASSERT_TRUE(text);
    // Per sprite its place and (polar angle, angle); then (stage, 0).
    const std::string zero = PointXml("0", "0");
    // Eight sprites give two vectors each and the stage one more, hence 17. Sprite i has its place
    // at index 2i and its angles at 2i + 1, and the stage comes last at index 16.
    EXPECT_EQ(RawStateText(*text), "<Serialize><eng_vec_array size=\"17\">" + PointXml("100", "100") + zero +
                                       PointXml("150", "100") + zero + PointXml("250", "100") + zero +
                                       PointXml("100", "250") + zero + PointXml("300", "200") + zero +
                                       PointXml("20", "320") + zero + PointXml("80", "320") + zero +
                                       PointXml("400", "400") + zero + PointXml("1", "0") +
                                       "</eng_vec_array></Serialize>");
}

TEST_F(RotationAround7Test, ASaveDuringATurnStoresTheFinishedTurn) {
    ASSERT_TRUE(Make());
    Click(0);
    harness->frames(2);
    ASSERT_EQ(game->m_iState, CRotationAround7::kTurning);
    // Saving changes the running game: it takes the turn to its end first. The text has room for
    // places, angles and the stage but none for a turn under way, so a half-done turn could not be
    // taken up again.
    const std::optional<std::string> text = game->SaveState();
    ASSERT_TRUE(text);
    EXPECT_EQ(game->m_iStage, 2) << "the turn has ended and placed the piece";
    EXPECT_EQ(game->m_iState, CRotationAround7::kWaiting);
    TSerializeEngVectorArray state;
    ASSERT_TRUE(LoadObjectFromXmlString(state, text->c_str()));
    ASSERT_EQ(state.eng_vec_array.size(), 17u);
    const std::vector<engVector>& saved = state.eng_vec_array;
    // The two angles of a pair are separate: the object's own angle changes while its polar angle
    // stays 0, and for the carried piece below it is the other way round.
    ExpectNear(saved[1], {0, kRotation7Quarter}, "the object on its target angle");
    ExpectNear(saved[2], {100, 150}, "the carried piece a quarter turn on");
    ExpectNear(saved[3], {kRotation7Quarter, 0}, "its polar angle");
    ExpectNear(saved[4], {250, 100}, "out of reach");
    ExpectNear(saved[16], {2, 0}, "the stage");
    const MiniGameTexts restoredFrom = harness->save();
    game = dynamic_cast<CRotationAround7*>(harness->restore(restoredFrom));
    ASSERT_TRUE(game);
    EXPECT_EQ(game->m_iStage, 2);
    ExpectNear(Sprite(1).position, {100, 150}, "restored");
    EXPECT_EQ(harness->save(), restoredFrom);
}

TEST_F(RotationAround7Test, ARestoreReadsWhatTheTextHoldsAndRefusesGarbage) {
    ASSERT_TRUE(Make());
    for (const char* bad : {static_cast<const char*>(nullptr), "garbage"}) EXPECT_FALSE(game->LoadState(bad));
    const std::string three = "<Serialize><eng_vec_array size=\"3\">" + PointXml("7", "9") + PointXml("0.5", "1.25") +
                              PointXml("11", "13") + "</eng_vec_array></Serialize>";
    // Three vectors are one and a half sprites. They are read in order until they run out: sprite
    // 0 gets its place and both angles, sprite 1 only its place, and the load still succeeds.
    ASSERT_TRUE(game->LoadState(three.c_str()));
    EXPECT_EQ(Sprite(0).position, (engVector{7, 9}));
    EXPECT_FLOAT_EQ(CRotationAround7::PolarAngle(Sprite(0)), 0.5f);
    EXPECT_FLOAT_EQ(Sprite(0).m_fAngle, 1.25f);
    EXPECT_EQ(Sprite(1).position, (engVector{11, 13}));
    EXPECT_EQ(game->m_iStage, 1) << "no vector left for the stage";
}

TEST_F(RotationAround7Test, ResetReturnsToStage1) {
    ASSERT_TRUE(Make());
    Click(0);
    ASSERT_TRUE(TurnToEnd());
    ASSERT_EQ(game->m_iStage, 2);
    game->Reset();
    EXPECT_EQ(game->m_iStage, 1);
    EXPECT_EQ(Sprite(1).position, (engVector{150, 100}));
    EXPECT_EQ(Sprite(0).m_fAngle, 0.0f);
    // The turn left this at a quarter turn. If the reset put back only the place, the next saved
    // text would differ from that of a new game.
    EXPECT_EQ(CRotationAround7::PolarAngle(Sprite(1)), 0.0f) << "the carried piece's polar angle is saved too";
    EXPECT_EQ(Sprite(0).m_nImage, CRotationAround7::kImageNormal);
}

TEST_F(RotationAround7Test, InputOpensAfterMoreThan700MillisecondsAndAResetKeepsItOpen) {
    ASSERT_TRUE(MakeGame(rotation_around7_fixture::Fixture(layout), 0));
    const engVector at = rotation_around7_fixture::OnScreen(layout, 0);
    // Stages one release by hand: the button is down in the frame before and up when Update runs.
    // The gate's start is written just before that single update, so no frame passes in between
    // and the age is exactly the one asked for.
    auto release = [&](uint32_t since) {
        harness->input().MoveTo(at.x, at.y);
        harness->input().Hold(1, true);
        harness->input().NextFrame();
        harness->input().Hold(1, false);
        game->gateStart = harness->milliseconds() - since;
        game->Update(MiniGameHarness::kFrame);
    };
    // The limit is strict: at 700 the release is ignored, and one millisecond more lets the same
    // release start the turn.
    release(700);
    EXPECT_EQ(game->m_iState, CRotationAround7::kWaiting) << "exactly 700 ms";
    release(701);
    EXPECT_EQ(game->m_iState, CRotationAround7::kTurning) << "701 ms";
    game->Reset();
    ASSERT_EQ(game->m_iState, CRotationAround7::kWaiting);
    // An age of 0 would be far too early for a closed gate, so a turn that starts here shows that
    // the gate, once open, does not go by the clock again.
    release(0);
    EXPECT_EQ(game->m_iState, CRotationAround7::kTurning) << "the reset started the clock, the gate stays open";
}

TEST_F(RotationAround7Test, OnlyTheCurrentStageIsDrawnAndHit) {
    ASSERT_TRUE(Make());
    auto draws = harness->drawn([&] { game->Render(); });
    // Places are upper left corners here, moved by (300, 200) on screen: the object at (100, 100)
    // is drawn from (400, 300), the row pusher at (20, 320) from (320, 520).
    EXPECT_TRUE(DrawnQuadAt(draws, 400, 300, 440, 340)) << "the turning object";
    EXPECT_FALSE(DrawnQuadAt(draws, 320, 520, 352, 552)) << "a pusher of stage 2";
    EXPECT_FALSE(DrawnQuadAt(draws, 700, 600, 730, 630)) << "the sprite of no stage";
    // Hit testing must follow the stage as drawing does, or a click on an empty spot would work a
    // pusher that the player cannot see.
    Click(5);  // the row pusher, not in play yet
    EXPECT_EQ(Sprite(5).m_nImage == CRotationAround7::kImagePressed, false);
    Click(0);
    ASSERT_TRUE(TurnToEnd());
    draws = harness->drawn([&] { game->Render(); });
    EXPECT_TRUE(DrawnQuadAt(draws, 320, 520, 352, 552));
    EXPECT_FALSE(DrawnQuadAt(draws, 400, 300, 440, 340)) << "stage 1 is gone";
    EXPECT_FALSE(DrawnQuadAt(draws, 700, 600, 730, 630));
}

}  // namespace
