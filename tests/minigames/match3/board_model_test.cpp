// The board read from its description: the layout matrices, sizes that make no board, cell kinds
// and hits, the mapping between points and cells through a turn, gravity, the wrap of a dragged
// line, the scroll snap, hidden bonuses and the board's part of a saved state.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>

#include "tests/minigames/match3/Match3BoardFixture.h"
#include "tests/support/Match3BoardFrame.h"

namespace {

using Ints = std::vector<int>;

// Adds access to the game log. The tests hand InitFromWords a made-up file name and then count
// that name in the log to see how often the board complained.
struct BoardModelTest : Match3BoardFixture {
    // Opens the log anew on each call and returns it whole, so the text holds what was on disk at
    // that moment. If the file can't be opened, the result is an empty string, and the counts
    // below come out as 0.
    std::string GameLogText() {
        std::ifstream in(gameLogPath);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // Counts occurrences of the part, not lines that hold it: a log line naming the file twice
    // would count as 2. The search resumes one character after each hit, so overlapping matches
    // count too.
    static int Lines(const std::string& text, const std::string& part) {
        int n = 0;
        for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
        return n;
    }
};

// ---------------------------------------------------------------- layout

TEST(Match3Layout, EveryNonBlankCharacterStartsACellAndTheOtherMatricesAreReadAtItsPosition) {
    // The three strings are read by character position, not by element number, so their spacing
    // matters. The lists are what the parser must make of them.
    struct Case {
        const char* words;
        const char* iterations;
        const char* fill;
        Ints kinds, hits, fillList;
    };
    // In the second row the non-blank characters of "11 1 1" stand at positions 0, 1, 3 and 5.
    // Reading "3  12" from there gives 3, then 12 (blanks are skipped), 12 again, and 0 past the
    // end. In the last row the minus sign and the digit after it each start a cell, so "-2" yields
    // both -2 and 2.
    const Case cases[] = {
        {"1 1 1 1", "0 2 0 1", "1 0 1 1", {1, 1, 1, 1}, {0, 2, 0, 1}, {1, 0, 1, 1}},
        // written together, the first two digits are a cell 11 and a cell 1
        {"11 1 1", "3  12", "1111 11", {11, 1, 1, 1}, {3, 12, 12, 0}, {1111, 111, 1, 11}},
        // a fill one character short leaves no fill list; a short matrix reads 0 where it ends
        {"1 2 2 1", "0 3", "1 1 1 ", {1, 2, 2, 1}, {0, 3, 0, 0}, {}},
        {"", "5", "1", {}, {}, {}},
        {"5 -2", "", "", {5, -2, 2}, {0, 0, 0}, {}},
    };
    for (const Case& c : cases) {
        CellLayout layout;
        // The arguments are kinds, hits needed, bonus, alpha, special and fill, then the restore
        // flag. The three empty ones are plain strings like the others, so a swapped pair would
        // still compile.
        layout.Parse(c.words, c.iterations, "", "", "", c.fill, false);
        EXPECT_EQ(layout.kinds, c.kinds) << c.words;
        EXPECT_EQ(layout.hitsNeeded, c.hits) << c.words;
        EXPECT_EQ(layout.fill, c.fillList) << c.words;
        // Without the restore flag, both progress lists are sized to the number of cells and
        // zeroed, whatever the other matrices hold.
        EXPECT_EQ(layout.hitsTaken, Ints(c.kinds.size(), 0)) << c.words;
        EXPECT_EQ(layout.bonusState, Ints(c.kinds.size(), 0)) << c.words;
    }
}

TEST(Match3Layout, TheRestoreFlagKeepsHitsTakenAndBonusStatesAndNumbersSaturate) {
    CellLayout layout;
    // The special matrix has one number for two cells, so the second cell reads 0.
    layout.Parse("1 4", "2 2", "7 0", "0 1", "3", "", false);
    EXPECT_EQ(layout.bonus, (Ints{7, 0}));
    EXPECT_EQ(layout.alpha, (Ints{0, 1}));
    EXPECT_EQ(layout.special, (Ints{3, 0}));
    // Progress is set by hand, as if the board had been played, so that the second parse has
    // something to keep.
    layout.hitsTaken = {1, 2};
    layout.bonusState = {2, 0};
    // The hits needed are read anew and go from 2 to 3, while the taken hits and bonus states
    // survive because the flag is true.
    layout.Parse("1 4", "3 3", "", "", "", "", true);
    EXPECT_EQ(layout.hitsNeeded, (Ints{3, 3}));
    EXPECT_EQ(layout.hitsTaken, (Ints{1, 2}));
    EXPECT_EQ(layout.bonusState, (Ints{2, 0}));
    EXPECT_EQ(ReadLayoutInt("99999999999", 0), 2147483647);
    // Written as a subtraction because 2147483648 doesn't fit an int, so the smallest int can't be
    // written as one negated int literal.
    EXPECT_EQ(ReadLayoutInt("-99999999999", 0), -2147483647 - 1);
    // Blanks, tabs and a plus sign are skipped, and reading stops at the first character that is
    // no digit.
    EXPECT_EQ(ReadLayoutInt(" \t+7x", 0), 7);
    // Position 2 is the end of the text, where there is nothing left to read: the result is 0, not
    // an error.
    EXPECT_EQ(ReadLayoutInt("12", 2), 0);
}

// A board snaps a scroll that stops between its cells (whatever their size); without one nothing snaps.
bool BoardModelHasBoard(const CMatch3Board& board) {
    // The return value alone answers the question; the snap itself is dropped. The half pixels in
    // the offset keep it from being a multiple of a whole-number cell size, which would also
    // return false.
    engVector snap;
    return board.GetScrollSnap({13.5f, 7.5f}, {1, 1}, snap);
}

// Both layouts go into the same 2 x 2 board one after the other, so the second set-up also has to
// replace what the first one left.
TEST_F(BoardModelTest, AShortLayoutLeavesHolesAndALongOneIsCutEachWithOneLogLine) {
    TWordsDesc words = Words({"11", "11"});
    words.words = "1 1 1";
    // No file of this name is written here; the name is the label that the log is searched for
    // afterwards.
    board->InitFromWords(words, "short.xml");
    ASSERT_TRUE(BoardModelHasBoard(*board));
    EXPECT_EQ(board->GetCellKind(2), 1);
    // The layout has three entries for four cells, so the last cell becomes kind 0, a hole. A hole
    // has no hits remaining, yet GetCellHitsAt reports 50 for it.
    EXPECT_EQ(board->GetCellKind(3), 0);
    EXPECT_EQ(board->GetRemainingHits(3), 0);
    EXPECT_EQ(board->GetCellHitsAt(1, 1), 50);
    words.words = "1 1 1 1 5 5";
    words.iterations_matrix = "0 0 0 0 9 9";
    board->InitFromWords(words, "long.xml");
    EXPECT_EQ(board->CellCount(), 4);
    // The two surplus entries of kind 5 are dropped, so index 4 lies outside the board and reads
    // -1 rather than 5.
    EXPECT_EQ(board->GetCellKind(4), -1);
    const std::string log = GameLogText();
    EXPECT_EQ(Lines(log, "short.xml"), 1) << log;
    EXPECT_EQ(Lines(log, "long.xml"), 1) << log;
}

TEST_F(BoardModelTest, SizesBelowOneOrBeyondTheLargestLayoutGiveNoBoard) {
    struct Case {
        int width, height, cellWidth, cellHeight;
        bool board;
    };
    // The limit is on the number of cells: 64 x 64 = 4096 passes and 64 x 65 = 4160 doesn't. In
    // the last row the product is 2 to the power of 40, too large for a 32-bit int, so a check on
    // a wrapped product could let it through.
    const Case cases[] = {{2, 2, 40, 40, true}, {0, 2, 40, 40, false}, {2, -1, 40, 40, false},
                          {2, 2, 0, 40, false}, {2, 2, 40, 0, false}, {64, 64, 1, 1, true},
                          {64, 65, 1, 1, false}, {1 << 20, 1 << 20, 40, 40, false}};
    // The one board is reused for every case. A refused size that follows an accepted one must
    // therefore also clear the cells of the board before it.
    for (const Case& c : cases) {
        TWordsDesc words = Words({"11", "11"});
        words.width = c.width;
        words.height = c.height;
        words.width_segment = c.cellWidth;
        words.height_segment = c.cellHeight;
        board->InitFromWords(words, "size.xml");
        EXPECT_EQ(BoardModelHasBoard(*board), c.board) << c.width << "x" << c.height;
        if (c.board) continue;
        int col = 0, row = 0;
        EXPECT_EQ(board->CellCount(), 0);
        // This point would lie in the first cell of an ordinary 40-pixel board, so finding it
        // would mean that old cells are still there.
        EXPECT_FALSE(board->PointToCell(kLeft + 1, kTop + 1, col, row));
        EXPECT_EQ(board->GetCellKind(0), -1);
        EXPECT_EQ(board->PlacePiece("red", 0), nullptr);
        engVector snap;
        EXPECT_FALSE(board->GetScrollSnap({13, 7}, {1, 1}, snap));
        RunMatch3BoardFrame(*board, kFrame, {{kLeft + 1, kTop + 1}, true});  // nothing to hit, nothing breaks
    }
    // six sizes that make no board, and the 64 x 64 board whose layout has 4 of its cells
    EXPECT_EQ(Lines(GameLogText(), "size.xml"), 7);
}

// ---------------------------------------------------------------- kinds

TEST_F(BoardModelTest, EffectiveKindsAndLayerTestsFollowTheHitsLeft) {
    struct Case {
        int stored, need, taken;
        int effective, remaining;
        bool covering, stone, layer;
        int afterHit;
    };
    // Hits matter by kind. A hole (0 or the negative kind) has none remaining. Kinds 2, 3 and 4
    // turn into plain 1 once their hits are used up: kind 4 needing 3 with 1 taken has 2 remaining
    // and 1 after another hit. A plain cell may have hits remaining, as with kind 1 needing 3, and
    // still has no layer, so its count after a hit is 0.
    const Case cases[] = {
        {0, 3, 0, 0, 0, false, false, false, 0},   {1, 3, 0, 1, 3, false, false, false, 0},
        {2, 1, 0, 2, 1, true, true, true, 0},      {2, 1, 1, 1, 0, false, false, false, 0},
        {3, 2, 1, 3, 1, true, true, true, 0},      {3, 2, 2, 1, 0, false, false, false, 0},
        {4, 3, 1, 4, 2, false, false, true, 1},    {4, 0, 0, 1, 0, false, false, false, 0},
        {5, 5, 0, 5, 5, false, true, true, 4},     {6, 3, 0, 6, 0, false, false, false, 0},
        {8, 2, 0, 1, 2, false, false, false, 0},   {10, 1, 0, 10, 1, false, false, true, 0},
        {-4, 1, 0, 0, 0, false, false, false, 0},
    };
    for (const Case& c : cases) {
        TWordsDesc words = Words({"1"});
        // Set directly because the helper puts a blank between any two characters, which would
        // split 10 into 1 and 0. As every non-blank character starts a cell, "10" still parses as
        // the two cells 10 and 0, and the 1 x 1 board keeps the first.
        words.words = std::to_string(c.stored);
        words.iterations_matrix = std::to_string(c.need);
        // Setting up anew also forgets the hits of the case before. Kind 3 needing 2 with 1 taken
        // has 1 remaining only because the count starts from 0 again.
        board->InitFromWords(words);
        for (int k = 0; k < c.taken; ++k) board->HitCell(0);
        EXPECT_EQ(board->GetCellKind(0), c.effective) << c.stored << "/" << c.taken;
        EXPECT_EQ(board->GetRemainingHits(0), c.remaining) << c.stored;
        EXPECT_EQ(board->IsCoveringLayer(0), c.covering) << c.stored;
        EXPECT_EQ(board->IsStoneCell(0), c.stone) << c.stored;
        EXPECT_EQ(board->HasRemainingLayer(0), c.layer) << c.stored;
        EXPECT_EQ(board->GetHitsLeftAfterHit(0), c.afterHit) << c.stored;
    }
    // The last board of the loop has a single cell, so index 1 and column -1 are both outside it
    // and read -1, which is distinct from the 0 of a hole.
    EXPECT_EQ(board->GetCellKind(1), -1);
    EXPECT_EQ(board->GetCellKindAt(-1, 0), -1);
}

TEST_F(BoardModelTest, AKindThreeCellWithTwoHitsStaysThreeAfterOneAndCountsFiftyUntilItIsPlain) {
    TWordsDesc words = Words({"131", "111"});
    words.iterations_matrix = "0 2 0 0 0 0";
    board->InitFromWords(words);
    const int cell = board->IndexOf(1, 0);
    EXPECT_EQ(board->GetCellHitsAt(1, 0), 50);
    board->HitCell(cell);
    EXPECT_EQ(board->GetCellKind(cell), 3);
    // One of the two hits is taken, but while the layer is there the cell counts a flat 50 and the
    // hit doesn't show.
    EXPECT_EQ(board->GetCellHitsAt(1, 0), 50);
    board->HitCell(cell);
    EXPECT_EQ(board->GetCellKind(cell), 1);
    // With the layer gone the flat 50 gives way to a small count, here 2 after two hits.
    EXPECT_EQ(board->GetCellHitsAt(1, 0), 2);
    // Its neighbours: outside the board counts 0, the kind-3 cell 50 while it is one.
    EXPECT_EQ(board->GetMinNeighbourHits(board->IndexOf(1, 1)), 0);
    // A position off the board counts 0, unlike a hole inside it, which counts 50.
    EXPECT_EQ(board->GetCellHitsAt(5, 5), 0);
}

// ---------------------------------------------------------------- geometry

TEST_F(BoardModelTest, PointsMapToCellsAndTheEdgesBelongToNoCell) {
    board->InitFromWords(Words({"111", "111"}));
    struct Case {
        float x, y;
        bool unchecked, found;
        int c, r;
    };
    // The board is 3 x 2 cells of 40 pixels, so it covers 120 x 80. Unchecked mapping rounds down,
    // not towards zero: -0.5 / 40 gives column -1, where truncation would give 0, and -45 / 40 =
    // -1.125 gives row -2.
    const Case cases[] = {
        {kLeft + 1, kTop + 1, false, true, 0, 0},
        {kLeft + 119.9f, kTop + 79.9f, false, true, 2, 1},
        {kLeft + 120, kTop + 10, false, false, 0, 0},   // the right edge
        {kLeft + 10, kTop + 80, false, false, 0, 0},    // the bottom edge
        {kLeft - 0.5f, kTop + 10, false, false, 0, 0},  // left of the origin
        {kLeft - 0.5f, kTop + 10, true, true, -1, 0},   // unchecked: column -1
        {kLeft + 130, kTop - 45, true, true, 3, -2},
    };
    for (const Case& c : cases) {
        // The start values of 99 are no expected result, so a call that reports success without
        // writing its outputs is caught.
        int col = 99, row = 99;
        EXPECT_EQ(board->PointToCell(c.x, c.y, col, row, c.unchecked), c.found) << c.x << "," << c.y;
        if (!c.found) continue;
        EXPECT_EQ(col, c.c) << c.x << "," << c.y;
        EXPECT_EQ(row, c.r) << c.x << "," << c.y;
    }
    int col = 0, row = 0;
    // Comparisons with NaN are false, so a range check made only of "too small" and "too large"
    // tests would let this point through.
    EXPECT_FALSE(board->PointToCell(NAN, kTop + 1, col, row));
    // A column of 1e30 / 40 is far beyond an int. The unchecked call still succeeds, but the
    // column it gives must be one that IndexOf turns into a negative index.
    EXPECT_TRUE(board->PointToCell(1e30f, kTop + 1, col, row, true));
    EXPECT_LT(board->IndexOf(col, row), 0);
}

TEST_F(BoardModelTest, ATurnedBoardMapsItsCellsThroughTheTurnBothWays) {
    board->InitFromWords(Words({"111", "111"}));
    // The angle and its target are set alike, and the orientation with them, so the board stands
    // in its turned position without any frames being run.
    board->angle = board->targetAngle = -1.5707964f;  // one quarter turn: orientation 1
    board->orientation = 1;
    for (int i = 0; i < board->CellCount(); ++i) {
        const engVector centre = board->CellCentre(i);
        // Going from cell to centre to cell must return the starting index for all six cells,
        // which holds only if both directions use the same turn and the same pivot.
        int col = 0, row = 0;
        ASSERT_TRUE(board->PointToCell(centre.x, centre.y, col, row)) << i;
        EXPECT_EQ(board->IndexOf(col, row), i);
    }
    engVector corner;
    // Unturned, this corner is 40 pixels right of the origin. The quarter turn sends (40, 0) to
    // (0, -40), hence x 100 and y 60.
    ASSERT_TRUE(board->CellToPosition(board->IndexOf(1, 0), corner));
    EXPECT_NEAR(corner.x, kLeft, 0.01f);  // one column along the turned board is one cell up
    EXPECT_NEAR(corner.y, kTop - kCell, 0.01f);
    // Index 6 is one past the last of the six cells: refused by default, but given a position when
    // the last argument asks for no check.
    EXPECT_FALSE(board->CellToPosition(6, corner));
    EXPECT_TRUE(board->CellToPosition(6, corner, true));
}

TEST_F(BoardModelTest, GravityFollowsTheOrientation) {
    board->InitFromWords(Words({"111", "111", "111"}));
    struct Case {
        int orientation, downC, downR;
        int sideA[2], sideB[2];
    };
    // Down is in board terms, seen from the middle cell (1, 1). In orientation 1 one column
    // further is one cell up on the screen, so falling means column 1 - 1 = 0. The two side cells
    // lie across the fall, the one with the lower column or row first, whichever way the board is
    // turned.
    const Case cases[] = {{0, 1, 2, {0, 1}, {2, 1}}, {1, 0, 1, {1, 0}, {1, 2}},
                          {2, 1, 0, {0, 1}, {2, 1}}, {3, 2, 1, {1, 0}, {1, 2}}};
    for (const Case& c : cases) {
        board->orientation = c.orientation;
        // Holds two column and row pairs, one per side cell. It isn't initialised, so
        // GravityNeighbours has to fill in all four numbers.
        int downC = 0, downR = 0, side[2][2];
        board->GravityNeighbours(1, 1, downC, downR, side);
        EXPECT_EQ(downC, c.downC) << c.orientation;
        EXPECT_EQ(downR, c.downR) << c.orientation;
        EXPECT_EQ(side[0][0], c.sideA[0]) << c.orientation;
        EXPECT_EQ(side[0][1], c.sideA[1]) << c.orientation;
        EXPECT_EQ(side[1][0], c.sideB[0]) << c.orientation;
        EXPECT_EQ(side[1][1], c.sideB[1]) << c.orientation;
    }
}

TEST_F(BoardModelTest, ADraggedPieceWrapsAroundAndSkipsHolesButALineOfHolesLeavesItWhereItIs) {
    board->InitFromWords(Words({"1101"}));
    board->lineAxis = 1;  // a row
    engVector out;
    // Past the right edge: back in on the left.
    board->WrapPosition(out, {kLeft + 4 * kCell + 20, kTop + 20}, {5, 0});
    // The row is 4 * 40 = 160 pixels long, so x 280 comes back in at 280 - 160 = 120, the centre
    // of the first cell.
    EXPECT_NEAR(out.x, kLeft + 20, 0.01f);
    // Onto the hole: on to the next cell in the direction of motion, and back past it the other way.
    board->WrapPosition(out, {kLeft + 2 * kCell + 20, kTop + 20}, {5, 0});
    EXPECT_NEAR(out.x, kLeft + 3 * kCell + 20, 0.01f);
    board->WrapPosition(out, {kLeft + 2 * kCell + 20, kTop + 20}, {-5, 0});
    EXPECT_NEAR(out.x, kLeft + kCell + 20, 0.01f);
    // Two columns on from column 0 is the hole at column 2, so the landing moves on to column 3,
    // at x 100 + 120 + 20 = 240.
    EXPECT_TRUE(board->FindLandingOffset({kLeft + 20, kTop + 20}, out, {1, 0}, 2, 0));
    EXPECT_NEAR(out.x, kLeft + 3 * kCell + 20, 0.01f);

    // Kinds 0 and 6 both count as holes for a dragged piece, so this row has no cell to land on.
    // The search has to give up after going round, or it would never end, and the position comes
    // back unchanged.
    board->InitFromWords(Words({"0606"}));
    const engVector start{kLeft + 60, kTop + 20};
    board->WrapPosition(out, start, {5, 0});
    EXPECT_EQ(out, start);
}

TEST_F(BoardModelTest, TheScrollSnapsToWholeCellsInTheDirectionOfTheScroll) {
    board->InitFromWords(Words({"11", "11"}));
    struct Case {
        engVector offset, speed;
        bool snapped;
        engVector out;
    };
    // At rest the snap goes to the nearest cell boundary: 50 is 10 past 40, so it moves by -10,
    // and -50 moves by 10 to -40. With speed 3 to the right it runs on by 30 to 80. An offset of
    // (80, 120) already lies on boundaries, so nothing snaps, even while moving.
    const Case cases[] = {
        {{50, 0}, {0, 0}, true, {-10, 0}},   {{50, 0}, {3, 0}, true, {30, 0}},
        {{0, 50}, {0, 0}, true, {0, -10}},   {{0, 50}, {0, -3}, true, {0, -30}},
        {{80, 120}, {5, -5}, false, {0, 0}}, {{-50, 0}, {0, 0}, true, {10, 0}},
    };
    for (const Case& c : cases) {
        // Starting from 99 shows that the output is written in every case: when nothing snaps it
        // is set to (0, 0), not left alone.
        engVector out{99, 99};
        EXPECT_EQ(board->GetScrollSnap(c.offset, c.speed, out), c.snapped) << c.offset.x << "," << c.offset.y;
        EXPECT_FLOAT_EQ(out.x, c.out.x) << c.offset.x << "," << c.offset.y;
        EXPECT_FLOAT_EQ(out.y, c.out.y) << c.offset.x << "," << c.offset.y;
    }
}

TEST_F(BoardModelTest, APairIsOnScreenOnlyWithBothCentresInsideIt) {
    TWordsDesc words = Words({"111"});
    // With 40-pixel cells the three centres lie at x 970, 1010 and 1050, on a screen 1024 wide.
    words.Puzzle.field_data.position = {950, 100};
    board->InitFromWords(words);
    EXPECT_TRUE(board->IsPairOnScreen(0, 0, 1, 0));
    EXPECT_FALSE(board->IsPairOnScreen(1, 0, 2, 0));  // (2, 0)'s centre is at x 1050
    // The scroll is subtracted from the position, which brings the last centre from 1050 to 1010.
    board->scroll = {40, 0};
    EXPECT_TRUE(board->IsPairOnScreen(1, 0, 2, 0));
    // Column 3 is past the end of the row, and its centre would be at 1090 - 40 = 1050, off the
    // screen as well.
    EXPECT_FALSE(board->IsPairOnScreen(0, 0, 3, 0));
    // A centre on the screen's right edge is inside, one pixel past it is not.
    board->scroll = {26, 0};  // (2, 0)'s centre at x 1024
    EXPECT_TRUE(board->IsPairOnScreen(1, 0, 2, 0));
    board->scroll = {25, 0};
    EXPECT_FALSE(board->IsPairOnScreen(1, 0, 2, 0));
}

// ---------------------------------------------------------------- set-up

TEST_F(BoardModelTest, TheDescriptionFileSetsUpTheBoardAndItsHintCellBlink) {
    // The animation names "base" and "over" are ones the fixture has loaded, so they can be
    // resolved. The matrix places bonus ids 4 and 9, and only 4 has a description. Element names
    // such as "promt" are the format's own spelling and must stay as they are.
    Write("board.xml",
          "<TWordsDesc><width>2</width><height>1</height><width_segment>30</width_segment>"
          "<height_segment>20</height_segment><Puzzle><field_data><position x=\"5\" y=\"6\"/></field_data></Puzzle>"
          "<words>1 5</words><iterations_matrix>0 2</iterations_matrix><hint_anim>base</hint_anim>"
          "<bonuses_desc_array><promt><index>4</index><type>0</type><animation>over</animation>"
          "<param1>70</param1></promt></bonuses_desc_array><bonus_matrix>4 9</bonus_matrix>"
          "<special_counters_pos><special_counter><type_name>red</type_name><x>1</x><y>0</y></special_counter>"
          "<special_counter><type_name>blue</type_name><x>0</x><y>0</y><random>1</random></special_counter>"
          "</special_counters_pos><time_spawn_period>2.5</time_spawn_period></TWordsDesc>");
    ASSERT_TRUE(board->LoadSceneFile("board.xml"));
    EXPECT_EQ(board->Width(), 2);
    EXPECT_EQ(board->cellWidth, 30);
    EXPECT_EQ(board->origin, (engVector{5, 6}));
    EXPECT_EQ(board->GetCellKind(1), 5);
    EXPECT_NE(board->hintAnimation, -1);
    EXPECT_TRUE(GetAnimationManager().IsAnimationPlaying(board->hintAnimation));
    // The bonus with a description has its animation; the id without one has none.
    ASSERT_EQ(board->bonusSlots.size(), 2u);
    EXPECT_NE(board->bonusSlots[0].animation, -1);
    EXPECT_EQ(board->bonusSlots[1].animation, -1);
    // Of the two counters only "red" has a fixed place. "blue" is marked random, so it isn't
    // listed here and its cell 0 reports no counter type.
    ASSERT_EQ(board->fixedCounters.size(), 1u);
    std::string type;
    EXPECT_TRUE(board->GetSpecialCounterType(1, type));
    EXPECT_EQ(type, "red");
    EXPECT_FALSE(board->GetSpecialCounterType(0, type));
    // The countdown starts at the full spawn period, not at 0, so no timed spawn is due right
    // after loading.
    EXPECT_FLOAT_EQ(board->spawnCountdown, 2.5f);
    EXPECT_FLOAT_EQ(board->cellWidthF, 30.0f);
    EXPECT_FLOAT_EQ(board->hintWink.lowAlpha, 0);
    EXPECT_FLOAT_EQ(board->hintWink.highAlpha, 255);
    EXPECT_FLOAT_EQ(board->hintWink.currentAlpha, 0);
    EXPECT_FLOAT_EQ(board->hintWink.speed, 300);
    EXPECT_EQ(board->hintWink.direction, 0);
    EXPECT_EQ(board->hintWink.sprite, nullptr);  // the location has no "spt_prompt_cell"
    // A missing file leaves the board as it was.
    EXPECT_FALSE(board->LoadSceneFile("missing.xml"));
    EXPECT_EQ(board->Width(), 2);
}

TEST_F(BoardModelTest, ASavedStateRestoresHitsBonusStatesAndColoursAndRefusesListsThatDoNotFit) {
    Write("board.xml",
          "<TWordsDesc><width>2</width><height>2</height><width_segment>40</width_segment>"
          "<height_segment>40</height_segment><words>1 2 4 1</words><iterations_matrix>0 3 3 0</iterations_matrix>"
          "<gun_default_strings>4</gun_default_strings><random_objects size=\"2\"><item>red</item><item>green</item>"
          "</random_objects></TWordsDesc>");
    ASSERT_TRUE(board->LoadSceneFile("board.xml"));
    ASSERT_NE(board->PlacePiece("green", 0), nullptr);
    // Cell 1 takes one of its three hits and cell 2 two of its three, so that the saved counts
    // differ from cell to cell.
    board->HitCell(1);
    board->HitCell(2);
    board->HitCell(2);
    Match3SavedBoard saved;
    board->SetDescriptionFields(saved);
    EXPECT_EQ(saved.hitsTaken, (Ints{0, 1, 2, 0}));
    // A colour is saved as the piece's place in random_objects: red is 0 and green is 1. A cell
    // without a piece saves -1.
    EXPECT_EQ(saved.colours, (Ints{1, -1, -1, -1}));

    // A separate board, so whatever it knows must come from the file and the saved state: 3 - 1 =
    // 2 and 3 - 2 = 1 hits remaining.
    RecordingBoard restored(&game);
    ASSERT_TRUE(restored.ApplyDescriptionFields(&saved, "board.xml"));
    EXPECT_EQ(restored.GetRemainingHits(1), 2);
    EXPECT_EQ(restored.GetRemainingHits(2), 1);
    EXPECT_EQ(restored.savedColours, saved.colours);
    // The file says 4, but after a restore the board holds 0.
    EXPECT_EQ(restored.desc.gun_default_strings, 0);

    saved.hitsTaken = {5, 5, 5, 5, 5, 5, 5, 5, 5};
    RecordingBoard tooLong(&game);
    EXPECT_FALSE(tooLong.ApplyDescriptionFields(&saved, "board.xml"));
    // Nine saved entries don't fit four cells. The list is refused whole rather than cut, and the
    // layout keeps its own four entries.
    EXPECT_EQ(tooLong.Layout().hitsTaken.size(), 4u);
    saved.hitsTaken = {1};
    RecordingBoard tooShort(&game);
    EXPECT_FALSE(tooShort.ApplyDescriptionFields(&saved, "board.xml"));
    // All three hits are still needed, so a refused short list has changed nothing in the cells.
    EXPECT_EQ(tooShort.GetRemainingHits(2), 3);
    RecordingBoard none(&game);
    // False here means that no saved state was taken over, not that loading failed: the board is
    // still set up from its file.
    EXPECT_FALSE(none.ApplyDescriptionFields(nullptr, "board.xml"));
    EXPECT_TRUE(BoardModelHasBoard(none));
}

TEST_F(BoardModelTest, SpecialObjectsAreNamedByTheCellsCode) {
    TWordsDesc words = Words({"11"});
    // The codes refer to the number beside each name, not to a place in the list. Cell 0 has code
    // 2, the lantern's; cell 1 has code 0, which matches no entry; and index 2 is off the board.
    words.spec_obj_matrix = "2 0";
    words.special_objects_up = {{"lantern", 2}, {"key", 7}};
    board->InitFromWords(words);
    std::string name;
    EXPECT_TRUE(board->GetSpecialObjectName(0, name));
    EXPECT_EQ(name, "lantern");
    EXPECT_FALSE(board->GetSpecialObjectName(1, name));
    EXPECT_FALSE(board->GetSpecialObjectName(2, name));
}

// ---------------------------------------------------------------- hidden bonuses

TEST_F(BoardModelTest, AHiddenBonusIsPaidOnceItsCellHasNoLayerAndOnlyWhileScoring) {
    TWordsDesc words = Words({"141"}, {"020"});
    words.bonus_matrix = "1 2 3";
    // The bonus of id 1 pays 70 points and the one of id 2 gives the object "lamp". Id 3 stands in
    // the matrix but has no description.
    words.bonuses_desc_array = {{1, 0, "", "", "70"}, {2, 1, "", "lamp", ""}};
    board->InitFromWords(words);
    // The call must leave the state at 0, not mark the bonus as used, or it could never be paid
    // once scoring begins.
    board->RevealCellBonus(0);
    EXPECT_EQ(board->BonusState(0), 0);  // scoring is off while the board starts
    board->scoring = true;
    board->RevealCellBonus(0);
    EXPECT_EQ(board->score, 70);
    // State 2 marks the bonus as paid, and this is what keeps the next call from adding another
    // 70.
    EXPECT_EQ(board->BonusState(0), 2);
    EXPECT_FALSE(board->IsBonusShown(0));
    board->RevealCellBonus(0);
    EXPECT_EQ(board->score, 70);  // paid once

    board->RevealCellBonus(1);  // a layer is left
    EXPECT_TRUE(board->given.empty());
    // The cell needs two hits, so both are required before its layer is gone and the lamp can be
    // given.
    board->HitCell(1);
    board->HitCell(1);
    board->RevealCellBonus(1);
    ASSERT_EQ(board->given.size(), 1u);
    EXPECT_EQ(board->given[0].first, "lamp");
    // The object starts from the cell's top left corner, (140, 100), not from its centre.
    EXPECT_EQ(board->given[0].second, (engVector{kLeft + kCell, kTop}));

    board->RevealCellBonus(2);  // an id without a description: nothing is paid
    EXPECT_EQ(board->score, 70);
    EXPECT_EQ(board->given.size(), 1u);
    EXPECT_FALSE(board->CollectCellBonus(2));
}

}  // namespace
