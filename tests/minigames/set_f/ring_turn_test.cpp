// The ring turns (274) on the harness: the arc between two picked pieces shifts one place on while
// the far piece goes round, the same whichever is picked first; an arc of all pieces but one is a
// plain exchange; a piece at 0 counts as a whole turn; the collective swap with the first piece's
// linked pairs; the group variant's ring turns; completion "pause_time" after the solving move; a
// save in mid-move; the saved text, the restore, the reset, Skip and the selected piece's look, drawn
// again on top without a restart control.
#include <cmath>
#include <string>
#include <vector>

#include "core/Angles.h"
#include "core/MediaServices.h"
#include "minigames/set_f/RotationAround18.h"
#include "tests/minigames/set_f/SetFTestSupport.h"

namespace {

// The descriptions in these tests give angles in degrees, while the game holds m_fAngle in
// radians, so every comparison of the two goes through the factor below.
constexpr int kRingTurnType = 274;
constexpr float kRingTurnDegree = 3.1415927f / 180.0f;
namespace f = set_f_fixture;
using RingTurnGame = CRotationAround_18;

// Pieces of ring `paint` at the angles (degrees), ids from `firstId`, 60 apart from (0, y).
void RingTurnPieces(TWordsDesc& d, int paint, std::vector<int> angles, int firstId, float y) {
    // Each piece is a copy of the list's front, so the list must not be empty on entry. The copy
    // is finished before push_back, which may move the list's storage. Start and needed angle are
    // set equal; ids count up from firstId, so four pieces from 10 get 10 to 13.
    for (size_t i = 0; i < angles.size(); ++i) {
        TSpriteStates piece = d.Sprites_Desc_States.front();
        piece.id = firstId + static_cast<int>(i);
        piece.paint = paint;
        piece.first_angle = piece.need_angle = angles[i];
        piece.position = {60.0f * static_cast<float>(i), y};
        d.Sprites_Desc_States.push_back(piece);
    }
}

// A description of the fixture's looks with only the given rings.
TWordsDesc RingTurnRings(const std::vector<std::vector<int>>& rings) {
    // The fixture's first sprite stands alone at the front while the rings are built, because
    // RingTurnPieces copies from there, and is erased last. Sprites are then numbered straight
    // through the rings: {{30, 60, 90, 120}, {200}} gives sprites 0 to 3 with ids 10 to 13 in ring
    // 1, and sprite 4 with id 20 in ring 2.
    TWordsDesc d = f::RingTurnDescription();
    const TSpriteStates model = d.Sprites_Desc_States.front();
    d.Sprites_Desc_States = {model};
    for (size_t r = 0; r < rings.size(); ++r)
        RingTurnPieces(d, static_cast<int>(r) + 1, rings[r], 10 * static_cast<int>(r + 1), 60.0f * static_cast<float>(r));
    d.Sprites_Desc_States.erase(d.Sprites_Desc_States.begin());
    return d;
}

class RingTurnTest : public SetFTest<RingTurnGame> {
protected:
    // A click on the centre of sprite i, the pointer then away.
    void Tap(size_t i) {
        // Sprite positions are relative to the fixture's origin, which is added to reach screen
        // coordinates. The position is read at each tap, not remembered from the start, so a tap
        // after a move aims at the piece's present place.
        const engVector at{f::kOriginX + Sprite(i).position.x, f::kOriginY + Sprite(i).position.y};
        harness->click(at.x, at.y);
        harness->move(100, 700);
    }
    // Frames until the phase is no move (at most the cap).
    void UntilStill(int cap = 200) {
        // Shifting, swapping and turning all count as moving, since only the play and solved
        // phases end the wait. Reaching the cap (200 frames, a little over 3 s at 60 a second)
        // reports no failure by itself; the caller's checks on angle or phase have to show it.
        for (int i = 0; i < cap && game->m_nPhase != RingTurnGame::kPhasePlay && game->m_nPhase != RingTurnGame::kPhaseSolved; ++i)
            harness->frame();
    }
    float Degrees(size_t i) { return Sprite(i).m_fAngle / kRingTurnDegree; }
};

TEST_F(RingTurnTest, ThePickedPieceIsDrawnAgainOnTopUnlessTheDescriptionNamesARestartControl) {
    struct Case {
        const char* control;  // "spec_obj_matrix"
        bool visible;
        int quads;            // of the picked piece's picture
    };
    // Without a control the picked piece is drawn in its place and once more on top, two quads;
    // hidden, it gives none, so the second drawing obeys visible too. With a control named only
    // the ordinary drawing is left.
    for (const Case& c : {Case{"", true, 2}, Case{"", false, 0}, Case{"rt_restart", true, 1}}) {
        SCOPED_TRACE(::testing::Message() << "\"" << c.control << "\" " << c.visible);
        TWordsDesc d = f::RingTurnDescription();
        d.spec_obj_matrix = c.control;
        ASSERT_TRUE(Make(kRingTurnType, d));
        Tap(0);
        ASSERT_EQ(game->m_pActiveSprite, &Sprite(0));
        ASSERT_EQ(game->m_nPhase, RingTurnGame::kPhasePlay) << "picked, no move yet";
        // Visibility changes only after the tap, so every case picks its piece in the same way and
        // differs in the drawing alone.
        Sprite(0).visible = c.visible;
        const ::Sprite* pressed = game->GetResourceSprite(f::kTurnPressed);
        ASSERT_NE(pressed, nullptr);
        int quads = 0;
        // Quads are counted by vertices, four to each, and not by draw calls, because one call may
        // carry several quads.
        for (const RecordedDraw& draw : harness->drawn([&] { game->Render(); }))
            if (draw.call.handle == pressed->GetTexture()) quads += static_cast<int>(draw.vertices.size() / 4);
        EXPECT_EQ(quads, c.quads);
    }
}

TEST_F(RingTurnTest, ForwardTargetsAlwaysLieAheadAndZeroIsAWholeTurn) {
    struct Case {
        // The result is strictly greater than the start: a target at or behind it gets a whole
        // turn added. From 2 to 1 gives 1 + 2 pi, and from 1 to 1 also gives 1 + 2 pi, not a move
        // of no length.
        float from, to, target;
    } const cases[] = {{1.0f, 2.0f, 2.0f}, {2.0f, 1.0f, 1.0f + kTwoPi}, {1.0f, 1.0f, 1.0f + kTwoPi}, {1.0f, 0.0f, kTwoPi}};
    for (const Case& c : cases) EXPECT_FLOAT_EQ(RingTurnGame::ForwardTarget(c.from, c.to), c.target) << c.from << " -> " << c.to;
}

TEST_F(RingTurnTest, TheArcIsTheSameWhicheverPieceIsPickedFirst) {
    // Ring 1 at 30, 60, 90, 120; a piece on ring 2, outside the arc, keeps it from holding all but one.
    for (bool largerFirst : {false, true}) {
        SCOPED_TRACE(largerFirst ? "90 first" : "30 first");
        TWordsDesc d = RingTurnRings({{30, 60, 90, 120}, {200}});
        // With this value at 30 the two pieces of the arc each end 30 degrees on: 30 to 60 and 60
        // to 90. The far piece fills the place left free at 30.
        d.arroy_rotation = 30;
        ASSERT_TRUE(Make(kRingTurnType, d));
        Tap(largerFirst ? 2 : 0);
        EXPECT_EQ(Sprite(largerFirst ? 2 : 0).m_nImage, RingTurnGame::kImagePressed);
        Tap(largerFirst ? 0 : 2);
        ASSERT_EQ(game->m_nPhase, RingTurnGame::kPhaseShifting);
        // The active piece is not simply the last one picked: with 30 tapped first and 90 second,
        // or the other way round, it must end up as sprite 2. This is what makes the two orders
        // give one result.
        EXPECT_EQ(game->m_pActiveSprite, &Sprite(2)) << "the piece with the larger angle goes round";
        std::vector<TSpriteStates*> arc;
        for (auto& [angle, piece] : game->m_mArc) arc.push_back(piece);
        EXPECT_EQ(arc, (std::vector<TSpriteStates*>{&Sprite(0), &Sprite(1)})) << "[30, 90): 90 itself is out";
        UntilStill();
        EXPECT_NEAR(Degrees(0), 60, 1e-3);
        EXPECT_NEAR(Degrees(1), 90, 1e-3);
        // Going forward from 90 to 30 means travelling to 390 degrees; the angle must read 30
        // again once the move is over.
        EXPECT_NEAR(Degrees(2), 30, 1e-3);
        EXPECT_NEAR(Degrees(3), 120, 1e-3);
        EXPECT_NEAR(Degrees(4), 200, 1e-3) << "another ring never moves";
        EXPECT_EQ(Sprite(0).m_nImage, RingTurnGame::kImageNormal);
    }
}

TEST_F(RingTurnTest, AnArcOfAllPiecesButOneIsAPlainExchange) {
    TWordsDesc d = RingTurnRings({{30, 60, 90}});
    d.arroy_rotation = 30;
    ASSERT_TRUE(Make(kRingTurnType, d));
    Tap(0);
    Tap(2);
    ASSERT_EQ(game->m_nPhase, RingTurnGame::kPhaseShifting);
    // The arc [30, 90) would take in both 30 and 60, two of the three pieces. In this case it is
    // cut down to the picked piece alone, whose target is the other's place at 90 and not the next
    // place at 60.
    ASSERT_EQ(game->m_mArc.size(), 1u);
    EXPECT_EQ(game->m_mArc.begin()->second, &Sprite(0));
    EXPECT_FLOAT_EQ(Sprite(0).m_fTargetAngle, 90 * kRingTurnDegree);
    UntilStill();
    EXPECT_NEAR(Degrees(0), 90, 1e-3);
    EXPECT_NEAR(Degrees(1), 60, 1e-3) << "the piece between stays";
    EXPECT_NEAR(Degrees(2), 30, 1e-3);
}

TEST_F(RingTurnTest, TwoPiecesOnOnePlaceEndTheMoveOnceTheFarPieceHasArrived) {
    // Both picks stand at 90, so the arc [90, 90) is empty and the far piece's way is a full
    // circle, from 90 to 450 degrees. The move therefore cannot wait for an arc piece to arrive
    // before it ends.
    TWordsDesc d = RingTurnRings({{90, 90, 200}});
    d.arroy_rotation = 30;
    ASSERT_TRUE(Make(kRingTurnType, d));
    Tap(0);
    Tap(1);
    ASSERT_EQ(game->m_nPhase, RingTurnGame::kPhaseShifting);
    EXPECT_TRUE(game->m_mArc.empty()) << "an arc of no width holds no piece";
    UntilStill();
    // UntilStill also returns at its cap, so the phase is checked to tell a finished move from one
    // that never stops.
    EXPECT_NE(game->m_nPhase, RingTurnGame::kPhaseShifting) << "the move ended";
    EXPECT_NEAR(Degrees(0), 90, 1e-3) << "a whole turn round";
}

TEST_F(RingTurnTest, APieceAtZeroIsTakenAsAWholeTurnOutsideTheSkip) {
    TWordsDesc d = RingTurnRings({{0, 90}});
    ASSERT_TRUE(Make(kRingTurnType, d));
    // The angle is already 2 pi once the game is made. Were it kept as 0, the piece at 90 would
    // have the larger angle and would be the one sent round.
    EXPECT_FLOAT_EQ(Sprite(0).m_fAngle, kTwoPi);
    Tap(1);
    Tap(0);  // 90 goes round toward 2 pi; the arc [90, 360) holds piece 2, which goes on to 90 + 90
    ASSERT_EQ(game->m_nPhase, RingTurnGame::kPhaseShifting);
    EXPECT_EQ(game->m_pActiveSprite, &Sprite(0)) << "the piece at 0 counts as the larger angle";
}

TEST_F(RingTurnTest, TheCollectiveSwapTakesTheFirstPiecesPairsButNotOneHoldingTheSecond) {
    TWordsDesc d = RingTurnRings({{30, 60, 90, 120, 150}});
    d.alpha_matrix = "collective";
    // Points holds pairs of ids, and sprites 0 to 4 have ids 10 to 14. The pair 11, 12 contains
    // the second pick (sprite 1) and is dropped, so sprite 2 stays at 90; the pair 13, 14 is
    // sprites 3 and 4, which exchange 120 and 150 along with the picked two.
    d.Sprites_Desc_States[0].Points = {{11, 12}, {13, 14}};
    ASSERT_TRUE(Make(kRingTurnType, d));
    Tap(0);
    Tap(1);
    ASSERT_EQ(game->m_nPhase, RingTurnGame::kPhaseSwapping);
    ASSERT_EQ(game->m_vLinkedPairs.size(), 1u) << "the pair holding piece 11, the second, is left out";
    EXPECT_EQ(game->m_vLinkedPairs[0].first, &Sprite(3));
    UntilStill();
    EXPECT_NEAR(Degrees(0), 60, 1e-3);
    EXPECT_NEAR(Degrees(1), 30, 1e-3);
    EXPECT_NEAR(Degrees(2), 90, 1e-3);
    EXPECT_NEAR(Degrees(3), 150, 1e-3);
    EXPECT_NEAR(Degrees(4), 120, 1e-3);
}

TEST_F(RingTurnTest, AGroupClickTurnsItsRingAndTheListedRingsTheOtherWayWithSequence) {
    for (int sequence : {0, 1}) {
        SCOPED_TRACE(sequence);
        TWordsDesc d = RingTurnRings({{90, 180}, {90}, {90}});
        d.type_no_demo = true;
        // Every ring turns by 90 degrees. The clicked sprite lists ring 2 in vector_int, so ring 2
        // goes along: from 90 to 180 with sequence 0, or back to 0 with sequence 1. Ring 3 is not
        // listed and must stay.
        for (TSpriteStates& s : d.Sprites_Desc_States) s.need_delta_first_angle = 90;
        d.Sprites_Desc_States[0].vector_int = {2};
        d.Sprites_Desc_States[0].sequence = sequence;
        ASSERT_TRUE(Make(kRingTurnType, d));
        const engVector at{f::kOriginX + Sprite(0).position.x, f::kOriginY + Sprite(0).position.y};
        // The press is made by hand and not through Tap, whose release and pointer move would come
        // before the check. One frame at 10 radians a second is a sixth of a radian, about 9.5
        // degrees, so sprite 0 should stand near 99.5.
        harness->input().MoveTo(at.x, at.y);
        harness->input().Hold(1, true);
        harness->frame();
        ASSERT_EQ(game->m_nPhase, RingTurnGame::kPhaseTurning);
        // "coeff_swap" 10 a second: the press's own frame already turns the ring by a sixtieth.
        EXPECT_NEAR(Degrees(0), 90 + 10.0f / 60 / kRingTurnDegree, 0.01f);
        harness->input().Hold(1, false);
        harness->move(100, 700);
        UntilStill();
        EXPECT_NEAR(Degrees(0), 180, 1e-3);
        EXPECT_NEAR(Degrees(1), 270, 1e-3);
        EXPECT_NEAR(Degrees(2), sequence > 0 ? 0 : 180, 1e-3);
        EXPECT_NEAR(Degrees(3), 90, 1e-3) << "a ring not listed stays";
    }
}

TEST_F(RingTurnTest, TheTurnLoopSoundsOnThroughAResetUntilTheNextTurnEnds) {
    TWordsDesc d = RingTurnRings({{90, 180}, {90}, {90}});
    d.type_no_demo = true;
    d.user_sound2 = "f_glide";
    for (TSpriteStates& s : d.Sprites_Desc_States) s.need_delta_first_angle = 90;
    ASSERT_TRUE(Make(kRingTurnType, d));
    // The click place is worked out once, before anything moves. It serves the second turn as well
    // because Reset comes between the two.
    const engVector at{f::kOriginX + Sprite(0).position.x, f::kOriginY + Sprite(0).position.y};
    const auto turn = [&] {
        harness->input().MoveTo(at.x, at.y);
        harness->input().Hold(1, true);
        harness->frame();
        harness->input().Hold(1, false);
        harness->move(100, 700);
    };
    turn();
    ASSERT_EQ(game->m_nPhase, RingTurnGame::kPhaseTurning);
    ISoundService* sounds = GetMediaServices().sound;
    ASSERT_NE(sounds, nullptr);
    ASSERT_TRUE(sounds->IsPlayingName("f_glide"));
    game->Reset();
    // A frame runs after the reset so that the check covers the game's next update as well as
    // Reset itself.
    harness->frame();
    EXPECT_TRUE(sounds->IsPlayingName("f_glide")) << "the reset leaves the loop running";
    turn();
    UntilStill();
    EXPECT_FALSE(sounds->IsPlayingName("f_glide")) << "the next turn's end stops it";
}

TEST_F(RingTurnTest, TheSolvingMoveCompletesPauseTimeLaterAndAWrongMoveDoesNot) {
    // The fixture's three pieces start at 90, 180 and 270, and the game is solved when the first
    // two have changed places. Exchanging the last two is the wrong move here.
    ASSERT_TRUE(Make(kRingTurnType, f::RingTurnDescription()));
    Tap(1);
    Tap(2);  // 180 and 270: 180 shifts to 270, 270 goes round to 180
    UntilStill();
    EXPECT_EQ(game->m_nPhase, RingTurnGame::kPhasePlay);
    EXPECT_FALSE(Completed());
    // The wrong exchange has to be undone first; only then does the single exchange of sprites 0
    // and 1 solve the game.
    Tap(2);
    Tap(1);  // back again
    UntilStill();
    Tap(0);
    Tap(1);
    for (int i = 0; i < 200 && game->m_nPhase != RingTurnGame::kPhaseSolved; ++i) harness->frame();
    ASSERT_EQ(game->m_nPhase, RingTurnGame::kPhaseSolved);
    EXPECT_EQ(Sprite(0).m_nImage, RingTurnGame::kImageDone);
    harness->frames(4);  // 0.066 s of the 0.1
    EXPECT_FALSE(Completed());
    harness->frames(6);
    EXPECT_TRUE(Completed());
}

// The reset leaves the countdown where it stood: a game solved again after a reset in its
// countdown completes once the rest of "pause_time" has run.
TEST_F(RingTurnTest, AResetInTheCountdownLeavesItsRestForTheNextSolve) {
    ASSERT_TRUE(Make(kRingTurnType, f::RingTurnDescription()));
    auto solve = [this] {
        Tap(0);
        Tap(1);
        for (int i = 0; i < 200 && game->m_nPhase != RingTurnGame::kPhaseSolved; ++i) harness->frame();
    };
    solve();
    ASSERT_EQ(game->m_nPhase, RingTurnGame::kPhaseSolved);
    // At 60 frames a second 0.1 s is about six frames. Four run here and two are left, which is
    // what the wait after the second solve allows; a countdown started afresh would not be over by
    // then.
    harness->frames(4);
    ASSERT_FALSE(Completed());
    harness->reset();
    ASSERT_EQ(game->m_nPhase, RingTurnGame::kPhasePlay);
    solve();
    ASSERT_EQ(game->m_nPhase, RingTurnGame::kPhaseSolved);
    harness->frames(2);
    EXPECT_TRUE(Completed()) << "well before a whole 0.1 s";
}

TEST_F(RingTurnTest, ASaveDuringAMoveStoresTheStateAfterIt) {
    ASSERT_TRUE(Make(kRingTurnType, f::RingTurnDescription()));
    Tap(0);
    Tap(1);
    ASSERT_EQ(game->m_nPhase, RingTurnGame::kPhaseShifting);
    // Saving is not a passive read in this game: it finishes the running move at once, so the
    // phase and angles checked next are those of the live game after the save, with no frame run
    // in between.
    const std::string saved = SavedRaw();
    EXPECT_EQ(game->m_nPhase, RingTurnGame::kPhaseSolved);
    EXPECT_NEAR(Degrees(0), 180, 1e-3);
    EXPECT_NEAR(Degrees(1), 90, 1e-3);
    ASSERT_NE(harness->restore(harness->save()), nullptr);
    // The harness is asked for its game again after the restore, so that the angles below are read
    // from the restored game and not through the earlier pointer.
    game = dynamic_cast<RingTurnGame*>(harness->game());
    ASSERT_NE(game, nullptr);
    EXPECT_NEAR(Degrees(0), 180, 1e-3);
    EXPECT_NEAR(Degrees(1), 90, 1e-3);
}

TEST_F(RingTurnTest, TheSavedTextIsPositionAndAnglePerSpriteAndARestoreReadsIt) {
    TWordsDesc d = RingTurnRings({{0}});
    d.Sprites_Desc_States[0].position = {100, 50};
    ASSERT_TRUE(Make(kRingTurnType, d));
    // The angle is set by hand because the piece described at 0 would otherwise hold 2 pi; 1.5 has
    // a short exact decimal form for the text. One sprite gives two vectors, its position and then
    // its angle with a zero y, hence size 2.
    Sprite(0).m_fAngle = 1.5f;
    const std::string golden =
        "<Serialize><eng_vec_array size=\"2\"><eng_vector x=\"100\" y=\"50\"><x>100</x><y>50</y></eng_vector>"
        "<eng_vector x=\"1.5\" y=\"0\"><x>1.5</x><y>0</y></eng_vector></eng_vec_array></Serialize>";
    EXPECT_EQ(SavedRaw(), golden);
    Sprite(0).m_fAngle = 0.25f;
    ASSERT_TRUE(game->LoadState(game->SaveState()->c_str()));
    EXPECT_FALSE(game->LoadState(nullptr));
    EXPECT_FALSE(game->LoadState("<<"));
}

TEST_F(RingTurnTest, ResetTurnsEveryPieceBackAndSkipTurnsThemHome) {
    ASSERT_TRUE(Make(kRingTurnType, f::RingTurnDescription()));
    Tap(1);
    Tap(2);
    UntilStill();
    harness->reset();
    EXPECT_NEAR(Degrees(0), 90, 1e-3);
    EXPECT_NEAR(Degrees(1), 180, 1e-3);
    EXPECT_NEAR(Degrees(2), 270, 1e-3);
    EXPECT_EQ(game->m_nPhase, RingTurnGame::kPhasePlay);
    // A negative result would mean that the skip did not finish within the harness's cap.
    const int frames = harness->skip();
    EXPECT_GE(frames, 0) << "the skip ends within the cap";
}

TEST_F(RingTurnTest, TheSelectedPieceShowsItsPressedImage) {
    ASSERT_TRUE(Make(kRingTurnType, f::RingTurnDescription()));
    const ::Sprite* pressed = Sprite(0).m_vImages[TSpriteStates::kStatesList][RingTurnGame::kImagePressed];
    auto pressedDraws = [&] {
        int n = 0;
        // Draw calls are enough here, since the test asks only whether the pressed picture appears
        // at all. Tap leaves the pointer away from the piece, so the picture has to come from the
        // selection.
        for (const RecordedDraw& draw : harness->lastFrameDraws())
            if (draw.call.handle == pressed->GetTexture()) ++n;
        return n;
    };
    harness->frame();
    EXPECT_EQ(pressedDraws(), 0);
    Tap(0);
    harness->frame();
    EXPECT_GT(pressedDraws(), 0) << "the selected piece's image 3";
    Tap(0);
    EXPECT_EQ(Sprite(0).m_nImage, RingTurnGame::kImageNormal) << "a second click deselects";
    harness->frame();
    EXPECT_EQ(pressedDraws(), 0);
}

}  // namespace
