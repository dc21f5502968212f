// The real program on the demo data, headless: in the greenhouse, token 7 opens the piece moved
// between nodes. A red piece stands on the left of three nodes, the step node beside it lit as in
// reach, the gold exit not; a click on the step node moves the piece there, and once the step's
// pause is over a click on the lit exit moves it on and the window closes; a second start on the
// same player data finds token 7 done, opening nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/DemoAttic.h"
#include "tests/support/DemoSavedGame.h"
#include "tests/support/DemoScreenshot.h"

namespace {

// "Play" (frame 70), token 7 at (600, 584); the nodes' middles are (404, 364), (504, 364) and
// (604, 364), the piece's disc in the middle of its node.
const std::vector<std::string> kNodePathPlay =
    DemoEvents({"70:click:512,322", "190:click:600,584", "300:click:504,364", "380:click:604,364"});

bool NodePathPiece(const unsigned char* p) { return DemoAtticNear(p, 200, 40, 40, 30); }
bool NodePathNodeLit(const unsigned char* p) { return DemoAtticNear(p, 120, 200, 120, 30); }
bool NodePathExitPlain(const unsigned char* p) { return DemoAtticNear(p, 170, 150, 40, 30); }
bool NodePathExitLit(const unsigned char* p) { return DemoAtticNear(p, 250, 230, 120, 30); }

TEST(DemoGreenhouseNodePath, TwoClicksWalkThePieceToTheExitAndTheTokenStaysDone) {
    DemoPlayerData player("greenhouse_node_path");
    WriteDemoSavedGame(player, "greenhouse");
    const std::vector<DemoShot> shots = player.Run("node_path_play", {180, 290, 375, 720}, kNodePathPlay);
    ASSERT_EQ(shots.size(), 4u);
    for (const DemoShot& shot : shots) ASSERT_EQ(shot.width, 1024);
    const DemoShot back = DemoRoomBack("greenhouse");
    ASSERT_EQ(back.width, 1024) << "the greenhouse's back picture";

    EXPECT_TRUE(DemoAtticTokenWaiting(shots[0], 7)) << "token 7 on the greenhouse's shelf";
    // Open: the piece on the start node, the step node lit, the exit beyond reach.
    EXPECT_TRUE(NodePathPiece(shots[1].At(404, 364)));
    EXPECT_TRUE(NodePathNodeLit(shots[1].At(504, 345)));
    EXPECT_TRUE(NodePathExitPlain(shots[1].At(604, 345)));
    // After the step: the piece on the step node; the reach is lit anew from there: the start node
    // behind it and the exit ahead.
    EXPECT_TRUE(NodePathPiece(shots[2].At(504, 364)));
    EXPECT_FALSE(NodePathPiece(shots[2].At(404, 364)));
    EXPECT_TRUE(NodePathNodeLit(shots[2].At(404, 345)));
    EXPECT_TRUE(NodePathExitLit(shots[2].At(604, 345)));
    // Solved: the window has closed, the greenhouse's back where the nodes stood.
    EXPECT_LT(MeanDifference(shots[3], back, {360, 280, 680, 420}), 3.0) << "no window over the room";
    EXPECT_TRUE(DemoAtticTokenDone(shots[3], 7));

    // Started again on the same player data: token 7 shows its game done and opens nothing.
    const std::vector<DemoShot> again =
        player.Run("node_path_again", {180, 300}, DemoEvents({"70:click:512,322", "190:click:600,584"}));
    ASSERT_EQ(again.size(), 2u);
    EXPECT_TRUE(DemoAtticTokenDone(again[0], 7));
    EXPECT_LT(MeanDifference(again[1], back, {360, 280, 680, 420}), 3.0) << "no window after a click on the done token";
}

}  // namespace
