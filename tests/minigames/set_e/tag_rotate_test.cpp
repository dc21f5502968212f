// The tiles slid and turned into place (285) on the harness: the select mode's first click, a
// second click moving the selection, the selected piece deselected with its sound, the trade with
// the slot and a refused one, a rotation button's turn at 3 rad/s, hold-to-turn starting from whole
// degrees, the sliding game's own step (its cursor and its one-click move) outside the select mode, the arrow walk of the path mode leaving the grid, the drawing ranks the moves exchange,
// the in-place image drawn, the positions as the state text, and the hint button set only by the
// sliding game's own step.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/MediaServices.h"
#include "data/Vocabulary.h"
#include "engine/gfx/RecordingDevice.h"
#include "engine/gfx/Sprite.h"
#include "flow/HintButton.h"
#include "gui/Button.h"
#include "minigames/set_e/TagRotate.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "tests/minigames/harness/fixtures/TagRotateFixture.h"
#include "tests/minigames/set_e/SetETestSupport.h"

namespace {

using TagLayout = tag_rotate_fixture::Layout;
constexpr int kTagRotateType = 285;
constexpr int kTagRotateButton = 1;
// Click points in the middle of three neighbouring cells 40 px apart: piece 2 at x 300, piece 1 at
// 340 and the slot at 380, all at y 200. Piece 1 is therefore next to the slot and piece 2 is two
// cells away.
const engVector kTagFirst = tag_rotate_fixture::CentreOf(tag_rotate_fixture::kFirstPiece), kTagSecond = tag_rotate_fixture::CentreOf(tag_rotate_fixture::kSecondPiece),
                kTagSlot = tag_rotate_fixture::CentreOf(tag_rotate_fixture::kSlot);

// Clicks are given in screen positions, sprites are read by id: 1 and 2 are the pieces and 3 is
// the slot. After a trade the named click points still mean the places, not the pieces that stood
// there.
class TagRotateTest : public SetEGameTest<CTagRotate> {
protected:
    // Builds the game from the layout and gives it back once it takes input, or null if it could
    // not be built.
    CTagRotate* Make(const TagLayout& layout = {}) {
        if (!MakeGame(kTagRotateType, tag_rotate_fixture::Fixture(layout))) return nullptr;
        // Asks for one millisecond more than the gate's own time, so clicks do not fall on its
        // very edge. The limit of 80 frames keeps a gate that stays shut from hanging the test.
        for (int i = 0; i < 80 && !game->InputGateOpen(CTagRotate::kInputGateMs + 1); ++i) harness->frame();
        harness->frame();
        return game;
    }
    TSpriteStates& Sprite(int id) { return *game->GetSpriteById(id); }
    // Moves the pointer away after the click, so no later frame sees it resting on a piece or a
    // button.
    void Click(const engVector& at) {
        harness->click(at.x, at.y);
        harness->move(100, 700);
    }
};

TEST_F(TagRotateTest, SelectionNeedsASlotNearThenMovesAndTheSelectedPieceDeselects) {
    ASSERT_TRUE(Make());
    // The first choice must be a piece next to the slot. The refused click makes no sound, so the
    // count of 3 below covers the choice of piece 1, the move to piece 2 and its deselection.
    Click(kTagSecond);
    EXPECT_EQ(game->m_pPressSprite, nullptr) << "80 px from the slot: not chosen first";
    EXPECT_EQ(CountSound(*harness, "tr_piece_press"), 0);
    Click(kTagFirst);
    EXPECT_EQ(game->m_pPressSprite, &Sprite(1));
    EXPECT_EQ(Sprite(1).m_nImage, CTag2::kImageChosen);
    Click(kTagSecond);
    EXPECT_EQ(game->m_pPressSprite, &Sprite(2)) << "a second click moves the selection";
    EXPECT_EQ(Sprite(1).m_nImage, CTag2::kImageNormal);
    Click(kTagSecond);
    EXPECT_EQ(game->m_pPressSprite, nullptr) << "the selected piece clicked again";
    EXPECT_EQ(CountSound(*harness, "tr_piece_press"), 3);
    // The far piece and the slot: refused, the selection gone.
    Click(kTagFirst);
    Click(kTagSecond);
    Click(kTagSlot);
    harness->frames(30);
    EXPECT_EQ(game->m_pPressSprite, nullptr);
    EXPECT_EQ(Sprite(2).position, tag_rotate_fixture::kSecondPiece);
    EXPECT_EQ(Sprite(3).position, tag_rotate_fixture::kSlot);
    EXPECT_FALSE(Completed());
    // The near piece and the slot trade places; turned into its angle the game is solved.
    Click(kTagFirst);
    // The trade is already under way when the click returns. Both sprites then travel, so their
    // positions are compared after the frames below.
    Click(kTagSlot);
    ASSERT_EQ(game->m_iState, CTagRotate::kMoving);
    harness->frames(40);
    EXPECT_EQ(Sprite(1).position, tag_rotate_fixture::kSlot);
    EXPECT_EQ(Sprite(3).position, tag_rotate_fixture::kFirstPiece);
    EXPECT_FALSE(game->completeFlag) << "at its place, not yet at its angle";
    // Turns the piece now standing in the former slot. The game needs both the place and the
    // angle, so this turn is what completes it.
    Click(tag_rotate_fixture::CentreOf(tag_rotate_fixture::kButton));
    for (int i = 0; i < 60 && !game->completeFlag; ++i) harness->frame();
    EXPECT_TRUE(game->completeFlag);
    EXPECT_EQ(CountSound(*harness, "tr_win"), 1);
}

TEST_F(TagRotateTest, AButtonTurnsAtThreeRadiansASecondAndHoldToTurnStartsFromWholeDegrees) {
    TagLayout layout;
    TSpriteStates button = tag_rotate_fixture::Sprite(10, CTagRotate::kButtonMutex, {500, 300}, "tr_button");
    // A rotation button names the place it works on, not a piece: whichever piece stands there is
    // turned. Here that is piece 2.
    button.need_position2 = tag_rotate_fixture::kSecondPiece;
    button.angles = 90;
    layout.extra = {button};
    ASSERT_TRUE(Make(layout));
    harness->click(520, 320);
    ASSERT_EQ(game->m_iState, CTagRotate::kTurning);
    EXPECT_EQ(game->m_pTurning, &Sprite(2));
    // The click has already run one frame, which makes ten: 3 x 10 / 60 = 0.5 rad. The tolerance
    // of 0.06 allows for about one frame, which is 0.05 rad.
    harness->frames(9);
    EXPECT_NEAR(Sprite(2).m_fAngle, 3.0f * 10.0f / 60.0f, 0.06f) << "3 rad/s";
    // A quarter turn of 1.571 rad needs about 32 frames at 3 rad/s. The angle then stands exactly
    // on its target and does not run past it.
    harness->frames(40);
    EXPECT_EQ(game->m_iState, CTagRotate::kPlaying);
    EXPECT_NEAR(Sprite(2).m_fAngle, 3.1415927f / 2.0f, 1e-4f);

    // Hold-to-turn: the socket (id 1010) on piece 2, its button 11 turning the other way.
    TagLayout hold;
    hold.selectMode = false;
    TSpriteStates socket = tag_rotate_fixture::Sprite(CTagRotate::kSocketId, CTagRotate::kSocketMutex,
                                                      tag_rotate_fixture::kSecondPiece, "tr_slot");
    // In this mode the socket lists the ids of its buttons, so button 11 turns the piece standing
    // at the socket's place, even though the socket is invisible.
    socket.neighbors = "11";
    socket.visible = false;
    TSpriteStates turner = tag_rotate_fixture::Sprite(11, 1100, {500, 300}, "tr_button");
    turner.angles = 90;
    turner.brush = 1;
    hold.extra = {socket, turner};
    ASSERT_TRUE(Make(hold));
    // Both angles are set together, so the piece counts as resting at 100.7 degrees and not as
    // still turning towards another angle.
    Sprite(2).m_fAngle = Sprite(2).m_fTargetAngle = 100.7f * 3.1415927f / 180.0f;
    // The mouse button is already down when the pointer comes onto the turner: holding it there is
    // enough, with no click. Letting go and moving away does not stop the turn.
    harness->input().Hold(kTagRotateButton, true);
    harness->move(520, 320);
    harness->input().Hold(kTagRotateButton, false);
    harness->move(100, 700);
    ASSERT_EQ(game->m_pTurning, &Sprite(2));
    harness->frames(60);
    // 100.7 is cut to 100 before the 90 degrees are taken off. Without the cut the result would be
    // 10.7, far outside the tolerance.
    EXPECT_NEAR(Sprite(2).m_fAngle * 180.0f / 3.1415927f, 10.0f, 1e-3f) << "from 100 degrees, not 100.7";
}

TEST_F(TagRotateTest, AResetDuringATurnLeavesItsSoundLoopingUntilTheNextTurnEnds) {
    TagLayout layout;
    TSpriteStates button = tag_rotate_fixture::Sprite(10, CTagRotate::kButtonMutex, {500, 300}, "tr_button");
    button.need_position2 = tag_rotate_fixture::kSecondPiece;
    button.angles = 90;
    layout.extra = {button};
    layout.edit = [](TWordsDesc& d) {
        // The turning sound belongs to the piece and not to the button that starts the turn, so it
        // is set on sprite 2.
        for (TSpriteStates& sprite : d.Sprites_Desc_States)
            if (sprite.id == 2) sprite.user_sound2 = "tr_turning";
    };
    ASSERT_TRUE(Make(layout));
    harness->click(520, 320);
    harness->frame();
    ASSERT_EQ(game->m_iState, CTagRotate::kTurning);
    ISoundService* sounds = GetMediaServices().sound;
    ASSERT_TRUE(sounds->IsPlayingName("tr_turning"));
    // Breaks off the turn halfway. The state goes back to kPlaying, but the code that stops the
    // sound at the end of a turn is not reached.
    harness->reset();
    harness->frames(2);
    EXPECT_EQ(game->m_iState, CTagRotate::kPlaying);
    EXPECT_TRUE(sounds->IsPlayingName("tr_turning")) << "the reset stops no sound";
    harness->click(520, 320);
    // 60 frames cover the whole quarter turn of about 32, so its end, which stops the sound, falls
    // inside them.
    harness->frames(60);
    EXPECT_EQ(game->m_iState, CTagRotate::kPlaying);
    EXPECT_FALSE(sounds->IsPlayingName("tr_turning")) << "the end of the next turn stops it";
    EXPECT_EQ(CountSound(*harness, "tr_turning"), 1) << "held all along: not started again";
}

TEST_F(TagRotateTest, APathGridOfSixtyFiveColumnsIsWhole) {
    TagLayout wide;
    wide.pathMode = true;
    wide.width = 65;
    wide.height = 1;
    // Gives "1|9001|9002|...|9064": one known id and 64 that no sprite has. A row cut off at 64
    // cells would fail the size check, and the last cell shows that unknown ids are stored as
    // null.
    for (int i = 0; i < 65; ++i) wide.grid += (i ? "|" : "") + std::to_string(i == 0 ? 1 : 9000 + i);
    ASSERT_TRUE(Make(wide));
    ASSERT_EQ(game->m_Grid.size(), 1u);
    ASSERT_EQ(game->m_Grid[0].size(), 65u);
    EXPECT_EQ(game->m_Grid[0][0], &Sprite(1));
    EXPECT_EQ(game->m_Grid[0][64], nullptr) << "an id no sprite has leaves its cell empty";
}

TEST_F(TagRotateTest, WithoutTheSelectModeTheSlidingGamesStepGivesTheCursorAndMovesAPieceByAClick) {
    TagLayout layout;
    // With both modes off, the sliding game's own step handles the pointer: no piece has to be
    // selected first, and a place without its angle is enough to win.
    layout.selectMode = false;
    layout.turnToPlace = false;
    layout.edit = [](TWordsDesc& d) {
        for (TSpriteStates& sprite : d.Sprites_Desc_States)
            if (sprite.mutex == 1 || sprite.mutex == 2) sprite.cursor = "spt_cursor_hand";
    };
    ASSERT_TRUE(Make(layout));
    // Piece 2 stands two cells from the slot: only the sliding game's step gives it the cursor.
    harness->move(kTagSecond.x, kTagSecond.y);
    EXPECT_EQ(game->m_nCursorKind, FindGameCursorIndex("spt_cursor_hand"));
    // A click (the release) on piece 1 next to the slot: the two trade places at speed 1, 333 a
    // second, and the piece on its place solves the game.
    harness->click(kTagFirst.x, kTagFirst.y);
    harness->move(100, 700);
    ASSERT_EQ(game->m_iState, CTagRotate::kMoving);
    EXPECT_EQ(game->m_pPressSprite, &Sprite(1));
    EXPECT_EQ(game->m_pEmptySprite, &Sprite(3));
    // With the frame run by the click this makes five, at 333 / 60 = 5.55 units each: about 27.75
    // of the 40 units. Piece and slot travel the same distance in opposite directions.
    harness->frames(4);
    EXPECT_NEAR(Sprite(1).position.x - tag_rotate_fixture::kFirstPiece.x, 5 * 333.0f / 60.0f, 0.5f);
    EXPECT_NEAR(tag_rotate_fixture::kSlot.x - Sprite(3).position.x, 5 * 333.0f / 60.0f, 0.5f);
    // Within 2 units of its place the piece counts as placed: the game is solved there.
    for (int i = 0; i < 10 && game->m_iState == CTagRotate::kMoving; ++i) harness->frame();
    EXPECT_EQ(game->m_iState, CTagRotate::kSolved);
    EXPECT_LT((Sprite(1).position - tag_rotate_fixture::kSlot).Length(), CTag2::kPlaceTolerance);
    EXPECT_GE(FramesUntilClosed(*harness, 60), 0);
    EXPECT_EQ(CountSound(*harness, "tr_win"), 1);
}

TEST_F(TagRotateTest, OnlyTheSlidingGamesOwnStepSetsTheHintButton) {
    for (const bool select : {true, false}) {
        SCOPED_TRACE(select ? "select mode" : "hold-to-turn mode");
        TagLayout layout;
        layout.selectMode = select;
        ASSERT_TRUE(Make(layout));
        auto* button = dynamic_cast<CButton*>(GetHintButton());
        ASSERT_NE(button, nullptr);
        // The game's own update alone: the flow's frame drives the button for its own reasons.
        button->SetButtonState(2);
        game->Update(MiniGameHarness::kFrame);
        EXPECT_EQ(button->GetButtonState(), select ? 2 : 4);
    }
}

TEST_F(TagRotateTest, AnArrowWalkLeavingTheGridEndsAt9999) {
    struct Case {
        int secondArrow;
        engVector end;
    };
    // One row: piece 1 (arrow right), piece 2, the slot.
    for (const Case& c : {Case{2, {0, 2}}, Case{1, {9999, 9999}}, Case{3, {9999, 9999}}}) {
        SCOPED_TRACE(c.secondArrow);
        TagLayout layout;
        layout.turnToPlace = false;
        layout.pathMode = true;
        // Cells are filled from the left: sprite 2 at (0, 0), sprite 1 at (0, 1) and the slot at
        // (0, 2). Positions in the grid are given as row, then column.
        layout.grid = "2|1|3";
        layout.width = 3;
        layout.height = 1;
        TSpriteStates source = tag_rotate_fixture::Sprite(20, CTagRotate::kSourceMutex, {500, 300}, "tr_button");
        source.paint = 1;
        source.icon_position = {0, 0};
        // The source demands that its path end at (9999, 9999), the value for a walk that left the
        // grid. The game thus counts as solved in the two cases that leave it and not in the one
        // that stops on the slot.
        source.need_position2 = {9999, 9999};
        layout.extra = {source};
        ASSERT_TRUE(Make(layout));
        // The walk is made for paint 1, so both pieces get that paint to belong to it.
        for (int id : {1, 2}) Sprite(id).paint = 1;
        Sprite(2).need_delta_first_angle = 2;
        Sprite(1).need_delta_first_angle = c.secondArrow;
        // Sprite 2's arrow 2 leads right to sprite 1, whose arrow decides the end: 2 goes on to
        // the slot at (0, 2), while 1 and 3 lead out of the single row.
        EXPECT_EQ(game->FollowPath(0, 0, 1), c.end);
        EXPECT_EQ(game->IsSolvedNow(), c.end == (engVector{9999, 9999}));
        EXPECT_EQ(Sprite(1).m_nImage, CTag2::kImageInPlace);
        EXPECT_EQ(Sprite(2).m_nImage, CTag2::kImageInPlace);
        // Column 5 lies outside the three columns, so the walk ends before it reaches a piece.
        EXPECT_EQ(game->FollowPath(0, 5, 1), (engVector{9999, 9999}));
    }
}

TEST_F(TagRotateTest, ASourcesMovieStartsWithItsPathWholeAndStopsWhenAPieceLeavesIt) {
    // One row: piece 2, piece 1 (arrow right), the slot; the source walks from piece 1's cell and
    // must end on the slot's.
    TagLayout layout;
    layout.turnToPlace = false;
    layout.pathMode = true;
    layout.grid = "2|1|3";
    layout.width = 3;
    layout.height = 1;
    TSpriteStates source = tag_rotate_fixture::Sprite(20, CTagRotate::kSourceMutex, {500, 300}, "tr_button");
    source.paint = 1;
    source.icon_position = {0, 1};
    source.need_position2 = {0, 2};
    source.movie = "tr_flow";
    layout.extra = {source};
    // Built by hand instead of through Make, because the movie has to be added to the finished
    // fixture. The wait for the input gate is therefore repeated here.
    MiniGameFixture fixture = tag_rotate_fixture::Fixture(layout);
    fixture.movies["tr_flow"] = 1.0f;
    ASSERT_TRUE(MakeGame(kTagRotateType, fixture));
    for (int i = 0; i < 80 && !game->InputGateOpen(CTagRotate::kInputGateMs + 1); ++i) harness->frame();
    harness->frame();
    Sprite(1).paint = 1;
    Sprite(1).need_delta_first_angle = 2;
    // A different paint from the source's 1 keeps piece 2 off the path, so the game stays open
    // even when the path is whole.
    Sprite(2).paint = 2;
    // Takes the places where the piece and the slot stand now, which swap with each trade. The 30
    // frames let the slide finish, so that the path is judged with both at rest.
    auto trade = [&](const engVector& piece, const engVector& slot) {
        Click(piece);
        Click(slot);
        harness->frames(30);
    };
    trade(kTagFirst, kTagSlot);  // piece 1 leaves the source's cell
    EXPECT_EQ(Sprite(20).m_pMovie, nullptr);
    // From (0, 1) piece 1's arrow leads right to the slot at (0, 2), the end the source asks for,
    // so the movie may start.
    trade(kTagSlot, kTagFirst);  // and comes back: the path is whole
    EXPECT_EQ(Sprite(1).m_nImage, CTag2::kImageInPlace);
    EXPECT_NE(Sprite(20).m_pMovie, nullptr) << "the source's movie plays";
    EXPECT_FALSE(Completed()) << "piece 2 is on no path";
    // The same trade as the first one, but this time there is a running movie, and the move has to
    // remove it.
    trade(kTagFirst, kTagSlot);
    EXPECT_EQ(Sprite(20).m_pMovie, nullptr) << "a piece left the path: the movie stops";
}

TEST_F(TagRotateTest, TheRanksAreExchangedAndNothingIsSavedWithThem) {
    TagLayout layout;
    layout.ranks = "on";
    ASSERT_TRUE(Make(layout));
    ASSERT_EQ(game->m_DrawOrder.size(), 4u);
    Click(kTagFirst);
    Click(kTagSlot);
    // The ranks change hands with the click itself, 0 for 2, while the sprites are still sliding.
    // The draw order runs from the lowest rank, so the slot comes to the front of the list.
    EXPECT_EQ(Sprite(1).first_state, 2);
    EXPECT_EQ(Sprite(3).first_state, 0);
    EXPECT_EQ(game->m_DrawOrder.front(), &Sprite(3)) << "the slot now drawn first";
    // With ranks in use the text is still written, but its array is empty: neither positions nor
    // ranks are kept.
    EXPECT_EQ(*game->SaveState(), "<?xml version=\"1.0\"?>\n<Serialize>\n\t<eng_vec_array size=\"0\" />\n</Serialize>\n");
}

TEST_F(TagRotateTest, ThePositionsAreSavedAMoveFinishedFirstAndThePlacedPieceDrawsImageFive) {
    ASSERT_TRUE(Make());
    const std::vector<RecordedDraw> draws = harness->drawn([&] { game->Render(); });
    EXPECT_EQ(Sprite(2).m_nImage, CTag2::kImageInPlace);
    // Piece 2 stands on its place from the start, so its in-place picture is expected exactly once
    // without any move.
    EXPECT_EQ(QuadsOfPicture(draws, Sprite(2).m_vImages[TSpriteStates::kStatesList][CTag2::kImageInPlace]), 1);
    Click(kTagFirst);
    harness->click(kTagSlot.x, kTagSlot.y);
    ASSERT_EQ(game->m_iState, CTagRotate::kMoving);
    // Saving in mid-slide gives the end of the move: sprite 1 already at x 380 and the slot at
    // 340. Entries follow the order of the sprites and carry no ids; the last one is the rotation
    // button.
    EXPECT_EQ(*game->SaveState(),
              "<?xml version=\"1.0\"?>\n<Serialize>\n\t<eng_vec_array size=\"4\">\n"
              "\t\t<eng_vector x=\"380\" y=\"200\">\n\t\t\t<x>380</x>\n\t\t\t<y>200</y>\n\t\t</eng_vector>\n"
              "\t\t<eng_vector x=\"300\" y=\"200\">\n\t\t\t<x>300</x>\n\t\t\t<y>200</y>\n\t\t</eng_vector>\n"
              "\t\t<eng_vector x=\"340\" y=\"200\">\n\t\t\t<x>340</x>\n\t\t\t<y>200</y>\n\t\t</eng_vector>\n"
              "\t\t<eng_vector x=\"500\" y=\"380\">\n\t\t\t<x>500</x>\n\t\t\t<y>380</y>\n\t\t</eng_vector>\n"
              "\t</eng_vec_array>\n</Serialize>\n");
    ASSERT_TRUE(Make());
    // A shorter array is accepted: its one entry goes to the first sprite, and the others keep the
    // positions they have.
    EXPECT_TRUE(game->LoadState("<Serialize><eng_vec_array size=\"1\"><eng_vector x=\"11\" y=\"12\"/></eng_vec_array></Serialize>"));
    EXPECT_EQ(Sprite(1).position, (engVector{11, 12}));
    EXPECT_EQ(Sprite(2).position, tag_rotate_fixture::kSecondPiece);
    game->Reset();
    EXPECT_EQ(Sprite(1).position, tag_rotate_fixture::kFirstPiece);
    TagLayout path;
    path.pathMode = true;
    ASSERT_TRUE(Make(path));
    // In the path mode the very same text is refused, so the result depends on the mode and not on
    // the text.
    EXPECT_FALSE(game->LoadState("<Serialize><eng_vec_array size=\"1\"><eng_vector x=\"11\" y=\"12\"/></eng_vec_array></Serialize>"));
}

}  // namespace
