// Pieces shifted along paths (331) on the harness: the piece shifted twice onto the target solves
// and moves the named object on, lit points drawn; a click off the lit points changes nothing and
// one on the selected piece ends the selection; the nearest point (a later one wins a tie), the lights of open paths and full loops, a
// repeated first id closing a loop, a board without targets solved by its first shift, a move step
// of 0 read as the default, the gate from the end of the set-up, the skip and the restart.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "game/FindObject.h"
#include "game/minigames/MiniGameFramework.h"
#include "minigames/set_c/MiniGamesSetC.h"
#include "minigames/set_c/MoveInPath.h"
#include "tests/minigames/harness/ContractFixtures.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "world/WorldObject.h"

namespace {

constexpr int kMipType = 331;
constexpr int kMipPastGate = 45;
using Point = CMoveInPath_9::NaviPoint;

MiniGameFixture MipWith(const std::vector<std::pair<std::string, std::string>>& changes) {
    MiniGameFixture f = *FindContractFixture(kMipType);
    for (const auto& [from, to] : changes) EXPECT_TRUE(LeaveOutOfBehavior(f, from, to)) << from;
    return f;
}

class MoveInPathTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterFindObjectGame();
        RegisterMiniGameFramework();
        RegisterMiniGamesSetC();
    }
    CMoveInPath_9* Make(const MiniGameFixture& fixture, int frames = kMipPastGate) {
        if (!harness.make(kMipType, fixture)) return nullptr;
        harness.frames(frames);
        return dynamic_cast<CMoveInPath_9*>(harness.game());
    }
    void Click(float x, float y) {
        harness.click(x, y);
        harness.frames(2);
    }
    static Point& PointOf(CMoveInPath_9& game, size_t i) { return *game.points[i]; }
    MiniGameHarness harness;
};

TEST_F(MoveInPathTest, TwoShiftsBringThePieceOntoTheTargetAndSolve) {
    CMoveInPath_9* game = Make(*FindContractFixture(kMipType));
    ASSERT_NE(game, nullptr);
    ASSERT_EQ(game->points.size(), 3u);
    ASSERT_EQ(game->paths.size(), 1u);
    EXPECT_FALSE(game->paths[0].closed);
    CWorldObject* piece = PointOf(*game, 0).piece;
    ASSERT_NE(piece, nullptr);
    EXPECT_EQ(piece->GetPosition()->x, 300.0f) << "set onto its nearest point";
    EXPECT_EQ(game->SaveState(), std::nullopt);
    Click(320, 320);
    EXPECT_EQ(game->selectedPiece, piece);
    EXPECT_EQ(piece->GetStateIndex(), game->selectedState);
    EXPECT_TRUE(PointOf(*game, 1).lit);
    EXPECT_FALSE(PointOf(*game, 2).lit);
    Sprite* lit = PointOf(*game, 1).sprite;
    ASSERT_NE(lit, nullptr);
    EXPECT_TRUE(DrawnQuadAt(harness.lastFrameDraws(), 400, 300, 420, 320)) << "the lit point drawn";
    // A click on a point that is not lit, off the pieces, changes nothing; one on the selected piece
    // ends the selection.
    Click(510, 310);
    EXPECT_EQ(game->selectedPiece, piece);
    EXPECT_EQ(game->phase, CMoveInPath_9::kWaiting);
    Click(320, 320);
    EXPECT_EQ(game->selectedPiece, nullptr);
    EXPECT_FALSE(PointOf(*game, 1).lit);
    EXPECT_EQ(piece->GetStateIndex(), game->idleState);
    // The piece, then point 2: a shift forward.
    Click(320, 320);
    harness.click(410, 310);
    EXPECT_EQ(game->phase, CMoveInPath_9::kMoving);
    EXPECT_EQ(CountSound(harness, "mip_shift"), 1);
    EXPECT_NEAR(piece->GetPosition()->x, 300.0f + 10.0f * 333.0f / 60.0f, 0.5f) << "one frame of the glide";
    harness.frames(10);
    EXPECT_EQ(game->phase, CMoveInPath_9::kWaiting);
    EXPECT_EQ(PointOf(*game, 1).piece, piece);
    EXPECT_EQ(piece->GetPosition()->x, 400.0f);
    Click(420, 320);
    EXPECT_TRUE(PointOf(*game, 0).lit) << "the first point is free now: back is offered";
    EXPECT_TRUE(PointOf(*game, 2).lit);
    Click(510, 310);
    harness.frames(10);
    EXPECT_EQ(PointOf(*game, 2).piece, piece);
    EXPECT_EQ(piece->GetStateIndex(), game->targetState);
    EXPECT_EQ(PointOf(*game, 2).indicator->GetStateIndex(), 1);
    EXPECT_EQ(game->phase, CMoveInPath_9::kSolved);
    EXPECT_EQ(game->finalObject->GetStateIndex(), 1) << "the named object (the gate) moved on once";
    // The gate out of its condition's range ends the game: the window closes.
    EXPECT_GE(FramesUntilClosed(harness), 0);
}

TEST_F(MoveInPathTest, NearestPointsLightsAndLoops) {
    CMoveInPath_9* game = Make(*FindContractFixture(kMipType));
    ASSERT_NE(game, nullptr);
    // Half-way between points 1 and 2: the later one.
    EXPECT_EQ(game->NearestPoint({350, 300}), &PointOf(*game, 1));
    EXPECT_EQ(game->NearestPoint({20000, 300}), nullptr) << "beyond 9999";
    CWorldObject* piece = PointOf(*game, 0).piece;
    // An open path: the piece on point 2, another piece on the last point: no way forward; one on
    // the first point: no way back.
    PointOf(*game, 0).piece = nullptr;
    PointOf(*game, 1).piece = piece;
    game->selectedPiece = piece;
    PointOf(*game, 2).piece = game->finalObject;
    game->LightMoves();
    EXPECT_FALSE(PointOf(*game, 2).lit);
    EXPECT_TRUE(PointOf(*game, 0).lit);
    game->ClearLights();
    PointOf(*game, 2).piece = nullptr;
    PointOf(*game, 0).piece = game->finalObject;
    game->LightMoves();
    EXPECT_TRUE(PointOf(*game, 2).lit);
    EXPECT_FALSE(PointOf(*game, 0).lit);
    game->ClearLights();

    // "1|2|3|1" is a loop of three; with every point taken nothing is lit.
    harness.startOver();
    game = Make(MipWith({{"<value2>1|2|3</value2>", "<value2>1|2|3|1</value2>"}}));
    ASSERT_NE(game, nullptr);
    ASSERT_EQ(game->paths.size(), 1u);
    EXPECT_TRUE(game->paths[0].closed);
    EXPECT_EQ(game->paths[0].points.size(), 3u);
    EXPECT_EQ(CMoveInPath_9::NextOnPath(game->paths[0], &PointOf(*game, 2)), &PointOf(*game, 0));
    EXPECT_EQ(CMoveInPath_9::PreviousOnPath(game->paths[0], &PointOf(*game, 0)), &PointOf(*game, 2));
    piece = PointOf(*game, 0).piece;
    game->selectedPiece = piece;
    game->LightMoves();
    EXPECT_TRUE(PointOf(*game, 1).lit);
    EXPECT_TRUE(PointOf(*game, 2).lit) << "round the loop";
    game->ClearLights();
    PointOf(*game, 1).piece = PointOf(*game, 2).piece = game->finalObject;
    game->LightMoves();
    for (size_t i = 0; i < 3; ++i) EXPECT_FALSE(PointOf(*game, i).lit) << i;
    // Ids that name no point are dropped; a path of one point has no next.
    EXPECT_EQ(CMoveInPath_9::NextOnPath(CMoveInPath_9::NaviPath{false, {&PointOf(*game, 0)}}, &PointOf(*game, 0)), nullptr);
}

TEST_F(MoveInPathTest, WithoutTargetsTheFirstShiftSolvesAndAStepOfZeroReadsAsTen) {
    for (const char* step : {"0", "-5"}) {
        harness.startOver();
        CMoveInPath_9* game = Make(MipWith({{"<value2>1</value2>", ""}, {"<value4>10</value4>", std::string("<value4>") + step + "</value4>"}}));
        ASSERT_NE(game, nullptr);
        EXPECT_EQ(game->moveStep, CMoveInPath_9::kDefaultMoveStep) << step;
        Click(320, 320);
        harness.click(410, 310);
        harness.frames(10);
        EXPECT_EQ(game->phase, CMoveInPath_9::kSolved) << step;
        EXPECT_EQ(game->finalObject->GetStateIndex(), 1);
    }
}

TEST_F(MoveInPathTest, InputWaitsForTheGateAndSkipAndRestartBehave) {
    CMoveInPath_9* game = Make(*FindContractFixture(kMipType), 30);
    ASSERT_NE(game, nullptr);
    Click(320, 320);
    EXPECT_EQ(game->selectedPiece, nullptr) << "0.53 s: behind the gate";
    harness.frames(15);
    Click(320, 320);
    EXPECT_NE(game->selectedPiece, nullptr);
    // The restart: the board from its data, nothing selected or lit.
    game->InitGameAgain();
    EXPECT_EQ(game->selectedPiece, nullptr);
    EXPECT_FALSE(PointOf(*game, 1).lit);
    EXPECT_TRUE(game->moveQueue.empty());
    // The skip: phase 10 and the named object on.
    game->OnSkip();
    EXPECT_EQ(game->phase, CMoveInPath_9::kSolved);
    EXPECT_EQ(game->finalObject->GetStateIndex(), 1);
    game->OnSkip();
    EXPECT_EQ(game->finalObject->GetStateIndex(), 1) << "once";
}

}  // namespace
