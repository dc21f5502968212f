// The orthogonal goal race (545) on the harness: a step onto the goal with its hop finishes the
// game; cells out of reach are never clickable and a jump over a computer piece is legal; the
// computer aims at its next goal while one is held and walks round a blocking piece; all computer
// goals held show the lose dialog or lay the board out again; no computer goals: it passes; the
// skip glides every piece to its goal, a second skip ends at once; a board of no columns.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "flow/GuiLookup.h"
#include "game/FindObject.h"
#include "game/GameWorldQueries.h"
#include "game/minigames/MiniGameFramework.h"
#include "gui/XDialog.h"
#include "minigames/set_d/MiniGamesSetD.h"
#include "minigames/set_d/ZenCheckers3.h"
#include "tests/minigames/harness/ContractFixtures.h"
#include "tests/minigames/harness/HarnessHosts.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "tests/minigames/harness/fixtures/ZenCheckers3Fixture.h"
#include "world/WorldObject.h"

namespace {

namespace zc = zen_checkers3_fixture;
// Type number the harness makes the game from; Make then casts the result to CZenCheckers_3.
constexpr int kZenCheckers3Type = 545;

// Registers the game types before each test and gives each test a harness of its own. Default
// layout, as the tests use it: a 4 by 4 board, the player's piece at (0, 3) with its goal at (0,
// 2), the computer's piece at (3, 0) with its goal at (3, 3).
class ZenCheckers3Test : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterFindObjectGame();
        RegisterMiniGameFramework();
        RegisterMiniGamesSetD();
    }
    // Made and past the input gate of 700 ms.
    CZenCheckers_3* Make(const zc::Layout& layout = {}) {
        // Some tests make several games on one harness, so the saved state is dropped first and
        // each starts from its own layout.
        harness.forgetSavedGame();
        if (!harness.make(kZenCheckers3Type, zc::Fixture(layout))) return nullptr;
        // A frame is about 16.7 ms, so 50 frames are some 830 ms, past the gate. With fewer, the
        // first Press could be ignored.
        harness.frames(50);
        // Null when the harness holds a game of another type, which is why callers assert the
        // result before using it.
        return dynamic_cast<CZenCheckers_3*>(harness.game());
    }
    void Press(int column, int row) {
        // Clicks go to a cell's centre, while pieces are positioned by its corner; mixing the two
        // puts a click on the border between cells.
        const engVector at = zc::CellCentre(column, row);
        harness.click(at.x, at.y);
    }
    // The (column, row) the piece stands on, (-1, -1) for none.
    std::pair<int, int> Where(CZenCheckers_3* game, CWorldObject* piece) {
        const CGoalRaceGame::Cell* cell = game->CellOfPiece(piece);
        return cell ? std::pair<int, int>{cell->column, cell->row} : std::pair<int, int>{-1, -1};
    }
    MiniGameHarness harness;
};

TEST_F(ZenCheckers3Test, AStepOntoTheGoalHopsThereAndFinishesTheGame) {
    CZenCheckers_3* game = Make();
    ASSERT_NE(game, nullptr);
    ASSERT_EQ(game->board.size(), 4u);
    // Cells are numbered row by row: index 6 is column 2, row 1. The player's start (0, 3) is
    // index 12, and its neighbours (0, 2) and (1, 3) are 8 and 13.
    for (int i = 0; i < 16; ++i) {
        const engVector corner = zc::CellCorner(i % 4, i / 4);
        EXPECT_TRUE(DrawnQuadAt(harness.lastFrameDraws(), corner.x, corner.y, corner.x + zc::kCell, corner.y + zc::kCell))
            << i;
    }
    CWorldObject* player = game->playerPieces.at(0);
    Press(0, 3);
    EXPECT_EQ(game->selectedPiece, player);
    harness.frame();
    // The selected piece's neighbours are the clickable cells (with its own cell).
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(game->CellAtIndex(i)->object->hitTest, i == 12 || i == 8 || i == 13) << i;
    Press(0, 2);
    EXPECT_EQ(game->phase, CGoalRaceGame::kMoving);
    // Six frames are about 100 ms and find the piece halfway, so a hop takes about 200 ms. The
    // scale is near its 1.5 peak there, which tells a hop from a flat slide.
    harness.frames(6);
    EXPECT_NEAR(FractionAlong(zc::CellCorner(0, 3), zc::CellCorner(0, 2), *player->GetPosition()), 0.5f, 0.1f);
    EXPECT_NEAR(player->GetScale()->x, 1.5f, 0.1f);
    harness.frames(10);
    // Compared exactly: the piece has to end on the cell's corner, with no rest left over from the
    // interpolation.
    EXPECT_EQ(player->GetPosition()->y, zc::CellCorner(0, 2).y);
    EXPECT_EQ(game->phase, CGoalRaceGame::kDone);
    EXPECT_GE(FramesUntilClosed(harness), 0);
}

TEST_F(ZenCheckers3Test, CellsOutOfReachDoNothingAndAJumpOverAComputerPieceIsLegal) {
    struct Case {
        const char* what;
        int column, row;
    };
    // All three are seen from (0, 3). The first is the length of a jump, but (0, 2) is empty, so
    // there is nothing to jump over.
    const Case cases[] = {{"two up without a piece between", 0, 1}, {"diagonal", 1, 2}, {"far off", 3, 1}};
    for (const Case& c : cases) {
        // A new game for each case, so that a selection or move from the case before cannot affect
        // the result.
        CZenCheckers_3* game = Make();
        ASSERT_NE(game, nullptr) << c.what;
        Press(0, 3);
        Press(c.column, c.row);
        harness.frames(20);
        EXPECT_EQ(game->phase, CGoalRaceGame::kPlayerTurn) << c.what;
        EXPECT_EQ(Where(game, game->playerPieces.at(0)), (std::pair<int, int>{0, 3})) << c.what;
    }
    zc::Layout layout;
    // The computer's piece stands on (0, 2), between the player at (0, 3) and the goal at (0, 1).
    // Landing there also ends the game, so the computer gets no turn in which to move the jumped
    // piece.
    layout.computerStarts = {{0, 2}};
    layout.playerGoals = {{0, 1}};
    CZenCheckers_3* game = Make(layout);
    ASSERT_NE(game, nullptr);
    Press(0, 3);
    Press(0, 1);
    harness.frames(20);
    EXPECT_EQ(Where(game, game->playerPieces.at(0)), (std::pair<int, int>{0, 1}));
    EXPECT_EQ(Where(game, game->computerPieces.at(0)), (std::pair<int, int>{0, 2})) << "the jumped piece stays";
    EXPECT_EQ(game->phase, CGoalRaceGame::kDone);
}

TEST_F(ZenCheckers3Test, TheComputerAimsAtItsNextGoalWhileOneIsHeld) {
    zc::Layout layout;
    // The player's goal is moved away so that the step to (1, 3) does not finish the game and the
    // computer gets its turn.
    layout.playerGoals = {{3, 1}};
    layout.computerStarts = {{3, 3}, {3, 0}};
    layout.computerGoals = {{3, 3}, {1, 0}};
    CZenCheckers_3* game = Make(layout);
    ASSERT_NE(game, nullptr);
    Press(0, 3);
    Press(1, 3);
    // Long enough for the player's hop and the computer's answer, each about 200 ms.
    harness.frames(40);
    EXPECT_EQ(Where(game, game->computerPieces.at(0)), (std::pair<int, int>{3, 3})) << "on its goal, it stays";
    EXPECT_EQ(Where(game, game->computerPieces.at(1)), (std::pair<int, int>{2, 0})) << "a step toward (1, 0)";
    EXPECT_EQ(game->phase, CGoalRaceGame::kPlayerTurn);
}

TEST_F(ZenCheckers3Test, AllComputerGoalsHeldShowTheDialogOrLayTheBoardOutAgain) {
    for (const std::string dialog : {"", "harness_modal"}) {
        zc::Layout layout;
        layout.dialog = dialog;
        layout.playerGoals = {{3, 1}};
        // One step from its goal at (3, 2), so the computer's first answer wins the race.
        layout.computerStarts = {{3, 1}};
        layout.computerGoals = {{3, 2}};
        CZenCheckers_3* game = Make(layout);
        ASSERT_NE(game, nullptr) << dialog;
        Press(0, 3);
        Press(1, 3);
        harness.frames(40);
        if (!dialog.empty()) {
            ASSERT_TRUE(GetGameWorldQueries().ModalDialogOpen());
            EXPECT_EQ(Where(game, game->computerPieces.at(0)), (std::pair<int, int>{3, 2})) << "the board waits";
            auto* shown = dynamic_cast<CXDialog*>(FindGuiObject("harness_modal"));
            ASSERT_NE(shown, nullptr);
            shown->Close(1);
            // The board is laid out again in the frames after the dialog closes; the checks below
            // then hold for both cases.
            harness.frames(10);
        }
        EXPECT_EQ(game->phase, CGoalRaceGame::kPlayerTurn) << dialog;
        EXPECT_EQ(Where(game, game->computerPieces.at(0)), (std::pair<int, int>{3, 1})) << dialog;
        // The player had stepped to (1, 3), so this shows that both sides go back to their starts.
        EXPECT_EQ(Where(game, game->playerPieces.at(0)), (std::pair<int, int>{0, 3})) << dialog;
        EXPECT_FALSE(game->IsFinished()) << dialog;
    }
}

TEST_F(ZenCheckers3Test, WithoutComputerGoalsTheComputerPasses) {
    zc::Layout layout;
    layout.playerGoals = {{3, 1}};
    layout.computerGoals = {};
    CZenCheckers_3* game = Make(layout);
    ASSERT_NE(game, nullptr);
    Press(0, 3);
    Press(1, 3);
    harness.frames(20);
    EXPECT_EQ(game->phase, CGoalRaceGame::kPlayerTurn);
    EXPECT_EQ(Where(game, game->computerPieces.at(0)), (std::pair<int, int>{3, 0}));
    // The piece is not pressed again first: it is still selected after its move and the computer's
    // pass, so one press takes it from (1, 3) to (2, 3).
    Press(2, 3);
    harness.frames(20);
    EXPECT_EQ(Where(game, game->playerPieces.at(0)), (std::pair<int, int>{2, 3}));
}

TEST_F(ZenCheckers3Test, SkipGlidesEveryPieceToItsGoalAndASecondSkipEndsAtOnce) {
    CZenCheckers_3* game = Make();
    ASSERT_NE(game, nullptr);
    // False means the skip is still running: it has started the glide, and the frames below carry
    // it out.
    EXPECT_FALSE(game->Skip());
    CWorldObject* player = game->playerPieces.at(0);
    CWorldObject* computer = game->computerPieces.at(0);
    // 500 ms: halfway after 250.
    harness.frames(15);
    EXPECT_NEAR(FractionAlong(zc::CellCorner(0, 3), zc::CellCorner(0, 2), *player->GetPosition()), 0.5f, 0.1f);
    harness.frames(60);
    EXPECT_EQ(player->GetPosition()->y, zc::CellCorner(0, 2).y);
    EXPECT_EQ(computer->GetPosition()->y, zc::CellCorner(3, 3).y);
    EXPECT_GE(FramesUntilClosed(harness), 0);

    game = Make();
    ASSERT_NE(game, nullptr);
    EXPECT_FALSE(game->Skip());
    // True means the game has ended within the call; the phase is kDone without another frame.
    EXPECT_TRUE(game->Skip());
    EXPECT_EQ(game->phase, CGoalRaceGame::kDone);
}

TEST_F(ZenCheckers3Test, ABoardOfNoColumnsIsNotBuilt) {
    zc::Layout layout;
    layout.columns = "0";
    CZenCheckers_3* game = Make(layout);
    // The game object is still made, only its board stays empty. The presses below land where
    // cells would have been and must leave the phase alone.
    ASSERT_NE(game, nullptr);
    EXPECT_TRUE(game->board.empty());
    Press(0, 3);
    Press(0, 2);
    harness.frames(20);
    EXPECT_EQ(game->phase, CGoalRaceGame::kPlayerTurn);
}

}  // namespace
