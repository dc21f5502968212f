// The snake on a node grid (362) on the harness: the direction rules, the tail waiting for the
// growth, the nodes the body blocks and frees, foods fed by field nodes, the win tested before the
// loss, the head leaving the field, the missing snake, random and listed foods, the stretched and
// dotted bodies, the overlay and the counter, the skip, the state text, a reset and where the food
// stands after a restart.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/gfx/Sprite.h"
#include "engine/resources/BitmapFont.h"
#include "flow/GuiLookup.h"
#include "game/FindObject.h"
#include "game/GameWorldQueries.h"
#include "game/minigames/MiniGameFramework.h"
#include "gui/XDialog.h"
#include "minigames/set_b/MiniGamesSetB.h"
#include "minigames/set_b/NodeSnake.h"
#include "minigames/shared/SharedBodies.h"
#include "tests/minigames/harness/ContractFixtures.h"
#include "tests/minigames/harness/HarnessHosts.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "tests/minigames/harness/fixtures/SetFixtureParts.h"
#include "world/WorldObject.h"

namespace {

using set_fixtures::ParamGroup;
constexpr int kNodeSnakeType = 362;
constexpr int kNodeSnakeGateFrames = 45;
// The direction objects' middles (see the contract fixture).
const engVector kDirLeft{320, 520}, kDirUp{380, 520}, kDirDown{440, 520}, kDirRight{500, 520};

// The field: `columns` x 3 nodes from (320, 240), 40 px apart.
struct NodeSnakeLayout {
    float columns = 5;
    float rows = 3;
    std::string kinds;                      // "Field" "actions"
    engVector head{2, 1}, tail{0, 1};
    std::string length = "80";
    std::string stepMs = "50";
    std::string dotted;
    std::string foodKind = "listed";
    std::vector<std::string> foods = {"3:1:40"};
    std::vector<std::string> foodPoints;   // "Food" "actions2"
    std::string randomCount;
    std::string body = "snake_body";
    std::string dialog = "harness_modal";
    std::string overlay;
};

engVector NodeSnakeNode(int column, int row) { return {320.0f + 40.0f * column, 240.0f + 40.0f * row}; }

MiniGameFixture NodeSnakeFixture(const NodeSnakeLayout& layout) {
    MiniGameFixture f = *FindContractFixture(kNodeSnakeType);
    ParamGroup field{"Field"}, snake{"Snake"}, food{"Food"}, debug{"Debug"};
    field.Vector("vec_val1", {layout.columns, layout.rows}).Vector("vec_val2", {320, 240});
    field.Vector("vec_val3", {40, 40});
    if (!layout.kinds.empty()) field.actions = {layout.kinds};
    snake.Text("value", "snake_head").Text("value2", layout.body).Text("value3", "snake_tail");
    snake.Text("value4", layout.length).Text("value6", layout.stepMs).Text("value5", layout.dotted);
    snake.Vector("vec_val1", layout.head).Vector("vec_val2", layout.tail);
    food.Text("value", layout.foodKind).Text("value2", "snake_food").Text("value3", layout.randomCount);
    food.actions = layout.foods;
    food.actions2 = layout.foodPoints;
    debug.Text("value", "FF00FF00").Text("value2", "FFFF0000").Text("value3", "FF0000FF");
    debug.Text("value4", layout.dialog).Text("value5", layout.overlay);
    f.File(set_fixtures::kBehaviorPath,
           set_fixtures::GateBehavior({"snake_head", "snake_tail", "snake_body", "snake_food", "dir_left", "dir_up",
                                       "dir_down", "dir_right"},
                                      {field, snake, food, debug}));
    return f;
}

CSnake* NodeSnakeGame(MiniGameHarness& harness) { return dynamic_cast<CSnake*>(harness.game()); }

engVector HeadAt(CSnake& game) { return *game.snake->head->GetPosition(); }
engVector TailAt(CSnake& game) { return *game.snake->tail->GetPosition(); }

bool NodeSnakeDialogOpen() { return GetGameWorldQueries().ModalDialogOpen(); }

int NodeSnakeLogLines(const MiniGameHarness& harness, const std::string& part) {
    int count = 0;
    for (const std::string& line : harness.log()) count += line.find(part) != std::string::npos ? 1 : 0;
    return count;
}

// Frames until the head stands still at the point (the step after it may already have begun);
// false at the cap.
bool RunUntilHeadAt(MiniGameHarness& harness, CSnake& game, engVector at, int cap = 200) {
    for (int i = 0; i < cap; ++i) {
        if (HeadAt(game) == at) return true;
        harness.frame();
    }
    return false;
}

class NodeSnakeTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterFindObjectGame();
        RegisterMiniGameFramework();
        RegisterMiniGamesSetB();
    }
    // The game made from the layout, past the input gate.
    CSnake* Make(MiniGameHarness& harness, const NodeSnakeLayout& layout) {
        if (!harness.make(kNodeSnakeType, NodeSnakeFixture(layout))) return nullptr;
        harness.frames(kNodeSnakeGateFrames);
        return NodeSnakeGame(harness);
    }
};

TEST_F(NodeSnakeTest, TheFieldTheSnakeAndTheFoodAreLaidOut) {
    NodeSnakeLayout layout;
    layout.kinds = "0|0|2|0|7|1|9";
    MiniGameHarness harness;
    CSnake* game = Make(harness, layout);
    ASSERT_NE(game, nullptr);
    ASSERT_EQ(game->nodes.size(), 15u);
    EXPECT_EQ(game->nodes[6].number, 6);
    EXPECT_EQ(game->nodes[6].x, 360.0f);
    EXPECT_EQ(game->nodes[6].y, 280.0f);
    EXPECT_EQ(game->nodes[2].kind, CSnake::kBlocked);
    EXPECT_EQ(game->nodes[4].kind, 7) << "kept; it counts as free";
    EXPECT_EQ(game->nodes[5].kind, CSnake::kFood);
    EXPECT_EQ(game->nodes[6].kind, 9);
    EXPECT_EQ(game->nodes[7].kind, CSnake::kFree) << "the head's start node is freed";
    EXPECT_EQ(game->nodes[14].kind, CSnake::kFree) << "a node without a number";
    EXPECT_EQ(HeadAt(*game), NodeSnakeNode(2, 1));
    EXPECT_EQ(TailAt(*game), NodeSnakeNode(0, 1));
    EXPECT_EQ(game->snake->length, 80.0f);
    EXPECT_EQ(game->BodyLength(), 80.0f);
    // The front food lies on its node, the food object with it.
    EXPECT_EQ(game->nodes[8].kind, CSnake::kFood);
    EXPECT_EQ(*game->foodObject->GetPosition(), NodeSnakeNode(3, 1));
    // A node is found closer than 10 px only.
    EXPECT_EQ(game->NodeAt(NodeSnakeNode(1, 1) + engVector{6, 7.9f}), &game->nodes[6]);
    EXPECT_EQ(game->NodeAt(NodeSnakeNode(1, 1) + engVector{6, 8}), nullptr);
}

TEST_F(NodeSnakeTest, EatingTheLastFoodWinsAndTheTailWaitsForTheGrowth) {
    NodeSnakeLayout layout;
    MiniGameHarness harness;
    CSnake* game = Make(harness, layout);
    ASSERT_NE(game, nullptr);
    harness.click(kDirRight.x, kDirRight.y);
    EXPECT_EQ(game->snake->current, CSnake::kRight);
    for (int i = 0; i < 30 && !game->solved; ++i) harness.frame();
    ASSERT_TRUE(game->solved);
    EXPECT_TRUE(game->foods.empty());
    EXPECT_EQ(game->snake->length, 120.0f);
    EXPECT_EQ(TailAt(*game), NodeSnakeNode(0, 1)) << "80 px, then 120 px after the food: no step too long";
    EXPECT_EQ(*game->foodObject->GetPosition(), (engVector{9999, 9999}));
    EXPECT_GE(FramesUntilClosed(harness), 0) << "the solved game closes";
    EXPECT_EQ(CountSound(harness, "finish_mini"), 1);
}

TEST_F(NodeSnakeTest, TheTailStandsStillForTheLengthTheFoodAdds) {
    struct Case {
        const char* growth;
        float headLeaving;  // the head's node when the tail first moves
    };
    // The body is 80 px; a step is 40 px. The food lies on the first node ahead.
    const Case cases[] = {{"0", 440}, {"40", 480}, {"80", 520}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.growth);
        NodeSnakeLayout layout;
        layout.columns = 9;
        layout.foods = {std::string("3:1:") + c.growth, "8:2:0"};
        MiniGameHarness harness;
        CSnake* game = Make(harness, layout);
        ASSERT_NE(game, nullptr);
        harness.click(kDirRight.x, kDirRight.y);
        float headWhenTailMoved = -1;
        for (int i = 0; i < 120 && headWhenTailMoved < 0; ++i) {
            const float head = HeadAt(*game).x;
            harness.frame();
            if (TailAt(*game).x != 320.0f) headWhenTailMoved = head;
        }
        EXPECT_GE(headWhenTailMoved, c.headLeaving);
        EXPECT_LT(headWhenTailMoved, c.headLeaving + 40.0f);
    }
}

TEST_F(NodeSnakeTest, TheHeadBlocksTheNodesItLeavesAndTheTailFreesThem) {
    NodeSnakeLayout layout;
    layout.columns = 9;
    layout.length = "40";
    layout.foods = {"8:2:0"};
    MiniGameHarness harness;
    CSnake* game = Make(harness, layout);
    ASSERT_NE(game, nullptr);
    // Between tail and head at the start: not blocked.
    EXPECT_EQ(game->nodes[10].kind, CSnake::kFree);
    harness.click(kDirRight.x, kDirRight.y);
    ASSERT_TRUE(RunUntilHeadAt(harness, *game, NodeSnakeNode(4, 1)));
    EXPECT_EQ(game->nodes[11].kind, CSnake::kBlocked) << "the head's start node";
    EXPECT_EQ(game->nodes[12].kind, CSnake::kBlocked);
    ASSERT_TRUE(RunUntilHeadAt(harness, *game, NodeSnakeNode(6, 1)));
    EXPECT_EQ(game->nodes[11].kind, CSnake::kFree) << "the tail passed it";
    EXPECT_EQ(game->nodes[14].kind, CSnake::kBlocked);
    EXPECT_FALSE(NodeSnakeDialogOpen());
}

TEST_F(NodeSnakeTest, DirectionsFollowTheRulesOfTheLastStep) {
    struct Case {
        const char* what;
        std::vector<engVector> clicks;
        int requested;
        int current;
    };
    // Steps of two seconds: every click falls inside the first step, after the first click's.
    const Case cases[] = {
        {"left first is ignored", {kDirLeft}, CSnake::kNone, CSnake::kNone},
        {"left first, then right", {kDirLeft, kDirRight}, CSnake::kRight, CSnake::kRight},
        {"no straight turn back", {kDirRight, kDirLeft}, CSnake::kRight, CSnake::kRight},
        {"up, then down is back", {kDirUp, kDirDown}, CSnake::kUp, CSnake::kUp},
        {"right, up, down: down against the last step", {kDirRight, kDirUp, kDirDown}, CSnake::kDown, CSnake::kRight},
        {"left after a start downward", {kDirDown, kDirLeft}, CSnake::kLeft, CSnake::kDown},
    };
    for (const Case& c : cases) {
        NodeSnakeLayout layout;
        layout.stepMs = "2000";
        MiniGameHarness harness;
        CSnake* game = Make(harness, layout);
        ASSERT_NE(game, nullptr);
        for (const engVector& at : c.clicks) harness.click(at.x, at.y);
        EXPECT_EQ(game->snake->requested, c.requested) << c.what;
        EXPECT_EQ(game->snake->current, c.current) << c.what;
    }
    {
        // Right, then up and down before the next step: the snake turns down at (440, 280).
        NodeSnakeLayout layout;
        layout.columns = 9;
        layout.stepMs = "200";
        layout.foods = {"8:2:0"};
        MiniGameHarness harness;
        CSnake* game = Make(harness, layout);
        ASSERT_NE(game, nullptr);
        harness.click(kDirRight.x, kDirRight.y);
        harness.click(kDirUp.x, kDirUp.y);
        harness.click(kDirDown.x, kDirDown.y);
        ASSERT_TRUE(RunUntilHeadAt(harness, *game, NodeSnakeNode(3, 2)));
        EXPECT_EQ(game->snake->current, CSnake::kDown);
        ASSERT_EQ(game->snake->bends.size(), 1u);
        EXPECT_EQ(game->snake->bends.front(), NodeSnakeNode(3, 1));
        EXPECT_NEAR(game->snake->head->GetRotation(), CSnake::kRotationDown, 1e-6f);
    }
}

TEST_F(NodeSnakeTest, BendsAreKeptUntilTheTailPassesThem) {
    NodeSnakeLayout layout;
    layout.columns = 9;
    layout.length = "40";
    layout.stepMs = "300";
    layout.foods = {"8:0:0"};
    MiniGameHarness harness;
    CSnake* game = Make(harness, layout);
    ASSERT_NE(game, nullptr);
    // Up first: a bend at the head's start, since the body lies along the row.
    harness.click(kDirUp.x, kDirUp.y);
    EXPECT_EQ(game->snake->bends, (std::deque<engVector>{NodeSnakeNode(2, 1)}));
    EXPECT_NEAR(game->snake->head->GetRotation(), CSnake::kRotationUp, 1e-6f);
    harness.click(kDirRight.x, kDirRight.y);
    ASSERT_TRUE(RunUntilHeadAt(harness, *game, NodeSnakeNode(3, 0)));
    EXPECT_EQ(game->snake->bends, (std::deque<engVector>{NodeSnakeNode(2, 1), NodeSnakeNode(2, 0)}));
    // The 40 px snake was 80 px long from the start: its tail followed from the first step.
    EXPECT_EQ(TailAt(*game), NodeSnakeNode(2, 1)) << "on the first bend";
    EXPECT_EQ(game->BodyLength(), 80.0f);
    // The tail follows the bends: up at the first one, right at the second, dropping each.
    ASSERT_TRUE(RunUntilHeadAt(harness, *game, NodeSnakeNode(5, 0)));
    EXPECT_EQ(TailAt(*game), NodeSnakeNode(3, 0));
    EXPECT_TRUE(game->snake->bends.empty());
    EXPECT_NEAR(game->snake->tail->GetRotation(), CSnake::kRotationRight, 1e-6f);
}

TEST_F(NodeSnakeTest, KindOneFieldNodesFeedTheFrontFood) {
    // Node (3, 1) is food by the field; the front food lies elsewhere, on a node that is food
    // already, so its object is not moved there.
    NodeSnakeLayout layout;
    layout.columns = 9;
    layout.kinds = "0|0|0|0|0|0|0|0|0|0|0|0|1|0|0|0|0|0|0|0|0|0|0|0|0|0|1";
    layout.foods = {"8:2:40", "7:0:0"};
    MiniGameHarness harness;
    CSnake* game = Make(harness, layout);
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(*game->foodObject->GetPosition(), (engVector{100, 100})) << "where the scene put it";
    harness.click(kDirRight.x, kDirRight.y);
    ASSERT_TRUE(RunUntilHeadAt(harness, *game, NodeSnakeNode(5, 1)));
    EXPECT_EQ(game->foods.size(), 1u);
    EXPECT_EQ(game->snake->length, 120.0f);
    // The next food went on its node and the object onto it.
    EXPECT_EQ(*game->foodObject->GetPosition(), NodeSnakeNode(7, 0));
}

TEST_F(NodeSnakeTest, TheWinIsTestedBeforeTheLoss) {
    struct Case {
        bool foodLeft;
        bool won;
    };
    // The head stands still on the blocked node (4, 1) with a direction requested: with no food
    // left the win comes first; with one left the snake loses.
    const Case cases[] = {{false, true}, {true, false}};
    for (const Case& c : cases) {
        NodeSnakeLayout layout;
        layout.kinds = "0|0|0|0|0|0|0|0|0|2";
        MiniGameHarness harness;
        CSnake* game = Make(harness, layout);
        ASSERT_NE(game, nullptr);
        game->snake->head->SetPosition(480, 280);
        game->snake->requested = CSnake::kRight;
        if (!c.foodLeft) game->foods.clear();
        harness.frame();
        EXPECT_EQ(game->solved, c.won);
        EXPECT_EQ(NodeSnakeDialogOpen(), !c.won);
        EXPECT_EQ(HeadAt(*game), NodeSnakeNode(4, 1)) << "no step either way";
    }
}

TEST_F(NodeSnakeTest, RunningIntoTheBodyShowsTheLoseDialogWhoseCloseStartsAgain) {
    NodeSnakeLayout layout;
    layout.columns = 9;
    layout.length = "160";
    layout.stepMs = "300";
    layout.head = {4, 1};
    layout.foods = {"8:2:0"};
    MiniGameHarness harness;
    CSnake* game = Make(harness, layout);
    ASSERT_NE(game, nullptr);
    // Right, down, left, up: the head comes back onto the node it left two steps before.
    harness.click(kDirRight.x, kDirRight.y);
    harness.click(kDirDown.x, kDirDown.y);
    ASSERT_TRUE(RunUntilHeadAt(harness, *game, NodeSnakeNode(5, 2)));
    harness.click(kDirLeft.x, kDirLeft.y);
    ASSERT_TRUE(RunUntilHeadAt(harness, *game, NodeSnakeNode(4, 2)));
    harness.click(kDirUp.x, kDirUp.y);
    for (int i = 0; i < 60 && !NodeSnakeDialogOpen(); ++i) harness.frame();
    ASSERT_TRUE(NodeSnakeDialogOpen());
    EXPECT_EQ(HeadAt(*game), NodeSnakeNode(4, 1));
    EXPECT_FALSE(game->solved);
    auto* dialog = dynamic_cast<CXDialog*>(FindGuiObject("harness_modal"));
    ASSERT_NE(dialog, nullptr);
    dialog->Close(1);
    harness.frames(3);
    game = NodeSnakeGame(harness);
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(HeadAt(*game), NodeSnakeNode(4, 1));
    EXPECT_EQ(game->snake->current, CSnake::kNone);
    EXPECT_TRUE(game->snake->bends.empty());
    EXPECT_EQ(game->nodes[13].kind, CSnake::kFree);
}

TEST_F(NodeSnakeTest, AHeadLeavingTheFieldLoses) {
    struct Case {
        std::string dialog;
        bool dialogShown;
    };
    // The head on the last column steps off the field: with the dialog it shows, without it the
    // game starts again.
    const Case cases[] = {{"harness_modal", true}, {"", false}};
    for (const Case& c : cases) {
        NodeSnakeLayout layout;
        layout.head = {4, 1};
        layout.tail = {2, 1};
        layout.dialog = c.dialog;
        MiniGameHarness harness;
        CSnake* game = Make(harness, layout);
        ASSERT_NE(game, nullptr);
        harness.click(kDirRight.x, kDirRight.y);
        harness.frames(10);
        game = NodeSnakeGame(harness);
        ASSERT_NE(game, nullptr);
        EXPECT_EQ(NodeSnakeDialogOpen(), c.dialogShown) << c.dialog;
        EXPECT_EQ(HeadAt(*game), c.dialogShown ? NodeSnakeNode(5, 1) : NodeSnakeNode(4, 1)) << c.dialog;
        EXPECT_FALSE(game->solved);
        EXPECT_EQ(NodeSnakeLogLines(harness, "the snake's head left the field"), 1) << c.dialog;
    }
}

TEST_F(NodeSnakeTest, WithoutAHeadBodyOrTailThereIsNoSnakeButTheSkipEnds) {
    NodeSnakeLayout layout;
    layout.body = "no_such_body";
    MiniGameHarness harness;
    CSnake* game = Make(harness, layout);
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->snake, nullptr);
    EXPECT_EQ(NodeSnakeLogLines(harness, "there is no snake"), 1);
    harness.click(kDirRight.x, kDirRight.y);
    harness.frames(20);
    EXPECT_FALSE(game->solved);
    EXPECT_EQ(game->foods.size(), 1u);
    EXPECT_GE(harness.skip(), 0);
    EXPECT_GE(FramesUntilClosed(harness), 0);
    EXPECT_EQ(CountSound(harness, "finish_mini"), 1);
}

TEST_F(NodeSnakeTest, FoodListsByKind) {
    {
        // "all": the entries are points; one on no node is logged.
        NodeSnakeLayout layout;
        layout.foodKind = "all";
        layout.foodPoints = {"445|275|7", "600:600:1"};
        MiniGameHarness harness;
        CSnake* game = Make(harness, layout);
        ASSERT_NE(game, nullptr);
        ASSERT_EQ(game->foods.size(), 2u);
        EXPECT_EQ(game->foods[0].x, 445.0f);
        EXPECT_EQ(game->foods[0].growth, 7);
        EXPECT_EQ(game->nodes[8].kind, CSnake::kFood) << "the nearest node within 10 px";
        EXPECT_EQ(NodeSnakeLogLines(harness, "the food \"600:600:1\" stands on no node"), 1);
    }
    {
        // "random": on nodes of the field, growth 0 to 250; the count is bounded, and a field
        // without nodes gets none.
        struct Case {
            std::string count;
            size_t made;
            int logLines;
            int columns = 5;
            int noFieldLines = 0;
        };
        const Case cases[] = {{"6", 6, 0},
                              {"-3", 0, 0},
                              {std::to_string(CSnake::kMostRandomFoods), CSnake::kMostRandomFoods, 0},
                              {std::to_string(CSnake::kMostRandomFoods + 1), CSnake::kMostRandomFoods, 1},
                              {"100000", CSnake::kMostRandomFoods, 1},
                              {"6", 0, 0, 0, 1},
                              {"0", 0, 0, 0, 0}};
        for (const Case& c : cases) {
            SCOPED_TRACE(::testing::Message() << c.count << " on " << c.columns << " columns");
            NodeSnakeLayout layout;
            layout.columns = c.columns;
            layout.foodKind = "random";
            layout.randomCount = c.count;
            MiniGameHarness harness;
            CSnake* game = Make(harness, layout);
            ASSERT_NE(game, nullptr);
            EXPECT_EQ(game->foods.size(), c.made) << c.count;
            EXPECT_EQ(NodeSnakeLogLines(harness, "random foods are more than"), c.logLines) << c.count;
            EXPECT_EQ(NodeSnakeLogLines(harness, "random foods need a field of nodes"), c.noFieldLines);
            for (const CSnake::Food& food : game->foods) {
                ASSERT_NE(game->NodeAt({food.x, food.y}), nullptr) << c.count;
                ASSERT_GE(food.growth, 0);
                ASSERT_LE(food.growth, 250);
            }
        }
    }
}

// A field of at least one node each way and at most 65536 nodes is laid out; else none is.
TEST_F(NodeSnakeTest, TheFieldSizeHasBoundsOnBothSides) {
    struct Case {
        float columns;
        float rows;
        size_t nodes;
        int logLines;
    };
    // A count that is no whole number lays a row or column at every whole number below it.
    const Case cases[] = {{1, 1, 1, 0},         {1, 3, 3, 0},         {0, 3, 0, 0},          {5, 0, 0, 0},
                          {16384, 4, 65536, 0}, {16385, 4, 0, 1},     {2.5f, 0.5f, 3, 0},    {-2, 3, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.columns << " x " << c.rows);
        NodeSnakeLayout layout;
        layout.columns = c.columns;
        layout.rows = c.rows;
        MiniGameHarness harness;
        ASSERT_NE(harness.make(kNodeSnakeType, NodeSnakeFixture(layout)), nullptr);
        harness.frame();
        CSnake* game = NodeSnakeGame(harness);
        ASSERT_NE(game, nullptr);
        EXPECT_EQ(game->nodes.size(), c.nodes);
        EXPECT_EQ(game->columns * game->rows, static_cast<int>(c.nodes));
        EXPECT_EQ(NodeSnakeLogLines(harness, "nodes is more than 65536"), c.logLines);
    }
}

TEST_F(NodeSnakeTest, AFieldTooLargeIsRefusedWithALogLine) {
    NodeSnakeLayout layout;
    layout.columns = 30000;
    MiniGameHarness harness;
    CSnake* game = Make(harness, layout);
    ASSERT_NE(game, nullptr);
    EXPECT_TRUE(game->nodes.empty());
    EXPECT_EQ(NodeSnakeLogLines(harness, "nodes is more than 65536"), 1);
    // The head stands on no node: the first step loses at once, the game plays on.
    harness.click(kDirRight.x, kDirRight.y);
    harness.frames(5);
    EXPECT_NE(NodeSnakeGame(harness), nullptr);
}

TEST_F(NodeSnakeTest, TheBodyIsStretchedOrDotted) {
    {
        // Stretched: one stretch from the tail to the head, 80 px of the 40 px sprite.
        MiniGameHarness harness;
        CSnake* game = Make(harness, {});
        ASSERT_NE(game, nullptr);
        harness.frame();
        EXPECT_TRUE(DrawnQuadAt(harness.lastFrameDraws(), 320, 280, 400, 288));
        Sprite* sprite = game->snake->body->GetCurrentSprite(nullptr);
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->width, 40.0f) << "the texture rectangle is set back";
    }
    {
        // Bent: the tail to the bend, then the bend up to the head, turned.
        MiniGameHarness harness;
        CSnake* game = Make(harness, {});
        ASSERT_NE(game, nullptr);
        game->snake->head->SetPosition(400, 200);
        game->snake->bends = {{400, 280}};
        const std::vector<RecordedDraw> draws = harness.drawn([&] { game->RenderInterface(); });
        EXPECT_TRUE(DrawnQuadAt(draws, 320, 280, 400, 288));
        EXPECT_TRUE(DrawnQuadAt(draws, 400, 200, 408, 280) || DrawnQuadAt(draws, 392, 200, 400, 280))
            << "80 px upward from the bend";
    }
    {
        // Dotted: copies every 20 px from the head toward the tail; none at the tail's end.
        NodeSnakeLayout layout;
        layout.dotted = "yes";
        MiniGameHarness harness;
        CSnake* game = Make(harness, layout);
        ASSERT_NE(game, nullptr);
        harness.frame();
        for (float x : {400.0f, 380.0f, 360.0f, 340.0f})
            EXPECT_TRUE(DrawnQuadAt(harness.lastFrameDraws(), x, 280, x + 40, 288)) << x;
        EXPECT_FALSE(DrawnQuadAt(harness.lastFrameDraws(), 320, 280, 360, 288));
    }
}

TEST_F(NodeSnakeTest, DottedStretchesCarryTheRestOfTheLastOne) {
    NodeSnakeLayout layout;
    layout.dotted = "yes";
    MiniGameHarness harness;
    CSnake* game = Make(harness, layout);
    ASSERT_NE(game, nullptr);
    // The tail (320, 280), a bend at (400, 280) and one at (400, 240), the head at (440, 240).
    game->snake->head->SetPosition(440, 240);
    game->snake->bends = {{400, 280}, {400, 240}};
    const std::vector<RecordedDraw> draws = harness.drawn([&] { game->RenderInterface(); });
    // The newest bend to the head: w 0 and 20, 20 carried. The oldest bend up to the newest: w 20
    // alone, 20 carried. The oldest bend to the tail: w 20, 40 and 60.
    for (engVector at : {engVector{400, 240}, engVector{420, 240}, engVector{400, 260}, engVector{380, 280},
                         engVector{360, 280}, engVector{340, 280}})
        EXPECT_TRUE(DrawnQuadAt(draws, at.x, at.y, at.x + 40, at.y + 8)) << at.x << "," << at.y;
    for (engVector at : {engVector{440, 240}, engVector{400, 280}, engVector{320, 280}})
        EXPECT_FALSE(DrawnQuadAt(draws, at.x, at.y, at.x + 40, at.y + 8)) << at.x << "," << at.y;
}

TEST_F(NodeSnakeTest, TheOverlayColoursNodesByKind) {
    NodeSnakeLayout layout;
    layout.overlay = "on";
    layout.kinds = "2|5";
    MiniGameHarness harness;
    CSnake* game = Make(harness, layout);
    ASSERT_NE(game, nullptr);
    harness.frame();
    std::vector<uint32_t> colours;
    for (const RecordedDraw& draw : harness.lastFrameDraws())
        for (const Vertex& v : draw.vertices) colours.push_back(v.col);
    // Blocked blue, free green, food (the front food's node) red, kind 5 colour 0.
    for (uint32_t colour : {0xFF0000FFu, 0xFF00FF00u, 0xFFFF0000u, 0u})
        EXPECT_NE(std::find(colours.begin(), colours.end(), colour), colours.end()) << std::hex << colour;
}

TEST_F(NodeSnakeTest, TheCounterIsCentredByTheGlyphFive) {
    MiniGameFixture f = NodeSnakeFixture({});
    f.PictureFile("data/Maps/harness/snake_digits.png", 64, 16, 0xFFFFFFFF);
    std::string chars;
    for (int i = 0; i < 10; ++i)
        chars += "<char id=\"" + std::to_string(48 + i) + "\" x=\"" + std::to_string(6 * i) +
                 "\" y=\"0\" width=\"6\" height=\"10\" xadvance=\"7\" page=\"0\"/>";
    f.File("data/Maps/harness/snake_digits.xml",
           "<font><common lineHeight=\"12\" base=\"10\"/><pages><page id=\"0\" file=\"data/Maps/harness/snake_digits.png\"/></pages>"
           "<chars>" + chars + "</chars></font>");
    MiniGameHarness harness;
    ASSERT_NE(harness.make(kNodeSnakeType, f), nullptr);
    harness.frames(kNodeSnakeGateFrames);
    CSnake* game = NodeSnakeGame(harness);
    ASSERT_NE(game, nullptr);
    auto font = std::make_unique<BitmapFont>("data/Maps/harness/snake_digits.xml");
    ASSERT_NE(font->GetGlyph('5'), nullptr);
    game->counterParams.vec_val1 = {600, 200};
    struct Case {
        size_t foods;
        float left;  // (600, 200) less half the characters times the glyph's 6 px
    };
    const Case cases[] = {{1, 597}, {12, 594}};
    for (const Case& c : cases) {
        game->foods.resize(c.foods);
        font->SetDrawColor(0x12345678u);
        const std::vector<RecordedDraw> draws = harness.drawn([&] { game->RenderCounter(font.get()); });
        EXPECT_TRUE(DrawnQuadAt(draws, c.left, 200, c.left + 6, 210)) << c.foods;
        EXPECT_EQ(font->GetDrawColor(), 0x12345678u) << "the colour is set back";
        ASSERT_FALSE(draws.empty());
        EXPECT_EQ(draws.front().vertices.front().col | 0xFF000000u, 0xFFFFFFFFu) << "white";
    }
}

TEST_F(NodeSnakeTest, StateTextIsTheEmptyOneAndAResetPutsTheSnakeBack) {
    NodeSnakeLayout layout;
    layout.stepMs = "2000";
    MiniGameHarness harness;
    CSnake* game = Make(harness, layout);
    ASSERT_NE(game, nullptr);
    harness.click(kDirRight.x, kDirRight.y);
    harness.frames(20);
    ASSERT_NE(HeadAt(*game), NodeSnakeNode(2, 1));
    const MiniGameTexts saved = harness.save();
    EXPECT_EQ(saved.texts[2], SaveEmptyState());
    ASSERT_NE(harness.restore(saved), nullptr);
    EXPECT_EQ(harness.save(), saved);
    harness.frame();
    game = NodeSnakeGame(harness);
    ASSERT_NE(game, nullptr);
    EXPECT_FALSE(game->steering);
    game->RequestReset();
    harness.frame();
    game = NodeSnakeGame(harness);
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(HeadAt(*game), NodeSnakeNode(2, 1));
    EXPECT_EQ(game->snake->requested, CSnake::kNone);
    EXPECT_EQ(game->nodes[7].kind, CSnake::kFree);
}

TEST_F(NodeSnakeTest, AfterALossTheFoodsStartAgainAndTheFoodObjectReachesTheFirstPastTheStartsWait) {
    // Two foods; the snake eats the first and runs off the field. With the lose dialog its close
    // sets the game up again where the objects stand; without it the game is reset to its start.
    // Either way the counter shows both foods at once, the food object stays where it stood for the
    // 700 ms of the start, and then goes onto the first food.
    struct Case {
        std::string dialog;
        engVector foodFirst;  // where the food object stands right after the restart
    };
    const engVector firstFood = NodeSnakeNode(3, 1), secondFood = NodeSnakeNode(4, 2);
    const engVector sceneStart{100, 100};  // the food object's place in the location
    const Case cases[] = {{"harness_modal", secondFood}, {"", sceneStart}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dialog.empty() ? "no dialog" : "lose dialog");
        NodeSnakeLayout layout;
        layout.foods = {"3:1:40", "4:2:0"};
        layout.dialog = c.dialog;
        MiniGameHarness harness;
        CSnake* game = Make(harness, layout);
        ASSERT_NE(game, nullptr);
        harness.click(kDirRight.x, kDirRight.y);
        for (int i = 0; i < 100 && game->foods.size() == 2; ++i) harness.frame();
        harness.frames(2);
        ASSERT_EQ(*game->FindObject("snake_food")->GetPosition(), secondFood);
        for (int i = 0; i < 100 && NodeSnakeGame(harness) == game && game->foods.size() == 1 && !NodeSnakeDialogOpen();
             ++i)
            harness.frame();
        if (NodeSnakeDialogOpen()) {
            auto* dialog = dynamic_cast<CXDialog*>(FindGuiObject("harness_modal"));
            ASSERT_NE(dialog, nullptr);
            dialog->Close(1);
        }
        harness.frame();
        game = NodeSnakeGame(harness);
        ASSERT_NE(game, nullptr);
        EXPECT_EQ(game->foods.size(), 2u);
        EXPECT_EQ(*game->FindObject("snake_food")->GetPosition(), c.foodFirst);
        harness.frames(kNodeSnakeGateFrames);
        EXPECT_EQ(*game->FindObject("snake_food")->GetPosition(), firstFood);
    }
}

}  // namespace
