// Swap, rotate and connect (319) on the harness: a click that turns a piece with a swell and a
// quarter turn at known times and solves, the shading of mismatched sides, the turn group and the
// last cell it leaves out, a short drag that is a click, the swap and the drop on bare ground, no
// input while turning, the default turn times and data without a next state or a colour.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "game/FindObject.h"
#include "game/minigames/MiniGameFramework.h"
#include "minigames/set_c/MiniGamesSetC.h"
#include "minigames/set_c/SwapRotateConnect.h"
#include "minigames/shared/SharedBodies.h"
#include "tests/minigames/harness/ContractFixtures.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "world/WorldObject.h"

namespace {

constexpr int kSwapRotateType = 319;
constexpr int kSwapRotatePastGate = 45;
using SRC = CSwapRotateConnect;

MiniGameFixture SwapRotateWith(std::vector<std::pair<std::string, std::string>> changes) {
    MiniGameFixture f = *FindContractFixture(kSwapRotateType);
    for (const auto& [from, to] : changes) EXPECT_TRUE(LeaveOutOfBehavior(f, from, to)) << from;
    return f;
}
// The fixture with a text of both pieces' states replaced.
MiniGameFixture SwapRotateStatesWith(const std::string& from, const std::string& to) {
    MiniGameFixture f = *FindContractFixture(kSwapRotateType);
    for (const char* name : {"src_a", "src_b"}) {
        std::string& states = f.objects[name];
        const size_t at = states.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        if (at != std::string::npos) states.replace(at, from.size(), to);
    }
    return f;
}

class SwapRotateConnectTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterFindObjectGame();
        RegisterMiniGameFramework();
        RegisterMiniGamesSetC();
    }
    SRC* Make(const MiniGameFixture& fixture) {
        if (!harness.make(kSwapRotateType, fixture)) return nullptr;
        harness.frames(kSwapRotatePastGate);
        return dynamic_cast<SRC*>(harness.game());
    }
    static CWorldObject* Piece(SRC& game, const char* name) { return game.FindObjectByName(name); }
    // Frames until the game leaves the turn; -1 past the cap.
    int FramesOfTurn(SRC& game, int cap = 200) {
        for (int frames = 0; frames < cap; ++frames) {
            if (game.phase != SRC::kTurning && game.phase != SRC::kClicked) return frames;
            harness.frame();
        }
        return -1;
    }
    bool ShadingAt(float x, float y) { return DrawnQuadAt(harness.lastFrameDraws(), x, y, x + 16, y + 48); }
    MiniGameHarness harness;
};

TEST_F(SwapRotateConnectTest, AClickSwellsTurnsAndShrinksThePieceAndTheMatchSolves) {
    SRC* game = Make(*FindContractFixture(kSwapRotateType));
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->SaveState(), SaveEmptyIntState());
    ASSERT_EQ(game->colorMap.size(), 2u);
    EXPECT_FALSE(game->CheckMatches());
    // Cell 1's right side (shading 1) and cell 2's left side (shading 3) are shaded.
    EXPECT_TRUE(ShadingAt(400, 300));
    EXPECT_TRUE(ShadingAt(460, 300));
    CWorldObject* a = Piece(*game, "src_a");
    harness.click(424, 324);
    harness.frame();
    EXPECT_EQ(game->phase, SRC::kTurning);
    EXPECT_EQ(CountSound(harness, "src_turn"), 1);
    EXPECT_EQ(a->layer, SRC::kRaisedLayer);
    // Swell to 1.2 over 100 ms, half-way after about three frames.
    harness.frames(2);
    EXPECT_NEAR(a->GetScale()->x, 1.1f, 0.04f);
    EXPECT_FALSE(ShadingAt(400, 300)) << "no shading while turning";
    // The turn runs after the swell and its pause: some frame shows it part of the way.
    bool partWay = false;
    for (int frame = 0; frame < 20 && !partWay; ++frame) {
        harness.frame();
        partWay = a->GetRotation() > 0.1f && a->GetRotation() < 1.47f;
    }
    EXPECT_TRUE(partWay);
    EXPECT_GE(FramesOfTurn(*game), 0);
    EXPECT_NEAR(a->GetRotation(), 1.57f, 1e-4f);
    EXPECT_EQ(a->GetScale()->x, 1.0f);
    EXPECT_EQ(a->GetStateIndex(), 2);
    EXPECT_EQ(Piece(*game, "src_b")->GetStateIndex(), 1) << "cell 1's group names only the last cell";
    EXPECT_EQ(game->phase, SRC::kSolved);
    harness.frames(3);
    EXPECT_TRUE(game->solved);
    EXPECT_EQ(game->finalObject->GetStateIndex(), 1);
}

TEST_F(SwapRotateConnectTest, TheGroupOfACellTurnsWithItsPiece) {
    SRC* game = Make(*FindContractFixture(kSwapRotateType));
    ASSERT_NE(game, nullptr);
    harness.click(484, 324);
    harness.frame();
    EXPECT_EQ(Piece(*game, "src_a")->layer, SRC::kRaisedLayer) << "cell 2's group turns a too";
    EXPECT_GE(FramesOfTurn(*game), 0);
    EXPECT_EQ(Piece(*game, "src_a")->GetStateIndex(), 2);
    EXPECT_EQ(Piece(*game, "src_b")->GetStateIndex(), 2);
    EXPECT_EQ(game->phase, SRC::kIdle) << "2 against 1: no match";
    EXPECT_FALSE(game->solved);
}

TEST_F(SwapRotateConnectTest, NoPressIsTakenWhileTheTurnRuns) {
    SRC* game = Make(*FindContractFixture(kSwapRotateType));
    ASSERT_NE(game, nullptr);
    harness.click(424, 324);
    harness.frames(3);
    ASSERT_EQ(game->phase, SRC::kTurning);
    harness.click(484, 324);
    harness.frame();
    EXPECT_EQ(game->selected, Piece(*game, "src_a"));
    EXPECT_GE(FramesOfTurn(*game), 0);
    EXPECT_EQ(Piece(*game, "src_b")->GetStateIndex(), 1);
}

TEST_F(SwapRotateConnectTest, DragsSwapExactlyGoBackFromBareGroundAndUnderThirtyAreClicks) {
    struct Case {
        const char* what;
        engVector to;
        engVector aAt, bAt;
        int phase;
    } cases[] = {
        {"onto b: the two swap places", {484, 324}, {460, 300}, {400, 300}, SRC::kIdle},
        {"over b, then onto bare ground: back", {600, 520}, {400, 300}, {460, 300}, SRC::kIdle},
        {"29 units: a click", {439, 324}, {400, 300}, {460, 300}, SRC::kTurning},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SRC* game = Make(*FindContractFixture(kSwapRotateType));
        ASSERT_NE(game, nullptr);
        // Pressed on a, held over b (or 29 units on a), then at the end point, released there.
        const bool click = c.phase == SRC::kTurning;
        PressFrame(harness, click ? 410 : 424, 324);
        harness.input().Hold(1, true);
        harness.input().MoveTo(click ? c.to.x : 484, 324);
        harness.frame();
        harness.input().MoveTo(c.to.x, c.to.y);
        harness.frame();
        harness.input().Hold(1, false);
        harness.frames(2);
        EXPECT_EQ(*Piece(*game, "src_a")->GetPosition(), c.aAt);
        EXPECT_EQ(*Piece(*game, "src_b")->GetPosition(), c.bAt);
        EXPECT_EQ(game->phase, c.phase);
        if (c.phase == SRC::kIdle) {
            EXPECT_EQ(game->selected, nullptr);
            EXPECT_EQ(Piece(*game, "src_a")->layer, 1100) << "the layer given back";
            EXPECT_FALSE(game->solved) << "a swap of two pieces in state 1 matches nothing";
        }
    }
    // The colour map follows the swap: b now on cell 1.
    const int drags = CountSound(harness, "src_drag"), drops = CountSound(harness, "src_drop");
    SRC* game = Make(*FindContractFixture(kSwapRotateType));
    ASSERT_NE(game, nullptr);
    harness.drag({424, 324}, {484, 324}, 8);
    harness.frame();
    EXPECT_EQ(game->FindPieceAt({400, 300}), Piece(*game, "src_b"));
    EXPECT_EQ(CountSound(harness, "src_drag"), drags + 1);
    EXPECT_EQ(CountSound(harness, "src_drop"), drops + 1);
}

TEST_F(SwapRotateConnectTest, WithoutItsTimesATurnTakesHalfSecondStepsAndPausesOfAFifth) {
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, std::string>> changes;
    } cases[] = {
        {"left out", {{"<value3>50</value3><value4>500</value4>", ""}}},
        {"a speed of 0", {{"<value3>50</value3><value4>500</value4>", "<value4>0</value4>"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SRC* game = Make(SwapRotateWith(c.changes));
        ASSERT_NE(game, nullptr);
        harness.click(424, 324);
        // 500 + 200 + 500 + 200 + 500 ms.
        const int frames = FramesOfTurn(*game);
        EXPECT_GE(frames, 110);
        EXPECT_LE(frames, 128);
    }
}

TEST_F(SwapRotateConnectTest, ASpeedBelowZeroRunsEveryStepAsTheTweensShortestBetweenItsPauses) {
    SRC* game = Make(SwapRotateWith({{"<value4>500</value4>", "<value4>-100</value4>"}}));
    ASSERT_NE(game, nullptr);
    harness.click(424, 324);
    // Two pauses of 50 ms and three steps of 1 ms, where steps of 100 ms would take 400 ms.
    const int frames = FramesOfTurn(*game);
    EXPECT_GE(frames, 6);
    EXPECT_LE(frames, 20);
    EXPECT_NEAR(Piece(*game, "src_a")->GetRotation(), 3.1415927f / 2.0f, 1e-3f);
}

TEST_F(SwapRotateConnectTest, AStateWithoutANextStateEndsTheTurnAndOneWithoutAColourNeverMatches) {
    const size_t logged = harness.log().size();
    SRC* game = Make(SwapRotateStatesWith("<next_state>2</next_state>", ""));
    ASSERT_NE(game, nullptr);
    harness.click(424, 324);
    EXPECT_GE(FramesOfTurn(*game), 0);
    EXPECT_EQ(game->phase, SRC::kIdle);
    EXPECT_EQ(Piece(*game, "src_a")->GetStateIndex(), 1);
    harness.click(424, 324);
    EXPECT_GE(FramesOfTurn(*game), 0);
    size_t lines = 0;
    const std::vector<std::string> log = harness.log();
    for (size_t i = logged; i < log.size(); ++i) lines += log[i].find("gives no \"next_state\"") != std::string::npos;
    EXPECT_EQ(lines, 1u);
    // State 1 without its left colour: the turned a (its right side 2) meets b's missing side, where
    // the full list's 2 would have matched.
    SRC* short_ = Make(SwapRotateStatesWith("<color_stack>0|1|0|2</color_stack>", "<color_stack>0|1</color_stack>"));
    ASSERT_NE(short_, nullptr);
    harness.click(424, 324);
    EXPECT_GE(FramesOfTurn(*short_), 0);
    EXPECT_FALSE(short_->CheckMatches());
    EXPECT_FALSE(short_->solved);
}

}  // namespace
