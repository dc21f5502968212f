// The gathering of pieces (61) on the harness: the pair rules (the same piece twice, beyond
// "step"), the swap glide and the plain column test, the drawing order codes, the checker test
// (an empty wanted list, equal values, the solved sound on the change, the image rule of
// "bonus_matrix"), the quarter turn and the ring shift about a handle, the skip with and without a
// speed, the 300 ms gate, the state text and a restore that leaves the completion flag alone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "minigames/set_k/GameGatherColumn.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "tests/minigames/set_k/SetKTestSupport.h"

namespace {

using set_k_fixture::GatherAt;
using set_k_fixture::kGatherSwapFrames;
constexpr int kGatherType = 61;

// The fixture's pieces 0 to 3 start on a square at (0, 0), (40, 0), (40, 40) and (0, 40). Pieces 0
// and 2 form one group, 1 and 3 the other, so 2 and 3 stand in each other's column and swapping
// them solves the board.
class GatherColumnTest : public SetKGameTest<CGameGatherColumn> {
protected:
    // The default 45 frames are about 750 ms, well past the time in which the board takes no
    // input. A test of that gate passes fewer.
    CGameGatherColumn* MakeBoard(const set_k_fixture::Edit& edit = {}, int frames = 45) {
        return Make(kGatherType, set_k_fixture::GatherColumnFixture(edit), frames);
    }
    // Clicks the place where piece i starts, not where it is now. After a swap or a turn the same
    // call would hit whichever piece has come to stand there.
    void ClickPiece(int i) { Click(GatherAt(i)); }
    void ClickAt(const engVector& at) { Click(at); }
    // Builds a checker record from its place and its wanted values. The settings that choose how
    // it looks for pieces, such as min_height, sequence and Points, are left to each test.
    static TSpriteStates Checker(const engVector& at, std::vector<int> wanted) {
        TSpriteStates checker;
        checker.mutex = CGameGatherColumn::kChecker;
        checker.position = at;
        checker.vector_int = std::move(wanted);
        checker.States = {"gather_checker", "gather_checker", "gather_checker", "gather_checker_done"};
        return checker;
    }
};

TEST_F(GatherColumnTest, TwoPiecesSwapPlacesAndTheColumnsSolveTheBoard) {
    // Gives piece 2 an angle of its own, so that the swap has one to hand over.
    ASSERT_TRUE(MakeBoard([](TWordsDesc& d) { d.Sprites_Desc_States[2].first_angle = 90; }));
    EXPECT_FALSE(game->CheckSolution());
    ClickPiece(2);
    EXPECT_EQ(Sprite(2).m_nImage, CGameGatherColumn::kSelected);
    EXPECT_EQ(CountSound(*harness, "gather_press"), 1);
    ClickPiece(3);
    ASSERT_EQ(game->m_nMode, CGameGatherColumn::kSwapMove);
    // Piece 3 takes over piece 2's 90 degrees, held in radians as pi / 2, on the press itself,
    // while the positions are still to glide.
    EXPECT_FLOAT_EQ(Sprite(3).m_fAngle, 3.1415927f / 2) << "the angles change at once";
    EXPECT_EQ(CountSound(*harness, "gather_move"), 1);
    harness->frames(20);
    // Piece 2 is on its way from x 40 to x 0; a position strictly between them shows a glide and
    // not a jump.
    EXPECT_GT(Sprite(2).position.x, 0.0f);
    EXPECT_LT(Sprite(2).position.x, 40.0f) << "gliding";
    harness->frames(kGatherSwapFrames);
    EXPECT_TRUE(!harness->game() || game->completeFlag);
    EXPECT_GE(FramesUntilClosed(*harness), 0);
}

// A "step" below 0 limits no pair, and a "coeff_swap" below 0 glides as the default 100: two pieces
// still swap and the board is solved.
TEST_F(GatherColumnTest, AStepOrASwapSpeedBelowZeroStillSwapsThePair) {
    struct Case {
        float step, coeffSwap;
    };
    // Each row sets one value below 0 and leaves the other at 0, so a failure points to a single
    // setting.
    for (const Case c : {Case{-1.0f, 0.0f}, Case{0.0f, -50.0f}}) {
        ASSERT_TRUE(MakeBoard([&](TWordsDesc& d) {
            d.step = c.step;
            d.coeff_swap = c.coeffSwap;
        }));
        ClickPiece(2);
        ClickPiece(3);
        ASSERT_EQ(game->m_nMode, CGameGatherColumn::kSwapMove) << "step " << c.step;
        // The margin of 20 frames leaves time for the update that tests the board after the glide.
        harness->frames(kGatherSwapFrames + 20);
        EXPECT_TRUE(!harness->game() || game->completeFlag) << "step " << c.step << ", coeff_swap " << c.coeffSwap;
    }
}

TEST_F(GatherColumnTest, TheSamePieceTwiceAndAPairBeyondTheStepAreRefused) {
    ASSERT_TRUE(MakeBoard([](TWordsDesc& d) { d.step = 40; }));
    ClickPiece(0);
    ClickPiece(0);
    EXPECT_EQ(game->m_nMode, CGameGatherColumn::kIdle);
    // The piece looks unchosen but is still held as the first choice, so the next press is
    // measured from piece 0.
    EXPECT_EQ(game->m_pSwapSprite1, &Sprite(0)) << "still the first choice";
    EXPECT_EQ(game->m_pSwapSprite2, nullptr);
    EXPECT_LT(Sprite(0).m_nImage, CGameGatherColumn::kSelected) << "no longer shown chosen";
    // (0, 0) to (40, 40) is 56.6 away: beyond the step; the second becomes the first choice.
    ClickPiece(2);
    EXPECT_EQ(game->m_nMode, CGameGatherColumn::kIdle);
    EXPECT_EQ(game->m_pSwapSprite1, &Sprite(2));
    EXPECT_EQ(Sprite(2).m_nImage, CGameGatherColumn::kSelected);
    ClickPiece(1);  // 40 away: exactly the step
    // Pieces 2 and 1 stand at (40, 40) and (40, 0), so a distance equal to the step is still
    // allowed.
    EXPECT_EQ(game->m_nMode, CGameGatherColumn::kSwapMove);
}

TEST_F(GatherColumnTest, ThePlainTestWantsEachGroupInOneColumnLeftToRight) {
    struct Case {
        const char* name;
        std::vector<engVector> places;
        bool solved;
    };
    // Places are listed by piece, so the first and third entries are group 1, the second and
    // fourth group 2. Columns are compared exactly: 10 against 10.5 fails. Two groups may share a
    // column, as with x 40 in the second row, but a later group may not stand further left. In the
    // last row the member at x 0 fixes no column, so the next one sets it to 0.5 and the group
    // passes.
    const Case cases[] = {
        {"groups side by side", {{0, 0}, {40, 0}, {0, 40}, {40, 40}}, true},
        {"both in one column", {{40, 0}, {40, 10}, {40, 40}, {40, 50}}, true},
        {"group 2 left of group 1", {{40, 0}, {0, 0}, {40, 40}, {0, 40}}, false},
        {"one member out by a little", {{10, 0}, {40, 0}, {10.5f, 40}, {40, 40}}, false},
        {"a first member at x 0 leaves the column to the next", {{0, 0}, {40, 0}, {0.5f, 40}, {40, 40}}, true},
    };
    ASSERT_TRUE(MakeBoard());
    for (const Case& c : cases) {
        // The places are written straight into the sprites; CheckSolution reads them as they are,
        // so no frame has to run in between.
        for (int i = 0; i < 4; ++i) Sprite(i).position = c.places[static_cast<size_t>(i)];
        EXPECT_EQ(game->CheckSolution(), c.solved) << c.name;
    }
    // With no group to look at, nothing can fail, and the test answers true wherever the pieces
    // stand.
    game->words.max_count = 0;
    EXPECT_TRUE(game->CheckSolution()) << "no groups";
}

TEST_F(GatherColumnTest, TheDrawingOrderCodesSortTheListByPlace) {
    struct Case {
        float code;
        std::vector<int> order;
    };
    // Code 8 puts the pieces at y 40 (2, 3) before those at y 0 (0, 1). Code 6 goes by x: 0 and 3
    // at x 0, then 1 and 2 at x 40. Pieces level with each other keep their list order.
    for (const Case& c : {Case{3, {0, 1, 2, 3}}, Case{2, {0, 1, 2, 3}}, Case{8, {2, 3, 0, 1}}, Case{6, {0, 3, 1, 2}}}) {
        ASSERT_TRUE(MakeBoard([&](TWordsDesc& d) { d.prompt_life_time = c.code; }));
        std::vector<int> order;
        // The ids count from 1, so one less gives the piece's index.
        for (const TSpriteStates* sprite : game->m_vRenderList) order.push_back(sprite->id - 1);
        EXPECT_EQ(order, c.order) << c.code;
    }
}

TEST_F(GatherColumnTest, ACheckerFindsItsWantedValuesAndPlaysItsSoundOnlyWhenItTurnsSolved) {
    // Kept as a named edit because the three boards of this test start from it. The checker it
    // adds becomes sprite 4, after the four pieces.
    auto board = [](TWordsDesc& d) {
        d.CheckButtonNeed = true;
        d.user_sound2 = "gather_solved";
        for (TSpriteStates& piece : d.Sprites_Desc_States) piece.paint = 5;
        d.Sprites_Desc_States[3].paint = 6;
        // Two equal wanted values need two pieces: piece 0 alone cannot stand for both 5s, so the
        // 6 on piece 3 keeps the checker unsolved.
        TSpriteStates column = Checker({0, 100}, {5, 5});  // two equal values: pieces 0 and 3 at x 0
        column.min_height = 1;
        d.Sprites_Desc_States.push_back(column);
    };
    ASSERT_TRUE(MakeBoard(board));
    EXPECT_EQ(Sprite(4).m_nImage, CGameGatherColumn::kPlain) << "a 5 and a 6 in the column";
    EXPECT_EQ(Sprite(0).m_nImage, CGameGatherColumn::kMatched) << "a matching piece shows it at once";
    Sprite(3).paint = 5;
    EXPECT_TRUE(game->CheckSolution());
    EXPECT_EQ(Sprite(4).m_nImage, CGameGatherColumn::kSelected);
    // Counted after the checker has turned solved, so the next test has to add nothing.
    const int sounds = CountSound(*harness, "gather_solved");
    EXPECT_TRUE(game->CheckSolution());
    EXPECT_EQ(CountSound(*harness, "gather_solved"), sounds) << "still solved: no sound";

    // A checker with nothing wanted keeps its image and, not optional, blocks the end.
    ASSERT_TRUE(MakeBoard([&](TWordsDesc& d) {
        board(d);
        // Completes the first checker, so that only the one with the empty list can hold the board
        // back.
        d.Sprites_Desc_States[3].paint = 5;
        d.Sprites_Desc_States.push_back(Checker({200, 0}, {}));
    }));
    EXPECT_FALSE(game->CheckSolution());
    // Marks the empty checker as optional; the same board now passes without a change to its
    // pieces.
    Sprite(5).active_factor = true;
    EXPECT_TRUE(game->CheckSolution());

    // "bonus_matrix": the pieces of an incomplete checker show image 1, a complete one's image 4.
    ASSERT_TRUE(MakeBoard([&](TWordsDesc& d) {
        board(d);
        d.bonus_matrix = "on";
    }));
    // Piece 0 carries a wanted 5 and showed kMatched on the first board. Here it waits until the
    // whole column is right.
    EXPECT_EQ(Sprite(0).m_nImage, CGameGatherColumn::kPlain);
    Sprite(3).paint = 5;
    game->CheckSolution();
    EXPECT_EQ(Sprite(0).m_nImage, CGameGatherColumn::kMatched);
    EXPECT_EQ(Sprite(3).m_nImage, CGameGatherColumn::kMatched);
}

TEST_F(GatherColumnTest, TheSolvedSoundPlaysOnlyInTheMiniWindowWhoseFieldIsShown) {
    // Pieces 0 and 3 stand at x 0 under a checker that wants two 5s; piece 3 becomes the second 5.
    for (const auto play : {MiniGameFixture::Play::MiniWindow, MiniGameFixture::Play::MainGame}) {
        const bool window = play == MiniGameFixture::Play::MiniWindow;
        SCOPED_TRACE(window ? "mini window" : "main game");
        MiniGameFixture f = set_k_fixture::GatherColumnFixture([](TWordsDesc& d) {
            d.CheckButtonNeed = true;
            d.user_sound2 = "gather_solved";
            for (TSpriteStates& piece : d.Sprites_Desc_States) piece.paint = 5;
            d.Sprites_Desc_States[3].paint = 6;
            TSpriteStates column = Checker({0, 100}, {5, 5});
            column.min_height = 1;
            d.Sprites_Desc_States.push_back(column);
        });
        f.play = play;
        ASSERT_TRUE(Make(kGatherType, f, 45));
        // The test compares the difference, so sounds from starting the game do not count.
        const int before = CountSound(*harness, "gather_solved");
        Sprite(3).paint = 5;
        EXPECT_TRUE(game->CheckSolution());
        EXPECT_EQ(Sprite(4).m_nImage, CGameGatherColumn::kSelected) << "solved either way";
        // The mini window adds exactly one sound and the main game none, although both checkers
        // change their image.
        EXPECT_EQ(CountSound(*harness, "gather_solved"), before + (window ? 1 : 0));
    }
}

TEST_F(GatherColumnTest, AHandleTurnsItsGroupAQuarterToExactly157OrShiftsItsRing) {
    // Calling it with ring gives an edit that adds the handle. The inner lambda copies ring,
    // because the edit runs after the outer call has returned and a reference would no longer be
    // valid.
    auto handle = [](bool ring) {
        return [ring](TWordsDesc& d) {
            TSpriteStates h;
            h.id = 9;
            h.mutex = CGameGatherColumn::kHandle;
            h.position = {20, 20};
            // The handle at (20, 20) is the middle of the square and about 28.3 from each piece,
            // so a reach of 30 takes in all four.
            h.min_height = 30;
            h.speed = 3;
            // Chooses what a press on the handle does: false turns the group, true shifts each
            // piece along the ring.
            h.accept_good_state = ring;
            h.States = {"gather_handle"};
            d.Sprites_Desc_States.push_back(h);
        };
    };
    ASSERT_TRUE(MakeBoard(handle(false)));
    ClickAt({20, 20});
    ASSERT_EQ(game->m_nMode, CGameGatherColumn::kGroupMove);
    EXPECT_EQ(game->m_mapRotateGroup.size(), 4u) << "the four pieces; the handle is no piece";
    harness->frames(120);
    EXPECT_EQ(game->m_nMode, CGameGatherColumn::kIdle);
    EXPECT_FLOAT_EQ(game->m_fRotateAngle, 1.57f) << "the turn ends at 1.57, not pi / 2";
    // Turned by 1.57 about (20, 20): (0, 0) goes to about (0, 40), not exactly.
    EXPECT_NEAR(Sprite(0).position.x, 0.0f, 0.05f);
    EXPECT_NEAR(Sprite(0).position.y, 40.0f, 0.05f);
    // 1.57 is about 0.0008 short of pi / 2. At 28.3 from the centre that leaves y about 0.016 off
    // 40: inside the tolerance above, but not equal. A turn that ended exactly on the corner would
    // fail here.
    EXPECT_NE(Sprite(0).position.y, 40.0f);

    ASSERT_TRUE(MakeBoard(handle(true)));
    ClickAt({20, 20});
    // One frame after the press, each piece of the ring has its target in need_position.
    harness->frame();
    // Ring order by key: each piece heads for the place of the one before it.
    for (auto& [key, sprite] : game->m_mapRotateGroup) EXPECT_FALSE(sprite->need_position == engVector{}) << key;
    harness->frames(60);
    EXPECT_EQ(game->m_nMode, CGameGatherColumn::kIdle);
    std::vector<engVector> places;
    // Read once the mode is idle again, so a piece still gliding cannot pass for a shifted one.
    for (int i = 0; i < 4; ++i) places.push_back(Sprite(i).position);
    EXPECT_NE(places[0], GatherAt(0)) << "the ring moved";
}

TEST_F(GatherColumnTest, TheSkipCarriesTheFirstGroupHomeAndWithoutASpeedLandsItAtOnce) {
    for (const float speed : {1.0f, 0.0f}) {
        ASSERT_TRUE(MakeBoard([&](TWordsDesc& d) {
            d.show_skip = true;
            d.pause_time = speed;
            // The homes of pieces 0 and 2 are both in the column at x 0; these are the two pieces
            // the skip has to carry.
            d.Sprites_Desc_States[0].need_position2 = {0, 0};
            d.Sprites_Desc_States[2].need_position2 = {0, 40};
            // Moves piece 3 out of piece 2's home and under piece 1 at x 40. The second group is
            // then in its column from the start, and carrying the first one home is enough to
            // solve the board.
            d.Sprites_Desc_States[3].position = {40, 40};
        }));
        // False means that the game carries out the skip itself by a move of its own; without
        // show_skip the answer is true and no such move is needed.
        EXPECT_FALSE(game->Skip());
        // The mode is the same right after the call for speed 0, where the pieces land without a
        // glide.
        EXPECT_EQ(game->m_nMode, CGameGatherColumn::kSkipMove);
        EXPECT_GE(FramesUntilClosed(*harness), 0) << speed;
    }
    ASSERT_TRUE(MakeBoard());
    EXPECT_TRUE(game->Skip()) << "no show_skip";
}

TEST_F(GatherColumnTest, TheFirst300MsTakeNoInput) {
    ASSERT_TRUE(MakeBoard({}, 15));  // 250 ms
    ClickPiece(0);
    EXPECT_EQ(game->m_pSwapSprite1, nullptr);
    // Five more frames bring the time to at least 333 ms, past the gate, and the same click now
    // chooses the piece.
    harness->frames(5);
    ClickPiece(0);
    EXPECT_EQ(game->m_pSwapSprite1, &Sprite(0));
}

TEST_F(GatherColumnTest, TheStateTextIsEachPositionAndImageAndARestoreLeavesTheFlag) {
    ASSERT_TRUE(MakeBoard([](TWordsDesc& d) {
        d.CheckButtonNeed = true;
        // Keeps pieces 0 and 1 only, which makes the checker added below sprite 2. It stands at x
        // 0 and wants a single 5, which piece 0 supplies from the start.
        d.Sprites_Desc_States.resize(2);
        d.Sprites_Desc_States[0].paint = 5;
        d.Sprites_Desc_States.push_back(Checker({0, 100}, {5}));
        d.Sprites_Desc_States[2].min_height = 1;
    }));
    ClickPiece(0);
    ClickPiece(1);  // mid-swap: the save puts both on their targets first, (0, 0) too
    // Builds the text of one saved vector. The casts to int matter: std::to_string of a float
    // would write 40.000000 where the save has 40.
    auto at = [](float x, float y) {
        const std::string a = std::to_string(static_cast<int>(x)), b = std::to_string(static_cast<int>(y));
        return "<eng_vector x=\"" + a + "\" y=\"" + b + "\"><x>" + a + "</x><y>" + b + "</y></eng_vector>";
    };
    // Each sprite saves two vectors, its position and then its image with a 0, so three sprites
    // make size 6. Piece 0 is saved at (40, 0) and piece 1 at (0, 0), the ends of the swap still
    // under way.
    EXPECT_EQ(State(), "<Serialize><eng_vec_array size=\"6\">" + at(40, 0) + at(1, 0) + at(0, 0) + at(1, 0) +
                           at(0, 100) + at(3, 0) + "</eng_vec_array></Serialize>");
    harness->frames(kGatherSwapFrames);
    // The finished swap leaves piece 0 with its 5 at x 40, outside the checker's column.
    EXPECT_FALSE(game->completeFlag);
    // The same text with the two pieces exchanged: piece 0 is back at x 0, so the restored board
    // is a solved one.
    const std::string solved = "<Serialize><eng_vec_array size=\"6\">" + at(0, 0) + at(1, 0) + at(40, 0) + at(1, 0) +
                               at(0, 100) + at(3, 0) + "</eng_vec_array></Serialize>";
    EXPECT_TRUE(game->LoadState(solved.c_str()));
    EXPECT_EQ(Sprite(2).m_nImage, CGameGatherColumn::kSelected) << "the images follow the test";
    EXPECT_FALSE(game->completeFlag) << "a restore sets no flag";
    EXPECT_FALSE(game->LoadState("<Serialize"));
    // Unlike the restore, the reset lets its test set the completion flag, so the same solved
    // board now counts as finished.
    game->Reset();
    EXPECT_EQ(Sprite(0).position, GatherAt(0));
    EXPECT_TRUE(game->completeFlag) << "the reset's test: piece 0 (5) back in the column";
    // Called for its side effect: a save puts swapping pieces on their targets, so a target left
    // over from the earlier swap would move them here.
    State();
    EXPECT_EQ(Sprite(0).position, GatherAt(0)) << "the save after a reset keeps the pieces where the reset put them";
}

}  // namespace

namespace {

TEST_F(GatherColumnTest, TheTargetTestAndThePointListCheckerReadExactPlaces) {
    ASSERT_TRUE(MakeBoard([](TWordsDesc& d) {
        d.CheckButtonNeed = true;
        // Switches to the test in which every piece must stand on its own need_position2, whatever
        // its group.
        d.hide_hint = true;
        for (int i = 0; i < 4; ++i) d.Sprites_Desc_States[static_cast<size_t>(i)].need_position2 = GatherAt(i);
        // Piece 3 starts at (0, 40), so this target is one unit away and shows that the comparison
        // allows no slack.
        d.Sprites_Desc_States[3].need_position2 = {0, 41};
    }));
    EXPECT_FALSE(game->CheckSolution());
    EXPECT_EQ(Sprite(0).m_nImage, CGameGatherColumn::kSelected) << "on its place";
    EXPECT_EQ(Sprite(3).m_nImage, CGameGatherColumn::kPlain) << "one off";
    Sprite(3).position = {0, 41};
    EXPECT_TRUE(game->CheckSolution());

    // "type_no_demo": a piece of the checker's "sequence" on point k must carry value k.
    ASSERT_TRUE(MakeBoard([](TWordsDesc& d) {
        d.CheckButtonNeed = true;
        d.type_no_demo = true;
        d.Sprites_Desc_States[0].paint = 7;
        d.Sprites_Desc_States[1].paint = 8;
        TSpriteStates checker = Checker({200, 200}, {7, 9});
        checker.sequence = 0;
        // Point k goes with wanted value k: the place of piece 0 wants the 7 and the place of
        // piece 1 the 9. The checker itself stands at (200, 200), away from the pieces, so the
        // points and not its position decide what it reads.
        checker.Points = {GatherAt(0), GatherAt(1)};
        d.Sprites_Desc_States.push_back(checker);
    }));
    EXPECT_FALSE(game->CheckSolution()) << "an 8 on the point that wants a 9";
    // The 7 already fits its point, so changing the 8 to a 9 completes the list.
    Sprite(1).paint = 9;
    EXPECT_TRUE(game->CheckSolution());
    EXPECT_EQ(Sprite(4).m_nImage, CGameGatherColumn::kSelected);
}

TEST_F(GatherColumnTest, TheLastMovieHolderGivesTheOverlay) {
    MiniGameFixture f = set_k_fixture::GatherColumnFixture([](TWordsDesc& d) {
        for (const char* name : {"gc_overlay_a", "gc_overlay_b"}) {
            TSpriteStates holder;
            holder.mutex = 666;
            // Taken before the push, so the two holders get ids 5 and 6 and the ids keep counting
            // from 1 after the four pieces.
            holder.id = static_cast<int>(d.Sprites_Desc_States.size()) + 1;
            holder.movie = name;
            d.Sprites_Desc_States.push_back(holder);
        }
    });
    // Both names are given to the fixture before the game is made, so either movie could become
    // the overlay and the order of the holders decides.
    f.movies = {{"gc_overlay_a", 1.0f}, {"gc_overlay_b", 1.0f}};
    ASSERT_TRUE(Make(kGatherType, f));
    // An ASSERT, because the next line reads through the pointer.
    ASSERT_TRUE(game->m_pOverlayMovie);
    EXPECT_EQ(game->m_pOverlayMovie->GetMovieName(), "gc_overlay_b");
}

}  // namespace
