// The sliding pieces (273) on the harness: the first press only arms; a drag moves a piece at most
// "step" a frame along its axis, a move into another piece is dropped whole and a sprite of "paint" 0
// never blocks; a linked piece follows by its ratio; a piece with an exit beyond the field leaves
// and slides out by itself (at speed 1 when "coeff_swap" is 0), another cannot leave; the grid snaps
// a released piece to the nearer point unless that place is taken; the scripted skip; the saved
// text, the restore and the reset; the pieces drawn clipped to the window; the goals at their
// boundaries; the layers and the rule that keeps a piece on its side of its start.
#include <string>
#include <vector>

#include "core/DebugDraw.h"
#include "minigames/set_f/SpriteOnTheWay3.h"
#include "tests/minigames/set_f/SetFTestSupport.h"

namespace {

constexpr int kSlidingType = 273;
namespace f = set_f_fixture;
using Game = CSpriteOnTheWay_3;

class SlidingPiecesTest : public SetFTest<Game> {
protected:
    // Pieces stand with their centre on their place: the field point on screen.
    static engVector At(const engVector& field) { return {f::kOriginX + field.x, f::kOriginY + field.y}; }
    void HeldAt(const engVector& field) {
        harness->input().MoveTo(At(field).x, At(field).y);
        harness->input().Hold(1, true);
        harness->frame();
    }
    void Release() {
        harness->input().Hold(1, false);
        harness->frame();
    }
    // The press that arms the input, on the field away from every piece.
    void Arm() {
        harness->click(At({250, 90}).x, At({250, 90}).y);
        ASSERT_TRUE(game->m_bInputArmed);
    }
    // Piece `i` picked up where it stands.
    void Pick(size_t i) {
        HeldAt(Sprite(i).position);
        ASSERT_EQ(game->m_nPhase, Game::kPhaseDragging);
        ASSERT_EQ(game->m_pActiveSprite, &Sprite(i));
    }
};

TEST_F(SlidingPiecesTest, TheFirstPressOnlyArmsAndTheNextFrameStillHeldPicksThePiece) {
    ASSERT_TRUE(Make(kSlidingType, f::SlidingPiecesDescription()));
    HeldAt({40, 50});
    EXPECT_TRUE(game->m_bInputArmed);
    EXPECT_EQ(game->m_nPhase, Game::kPhasePlay) << "the arming press picks nothing";
    EXPECT_EQ(CountSound(*harness, "f_press"), 0);
    HeldAt({40, 50});
    EXPECT_EQ(game->m_nPhase, Game::kPhaseDragging);
    EXPECT_EQ(CountSound(*harness, "f_press"), 1);
}

TEST_F(SlidingPiecesTest, ADragMovesAtMostStepAlongTheAxisAndAMoveIntoAnotherPieceIsDroppedWhole) {
    ASSERT_TRUE(Make(kSlidingType, f::SlidingPiecesDescription()));
    Arm();
    Pick(0);
    HeldAt({70, 80});  // 30 right and 30 down: 4 right only
    EXPECT_EQ(Sprite(0).position, (engVector{44, 50}));
    HeldAt({72, 80});
    EXPECT_EQ(Sprite(0).position, (engVector{46, 50})) << "a step below the limit is taken as it is";
    HeldAt({72, 80});
    EXPECT_EQ(Sprite(0).position, (engVector{46, 50})) << "the piece lags: a still pointer moves nothing";
    // Two short of piece 2 (its left edge at 136): the next 4 would overlap, so nothing moves.
    Sprite(0).position = {118, 50};
    HeldAt({80, 80});
    EXPECT_EQ(Sprite(0).position, (engVector{118, 50}));
    HeldAt({82, 80});
    EXPECT_EQ(Sprite(0).position, (engVector{120, 50})) << "a step that touches without overlap is taken";
    Release();
    EXPECT_EQ(CountSound(*harness, "f_drop"), 1);
    EXPECT_EQ(game->m_nPhase, Game::kPhaseSolved) << "both pieces on their targets at the release";
    harness->frame();
    EXPECT_TRUE(Completed());
}

TEST_F(SlidingPiecesTest, OnlyASpriteOfNonZeroPaintBlocksAndALinkedPieceFollowsByItsRatio) {
    struct Case {
        int paint;
        float reached;
    };
    for (const Case& c : {Case{2, 118}, Case{0, 122}}) {
        TWordsDesc description = f::SlidingPiecesDescription();
        description.Sprites_Desc_States[1].paint = c.paint;
        ASSERT_TRUE(Make(kSlidingType, description));
        Arm();
        Sprite(0).position = {118, 50};
        Pick(0);
        HeldAt({118 + 10, 50});
        EXPECT_FLOAT_EQ(Sprite(0).position.x, c.reached) << "paint " << c.paint;
    }
    // Piece 1 drags the sprite of "brush" 5 (an up-and-down piece) by half of each step.
    TWordsDesc description = f::SlidingPiecesDescription();
    description.Sprites_Desc_States[0].icon_position = {5, 0.5f};
    description.Sprites_Desc_States[1].brush = 5;
    description.Sprites_Desc_States[1].position = {152, 20};
    ASSERT_TRUE(Make(kSlidingType, description));
    Arm();
    Pick(0);
    HeldAt({48, 50});
    EXPECT_EQ(Sprite(0).position, (engVector{44, 50}));
    EXPECT_EQ(Sprite(1).position, (engVector{152, 22})) << "the linked piece moves half the step on its own axis";
    HeldAt({48, 70});
    EXPECT_EQ(Sprite(0).position, (engVector{44, 50})) << "an across piece ignores the pointer's y";
    EXPECT_EQ(Sprite(1).position, (engVector{152, 22}));
}

TEST_F(SlidingPiecesTest, APieceWithAnExitBeyondTheFieldLeavesAndSlidesOutAnotherCannotLeave) {
    // Piece 2's target lies inside the field: it may stick out of the top, never leave it wholly.
    TWordsDesc description = f::SlidingPiecesDescription();
    description.Sprites_Desc_States[1].position = {152, -8};
    ASSERT_TRUE(Make(kSlidingType, description));
    Arm();
    Pick(1);
    HeldAt({152, -18});
    EXPECT_EQ(Sprite(1).position, (engVector{152, -12}));
    HeldAt({152, -28});
    EXPECT_EQ(Sprite(1).position, (engVector{152, -12})) << "wholly above the top without an exit there: refused";

    description = f::SlidingPiecesDescription();
    description.Sprites_Desc_States[0].position = {284, 20};
    description.Sprites_Desc_States[0].need_position = {360, 20};
    description.Sprites_Desc_States[0].move_sound = "f_out";
    ASSERT_TRUE(Make(kSlidingType, description));
    Arm();
    Pick(0);
    // Wholly out at 316; the step from there starts the slide out.
    for (float x = 290; x <= 330; x += 4) HeldAt({x, 20});
    ASSERT_EQ(game->m_nPhase, Game::kPhaseLeaving) << Sprite(0).position.x;
    const float x = Sprite(0).position.x;
    harness->frame();
    // "coeff_swap" 0 moves at 1: 333 units a second.
    EXPECT_NEAR(Sprite(0).position.x, x + 333.0f / 60.0f, 0.05f);
    for (int i = 0; i < 20 && game->m_nPhase == Game::kPhaseLeaving; ++i) harness->frame();
    EXPECT_EQ(Sprite(0).position, (engVector{360, 20}));
    EXPECT_EQ(Sprite(0).m_nImage, Game::kImageLeft);
    EXPECT_EQ(CountSound(*harness, "f_out"), 1);
    harness->frame();
    EXPECT_TRUE(Completed());
}

TEST_F(SlidingPiecesTest, OnTheGridAReleaseSnapsToTheNearerPointUnlessThatPlaceIsTaken) {
    struct Case {
        float x, piece2x, snapped;
        bool snaps;
    };
    // Points every 50 along row 1 (y 50); the piece's edges are 16 from its place. A piece whose
    // edge lies on a point snaps in place.
    for (const Case& c : {Case{40, 200, 16, true}, Case{70, 200, 66, true}, Case{80, 200, 84, true},
                          Case{80, 114, 80, false}, Case{66, 200, 66, true}}) {
        TWordsDesc description = f::SlidingPiecesDescription();
        description.CheckButtonNeed = true;
        description.width = 6;
        description.height = 2;
        description.min_time_limit = 50;
        description.max_time_limit = 50;
        description.Sprites_Desc_States[0].position = {c.x, 50};
        description.Sprites_Desc_States[0].need_angle = 1;
        description.Sprites_Desc_States[1].position = {c.piece2x, 50};
        ASSERT_TRUE(Make(kSlidingType, description));
        Arm();
        Pick(0);
        Release();
        EXPECT_EQ(game->m_nPhase == Game::kPhaseSnapping, c.snaps) << c.x << " by " << c.piece2x;
        harness->frames(10);
        EXPECT_EQ(Sprite(0).position, (engVector{c.snapped, 50})) << c.x << " by " << c.piece2x;
        EXPECT_EQ(game->m_nPhase, Game::kPhasePlay);
        EXPECT_FALSE(Completed()) << "no key piece";
    }
}

TEST_F(SlidingPiecesTest, TheSkipPlaysTheScriptUntilAnUnknownIdOrEachPieceToItsSkipTarget) {
    TWordsDesc description = f::SlidingPiecesDescription();
    description.show_skip = true;
    description.points = {{120, 50}, {0, 0}};
    description.ints = {1, 77};
    ASSERT_TRUE(Make(kSlidingType, description));
    EXPECT_FALSE(game->Skip());
    EXPECT_EQ(game->m_nPhase, Game::kPhaseSkipPick);
    EXPECT_EQ(SavedRaw(), SetFRaw(kSetFEmptyVectors)) << "nothing is kept while the skip plays";
    for (int i = 0; i < 30 && !Completed(); ++i) harness->frame();
    ASSERT_TRUE(Completed());
    ASSERT_FALSE(Closed());
    EXPECT_EQ(Sprite(0).position, (engVector{120, 50}));
    EXPECT_EQ(game->m_nSolutionStep, 1) << "id 77 names no sprite: the script ends";

    description.points.clear();
    description.Sprites_Desc_States[1].need_position2 = {152, 10};
    description.Sprites_Desc_States[0].need_position2 = {40, 50};
    ASSERT_TRUE(Make(kSlidingType, description));
    EXPECT_FALSE(game->Skip());
    for (int i = 0; i < 30 && !Completed(); ++i) harness->frame();
    ASSERT_TRUE(Completed());
    ASSERT_FALSE(Closed());
    EXPECT_EQ(Sprite(0).position, (engVector{40, 50}));
    EXPECT_EQ(Sprite(1).position, (engVector{152, 10}));

    description.show_skip = false;
    ASSERT_TRUE(Make(kSlidingType, description));
    EXPECT_TRUE(game->Skip());
}

TEST_F(SlidingPiecesTest, TheSaveKeepsThePiecesPlacesTheRestoreGivesThemBackAndTheResetSendsThemHome) {
    const std::string twoPieces =
        "<Serialize><eng_vec_array size=\"2\">"
        "<eng_vector x=\"100\" y=\"100\"><x>100</x><y>100</y></eng_vector>"
        "<eng_vector x=\"200\" y=\"100\"><x>200</x><y>100</y></eng_vector></eng_vec_array></Serialize>";
    ASSERT_TRUE(Make(kSlidingType, f::SlidingPiecesDescription()));
    Sprite(0).position = {100, 100};
    Sprite(1).position = {200, 100};
    const std::optional<std::string> saved = game->SaveState();
    ASSERT_TRUE(saved);
    EXPECT_EQ(SetFRaw(*saved), SetFRaw(twoPieces));
    ASSERT_TRUE(Make(kSlidingType, f::SlidingPiecesDescription()));
    EXPECT_FALSE(game->LoadState(nullptr));
    EXPECT_FALSE(game->LoadState("<Serialize"));
    EXPECT_TRUE(game->LoadState(saved->c_str()));
    EXPECT_EQ(SavedRaw(), SetFRaw(twoPieces));
    EXPECT_TRUE(game->LoadState(
        "<Serialize><eng_vec_array size=\"1\"><eng_vector x=\"5\" y=\"6\"><x>5</x><y>6</y></eng_vector></eng_vec_array></Serialize>"));
    EXPECT_EQ(Sprite(0).position, (engVector{5, 6}));
    EXPECT_EQ(Sprite(1).position, (engVector{200, 100})) << "a shorter list restores the pieces it covers";

    Sprite(1).visible = false;
    game->SetSpriteImage(&Sprite(1), Game::kImageLeft);
    game->Reset();
    EXPECT_EQ(Sprite(0).position, (engVector{40, 50}));
    EXPECT_EQ(Sprite(1).position, (engVector{152, 50}));
    EXPECT_TRUE(Sprite(1).visible);
    EXPECT_EQ(Sprite(1).m_nImage, Game::kImageNormal);
    EXPECT_EQ(game->m_nPhase, Game::kPhasePlay);
}

TEST_F(SlidingPiecesTest, ThePiecesAreDrawnClippedToTheWindowAndAPointerOutsideItsBandStopsTheUpdate) {
    TWordsDesc description = f::SlidingPiecesDescription();
    description.back_fx_pos = {256, 192};
    description.back_fx_up_pos = {256, 128};
    ASSERT_TRUE(Make(kSlidingType, description));
    const bool hadProfile = GetClipSettings().hasProfile;
    GetClipSettings().hasProfile = true;
    const std::vector<RecordedDraw> draws = harness->drawn([this] { game->Render(); });
    GetClipSettings().hasProfile = hadProfile;
    // The window (256, 192) to (512, 320) on the harness's 800 x 600 surface.
    const GfxRect window{200, 151, 200, 100};
    std::vector<RecordedDraw> clipped;
    for (const RecordedDraw& draw : draws)
        if (draw.call.clip == window) clipped.push_back(draw);
    EXPECT_TRUE(DrawnQuadAt(clipped, 324, 234, 356, 266)) << "piece 1 in the window";
    EXPECT_TRUE(DrawnQuadAt(clipped, 436, 234, 468, 266)) << "piece 2 in the window";
    // A press left of the window's band (from x 330 on) does not even arm the input; inside it does.
    description.back_fx_pos = {330, 192};
    ASSERT_TRUE(Make(kSlidingType, description));
    harness->click(At({0, 90}).x, At({0, 90}).y);
    EXPECT_FALSE(game->m_bInputArmed);
    harness->click(At({250, 90}).x, At({250, 90}).y);
    EXPECT_TRUE(game->m_bInputArmed);
}

}  // namespace

namespace {

TEST_F(SlidingPiecesTest, EachGoalHoldsAtItsBoundaryAndNotOnePast) {
    enum Goal { kNear, kPassed, kKeyPath, kKeyNear };
    struct Case {
        Goal goal;
        engVector piece1, piece2;
        bool solved;
    };
    const Case cases[] = {
        // closer than "min_length" 10 (piece 2 has none and counts not)
        {kNear, {111, 50}, {0, 0}, true},
        {kNear, {110, 50}, {0, 0}, false},
        // reached or passed the target's x coming from the start's
        {kPassed, {120, 0}, {152, 50}, true},
        {kPassed, {119, 50}, {152, 50}, false},
        // the key (piece 1, id 100) from x 120 to 152 kept clear by piece 2's edges
        {kKeyPath, {40, 50}, {104, 50}, true},
        {kKeyPath, {40, 50}, {105, 50}, false},
        {kKeyPath, {40, 50}, {168, 50}, true},
        {kKeyPath, {40, 50}, {167, 50}, false},
        // the key within 30 of its target
        {kKeyNear, {91, 50}, {152, 50}, true},
        {kKeyNear, {90, 50}, {152, 50}, false},
    };
    for (const Case& c : cases) {
        TWordsDesc description = f::SlidingPiecesDescription();
        if (c.goal == kNear) {
            description.spec_obj_matrix = "near";
            description.Sprites_Desc_States[0].min_length = 10;
        }
        if (c.goal == kPassed) description.blink_mg_objects_particle = true;
        if (c.goal == kKeyPath || c.goal == kKeyNear) {
            description.CheckButtonNeed = true;
            description.Sprites_Desc_States[0].id = 100;
        }
        if (c.goal == kKeyNear) description.back_translate_5 = "near";
        ASSERT_TRUE(Make(kSlidingType, description));
        Sprite(0).position = c.piece1;
        Sprite(1).position = c.piece2;
        EXPECT_EQ(game->CheckGoal(), c.solved) << c.goal << " at " << c.piece1.x << ", " << c.piece2.x;
    }
}

TEST_F(SlidingPiecesTest, LayersRefuseAMoveAcrossALowerPieceAndTheNoDemoRuleKeepsPiecesOnTheirSide) {
    struct Case {
        float piece2y;
        float reached;
        bool solved;
    };
    // Piece 1 (layer 1, across, y 34 to 66) and piece 2 (layer 0, up and down): the margin 2 lets
    // piece 2's top at 66 + 2 pass but not at 64.
    for (const Case& c : {Case{82, 44, true}, Case{80, 40, false}}) {
        TWordsDesc description = f::SlidingPiecesDescription();
        description.back_translate_4 = "layers";
        description.divide_max_lim = 2;
        description.Sprites_Desc_States[0].first_state = 1;
        description.Sprites_Desc_States[1].position = {152, c.piece2y};
        ASSERT_TRUE(Make(kSlidingType, description));
        Arm();
        Pick(0);
        HeldAt({50, 50});
        EXPECT_FLOAT_EQ(Sprite(0).position.x, c.reached) << c.piece2y;
        EXPECT_EQ(game->m_nPhase == Game::kPhaseSolved, c.solved) << c.piece2y;
        harness->frame();
        EXPECT_EQ(Completed(), c.solved) << c.piece2y;
    }
    // "type_no_demo": piece 1 (start 40, target 120) never goes left of its start.
    TWordsDesc description = f::SlidingPiecesDescription();
    description.type_no_demo = true;
    ASSERT_TRUE(Make(kSlidingType, description));
    Arm();
    Pick(0);
    HeldAt({30, 50});
    EXPECT_EQ(Sprite(0).position, (engVector{40, 50}));
    HeldAt({34, 50});
    EXPECT_EQ(Sprite(0).position, (engVector{44, 50}));
}

}  // namespace

namespace {

TEST_F(SlidingPiecesTest, ThePointerOnAPieceLightsItAndADragPlaysTheDragSound) {
    TWordsDesc description = f::SlidingPiecesDescription();
    description.user_sound1 = "f_drag";
    description.Sprites_Desc_States[0].user_sound2 = "f_over";
    ASSERT_TRUE(Make(kSlidingType, description));
    harness->move(At({40, 50}).x, At({40, 50}).y);
    harness->frame();
    EXPECT_EQ(Sprite(0).m_nImage, Game::kImageHover);
    EXPECT_EQ(CountSound(*harness, "f_over"), 1);
    harness->move(At({250, 90}).x, At({250, 90}).y);
    harness->frame();
    EXPECT_EQ(Sprite(0).m_nImage, Game::kImageNormal) << "the pointer gone, the piece shows image 1 again";
    harness->move(At({40, 50}).x, At({40, 50}).y);
    harness->frame();
    EXPECT_EQ(CountSound(*harness, "f_over"), 2) << "each coming onto the piece plays its sound";
    harness->move(At({250, 90}).x, At({250, 90}).y);
    harness->frame();
    Arm();
    Pick(0);
    EXPECT_EQ(CountSound(*harness, "f_drag"), 0) << "the pick alone drags nothing";
    HeldAt({44, 50});
    EXPECT_EQ(CountSound(*harness, "f_drag"), 1);
}

TEST_F(SlidingPiecesTest, AHiddenPieceIsPointedAtAsAnyOther) {
    TWordsDesc description = f::SlidingPiecesDescription();
    description.Sprites_Desc_States[1].visible = false;
    ASSERT_TRUE(Make(kSlidingType, description));
    harness->move(At({152, 50}).x, At({152, 50}).y);
    harness->frame();
    EXPECT_EQ(game->m_pPointedSprite, &Sprite(1));
    EXPECT_EQ(Sprite(1).m_nImage, Game::kImageHover);
}

// The saved text holds every sprite of the description in its order, scenery too, whatever order
// the pieces are drawn in; the restore hands the places back in the same order.
TEST_F(SlidingPiecesTest, TheSavedTextFollowsTheDescriptionsOrderScenerySpritesIncluded) {
    TWordsDesc description = f::SlidingPiecesDescription();
    description.Sprites_Desc_States[0].first_state = 2;
    description.Sprites_Desc_States[1].first_state = 1;
    TSpriteStates scenery;
    scenery.id = 9;
    scenery.position = {5, 6};
    scenery.States = {f::kPlain};
    description.Sprites_Desc_States.insert(description.Sprites_Desc_States.begin(), scenery);
    ASSERT_TRUE(Make(kSlidingType, description));
    ASSERT_EQ(game->m_vSprites.front(), &Sprite(2)) << "drawn by \"first_state\"";
    Sprite(1).position = {60, 50};
    auto item = [](int x, int y) {
        const std::string a = std::to_string(x), b = std::to_string(y);
        return "<eng_vector x=\"" + a + "\" y=\"" + b + "\"><x>" + a + "</x><y>" + b + "</y></eng_vector>";
    };
    const std::string expected = "<Serialize><eng_vec_array size=\"3\">" + item(5, 6) + item(60, 50) + item(152, 50) +
                                 "</eng_vec_array></Serialize>";
    EXPECT_EQ(SavedRaw(), SetFRaw(expected));

    ASSERT_TRUE(Make(kSlidingType, description));
    const std::string moved = "<Serialize><eng_vec_array size=\"3\">" + item(7, 8) + item(70, 50) + item(152, 60) +
                              "</eng_vec_array></Serialize>";
    EXPECT_TRUE(game->LoadState(moved.c_str()));
    EXPECT_EQ(Sprite(0).position, (engVector{7, 8}));
    EXPECT_EQ(Sprite(1).position, (engVector{70, 50}));
    EXPECT_EQ(Sprite(2).position, (engVector{152, 60}));
}

TEST_F(SlidingPiecesTest, TheSolvingReleaseSetsTheCompletionFlagInTheNextFrame) {
    TWordsDesc description = f::SlidingPiecesDescription();
    description.Sprites_Desc_States[0].need_position = {60, 50};
    ASSERT_TRUE(Make(kSlidingType, description));
    Arm();
    Pick(0);
    for (float x = 44; x <= 60; x += 4) HeldAt({x, 50});
    ASSERT_EQ(Sprite(0).position, (engVector{60, 50}));
    Release();
    EXPECT_EQ(game->m_nPhase, Game::kPhaseSolved);
    EXPECT_FALSE(game->completeFlag);
    harness->frame();
    EXPECT_TRUE(game->completeFlag);
}

}  // namespace
