// Rotation alignment and placement (278) on the harness: the press turns the button at 3 radians a
// second and lights the target, the piece carried onto it is placed and the game won after the
// pause; the refusals (an unlit target, the wrong kind, a miss: the piece glides home; a disabled
// button; a placed piece); a target without conditions; the conditions' angles across 0; the hover
// of a lit sprite; the rotation-only win and a click in the frame that finds it; reset, skip, a
// replay step naming no button and a replay ending under the pointer.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "minigames/set_e/RotationAround19.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "tests/minigames/harness/fixtures/RotationAround19Fixture.h"
#include "tests/minigames/set_e/SetETestSupport.h"

namespace {

namespace align = rotation_around19_fixture;
constexpr int kAlignType = 278;
// A quarter turn, 90 degrees, in radians. The sprites' angles are in radians, while the conditions
// ("20:90") and first_angle are in degrees.
constexpr float kAlignQuarter = 1.5707964f;

// Two ways of naming a sprite meet here: At takes its index in the description's list, while
// conditions and the replay list name it by id, such as 20 for the button and 40 for the piece.
class RotationAround19Test : public SetEGameTest<CRotationAround_19> {
protected:
    // The edit changes the description before the game is built from it, so the game sees the
    // changed values from its first frame.
    CRotationAround_19* Make(const std::function<void(TWordsDesc&)>& edit = {}) {
        if (!MakeGame(kAlignType, align::Fixture(edit))) return nullptr;
        UntilGateOpen();
        harness->frames(2);
        return game;
    }
    // The reference points into the sprite list, so it holds only while no sprite is added or
    // removed.
    TSpriteStates& At(int index) { return game->words.Sprites_Desc_States.at(index); }
    void ClickField(const engVector& field) {
        const engVector at = align::OnScreen(field);
        harness->click(at.x, at.y);
    }
    // A quarter turn at 3 radians a second takes 1.5708 / 3 = 0.52 s, about 32 frames; forty leave
    // room for the turn to end and the target to light.
    void TurnButton() {
        ClickField(align::kButtonAt);
        harness->frames(40);
    }
    // The piece is carried between two clicks, not dragged: the first lifts it, the second drops
    // it. The frame between them lets it follow the pointer to the new place.
    void Carry(const engVector& to) {
        ClickField(align::kPieceAt);
        const engVector at = align::OnScreen(to);
        harness->move(at.x, at.y);
        harness->frame();
        harness->click(at.x, at.y);
    }
};

TEST_F(RotationAround19Test, TheTurnLightsTheTargetThePieceIsPlacedAndTheGameWonAfterThePause) {
    ASSERT_TRUE(Make());
    ClickField(align::kButtonAt);
    EXPECT_EQ(game->m_nState, CRotationAround_19::kTurning);
    EXPECT_EQ(CountSound(*harness, "rt_move"), 1);
    harness->frames(8);  // nine frames of the turn at 3 rad/s
    // Nine frames of 3/60 make 0.45 radians; the tolerance is one frame's turn.
    EXPECT_NEAR(At(align::kButton).m_fAngle, 9 * 3.0f / 60.0f, 0.05f);
    // 39 frames would make 1.95 radians, so the exact quarter below shows that the turn is cut at
    // its end.
    harness->frames(30);
    EXPECT_EQ(game->m_nState, CRotationAround_19::kIdle);
    EXPECT_NEAR(At(align::kButton).m_fAngle, kAlignQuarter, 1e-4f);
    EXPECT_EQ(At(align::kTarget).m_nImage, CRotationAround_19::kImageLit);
    EXPECT_EQ(CountSound(*harness, "rt_lit"), 1);
    const std::vector<RecordedDraw> lit = harness->drawn([this] { game->Render(); });
    EXPECT_EQ(QuadsOfPicture(lit, game->GetResourceSprite("rt_target_lit")), 1) << "the lit target drawn";
    // Dropped about 7 units off the centre; the position checked below is the target's own, so the
    // piece was moved onto it.
    Carry(align::kTargetAt + engVector{6, 4});
    EXPECT_TRUE(At(align::kPiece).accept_good_state);
    EXPECT_TRUE(At(align::kTarget).accept_good_state);
    // On a button this flag means disabled, so placing the piece also locks the button that lit
    // its target.
    EXPECT_TRUE(At(align::kButton).accept_good_state) << "the sprite its condition names";
    EXPECT_EQ(At(align::kPiece).position, align::kTargetAt);
    EXPECT_EQ(CountSound(*harness, "rt_lift"), 1);
    EXPECT_EQ(CountSound(*harness, "rt_placed"), 1);
    // The drop itself does not set the won state; a following frame finds the win.
    harness->frame();
    EXPECT_EQ(game->m_nState, CRotationAround_19::kWon);
    harness->frames(9);  // about 0.15 s of the 0.2 s pause
    EXPECT_FALSE(game->completeFlag);
    EXPECT_GE(FramesUntilClosed(*harness, 120), 0);
}

TEST_F(RotationAround19Test, AMissedOrRefusedDropGlidesHome) {
    // `kind` is written to the piece's `sequence`, where 1 fits the target and 2 does not. The
    // first and last cases carry the right kind, so only the unlit target or the place can refuse
    // them.
    struct Drop {
        const char* what;
        bool turnFirst;
        int kind;
        engVector to;
    };
    const Drop drops[] = {
        {"the target unlit", false, 1, align::kTargetAt},
        {"a piece of another kind", true, 2, align::kTargetAt},
        {"beside every target", true, 1, {400, 100}},
    };
    for (const Drop& d : drops) {
        SCOPED_TRACE(d.what);
        ASSERT_TRUE(Make([&](TWordsDesc& desc) { desc.Sprites_Desc_States[align::kPiece].sequence = d.kind; }));
        if (d.turnFirst) TurnButton();
        Carry(d.to);
        EXPECT_EQ(game->m_nState, CRotationAround_19::kReturning);
        // Each Make starts the sound counts anew, so one is expected on every pass.
        EXPECT_EQ(CountSound(*harness, "rt_missed"), 1);
        EXPECT_FALSE(At(align::kTarget).accept_good_state);
        // 10 x 333 units a second: about 55 a frame toward home.
        const float before = (At(align::kPiece).position - align::kPieceAt).Length();
        harness->frame();
        const float after = (At(align::kPiece).position - align::kPieceAt).Length();
        // The distance home must shrink by 3333 / 60 = 55.6 units, which holds only while the
        // piece is more than one frame's step away.
        EXPECT_NEAR(before - after, 3333.0f / 60.0f, 3.0f);
        // Ten more frames cover up to about 555 units, and the piece stops exactly at home instead
        // of overshooting.
        harness->frames(10);
        EXPECT_EQ(At(align::kPiece).position, align::kPieceAt);
        EXPECT_EQ(game->m_nState, CRotationAround_19::kIdle);
        EXPECT_FALSE(Completed());
    }
}

TEST_F(RotationAround19Test, ADisabledButtonAndAPlacedPieceRefuse) {
    ASSERT_TRUE(Make([](TWordsDesc& d) { d.Sprites_Desc_States[align::kButton].accept_good_state = true; }));
    ClickField(align::kButtonAt);
    harness->frames(3);
    EXPECT_EQ(game->m_nState, CRotationAround_19::kIdle);
    EXPECT_EQ(At(align::kButton).m_fAngle, 0.0f);
    EXPECT_EQ(CountSound(*harness, "rt_move"), 0);
    // A second target keeps the game open once the first is filled.
    ASSERT_TRUE(Make([](TWordsDesc& d) {
        TSpriteStates other = d.Sprites_Desc_States[align::kTarget];
        other.id = 31;
        other.position = {400, 100};
        d.Sprites_Desc_States.push_back(other);
    }));
    TurnButton();
    Carry(align::kTargetAt);
    ASSERT_TRUE(At(align::kPiece).accept_good_state);
    // The placed piece now lies where the target is, so this click lands on it. The lift sound
    // stays at one, from the first carry.
    ClickField(align::kTargetAt);
    harness->frames(2);
    EXPECT_EQ(game->m_nState, CRotationAround_19::kIdle) << "the placed piece is not picked up";
    EXPECT_EQ(CountSound(*harness, "rt_lift"), 1);
    EXPECT_FALSE(Completed());
}

TEST_F(RotationAround19Test, ATargetWithoutConditionsTakesAnyPieceOfItsKindAndNeverLights) {
    ASSERT_TRUE(Make([](TWordsDesc& d) { d.Sprites_Desc_States[align::kTarget].need_states.clear(); }));
    harness->frames(3);
    EXPECT_NE(At(align::kTarget).m_nImage, CRotationAround_19::kImageLit);
    // An empty condition holds, so the piece is accepted without turning the button, but it does
    // not light the target.
    EXPECT_TRUE(game->ConditionsHold(""));
    Carry(align::kTargetAt);
    EXPECT_TRUE(At(align::kPiece).accept_good_state);
    EXPECT_NE(At(align::kTarget).m_nImage, CRotationAround_19::kImageLit);
    EXPECT_EQ(CountSound(*harness, "rt_lit"), 0);
}

TEST_F(RotationAround19Test, ConditionsHoldWithinEightHundredthsOfARadianAcrossZero) {
    ASSERT_TRUE(Make());
    struct Angle {
        float angle;
        const char* condition;
        bool holds;
    };
    // An angle under 0.08 radians is raised by a full turn before comparing. 0.05 becomes 6.333
    // against 359 degrees, 6.266: they differ by 0.067 and hold. For 6.27 against 1 degree the
    // condition is raised to 6.301, a difference of 0.031. The pair 0.079 and 0.081 stands on
    // either side of the limit. Conditions joined by "|" must all hold, and one naming no sprite
    // fails the whole list.
    const Angle cases[] = {
        {0.05f, "20:359", true},        // both sides raised by 2 pi below 0.08
        {6.27f, "20:1", true},
        {0.1f, "20:359", false},        // 0.1 is not raised
        {kAlignQuarter + 0.079f, "20:90", true},
        {kAlignQuarter + 0.081f, "20:90", false},
        {kAlignQuarter, "20:90|99:0", false},  // a condition naming no sprite
        {kAlignQuarter, "20:90|30:0", true},
    };
    for (const Angle& c : cases) {
        SCOPED_TRACE(c.condition + std::string(" at ") + std::to_string(c.angle));
        // Written directly and tested without a frame, so no turn is needed to reach the angle.
        At(align::kButton).m_fAngle = c.angle;
        EXPECT_EQ(game->ConditionsHold(c.condition), c.holds);
    }
}

TEST_F(RotationAround19Test, HoveringALitSpriteShowsFourAndLeavingItFive) {
    ASSERT_TRUE(Make([](TWordsDesc& d) {
        // The button's condition names the button itself, so its own quarter turn lights it. The
        // place of a name in States is the image number: 4 is the lit hover, 5 the lit look.
        d.Sprites_Desc_States[align::kButton].need_states = "20:90";
        d.Sprites_Desc_States[align::kButton].States = {"rt_target", "rt_target", "rt_target_hover", "rt_target",
                                                      "rt_target_lit_hover", "rt_target_lit"};
    }));
    TurnButton();
    const engVector on = align::OnScreen(align::kButtonAt);
    harness->move(on.x, on.y);
    harness->frames(2);
    EXPECT_EQ(At(align::kButton).m_nImage, CRotationAround_19::kImageLitHover);
    harness->move(100, 700);
    harness->frames(2);
    EXPECT_EQ(At(align::kButton).m_nImage, CRotationAround_19::kImageLit);
}

TEST_F(RotationAround19Test, WithTypeNoDemoEveryLitTargetWins) {
    ASSERT_TRUE(Make([](TWordsDesc& d) { d.type_no_demo = true; }));
    // Before the turn the target is unlit. Afterwards the game is won although the piece was never
    // moved, since in this mode lit targets are enough.
    EXPECT_FALSE(game->IsWon());
    TurnButton();
    EXPECT_TRUE(game->IsWon());
    EXPECT_GE(FramesUntilClosed(*harness, 120), 0);
}

TEST_F(RotationAround19Test, AClickInTheFrameThatFindsTheWinStillPressesItsButton) {
    ASSERT_TRUE(Make([](TWordsDesc& d) { d.type_no_demo = true; }));
    ClickField(align::kButtonAt);
    // Stops at the first idle state. Running a fixed number of frames would let the game find the
    // win before the click.
    for (int i = 0; i < 60 && game->m_nState != CRotationAround_19::kIdle; ++i) harness->frame();
    ASSERT_EQ(game->m_nState, CRotationAround_19::kIdle) << "the turn has ended; the next idle frame finds the win";
    ASSERT_TRUE(game->IsWon());
    const engVector at = align::OnScreen(align::kButtonAt);
    // One frame does both: the win is set first, then the press starts a turn and overwrites that
    // state. Handled the other way round, the frame would not end in kTurning.
    PressFrame(*harness, at.x, at.y);
    EXPECT_EQ(game->m_nState, CRotationAround_19::kTurning) << "won, then the click on the button in that frame";
}

TEST_F(RotationAround19Test, ResetTurnsToFirstAngleInDegreesAndTheSkipPlaysItsPresses) {
    ASSERT_TRUE(Make([](TWordsDesc& d) { d.Sprites_Desc_States[align::kButton].first_angle = 90; }));
    TurnButton();
    game->Reset();
    // first_angle is given as 90 and must arrive as 1.5708 radians.
    EXPECT_NEAR(At(align::kButton).m_fAngle, kAlignQuarter, 1e-5f) << "90 degrees";
    EXPECT_FALSE(At(align::kButton).accept_good_state);
    ASSERT_TRUE(Make());
    // False means that the skip only started the replay; true, as on the second call below, that
    // the game is won at once.
    EXPECT_FALSE(game->Skip());
    EXPECT_TRUE(game->m_bSolving);
    ASSERT_EQ(game->m_qSolving.size(), 1u);
    harness->frames(45);
    EXPECT_NEAR(At(align::kButton).m_fAngle, kAlignQuarter, 1e-4f) << "the listed press played";
    EXPECT_GE(FramesUntilClosed(*harness, 120), 0);
    // Skipped a second time: won at once.
    ASSERT_TRUE(Make());
    EXPECT_FALSE(game->Skip());
    EXPECT_TRUE(game->Skip());
    EXPECT_EQ(game->m_nState, CRotationAround_19::kWon);
}

TEST_F(RotationAround19Test, AReplayStepNamingNoButtonStopsTheReplayAndASecondSkipFinishes) {
    struct Sequence {
        const char* what;
        const char* alphaMatrix;
        float angleAfter;  // the button's angle where the replay stops
    };
    // The list holds the ids to press, joined by "|". In the last case the first 20 turns the
    // button a quarter and 99 stops the replay; had the second 20 been played, the button would
    // stand at a half turn.
    const Sequence sequences[] = {
        {"the piece's id", "40", 0.0f},
        {"an id of no sprite", "99", 0.0f},
        {"a press, then no sprite, then a press", "20|99|20", kAlignQuarter},
    };
    for (const Sequence& s : sequences) {
        SCOPED_TRACE(s.what);
        ASSERT_TRUE(Make([&](TWordsDesc& d) { d.alpha_matrix = s.alphaMatrix; }));
        ASSERT_EQ(harness->skip(), -1) << "the first skip is not answered";
        ASSERT_FALSE(Completed());
        // The replay has stopped but the game still counts as solving, and that is what lets the
        // second skip finish it.
        EXPECT_TRUE(game->m_bSolving);
        EXPECT_EQ(game->m_nState, CRotationAround_19::kIdle);
        EXPECT_NEAR(At(align::kButton).m_fAngle, s.angleAfter, 1e-4f);
        EXPECT_FALSE(At(align::kPiece).accept_good_state);
        EXPECT_GE(harness->skip(), 0) << "the second skip finishes";
        EXPECT_GE(FramesUntilClosed(*harness, 120), 0);
    }
}

TEST_F(RotationAround19Test, AReplayEndsWithThePointerRestingOnAButton) {
    ASSERT_TRUE(Make());
    const engVector on = align::OnScreen(align::kButtonAt);
    // The pointer is put on the button before the replay starts and stays there until the end.
    harness->move(on.x, on.y);
    harness->frame();
    EXPECT_FALSE(game->Skip());
    for (int i = 0; i < 120 && game->m_nState != CRotationAround_19::kWon; ++i) harness->frame();
    ASSERT_EQ(game->m_nState, CRotationAround_19::kWon);
    // Three frames lie well within the 0.2 s pause after the win. A press in them would start
    // another turn, changing both the state and the angle.
    harness->frames(3);
    EXPECT_EQ(game->m_nState, CRotationAround_19::kWon) << "the button under the pointer is not pressed again";
    EXPECT_NEAR(At(align::kButton).m_fAngle, kAlignQuarter, 1e-4f) << "the one listed press, no more";
    EXPECT_GE(FramesUntilClosed(*harness, 240), 0);
}

}  // namespace
