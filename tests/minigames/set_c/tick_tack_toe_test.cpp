// Noughts and crosses (344) on the harness: the player's line wins after the wait, the computer
// completes its own line before it blocks, "value2" may leave a line open, a claimed cell changes
// nothing, a board the computer finds full or a computer's line starts again, a short board is none.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "game/FindObject.h"
#include "game/minigames/MiniGameFramework.h"
#include "minigames/set_c/MiniGamesSetC.h"
#include "minigames/set_c/TickTackToe.h"
#include "tests/minigames/harness/ContractFixtures.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "tests/minigames/harness/StateTexts.h"
#include "world/WorldObject.h"

namespace {

constexpr int kTttType = 344;
constexpr int kTttPastGate = 45;
using Cell = CTickTackToe::GridCell;

// The fixture with its board made 3 x 3 (cells 60 px apart from (340, 240)) or given other texts.
MiniGameFixture TttWith(const std::string& from, const std::string& to) {
    MiniGameFixture f = *FindContractFixture(kTttType);
    std::string& behavior = f.files[f.game.path_behavior];
    const size_t at = behavior.find(from);
    if (at != std::string::npos) behavior.replace(at, from.size(), to);
    return f;
}
MiniGameFixture TttThreeByThree() {
    MiniGameFixture f = *FindContractFixture(kTttType);
    std::string& behavior = f.files[f.game.path_behavior];
    std::string points;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            points += "<point><x>" + std::to_string(340 + 60 * c) + "</x><y>" + std::to_string(240 + 60 * r) + "</y></point>";
    const size_t open = behavior.find("<points"), close = behavior.find("</points>");
    behavior.replace(open, close - open, "<points size=\"9\">" + points);
    const size_t rows = behavior.find("<x>2</x><y>2</y>");
    behavior.replace(rows, 16, "<x>3</x><y>3</y>");
    std::string& scene = f.files[f.game.path];
    const std::string cell = scene.substr(scene.find("<object>"), scene.find("</object>") + 9 - scene.find("<object>"));
    for (int extra = 0; extra < 5; ++extra) scene.insert(scene.find("<object>"), cell);
    const size_t count = scene.find("objects size=\"5\"");
    scene.replace(count, 16, "objects size=\"10\"");
    return f;
}

class TickTackToeTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterFindObjectGame();
        RegisterMiniGameFramework();
        RegisterMiniGamesSetC();
    }
    CTickTackToe* Make(const MiniGameFixture& fixture) {
        if (!harness.make(kTttType, fixture)) return nullptr;
        harness.frames(kTttPastGate);
        return dynamic_cast<CTickTackToe*>(harness.game());
    }
    // Sets the owners row by row: '.' empty, 'p' player, 'c' computer.
    static void Owners(CTickTackToe& game, const std::string& owners) {
        size_t k = 0;
        for (auto& row : game.rows)
            for (Cell& cell : row) {
                const char o = k < owners.size() ? owners[k++] : '.';
                cell.owner = o == 'p' ? CTickTackToe::kPlayer : o == 'c' ? CTickTackToe::kComputer : CTickTackToe::kEmpty;
            }
    }
    MiniGameHarness harness;
};

TEST_F(TickTackToeTest, SecondCellOfTheSmallBoardWinsAfterTheWait) {
    CTickTackToe* game = Make(*FindContractFixture(kTttType));
    ASSERT_NE(game, nullptr);
    ASSERT_EQ(game->rows.size(), 2u);
    EXPECT_EQ(game->lines.size(), 6u) << "two rows, two columns, two diagonals";
    harness.click(420, 320);
    harness.frames(3);
    EXPECT_EQ(game->rows[0][0].owner, CTickTackToe::kPlayer);
    EXPECT_EQ(game->rows[0][0].object->GetStateIndex(), CTickTackToe::kPlayer);
    EXPECT_EQ(CountSound(harness, "ttt_claim"), 1);
    int computers = 0;
    for (auto& row : game->rows)
        for (Cell& cell : row) computers += cell.owner == CTickTackToe::kComputer;
    EXPECT_EQ(computers, 1) << "the computer answered once";
    EXPECT_EQ(game->phase, CTickTackToe::kPlayerTurn);
    // A claimed cell changes nothing.
    harness.click(420, 320);
    harness.frames(3);
    EXPECT_EQ(game->phase, CTickTackToe::kPlayerTurn);
    // Whichever cell is free, the second claim makes a line.
    for (const auto& [x, y] : {std::pair{480, 320}, std::pair{420, 380}, std::pair{480, 380}}) {
        harness.click(x, y);
        harness.frames(2);
    }
    harness.frames(10);
    EXPECT_TRUE(game->solved);
    EXPECT_EQ(game->phase, CTickTackToe::kDone);
    EXPECT_EQ(game->finalObject->GetStateIndex(), 1);
    EXPECT_EQ(RawStateText(harness.save().texts[2]), kEmptyPointsText);
}

TEST_F(TickTackToeTest, ComputerCompletesItsLineBeforeBlockingAndValueTwoMayLeaveALineOpen) {
    CTickTackToe* game = Make(TttThreeByThree());
    ASSERT_NE(game, nullptr);
    ASSERT_EQ(game->rows.size(), 3u);
    EXPECT_EQ(game->lines.size(), 8u);
    // Row 0: computer, computer, empty; row 1: player, player, empty.
    Owners(*game, "cc.pp....");
    EXPECT_EQ(game->ScoreLine(game->lines[0]), CTickTackToe::kWinLine);
    EXPECT_EQ(game->ScoreLine(game->lines[1]), CTickTackToe::kBlockLine);
    game->ComputerMove();
    EXPECT_EQ(game->rows[0][2].owner, CTickTackToe::kComputer) << "its own line first";
    EXPECT_EQ(game->rows[1][2].owner, CTickTackToe::kEmpty);
    // Without a line of its own it blocks; with "value2" it sometimes leaves the line open.
    Owners(*game, "pp.c.....");
    game->ComputerMove();
    EXPECT_EQ(game->rows[0][2].owner, CTickTackToe::kComputer) << "blocked";
    game->addParams.value2 = "1";
    Owners(*game, "pp.c.....");
    std::set<int> scores;
    for (int i = 0; i < 40; ++i) scores.insert(game->ScoreLine(game->lines[0]));
    EXPECT_EQ(scores, (std::set<int>{2 * (0 - 2 + 1), CTickTackToe::kBlockLine}));
}

TEST_F(TickTackToeTest, ComputerLineOrFullBoardStartsTheBoardAgain) {
    CTickTackToe* game = Make(TttThreeByThree());
    ASSERT_NE(game, nullptr);
    // The computer's line found at the end of its move: every cell empty again.
    Owners(*game, "cc.pp.p..");
    game->phase = CTickTackToe::kComputerTurn;
    harness.frames(1);
    EXPECT_EQ(game->phase, CTickTackToe::kStart);
    for (auto& row : game->rows)
        for (Cell& cell : row) EXPECT_EQ(cell.owner, CTickTackToe::kEmpty);
    // A full board at the computer's turn without a line (past the new set-up's gate).
    harness.frames(kTttPastGate);
    Owners(*game, "pcppcccpp");
    game->phase = CTickTackToe::kComputerTurn;
    harness.frames(1);
    for (auto& row : game->rows)
        for (Cell& cell : row) EXPECT_EQ(cell.owner, CTickTackToe::kEmpty);
    EXPECT_FALSE(game->solved);
}

// On the player's turn the board is judged after a click the turn takes, not in every frame: a
// computer's line standing on the board restarts it only with the next click.
TEST_F(TickTackToeTest, ThePlayersTurnJudgesTheBoardAfterAClick) {
    CTickTackToe* game = Make(TttThreeByThree());
    ASSERT_NE(game, nullptr);
    ASSERT_EQ(game->phase, CTickTackToe::kPlayerTurn);
    Owners(*game, "ccc......");
    harness.frames(3);
    EXPECT_EQ(game->rows[0][0].owner, CTickTackToe::kComputer) << "no click: nothing judged";
    EXPECT_EQ(game->phase, CTickTackToe::kPlayerTurn);
    harness.click(360, 380);
    harness.frame();
    for (auto& row : game->rows)
        for (Cell& cell : row) EXPECT_EQ(cell.owner, CTickTackToe::kEmpty) << "the computer's line starts the board again";
    EXPECT_FALSE(game->solved);
}

TEST_F(TickTackToeTest, BoardLargerThanItsObjectsOrPointsIsNotBuilt) {
    for (const char* rows : {"<x>3</x><y>2</y>", "<x>-2</x><y>2</y>", "<x>1e30</x><y>1e30</y>"}) {
        SCOPED_TRACE(rows);
        CTickTackToe* game = Make(TttWith("<x>2</x><y>2</y>", rows));
        ASSERT_NE(game, nullptr);
        EXPECT_TRUE(game->rows.empty());
        harness.click(420, 320);
        harness.frames(3);
        EXPECT_FALSE(game->solved);
        EXPECT_GE(harness.skip(), 0) << "the base's skip ends it";
    }
}

TEST_F(TickTackToeTest, TheWinIsReportedOnlyOnceTheWaitIsExceededOrAtOnceWithoutOne) {
    struct Case {
        const char* what;
        bool waitGiven;
        std::vector<float> steps;  // the frames' times after the win
        bool solved;
    };
    // 0.05 + 0.05 is exactly the float 0.1: the wait is reached, not exceeded.
    const Case cases[] = {{"the wait reached", true, {0.05f, 0.05f}, false},
                          {"just past it", true, {0.05f, 0.05f, 0.001f}, true},
                          {"no wait, a frame of no time", false, {0.0f}, false},
                          {"no wait, any time", false, {0.001f}, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CTickTackToe* game = Make(c.waitGiven ? *FindContractFixture(kTttType) : TttWith("<value5>0.1</value5>", ""));
        ASSERT_NE(game, nullptr);
        game->phase = CTickTackToe::kWaiting;
        game->waitTimer = 0.0f;
        for (float dt : c.steps) game->UpdateGame(dt);
        EXPECT_EQ(game->solved, c.solved);
        EXPECT_EQ(game->phase, c.solved ? CTickTackToe::kDone : CTickTackToe::kWaiting);
        EXPECT_EQ(game->finalObject->GetStateIndex(), c.solved ? 1 : 0);
    }
}

}  // namespace
