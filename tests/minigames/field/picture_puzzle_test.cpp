// The picture puzzle and the sliding tiles: the deal, picking, swap scores with the combo, the time
// bands, completion under a modal dialog, a solve script, a restore in mid-game, the descriptions
// refused because they could never be won, and the slides beside the gap with deals that can
// always be slid home.
#include <algorithm>
#include <cmath>
#include <numeric>
#include <set>

#include "core/CoreEngine.h"
#include "engine/system/Engine.h"
#include "flow/ScoreCounter.h"
#include "tests/minigames/field/FieldGameTesting.h"

namespace {

using namespace field_testing;
using field_fixture::Picture;

// 240 divides evenly by the sides used here: 120 for 2, 80 for 3 and 60 for 4, so every cell has a
// whole edge.
TMiniGameField SquareField(int segments) {
    TMiniGameField field;
    field.width = field.height = 240;
    field.segments = segments;
    return field;
}

TEST(PictureDeal, NoPieceStartsHomeAndASinglePieceStartsComplete) {
    MiniGameHarness harness;
    auto* game = MakeField<CPuzzleGame>(harness, 5, Picture(9));
    ASSERT_NE(game, nullptr);
    for (int segments : {4, 9, 16}) {
        // The counts are perfect squares, whose roots are exact, so the cast cuts nothing off.
        const int side = static_cast<int>(std::sqrt(segments));
        for (int seed = 1; seed <= 300; ++seed) {
            GetCoreEngine()->Random_Seed(seed);
            const std::map<FieldCell, int> deal = game->BuildArrangement(SquareField(segments));
            ASSERT_EQ(static_cast<int>(deal.size()), segments);
            std::set<int> ids;
            for (const auto& [cell, id] : deal) {
                // A piece's id is the index of its home cell, row * side + column: with side 3,
                // cell (2, 1) is the home of piece 5.
                EXPECT_NE(id, cell.second * side + cell.first) << segments << " pieces, seed " << seed;
                ids.insert(id);
            }
            // As many different ids as cells means that each piece was dealt once.
            EXPECT_EQ(static_cast<int>(ids.size()), segments) << "a piece dealt twice, seed " << seed;
        }
    }
    // One piece has no cell but its own, so the rule that no piece starts home has to give way
    // here rather than keep the deal searching.
    const std::map<FieldCell, int> single = game->BuildArrangement(SquareField(1));
    EXPECT_EQ(single, (std::map<FieldCell, int>{{{0, 0}, 0}}));
    LayDeal(*game, {0}, 1);
    // The segment count is set by hand to agree with the single piece that was laid.
    game->puzzle.field_data.segments = 1;
    EXPECT_TRUE(game->IsComplete());
}

TEST(PicturePicking, AHomePieceCannotBePickedAndAPickedPieceToggles) {
    MiniGameHarness harness;
    auto* game = MakeField<CPuzzleGame>(harness, 5, Picture(9));
    ASSERT_NE(game, nullptr);
    LayDeal(*game, {0, 2, 1, 4, 5, 3, 7, 8, 6}, 3);
    ClickCell(harness, 0, 0, 3);
    EXPECT_EQ(game->selectedPiece, -1) << "the piece at home was picked";
    EXPECT_EQ(game->hoveredPiece, -1);
    // selectedPiece holds the id of a piece, not its cell: cell (1, 0) holds piece 2.
    ClickCell(harness, 1, 0, 3);
    EXPECT_EQ(game->selectedPiece, 2);
    ClickCell(harness, 1, 0, 3);
    EXPECT_EQ(game->selectedPiece, -1) << "a second click on the picked piece puts it down";
}

// In a new game the combo starts at 1 and ends one higher for each piece the swap brings home: 3
// after two, 2 after one, 1 after none. Only a swap with both pieces home earns the double bonus,
// 50 + 20 = 70 in the first case.
TEST(PictureScore, ASwapScoresItsClickWithTheComboAndTheDoubleBonus) {
    struct Case {
        std::vector<int> deal;
        int from, to;  // cells clicked, row by row
        int score, combo;
    };
    const Case cases[] = {
        {{1, 0, 3, 4, 5, 6, 7, 8, 2}, 0, 1, 50 + 2 * 10, 3},  // both home: the combo grows twice
        {{1, 2, 0, 4, 5, 6, 7, 8, 3}, 0, 1, 10, 2},           // one home
        {{1, 2, 0, 4, 5, 6, 7, 8, 3}, 0, 3, 0, 1},            // none home: nothing scores
    };
    for (const Case& c : cases) {
        MiniGameHarness harness;
        auto* game = MakeField<CPuzzleGame>(
            harness, 5, Picture(9, {"click_score:10", "double_swap_bonus:50", "time_per_click:5"}));
        ASSERT_NE(game, nullptr);
        // Without time on the main game's clock nothing would score, and the third case would pass
        // for the wrong reason.
        GiveMainGameTime();
        LayDeal(*game, c.deal, 3);
        const int before = GetScoreCounter().score;
        // The table gives cells row by row, so cell 3 is column 3 % 3 = 0 and row 3 / 3 = 1.
        ClickCell(harness, c.from % 3, c.from / 3, 3);
        ClickCell(harness, c.to % 3, c.to / 3, 3);
        EXPECT_EQ(GetScoreCounter().score - before, c.score) << "cells " << c.from << " and " << c.to;
        EXPECT_EQ(game->swapCombo, c.combo);
        EXPECT_EQ(game->selectedPiece, -1);
    }
}

TEST(PictureScore, TheTimeBandsAreStrictlyBelowTheirBounds) {
    CPuzzleGame game;
    game.bestTime = 60;
    game.secondBestTime = 180;
    game.bestBonus = 300;
    game.secondBestBonus = 100;
    game.noBonus = 10;
    // The bound itself belongs to the next band: 59 s still earns 300, 60 s earns 100, 179 s earns
    // 100 and 180 s earns 10. There is no upper end to the last band.
    const std::pair<int, int> cases[] = {{0, 300}, {59, 300}, {60, 100}, {179, 100}, {180, 10}, {5000, 10}};
    for (const auto& [seconds, bonus] : cases) EXPECT_EQ(game.TimeBonus(seconds), bonus) << seconds << " s";
}

TEST(PictureCompletion, StaysFalseUnderAModalDialogWithEveryPieceHome) {
    MiniGameHarness harness;
    auto* game = MakeField<CPuzzleGame>(harness, 5, Picture(9));
    ASSERT_NE(game, nullptr);
    // The dialog is opened before the solved deal is laid, so no frame can finish the game in
    // between.
    harness.showModal();
    LayDeal(*game, {0, 1, 2, 3, 4, 5, 6, 7, 8}, 3);
    harness.frames(3);
    // IsComplete looks at the pieces and is true at once, while IsFinished is settled by the
    // game's own frame, which holds it back as long as the dialog is up. The first frame after the
    // dialog closes is enough to settle it.
    EXPECT_TRUE(game->IsComplete());
    EXPECT_FALSE(game->IsFinished()) << "complete under the modal dialog";
    harness.closeModal();
    harness.frame();
    ASSERT_EQ(harness.game(), game);
    EXPECT_TRUE(game->IsFinished());
}

// Swaps that bring the piece of each wrong cell home, as cells (row by row) to click.
std::vector<std::pair<int, int>> SolvingSwaps(std::vector<int> deal) {
    // `deal` is taken by value and serves as scratch. Each swap settles one cell for good, so n
    // cells need at most n - 1 swaps. For {1, 2, 0} they are (0, 2), giving {0, 2, 1}, and then
    // (1, 2), giving {0, 1, 2}.
    std::vector<std::pair<int, int>> swaps;
    for (int cell = 0; cell < static_cast<int>(deal.size()); ++cell) {
        if (deal[cell] == cell) continue;
        const int from = static_cast<int>(std::find(deal.begin(), deal.end(), cell) - deal.begin());
        // Neither cell of a pair holds its own piece at that moment. This matters because a click
        // on a piece that is at home picks nothing.
        swaps.push_back({cell, from});
        std::swap(deal[cell], deal[from]);
    }
    return swaps;
}

TEST(PicturePlay, ASolveScriptFromTheDealCompletesAndAWrongSwapDoesNot) {
    MiniGameHarness harness;
    auto* game = MakeField<CPuzzleGame>(harness, 5, Picture(9, {"effect_coeff:2"}));
    ASSERT_NE(game, nullptr);
    const std::vector<int> deal = PiecesRowByRow(*game, 3);
    // A swap of two pieces that both stay away from home.
    int a = -1, b = -1;
    // The piece of cell i would land in cell j and the other way round, so neither may have the
    // other cell as its home. As no piece is dealt home, the count after this swap must still be
    // 0.
    for (int i = 0; i < 9 && a < 0; ++i)
        for (int j = i + 1; j < 9; ++j)
            if (deal[i] != j && deal[j] != i) {
                a = i, b = j;
                break;
            }
    ASSERT_GE(a, 0);
    ClickCell(harness, a % 3, a / 3, 3);
    ClickCell(harness, b % 3, b / 3, 3);
    harness.frames(40);
    EXPECT_FALSE(game->IsFinished());
    EXPECT_EQ(game->CountPiecesInPlace(), 0);

    // The wrong swap changed the arrangement, so the solving swaps are worked out from the pieces
    // as they lie now, not from the deal.
    const std::vector<int> now = PiecesRowByRow(*game, 3);
    EXPECT_NE(now, deal);
    for (const auto& [cell, from] : SolvingSwaps(now)) {
        ClickCell(harness, cell % 3, cell / 3, 3);
        ClickCell(harness, from % 3, from / 3, 3);
    }
    harness.frame();  // the frame after the last swap finds every piece home
    ASSERT_EQ(harness.game(), game);
    EXPECT_TRUE(game->IsFinished());
    EXPECT_EQ(game->GetProgressText(), "(9/9)");
    int frames = 0;
    while (harness.game() && frames < 600) harness.frame(), ++frames;
    EXPECT_EQ(harness.game(), nullptr) << "the solved puzzle's window stays open";
}

TEST(PicturePlay, ARestoreInMidGameKeepsTheArrangement) {
    MiniGameHarness harness;
    auto* game = MakeField<CPuzzleGame>(harness, 5, Picture(9, {"effect_coeff:100"}));
    ASSERT_NE(game, nullptr);
    // No piece starts home in this deal, and the one swap puts pieces 0 and 1 in their cells. That
    // gives "(2/9)" and an order that a new deal, which leaves no piece home, could not produce.
    LayDeal(*game, {1, 0, 5, 6, 7, 8, 2, 3, 4}, 3);
    ClickCell(harness, 0, 0, 3);
    ClickCell(harness, 1, 0, 3);
    harness.frames(5);
    const std::vector<int> played = PiecesRowByRow(*game, 3);
    ASSERT_EQ(played, (std::vector<int>{0, 1, 5, 6, 7, 8, 2, 3, 4}));
    auto* restored = dynamic_cast<CPuzzleGame*>(harness.restore(harness.save()));
    ASSERT_NE(restored, nullptr);
    harness.frames(2);
    EXPECT_EQ(PiecesRowByRow(*restored, 3), played);
    EXPECT_EQ(restored->GetProgressText(), "(2/9)");
}

TEST(PictureDescription, APuzzleThatCouldNeverBeWonIsRefusedWithOneLogLine) {
    struct Case {
        int type, width, height, segments;
        bool refused;
    };
    // The last pair tells the limit on pieces from the size of a cell: 4096 / 64 and 4160 / 65
    // both give an edge of 64, so 4225 = 65 x 65 pieces is refused for the count alone.
    const Case cases[] = {
        {5, 240, 240, 9, false},  {5, 240, 240, 8, true},   // 8 is no square
        {5, 240, 120, 4, true},                              // swap grid 2 x 1, cut grid 2 x 2
        {10, 240, 240, 16, false}, {10, 240, 240, 9, true},  // sliding tiles need the gap, piece 15
        {5, 4096, 4096, 4096, false}, {5, 4160, 4160, 4225, true},  // 64 x 64 pieces at most
    };
    for (const Case& c : cases) {
        // Only the case with 16 segments starts from the 16-piece fixture; the others start from
        // the 9-piece one and have their field data replaced below.
        MiniGameFixture fixture = Picture(c.segments == 16 ? 16 : 9);
        fixture.clicks.clear();
        std::string& file = fixture.files["data/Maps/harness/Subs/puzzle.xml"];
        const std::string field = "<field_data><width>" + std::to_string(c.width) + "</width><height>" +
                                  std::to_string(c.height) + "</height><segments>" + std::to_string(c.segments) +
                                  "</segments><position><x>382</x><y>254</y></position></field_data>";
        // Everything up to and including the first closing field_data tag, which is 13 characters
        // long, gives way to the new block. The rest of the description stays as the fixture wrote
        // it.
        file = "<Puzzle>" + field + file.substr(file.find("</field_data>") + 13);
        MiniGameHarness harness;
        // MakeField would register the classes but also run two frames; here the game is looked at
        // just as it was made, so the registration is called directly.
        RegisterGameClassSets();
        const size_t logged = harness.log().size();
        CBaseGame* made = harness.make(c.type, fixture);
        ASSERT_NE(made, nullptr);
        auto* game = dynamic_cast<CPuzzleGame*>(made);
        ASSERT_NE(game, nullptr);
        int lines = 0;
        for (size_t i = logged; i < harness.log().size(); ++i)
            if (harness.log()[i].find("data/Maps/harness/Subs/puzzle.xml") != std::string::npos) ++lines;
        const std::string what = "type " + std::to_string(c.type) + ", " + std::to_string(c.segments) + " segments";
        // A refused description still opens a game, but one without pieces that reports itself
        // complete, so it can be left.
        EXPECT_EQ(lines, c.refused ? 1 : 0) << what;
        EXPECT_EQ(game->pieces.empty(), c.refused) << what;
        if (c.refused) EXPECT_TRUE(game->IsComplete()) << what << ": the player would be stuck";
    }
}

TEST(PictureDescription, AFileOutsideTheGameFolderIsNotRead) {
    MiniGameFixture fixture = Picture(9);
    // The path climbs out of the game folder. Unlike a description with bad numbers, which still
    // opens an empty game, this one gives no game at all.
    fixture.game.path = "../outside/puzzle.xml";
    MiniGameHarness harness;
    RegisterGameClassSets();
    const size_t logged = harness.log().size();
    // The refused file reads as a missing description: the game does not open.
    EXPECT_EQ(harness.make(5, fixture), nullptr);
    bool named = false;
    for (size_t i = logged; i < harness.log().size(); ++i)
        named = named || harness.log()[i].find("../outside/puzzle.xml") != std::string::npos;
    EXPECT_TRUE(named) << "no log line names the refused path";
}

// ---- the sliding tiles ----

// The tiles of a 4 x 4 deal can be slid home: the classic count of inversions among the tiles
// (the gap left out) and the gap's row counted from the bottom.
bool SlidableByInversions(const std::vector<int>& tiles) {
    // On a board of even width the deal can be solved when the gap's row from the bottom is even
    // and the inversions odd, or the other way round. The solved board has row 1 and 0 inversions
    // and passes; with tiles 13 and 14 traded it has row 1 and 1 inversion and fails. The list
    // must hold the gap and have 16 entries.
    int inversions = 0;
    for (size_t i = 0; i < tiles.size(); ++i)
        for (size_t j = i + 1; j < tiles.size(); ++j)
            if (tiles[i] != CTag::kGapPiece && tiles[j] != CTag::kGapPiece && tiles[i] > tiles[j]) ++inversions;
    const int gap = static_cast<int>(std::find(tiles.begin(), tiles.end(), CTag::kGapPiece) - tiles.begin());
    const int rowFromBottom = 4 - gap / 4;
    return (rowFromBottom % 2 == 0) == (inversions % 2 == 1);
}

TEST(SlidingDeal, EveryDealOfAThousandSeedsCanBeSlidHomeWithNoTileHome) {
    MiniGameHarness harness;
    auto* game = MakeField<CTag>(harness, 10, Picture(16));
    ASSERT_NE(game, nullptr);
    int mended = 0;
    for (int seed = 1; seed <= 1000; ++seed) {
        GetCoreEngine()->Random_Seed(seed);
        std::map<FieldCell, int> deal = game->BuildArrangement(game->puzzle.field_data);
        // MakeSolvable changes the deal in place and answers whether it had to. The result is then
        // judged by the separate inversion count, not by its own answer.
        if (CTag::MakeSolvable(deal, 4)) ++mended;
        std::vector<int> tiles(16);
        for (const auto& [cell, id] : deal) tiles[cell.second * 4 + cell.first] = id;
        ASSERT_TRUE(SlidableByInversions(tiles)) << "seed " << seed;
        // The gap is checked too: as piece 15 it may not start in the last cell.
        for (int i = 0; i < 16; ++i) ASSERT_NE(tiles[i], i) << "seed " << seed << ": tile home after the mend";
    }
    // Half of all arrangements have the wrong parity, so about 500 of 1000 are expected. The wide
    // bounds catch a mend that never or nearly always acts without depending on the exact random
    // sequence.
    EXPECT_GT(mended, 300) << "about half the deals need the mend";
    EXPECT_LT(mended, 700);
    // The game deals through it.
    for (int seed = 1; seed <= 50; ++seed) {
        GetCoreEngine()->Random_Seed(seed);
        game->NewPuzzle();
        EXPECT_TRUE(SlidableByInversions(PiecesRowByRow(*game, 4))) << "seed " << seed;
    }
}

TEST(SlidingPlay, OnlyATileBesideTheGapSlides) {
    struct Case {
        int column, row;
        bool slides;
    };
    // The gap (15) in cell (1, 1).
    const std::vector<int> deal = {1, 2, 3, 0, 4, 15, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14};
    // The refused cells are two diagonal to the gap, one in its row but two cells away, and the
    // gap itself. Cell (0, 1) holds tile 4, which is at home and still has to slide, unlike a home
    // piece in the picture puzzle.
    const Case cases[] = {{0, 0, false}, {2, 2, false}, {3, 1, false}, {1, 1, false},
                          {1, 0, true},  {0, 1, true},  {2, 1, true},  {1, 2, true}};
    for (const Case& c : cases) {
        MiniGameHarness harness;
        auto* game = MakeField<CTag>(harness, 10, Picture(16, {"effect_coeff:100"}));
        ASSERT_NE(game, nullptr);
        GiveMainGameTime();
        LayDeal(*game, deal, 4);
        const size_t sounds = harness.sounds().size();
        const int score = GetScoreCounter().score;
        ClickCell(harness, c.column, c.row, 4);
        std::vector<int> expected = deal;
        // The gap in column 1, row 1 has index 1 * 4 + 1 = 5, and a slide trades it with the
        // clicked tile.
        if (c.slides) std::swap(expected[5], expected[c.row * 4 + c.column]);
        EXPECT_EQ(PiecesRowByRow(*game, 4), expected) << "cell " << c.column << ", " << c.row;
        // This holds for tile 5 as well, which the slide from cell (2, 1) brings home. The clock
        // was given time, so a score would have counted.
        EXPECT_EQ(GetScoreCounter().score, score) << "a slide scored";
        // A slide has flights of its own, so the checks for an unmoved board apply only to the
        // refused clicks.
        if (c.slides) continue;
        EXPECT_TRUE(game->effects.empty());
        const std::vector<std::string> all = harness.sounds();
        const std::vector<std::string> played(all.begin() + static_cast<long>(sounds), all.end());
        if (c.column == 1 && c.row == 1) continue;  // the gap itself
        // A refused tile is picked and then tried as a move, so both sounds are played although
        // nothing changes place.
        EXPECT_EQ(played, (std::vector<std::string>{"puzzle_pick", "mini_games_operations"}));
    }
}

TEST(SlidingPlay, TheLastSlideHomeCompletesThePuzzle) {
    MiniGameHarness harness;
    auto* game = MakeField<CTag>(harness, 10, Picture(16, {"effect_coeff:100"}));
    ASSERT_NE(game, nullptr);
    // Every tile home but the gap and tile 14, which traded cells.
    std::vector<int> deal(16);
    std::iota(deal.begin(), deal.end(), 0);
    // The gap is now in column 2 and tile 14 in column 3 of the bottom row, so one slide to the
    // left finishes the board.
    std::swap(deal[14], deal[15]);
    LayDeal(*game, deal, 4);
    // Tile 12 lies in the gap's row but not beside it. The click must leave the board one slide
    // short of home.
    ClickCell(harness, 0, 3, 4);  // two cells from the gap
    harness.frame();
    EXPECT_FALSE(game->IsFinished());
    ClickCell(harness, 3, 3, 4);
    harness.frame();
    ASSERT_EQ(harness.game(), game);
    EXPECT_TRUE(game->IsFinished());
    for (int frames = 0; harness.game() && frames < 600; ++frames) harness.frame();
    EXPECT_EQ(harness.game(), nullptr) << "the solved tiles' window stays open";
}

}  // namespace
