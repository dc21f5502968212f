// The diagonal goal race (546) on the harness: the board laid out from the cells, the playable
// colour and the blocked cells; the player's selection and diagonal move with its hop; the
// computer's reply by the shortest way, its pieces on their goals left standing, ties kept to the
// first found; the loss that lays the board out again; self-play after a skip, its cap and its end
// when it finds no move; a board
// of no columns; the way search on a 9 x 9 board.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/FindObject.h"
#include "game/minigames/MiniGameFramework.h"
#include "minigames/set_d/MiniGamesSetD.h"
#include "minigames/set_d/WhoFirst.h"
#include "tests/minigames/harness/ContractFixtures.h"
#include "tests/minigames/harness/HarnessHosts.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "tests/minigames/harness/fixtures/WhoFirstFixture.h"
#include "world/WorldObject.h"

namespace {

namespace wf = who_first_fixture;
constexpr int kWhoFirstType = 546;

class WhoFirstTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterFindObjectGame();
        RegisterMiniGameFramework();
        RegisterMiniGamesSetD();
    }
    // Made and past the input gate of 700 ms.
    CWhoFirst* Make(const wf::Layout& layout = {}) {
        harness.forgetSavedGame();
        if (!harness.make(kWhoFirstType, wf::Fixture(layout))) return nullptr;
        harness.frames(50);
        return dynamic_cast<CWhoFirst*>(harness.game());
    }
    void Press(int cell) {
        const engVector at = wf::CellCentre(cell);
        harness.click(at.x, at.y);
    }
    CWorldObject* Piece(const char* name) { return harness.game() ? dynamic_cast<CWhoFirst*>(harness.game())->FindObjectByName(name) : nullptr; }
    int CellOfPiece(CWhoFirst* game, const char* name) {
        const CWhoFirst::Cell* cell = game->CellOfPiece(game->FindObjectByName(name));
        return cell ? cell->id : -1;
    }
    MiniGameHarness harness;
};

TEST_F(WhoFirstTest, ADiagonalMoveOntoTheGoalHopsThereAndFinishesTheGame) {
    CWhoFirst* game = Make();
    ASSERT_NE(game, nullptr);
    ASSERT_EQ(game->board.size(), 4u);
    for (int i = 0; i < 16; ++i) {
        const engVector corner = wf::CellCorner(i);
        EXPECT_TRUE(DrawnQuadAt(harness.lastFrameDraws(), corner.x, corner.y, corner.x + wf::kCell, corner.y + wf::kCell))
            << i;
        // Playable: row and column of one parity, and free.
        const bool playable = (i / 4) % 2 == (i % 4) % 2 && i != 15 && i != 2;
        EXPECT_EQ(game->CellAtIndex(i)->object->hitTest, playable) << i;
    }
    Press(15);
    EXPECT_EQ(game->selectedPiece, Piece("wf_p1"));
    const int16_t z = Piece("wf_p1")->GetZOrder();
    Press(10);
    EXPECT_EQ(game->phase, CWhoFirst::kMoving);
    EXPECT_EQ(Piece("wf_p1")->GetZOrder(), CWhoFirst::kMovingZ);
    // Halfway through its 200 ms: halfway along and at its hop's scale.
    harness.frames(6);
    const engVector from = wf::CellCorner(15), to = wf::CellCorner(10);
    const float share = FractionAlong(from, to, *Piece("wf_p1")->GetPosition());
    EXPECT_NEAR(share, 0.5f, 0.1f);
    EXPECT_NEAR(Piece("wf_p1")->GetScale()->x, 1.5f, 0.1f);
    harness.frames(10);
    EXPECT_EQ(Piece("wf_p1")->GetPosition()->x, to.x);
    EXPECT_NEAR(Piece("wf_p1")->GetScale()->x, 1.0f, 1e-3f);
    EXPECT_EQ(Piece("wf_p1")->GetZOrder(), z);
    EXPECT_EQ(game->phase, CWhoFirst::kDone);
    EXPECT_GE(FramesUntilClosed(harness), 0);
}

TEST_F(WhoFirstTest, SelectionTogglesAndCellsOfTheOtherColourBlockedOrOutOfReachNeverReact) {
    struct Case {
        const char* what;
        std::string blocked;
        int pressed;
    };
    const Case cases[] = {{"the other colour", "", 14},
                          {"a blocked cell", "10", 10},
                          {"two rows away without a piece between", "", 5},
                          {"the computer's start, occupied", "", 2}};
    for (const Case& c : cases) {
        wf::Layout layout;
        layout.blocked = c.blocked;
        CWhoFirst* game = Make(layout);
        ASSERT_NE(game, nullptr) << c.what;
        Press(15);
        Press(c.pressed);
        harness.frames(20);
        EXPECT_EQ(game->phase, CWhoFirst::kPlayerTurn) << c.what;
        EXPECT_EQ(CellOfPiece(game, "wf_p1"), 15) << c.what;
        EXPECT_EQ(game->selectedPiece, Piece("wf_p1")) << c.what;
    }
    CWhoFirst* game = Make();
    ASSERT_NE(game, nullptr);
    Press(15);
    Press(15);
    EXPECT_EQ(game->selectedPiece, nullptr) << "a second press drops the selection";
}

TEST_F(WhoFirstTest, AJumpOverAnOccupiedDiagonalIsLegalAndThePieceBetweenStays) {
    wf::Layout layout;
    layout.playerGoals = {"5"};
    layout.computerStarts = {"10"};
    layout.computerGoals = {"0"};
    CWhoFirst* game = Make(layout);
    ASSERT_NE(game, nullptr);
    Press(15);
    Press(5);
    harness.frames(15);
    EXPECT_EQ(CellOfPiece(game, "wf_p1"), 5);
    EXPECT_EQ(CellOfPiece(game, "wf_e1"), 10);
    EXPECT_EQ(game->phase, CWhoFirst::kDone);
}

TEST_F(WhoFirstTest, TheComputerTakesTheShortestWayFirstFoundAndLeavesPiecesOnTheirGoals) {
    struct Case {
        const char* what;
        std::vector<std::string> pieces, starts, goals;
        const char* moved;
        int to;
    };
    const Case cases[] = {
        // From 5 the four diagonals come in the order 0, 8, 2, 10: ways of one cell each to 0 and 2.
        {"equal ways: the first found", {"wf_e1"}, {"5"}, {"2", "0"}, "wf_e1", 0},
        {"the shorter way", {"wf_e1"}, {"5"}, {"13"}, "wf_e1", 8},
        {"a piece on its goal stays", {"wf_e1", "wf_e2"}, {"7", "0"}, {"7", "8"}, "wf_e2", 5},
    };
    for (const Case& c : cases) {
        wf::Layout layout;
        layout.playerGoals = {"0"};
        layout.computerPieces = c.pieces;
        layout.computerStarts = c.starts;
        layout.computerGoals = c.goals;
        CWhoFirst* game = Make(layout);
        ASSERT_NE(game, nullptr) << c.what;
        // The player's step 15 -> 10 is not onto its goal here.
        Press(15);
        Press(10);
        harness.frames(30);
        EXPECT_EQ(CellOfPiece(game, c.moved), c.to) << c.what;
        if (c.pieces.size() > 1) EXPECT_EQ(CellOfPiece(game, "wf_e1"), 7) << c.what;
    }
}

TEST_F(WhoFirstTest, FilledComputerGoalsLayTheBoardOutAgainAndAComputerWithoutAMovePasses) {
    wf::Layout layout;
    layout.playerGoals = {"0"};
    CWhoFirst* game = Make(layout);
    ASSERT_NE(game, nullptr);
    Press(15);
    Press(10);
    // The player's move, then the computer's 2 -> 7 onto its goal: the board is laid out again.
    harness.frames(40);
    EXPECT_EQ(game->phase, CWhoFirst::kPlayerTurn);
    EXPECT_EQ(CellOfPiece(game, "wf_p1"), 15);
    EXPECT_EQ(CellOfPiece(game, "wf_e1"), 2);
    EXPECT_FALSE(game->IsFinished());

    // A computer piece on its goal and none other: the computer passes and the player moves again.
    layout.computerStarts = {"7"};
    game = Make(layout);
    ASSERT_NE(game, nullptr);
    Press(15);
    Press(10);
    harness.frames(20);
    EXPECT_EQ(game->phase, CWhoFirst::kPlayerTurn);
    EXPECT_EQ(CellOfPiece(game, "wf_p1"), 10);
    Press(5);
    harness.frames(20);
    EXPECT_EQ(CellOfPiece(game, "wf_p1"), 5);
}

TEST_F(WhoFirstTest, SkipPlaysThePlayersSideToItsGoalsOrEndsAtTheCap) {
    {
        CWhoFirst* game = Make();
        ASSERT_NE(game, nullptr);
        EXPECT_GE(harness.skip(), 0);
        EXPECT_GE(FramesUntilClosed(harness, 600), 0);
    }
    // The player's goal is the other colour: no way reaches it, and self-play goes to and fro.
    wf::Layout layout;
    layout.playerGoals = {"14"};
    layout.computerGoals = {"12"};
    layout.moveMs = "10";
    CWhoFirst* game = Make(layout);
    ASSERT_NE(game, nullptr);
    harness.skip();
    EXPECT_GE(FramesUntilClosed(harness, 3000), 0);
    int noted = 0;
    for (const std::string& line : harness.log()) noted += line.find("200 moves") != std::string::npos;
    EXPECT_EQ(noted, 1);
}

// The player's piece in its corner with its one diagonal neighbour blocked: the skip's self-play
// finds no move for the player's side and could never fill the goal, so the game ends with one log
// line instead of giving the open window back to the player.
TEST_F(WhoFirstTest, ASkipWhoseSelfPlayFindsNoMoveEndsTheGame) {
    wf::Layout layout;
    layout.blocked = "10";
    layout.playerGoals = {"5"};
    CWhoFirst* game = Make(layout);
    ASSERT_NE(game, nullptr);
    const size_t before = harness.log().size();
    harness.skip();
    EXPECT_GE(FramesUntilClosed(harness, 120), 0);
    const std::vector<std::string> log = harness.log();
    int noted = 0;
    for (size_t i = before; i < log.size(); ++i) noted += log[i].find("found no move") != std::string::npos;
    EXPECT_EQ(noted, 1);
}

TEST_F(WhoFirstTest, ABoardOfNoColumnsIsNotBuiltAndANineByNineWayIsMeasured) {
    wf::Layout none;
    none.columns = "0";
    CWhoFirst* game = Make(none);
    ASSERT_NE(game, nullptr);
    EXPECT_TRUE(game->board.empty());
    Press(15);
    harness.frames(5);
    EXPECT_EQ(game->phase, CWhoFirst::kPlayerTurn);

    wf::Layout wide;
    wide.cells = 81;
    wide.columns = "9";
    wide.playerStarts = {"80"};
    wide.playerGoals = {"1"};
    wide.computerStarts = {"72"};
    wide.computerGoals = {"8"};
    game = Make(wide);
    ASSERT_NE(game, nullptr);
    ASSERT_EQ(game->board.size(), 9u);
    // From (1, 1) to the goal at (0, 8): seven diagonal steps, eight cells.
    EXPECT_EQ(game->WayLength(*game->CellAtIndex(10), false), 8);
    // No goal of the player's side on the board's playable half: every cell is searched, none found.
    EXPECT_EQ(game->WayLength(*game->CellAtIndex(10), true), 0);
}

}  // namespace
