// The two assembly games on the harness. Linked swaps (249): a click swaps a piece with its partner
// and each linked piece with its own, gliding at "step" / 10 (2 without a step) with the glide's
// sound; two clicks on one piece swap back; no pieces solves at the first click; clicks while gliding
// are ignored; hover lights the group. Swaps into place (241): a pick and a second click swap places
// and angles; a swap with itself runs the win test; decoration is not picked; a piece without points
// never counts. Both: the home places drawn after the win, the saved texts, the reset.
#include <cmath>
#include <string>
#include <vector>

#include "minigames/set_f/AssembleSprites.h"
#include "minigames/set_f/AssembleSprites2.h"
#include "tests/minigames/set_f/SetFTestSupport.h"

namespace {

// The number picks the game the harness makes, and the test class must name the matching type:
// Make casts the made game to it, so a mismatched pair gives null and fails the ASSERT_TRUE around
// Make.
constexpr int kLinkedSwapType = 249, kSwapIntoPlaceType = 241;
using LinkedSwapTest = SetFTest<CAssembleSprites_2>;
using SwapIntoPlaceTest = SetFTest<CAssembleSprites>;
// Written in the form SavedRaw gives, one line without the XML declaration, so a change of
// indentation in the saved text does not matter here.
const char* const kLinkedSwapEmptyInts = "<Serialize><int_array size=\"0\"/></Serialize>";

TEST_F(LinkedSwapTest, AClickSwapsThePartnersAtAKnownSpeedAndSolves) {
    ASSERT_TRUE(Make(kLinkedSwapType, set_f_fixture::LinkedSwapDescription()));
    Click({0, 0});
    EXPECT_EQ(game->m_nPhase, CAssembleSprites_2::kPhaseGliding);
    // Targets are exchanged at the click, while the positions catch up frame by frame; from here
    // on a piece's place and its target differ until the glide lands.
    EXPECT_EQ(Sprite(0).m_vTargetPosition, (engVector{40, 0}));
    EXPECT_EQ(Sprite(1).m_vTargetPosition, (engVector{0, 0}));
    // "step" 20: speed 2, 666 units a second: a frame of 16 or 17 ms moves about 11.
    const float before = Sprite(0).position.x;
    // Click itself runs frames, so the piece has already left 0 by now; the speed is therefore
    // measured from this place and not from the start.
    EXPECT_GT(before, 0.0f);
    EXPECT_EQ(CountSound(*harness, "f_glide"), 1);
    harness->frame();
    // 666 units a second gives 10.7 in 16 ms and 11.3 in 17 ms; the tolerance of 0.8 takes in
    // both.
    EXPECT_NEAR(Sprite(0).position.x - before, 11.0f, 0.8f);
    EXPECT_LT(Sprite(0).position.x, 40.0f);
    EXPECT_EQ(CountSound(*harness, "f_glide"), 1) << "not again while it plays";
    EXPECT_FALSE(Completed());
    // At about 11 a frame the 40 units take four frames, so five more are enough to land and run
    // the win test.
    harness->frames(5);
    EXPECT_TRUE(Completed());
    // Once the game has closed, the pointer held by the test must not be followed, and Sprite goes
    // through it. The check is repeated after the frame because that frame may be the one that
    // closes the game.
    if (!Closed()) {
        harness->frame();
        if (!Closed()) EXPECT_TRUE(DrawnAt(Sprite(0), 0, {40, 0}));
    }
    EXPECT_GE(FramesUntilClosed(*harness), 0);
}

TEST_F(LinkedSwapTest, TwoClicksOnOnePieceSwapBackAndClicksWhileGlidingAreIgnored) {
    ASSERT_TRUE(Make(kLinkedSwapType, set_f_fixture::LinkedSwapDescription()));
    TSpriteStates& three = Sprite(2);
    // Changed after Make, so this also relies on the partner being looked up at the click and not
    // stored at set-up. Partner 1 is the first piece of the list, Sprite(0).
    three.parent = 1;  // piece 3 now swaps with piece 1: neither is then home
    Click({100, 0});
    Click({0, 0});  // during the glide: ignored
    // The 100 units at about 11 a frame need ten frames, and the clicks have already used some of
    // them.
    harness->frames(10);
    EXPECT_EQ(Sprite(0).position, (engVector{100, 0}));
    EXPECT_EQ(three.position, (engVector{0, 0}));
    EXPECT_FALSE(Completed());
    Click({0, 0});  // piece 3 stands there now, and swaps back with piece 1
    harness->frames(10);
    EXPECT_EQ(Sprite(0).position, (engVector{0, 0}));
    EXPECT_EQ(three.position, (engVector{100, 0}));
    EXPECT_EQ(game->m_nPhase, CAssembleSprites_2::kPhasePlay);
}

TEST_F(LinkedSwapTest, LinkedPiecesSwapWithTheirOwnPartnersAndHoverLightsTheGroup) {
    TWordsDesc description = set_f_fixture::LinkedSwapDescription();
    // The largest int stands for no partner, so a click on this piece can only move the pieces
    // linked to it.
    description.Sprites_Desc_States[2].parent = 2147483647;  // no partner: it never moves
    description.Sprites_Desc_States[2].vector_int = {1, 77};
    // The points are the starting places, so the swap carries both pieces away from home: piece 1
    // ends on x 40 while its point is x 0, and the game stays unsolved.
    description.Sprites_Desc_States[0].Points = {{0, 0}};
    description.Sprites_Desc_States[1].Points = {{40, 0}};
    description.step = 0;  // speed 2
    ASSERT_TRUE(Make(kLinkedSwapType, description));
    const engVector over = set_f_fixture::OnScreen({100, 0});
    harness->move(over.x, over.y);
    harness->frame();
    EXPECT_EQ(Sprite(2).m_nImage, CAssembleSprites_2::kImageHover);
    EXPECT_EQ(Sprite(0).m_nImage, CAssembleSprites_2::kImageHover) << "linked";
    EXPECT_NE(Sprite(1).m_nImage, CAssembleSprites_2::kImageHover) << "the linked piece's partner is not lit";
    harness->move(100, 700);
    harness->frame();
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(Sprite(i).m_nImage, CAssembleSprites_2::kImageNormal) << i;
    // The click lands on piece 3, yet the movement is read from Sprite(0), which moves only
    // through the link.
    Click({100, 0});
    const float before = Sprite(0).position.x;
    harness->frame();
    EXPECT_NEAR(Sprite(0).position.x - before, 11.0f, 0.8f) << "no step: speed 2";
    harness->frames(10);
    EXPECT_EQ(Sprite(0).position, (engVector{40, 0})) << "piece 1, linked, swapped with its partner";
    EXPECT_EQ(Sprite(2).position, (engVector{100, 0}));
    EXPECT_FALSE(Completed());
}

TEST_F(LinkedSwapTest, NoPiecesSolvesAtTheFirstClickAndAPointOffByAnyAmountNeverCounts) {
    TWordsDesc description = set_f_fixture::LinkedSwapDescription();
    // This group value takes every sprite out of the set of pieces, so the win test has nothing
    // left that could fail. It still needs a click to run.
    for (TSpriteStates& sprite : description.Sprites_Desc_States) sprite.mutex = 5;
    ASSERT_TRUE(Make(kLinkedSwapType, description));
    Click({100, 0});
    harness->frame();
    EXPECT_TRUE(Completed()) << "no pieces: every piece is placed";

    description = set_f_fixture::LinkedSwapDescription();
    // Places are compared exactly: the piece lands on x 40, and a point at 40.01 is already a
    // miss. A glide therefore has to end on its target itself and not merely near it.
    description.Sprites_Desc_States[0].Points = {{40.01f, 0}};
    ASSERT_TRUE(Make(kLinkedSwapType, description));
    Click({0, 0});
    harness->frames(10);
    EXPECT_EQ(Sprite(0).position, (engVector{40, 0}));
    EXPECT_FALSE(Completed());
}

TEST_F(LinkedSwapTest, SavesAnEmptyIntListRestoresFromTheDataAndResets) {
    ASSERT_TRUE(Make(kLinkedSwapType, set_f_fixture::LinkedSwapDescription()));
    Click({100, 0});
    harness->frames(3);
    EXPECT_EQ(SavedRaw(), kLinkedSwapEmptyInts);
    const MiniGameTexts saved = harness->save();
    ASSERT_NE(harness->restore(saved), nullptr);
    harness->frame();
    EXPECT_EQ(harness->save(), saved);
    // Restoring can put another game object in the harness, so the pointer is fetched again before
    // LoadState or Sprite uses it.
    game = dynamic_cast<CAssembleSprites_2*>(harness->game());
    ASSERT_NE(game, nullptr);
    // Even the game's own saved text is refused: it carries no places, and the board comes from
    // the data.
    EXPECT_FALSE(game->LoadState(kLinkedSwapEmptyInts));
    Click({0, 0});
    harness->frames(2);
    game->Reset();
    EXPECT_EQ(Sprite(0).position, (engVector{0, 0}));
    // The target has to go back along with the place, since it is the target that a glide heads
    // for.
    EXPECT_EQ(Sprite(0).m_vTargetPosition, (engVector{0, 0}));
    EXPECT_EQ(game->m_nPhase, CAssembleSprites_2::kPhasePlay);
    EXPECT_GE(harness->skip(), 0);
}

TEST_F(LinkedSwapTest, AResetKeepsTheHoveredPieceSoItsLightGoesWhenThePointerLeaves) {
    ASSERT_TRUE(Make(kLinkedSwapType, set_f_fixture::LinkedSwapDescription()));
    const engVector over = set_f_fixture::OnScreen({0, 0});
    harness->move(over.x, over.y);
    harness->frame();
    ASSERT_EQ(Sprite(0).m_nImage, CAssembleSprites_2::kImageHover);
    harness->reset();
    // The pointer's leaving shows only against the piece remembered from the frame before, so a
    // reset that forgot that piece would have nothing to put out here.
    harness->move(100, 700);
    harness->frame();
    EXPECT_EQ(Sprite(0).m_nImage, CAssembleSprites_2::kImageNormal);
    EXPECT_EQ(Sprite(1).m_nImage, CAssembleSprites_2::kImageNormal) << "the partner's light too";
}

TEST_F(SwapIntoPlaceTest, APickAndASecondClickSwapPlacesAndAnglesAndSolve) {
    ASSERT_TRUE(Make(kSwapIntoPlaceType, set_f_fixture::SwapIntoPlaceDescription()));
    // Angles are held in radians: 90 degrees is about 1.5708.
    EXPECT_FLOAT_EQ(Sprite(1).m_fAngle, 90.0f * 3.1415927f / 180.0f);
    EXPECT_GE(game->m_nFireEmitter, 0) << "made, never started";
    Click({0, 0});
    EXPECT_EQ(game->m_pSelected, &Sprite(0));
    EXPECT_EQ(Sprite(0).m_nImage, CAssembleSprites::kImagePressed);
    // Press runs a single frame, so the checks below see the swap at once; unlike the linked game,
    // this one has no glide.
    Press({40, 0});
    EXPECT_EQ(Sprite(0).position, (engVector{40, 0}));
    EXPECT_EQ(Sprite(1).position, (engVector{0, 0}));
    EXPECT_FLOAT_EQ(Sprite(0).m_fAngle, 90.0f * 3.1415927f / 180.0f) << "the angle moves with the place";
    EXPECT_FLOAT_EQ(Sprite(1).m_fAngle, 0.0f);
    EXPECT_EQ(CountSound(*harness, "f_press"), 1) << "not again while it still plays";
    EXPECT_EQ(CountSound(*harness, "f_swap"), 1);
    EXPECT_EQ(game->m_nPhase, CAssembleSprites::kPhaseSolved);
    EXPECT_TRUE(DrawnAt(Sprite(1), 0, {0, 0}));
    EXPECT_GE(FramesUntilClosed(*harness), 0);
}

TEST_F(SwapIntoPlaceTest, ASwapWithItselfRunsTheWinTestAndDecorationIsNotPicked) {
    TWordsDesc description = set_f_fixture::SwapIntoPlaceDescription();
    // With the points on the starting places the board is solved from the beginning, but nothing
    // notices until a second click runs the win test.
    description.Sprites_Desc_States[0].Points = {{0, 0}};
    description.Sprites_Desc_States[1].Points = {{40, 0}};
    ASSERT_TRUE(Make(kSwapIntoPlaceType, description));
    Click({0, 0});
    Press({0, 0});
    EXPECT_EQ(game->m_pSelected, nullptr);
    EXPECT_EQ(Sprite(0).m_nImage, CAssembleSprites::kImageNormal);
    EXPECT_EQ(game->m_nPhase, CAssembleSprites::kPhaseSolved) << "every piece already home";

    description = set_f_fixture::SwapIntoPlaceDescription();
    description.Sprites_Desc_States[1].mutex = 7;
    ASSERT_TRUE(Make(kSwapIntoPlaceType, description));
    Click({40, 0});
    EXPECT_EQ(game->m_pSelected, nullptr) << "decoration";
    // Picking piece 1 and clicking it again runs the win test without moving anything; the piece
    // is still at x 0 while its point is x 40.
    Click({0, 0});
    Click({0, 0});
    EXPECT_EQ(game->m_nPhase, CAssembleSprites::kPhasePlay) << "piece 1 is not on its point";
}

TEST_F(SwapIntoPlaceTest, APieceWithoutPointsNeverCountsAndAWrongSwapDoesNotWin) {
    TWordsDesc description = set_f_fixture::SwapIntoPlaceDescription();
    // These two clicks win with the unchanged description; emptying one list of points is enough
    // to prevent it, so a piece without points counts as not placed.
    description.Sprites_Desc_States[1].Points.clear();
    ASSERT_TRUE(Make(kSwapIntoPlaceType, description));
    Click({0, 0});
    Click({40, 0});
    EXPECT_EQ(game->m_nPhase, CAssembleSprites::kPhasePlay);
    EXPECT_FALSE(Completed());
}

TEST_F(SwapIntoPlaceTest, SavesTheEmptyListAndResetsPlacesAnglesAndThePick) {
    ASSERT_TRUE(Make(kSwapIntoPlaceType, set_f_fixture::SwapIntoPlaceDescription()));
    Click({0, 0});
    // Taken with a pick pending: SaveState returns no value at all, which SavedRaw turns into this
    // word.
    EXPECT_EQ(SavedRaw(), kSetFNoStateText);
    game->Reset();
    EXPECT_EQ(game->m_pSelected, nullptr);
    EXPECT_EQ(Sprite(0).m_nImage, 1);
    // Had the old pick outlived the reset, this click would be the second one, swapping the pieces
    // and leaving nothing selected.
    Click({40, 0});
    EXPECT_EQ(game->m_pSelected, &Sprite(1)) << "a fresh pick after the reset";
    EXPECT_GE(harness->skip(), 0);
}

}  // namespace
