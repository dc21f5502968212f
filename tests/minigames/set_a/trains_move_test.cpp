// The railway switches (522) on the harness: switch turns, the trains' runs node by node, the
// comparison with the expected ids, the time limit and its failure look, the restart, the skip and
// the countdown text.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "game/FindObject.h"
#include "game/minigames/MiniGameFramework.h"
#include "gui/XDialog.h"
#include "minigames/set_a/MiniGamesSetA.h"
#include "minigames/set_a/TrainsMove.h"
#include "tests/minigames/harness/ContractFixtures.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "tests/minigames/harness/StateTexts.h"
#include "tests/minigames/harness/fixtures/SetFixtureParts.h"
#include "engine/gfx/Sprite.h"
#include "world/WorldObject.h"

namespace {

using set_fixtures::ParamGroup;
constexpr int kTrainsType = 522;
// Frames to run before clicks count: after two frames a click on the lever is still ignored, after
// these 45 more it turns the switch.
constexpr int kTrainsPastGate = 45;
// The "Play" point is 24 px right of and below the (360, 520) given in the Play group, so that the
// click falls on the button and not on its corner.
const engVector kTrainsLever{460, 300}, kTrainsPlay{384, 544};

// One "Path" group: node names, exits, positions, expected ids, speed.
struct TrainsPath {
    // Names, exits and points run in parallel: entry i of each describes node i. The train sets
    // out from the node named "start" and has arrived at the one named "final"; a name that is
    // also a board object, like "lever", makes a switch.
    std::vector<std::string> names;
    // Node indices separated by "|"; the first is in force at the start. "3|2" leads to node 3
    // until a turn makes it node 2.
    std::vector<std::string> exits;
    std::vector<engVector> points;
    // The node ids the train should have passed, leaving out start and final. Empty means that the
    // run is not compared with ids.
    std::string expected;
    // In pixels a second: at 600 a segment of 100 px takes ten frames. "0" lays each segment at
    // once.
    std::string speed = "600";
};

ParamGroup TrainsPathGroup(const TrainsPath& path) {
    ParamGroup group{"Path"};
    group.Text("value", "spt_rail").Text("value3", path.speed).Text("value7", "spt_rail_bad");
    // The key is left out when there are no ids, so such a route has nothing to be compared with.
    if (!path.expected.empty()) group.Text("value6", path.expected);
    group.actions = path.names;
    group.actions2 = path.exits;
    group.points = path.points;
    return group;
}

// The contract fixture with its routes, the time limit and the restart dialog replaced; "skip"
// names the switches the skip turns.
MiniGameFixture TrainsFixture(const std::vector<TrainsPath>& paths, const std::string& limit = "2",
                              const std::string& dialog = "", std::vector<std::string> skip = {}) {
    // Starts from a copy of the contract fixture and writes the behavior file anew, so the scene
    // with its "lever" and "play" objects stays as it was.
    MiniGameFixture f = *FindContractFixture(kTrainsType);
    ParamGroup add{"AddParams"}, sounds{"Sounds"}, play{"Play"};
    // `limit` is in seconds; an empty text means no time is granted to trains still running after
    // the first one has stopped.
    add.Text("value", limit).Text("value3", "100").Vector("vec_val5", {12, 12});
    if (!dialog.empty()) add.Text("value4", dialog);
    add.actions = std::move(skip);
    sounds.Text("value", "rail_switch").Text("value2", "rail_run");
    play.Text("value", "play").Vector("vec_val1", {360, 520});
    std::vector<ParamGroup> groups = {add, sounds};
    // Path groups keep the order of `paths`, so paths[i] is game->routes[i] in the tests.
    for (const TrainsPath& path : paths) groups.push_back(TrainsPathGroup(path));
    groups.push_back(play);
    f.File(set_fixtures::kBehaviorPath, set_fixtures::GateBehavior({"lever", "play"}, groups));
    return f;
}

// The fixture's route: start, the lever (exits: the siding, then the final node), final, siding.
TrainsPath LeverPath(const std::string& expected = "1") {
    // The lever starts toward node 3, the siding, whose one exit leads back to the lever: that run
    // passes ids 1 and 3. After one turn the train goes to node 2, the final node, and passes just
    // id 1, the default expected here.
    return {{"start", "lever", "final", "siding"},
            {"1", "3|2", "1", "1"},
            {{340, 300}, {460, 300}, {580, 220}, {580, 380}},
            expected};
}

CTrainsMove_2* Trains(MiniGameHarness& harness) { return dynamic_cast<CTrainsMove_2*>(harness.game()); }

// What a run ended in: solved (with the ids and state of route 0 at that frame), or restarted.
struct TrainsRun {
    bool solved = false;
    bool restarted = false;
    std::vector<int> travelled;
    // Stays -1 when no route was seen.
    int routeState = -1;
};

// Call it once "Play" has started the run: a phase of kWaiting after a frame is taken for a
// restart, so a call before the start would report one at once. With neither flag set, the cap ran
// out or the game closed.
TrainsRun RunTrains(MiniGameHarness& harness, int cap = 200) {
    TrainsRun run;
    for (int i = 0; i < cap; ++i) {
        CTrainsMove_2* game = Trains(harness);
        if (!game) break;
        if (!game->routes.empty()) {
            // Copied before each frame, and an empty list does not overwrite an earlier one,
            // because a restart clears the ids within the frame that this loop runs next.
            run.travelled = game->routes[0]->travelled.empty() ? run.travelled : game->routes[0]->travelled;
            run.routeState = game->routes[0]->state;
        }
        harness.frame();
        // The frame may have closed the game, so the pointer is fetched again before it is read.
        game = Trains(harness);
        if (!game) break;
        if (game->solved) {
            run.solved = true;
            // Read again after the frame, since the train may have reached its last node in the
            // very frame that solved the game. On a restart the state from before that frame is
            // kept.
            if (!game->routes.empty()) run.routeState = game->routes[0]->state;
            break;
        }
        if (game->phase == CTrainsMove_2::kWaiting) {
            run.restarted = true;
            break;
        }
    }
    return run;
}

class TrainsMoveTest : public ::testing::Test {
protected:
    // The types have to be registered before harness.make asks for one, and this runs ahead of
    // each test.
    void SetUp() override {
        RegisterFindObjectGame();
        RegisterMiniGameFramework();
        RegisterMiniGamesSetA();
    }
};

TEST_F(TrainsMoveTest, TheLeverTurnedTheRightWayLaysTheRailToTheFinalNodeAndSolves) {
    MiniGameHarness harness;
    ASSERT_NE(harness.make(kTrainsType, *FindContractFixture(kTrainsType)), nullptr);
    harness.frames(2);
    CTrainsMove_2* game = Trains(harness);
    ASSERT_NE(game, nullptr);
    // A reference into the route's node list, good as long as the routes are not rebuilt; this
    // test runs without a restart up to its last use.
    TrackNode& lever = game->routes[0]->nodes[1];
    // Before the gate opens a click does nothing.
    harness.click(kTrainsLever.x, kTrainsLever.y);
    EXPECT_EQ(lever.exitIndex, 0);
    harness.frames(kTrainsPastGate);
    // Set the wrong way: toward the siding, clockwise from straight up.
    EXPECT_NEAR(lever.switchObject->GetRotation(), 2.1588f, 1e-3f);
    harness.click(kTrainsLever.x, kTrainsLever.y);
    EXPECT_EQ(game->phase, CTrainsMove_2::kTurning);
    // The exit changes with the click itself, while the drawn lever takes some frames to get
    // there; the rotation is therefore checked after the turn.
    EXPECT_EQ(lever.exitIndex, 1);
    EXPECT_EQ(CountSound(harness, "rail_switch"), 1);
    // Clicks during the turn do nothing: neither the lever again nor "Play".
    harness.click(kTrainsLever.x, kTrainsLever.y);
    harness.click(kTrainsPlay.x, kTrainsPlay.y);
    EXPECT_EQ(lever.exitIndex, 1);
    EXPECT_EQ(CountSound(harness, "rail_run"), 0);
    // Six frames are enough for the turn to finish and the phase to return to kWaiting, without
    // which "Play" would be ignored again.
    harness.frames(6);
    EXPECT_EQ(game->phase, CTrainsMove_2::kWaiting);
    EXPECT_NEAR(lever.switchObject->GetRotation(), 0.9828f, 1e-3f);
    harness.click(kTrainsPlay.x, kTrainsPlay.y);
    EXPECT_EQ(game->phase, CTrainsMove_2::kRunning);
    EXPECT_EQ(CountSound(harness, "rail_run"), 1);
    // A click while the train runs turns nothing.
    harness.click(kTrainsLever.x, kTrainsLever.y);
    EXPECT_EQ(lever.exitIndex, 1);
    EXPECT_EQ(CountSound(harness, "rail_switch"), 1);
    // The laid rail is drawn as the rail sprite stretched to each segment's length: the first
    // segment whole (start to lever, 120 px across), the second growing.
    Sprite* rail = game->routes[0]->rail;
    harness.frames(15);
    const std::vector<engVector> quads = SpriteQuadExtents(harness, rail);
    // Matches a quad by its size within one pixel, so small rounding in the stretched sprite does
    // not matter.
    auto drawnAs = [&quads](float w, float h) {
        return std::any_of(quads.begin(), quads.end(), [&](const engVector& q) {
            return std::fabs(q.x - w) < 1.0f && std::fabs(q.y - h) < 1.0f;
        });
    };
    EXPECT_TRUE(drawnAs(120.0f, 8.0f)) << "the first segment whole, across";
    // The bounds single out the growing segment: more than the rail's 8 px thickness, less than
    // the 120 px of the first one.
    EXPECT_TRUE(std::any_of(quads.begin(), quads.end(), [](const engVector& q) { return q.x > 8.5f && q.x < 100.0f; }))
        << "the second growing toward the final node";
    // Picks up a run already under way, which works because the phase is still kRunning at this
    // point.
    const TrainsRun run = RunTrains(harness);
    EXPECT_TRUE(run.solved);
    // Neither start nor final is recorded, so the way by the lever leaves just its id 1.
    EXPECT_EQ(run.travelled, std::vector<int>{1});
    EXPECT_EQ(run.routeState, TrainRoute::kAtFinal);
    ASSERT_EQ(Trains(harness), game);
    EXPECT_FALSE(game->runningSound) << "the solve by the ids stops the running sound";
    EXPECT_GE(FramesUntilClosed(harness), 0);
}

// Runs of one route started by "Play" alone: where the train goes and how the run ends.
TEST_F(TrainsMoveTest, RunsOfOneRouteEndAsTheirNodesAndExpectedIdsSay) {
    // Nodes 100 px apart make a run of three segments last half a second, well inside the 2 second
    // limit.
    const std::vector<engVector> line = {{300, 300}, {400, 300}, {500, 300}, {600, 300}};
    struct Case {
        const char* what;
        TrainsPath path;
        bool solved;
        std::vector<int> travelled;
        int routeState;
    };
    // In the first case p is reached from node 0 and its set exit 0 leads back there, so the next
    // exit, 2, is taken: ids 1, 2, then final. In the second p has no other exit, and the train
    // stops on its own track with id 1. Without expected ids both count as solved.
    const std::vector<Case> cases = {
        {"a plain node whose exit leads back sends the train through its next exit",
         {{"start", "p", "q", "final"}, {"1", "0|2", "3", "1"}, line, ""}, true, {1, 2}, TrainRoute::kAtFinal},
        {"a single exit leading back turns the train onto its own track",
         {{"start", "p", "q", "final"}, {"1", "0", "3", "1"}, line, ""}, true, {1}, TrainRoute::kOwnTrack},
        {"the expected ids met exactly", {{"start", "p", "q", "final"}, {"1", "0|2", "3", "1"}, line, "1|2"},
         true, {1, 2}, TrainRoute::kAtFinal},
        {"one id short of the expected ones", {{"start", "p", "q", "final"}, {"1", "0|2", "3", "1"}, line, "1|2|3"},
         false, {1, 2}, TrainRoute::kAtFinal},
        {"a train stopped on its own track with ids expected",
         {{"start", "p", "q", "final"}, {"1", "0", "3", "1"}, line, "1"}, true, {1}, TrainRoute::kOwnTrack},
        {"an exit naming no node stops the train there", {{"start", "p", "q", "final"}, {"1", "7", "3", "1"}, line, ""},
         true, {1}, TrainRoute::kOwnTrack},
        {"a speed of 0 lays every segment whole", {{"start", "p", "q", "final"}, {"1", "0|2", "3", "1"}, line, "", "0"},
         true, {1, 2}, TrainRoute::kAtFinal},
        {"no start node: the route has finished at once", {{"a", "p", "q", "final"}, {"1", "0|2", "3", "1"}, line, ""},
         true, {}, TrainRoute::kAtNode},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MiniGameHarness harness;
        ASSERT_NE(harness.make(kTrainsType, TrainsFixture({c.path})), nullptr);
        harness.frames(kTrainsPastGate);
        harness.click(kTrainsPlay.x, kTrainsPlay.y);
        // No dialog is named in these fixtures, so a failed comparison goes straight to the
        // restart that RunTrains looks for.
        const TrainsRun run = RunTrains(harness);
        EXPECT_EQ(run.solved, c.solved);
        EXPECT_EQ(run.restarted, !c.solved);
        EXPECT_EQ(run.travelled, c.travelled);
        // The state is compared on a solve alone, because after a restart RunTrains holds the one
        // from before the last frame.
        if (c.solved) EXPECT_EQ(run.routeState, c.routeState);
        if (run.restarted) {
            CTrainsMove_2* game = Trains(harness);
            ASSERT_NE(game, nullptr);
            // A restart must leave nothing of the last run: old segments or ids would mix with
            // those of the next one, and a running timer would shorten it.
            EXPECT_TRUE(game->routes[0]->segments.empty());
            EXPECT_TRUE(game->routes[0]->travelled.empty());
            EXPECT_FALSE(game->timerStarted);
        }
    }
}

TEST_F(TrainsMoveTest, AWrongWayShowsTheRestartDialogWhoseCloseResetsTheRoutes) {
    MiniGameHarness harness;
    // The lever is left as it starts, toward the siding, so "Play" alone produces the wrong way.
    ASSERT_NE(harness.make(kTrainsType, TrainsFixture({LeverPath()}, "2", "harness_modal")), nullptr);
    harness.frames(kTrainsPastGate);
    CTrainsMove_2* game = Trains(harness);
    ASSERT_NE(game, nullptr);
    auto* dialog = dynamic_cast<CXDialog*>(game->restartDialog);
    ASSERT_NE(dialog, nullptr);
    harness.click(kTrainsPlay.x, kTrainsPlay.y);
    for (int i = 0; i < 120 && !dialog->IsVisible(); ++i) harness.frame();
    ASSERT_TRUE(dialog->IsVisible()) << "the siding's ids 1, 3 differ from the expected 1";
    // The ids are still there while the dialog is open; the routes are cleared after it has been
    // closed.
    EXPECT_EQ(game->routes[0]->travelled, (std::vector<int>{1, 3}));
    EXPECT_FALSE(game->solved);
    dialog->Close(1);
    // Leaves half a second for the dialog to go and the game to answer its close.
    harness.frames(30);
    EXPECT_EQ(game->phase, CTrainsMove_2::kWaiting);
    EXPECT_TRUE(game->routes[0]->segments.empty());
    EXPECT_TRUE(game->routes[0]->nodes[1].unvisited);
    EXPECT_FALSE(game->runningSound) << "a wrong way also stops the running sound";
}

TEST_F(TrainsMoveTest, AfterTheFirstStopARouteWithIdsIsComparedWhileItsTrainStillRuns) {
    // Route 0 lays 100 px segments, route 1 (no ids) stops after two of 75 px: route 0 has then
    // passed node 1 only and is on its way to node 2.
    const TrainsPath stopper{{"start", "p", "final"}, {"1", "2", "1"}, {{300, 200}, {375, 200}, {450, 200}}, ""};
    // With "1|2|3" the train would have met its ids had it been allowed to run on, and still it
    // fails; with "1" it passes although it is not at its end. What counts is the list at the
    // moment of the comparison.
    for (const auto& [expected, solved] : {std::pair{"1|2|3", false}, std::pair{"1", true}}) {
        SCOPED_TRACE(expected);
        const TrainsPath runner{{"start", "p", "q", "r", "final"},
                                {"1", "2", "3", "4", "3"},
                                {{300, 400}, {400, 400}, {500, 400}, {600, 400}, {700, 400}},
                                expected};
        MiniGameHarness harness;
        // The limit of 5 seconds is far longer than the runs, so the comparison ends them and not
        // the clock. The stopper's 150 px take 0.25 s, in which the runner lays 150 px of its own.
        ASSERT_NE(harness.make(kTrainsType, TrainsFixture({runner, stopper}, "5")), nullptr);
        harness.frames(kTrainsPastGate);
        harness.click(kTrainsPlay.x, kTrainsPlay.y);
        const TrainsRun run = RunTrains(harness);
        EXPECT_EQ(run.solved, solved);
        EXPECT_EQ(run.restarted, !solved);
        EXPECT_EQ(run.travelled, std::vector<int>{1});
        EXPECT_EQ(run.routeState, TrainRoute::kLaying) << "route 0 was still running";
    }
}

TEST_F(TrainsMoveTest, WithNoTimeLimitASecondRunningTrainFailsAndIsDrawnWithTheFailureRail) {
    const TrainsPath shortRoute{{"start", "p", "final"}, {"1", "2", "1"}, {{300, 200}, {340, 200}, {380, 200}}, ""};
    const TrainsPath longRoute{{"start", "p", "q", "final"},
                               {"1", "2", "3", "2"},
                               {{300, 400}, {400, 400}, {500, 400}, {600, 400}},
                               ""};
    // The short route's 80 px take about 8 frames and the long route's 300 px about 30, so under
    // both limits the second train is still running when time is up.
    for (const char* limit : {"", "0.25"}) {
        SCOPED_TRACE(limit);
        MiniGameHarness harness;
        ASSERT_NE(harness.make(kTrainsType, TrainsFixture({shortRoute, longRoute}, limit)), nullptr);
        harness.frames(kTrainsPastGate);
        CTrainsMove_2* game = Trains(harness);
        ASSERT_NE(game, nullptr);
        harness.click(kTrainsPlay.x, kTrainsPlay.y);
        int frames = 0;
        while (game->phase == CTrainsMove_2::kRunning && frames++ < 120) harness.frame();
        // The failure shows in a phase of its own between the run and the restart, with the
        // segments still there to be drawn.
        ASSERT_EQ(game->phase, CTrainsMove_2::kFailurePause);
        // Time left when the short route stopped: none, or 0.25 s; the long route needs 0.5 s.
        EXPECT_EQ(frames > 12, std::string(limit) == "0.25") << frames;
        // The mark is set for each route by itself: the train that came to its end in time keeps
        // the ordinary rail, the late one gets the failure rail.
        EXPECT_FALSE(game->routes[0]->failed);
        EXPECT_TRUE(game->routes[1]->failed);
        EXPECT_FALSE(game->runningSound);
        // One more frame, so that the quads looked at were drawn after the failure mark was set.
        harness.frame();
        EXPECT_FALSE(SpriteQuadExtents(harness, game->routes[1]->failRail).empty());
        EXPECT_FALSE(SpriteQuadExtents(harness, game->routes[0]->rail).empty());
        // Half a second later the puzzle starts again.
        harness.frames(28);
        EXPECT_EQ(game->phase, CTrainsMove_2::kFailurePause);
        // The pause is 30 frames: after 1 and 28 it still holds, and these 4 take it to 33, past
        // its end.
        harness.frames(4);
        EXPECT_EQ(game->phase, CTrainsMove_2::kWaiting);
        EXPECT_TRUE(game->routes[1]->segments.empty());
        EXPECT_FALSE(game->solved);
    }
}

TEST_F(TrainsMoveTest, SkipTurnsTheNamedSwitchesAndRunsEveryRouteToTheSolve) {
    for (const std::vector<std::string>& names :
         {std::vector<std::string>{"lever"}, std::vector<std::string>{"play"}, std::vector<std::string>{}}) {
        SCOPED_TRACE(names.empty() ? "no names" : names[0]);
        MiniGameHarness harness;
        // No ids are expected, so a run to the siding ends in a solve as well as one to the final
        // node. The skip must therefore close the game whether the list names a switch, an object
        // that is no switch, or nothing.
        ASSERT_NE(harness.make(kTrainsType, TrainsFixture({LeverPath("")}, "2", "", names)), nullptr);
        harness.frames(2);
        CTrainsMove_2* game = Trains(harness);
        ASSERT_NE(game, nullptr);
        EXPECT_GE(harness.skip(), 0);
        EXPECT_EQ(harness.game(), nullptr) << "the solve closed the game";
    }
}

TEST_F(TrainsMoveTest, ASwitchWithoutExitsDoesNotTurnAndTheStateTextIsEmpty) {
    MiniGameHarness harness;
    ASSERT_NE(harness.make(kTrainsType, *FindContractFixture(kTrainsType)), nullptr);
    harness.frames(kTrainsPastGate);
    CTrainsMove_2* game = Trains(harness);
    ASSERT_NE(game, nullptr);
    TrainRoute& route = *game->routes[0];
    // The exits are emptied in the live game, which leaves the lever object on the board and
    // clickable but with nothing to turn to.
    route.nodes[1].exits.clear();
    EXPECT_FALSE(game->TurnSwitch(route, route.nodes[1]));
    harness.click(kTrainsLever.x, kTrainsLever.y);
    // The refused turn must not enter kTurning either, since that phase blocks clicks and "Play".
    EXPECT_EQ(game->phase, CTrainsMove_2::kWaiting);
    EXPECT_EQ(CountSound(harness, "rail_switch"), 0);
    EXPECT_EQ(RawStateText(game->SaveState().value_or("")), kEmptyPointsText);
}

TEST_F(TrainsMoveTest, TheCountdownIsTheTimeLeftCutOrPaddedToFourCharacters) {
    MiniGameHarness harness;
    ASSERT_NE(harness.make(kTrainsType, *FindContractFixture(kTrainsType)), nullptr);
    harness.frames(2);
    CTrainsMove_2* game = Trains(harness);
    ASSERT_NE(game, nullptr);
    // The text is limit minus timer. 20 - 7.5 gives "12.5"; 2 is filled up to "2.00"; an empty
    // limit counts as 0, so -0.25 is cut, not rounded, to "-0.2"; 1000 already fills the four
    // places and gets no point.
    const struct {
        const char* limit;
        float timer;
        const char* shown;
    } cases[] = {{"20", 7.5f, "12.5"}, {"2", 0.0f, "2.00"}, {"", 0.25f, "-0.2"}, {"1000", 0.0f, "1000"}};
    for (const auto& c : cases) {
        // Limit and timer are written straight into the game, and no frame runs before the text is
        // read, so the timer cannot move on in between.
        game->addParams.value = c.limit;
        game->timer = c.timer;
        EXPECT_EQ(game->CountdownText(), c.shown) << c.limit;
    }
}

}  // namespace
