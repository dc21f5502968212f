// The player's moves with fake input on fixed boards: swaps and their return, the match test and
// its scoring, gap swaps under the divider, the press on a selected piece, groups, chains, the
// dragged lines of mode 3 and the gun's shots of mode 4.
#include <gtest/gtest.h>

#include "tests/minigames/match3/Match3BoardFixture.h"

namespace {

using Rows = std::vector<std::string>;
using Cells = std::vector<int>;

// Two helpers rest on the board's own queries: the cell numbers used here run row by row from the
// top left, so in a board three wide cell 4 is column 1 of row 1.
struct MovesTest : Match3BoardFixture {
    // Drops the colour of the entries and keeps their cells in the order found. A line number past
    // the end makes at() throw, so callers check the count of lines first.
    Cells LineCells(size_t line) const {
        Cells cells;
        for (const Match3MatchEntry& entry : board->matchLines.at(line)) cells.push_back(entry.cell);
        return cells;
    }
    // Frames with the button held from the centre of (c, r), the mouse moved by each offset in turn.
    void Drag(int c, int r, const std::vector<engVector>& moves) {
        // Taken once, before the button goes down, so the moves are offsets from the press point
        // and do not add up: {9, 0} then {49, 0} ends 49 pixels away, not 58.
        const engVector from = Centre(c, r);
        Frame(from, false);
        Frame(from, true);
        for (const engVector& move : moves) Frame(from + move, true);
    }
    // Checks where the pieces stand, not which piece is in which cell, and passes over empty
    // cells. Tests pair it with Pieces() to prove that a returned piece is back both in its cell
    // and on its spot.
    bool AtCentres() const {
        for (int i = 0; i < board->CellCount(); ++i)
            if (CMatch3WorldObject* piece = board->GetPieceAt(i))
                if ((engVector{piece->GetX(), piece->GetY()} - board->CellCentre(i)).Length() > 0.01f) return false;
        return true;
    }
};

// ---------------------------------------------------------------- mode 0: swaps

const Rows kSwapBoard = {"RGB", "RBG", "GRY", "BYP"};

// On easy three in a line are enough. The swap turns row 2 from GRY into RGY, so column 0 reads R,
// R, R, B, and its three reds score 3 * 50 = 150.
TEST_F(MovesTest, OnEasyASwapThatLinesUpThreeMatchesAndScores) {
    Build({"111", "111", "111", "111"}, kSwapBoard);
    board->noSpawn = true;  // the emptied cells stay empty
    ClickSwap(0, 2, 1, 2);
    EXPECT_EQ(Pieces(), (Rows{".GB", ".BG", ".GY", "BYP"}));
    EXPECT_EQ(board->moves, 1);
    EXPECT_EQ(board->score, 150);
    EXPECT_EQ(board->removedPieces, 3);
    EXPECT_EQ(Sounds("swap_counter"), 1);
}

// On normal the shortest run is four, so the three reds that the swap lines up in column 0 do not
// count.
TEST_F(MovesTest, OnNormalTheSameSwapIsNoMatchAndThePiecesGoBackUnlessMovesAreLimited) {
    player.difficulty = 1;
    Build({"111", "111", "111", "111"}, kSwapBoard);
    ClickSwap(0, 2, 1, 2);
    EXPECT_EQ(Pieces(), kSwapBoard);
    EXPECT_TRUE(AtCentres());
    // The move counts although the pieces went back; the way back adds a second sound but no
    // second move.
    EXPECT_EQ(board->moves, 1);
    EXPECT_EQ(board->score, 0);
    EXPECT_EQ(Sounds("swap_counter"), 2);
    EXPECT_EQ(At(0, 2)->CurrentMode(), CMatch3WorldObject::ModeBaseDefault);

    // With a limit on clicks a swap without a run is final: the pieces keep their new cells, and
    // the sound count rises by one, from 2 to 3, as there is no way back.
    board->clickLimit = 5;
    ClickSwap(0, 2, 1, 2);
    EXPECT_EQ(Pieces(), (Rows{"RGB", "RBG", "RGY", "BYP"}));
    EXPECT_TRUE(AtCentres());
    EXPECT_EQ(board->moves, 2);
    EXPECT_EQ(Sounds("swap_counter"), 3);
}

// DrawnFrameX tells the looks apart by the frame drawn: 0 is the plain one, 16 the selected one
// and 32 the hovered one.
TEST_F(MovesTest, ASelectedPieceShowsItsSelectedLookAndAPressOnItClearsTheSelectionUntilRelease) {
    Build({"111", "111"}, {"RGB", "GBR"});
    Click(0, 0);
    ASSERT_EQ(board->selected.get(), At(0, 0));
    EXPECT_FLOAT_EQ(DrawnFrameX(At(0, 0)), 16);  // the "selected" look
    Frame(Centre(1, 0), false);
    EXPECT_FLOAT_EQ(DrawnFrameX(At(1, 0)), 32);  // the hovered one shows its hover look
    Frame(Centre(0, 0), false);
    EXPECT_FLOAT_EQ(DrawnFrameX(At(1, 0)), 0);   // and drops it when the mouse leaves
    Frame(Centre(0, 0), true);
    EXPECT_EQ(board->selected.get(), nullptr);
    // This state lasts until the button is up. Without it, a button still held while the mouse
    // slides to the next piece could be taken for a new press there.
    EXPECT_EQ(board->state, kBoardWaitRelease);
    EXPECT_FLOAT_EQ(DrawnFrameX(At(0, 0)), 0);
    Frames(5, Centre(1, 0), true);  // held over a neighbour: no swap
    EXPECT_EQ(board->state, kBoardWaitRelease);
    Frame(Centre(1, 0), false);
    EXPECT_EQ(board->state, kBoardIdle);
    EXPECT_EQ(Pieces(), (Rows{"RGB", "GBR"}));
    EXPECT_EQ(board->moves, 0);
}

TEST_F(MovesTest, APieceUnderACoveringLayerOnAStoneOrOnAnAlphaCellIsNeverSelected) {
    struct Case {
        const char* what;
        Rows kinds, hits;
        const char* alpha;
    };
    // The layered cases put a hit on cell 0 only, and the alpha matrix marks the same cell, so (1,
    // 0) stays free as the control in all three.
    const Case cases[] = {
        {"a covering layer", {"21", "11"}, {"10", "00"}, ""},
        {"a stone", {"51", "11"}, {"10", "00"}, ""},
        {"an alpha cell", {"11", "11"}, {}, "1 0 0 0"},
    };
    // The board is set up by hand because the alpha matrix has to be in the words before
    // InitFromWords reads them.
    for (const Case& c : cases) {
        TWordsDesc words = Words(c.kinds, c.hits);
        words.alpha_matrix = c.alpha;
        board = std::make_unique<RecordingBoard>(&game);
        board->InitFromWords(words);
        Fill({"RG", "BY"});
        Click(0, 0);
        EXPECT_EQ(board->selected.get(), nullptr) << c.what;
        // A refused press does not count as an action of the player either, so it cannot switch on
        // the scoring of a board that is still settling.
        EXPECT_FALSE(board->playerActed) << c.what;
        Click(1, 0);  // the free piece beside it is
        EXPECT_EQ(board->selected.get(), At(1, 0)) << c.what;
    }
}

// CanSwapCells takes both columns first and then both rows: (0, 2, 0, 0) asks about columns 0 and
// 2 of row 0, the two pieces on either side of the gap.
TEST_F(MovesTest, PiecesSeparatedByAGapSwapOnlyWhileTheDividerShows) {
    Build({"161", "111"}, {"R.G", "GBY"});
    EXPECT_FALSE(board->CanSwapCells(0, 2, 0, 0));
    // An alpha just above zero still counts as hidden, so a divider that has all but faded out
    // does not open the gap.
    board->dividerAlpha = 0.01f;
    EXPECT_FALSE(board->CanSwapCells(0, 2, 0, 0));
    board->dividerAlpha = 200;
    EXPECT_TRUE(board->CanSwapCells(0, 2, 0, 0));
    EXPECT_FALSE(board->CanSwapCells(0, 2, 1, 1));  // a plain cell between
    EXPECT_FALSE(board->CanSwapCells(0, 1, 0, 1));  // diagonal
    EXPECT_FALSE(board->CanSwapCells(1, 1, 1, 1));  // the same cell
    EXPECT_TRUE(board->CanSwapCells(0, 0, 0, 1));
    // Three columns by two rows give cells 0 to 5, so index 6 lies outside the board and is
    // refused.
    EXPECT_FALSE(board->CanSwapIndices(0, 6));

    board->dividerAlpha = 0;
    Click(0, 0);
    Click(2, 0);
    EXPECT_EQ(board->selected.get(), At(2, 0));  // refused: the selection moves on
    EXPECT_TRUE(board->IsBoardIdle());
    board->dividerAlpha = 200;
    board->clickLimit = 1;  // the swap makes no run; with a limit it stays
    // The refused click left (2, 0) selected, so this one click on the other side is enough to
    // start the swap.
    Click(0, 0);
    EXPECT_EQ(board->state, kBoardSwapping);
    // Stops as soon as the board is at rest; the cap of 600 frames makes a swap that never ends
    // fail the checks below instead of hanging the test.
    for (int i = 0; i < 600 && !board->IsBoardIdle(); ++i) Frame({900, 700}, false);
    EXPECT_EQ(Pieces(), (Rows{"G.R", "GBY"}));
    EXPECT_EQ(board->moves, 1);
}

// With spawning off, the cell the red piece leaves stays empty and the row can be read as ".RG".
TEST_F(MovesTest, ASelectedPieceMovesIntoAnEmptyNeighbourAndTheNextFrameTestsForMatches) {
    Build({"111", "111"}, {"R.G", "GBY"});
    board->noSpawn = true;
    Click(0, 0);
    Frame(Centre(1, 0), true);
    Frame(Centre(1, 0), true);
    EXPECT_EQ(Pieces(), (Rows{".RG", "GBY"}));
    EXPECT_TRUE(board->movedIntoEmpty);
    EXPECT_EQ(board->selected.get(), nullptr);
}

// ---------------------------------------------------------------- the match test

TEST_F(MovesTest, EachLineKeepsItsLongestRunAndTheFirstOfEqualOnes) {
    // The lines are the cells expected in matchLines, in the order the board stores them; an empty
    // list means FindMatches has to return false.
    struct Case {
        Rows kinds, pieces;
        int difficulty;
        std::vector<Cells> lines;
    };
    // The shortest run is three on difficulty 0 and four on 1. In RRRGRRR both runs have three
    // pieces and the first stays; in the column of eight the later run of four beats the first of
    // three. The crossing case also fixes the order: the column 1, 4, 7 is stored before the row
    // 0, 1, 2.
    const Case cases[] = {
        {{"1111111"}, {"RRRGRRR"}, 0, {{0, 1, 2}}},
        {{"1", "1", "1", "1", "1", "1", "1", "1"}, {"R", "R", "R", "G", "R", "R", "R", "R"}, 0, {{4, 5, 6, 7}}},
        {{"1111"}, {"RRRG"}, 1, {}},
        {{"11111"}, {"GRRRR"}, 1, {{1, 2, 3, 4}}},
        {{"1111"}, {"RRFR"}, 0, {}},    // a piece that never matches
        {{"1111"}, {"RR.R"}, 0, {}},    // an empty cell
        {{"1161"}, {"RR.R"}, 0, {}},    // a gap
        {{"1101"}, {"RR.R"}, 0, {}},    // a hole
        {{"1151"}, {"RRSR"}, 0, {}},    // a stone
        {{"1211"}, {"RRRR"}, 0, {{0, 1, 2, 3}}},  // a covering layer's piece still matches
        {{"111", "111", "111"}, {"RRR", "GRB", "BRG"}, 0, {{1, 4, 7}, {0, 1, 2}}},
        {{"111111"}, {"RRRRRR"}, 4, {{0, 1, 2, 3, 4, 5}}},  // a difficulty past 3 counts as 3
        {{"111"}, {"RRG"}, -1, {}},                         // one below 0 as 0
    };
    for (const Case& c : cases) {
        player.difficulty = c.difficulty;
        // The layer is chosen by the kind digit found in the first row: a 2 puts one hit on column
        // 1, a 5 on column 2, and other boards get none. A new case with a layer has to keep its
        // digit in that column.
        Build(c.kinds, c.pieces, c.kinds[0].find('2') != std::string::npos ? Rows{"0100"} :
                                 c.kinds[0].find('5') != std::string::npos ? Rows{"0010"} : Rows{});
        EXPECT_EQ(board->FindMatches(), !c.lines.empty()) << c.pieces[0];
        // Has to stop the test on a mismatch, as the loop below would otherwise ask for lines that
        // are not there.
        ASSERT_EQ(board->matchLines.size(), c.lines.size()) << c.pieces[0];
        for (size_t k = 0; k < c.lines.size(); ++k) EXPECT_EQ(LineCells(k), c.lines[k]) << c.pieces[0];
    }
}

TEST_F(MovesTest, BusyCellsAlphaCellsAndShownBonusesSeparateRuns) {
    // The rounds break the row of four reds at one cell each: the alpha matrix at cell 2, the
    // moving map at cell 1, the shown bonus in slot 1. Two reds side by side are the most that
    // remain, one short of a run on easy.
    for (int breaker = 0; breaker < 3; ++breaker) {
        TWordsDesc words = Words({"1111", "1111"});
        if (breaker == 0) words.alpha_matrix = "0 0 1 0 0 0 0 0";
        board = std::make_unique<RecordingBoard>(&game);
        board->InitFromWords(words);
        Fill({"RRRR", "GBYP"});
        if (breaker == 1) board->moving[board->IndexOf(1, 0)] = 5;
        if (breaker == 2) board->bonusSlots[1].showing = true;
        board->FindMatches();
        EXPECT_TRUE(board->matchLines.empty()) << breaker;
    }
    // A cell whose upper neighbour is in the moving map is busy too.
    board->InitFromWords(Words({"1", "1", "1", "1", "1"}));
    Fill({"G", "R", "R", "R", "B"});
    // Cell 0 moves, which makes cell 1 below it busy as well. Of the reds in cells 1 to 3 only two
    // are left to match.
    board->moving[0] = 1;
    board->FindMatches();
    EXPECT_TRUE(board->matchLines.empty());
    // A busy cell below does not make the cells above it busy.
    board->moving = {{4, 2}};
    board->FindMatches();
    EXPECT_FALSE(board->matchLines.empty());
    // No player, or falls running: no match at all.
    board->moving.clear();
    // The control: with the map empty the same column matches, so the refusals that follow come
    // from the falls and the absent player alone.
    EXPECT_TRUE(board->FindMatches());
    board->refillState = kBoardFalling;
    EXPECT_FALSE(board->FindMatches());
    board->refillState = kBoardIdle;
    // Kept for last, since without a current player the calls after it would find nothing whatever
    // the board holds.
    profiles.current = nullptr;
    EXPECT_FALSE(board->FindMatches());
}

// KeepFirstRun is static and needs no board, so this test does without the fixture. An entry is a
// colour and a cell.
TEST(Match3Runs, KeepFirstRunKeepsTheFirstRunOfThatLength) {
    using Line = std::vector<Match3MatchEntry>;
    struct Case {
        Line line;
        int length;
        Line kept;
    };
    // In the first case the run of two in colour 0 is passed over because three are asked for. In
    // the second the -1 parts two runs of two and the first stays. The last two hold no run to
    // pick, and the line comes back whole rather than empty.
    const Case cases[] = {
        {{{0, 0}, {0, 1}, {1, 2}, {1, 3}, {1, 4}, {2, 5}}, 3, {{1, 2}, {1, 3}, {1, 4}}},
        {{{0, 0}, {0, 1}, {-1, 2}, {0, 3}, {0, 4}}, 2, {{0, 0}, {0, 1}}},
        {{{-1, 0}, {-1, 1}, {-1, 2}}, 2, {{-1, 0}, {-1, 1}, {-1, 2}}},
        {{{3, 0}}, 0, {{3, 0}}},
    };
    for (const Case& c : cases) {
        // A copy, because KeepFirstRun cuts the line down in place.
        Line line = c.line;
        CMatch3Board::KeepFirstRun(line, c.length);
        EXPECT_EQ(line, c.kept);
    }
}

TEST_F(MovesTest, AResolutionScoresEachPieceAndTheExtraOnesBeyondTheShortestRun) {
    struct Case {
        int difficulty, pieces, score;
    };
    // A piece gives 50, and one beyond the shortest run 5 more. Five on easy make 5 * 50 + 2 * 5 =
    // 260, five on normal 5 * 50 + 1 * 5 = 255. Six on difficulty 3 give a bare 300, so there six
    // is no more than the shortest run.
    const Case cases[] = {{0, 3, 150}, {0, 5, 260}, {1, 4, 200}, {1, 5, 255}, {3, 6, 300}};
    for (const Case& c : cases) {
        player.difficulty = c.difficulty;
        Build({"111111"}, {"RRRRRR"});
        // Has to be set by hand: without it the run would be removed but nothing counted, as on a
        // starting board.
        board->scoring = true;
        std::vector<Match3MatchEntry> line;
        for (int i = 0; i < c.pieces; ++i) line.push_back({0, i});
        // Written directly, past FindMatches, so the length of the run comes from the case and not
        // from the six reds on the board.
        board->matchLines = {line};
        board->ResolveMatches();
        EXPECT_EQ(board->score, c.score) << c.difficulty << "/" << c.pieces;
        EXPECT_EQ(board->removedPieces, c.pieces);
        EXPECT_EQ(board->GetPieceAt(c.pieces - 1), nullptr);
        EXPECT_TRUE(board->matchLines.empty());
    }
}

TEST_F(MovesTest, CrossingRunsShareTheirCellAndAResolvedEntryIsNotResolvedTwice) {
    Build({"111", "111", "111"}, {"RRR", "GRB", "BRG"});
    board->scoring = true;
    ASSERT_TRUE(board->FindMatches());
    // A copy is needed, as ResolveMatches empties matchLines.
    const auto lines = board->matchLines;
    board->ResolveMatches();
    // The two lines hold six entries but share cell 1, so five pieces count: 250, plus 10 for the
    // two beyond the shortest run of three.
    EXPECT_EQ(board->score, 5 * 50 + 2 * 5);
    EXPECT_EQ(board->removedPieces, 5);
    EXPECT_EQ(Pieces(), (Rows{"...", "G.B", "B.G"}));
    // The same lines again, while the record holds them: nothing more is scored.
    board->matchLines = lines;
    board->ResolveMatches();
    EXPECT_EQ(board->score, 260);
}

TEST_F(MovesTest, AMatchedPieceHeldByALayerStaysAndItsLayerTakesTheHit) {
    Build({"1211", "1111"}, {"RRRG", "GBYP"}, {"0200", "0000"});
    board->scoring = true;
    // Kept to show below that the very same piece is still there and was not removed and replaced.
    CMatch3WorldObject* held = At(1, 0);
    ASSERT_TRUE(board->FindMatches());
    board->ResolveMatches();
    EXPECT_EQ(Pieces(), (Rows{".R.G", "GBYP"}));
    EXPECT_EQ(At(1, 0), held);
    EXPECT_EQ(held->CurrentMode(), CMatch3WorldObject::ModeBlockedFree);
    EXPECT_EQ(board->GetRemainingHits(1), 1);
    // The two free reds give 50 each and the hit on the layer 100. The held piece itself gives
    // nothing and is missing from removedPieces; one of the layer's two hits is left.
    EXPECT_EQ(board->score, 2 * 50 + 100);
    EXPECT_EQ(board->removedPieces, 2);
    EXPECT_EQ(board->HitsTaken(0), 1);
}

// The three reds lie over layers with one hit each. The pieces vanish within one frame, yet the
// layer under cell 0 keeps its hit, because scoring is still off.
TEST_F(MovesTest, TheStartingBoardResolvesWithoutScoreOrHitsUntilThePlayerHasActed) {
    Build({"4441", "1111"}, {"RRRG", "GBYP"}, {"1110", "0000"});
    board->noSpawn = true;
    Frame({900, 700}, false);
    EXPECT_EQ(Pieces(), (Rows{"...G", "GBYP"}));
    EXPECT_EQ(board->score, 0);
    EXPECT_EQ(board->removedPieces, 0);
    EXPECT_EQ(board->GetRemainingHits(0), 1);
    EXPECT_FALSE(board->scoring);
    Click(0, 1);  // a selection, then the board at rest
    EXPECT_TRUE(board->scoring);
}

TEST_F(MovesTest, ATurnHoldsTheBoardIdleAndAbandonsARunningSwap) {
    Build({"111", "111"}, {"RGB", "GBR"});
    board->StartSwap(At(0, 0), At(1, 0));
    ASSERT_EQ(board->state, kBoardSwapping);
    // A target that differs from the current angle means the board is turning. The swap is
    // dropped, and since cells change hands only when a swap arrives, both pieces still belong to
    // their old cells.
    board->targetAngle = -1.5707964f;
    Frame({900, 700}, false);
    EXPECT_EQ(board->state, kBoardIdle);
    EXPECT_EQ(board->swapA.get(), nullptr);
    EXPECT_EQ(Pieces(), (Rows{"RGB", "GBR"}));
    // A swap of pieces that left the registry ends at once.
    board->targetAngle = 0;
    board->StartSwap(At(0, 0), At(1, 0));
    // Takes the piece out of the list of game objects while the swap still refers to it; the next
    // frame has to notice this and let go of both.
    registry.FindGameEntry(0, 0, &game)->objects.remove(At(1, 0));
    Frame({900, 700}, false);
    EXPECT_EQ(board->state, kBoardIdle);
    EXPECT_EQ(board->swapA.get(), nullptr);
}

TEST_F(MovesTest, ASwapThatHasArrivedWaitsForRunningFallsBeforeItCounts) {
    Build({"111", "111"}, {"RGB", "GBR"});
    CMatch3WorldObject* a = At(0, 0);
    CMatch3WorldObject* b = At(1, 0);
    board->StartSwap(a, b);
    // Puts both pieces on their targets, so that UpdateSwap sees them arrived on its first call
    // and only the falls can hold it back.
    a->SetPositionV(board->swapTargetA);
    b->SetPositionV(board->swapTargetB);
    board->refillState = kBoardFalling;
    board->UpdateSwap(kFrame);
    EXPECT_EQ(board->state, kBoardSwapping);
    EXPECT_EQ(board->moves, 0);
    EXPECT_EQ(At(0, 0), a);
    board->refillState = kBoardIdle;
    board->UpdateSwap(kFrame);
    // The move is counted on arrival, before it is known whether the swap stays: GRB over GBR
    // holds no run, and the count is 1 all the same.
    EXPECT_EQ(board->moves, 1);
    EXPECT_EQ(board->state, kBoardSwappingBack);  // no run: the pieces go back
}

// ---------------------------------------------------------------- mode 1: groups

TEST_F(MovesTest, AHoveredGroupOfTheShortestRunIsHighlightedAndAClickResolvesIt) {
    // The reds at (0, 0), (1, 0) and (0, 1) form a corner, not a line: a group joins side
    // neighbours of one colour in any shape.
    Build({"111", "111"}, {"RRG", "RBY"});
    board->mode = kModeGroup;
    board->noSpawn = true;
    Frame(Centre(1, 0), false);
    EXPECT_EQ(board->group.size(), 3u);
    EXPECT_FLOAT_EQ(DrawnFrameX(At(0, 1)), 32);
    Frame(Centre(2, 1), false);
    EXPECT_TRUE(board->group.size() == 1u);
    EXPECT_FLOAT_EQ(DrawnFrameX(At(0, 1)), 0);
    Click(2, 1);  // a group of one: nothing
    EXPECT_EQ(board->moves, 0);
    Click(0, 0);
    EXPECT_EQ(Pieces(), (Rows{"..G", ".BY"}));
    EXPECT_EQ(board->moves, 1);
    EXPECT_EQ(board->score, 150);
    // On normal a group needs four pieces, so the same three reds are neither highlighted nor
    // removed, and the click costs no move.
    player.difficulty = 1;
    Build({"111", "111"}, {"RRG", "RBY"});
    board->mode = kModeGroup;
    Click(0, 0);
    EXPECT_EQ(board->moves, 0);
    EXPECT_FLOAT_EQ(DrawnFrameX(At(0, 1)), 0);
}

TEST_F(MovesTest, AGroupReachesOverALayerUnderAFreePieceButNotOverAStone) {
    struct Case {
        Rows kinds;
        size_t size;
    };
    // The middle cell decides. With kind 4 the group runs through to the third red; behind a stone
    // or a gap it ends at once, leaving the hovered piece alone, as groups do not jump.
    for (const Case& c : {Case{{"141"}, 3u}, Case{{"151"}, 1u}, Case{{"161"}, 1u}}) {
        Build(c.kinds, {"RRR"}, {"010"});
        board->mode = kModeGroup;
        Frame(Centre(0, 0), false);
        EXPECT_EQ(board->group.size(), c.size) << c.kinds[0];
    }
}

// ---------------------------------------------------------------- mode 2: chains

TEST_F(MovesTest, AChainDrawnOverNeighboursOfOneColourIsResolvedOneFrameAfterTheRelease) {
    Build({"1111", "1111"}, {"RRRG", "BGBY"});
    board->mode = kModeSpend;
    board->noSpawn = true;
    // The mouse has to pass over the middle piece in a frame of its own, because a chain grows by
    // side neighbours and would not reach (2, 0) straight from (0, 0).
    Drag(0, 0, {Centre(1, 0) - Centre(0, 0), Centre(2, 0) - Centre(0, 0)});
    EXPECT_EQ(board->chain.size(), 3u);
    EXPECT_FLOAT_EQ(DrawnFrameX(At(1, 0)), 32);
    Frame(Centre(2, 0), false);
    EXPECT_EQ(Pieces(), (Rows{"RRRG", "BGBY"}));  // the release frame
    Frame(Centre(2, 0), false);
    EXPECT_EQ(Pieces(), (Rows{"...G", "BGBY"}));
    EXPECT_EQ(board->moves, 1);
    EXPECT_EQ(board->score, 150);
}

TEST_F(MovesTest, AChainShrinksWhenTracedBackAndEndsAtAWrongPiece) {
    Build({"1111", "1111"}, {"RRRG", "BGBY"});
    board->mode = kModeSpend;
    const engVector step = Centre(1, 0) - Centre(0, 0);
    // The three points are the centres of (1, 0), (2, 0) and (1, 0) again; going back to the last
    // piece but one takes the third off the chain and clears its highlight.
    Drag(0, 0, {step, step * 2, step});  // back onto the second piece
    EXPECT_EQ(board->chain.size(), 2u);
    EXPECT_FLOAT_EQ(DrawnFrameX(At(2, 0)), 0);
    Frames(2, Centre(1, 0), false);  // two pieces are fewer than three: dropped
    EXPECT_EQ(Pieces(), (Rows{"RRRG", "BGBY"}));
    EXPECT_TRUE(board->chain.empty());
    EXPECT_FLOAT_EQ(DrawnFrameX(At(0, 0)), 0);

    // Once closed by the blue piece the chain stays closed: the reds at (1, 0) and (2, 0) are
    // passed over afterwards in the same press without being added.
    Drag(0, 0, {Centre(0, 1) - Centre(0, 0), step, step * 2});  // a blue piece ends the chain
    EXPECT_EQ(board->chain.size(), 1u);
    Frames(2, Centre(2, 0), false);
    EXPECT_EQ(Pieces(), (Rows{"RRRG", "BGBY"}));
    EXPECT_EQ(board->moves, 0);
}

TEST_F(MovesTest, AChainGrowsOnlyOntoASideNeighbourNotADiagonalOrOneFurtherOff) {
    struct Case {
        const char* what;
        int c, r;
        size_t size;
    };
    const Case cases[] = {{"the side neighbour", 1, 0, 2u}, {"a diagonal", 1, 1, 1u}, {"two cells off", 2, 0, 1u}};
    // The diagonal and the far piece are red like the first one, so they are refused for their
    // place and not for their colour.
    for (const Case& c : cases) {
        Build({"111", "111"}, {"RBR", "GRY"});
        board->mode = kModeSpend;
        // Colour 0 is red. The repaint is for the first case only; in the others the blue piece
        // stays between the two reds of row 0.
        if (c.size == 2u) At(1, 0)->colour = 0;  // the side neighbour made red
        Drag(0, 0, {Centre(c.c, c.r) - Centre(0, 0)});
        EXPECT_EQ(board->chain.size(), c.size) << c.what;
        EXPECT_EQ(board->chainClosed, c.size == 1u) << c.what;
    }
}

// ---------------------------------------------------------------- mode 3: dragged lines

const Rows kStretchRuns = {"RGBY", "YBGR", "YGRB"};    // row 0 one cell right lines up three Y
// Neither at rest nor with row 0 moved one cell right (YRGB, GBYR, BYRG) do three equal pieces
// line up, so a dragged row has to slide back.
const Rows kStretchNone = {"RGBY", "GBYR", "BYRG"};

TEST_F(MovesTest, ALineStartsOnlyBeyondEightPixelsRowsFirstAndNotOverBlockedOrEmptyCells) {
    struct Case {
        Rows kinds, pieces;
        engVector move;
        int state, axis;
    };
    const Rows plain = {"1111", "1111", "1111"};
    // Axis 1 is the row and axis 0 the column. A move of {9, 9} would allow both, so it takes the
    // row unless the row is blocked, and then the column. With {9, 0} over a blocked row there is
    // no vertical part to fall back on, and no line starts.
    const Case cases[] = {
        {plain, kStretchNone, {8, 0}, 0, -1},
        {plain, kStretchNone, {9, 0}, 1, 1},
        {plain, kStretchNone, {0, -9}, 1, 0},
        {plain, kStretchNone, {9, 9}, 1, 1},
        {{"1211", "1111", "1111"}, kStretchNone, {9, 9}, 1, 0},  // the row holds a covering layer
        {{"1311", "1111", "1111"}, kStretchNone, {9, 9}, 1, 0},  // or a spawning one
        {{"1511", "1111", "1111"}, kStretchNone, {9, 0}, 0, -1},
        {plain, {"RGB.", "GBYR", "BYRG"}, {9, 9}, 1, 0},          // an empty cell in the row
        {{"1111", "2111", "1111"}, kStretchNone, {0, 9}, 0, -1},  // the column holds one
        {{"1611", "1111", "1111"}, {"R.BY", "GBYR", "BYRG"}, {9, 0}, 1, 1},  // a gap is no empty cell
    };
    for (const Case& c : cases) {
        Build(c.kinds, c.pieces, {"1111", "1111", "1111"});
        board->mode = kModeStretch;
        board->noSpawn = true;
        Drag(0, 0, {c.move});
        EXPECT_EQ(board->lineState, c.state) << c.move.x << "," << c.move.y << " " << c.kinds[0];
        // The axis means something only once a line has started; the -1 of the other cases is
        // never compared.
        if (c.state == 1) EXPECT_EQ(board->lineAxis, c.axis) << c.move.x << "," << c.move.y;
    }
}

TEST_F(MovesTest, ALineThatFormsARunIsResolvedAfterTheRelease) {
    Build({"1111", "1111", "1111"}, kStretchRuns);
    board->mode = kModeStretch;
    board->noSpawn = true;
    // The first step passes the threshold of eight pixels and starts the line, the second carries
    // it past a full cell. The Y pushed out on the right comes in on the left, RGBY becomes YRGB,
    // and column 0 reads Y, Y, Y.
    Drag(0, 0, {{9, 0}, {49, 0}});
    EXPECT_EQ(Pieces(), (Rows{"YRGB", "YBGR", "YGRB"}));
    EXPECT_EQ(board->group.size(), 3u);
    EXPECT_FLOAT_EQ(DrawnFrameX(At(0, 1)), 32);  // the run shows while the line is held
    EXPECT_LT(board->pieceAlpha, 255);
    Frames(3, Centre(1, 0) + engVector{9, 0}, false);
    EXPECT_EQ(Pieces(), (Rows{".RGB", ".BGR", ".GRB"}));
    EXPECT_EQ(board->moves, 1);
    EXPECT_EQ(board->score, 150);
    EXPECT_EQ(board->lineState, 0);
}

TEST_F(MovesTest, ALineThatFormsNoRunSlidesBackAndStillCountsAMove) {
    Build({"1111", "1111", "1111"}, kStretchNone);
    board->mode = kModeStretch;
    Drag(0, 0, {{9, 0}, {49, 0}});
    EXPECT_EQ(Pieces(), (Rows{"YRGB", "GBYR", "BYRG"}));
    EXPECT_TRUE(board->group.empty());
    Frame(Centre(0, 0) + engVector{49, 0}, false);
    EXPECT_EQ(board->lineState, 3);
    // Counted at the release, while the line is still sliding back, and not taken away when the
    // old order returns.
    EXPECT_EQ(board->moves, 1);
    Frames(5, Centre(0, 0) + engVector{49, 0}, false);
    EXPECT_EQ(board->lineState, 0);
    EXPECT_EQ(Pieces(), kStretchNone);
    EXPECT_TRUE(AtCentres());
    EXPECT_EQ(board->score, 0);
}

TEST_F(MovesTest, ADraggedLineMovesAtMostFiftyPixelsAFrame) {
    Build({"1111", "1111", "1111"}, kStretchNone);
    board->mode = kModeStretch;
    const float startX = At(0, 0)->GetX();
    // The jump of the mouse by hundreds of pixels is cut to 50. That moves the row one cell on, 40
    // pixels by these numbers, and leaves its pieces 10 pixels past their new centres.
    Drag(0, 0, {{9, 0}, {400, 0}});
    EXPECT_FLOAT_EQ(At(1, 0)->GetX(), startX + kCell + 10);
    EXPECT_FLOAT_EQ(board->dragOffset.x, 50);
    EXPECT_FLOAT_EQ(board->GetPieceAt(board->IndexOf(1, 0))->GetX() - board->CellCentre(board->IndexOf(1, 0)).x, 10);
}

TEST_F(MovesTest, OnAHalfTurnedBoardALineStillStartsAlongItsOwnAxis) {
    Build({"1111", "1111", "1111"}, kStretchNone);
    board->mode = kModeStretch;
    // Both angles are set alike, since a differing target would mean a running turn, which holds
    // the board idle.
    board->angle = board->targetAngle = 3.1415927f;
    board->orientation = 2;
    Fill(kStretchNone);  // the pieces at the turned cells' centres
    // The mouse goes left on the screen, which on a board turned by half is to the right along its
    // own row; the axis is still the row.
    Drag(1, 1, {{-9, 0}});
    EXPECT_EQ(board->lineState, 1);
    EXPECT_EQ(board->lineAxis, 1);
}

// ---------------------------------------------------------------- mode 4: shots

TEST_F(MovesTest, AShotResolvesItsGroupOfThreeAndEachShotStartsFromAnEmptyRecord) {
    Build({"111", "111"}, {"RRR", "GBY"});
    board->mode = kModeGun;
    // The number of refill passes decides what follows a shot: with none left the board stays idle
    // and the emptied cells can be checked; with two, below, the falls are planned even after a
    // shot that removed nothing.
    board->refillPasses = 0;
    board->ResolveShot(1);
    EXPECT_EQ(Pieces(), (Rows{"...", "GBY"}));
    EXPECT_EQ(board->score, 150);
    EXPECT_TRUE(board->scoring);
    EXPECT_EQ(board->refillState, kBoardIdle);  // no refill pass left
    // The empty second string leaves row 1 as it is. The new reds lie in the cells just resolved,
    // so the score reaches 300 only if the second shot has forgotten the entries of the first.
    Fill({"RRR", ""});
    board->ResolveShot(0);
    EXPECT_EQ(Pieces(), (Rows{"...", "GBY"}));
    EXPECT_EQ(board->score, 300);
    // Next to one piece of its colour a shot removes nothing.
    Fill({"RR.", ""});
    board->refillPasses = 2;
    board->ResolveShot(0);
    EXPECT_EQ(Pieces(), (Rows{"RR.", "GBY"}));
    EXPECT_EQ(board->refillState, kBoardPlanning);
}

}  // namespace
