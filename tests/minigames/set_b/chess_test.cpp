// Chess against the built-in opponent (360) on the harness: the player's move rules in both modes,
// the opponent's rules and search (the checked king first, depth 0, the depth bound), the wins
// (the king taken, the king left attacked, no safe escape), the loss with and without the result
// dialog, selection clears, captures by clicking the man, repeatable answers, and the empty state.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "flow/GuiLookup.h"
#include "game/FindObject.h"
#include "game/GameWorldQueries.h"
#include "game/minigames/EmptyState.h"
#include "game/minigames/MiniGameFramework.h"
#include "gui/XDialog.h"
#include "minigames/set_b/Chess.h"
#include "minigames/set_b/MiniGamesSetB.h"
#include "tests/minigames/harness/ContractFixtures.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "tests/minigames/harness/fixtures/SetFixtureParts.h"
#include "world/WorldObject.h"

namespace {

using set_fixtures::ParamGroup;
constexpr int kChessType = 360;
// Frames run after making or restoring a game, before the tests click or read the board.
constexpr int kChessPastGate = 45;
constexpr int kChessMoveFrames = 12;  // a 100 ms move and the frames around it

// One line of a test position. Besides naming the type of man, kind is its worth in the search:
// pawn 1, knight 3, bishop 5, queen 10, king 11. Rows count downwards from 0 at the top.
struct ChessMan {
    std::string name;
    int kind = 1;
    bool player = false;
    int row = 0, column = 0;
};

struct ChessData {
    // The constructor lets a test give only the men in braces; depth then is 2 and there is no
    // result dialog. The depth stays text so that values such as "9" or "-3" reach the game's own
    // reading of its data.
    ChessData(std::vector<ChessMan> men, std::string searchDepth = "2", std::string resultDialog = "")
        : men(std::move(men)), depth(std::move(searchDepth)), dialog(std::move(resultDialog)) {}
    std::vector<ChessMan> men;
    std::string depth;
    std::string dialog;
};

// Starts from the contract fixture and puts its own behaviour text at kBehaviorPath, so each test
// chooses its position. The name list holds the men these tests place; a man with a new name needs
// an entry there as well.
MiniGameFixture ChessFixtureOf(const ChessData& data) {
    MiniGameFixture f = *FindContractFixture(kChessType);
    ParamGroup add{"AddParams"}, sounds{"Sounds"}, field{"Field"};
    add.Text("value", "100").Text("value4", data.dialog).Text("value5", data.depth);
    sounds.Text("value", "chess_click").Text("value2", "chess_slide");
    field.Text("value", "chess_cell");
    // The points go in row by row, so cell (row, column) is point 8 * row + column: (1, 2) is
    // point 10 at (400, 210).
    for (int row = 0; row < 8; ++row)
        for (int column = 0; column < 8; ++column) field.points.push_back({300.0f + 50.0f * column, 160.0f + 50.0f * row});
    std::vector<ParamGroup> men;
    for (const ChessMan& man : data.men) {
        ParamGroup entry;
        entry.Text("value", man.name).Text("value2", std::to_string(man.kind)).Text("value3", man.player ? "1" : "");
        // Row first, then column, the reverse of the x, y order used for the points above.
        entry.Vector("vec_val1", {static_cast<float>(man.row), static_cast<float>(man.column)});
        men.push_back(entry);
    }
    f.File(set_fixtures::kBehaviorPath,
           set_fixtures::GateBehavior({"w_king", "w_queen", "w_queen2", "w_pawn", "w_bishop", "w_knight", "b_king",
                                       "b_pawn", "b_knight", "b_bishop", "b_queen"},
                                      {add, sounds, field}, men));
    return f;
}

CChess* Chess(MiniGameHarness& harness) { return dynamic_cast<CChess*>(harness.game()); }

// Gives null when the game cannot be made, which is why the tests assert on the result before
// using it.
CChess* MakeChess(MiniGameHarness& harness, const ChessData& data) {
    if (!harness.make(kChessType, ChessFixtureOf(data))) return nullptr;
    harness.frames(kChessPastGate);
    return Chess(harness);
}

// A man covers the top left 30 x 30 of its 48 x 48 cell; the cell's lower right stays bare.
engVector ChessManAt(int row, int column) { return {310.0f + 50.0f * column, 170.0f + 50.0f * row}; }
// Lies 40 units inside the cell, past the man's 30 but within the cell's 48, so it hits the cell
// even when a man stands there. ChessManAt lies 10 units inside and hits the man.
engVector ChessCellAt(int row, int column) { return {340.0f + 50.0f * column, 200.0f + 50.0f * row}; }
void ChessClick(MiniGameHarness& harness, engVector at) { harness.click(at.x, at.y); }

// Scans row by row, so the pairs come out in ascending order and a short expected list can be
// compared directly.
std::vector<std::pair<int, int>> ChessReachable(CChess* game) {
    std::vector<std::pair<int, int>> cells;
    for (int row = 0; row < 8; ++row)
        for (int column = 0; column < 8; ++column)
            if (game->CellAt(row, column)->reachable) cells.emplace_back(row, column);
    return cells;
}

// Reads the marks of threat mode, which are kept apart from reachable: a cell can be attacked
// without being offered as a move, as behind a king on a bishop's ray.
std::vector<std::pair<int, int>> ChessThreats(CChess* game) {
    std::vector<std::pair<int, int>> cells;
    for (int row = 0; row < 8; ++row)
        for (int column = 0; column < 8; ++column)
            if (game->CellAt(row, column)->threat > 0.0f) cells.emplace_back(row, column);
    return cells;
}

// Goes from name to object to man. Tests call it again after a restart or a restore instead of
// keeping the old pointer.
CChess::Man* ChessManNamed(CChess* game, const char* name) { return game->ManOfObject(game->FindObject(name)); }

class ChessTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterFindObjectGame();
        RegisterMiniGameFramework();
        RegisterMiniGamesSetB();
    }
};

using Cells = std::vector<std::pair<int, int>>;

TEST_F(ChessTest, ThePlayersRulesInHighlightAndThreatMode) {
    struct Case {
        const char* what;
        std::vector<ChessMan> men;  // the first is examined
        // Cells offered as moves, in any order, since both sides are sorted before they are
        // compared.
        Cells highlighted;
        // Cells marked as attacked. A pawn's step ahead is a move but no attack, so the first two
        // cases expect an empty list here.
        Cells threatened;
    };
    const std::vector<Case> cases = {
        {"a pawn steps toward row 0 and never onto an empty diagonal",
         {{"w_pawn", 1, true, 5, 3}},
         {{4, 3}},
         {}},
        {"a pawn on row 0 steps back toward row 1", {{"w_pawn", 1, true, 0, 3}}, {{1, 3}}, {}},
        {"a pawn takes diagonally; the blocked cell ahead is no target",
         {{"w_pawn", 1, true, 5, 3}, {"b_pawn", 1, false, 4, 4}, {"b_knight", 3, false, 4, 3}},
         {{4, 4}},
         {{4, 4}}},
        {"a knight leaps onto free cells, not onto its own side",
         {{"w_knight", 3, true, 0, 0}, {"w_pawn", 1, true, 1, 2}},
         {{2, 1}},
         {{2, 1}}},
        {"a bishop's ray stops at a man, an attack goes on through a king",
         {{"w_bishop", 5, true, 4, 4}, {"b_king", 11, false, 2, 2}, {"b_pawn", 1, false, 6, 6}},
         {{3, 3}, {2, 2}, {5, 5}, {6, 6}, {3, 5}, {2, 6}, {1, 7}, {5, 3}, {6, 2}, {7, 1}},
         {{3, 3}, {2, 2}, {1, 1}, {0, 0}, {5, 5}, {6, 6}, {3, 5}, {2, 6}, {1, 7}, {5, 3}, {6, 2}, {7, 1}}},
        {"a king takes its free neighbours",
         {{"w_king", 11, true, 7, 7}, {"w_pawn", 1, true, 6, 6}, {"b_pawn", 1, false, 6, 7}},
         {{6, 7}, {7, 6}},
         {{6, 7}, {7, 6}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MiniGameHarness harness;
        CChess* game = MakeChess(harness, {c.men});
        ASSERT_NE(game, nullptr);
        CChess::Man* man = ChessManNamed(game, c.men.front().name.c_str());
        ASSERT_NE(man, nullptr);
        // With false the call marks moves and dims the other men; with true, further down, it
        // marks attacks instead. ClearHighlights in between keeps the first marks out of the
        // second reading.
        game->HighlightMoves(*man, false);
        Cells lit = ChessReachable(game), expected = c.highlighted;
        std::sort(lit.begin(), lit.end());
        // The bishop's cells are listed ray by ray above, so the expected list needs sorting too.
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(lit, expected);
        for (size_t i = 1; i < c.men.size(); ++i)
            EXPECT_EQ(game->FindObject(c.men[i].name)->GetStateIndex(), 2) << "others dimmed";
        game->ClearHighlights();
        EXPECT_TRUE(ChessReachable(game).empty());
        game->HighlightMoves(*man, true);
        Cells threats = ChessThreats(game);
        expected = c.threatened;
        std::sort(threats.begin(), threats.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(threats, expected);
        game->ClearHighlights();
    }
}

TEST_F(ChessTest, TheOpponentsRulesAndTheirOrder) {
    MiniGameHarness harness;
    // The man named b_knight has kind 1, so it moves as a pawn: the kind decides, not the name. It
    // faces the king on (3, 2), and with both diagonals empty it has no step.
    CChess* game = MakeChess(harness, {{{"b_pawn", 1, false, 7, 3},
                                        {"w_pawn", 1, true, 6, 2},
                                        {"b_knight", 1, false, 2, 2},
                                        {"w_king", 11, true, 3, 2}}});
    ASSERT_NE(game, nullptr);
    // Keeps the order in which the targets were found, so these checks cover the order as well as
    // the cells. The order matters because the later of two equal scores wins.
    auto cells = [](const std::vector<CChess::Cell*>& found) {
        Cells out;
        for (const CChess::Cell* cell : found) out.emplace_back(cell->row, cell->column);
        return out;
    };
    // A pawn on row 7 turns toward row 6; the diagonal toward column - 1 holds a player's man.
    EXPECT_EQ(cells(game->OpponentTargets(7, 3, CChess::kPawn)), (Cells{{6, 3}, {6, 2}}));
    // Elsewhere toward row 7; a player's man ahead blocks the step.
    EXPECT_EQ(cells(game->OpponentTargets(2, 2, CChess::kPawn)), Cells{});
    // No man stands on (2, 4): the rules take row, column and kind as arguments, so any cell can
    // be asked about. The outer parentheses keep the macro from splitting the braces at their
    // commas.
    EXPECT_EQ(cells(game->OpponentTargets(2, 4, CChess::kPawn)), (Cells{{3, 4}}));
    // The king's order of steps; the knight's in board order.
    EXPECT_EQ(cells(game->OpponentTargets(4, 4, CChess::kKing)),
              (Cells{{5, 3}, {5, 5}, {3, 3}, {3, 5}, {3, 4}, {5, 4}, {4, 5}, {4, 3}}));
    EXPECT_EQ(cells(game->OpponentTargets(0, 0, CChess::kKnight)), (Cells{{1, 2}, {2, 1}}));
    // Rays stop at any man, taking a player's one.
    EXPECT_EQ(cells(game->OpponentTargets(0, 0, CChess::kBishop)), (Cells{{1, 1}}));
    // Only the first target is checked: the first ray goes to row + 1, column - 1, the same
    // direction as the king's first step above.
    EXPECT_EQ(cells(game->OpponentTargets(5, 2, CChess::kBishop)).front(), (std::pair{6, 1}));
}

TEST_F(ChessTest, DepthZeroValuesOnlyCapturesAndTheThreatPenalties) {
    MiniGameHarness harness;
    CChess* game = MakeChess(harness, {{{"b_knight", 3, false, 0, 0},
                                        {"w_pawn", 1, true, 1, 2},
                                        {"w_king", 11, true, 7, 7}},
                                       "0"});
    ASSERT_NE(game, nullptr);
    bool mate = false;
    // The arguments are the cell, the kind, the depth left, the divisor for scores and a flag the
    // search can set. The pawn on (1, 2) is worth 1, divided by 1, which beats the empty (2, 1).
    const CChess::Found found = game->FindOpponentMove(0, 0, CChess::kKnight, 0, 1, mate);
    ASSERT_NE(found.cell, nullptr);
    EXPECT_EQ(found.cell->row, 1);
    EXPECT_EQ(found.cell->column, 2);
    EXPECT_FLOAT_EQ(found.score, 1.0f);
    // An attacked empty cell costs the kind, and 2 more at the top of the search.
    game->CellAt(2, 1)->threat = 0.5f;
    // Empties the cell by hand, so (1, 2) is now a plain step worth 0. The attacked (2, 1) is
    // worth -(3 + 2) = -5, so (1, 2) is still chosen.
    game->CellAt(1, 2)->man = nullptr;
    const CChess::Found penalised = game->FindOpponentMove(0, 0, CChess::kKnight, 0, 1, mate);
    EXPECT_EQ(penalised.cell, game->CellAt(1, 2));
    EXPECT_FLOAT_EQ(penalised.score, 0.0f);
    game->CellAt(1, 2)->threat = 0.5f;
    // Now both cells are attacked, and the best the knight can get is -5.
    EXPECT_FLOAT_EQ(game->FindOpponentMove(0, 0, CChess::kKnight, 0, 1, mate).score, -5.0f);
    EXPECT_FALSE(mate);
}

TEST_F(ChessTest, ADeeperSearchValuesTheCaptureTheNextMoveWouldMake) {
    MiniGameHarness harness;
    CChess* game = MakeChess(harness, {{{"b_knight", 3, false, 0, 0},
                                        {"w_queen", 10, true, 3, 3},
                                        {"w_king", 11, true, 7, 7}},
                                       "1"});
    ASSERT_NE(game, nullptr);
    bool mate = false;
    // No threats are marked in this test, so captures alone make the score. The cell returned is
    // the first step, not the cell of the later capture.
    const CChess::Found found = game->FindOpponentMove(0, 0, CChess::kKnight, 1, 1, mate);
    // From (1, 2) or (2, 1) the knight would reach the queen on (3, 3): both score its kind; of
    // equal scores the later wins.
    ASSERT_NE(found.cell, nullptr);
    EXPECT_EQ(found.cell, game->CellAt(2, 1));
    EXPECT_FLOAT_EQ(found.score, 10.0f);
    // One level down the same capture counts a tenth.
    EXPECT_FLOAT_EQ(game->FindOpponentMove(2, 1, CChess::kKnight, 0, 10, mate).score, 1.0f);
}

TEST_F(ChessTest, ACheckedKingScoresAHundredAndMovesBeforeACapture) {
    MiniGameHarness harness;
    // The queen on (2, 0) checks the king on (0, 0) along the column; the opponent's knight on
    // (4, 1) could take the queen, yet the king steps aside to (0, 1), the one cell the queen does
    // not attack.
    CChess* game = MakeChess(harness, {{{"b_king", 11, false, 0, 0},
                                        {"b_knight", 3, false, 4, 1},
                                        {"w_queen", 10, true, 2, 0},
                                        {"w_king", 11, true, 7, 7}}});
    ASSERT_NE(game, nullptr);
    // The direct search reads the threat marks, so they must be set before it is called; without
    // them the king would not count as checked.
    game->MarkPlayerThreats();
    bool mate = false;
    const CChess::Found king = game->FindOpponentMove(0, 0, CChess::kKing, 2, 1, mate);
    EXPECT_FLOAT_EQ(king.score, 100.0f);
    EXPECT_FALSE(mate);
    // Clears the marks of the direct search before the turn runs. The phase is then set by hand,
    // which gives the opponent the move while the board stays as it was laid out.
    game->ClearHighlights();
    game->phase = CChess::kOpponentTurn;
    // Called directly rather than through a frame, so the chosen man and target can be read before
    // the slide begins.
    game->OpponentTurn();
    EXPECT_EQ(game->phase, CChess::kMoving);
    EXPECT_EQ(game->selected, ChessManNamed(game, "b_king"));
    EXPECT_EQ(game->target, game->CellAt(0, 1));
}

TEST_F(ChessTest, AKingInCheckWithoutASafeEscapeLosesAtOnce) {
    MiniGameHarness harness;
    // The queen on (2, 0) checks along column 0 and covers (1, 0) and (1, 1); the one on (2, 1)
    // covers (0, 1). All three cells next to the king are attacked.
    CChess* game = MakeChess(harness, {{{"b_king", 11, false, 0, 0},
                                        {"w_queen", 10, true, 2, 0},
                                        {"w_queen2", 10, true, 2, 1},
                                        {"w_king", 11, true, 7, 7}}});
    ASSERT_NE(game, nullptr);
    game->phase = CChess::kOpponentTurn;
    // One frame is enough: the game ends in the turn itself, with no move to wait for.
    harness.frame();
    EXPECT_TRUE(game->solved);
    EXPECT_EQ(game->phase, CChess::kOver);
    EXPECT_GE(FramesUntilClosed(harness), 0);
}

TEST_F(ChessTest, TakingTheKingByClickingItWins) {
    MiniGameHarness second;
    CChess* game = MakeChess(second, {{{"b_king", 11, false, 0, 0},
                                       {"b_pawn", 1, false, 1, 7},
                                       {"w_king", 11, true, 7, 7},
                                       {"w_queen", 10, true, 2, 0}}});
    ASSERT_NE(game, nullptr);
    ChessClick(second, ChessManAt(2, 0));
    EXPECT_EQ(game->selected, ChessManNamed(game, "w_queen"));
    EXPECT_EQ(CountSound(second, "chess_click"), 1);
    EXPECT_TRUE(game->CellAt(0, 0)->reachable);
    // The click hits the king's own object, not the bare part of the cell; a click on a man within
    // reach counts as a move to its cell.
    ChessClick(second, ChessManAt(0, 0));
    EXPECT_EQ(game->phase, CChess::kMoving);
    second.frames(kChessMoveFrames);
    EXPECT_TRUE(game->solved);
    // (300, 160) is the corner of cell (0, 0): the queen has finished its slide onto the king's
    // cell.
    EXPECT_EQ(*game->FindObject("w_queen")->GetPosition(), (engVector{300, 160}));
    EXPECT_GE(FramesUntilClosed(second), 0);
}

TEST_F(ChessTest, ClicksThatSelectNothingOrClear) {
    MiniGameHarness harness;
    CChess* game = MakeChess(harness, {{{"b_king", 11, false, 0, 0},
                                        {"b_pawn", 1, false, 1, 7},
                                        {"w_king", 11, true, 7, 7},
                                        {"w_pawn", 1, true, 6, 3}}});
    ASSERT_NE(game, nullptr);
    // An opponent's man out of reach: the click sound, nothing selected.
    ChessClick(harness, ChessManAt(1, 7));
    EXPECT_EQ(game->selected, nullptr);
    EXPECT_EQ(CountSound(harness, "chess_click"), 1);
    ChessClick(harness, ChessManAt(6, 3));
    EXPECT_EQ(ChessReachable(game), (Cells{{5, 3}}));
    // State 2 is the dimmed look given to the other men while one is selected; state 1 is the
    // normal look that returns below.
    EXPECT_EQ(game->FindObject("w_king")->GetStateIndex(), 2);
    // A cell that is no target does nothing; the selected man again clears every look.
    ChessClick(harness, ChessCellAt(4, 3));
    EXPECT_EQ(game->phase, CChess::kPlayerTurn);
    ChessClick(harness, ChessManAt(6, 3));
    EXPECT_EQ(game->selected, nullptr);
    EXPECT_TRUE(ChessReachable(game).empty());
    EXPECT_EQ(game->FindObject("w_king")->GetStateIndex(), 1);
    EXPECT_EQ(game->CellAt(5, 3)->object->GetStateIndex(), 1);
}

TEST_F(ChessTest, AnOpponentMoveThatLeavesItsKingAttackedWins) {
    MiniGameHarness harness;
    // The opponent's only man able to move is the king; every step it has is attacked but the
    // king itself is not in check, so it walks into the queen's line.
    CChess* game = MakeChess(harness, {{{"b_king", 11, false, 0, 0},
                                        {"w_queen", 10, true, 2, 1},
                                        {"w_king", 11, true, 7, 7},
                                        {"w_pawn", 1, true, 6, 3}}});
    ASSERT_NE(game, nullptr);
    // The player's pawn steps; the opponent answers.
    ChessClick(harness, ChessManAt(6, 3));
    ChessClick(harness, ChessCellAt(5, 3));
    // Three move lengths cover the player's slide, the opponent's slide and the frames around
    // them.
    harness.frames(3 * kChessMoveFrames);
    EXPECT_TRUE(game->solved);
}

TEST_F(ChessTest, LosingTheKingShowsTheDialogWhoseCloseStartsAgain) {
    for (const std::string dialog : {"harness_modal", ""}) {
        SCOPED_TRACE(dialog);
        MiniGameHarness harness;
        // The opponent's queen takes the player's king after any move of the player.
        CChess* game = MakeChess(harness, {{{"b_king", 11, false, 0, 0},
                                            {"b_queen", 10, false, 4, 7},
                                            {"w_king", 11, true, 7, 7},
                                            {"w_pawn", 1, true, 6, 0}},
                                           "2",
                                           dialog});
        ASSERT_NE(game, nullptr);
        ChessClick(harness, ChessManAt(6, 0));
        ChessClick(harness, ChessCellAt(5, 0));
        harness.frames(3 * kChessMoveFrames);
        EXPECT_FALSE(game->solved);
        if (!dialog.empty()) {
            ASSERT_TRUE(GetGameWorldQueries().ModalDialogOpen());
            // State 3 is the look of a taken man; the restart must bring it back to 1.
            EXPECT_EQ(game->FindObject("w_king")->GetStateIndex(), 3);
            EXPECT_EQ(game->phase, CChess::kOpponentArrived) << "the game waits where the king was taken";
            auto* shown = dynamic_cast<CXDialog*>(FindGuiObject("harness_modal"));
            ASSERT_NE(shown, nullptr);
            // Closed without a result, the dialog is shown again: only its result starts again.
            shown->Close(0);
            harness.frames(30);
            EXPECT_TRUE(GetGameWorldQueries().ModalDialogOpen());
            EXPECT_EQ(game->phase, CChess::kOpponentArrived);
            shown->Close(1);
            harness.frames(3);
        } else {
            EXPECT_FALSE(GetGameWorldQueries().ModalDialogOpen());
        }
        // A restart lays the men out again within the same game object, so game stays valid. The
        // men are looked up by name once more.
        ASSERT_EQ(Chess(harness), game);
        EXPECT_EQ(game->phase, CChess::kPlayerTurn);
        EXPECT_EQ(ChessManNamed(game, "w_pawn")->row, 6);
        EXPECT_EQ(ChessManNamed(game, "w_king")->row, 7);
        EXPECT_EQ(game->FindObject("w_king")->GetStateIndex(), 1);
    }
}

TEST_F(ChessTest, EachMansLayerValuesFollowItsCellAndTheBaseLayerStays) {
    MiniGameHarness harness;
    CChess* game = MakeChess(harness, {{{"b_king", 11, false, 0, 0},
                                        {"b_pawn", 1, false, 1, 7},
                                        {"w_king", 11, true, 7, 7},
                                        {"w_pawn", 1, true, 6, 3}}});
    ASSERT_NE(game, nullptr);
    CWorldObject* pawn = game->FindObject("w_pawn");
    const int base = pawn->secondLayer;
    // The value is 15 + 15 * row + column: 108 on (6, 3) and 93 on (5, 3). As a column adds at
    // most 7, a man on a lower row gets a higher value than any man on the rows above it.
    EXPECT_EQ(pawn->layer, 15 + 15 * 6 + 3);
    EXPECT_EQ(pawn->layerCopy, 15 + 15 * 6 + 3);
    ChessClick(harness, ChessManAt(6, 3));
    ChessClick(harness, ChessCellAt(5, 3));
    harness.frames(kChessMoveFrames);
    EXPECT_EQ(pawn->layer, 15 + 15 * 5 + 3);
    EXPECT_EQ(pawn->layerCopy, 15 + 15 * 5 + 3);
    EXPECT_EQ(pawn->secondLayer, base);
}

TEST_F(ChessTest, DataMends) {
    struct Case {
        const char* what;
        ChessData data;
        int depth;
        size_t men;
        // Text that some log line must contain; null means that no line is looked for.
        const char* logged;
    };
    const std::vector<Case> cases = {
        {"depth 9 searches as 4", {{{"b_king", 11, false, 0, 0}}, "9"}, 4, 1, "search depth 9"},
        {"depth 4 stays", {{{"b_king", 11, false, 0, 0}}, "4"}, 4, 1, nullptr},
        {"a negative depth is 0", {{{"b_king", 11, false, 0, 0}}, "-3"}, 0, 1, nullptr},
        {"a start off the board is skipped",
         {{{"b_king", 11, false, 0, 0}, {"w_pawn", 1, true, 8, 0}, {"w_king", 11, true, 7, -1}}},
         2,
         1,
         "w_pawn"},
        {"a taken start cell is skipped", {{{"b_king", 11, false, 0, 0}, {"w_king", 11, true, 0, 0}}}, 2, 1, "w_king"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MiniGameHarness harness;
        CChess* game = MakeChess(harness, c.data);
        ASSERT_NE(game, nullptr);
        EXPECT_EQ(game->depth, c.depth);
        EXPECT_EQ(game->men.size(), c.men);
        bool logged = false;
        for (const std::string& line : harness.log()) logged = logged || (c.logged && line.find(c.logged) != std::string::npos);
        EXPECT_EQ(logged, c.logged != nullptr);
    }
}

TEST_F(ChessTest, TheOpponentAnswersAlikeEveryTimeAndSaveRestoreSaveIsEmpty) {
    const ChessData opening{{{"b_king", 11, false, 0, 4},
                             {"b_knight", 3, false, 0, 1},
                             {"b_bishop", 5, false, 0, 2},
                             {"b_pawn", 1, false, 1, 3},
                             {"w_king", 11, true, 7, 4},
                             {"w_queen", 10, true, 7, 3},
                             {"w_pawn", 1, true, 6, 4}},
                            "3"};
    // Plays one exchange under the given seed and returns kind, row and column of each man left.
    // An empty result means that the game was not made, which the assertion below catches before
    // two empty answers could pass as equal.
    auto answer = [&opening](uint32_t seed) {
        MiniGameHarness harness(seed);
        CChess* game = MakeChess(harness, opening);
        std::vector<int> moved;
        if (!game) return moved;
        ChessClick(harness, ChessManAt(6, 4));
        ChessClick(harness, ChessCellAt(5, 4));
        harness.frames(3 * kChessMoveFrames);
        // The player's turn again shows that the opponent has answered, so the positions are read
        // after its slide.
        EXPECT_EQ(game->phase, CChess::kPlayerTurn);
        for (const auto& man : game->men) moved.insert(moved.end(), {man->kind, man->row, man->column});
        return moved;
    };
    const std::vector<int> first = answer(3);
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first, answer(3));
    // Another seed must give the same reply: ties are settled by order, not by a random draw.
    EXPECT_EQ(first, answer(8)) << "the opponent draws no lots";

    MiniGameHarness harness;
    CChess* game = MakeChess(harness, opening);
    ASSERT_NE(game, nullptr);
    ChessClick(harness, ChessManAt(6, 4));
    ChessClick(harness, ChessCellAt(5, 4));
    harness.frames(3 * kChessMoveFrames);
    const MiniGameTexts saved = harness.save();
    EXPECT_EQ(saved.texts[2], SaveEmptyState());
    ASSERT_NE(harness.restore(saved), nullptr);
    harness.frames(kChessPastGate);
    ASSERT_NE(Chess(harness), nullptr);
    // The pawn had stepped to row 5. Since the saved text holds no position, the restored game
    // starts from its data, with the pawn on row 6.
    EXPECT_EQ(ChessManNamed(Chess(harness), "w_pawn")->row, 6);
    EXPECT_EQ(harness.save().texts[2], SaveEmptyState());
}

// Both sides mid-game, lines open: the search that values each position once answers as the one
// that walks every path.
TEST_F(ChessTest, TheRememberingSearchAnswersAsTheFullOne) {
    MiniGameHarness harness;
    CChess* game = MakeChess(harness, {{{"b_king", 11, false, 0, 4},
                                        {"b_queen", 10, false, 3, 3},
                                        {"b_bishop", 5, false, 2, 5},
                                        {"b_knight", 3, false, 2, 2},
                                        {"b_pawn", 1, false, 1, 6},
                                        {"w_king", 11, true, 7, 4},
                                        {"w_queen", 10, true, 5, 4},
                                        {"w_bishop", 5, true, 5, 5},
                                        {"w_knight", 3, true, 5, 2},
                                        {"w_pawn", 1, true, 6, 1}},
                                       "3"});
    ASSERT_NE(game, nullptr);
    for (int depth = 0; depth <= CChess::kDeepestSearch; ++depth) {
        SCOPED_TRACE(depth);
        // ChooseOpponentMove takes its depth from this field, while FindOpponentMove is given the
        // depth as an argument; both must use the same one.
        game->depth = depth;
        CChess::Choice answers[2];
        std::vector<float> scores[2];
        for (int remember = 0; remember < 2; ++remember) {
            game->rememberPositions = remember == 1;
            game->ClearHighlights();
            // Each pass clears and marks afresh, so the second starts from the same board and
            // marks as the first. No frames run in this test, so no man moves between them.
            game->MarkPlayerThreats();
            for (const auto& man : game->men) {
                bool mate = false;
                // The opponent's men are visited in list order both times, so scores[0][i] and
                // scores[1][i] belong to the same man.
                if (!man->player)
                    scores[remember].push_back(
                        game->FindOpponentMove(man->row, man->column, man->kind, depth, 1, mate).score);
            }
            game->ClearHighlights();
            answers[remember] = game->ChooseOpponentMove();
        }
        // The floats are compared exactly: remembering a position may save work but must not
        // change a score even by rounding.
        EXPECT_EQ(scores[0], scores[1]);
        EXPECT_EQ(answers[0].man, answers[1].man);
        EXPECT_EQ(answers[0].cell, answers[1].cell);
        // Without this check, two searches that both found no move would pass as agreeing.
        EXPECT_NE(answers[1].cell, nullptr);
    }
}

}  // namespace
