// Sliding layers and a click order (345) on the harness: the order that solves and the click out of
// turn that starts it again (on the puzzle objects it names), an empty order, the drag by the frame time (a new drag measured from
// where the last one left the pointer) and its refusals at the limits, the outer and the inner
// layer, the glide at a known time, the blocked probe that turns the glide round for good and a
// glide of a negative speed that goes away until a layer stops it, and a glide without a speed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/FindObject.h"
#include "game/minigames/EmptyState.h"
#include "game/minigames/MiniGameFramework.h"
#include "minigames/set_c/LayersMove.h"
#include "minigames/set_c/MiniGamesSetC.h"
#include "tests/minigames/harness/ContractFixtures.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "world/WorldObject.h"

namespace {

constexpr int kLayersType = 345;
constexpr int kLayersPastGate = 45;
using LM = CLayersMove;

MiniGameFixture LayersWith(std::vector<std::pair<std::string, std::string>> changes) {
    MiniGameFixture f = *FindContractFixture(kLayersType);
    for (const auto& [from, to] : changes) EXPECT_TRUE(LeaveOutOfBehavior(f, from, to)) << from;
    return f;
}
// The glide mode at a speed of 1 (333 units a second).
MiniGameFixture LayersGliding(std::vector<std::pair<std::string, std::string>> more = {}) {
    more.insert(more.begin(), {"<value>60</value>", "<value>1</value><value5>x</value5>"});
    return LayersWith(more);
}

class LayersMoveTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterFindObjectGame();
        RegisterMiniGameFramework();
        RegisterMiniGamesSetC();
    }
    LM* Make(const MiniGameFixture& fixture) {
        if (!harness.make(kLayersType, fixture)) return nullptr;
        harness.frames(kLayersPastGate);
        return dynamic_cast<LM*>(harness.game());
    }
    void Click(float x, float y) {
        harness.click(x, y);
        harness.frames(2);
    }
    static int StateOf(LM& game, const char* name) { return game.FindObjectByName(name)->GetStateIndex(); }
    static float LayerY(LM& game) { return game.FindObjectByName("lm_layer")->GetPosition()->y; }
    // Presses the layer and holds it a frame where it was pressed (the drag's first frame, measured
    // from where the last drag left the pointer), then moves the held pointer by dy in one frame;
    // the layer's move in that frame.
    float DragBy(LM& game, float dy) {
        PressFrame(harness, 350, 300);
        harness.input().Hold(1, true);
        harness.frame();
        const float before = LayerY(game);
        harness.input().MoveTo(350, 300 + dy);
        harness.frame();
        harness.input().Hold(1, false);
        harness.frames(2);
        return LayerY(game) - before;
    }
    MiniGameHarness harness;
};

TEST_F(LayersMoveTest, TheOrderSolvesAndAClickOutOfTurnStartsItAgain) {
    // The order a, a, b: b after the first a is out of turn.
    LM* game = Make(LayersWith({{"<action>lm_key_a</action><action>lm_key_b</action>",
                                 "<action>lm_key_a</action><action>lm_key_a</action><action>lm_key_b</action>"}}));
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->SaveState(), SaveEmptyState());
    Click(470, 320);
    EXPECT_EQ(game->clickedCount, 1);
    EXPECT_EQ(StateOf(*game, "lm_key_a"), LM::kLit);
    Click(570, 320);
    EXPECT_EQ(game->clickedCount, 0);
    EXPECT_EQ(StateOf(*game, "lm_key_a"), LM::kNormal);
    EXPECT_EQ(StateOf(*game, "lm_key_b"), LM::kNormal);
    Click(470, 320);
    Click(470, 320);
    EXPECT_EQ(game->clickedCount, 2) << "a lit object of the order clicked in its turn counts";
    EXPECT_FALSE(game->solved);
    Click(570, 320);
    EXPECT_TRUE(game->solved);
    EXPECT_EQ(game->phase, LM::kSolved);
    EXPECT_EQ(game->finalObject->GetStateIndex(), 1);
}

// The order starts again on the puzzle objects it names: an object of the order the behaviour does
// not list among them is clicked like the others but keeps its look.
TEST_F(LayersMoveTest, TheOrderStartsAgainOnThePuzzleObjectsItNames) {
    LM* game = Make(LayersWith({{"<action>lm_key_a</action><action>lm_key_b</action>",
                                 "<action>lm_key_a</action><action>lm_key_a</action><action>lm_key_b</action>"},
                                {"<name>lm_key_a</name>", ""}}));
    ASSERT_NE(game, nullptr);
    Click(470, 320);
    EXPECT_EQ(game->clickedCount, 1);
    EXPECT_EQ(StateOf(*game, "lm_key_a"), LM::kLit);
    Click(570, 320);
    EXPECT_EQ(game->clickedCount, 0) << "out of turn: the order starts again";
    EXPECT_EQ(StateOf(*game, "lm_key_a"), LM::kLit) << "not a puzzle object: its look stays";
}

TEST_F(LayersMoveTest, AnEmptyOrderSolvesOnTheFirstClickOffTheLayers) {
    LM* game = Make(LayersWith({{"<actions size=\"2\"><action>lm_key_a</action><action>lm_key_b</action></actions>", ""}}));
    ASSERT_NE(game, nullptr);
    Click(350, 300);
    EXPECT_FALSE(game->solved) << "a click on a layer is no click of the order";
    Click(570, 320);
    EXPECT_TRUE(game->solved);
}

TEST_F(LayersMoveTest, ADragMovesByThePointerTheFactorAndTheFrameTime) {
    LM* game = Make(*FindContractFixture(kLayersType));
    ASSERT_NE(game, nullptr);
    const float moved = DragBy(*game, 1.0f);
    // 1 unit x 60 x a frame of 16 or 17 ms: about one unit, less at a higher frame rate.
    EXPECT_GE(moved, 60.0f * 0.016f - 1e-3f);
    EXPECT_LE(moved, 60.0f * 0.017f + 1e-3f);
    EXPECT_EQ(game->phase, LM::kWaiting) << "the release ends the drag";
    EXPECT_EQ(StateOf(*game, "lm_layer"), LM::kLit) << "still under the pointer";
    EXPECT_EQ(game->layers[0]->y1, LayerY(*game)) << "the extent moves with the layer";
}

// The last cursor is taken in the dragging frames only: the first frame of a new drag measures the
// pointer from where the last drag left it, not from the press.
TEST_F(LayersMoveTest, ANewDragMeasuresFromWhereTheLastDragLeftThePointer) {
    LM* game = Make(*FindContractFixture(kLayersType));
    ASSERT_NE(game, nullptr);
    DragBy(*game, 1.0f);  // the pointer left at (350, 301)
    const float before = LayerY(*game);
    PressFrame(harness, 350, 311);
    ASSERT_EQ(game->phase, LM::kDragging);
    harness.input().Hold(1, true);
    harness.frame();
    // 10 units x 60 x a frame of 16 or 17 ms, though the pointer has not moved since the press.
    EXPECT_GE(LayerY(*game) - before, 10.0f * 60.0f * 0.016f - 1e-3f);
    EXPECT_LE(LayerY(*game) - before, 10.0f * 60.0f * 0.017f + 1e-3f);
    harness.input().Hold(1, false);
    harness.frame();
    EXPECT_EQ(game->phase, LM::kWaiting);
}

TEST_F(LayersMoveTest, TheLimitsTheOuterAndTheInnerLayerRefuseADrag) {
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, std::string>> changes;
        float refusedDy, allowedDy;
    } cases[] = {
        // The layer's bottom at 350 may go to the frame's 400, not past it.
        {"the outer layer", {}, 60.0f, 40.0f},
        {"the bottom limit", {{"<vec_val2><x>0</x><y>450</y></vec_val2>", "<vec_val2><x>0</x><y>360</y></vec_val2>"}},
         15.0f, -20.0f},
        {"the top limit", {{"<vec_val1><x>0</x><y>150</y></vec_val1>", "<vec_val1><x>0</x><y>240</y></vec_val1>"}},
         -15.0f, 20.0f},
        // The frame made the layer's inner one, 260 to 320: the layer must keep covering it.
        {"the inner layer",
         {{"<value3>2</value3><value4>9</value4>", "<value3>9</value3><value4>2</value4>"},
          {"<vec_val1><x>300</x><y>200</y></vec_val1>", "<vec_val1><x>300</x><y>260</y></vec_val1>"},
          {"<vec_val3><x>0</x><y>200</y></vec_val3>", "<vec_val3><x>0</x><y>60</y></vec_val3>"}},
         15.0f, -20.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each drag on a fresh game: its first frame measures from no earlier drag and is refused.
        LM* game = Make(LayersWith(c.changes));
        ASSERT_NE(game, nullptr);
        EXPECT_EQ(DragBy(*game, c.refusedDy), 0.0f);
        game = Make(LayersWith(c.changes));
        ASSERT_NE(game, nullptr);
        EXPECT_NE(DragBy(*game, c.allowedDy), 0.0f);
    }
}

TEST_F(LayersMoveTest, AClickSendsTheLayerGlidingTowardItsStep) {
    LM* game = Make(LayersGliding());
    ASSERT_NE(game, nullptr);
    PressFrame(harness, 350, 300);
    EXPECT_EQ(game->phase, LM::kGliding);
    EXPECT_EQ(game->FindObjectByName("lm_layer")->GetBasePosition()->y, 290.0f);
    harness.frames(3);
    // 333 units a second: 5 to 6 units a frame.
    const float moved = LayerY(*game) - 250.0f;
    EXPECT_GE(moved, 3 * 333.0f * 0.016f - 0.01f);
    EXPECT_LE(moved, 3 * 333.0f * 0.017f + 0.01f);
    EXPECT_EQ(StateOf(*game, "lm_layer"), LM::kLit);
    harness.frames(10);
    EXPECT_EQ(game->phase, LM::kWaiting);
    EXPECT_LT(LayerY(*game), 290.0f) << "the last snap onto the target is not made";
    EXPECT_GT(LayerY(*game), 290.0f - 333.0f * 0.017f - 0.01f);
}

TEST_F(LayersMoveTest, ABlockedProbeTurnsTheGlideRoundForGood) {
    // The layer starts at the frame's bottom (300 to 400): the 4-unit probe down is refused.
    LM* game = Make(LayersGliding({{"<vec_val1><x>300</x><y>250</y></vec_val1>", "<vec_val1><x>300</x><y>300</y></vec_val1>"}}));
    ASSERT_NE(game, nullptr);
    PressFrame(harness, 350, 350);
    EXPECT_EQ(game->addParams.vec_val3.y, -40.0f);
    EXPECT_EQ(game->FindObjectByName("lm_layer")->GetBasePosition()->y, 260.0f);
    harness.frames(12);
    EXPECT_LT(LayerY(*game), 300.0f);
    ASSERT_EQ(game->phase, LM::kWaiting);
    // The next glide goes up again: the probe up is taken and the step stays turned.
    const float before = LayerY(*game);
    PressFrame(harness, 350, 350);
    EXPECT_EQ(game->addParams.vec_val3.y, -40.0f);
    harness.frames(12);
    EXPECT_LT(LayerY(*game), before);
}

TEST_F(LayersMoveTest, AGlideOfANegativeSpeedGoesAwayFromItsStepUntilTheOuterLayerStopsIt) {
    LM* game = Make(LayersWith({{"<value>60</value>", "<value>-1</value><value5>x</value5>"}}));
    ASSERT_NE(game, nullptr);
    PressFrame(harness, 350, 300);
    EXPECT_EQ(game->phase, LM::kGliding);
    harness.frames(3);
    // Up at 333 units a second, away from the step's 290.
    EXPECT_LE(LayerY(*game), 250.0f - 3 * 333.0f * 0.016f + 0.01f);
    harness.frames(10);
    EXPECT_EQ(game->phase, LM::kWaiting);
    // The outer layer's top (200) stops it within one frame's step.
    EXPECT_GE(LayerY(*game), 200.0f);
    EXPECT_LT(LayerY(*game), 200.0f + 333.0f * 0.017f + 0.01f);
}

TEST_F(LayersMoveTest, AGlideWithoutASpeedEndsAtOnce) {
    LM* game = Make(LayersWith({{"<value>60</value>", "<value>0</value><value5>x</value5>"}}));
    ASSERT_NE(game, nullptr);
    PressFrame(harness, 350, 300);
    harness.frame();
    EXPECT_EQ(game->phase, LM::kWaiting);
    EXPECT_EQ(LayerY(*game), 250.0f);
}

}  // namespace
