// The rail tiles with one train (549) on the harness: dragging tiles between nodes, the node the
// train takes next, the run and how it ends, the restart, the skip, the rail's speed at three frame rates,
// the rails and the developer overlay as drawn.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "flow/GameControlCenter.h"
#include "game/FindObject.h"
#include "game/minigames/EmptyState.h"
#include "game/minigames/MiniGameFramework.h"
#include "gui/GuiHost.h"
#include "gui/XDialog.h"
#include "minigames/set_a/MiniGamesSetA.h"
#include "minigames/set_a/RailTiles.h"
#include "tests/minigames/harness/ContractFixtures.h"
#include "tests/minigames/harness/HarnessHosts.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "tests/minigames/harness/fixtures/SetFixtureParts.h"
#include "world/WorldObject.h"

namespace {

using set_fixtures::ParamGroup;
constexpr int kTilesType = 549;
// Frames to run before a test uses the pointer. Tests that call the game directly, such as
// FindNextNode or the skip, get by with 3 or 4.
constexpr int kTilesPastGate = 45;
// Degrees count clockwise from up: 0 is up, 90 right, 270 left. SetRotation and FindNextNode take
// radians, so a value is multiplied by pi / 180 before it reaches them.
constexpr float kTilesRight = 90.0f, kTilesLeft = 270.0f, kTilesUp = 0.0f;
// The scene places the play object at (300, 500), but this point goes to the game as vec_val1 and
// the clicks that start a run are made here. Both uses must share one value.
const engVector kTilesPlay{560, 520};
// TilesFixture creates an object for each of these four on every board. A node whose name is one
// of them starts with that tile; names such as "empty" or "x" have no object behind them and give
// a node without a tile.
const char* const kTilesNames[] = {"tile_a", "tile_b", "tile_c", "tile_d"};

// A board: node names and places, the rotation (degrees) each tile gets after the set-up, the
// start's direction, the expected ids, the speed, the skip's tiles and places and the dialog.
struct TilesBoard {
    // Runs parallel to points. The index in the list is the node's id in travelled and expected,
    // so "start" at index 2 makes a run begin with id 2.
    std::vector<std::string> names;
    std::vector<engVector> points;
    std::vector<std::pair<std::string, float>> rotations;
    std::string direction = "90";
    // Node ids in travel order, joined by a bar, as in "0|1|3". When empty, value6 is left out of
    // the parameters altogether.
    std::string expected;
    // Growth per frame is this times dt squared, so 30000 gives about 8.3 px a frame at 60 frames
    // a second, and a segment of 120 px takes about 15 frames.
    std::string speed = "30000";
    // Pairs by index with skipPoints: the skip lays the tile of this name on the node at that
    // point.
    std::vector<std::string> skipNames;
    std::vector<engVector> skipPoints;
    // Name of the dialog shown after a wrong run. When empty, no value4 is written and the puzzle
    // starts again without asking.
    std::string dialog;
};

MiniGameFixture TilesFixture(const TilesBoard& board) {
    MiniGameFixture f;
    set_fixtures::UseFrameworkWindow(f);
    f.Sprite("spt_tile", 32, 32, 0xFFC0C040).Sprite("spt_play", 48, 48, 0xFF30C050).Sprite("spt_rail", 8, 32,
                                                                                            0xFF808080);
    std::vector<MiniGameFixture::Placed> placed = {{"play", 300, 500}};
    std::vector<std::string> puzzle = {"play"};
    for (const char* name : kTilesNames) {
        f.Object(name, MiniGameFixture::State("spt_tile", "Wait") + MiniGameFixture::State("spt_tile", "Wait"), 1100,
                 "<decorate>1</decorate>");
        // The tiles all share one place that is no node of the boards here. The game moves those
        // named in the path to their nodes during its set-up.
        placed.push_back({name, 700, 150});
        puzzle.push_back(name);
    }
    f.Object("play", MiniGameFixture::State("spt_play", "Wait") + MiniGameFixture::State("spt_play", "Wait"));
    set_fixtures::AddGate(f, placed);
    f.File(set_fixtures::kScenePath, MiniGameFixture::Scene(placed));
    ParamGroup add{"AddParams"}, path{"Path"}, play{"Play"};
    add.Text("value", "100").Text("value2", "100");
    if (!board.dialog.empty()) add.Text("value4", board.dialog);
    add.actions = board.skipNames;
    add.points = board.skipPoints;
    path.Text("value", "spt_rail").Text("value2", board.direction).Text("value3", board.speed);
    if (!board.expected.empty()) path.Text("value6", board.expected);
    path.actions = board.names;
    path.points = board.points;
    play.Text("value", "play").Vector("vec_val1", kTilesPlay);
    f.File(set_fixtures::kBehaviorPath, set_fixtures::GateBehavior(puzzle, {add, path, play}));
    // These must be the same two paths the scene and the behavior were written under above, since
    // the game is given them to load its board from.
    f.game.path = set_fixtures::kScenePath;
    f.game.path_behavior = set_fixtures::kBehaviorPath;
    return f;
}

// Null when the harness holds no game or one of another type, so callers also use it to notice
// that the game has closed.
CTrainsMove_4* Tiles(MiniGameHarness& harness) { return dynamic_cast<CTrainsMove_4*>(harness.game()); }

// Makes the board's game, runs its set-up and turns its tiles; null when no game was made.
CTrainsMove_4* MakeTiles(MiniGameHarness& harness, const TilesBoard& board, int frames = kTilesPastGate) {
    if (!harness.make(kTilesType, TilesFixture(board))) return nullptr;
    harness.frames(2);
    CTrainsMove_4* game = Tiles(harness);
    if (!game) return nullptr;
    // Turning comes after two frames of set-up and before any run. A name with no object on the
    // board is passed over without failing.
    for (const auto& [name, degrees] : board.rotations)
        if (CWorldObject* tile = game->FindObjectByName(name)) tile->SetRotation(degrees * 3.1415927f / 180.0f);
    // Two of the requested frames have already run, so frames must be at least 2: the default 45
    // leaves 43 here, and 3 leaves one.
    harness.frames(frames - 2);
    return game;
}

// Frames until the run has ended: the game solved, or started again (state 0).
void TilesRunToEnd(MiniGameHarness& harness, int cap = 240) {
    // The game is fetched anew on each pass because a frame may close it, which would leave an
    // older pointer dangling. Reaching the cap returns without a failure, so the caller has to
    // check the phase itself.
    for (int i = 0; i < cap; ++i) {
        CTrainsMove_4* game = Tiles(harness);
        if (!game || game->phase != CTrainsMove_4::kRunning) return;
        harness.frame();
    }
}

// Presses at `from`, moves to `to` held, releases there and lets the tile settle (100 ms).
void TilesDrop(MiniGameHarness& harness, engVector from, engVector to) {
    constexpr int kLeft = 1;
    // The button state is set first and the following move delivers it, so the press lands at
    // `from`. The release works the same way, which is why the last move repeats `to`.
    harness.input().Hold(kLeft, true);
    harness.move(from.x, from.y);
    harness.move(to.x, to.y);
    harness.input().Hold(kLeft, false);
    harness.move(to.x, to.y);
    harness.frames(12);
}

class RailTilesTest : public ::testing::Test {
protected:
    // Runs before each test, so the three registrations are repeated within one process and have
    // to bear that. They come before any harness is made, because the harness creates its game by
    // type number.
    void SetUp() override {
        RegisterFindObjectGame();
        RegisterMiniGameFramework();
        RegisterMiniGamesSetA();
    }
};

TEST_F(RailTilesTest, TheTileDraggedOntoTheTrainsWayLeadsItToTheFinalNodeAndTheGameFinishes) {
    MiniGameHarness harness;
    // The contract board has node 0, the start, at (320, 460), node 1, empty, at (440, 460), node
    // 2 with a tile pointing up at (320, 300), and node 3, the final one, at (440, 300).
    ASSERT_NE(harness.make(kTilesType, *FindContractFixture(kTilesType)), nullptr);
    harness.frames(kTilesPastGate);
    CTrainsMove_4* game = Tiles(harness);
    ASSERT_NE(game, nullptr);
    CWorldObject* tile = game->nodes[2].tile;
    ASSERT_NE(tile, nullptr);
    const int z = tile->GetZOrder();
    // Held, the tile is raised by 100 and follows the pointer.
    harness.input().Hold(1, true);
    harness.move(320, 300);
    harness.move(380, 380);
    EXPECT_EQ(game->phase, CTrainsMove_4::kDragging);
    EXPECT_EQ(tile->GetZOrder(), z + 100);
    EXPECT_NEAR(tile->GetPosition()->x, 380.0f, 0.01f);
    // Let go 5 px above node 1, so the exact position checked after the settling shows that the
    // tile was drawn onto the node and not just left where it was dropped.
    harness.move(440, 455);
    harness.input().Hold(1, false);
    harness.move(440, 455);
    EXPECT_EQ(game->phase, CTrainsMove_4::kSettling);
    harness.frames(12);
    EXPECT_EQ(game->phase, CTrainsMove_4::kWaiting);
    EXPECT_EQ(tile->GetZOrder(), z);
    EXPECT_EQ(game->nodes[1].tile, tile);
    EXPECT_EQ(game->nodes[2].tile, nullptr);
    EXPECT_EQ(*tile->GetPosition(), (engVector{440, 460}));
    harness.click(kTilesPlay.x, kTilesPlay.y);
    EXPECT_EQ(game->phase, CTrainsMove_4::kRunning);
    // The rail is drawn as its sprite stretched to each segment's length: the first (120 px) whole,
    // the second growing up toward the final node.
    harness.frames(20);
    const std::vector<engVector> quads = SpriteQuadExtents(harness, game->rail);
    EXPECT_TRUE(std::any_of(quads.begin(), quads.end(), [](const engVector& q) {
        return std::fabs(q.x - 120.0f) < 1.0f && std::fabs(q.y - 8.0f) < 1.0f;
    })) << "the first segment whole, across";
    // The second segment runs from (440, 460) to (440, 300), 160 px. A height between 1 and 159
    // therefore means it has begun and is not yet complete, which ties the 20 frames above to the
    // fixture's speed.
    EXPECT_TRUE(std::any_of(quads.begin(), quads.end(), [](const engVector& q) {
        return std::fabs(q.x - 8.0f) < 1.0f && q.y > 1.0f && q.y < 159.0f;
    })) << "the second growing";
    TilesRunToEnd(harness);
    // The train goes right from node 0 to the tile now on node 1, which points up and sends it to
    // node 3. Node 2 lost its tile and lies off the way.
    EXPECT_EQ(game->travelled, (std::vector<int>{0, 1, 3}));
    EXPECT_EQ(game->phase, CTrainsMove_4::kSolved);
    EXPECT_TRUE(game->finishedFlag);
    EXPECT_FALSE(game->solved) << "the game ends by the finished flag alone";
    ASSERT_NE(game->finalObject, nullptr);
    EXPECT_EQ(game->finalObject->GetStateIndex(), 1);
    EXPECT_GE(FramesUntilClosed(harness), 0);
}

TEST_F(RailTilesTest, AWrongRunStartsAgainAtOnceOrThroughTheRestartDialog) {
    for (const std::string dialog : {"", "harness_modal"}) {
        SCOPED_TRACE(dialog);
        MiniGameFixture fixture = *FindContractFixture(kTilesType);
        // Only the dialog case needs a board of its own, to carry value4. It repeats the contract
        // board's four points, so both cases run the same way.
        if (!dialog.empty()) {
            TilesBoard board;
            board.names = {"start", "empty", "tile_a", "final"};
            board.points = {{320, 460}, {440, 460}, {320, 300}, {440, 300}};
            board.expected = "0|1|3";
            board.dialog = dialog;
            fixture = TilesFixture(board);
        }
        MiniGameHarness harness;
        ASSERT_NE(harness.make(kTilesType, fixture), nullptr);
        harness.frames(kTilesPastGate);
        CTrainsMove_4* game = Tiles(harness);
        ASSERT_NE(game, nullptr);
        // The tile stays where it is: the train reaches the empty node and can go no further.
        harness.click(kTilesPlay.x, kTilesPlay.y);
        ASSERT_EQ(game->phase, CTrainsMove_4::kRunning);
        auto* shown = dynamic_cast<CXDialog*>(game->restartDialog);
        // Stops on whichever comes first: the puzzle started again at once, the dialog on view, or
        // 60 frames. While the dialog is open the wrong run's ids are still there to be read, and
        // they are cleared only after it closes.
        for (int i = 0; i < 60 && game->phase == CTrainsMove_4::kRunning && !(shown && shown->IsVisible()); ++i)
            harness.frame();
        if (shown) {
            ASSERT_TRUE(shown->IsVisible());
            EXPECT_EQ(game->travelled, (std::vector<int>{0, 1}));
            shown->Close(1);
            harness.frame();
        }
        EXPECT_EQ(game->phase, CTrainsMove_4::kWaiting);
        EXPECT_TRUE(game->travelled.empty());
        EXPECT_TRUE(game->segments.empty());
        // A node passed by the train stops being movable, so finding node 1 movable again shows
        // that the nodes were rebuilt and not merely that the phase went back.
        EXPECT_TRUE(game->nodes[1].movable) << "the board is built again";
        EXPECT_FALSE(game->IsFinished());
        EXPECT_EQ(game->SaveState(), SaveEmptyState());
    }
}

TEST_F(RailTilesTest, AResetPutsTheTilesBackAndASkipDuringADragLowersTheHeldTile) {
    MiniGameHarness harness;
    ASSERT_NE(harness.make(kTilesType, *FindContractFixture(kTilesType)), nullptr);
    harness.frames(kTilesPastGate);
    CTrainsMove_4* game = Tiles(harness);
    ASSERT_NE(game, nullptr);
    TilesDrop(harness, {320, 300}, {440, 460});
    ASSERT_NE(game->nodes[1].tile, nullptr);
    game->Reset();
    harness.frames(2);
    // The reset keeps the same game object, so the pointer taken before it can still be used
    // below.
    ASSERT_EQ(Tiles(harness), game);
    EXPECT_EQ(game->nodes[1].tile, nullptr);
    ASSERT_NE(game->nodes[2].tile, nullptr);
    EXPECT_EQ(*game->nodes[2].tile->GetPosition(), (engVector{320, 300}));
    harness.frames(kTilesPastGate);
    CWorldObject* tile = game->nodes[2].tile;
    const int z = tile->GetZOrder();
    harness.input().Hold(1, true);
    harness.move(320, 300);
    ASSERT_EQ(tile->GetZOrder(), z + 100);
    // No frame runs between the skip and the check: the held tile's order has to drop within the
    // call itself.
    game->Skip();
    EXPECT_EQ(tile->GetZOrder(), z);
    harness.input().Hold(1, false);
}

TEST_F(RailTilesTest, TheNextNodeIsTheNearestHoldingATileElseTheFarthestWithinFivePixelsOfTheRay) {
    // Nodes 1 to 5 lie to the right of the start at 60, 120, 180, 240 and 300 px, with tiles on 2
    // and 3. Nodes 4 and 5 are 4.9 and 5 px off the ray, and node 6 is straight up.
    TilesBoard board;
    board.names = {"start", "a", "tile_a", "tile_b", "b", "c", "d"};
    board.points = {{300, 300}, {360, 300}, {420, 300}, {480, 300}, {540, 304.9f}, {600, 305}, {300, 200}};
    MiniGameHarness harness;
    CTrainsMove_4* game = MakeTiles(harness, board, 3);
    ASSERT_NE(game, nullptr);
    const float right = kTilesRight * 3.1415927f / 180.0f, left = kTilesLeft * 3.1415927f / 180.0f;
    // FindNextNode returns a pointer into the node list itself, so results are compared by address
    // with its elements.
    TileNode& start = game->nodes[0];
    EXPECT_EQ(game->FindNextNode(start, right), &game->nodes[2]) << "the first tile, past the nearer empty node";
    EXPECT_EQ(game->FindNextNode(start, kTilesUp), &game->nodes[6]) << "the one empty node up";
    EXPECT_EQ(game->FindNextNode(start, left), nullptr) << "nothing to the left";
    // With both tiles gone the rule changes from nearest to farthest: of the nodes at 60, 120, 180
    // and 240 px the last wins, and the one at 300 px is not a candidate.
    game->nodes[2].tile = game->nodes[3].tile = nullptr;
    EXPECT_EQ(game->FindNextNode(start, right), &game->nodes[4])
        << "no tile: the farthest, 4.9 px off the ray; 5 px is outside";
}

TEST_F(RailTilesTest, RunsEndWhereTheTilesLeadAndSolveOnlyOnTheExpectedIds) {
    // Three nodes in a row 120 px apart and a fourth 120 px above the third, so a run either goes
    // on along the row or turns up at its right end.
    const std::vector<engVector> square = {{300, 460}, {420, 460}, {540, 460}, {540, 340}};
    struct Case {
        const char* what;
        TilesBoard board;
        std::vector<int> travelled;
        bool solved;
    };
    // In the case of differing ids, tile_a sends the train right to tile_b at (540, 460), which
    // points right where no node lies. The run ends as 0, 1, 2, which is not the expected 0|1|2|3.
    const std::vector<Case> cases = {
        {"a tile pointing back at a passed node ends the run there",
         {{"start", "tile_a", "tile_b", "x"}, square, {{"tile_a", kTilesRight}, {"tile_b", kTilesLeft}}, "90", "0|1|2"},
         {0, 1, 2},
         true},
        {"the run turns up at a tile and reaches the last expected node although it is not movable",
         {{"start", "tile_a", "tile_b", "final"}, square, {{"tile_a", kTilesRight}, {"tile_b", kTilesUp}}, "90",
          "0|1|2|3"},
         {0, 1, 2, 3},
         true},
        {"the travelled ids begin with the start node's id",
         {{"x", "tile_a", "start", "tile_b"},
          square,
          {{"tile_a", kTilesLeft}, {"tile_b", kTilesUp}},
          "270",
          "2|1|0"},
         {2, 1, 0},
         true},
        {"ids that differ start the puzzle again",
         {{"start", "tile_a", "tile_b", "final"}, square, {{"tile_a", kTilesRight}, {"tile_b", kTilesRight}}, "90",
          "0|1|2|3"},
         {0, 1, 2},
         false},
        {"a speed of 0 lays each segment whole at once",
         {{"start", "tile_a", "tile_b", "x"}, square, {{"tile_a", kTilesRight}, {"tile_b", kTilesRight}}, "90",
          "0|1|2", "0"},
         {0, 1, 2},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The restart dialog keeps the ids of a wrong run on view.
        TilesBoard board = c.board;
        board.dialog = "harness_modal";
        MiniGameHarness harness;
        CTrainsMove_4* game = MakeTiles(harness, board);
        ASSERT_NE(game, nullptr);
        auto* dialog = dynamic_cast<CXDialog*>(game->restartDialog);
        ASSERT_NE(dialog, nullptr);
        harness.click(kTilesPlay.x, kTilesPlay.y);
        // A right run leaves the running phase, while a wrong one is recognised by the dialog, so
        // both have to end the loop. Stopping there also catches a solved game before it closes.
        for (int i = 0; i < 240 && game->phase == CTrainsMove_4::kRunning && !dialog->IsVisible(); ++i)
            harness.frame();
        ASSERT_EQ(Tiles(harness), game);
        EXPECT_EQ(game->travelled, c.travelled);
        // Present on boards without a node named "final" too, such as the first case, whose run
        // ends on tile_b.
        ASSERT_NE(game->finalObject, nullptr);
        EXPECT_EQ(game->finalObject->GetStateIndex(), c.solved ? 1 : 0);
        EXPECT_EQ(dialog->IsVisible(), !c.solved);
        EXPECT_EQ(game->phase == CTrainsMove_4::kSolved, c.solved);
    }
}

TEST_F(RailTilesTest, ADroppedTileSettlesOnTheNearestFreeMovableNode) {
    // start (300, 460), tile_a (420, 460), empty (540, 460), empty (540, 340), tile_b (420, 340),
    // final (300, 340).
    TilesBoard board;
    board.names = {"start", "tile_a", "e1", "e2", "tile_b", "final"};
    board.points = {{300, 460}, {420, 460}, {540, 460}, {540, 340}, {420, 340}, {300, 340}};
    struct Case {
        const char* what;
        engVector to;
        int node;  // where tile_a settles
    };
    // Distances decide. From (500, 460), e1 is 40 px away and the tile's own node 80. From (430,
    // 340), tile_b's node is 10 px away but taken, so e2 at 110 beats the own node at about 120.
    // From (320, 380), final at about 45 px and start at about 82 are both passed over, leaving
    // the own node at 128.
    const Case cases[] = {
        {"between two nodes: the nearer free one", {500, 460}, 2},
        {"over an occupied node: the nearest free one instead", {430, 340}, 3},
        {"near the final node, which is not movable: its own node", {320, 380}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MiniGameHarness harness;
        CTrainsMove_4* game = MakeTiles(harness, board);
        ASSERT_NE(game, nullptr);
        CWorldObject* tile = game->nodes[1].tile;
        TilesDrop(harness, {420, 460}, c.to);
        EXPECT_EQ(game->phase, CTrainsMove_4::kWaiting);
        EXPECT_EQ(game->nodes[static_cast<size_t>(c.node)].tile, tile);
        // The tile already lying there must not be pushed off its node by the drop.
        EXPECT_EQ(game->nodes[4].tile, game->FindObjectByName("tile_b"));
        EXPECT_EQ(*tile->GetPosition(), (engVector{game->nodes[static_cast<size_t>(c.node)].x,
                                                   game->nodes[static_cast<size_t>(c.node)].y}));
    }
}

TEST_F(RailTilesTest, ATileFromAPassedNodeWithEveryMovableNodeFullGoesBackToItsOwnNode) {
    TilesBoard board;
    board.names = {"start", "tile_a", "tile_b", "tile_c", "final"};
    board.points = {{300, 460}, {420, 460}, {540, 460}, {540, 340}, {300, 340}};
    MiniGameHarness harness;
    CTrainsMove_4* game = MakeTiles(harness, board);
    ASSERT_NE(game, nullptr);
    // Set by hand in place of a run. Nodes 2 and 3 hold tiles and start and final never take one,
    // so no movable node is free and the node the tile came from is the only place left.
    game->nodes[1].movable = false;  // passed by a train
    CWorldObject* tile = game->nodes[1].tile;
    TilesDrop(harness, {420, 460}, {530, 450});
    EXPECT_EQ(game->phase, CTrainsMove_4::kWaiting);
    EXPECT_EQ(game->nodes[1].tile, tile);
    EXPECT_EQ(*tile->GetPosition(), (engVector{420, 460}));
    EXPECT_NE(game->nodes[2].tile, tile);
}

TEST_F(RailTilesTest, TheRailGrowsByItsSpeedTimesDtTimesTheFrameTime) {
    TilesBoard board;
    board.names = {"start", "x"};
    // The single segment is 400 px long, more than the 100 px of the fastest case, so no run
    // completes it and cuts the growth short.
    board.points = {{300, 460}, {700, 460}};
    board.speed = "6000";
    // Each frame the rail grows by 6000 x dt x dt: after half a second 50 px at 60 frames a second,
    // twice as far at 30 and half as far at 120.
    struct Case {
        int rate;
        float grown;
    };
    // At 60 a second each frame adds 6000 / 3600 = 1.67 px, and 30 frames make 50. At 30 it is
    // 6.67 px over 15 frames, at 120 it is 0.42 px over 60.
    for (const Case c : {Case{60, 50.0f}, Case{30, 100.0f}, Case{120, 25.0f}}) {
        SCOPED_TRACE(c.rate);
        MiniGameHarness harness;
        CTrainsMove_4* game = MakeTiles(harness, board);
        ASSERT_NE(game, nullptr);
        const float dt = 1.0f / static_cast<float>(c.rate);
        harness.frame(dt);
        harness.click(kTilesPlay.x, kTilesPlay.y);
        ASSERT_EQ(game->segments.size(), 1u);
        // Read after the click and subtracted below, so any growth during the click itself does
        // not count.
        const float start = game->segments[0].length;
        harness.frames(c.rate / 2, dt);
        EXPECT_NEAR(game->segments[0].length - start, c.grown, 1.0f);
    }
}

TEST_F(RailTilesTest, TheSkipLaysTheTilesAndRunsTheTrainAsAPlayersRunEnds) {
    struct Case {
        const char* what;
        std::vector<engVector> skipPoints;
        std::string direction;
        std::vector<int> travelled;
        bool solved;
        const char* logged;  // words of the log line, or null
    };
    // In the first case the tile lies on node 1, pointing up, and the train reaches node 3. In the
    // second it is laid on its own node, so the train stops at the empty node 1. In the third the
    // train faces down from the start, where there is no node, and the game ends with nothing
    // travelled.
    const Case cases[] = {
        {"the data's solution", {{440, 460}}, "90", {0, 1, 3}, true, nullptr},
        {"tiles that do not make the expected run show the restart dialog", {{320, 300}}, "90", {0, 1}, false,
         nullptr},
        {"no node on the train's way", {{440, 460}}, "180", {}, true, "no node lies on the train's way"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TilesBoard board;
        board.names = {"start", "empty", "tile_a", "final"};
        board.points = {{320, 460}, {440, 460}, {320, 300}, {440, 300}};
        board.expected = "0|1|3";
        board.direction = c.direction;
        board.skipNames = {"tile_a"};
        board.skipPoints = c.skipPoints;
        board.dialog = "harness_modal";
        MiniGameHarness harness;
        CTrainsMove_4* game = MakeTiles(harness, board, 4);
        ASSERT_NE(game, nullptr);
        auto* dialog = dynamic_cast<CXDialog*>(game->restartDialog);
        ASSERT_NE(dialog, nullptr);
        // The flow's skip; the game's own later steps end it.
        harness.centre()->OnSkipMiniGame(nullptr);
        std::vector<int> travelled;
        int frames = 0;
        for (; frames < MiniGameHarness::kSkipFrameCap && Tiles(harness) == game && !dialog->IsVisible(); ++frames) {
            // Copied before each frame, because a solved game may be gone after it and its list
            // with it.
            travelled = game->travelled;
            harness.frame();
        }
        EXPECT_LT(frames, MiniGameHarness::kSkipFrameCap);
        if (c.solved) {
            EXPECT_EQ(travelled, c.travelled);
            EXPECT_FALSE(dialog->IsVisible());
        } else {
            ASSERT_EQ(Tiles(harness), game) << "the game goes on";
            EXPECT_TRUE(dialog->IsVisible());
            EXPECT_EQ(game->travelled, c.travelled);
            // A skip whose tiles lead the train wrong does not count as a win; the game stays open
            // and unfinished.
            EXPECT_FALSE(game->IsFinished());
            ASSERT_NE(game->finalObject, nullptr);
            EXPECT_EQ(game->finalObject->GetStateIndex(), 0);
            // Its close starts the puzzle again, for the player to play.
            dialog->Close(1);
            harness.frame();
            EXPECT_EQ(game->phase, CTrainsMove_4::kWaiting);
            EXPECT_TRUE(game->travelled.empty());
        }
        const std::vector<std::string> log = harness.log();
        // A null `logged` gives false before find is reached, since find must not be handed a null
        // pointer.
        const bool logged = std::any_of(log.begin(), log.end(), [&c](const std::string& line) {
            return c.logged && line.find(c.logged) != std::string::npos;
        });
        EXPECT_EQ(logged, c.logged != nullptr);
    }
}

TEST_F(RailTilesTest, CheatModeDrawsTheNodesAndEveryTilesRay) {
    MiniGameHarness harness;
    ASSERT_NE(harness.make(kTilesType, *FindContractFixture(kTilesType)), nullptr);
    harness.frames(3);
    auto& gui = static_cast<HarnessGuiHost&>(GetGuiHost());
    // Looks for any opaque red vertex within 3.5 px on both axes, so it finds a small marker
    // around the node without fixing its shape.
    auto redNear = [&harness](float x, float y) {
        for (const RecordedDraw& draw : harness.lastFrameDraws())
            for (const Vertex& v : draw.vertices)
                if (v.col == 0xFFFF0000u && std::fabs(v.x - x) <= 3.5f && std::fabs(v.y - y) <= 3.5f) return true;
        return false;
    };
    // The tile on (320, 300) points up: its ray ends 700 px above.
    auto rayDrawn = [&harness]() {
        // Straight up from y = 300 by 700 px is y = -400, off the screen, hence the plus sign in
        // the comparison. The recorded vertices still hold that point.
        for (const RecordedDraw& draw : harness.lastFrameDraws())
            for (const Vertex& v : draw.vertices)
                if (v.col == 0xFFFFFFFFu && std::fabs(v.x - 320.0f) < 2.0f && std::fabs(v.y + 400.0f) < 2.0f)
                    return true;
        return false;
    };
    // Checked with the flag off first, so that the later finds can only come from the overlay and
    // not from the board's own drawing.
    EXPECT_FALSE(redNear(440, 300));
    EXPECT_FALSE(rayDrawn());
    gui.cheat = true;
    harness.frame();
    for (const engVector& node : std::vector<engVector>{{320, 460}, {440, 460}, {320, 300}, {440, 300}})
        EXPECT_TRUE(redNear(node.x, node.y)) << node.x << "," << node.y;
    EXPECT_TRUE(rayDrawn());
    // The flag belongs to the gui host and not to the game, so it is put back by hand.
    gui.cheat = false;
}

}  // namespace
