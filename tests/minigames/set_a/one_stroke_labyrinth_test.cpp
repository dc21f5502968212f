// The one-stroke labyrinth (539) on the harness: the node search, a solving route, the rules that
// lose (walls, trail, order, a dead end), the mended last target, free roaming, the skip's replay
// and the trail drawn on the recording device.
#include <gtest/gtest.h>

#include <string>

#include "flow/GuiLookup.h"
#include "game/FindObject.h"
#include "game/GameWorldQueries.h"
#include "gui/XDialog.h"
#include "game/minigames/MiniGameFramework.h"
#include "minigames/set_a/MiniGamesSetA.h"
#include "minigames/set_a/OneStrokeLabyrinth.h"
#include "tests/minigames/harness/ContractFixtures.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "tests/minigames/harness/fixtures/SetFixtureParts.h"
#include "world/WorldObject.h"

namespace {

using set_fixtures::ParamGroup;
// The type number that both the harness and the lookup of the contract fixture go by.
constexpr int kOneLabyType = 539;
// Frames that Start runs before it hands out the game, so that the tests begin with a player that
// can be moved.
constexpr int kOneLabyPastGate = 43;
constexpr int kOneLabyMoveFrames = 8;  // 100 ms and the arrival step

// The arrows' centres while the player stands on (x, y).
engVector ArrowUp(engVector at) { return {at.x + 10, at.y - 38}; }
// With the player at (400, 300) arrow_down is placed at (398, 346), and this gives (410, 358), 12
// px in from that corner both ways. The other three work out alike. The arrows travel with the
// player, so `at` must be where the player stands now.
engVector ArrowDown(engVector at) { return {at.x + 10, at.y + 58}; }
engVector ArrowLeft(engVector at) { return {at.x - 38, at.y + 10}; }
engVector ArrowRight(engVector at) { return {at.x + 58, at.y + 10}; }

// What a test may change about the board. Left as it is, the board is won by going right, right,
// down, down.
struct OneLabyData {
    // The game takes targets from the back of this list, so target_a is due first and target_b
    // second.
    std::vector<std::string> targets = {"target_b", "target_a"};
    // The targets lie 5 px off the nodes (600, 300) and (600, 500), so a player arriving there
    // touches them. The walls sit between the nodes, away from the winning route.
    engVector targetA{605, 305}, targetB{605, 505}, walls{430, 430};
    // Empty stands for the full grid of nine nodes, not for a board without nodes.
    std::vector<engVector> nodes;
    // Entries "name|state" that put an object into a state when the game is set up.
    std::vector<std::string> actions2;
    // Both are switches by presence: empty is off, and the tests turn them on with "yes" and
    // "any".
    std::string freeRoaming, anyOrder;
    // The dialog shown on a loss. An empty name means none, and the game then starts again by
    // itself.
    std::string dialog = "harness_modal";
};

// The contract fixture with its targets, walls, nodes and switches given anew.
MiniGameFixture OneLabyFixture(const OneLabyData& data) {
    // Works on a copy, so changing the files below leaves the shared contract fixture as it was
    // for other tests.
    MiniGameFixture f = *FindContractFixture(kOneLabyType);
    std::vector<MiniGameFixture::Placed> placed = {
        {"labyrinth_player", 400, 300}, {"arrow_up", 398, 250},   {"arrow_down", 398, 346},
        {"arrow_left", 350, 298},       {"arrow_right", 446, 298}, {"target_a", data.targetA.x, data.targetA.y},
        {"target_b", data.targetB.x, data.targetB.y}, {"labyrinth_walls", data.walls.x, data.walls.y}};
    set_fixtures::AddGate(f, placed);
    f.File(set_fixtures::kScenePath, MiniGameFixture::Scene(placed));
    ParamGroup add{"AddParams"}, sounds{"Sounds"}, player{"Player"}, path{"Path"};
    add.Text("value", data.dialog).Text("value5", "100").Text("value7", "spt_labyrinth_trail");
    // The x of vec_val4 is taken off a segment's length and the y of vec_val5 is added to its
    // drawn width: a move of 100 px is kept as 96 and drawn as 98.
    add.Vector("vec_val4", {4, 0}).Vector("vec_val5", {0, 2});
    // These three lists go together by index: the arrow's name, its direction and its place. y
    // grows downwards, so up is (0, -1).
    add.actions = {"arrow_up", "arrow_down", "arrow_left", "arrow_right"};
    add.points = {{0, -1}, {0, 1}, {-1, 0}, {1, 0}};
    add.points2 = {{398, 250}, {398, 346}, {350, 298}, {446, 298}};
    sounds.Text("value", "labyrinth_step");
    player.Text("value", "labyrinth_player").Vector("vec_val1", {400, 300}).Text("value7", "50");
    player.Text("value6", data.anyOrder);
    // Three rows by three columns, 100 px apart. The player's start (400, 300) is one of the nine.
    if (data.nodes.empty())
        for (float y : {300.0f, 400.0f, 500.0f})
            for (float x : {400.0f, 500.0f, 600.0f}) player.points.push_back({x, y});
    else
        player.points = data.nodes;
    // The route the skip replays. It begins with the first stop after the start, so four points
    // make four segments.
    player.points2 = {{500, 300}, {600, 300}, {600, 400}, {600, 500}};
    path.Text("value2", "labyrinth_walls").Text("value4", data.freeRoaming);
    path.actions = data.targets;
    path.actions2 = data.actions2;
    f.File(set_fixtures::kBehaviorPath,
           set_fixtures::GateBehavior({"labyrinth_player", "arrow_up", "arrow_down", "arrow_left", "arrow_right",
                                       "target_a", "target_b", "labyrinth_walls"},
                                      {add, sounds, player, path}));
    return f;
}

COneLaby* Laby(MiniGameHarness& harness) { return dynamic_cast<COneLaby*>(harness.game()); }
// The position is read through the player object, so the game passed in must have been set up.
engVector PlayerAt(COneLaby& game) { return *game.player->GetPosition(); }

// Clicks the arrow and lets the move run out.
void Press(MiniGameHarness& harness, engVector arrow) {
    // The move must be over before the next press, as the arrow points are worked out from the
    // node the player has reached. Where a move closes the game, the tests click without this
    // helper.
    harness.click(arrow.x, arrow.y);
    harness.frames(kOneLabyMoveFrames);
}

class OneStrokeLabyrinthTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterFindObjectGame();
        RegisterMiniGameFramework();
        RegisterMiniGamesSetA();
    }
    // Null when the game can't be made. Calling it without data gives the default board.
    COneLaby* Start(MiniGameHarness& harness, const OneLabyData& data = {}) {
        if (!harness.make(kOneLabyType, OneLabyFixture(data))) return nullptr;
        harness.frames(kOneLabyPastGate);
        return Laby(harness);
    }
};

TEST_F(OneStrokeLabyrinthTest, TheRouteTakesTheTargetsFromTheEndOfTheListAndWins) {
    MiniGameHarness harness;
    COneLaby* game = Start(harness);
    ASSERT_NE(game, nullptr);
    // Both pointers are taken before the first move, because a target that is reached leaves the
    // list and the indices no longer fit.
    CWorldObject* targetA = game->targets[1];
    CWorldObject* targetB = game->targets[0];
    Press(harness, ArrowRight({400, 300}));
    EXPECT_EQ(PlayerAt(*game), (engVector{500, 300}));
    EXPECT_EQ(game->phase, COneLaby::kWaiting);
    Press(harness, ArrowRight({500, 300}));
    EXPECT_EQ(targetA->GetStateIndex(), 2) << "the last entry of the list is due first";
    EXPECT_EQ(targetB->GetStateIndex(), 1);
    Press(harness, ArrowDown({600, 300}));
    // A plain click, since this move wins: the game is read no more after it, and
    // FramesUntilClosed below runs the remaining frames.
    harness.click(ArrowDown({600, 400}).x, ArrowDown({600, 400}).y);
    EXPECT_EQ(CountSound(harness, "labyrinth_step"), 4);
    EXPECT_GE(FramesUntilClosed(harness), 0);
}

TEST_F(OneStrokeLabyrinthTest, TheNodeSearchTakesTheNearestNodeOnTheExactRowOrColumn) {
    struct Case {
        const char* what;
        // Only the sign of the direction counts, not its length: (0, 5) searches the column below
        // just as (0, 1) does.
        engVector from, direction;
        std::vector<engVector> nodes;
        // (0, 0) stands for "no node found", which is why a real node at that place can't be
        // reached.
        engVector expected;
    };
    const std::vector<Case> cases = {
        {"nearest below", {400, 300}, {0, 5}, {{400, 500}, {400, 400}, {400, 200}}, {400, 400}},
        {"nearest above", {400, 300}, {0, -1}, {{400, 100}, {400, 200}, {400, 400}}, {400, 200}},
        {"nearest right", {400, 300}, {2, 0}, {{700, 300}, {500, 300}}, {500, 300}},
        {"nearest left", {400, 300}, {-1, 0}, {{100, 300}, {300, 300}, {500, 300}}, {300, 300}},
        {"equally near: the later", {400, 300}, {1, 0}, {{500, 300}, {500, 300}}, {500, 300}},
        {"off the column by 0.001: never", {400, 300}, {0, 1}, {{400.001f, 400}, {399.999f, 500}}, {0, 0}},
        {"off the row by 0.001: never", {400, 300}, {1, 0}, {{500, 300.001f}, {600, 299.999f}}, {0, 0}},
        {"a node at (0, 0) is none", {0, 300}, {0, -1}, {{0, 0}}, {0, 0}},
        {"two parts: nowhere", {400, 300}, {1, 1}, {{500, 300}, {400, 400}}, {0, 0}},
        {"none given: nowhere", {400, 300}, {0, 0}, {{500, 300}, {400, 400}}, {0, 0}},
    };
    for (const Case& c : cases) {
        MiniGameHarness harness;
        COneLaby* game = Start(harness);
        ASSERT_NE(game, nullptr);
        // Player and nodes are set straight on the running game, which allows starts such as (0,
        // 300) that are not on the fixture's grid.
        game->player->SetPosition(c.from.x, c.from.y);
        game->nodes = c.nodes;
        // The peek has to come first: NextNode removes what it finds, and a search after it would
        // give another answer.
        EXPECT_EQ(game->PeekNode(c.direction), c.expected) << c.what;
        EXPECT_EQ(game->nodes.size(), c.nodes.size()) << c.what << ": a peek uses nothing up";
        EXPECT_EQ(game->NextNode(c.direction), c.expected) << c.what;
        // One node fewer if one was found, the same number if not: "nearest below" goes from 3 to
        // 2, while the single node at (0, 0) stays.
        EXPECT_EQ(game->nodes.size(), c.nodes.size() - (c.expected == engVector{} ? 0 : 1)) << c.what;
    }
}

TEST_F(OneStrokeLabyrinthTest, AStraightTurnBackIsRefusedUnlessRoamingFreely) {
    for (const std::string roaming : {"", "yes"}) {
        MiniGameHarness harness;
        OneLabyData data;
        data.freeRoaming = roaming;
        COneLaby* game = Start(harness, data);
        ASSERT_NE(game, nullptr);
        Press(harness, ArrowDown({400, 300}));
        ASSERT_EQ(PlayerAt(*game), (engVector{400, 400}));
        // The node walked to leaves the list, 9 - 1 = 8. The start (400, 300) is still in it, so
        // the way back up is refused by rule and not for want of a node.
        EXPECT_EQ(game->nodes.size(), roaming.empty() ? 8u : 9u) << "nodes are used up unless roaming";
        Press(harness, ArrowUp({400, 400}));
        const engVector expected = roaming.empty() ? engVector{400, 400} : engVector{400, 300};
        EXPECT_EQ(PlayerAt(*game), expected) << roaming;
    }
}

TEST_F(OneStrokeLabyrinthTest, BrokenRulesShowTheLoseDialogAndItsCloseStartsAgain) {
    struct Case {
        const char* what;
        OneLabyData data;
        // Goes together with `arrows` by index: at presses[i] the player clicks arrow arrows[i].
        std::vector<engVector> presses;  // player positions whose arrow (in `arrows`) is pressed
        std::vector<int> arrows;         // 0 up, 1 down, 2 left, 3 right
    };
    OneLabyData walls, order, trail, deadEnd, bothUnder;
    // Right on the way from (400, 300) down to (400, 400), so the first move runs into them.
    walls.walls = {400, 380};
    // The list turned round makes target_b due first, but the route to the right meets target_a at
    // (600, 300).
    order.targets = {"target_a", "target_b"};
    // Moves the walls far off, so that the trail alone can end the loop right, down, left, up. Its
    // last move comes back to (400, 300), where the first segment begins.
    trail.walls = {700, 700};
    // From (500, 400) no unused node shares the row or the column: the one left, (400, 300),
    // differs in both x and y.
    deadEnd.nodes = {{400, 300}, {500, 300}, {500, 400}};
    // Both targets under the node (500, 300): only the first of the list is examined, out of order.
    bothUnder.targetA = {505, 305};
    // The list is b, a here, so a is due. As b stands first and is touched too, it is the one
    // looked at, and the step is lost.
    bothUnder.targetB = {508, 308};
    const std::vector<Case> cases = {
        {"into the walls", walls, {{400, 300}}, {1}},
        {"a target out of order", order, {{400, 300}, {500, 300}}, {3, 3}},
        {"across the trail", trail, {{400, 300}, {500, 300}, {500, 400}, {400, 400}}, {3, 1, 2, 0}},
        {"a node with no way on", deadEnd, {{400, 300}, {500, 300}}, {3, 1}},
        {"two targets under the player", bothUnder, {{400, 300}}, {3}},
    };
    for (const Case& c : cases) {
        MiniGameHarness harness;
        COneLaby* game = Start(harness, c.data);
        ASSERT_NE(game, nullptr) << c.what;
        // Stops as soon as the dialog is open, so no press goes to a board that is already lost.
        for (size_t i = 0; i < c.presses.size() && !GetGameWorldQueries().ModalDialogOpen(); ++i) {
            const engVector at = c.presses[i];
            // The order must match the numbers in `arrows`: 0 up, 1 down, 2 left, 3 right.
            const engVector arrows[] = {ArrowUp(at), ArrowDown(at), ArrowLeft(at), ArrowRight(at)};
            Press(harness, arrows[c.arrows[i]]);
        }
        ASSERT_TRUE(GetGameWorldQueries().ModalDialogOpen()) << c.what;
        EXPECT_EQ(game->phase, COneLaby::kMoving) << c.what << ": the phase stays until the close";
        auto* dialog = dynamic_cast<CXDialog*>(FindGuiObject("harness_modal"));
        ASSERT_NE(dialog, nullptr);
        dialog->Close(1);
        // Gives the game a few frames to notice the closed dialog and set the board up again.
        harness.frames(3);
        ASSERT_EQ(Laby(harness), game) << c.what;
        EXPECT_EQ(game->phase, COneLaby::kWaiting) << c.what;
        EXPECT_EQ(PlayerAt(*game), (engVector{400, 300})) << c.what;
        // Nodes used up by the lost try are back: nine on the grid, or as many as the case itself
        // gave.
        EXPECT_EQ(game->nodes.size(), c.data.nodes.empty() ? 9u : c.data.nodes.size()) << c.what;
        EXPECT_TRUE(game->finishedSegments.empty()) << c.what;
    }
}

TEST_F(OneStrokeLabyrinthTest, WithoutADialogALossStartsAgainAtOnce) {
    MiniGameHarness harness;
    OneLabyData data;
    data.walls = {400, 380};
    data.dialog = "";
    COneLaby* game = Start(harness, data);
    ASSERT_NE(game, nullptr);
    // The same loss as "into the walls" above. The restart has already happened within the frames
    // that Press runs.
    Press(harness, ArrowDown({400, 300}));
    EXPECT_FALSE(GetGameWorldQueries().ModalDialogOpen());
    EXPECT_EQ(game->phase, COneLaby::kWaiting);
    EXPECT_EQ(PlayerAt(*game), (engVector{400, 300}));
}

TEST_F(OneStrokeLabyrinthTest, TheStepThatTakesTheLastTargetOnADeadEndWins) {
    MiniGameHarness harness;
    OneLabyData data;
    // Two nodes only, so after the single move to (500, 300) there is no way on, which would lose
    // if target_a weren't taken by that same step.
    data.nodes = {{400, 300}, {500, 300}};
    data.targets = {"target_a"};
    data.targetA = {505, 305};
    data.actions2 = {"target_b|2"};  // the unused target in its last state: nothing else to do
    COneLaby* game = Start(harness, data);
    ASSERT_NE(game, nullptr);
    harness.click(ArrowRight({400, 300}).x, ArrowRight({400, 300}).y);
    EXPECT_GE(FramesUntilClosed(harness), 0);
    EXPECT_FALSE(GetGameWorldQueries().ModalDialogOpen()) << "no way on, but the target list is empty";
}

TEST_F(OneStrokeLabyrinthTest, AnEmptyTargetListWinsAtOnceAndTheFinalObjectMovesOnce) {
    MiniGameHarness harness;
    OneLabyData data;
    data.targets = {};
    // Made without Start, which would run 43 frames: the win has to be there after two.
    ASSERT_NE(harness.make(kOneLabyType, OneLabyFixture(data)), nullptr);
    harness.frames(2);
    COneLaby* game = Laby(harness);
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->phase, COneLaby::kWon);
    // Without a final object this compares -1 with 1, so the test fails instead of reading through
    // null.
    EXPECT_EQ(game->finalObject ? game->finalObject->GetStateIndex() : -1, 1);
    EXPECT_FALSE(game->solved) << "it ends by the finished flag";
    // Two more steps by hand on the won game; each would move the final object on again if the win
    // were handled anew.
    game->UpdateGame(0.016f);
    game->UpdateGame(0.016f);
    EXPECT_EQ(game->finalObject ? game->finalObject->GetStateIndex() : -1, 1) << "moved once, not on every step";
}

TEST_F(OneStrokeLabyrinthTest, SetUpEntriesNeedANameAndAState) {
    MiniGameHarness harness;
    OneLabyData data;
    // An entry without a bar, one with blanks around both parts, and one with a bar but no state.
    // The blanks are trimmed, so the second puts target_a into state 0.
    data.actions2 = {"labyrinth_walls", " target_a | 0 ", "arrow_up|"};
    COneLaby* game = Start(harness, data);
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->walls->GetStateIndex(), 1) << "an entry without a state is passed over";
    EXPECT_EQ(game->targets[1]->GetStateIndex(), 0);
}

TEST_F(OneStrokeLabyrinthTest, AnyOrderTakesTheTargetsAsTheyCome) {
    MiniGameHarness harness;
    OneLabyData data;
    // The same order that loses in the test of broken rules; with the switch on, reaching target_a
    // first is allowed and leaves one target.
    data.targets = {"target_a", "target_b"};
    data.anyOrder = "any";
    COneLaby* game = Start(harness, data);
    ASSERT_NE(game, nullptr);
    Press(harness, ArrowRight({400, 300}));
    Press(harness, ArrowRight({500, 300}));
    EXPECT_FALSE(GetGameWorldQueries().ModalDialogOpen());
    EXPECT_EQ(game->targets.size(), 1u);
}

TEST_F(OneStrokeLabyrinthTest, TheTrailIsDrawnShortenedAndWidened) {
    MiniGameHarness harness;
    COneLaby* game = Start(harness);
    ASSERT_NE(game, nullptr);
    Press(harness, ArrowRight({400, 300}));
    ASSERT_EQ(game->finishedSegments.size(), 1u);
    EXPECT_FLOAT_EQ(game->finishedSegments[0].length, 96.0f) << "100 less vec_val4 x";
    harness.frame();
    // Drawn 96 + 2 (vec_val5 y) wide and 6 high from the start node.
    EXPECT_TRUE(DrawnQuadAt(harness.lastFrameDraws(), 400, 300, 498, 306));
    Press(harness, ArrowDown({500, 300}));
    harness.frame();
    // Going down: the player turned by a quarter about its start point.
    EXPECT_TRUE(DrawnQuadAt(harness.lastFrameDraws(), 494, 300, 500, 398, 0.6f));
}

TEST_F(OneStrokeLabyrinthTest, SkipReplaysTheRouteAndEnds) {
    MiniGameHarness harness;
    COneLaby* game = Start(harness);
    ASSERT_NE(game, nullptr);
    // A step away from the route, which starts to the right, so the skip has to work from a board
    // already played on.
    Press(harness, ArrowDown({400, 300}));
    const int frames = harness.skip();
    EXPECT_GE(frames, 0);
    EXPECT_LT(frames, 120);
}

TEST_F(OneStrokeLabyrinthTest, TheReplayLaysOneSegmentPerRouteSegment) {
    MiniGameHarness harness;
    COneLaby* game = Start(harness);
    ASSERT_NE(game, nullptr);
    game->Skip();
    EXPECT_EQ(game->phase, COneLaby::kReplay);
    // The first segment of the replay is begun by Skip itself, before any frame has run.
    ASSERT_TRUE(game->currentSegment.has_value());
    // The count is only a limit; the loop leaves as soon as the replay ends, and the check after
    // it fails if 20 frames were not enough.
    for (int i = 0; i < 20 && game->phase == COneLaby::kReplay; ++i) harness.frame();
    EXPECT_EQ(game->phase, COneLaby::kWon);
    // Touching the last target won before the last segment's end.
    ASSERT_GE(game->finishedSegments.size(), 3u);
    EXPECT_FLOAT_EQ(game->finishedSegments[0].length, 96.0f);
    // Index 2 is the third segment, from (600, 300) to (600, 400). The fourth need not be in the
    // list, as target_b near (600, 500) is touched before that move is over.
    EXPECT_EQ(game->finishedSegments[2].start, (engVector{600, 300}));
    EXPECT_TRUE(game->targets.empty()) << "the replay took both targets on its way";
}

}  // namespace
