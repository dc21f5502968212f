// The one-stroke path (346) on the harness: the path node by node to the end with its counter used
// up wins after the finish, lines drawn in the mini window under the nodes and the counters written;
// a node not linked does nothing; a dead end, a counter passed once too often and an end reached with
// counts left lose (dialog or a new board); the easy mode; the skip replaying its points with the
// pause, a stored path that stops short leaving the rest to the player and one that loses ending
// solved; a node under the interface taken like any other.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/resources/Font.h"
#include "engine/resources/ResourceManager.h"
#include "flow/GuiLookup.h"
#include "game/FindObject.h"
#include "game/GameWorldQueries.h"
#include "game/minigames/EmptyState.h"
#include "game/minigames/MiniGameFramework.h"
#include "gui/XDialog.h"
#include "minigames/set_c/MiniGamesSetC.h"
#include "minigames/set_c/OneTouchDraw.h"
#include "tests/minigames/harness/ContractFixtures.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "world/WorldObject.h"
#include "world/WorldObjectRegistry.h"

namespace {

constexpr int kOtdType = 346;
constexpr int kOtdPastGate = 45;
using Node = COneTouchDraw_3::PathNode;
const std::string kOtdField = "<value>1</value><value2>spt_otd_line</value2><value3>3</value3>";
const std::string kOtdCount = "<actions2 size=\"1\"><action>1</action></actions2>";

// The fixture with texts of its behaviour replaced, in order.
MiniGameFixture OtdWith(const std::vector<std::pair<std::string, std::string>>& changes) {
    MiniGameFixture f = *FindContractFixture(kOtdType);
    for (const auto& [from, to] : changes) EXPECT_TRUE(LeaveOutOfBehavior(f, from, to)) << from;
    return f;
}
MiniGameFixture OtdWithDialog(std::vector<std::pair<std::string, std::string>> changes) {
    changes.push_back({"<name>Sounds</name>", "<name>Sounds</name></param><param><name>LoseDialog</name><value>harness_modal</value>"});
    return OtdWith(changes);
}

class OneTouchDrawTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterFindObjectGame();
        RegisterMiniGameFramework();
        RegisterMiniGamesSetC();
    }
    COneTouchDraw_3* Make(const MiniGameFixture& fixture) {
        if (!harness.make(kOtdType, fixture)) return nullptr;
        harness.frames(kOtdPastGate);
        return dynamic_cast<COneTouchDraw_3*>(harness.game());
    }
    static int StateOfId(COneTouchDraw_3& game, int id) {
        Node* node = game.NodeWithId(id);
        return node ? node->state : -1;
    }
    void Click(float x, float y) {
        harness.click(x, y);
        harness.frames(2);
    }
    MiniGameHarness harness;
};

TEST_F(OneTouchDrawTest, ThePathToTheEndWithItsCounterUsedUpWinsAfterTheFinish) {
    COneTouchDraw_3* game = Make(*FindContractFixture(kOtdType));
    ASSERT_NE(game, nullptr);
    ASSERT_EQ(game->nodes.size(), 3u);
    EXPECT_EQ(StateOfId(*game, 1), COneTouchDraw_3::kCurrent);
    EXPECT_EQ(StateOfId(*game, 2), COneTouchDraw_3::kReachable);
    EXPECT_EQ(StateOfId(*game, 3), COneTouchDraw_3::kFree);
    EXPECT_EQ(game->NodeWithId(3)->object->GetStateIndex(), COneTouchDraw_3::kFree);
    EXPECT_EQ(game->SaveState(), SaveEmptyState());
    // Node 3 is not linked to the path's end: nothing.
    Click(560, 320);
    EXPECT_EQ(StateOfId(*game, 3), COneTouchDraw_3::kFree);
    EXPECT_TRUE(game->lines.empty());
    Click(440, 320);
    EXPECT_EQ(StateOfId(*game, 1), COneTouchDraw_3::kUsed);
    EXPECT_EQ(StateOfId(*game, 2), COneTouchDraw_3::kCurrent);
    EXPECT_EQ(StateOfId(*game, 3), COneTouchDraw_3::kReachable);
    ASSERT_EQ(game->lines.size(), 1u);
    EXPECT_EQ(game->lines[0]->x, 300.0f);
    EXPECT_NEAR(game->lines[0]->angle, 2.0f * 3.1415927f, 1e-5f) << "from node 1 toward node 2";
    EXPECT_EQ(game->counters[0]->count, 0);
    // In the mini window the line is drawn, before (under) the nodes; the counter is written.
    Sprite* line = GetWorldObjectRegistry().GetLocationSprite("spt_otd_line");
    ASSERT_NE(line, nullptr);
    const std::vector<RecordedDraw>& draws = harness.lastFrameDraws();
    const auto lineAt = std::find_if(draws.begin(), draws.end(),
                                     [&](const RecordedDraw& d) { return d.call.handle == line->GetTexture(); });
    ASSERT_NE(lineAt, draws.end()) << "the path's line in the mini window";
    EXPECT_TRUE(DrawnQuadAt(std::vector<RecordedDraw>(lineAt, draws.end()), 420, 300, 460, 340)) << "node 2 above it";
    EXPECT_TRUE(DrawnQuadAt(draws, 300, 300, 360, 304)) << "60 px from node 1";
    ASSERT_NE(game->counterFont, nullptr);
    Sprite* zero = game->counterFont->GetSprite('0');
    ASSERT_NE(zero, nullptr);
    EXPECT_TRUE(std::any_of(draws.begin(), draws.end(),
                            [&](const RecordedDraw& d) { return d.call.handle == zero->GetTexture(); }))
        << "the counter written";
    Click(560, 320);
    EXPECT_EQ(game->phase, COneTouchDraw_3::kFinishing);
    EXPECT_EQ(game->lines.size(), 2u);
    harness.frames(100);  // 1.7 s of the 2 s
    EXPECT_FALSE(game->solved);
    harness.frames(30);
    EXPECT_TRUE(game->solved);
    EXPECT_EQ(game->phase, COneTouchDraw_3::kSolved);
    EXPECT_EQ(game->finalObject->GetStateIndex(), 1);
}

TEST_F(OneTouchDrawTest, LossesShowTheDialogOrStartTheBoardAgain) {
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, std::string>> changes;
        std::vector<std::pair<float, float>> clicks;
    };
    const std::vector<Case> cases = {
        // From node 2 (the start) to node 3: no free node on, and node 1 is the end.
        {"a dead end", {{kOtdField, "<value>2</value><value2>spt_otd_line</value2><value3>1</value3>"}}, {{560, 320}}},
        {"a counter passed once too often", {{kOtdCount, "<actions2 size=\"1\"><action>0</action></actions2>"}}, {{440, 320}}},
        {"the end with a count left", {{kOtdCount, "<actions2 size=\"1\"><action>2</action></actions2>"}},
         {{440, 320}, {560, 320}}},
    };
    for (const Case& c : cases) {
        harness.startOver();
        COneTouchDraw_3* game = Make(OtdWithDialog(c.changes));
        ASSERT_NE(game, nullptr) << c.what;
        for (const auto& [x, y] : c.clicks) Click(x, y);
        EXPECT_TRUE(GetGameWorldQueries().ModalDialogOpen()) << c.what;
        EXPECT_FALSE(game->solved) << c.what;
        auto* dialog = dynamic_cast<CXDialog*>(FindGuiObject("harness_modal"));
        ASSERT_NE(dialog, nullptr);
        dialog->Close(1);
        harness.frames(2);
        EXPECT_TRUE(game->lines.empty()) << c.what << ": the board again";
        EXPECT_EQ(game->phase, COneTouchDraw_3::kDrawing) << c.what;

        // Without a dialog the board starts again at once.
        harness.startOver();
        game = Make(OtdWith(c.changes));
        ASSERT_NE(game, nullptr) << c.what;
        for (const auto& [x, y] : c.clicks) Click(x, y);
        EXPECT_FALSE(GetGameWorldQueries().ModalDialogOpen()) << c.what;
        EXPECT_TRUE(game->lines.empty()) << c.what;
        EXPECT_EQ(game->currentNode, game->NodeWithId(static_cast<int>(SetMiniGame::NumberOf(game->fieldParams.value))));
    }
}

TEST_F(OneTouchDrawTest, TheEasyModeWinsWithCountsLeftAndFinishedCountsAwayFromTheEndLose) {
    COneTouchDraw_3* game = Make(OtdWith({{kOtdCount, "<actions2 size=\"1\"><action>2</action></actions2>"},
                                          {"<value3>1</value3>", "<value3>1</value3><value5>easy</value5>"}}));
    ASSERT_NE(game, nullptr);
    Click(440, 320);
    Click(560, 320);
    EXPECT_EQ(game->phase, COneTouchDraw_3::kFinishing);
    EXPECT_EQ(game->counters[0]->count, 1);

    // "value7": with no counter but the last above zero, a step onto a node that is not next to the
    // end loses; the end node itself is reached. Here node 2 links on to node 3 alone and the end is
    // node 1.
    for (const bool nextToEnd : {false, true}) {
        harness.startOver();
        game = Make(*FindContractFixture(kOtdType));
        ASSERT_NE(game, nullptr);
        game->addParams.value7 = "1";
        if (!nextToEnd) {
            game->NodeWithId(2)->links = {3};
            game->fieldParams.value3 = "1";
        }
        Click(440, 320);
        EXPECT_EQ(game->lines.size(), nextToEnd ? 1u : 0u) << nextToEnd;
        if (!nextToEnd) continue;
        Click(560, 320);
        EXPECT_EQ(game->phase, COneTouchDraw_3::kFinishing) << "the end node is no step away from the end";
    }
}

TEST_F(OneTouchDrawTest, TheSkipClicksItsPointsWithThePauseAndWins) {
    COneTouchDraw_3* game = Make(*FindContractFixture(kOtdType));
    ASSERT_NE(game, nullptr);
    Click(440, 320);
    EXPECT_FALSE(game->Skip()) << "the skip answers false";
    EXPECT_TRUE(game->lines.empty()) << "the board starts again";
    EXPECT_EQ(game->skipPath.size(), 2u);
    for (int frame = 0; frame < 2 * kOtdPastGate && StateOfId(*game, 2) != COneTouchDraw_3::kCurrent; ++frame)
        harness.frame();
    EXPECT_EQ(StateOfId(*game, 2), COneTouchDraw_3::kCurrent);
    EXPECT_EQ(game->phase, COneTouchDraw_3::kSkipPause);
    harness.frames(5);  // 0.083 s of the 0.1 s pause
    EXPECT_EQ(game->phase, COneTouchDraw_3::kSkipPause);
    harness.frames(2);
    EXPECT_EQ(game->phase, COneTouchDraw_3::kDrawing);
    harness.frame();
    EXPECT_EQ(game->phase, COneTouchDraw_3::kFinishing);
    harness.frames(125);
    EXPECT_TRUE(game->solved);
}

// Stored points beyond the end node never take the finish's place: the skip still wins.
TEST_F(OneTouchDrawTest, StoredPointsBeyondTheEndKeepTheWin) {
    COneTouchDraw_3* game =
        Make(OtdWith({{"<points size=\"2\"><point><x>440</x><y>320</y></point><point><x>560</x><y>320</y></point>",
                       "<points size=\"3\"><point><x>440</x><y>320</y></point><point><x>560</x><y>320</y></point>"
                       "<point><x>440</x><y>320</y></point>"}}));
    ASSERT_NE(game, nullptr);
    game->Skip();
    for (int frame = 0; frame < 3 * kOtdPastGate && game->phase != COneTouchDraw_3::kFinishing; ++frame) harness.frame();
    ASSERT_EQ(game->phase, COneTouchDraw_3::kFinishing);
    harness.frames(125);
    EXPECT_TRUE(game->solved);
}

// A stored path that stops short of the end hands the board back to the player, who finishes the
// path; one whose step loses would be replayed by every restart, and ends solved with one log line.
TEST_F(OneTouchDrawTest, AShortStoredPathLeavesThePathToThePlayerAndALosingOneEndsSolved) {
    COneTouchDraw_3* game = Make(OtdWith({{"<points size=\"2\"><point><x>440</x><y>320</y></point><point><x>560</x><y>320</y></point>",
                                           "<points size=\"1\"><point><x>440</x><y>320</y></point>"}}));
    ASSERT_NE(game, nullptr);
    game->Skip();
    harness.frames(kOtdPastGate + 10);
    EXPECT_FALSE(game->solved) << "the stored path ends before the end node";
    EXPECT_EQ(game->phase, COneTouchDraw_3::kDrawing);
    EXPECT_EQ(StateOfId(*game, 2), COneTouchDraw_3::kCurrent) << "its one step was taken";
    Click(560, 320);
    EXPECT_EQ(game->phase, COneTouchDraw_3::kFinishing) << "the player's click goes on from there";
    harness.frames(125);
    EXPECT_TRUE(game->solved);

    harness.startOver();
    game = Make(OtdWith({{kOtdCount, "<actions2 size=\"1\"><action>0</action></actions2>"}}));
    ASSERT_NE(game, nullptr);
    const size_t logged = harness.log().size();
    game->Skip();
    harness.frames(kOtdPastGate + 10);
    EXPECT_TRUE(game->solved);
    EXPECT_EQ(game->phase, COneTouchDraw_3::kSolved);
    const std::vector<std::string> log = harness.log();
    EXPECT_EQ(std::count_if(log.begin() + static_cast<long>(logged), log.end(),
                            [](const std::string& line) { return line.find("Mini-game") != std::string::npos; }),
              1);
}

// The path takes a click on its node wherever the node lies, also under a control of the interface
// (here the right-hand menu, 900 to 1010 by 120 to 280).
TEST_F(OneTouchDrawTest, ANodeUnderTheInterfaceIsStillClicked) {
    COneTouchDraw_3* game = Make(OtdWith({{"<x>540</x><y>300</y>", "<x>920</x><y>140</y>"}}));
    ASSERT_NE(game, nullptr);
    Click(440, 320);
    ASSERT_EQ(StateOfId(*game, 3), COneTouchDraw_3::kReachable);
    ASSERT_TRUE(game->IsPointOverInterface({940, 160}, false));
    Click(940, 160);
    EXPECT_EQ(StateOfId(*game, 3), COneTouchDraw_3::kCurrent);
    EXPECT_EQ(game->phase, COneTouchDraw_3::kFinishing);
}

}  // namespace
