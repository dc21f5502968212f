// The scrolling obstacle run (517) on the harness: the scroll and its stop points, steering and the
// dead zone, the goal, a destroying obstacle and its lose dialog, the "mountain" push and the 820
// line, the on-screen and quick tests, the proximity sounds, the indicator's clip and the skip.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/MediaServices.h"
#include "flow/GuiLookup.h"
#include "game/FindObject.h"
#include "game/GameWorldQueries.h"
#include "game/minigames/MiniGameFramework.h"
#include "gui/XDialog.h"
#include "minigames/set_b/MiniGamesSetB.h"
#include "minigames/set_b/ScrollingRun.h"
#include "tests/minigames/harness/ContractFixtures.h"
#include "tests/minigames/harness/HarnessHosts.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "tests/minigames/harness/fixtures/SetFixtureParts.h"
#include "world/WorldObject.h"

namespace {

using set_fixtures::ParamGroup;
constexpr int kRunType = 517;
constexpr int kRunPastGate = 43;
constexpr int kRunLeft = 1;

struct RunData {
    std::string speed = "60";
    engVector runner{500, 500}, rock{300, 200}, mountain{650, 250}, distance{0, 100};
    std::vector<std::string> obstacles = {"rock", "mountain"};
    std::string deadZone = "5";
    std::vector<std::string> durations = {"50", "50"};
    std::vector<engVector> route = {{500, 420}, {500, 310}};
    std::string dialog = "harness_modal";
};

MiniGameFixture RunFixture(const RunData& data) {
    MiniGameFixture f = *FindContractFixture(kRunType);
    std::vector<MiniGameFixture::Placed> placed = {
        {"runner", data.runner.x, data.runner.y}, {"finish", 480, 300}, {"rock", 300, 200}, {"mountain", 650, 250}};
    set_fixtures::AddGate(f, placed);
    f.File(set_fixtures::kScenePath, MiniGameFixture::Scene(placed));
    ParamGroup add{"AddParams"}, objects{"Objects"}, sounds{"Sounds"}, indicator{"Indicator"};
    add.Text("value", data.speed).Text("value5", data.dialog).Text("value6", data.deadZone).Text("value7", "run_lost");
    add.Vector("vec_val1", {300, 300}).Vector("vec_val2", data.distance);
    add.points = data.route;
    add.actions = data.durations;
    objects.Text("value", "runner").Vector("vec_val1", data.runner).Text("value2", "finish");
    objects.Vector("vec_val2", {480, 300});
    objects.actions = data.obstacles;
    for (const std::string& name : data.obstacles)
        objects.points.push_back(name == "rock" ? data.rock : name == "mountain" ? data.mountain : engVector{480, 300});
    sounds.actions = {"rock", "rock", "mountain"};
    sounds.actions2 = {"rock_near", "rock_again", "mountain_near"};
    indicator.Text("value", "spt_bar_back").Text("value2", "spt_bar_fill").Text("value3", "50");
    indicator.Vector("vec_val1", {900, 200}).Vector("vec_val2", {900, 200}).Vector("vec_val3", {20, 100});
    f.File(set_fixtures::kBehaviorPath, set_fixtures::GateBehavior({"runner", "finish", "rock", "mountain"},
                                                                   {add, objects, sounds, indicator}));
    return f;
}

CMadLaby* ScrollingRunGame(MiniGameHarness& harness) { return dynamic_cast<CMadLaby*>(harness.game()); }
engVector RunAt(CWorldObject* object) { return *object->GetPosition(); }

void HoldPointer(MiniGameHarness& harness, engVector at, int frames) {
    harness.input().MoveTo(at.x, at.y);
    harness.input().Hold(kRunLeft, true);
    harness.frames(frames);
    harness.input().Hold(kRunLeft, false);
}

class ScrollingRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterFindObjectGame();
        RegisterMiniGameFramework();
        RegisterMiniGamesSetB();
    }
    CMadLaby* Start(MiniGameHarness& harness, const RunData& data = {}) {
        if (!harness.make(kRunType, RunFixture(data))) return nullptr;
        harness.frames(kRunPastGate);
        return ScrollingRunGame(harness);
    }
};

TEST_F(ScrollingRunTest, ObstaclesScrollAndStopShortOfTheirStopPoint) {
    MiniGameHarness harness;
    CMadLaby* game = Start(harness);
    ASSERT_NE(game, nullptr);
    CWorldObject* rock = game->obstacles[0];
    EXPECT_GT(RunAt(rock).y, 200.0f);
    harness.frames(120);
    EXPECT_LT(RunAt(rock).y, 300.0f) << "never at the stop point";
    EXPECT_GT(RunAt(rock).y, 298.0f);
    EXPECT_EQ(game->Scroll(2.0f), false) << "a step that would reach it: nothing moves";
    EXPECT_EQ(game->Scroll(0.0f), true) << "a step of 0 still counts as a move outside a skip";
}

TEST_F(ScrollingRunTest, TheRunnerFollowsTheHeldPointerOutsideTheDeadZoneAndTheGoalWins) {
    struct Case {
        const char* what;
        engVector pointer;
        bool moves;
    };
    const std::vector<Case> cases = {
        {"far", {510, 400}, true},
        {"exactly the dead zone away", {505, 500}, false},
        {"just outside it", {505.01f, 500}, true},
    };
    for (const Case& c : cases) {
        MiniGameHarness harness;
        RunData data;
        data.speed = "0";
        CMadLaby* game = Start(harness, data);
        ASSERT_NE(game, nullptr);
        HoldPointer(harness, c.pointer, 1);
        EXPECT_EQ(RunAt(game->runner) != (engVector{500, 500}), c.moves) << c.what;
    }
    MiniGameHarness harness;
    CMadLaby* game = Start(harness);
    ASSERT_NE(game, nullptr);
    HoldPointer(harness, {510, 300}, 50);  // 5 px a step, 180 px to the goal's bottom
    EXPECT_EQ(game->phase, CMadLaby::kWon);
    EXPECT_GE(FramesUntilClosed(harness), 0);
}

TEST_F(ScrollingRunTest, TheGoalListedAsAnObstacleStillWins) {
    MiniGameHarness harness;
    RunData data;
    data.obstacles = {"finish"};
    data.distance = {0, 0};
    CMadLaby* game = Start(harness, data);
    ASSERT_NE(game, nullptr);
    HoldPointer(harness, {510, 300}, 50);
    EXPECT_EQ(game->phase, CMadLaby::kWon);
    EXPECT_FALSE(game->hit);
}

TEST_F(ScrollingRunTest, ARockDestroysTheRunAndTheDialogsCloseStartsAgain) {
    MiniGameHarness harness;
    RunData data;
    data.rock = {470, 440};
    data.distance = {0, 0};
    CMadLaby* game = Start(harness, data);
    ASSERT_NE(game, nullptr);
    HoldPointer(harness, {510, 300}, 10);
    EXPECT_TRUE(game->hit);
    EXPECT_EQ(game->phase, CMadLaby::kHit);
    EXPECT_NE(game->obstacles[0]->GetStateIndex(), 1) << "the rock moved on";
    ASSERT_TRUE(GetGameWorldQueries().ModalDialogOpen());
    EXPECT_EQ(CountSound(harness, "run_lost"), 1);
    auto* dialog = dynamic_cast<CXDialog*>(FindGuiObject("harness_modal"));
    ASSERT_NE(dialog, nullptr);
    dialog->Close(1);
    harness.frames(3);
    game = ScrollingRunGame(harness);
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->phase, CMadLaby::kRun);
    EXPECT_FALSE(game->hit);
    EXPECT_EQ(RunAt(game->runner), (engVector{500, 500}));
}

TEST_F(ScrollingRunTest, AMountainOnlyPushesAndCanPushBelowTheLine) {
    MiniGameHarness harness;
    RunData data;
    data.dialog = "";
    data.runner = {660, 700};
    data.mountain = {650, 710};  // under the runner, scrolling on down
    data.distance = {0, 200};
    CMadLaby* game = Start(harness, data);
    ASSERT_NE(game, nullptr);
    const float before = RunAt(game->runner).y;
    ASSERT_LT(before, 800.0f);
    HoldPointer(harness, {670, 600}, 1);
    EXPECT_FALSE(game->hit) << "a mountain never destroys";
    EXPECT_GT(RunAt(game->runner).y, before) << "pushed down, not steered up";
    for (int i = 0; i < 200 && CountSound(harness, "run_lost") == 0; ++i) HoldPointer(harness, {670, 600}, 1);
    EXPECT_EQ(CountSound(harness, "run_lost"), 1) << "pushed below 820: lost";
    harness.frame();
    game = ScrollingRunGame(harness);
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(RunAt(game->runner).x, 660.0f);
    EXPECT_NEAR(RunAt(game->runner).y, 700.0f, 2.0f) << "without a dialog the run starts again";
}

TEST_F(ScrollingRunTest, OnlyObstaclesWithAnEdgeStrictlyOnScreenAreTested) {
    struct Case {
        float y;
        bool onScreen;
    };
    // The rock is 20 high.
    const std::vector<Case> cases = {{-20, false}, {-19, true}, {0, true}, {979, true}, {980, true},
                                     {999, true},  {1000, false}};
    MiniGameHarness harness;
    CMadLaby* game = Start(harness);
    ASSERT_NE(game, nullptr);
    CWorldObject* rock = game->obstacles[0];
    for (const Case& c : cases) {
        rock->SetPosition(300, c.y);
        EXPECT_EQ(CMadLaby::IsOnScreen(rock), c.onScreen) << c.y;
    }
    // The quick test: an edge of the runner strictly inside the rock's span on either axis.
    game->runner->SetPosition(320, 500);
    rock->SetPosition(300, 100);
    EXPECT_TRUE(CMadLaby::QuickOverlap(game->runner, rock)) << "x inside";
    game->runner->SetPosition(280, 500);
    EXPECT_FALSE(CMadLaby::QuickOverlap(game->runner, rock)) << "right edge on the rock's left edge";
    game->runner->SetPosition(100, 110);
    EXPECT_TRUE(CMadLaby::QuickOverlap(game->runner, rock)) << "y inside";
}

TEST_F(ScrollingRunTest, ProximitySoundsStartOnceInViewAndAgainWhenDone) {
    MiniGameHarness harness;
    CMadLaby* game = Start(harness);
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(CountSound(harness, "rock_near"), 1);
    EXPECT_EQ(CountSound(harness, "rock_again"), 0) << "an equal name after it is passed over";
    EXPECT_EQ(CountSound(harness, "mountain_near"), 1);
    GetMediaServices().sound->StopName("rock_near");
    harness.frame();
    EXPECT_EQ(CountSound(harness, "rock_near"), 2) << "started again once it had ended";
}

TEST_F(ScrollingRunTest, TheIndicatorFillsOverTimeAndDrawsBothBars) {
    MiniGameHarness harness;
    CMadLaby* game = Start(harness);
    ASSERT_NE(game, nullptr);
    EXPECT_NEAR(game->fill, 50.0f * 43.0f / 60.0f, 2.0f);
    harness.frame();
    // The background and the filling, each 20 x 100 at (900, 200) (the filling within its clip).
    int bars = 0;
    for (const RecordedDraw& draw : harness.lastFrameDraws())
        bars += DrawnQuadAt({draw}, 900, 200, 920, 300) ? 1 : 0;
    EXPECT_EQ(bars, 2);
}

TEST_F(ScrollingRunTest, SkipMovesAlongTheRouteAndWinsWhenTheFieldStops) {
    struct Case {
        const char* what;
        RunData data;
    };
    RunData still, noDurations;
    still.speed = "0";
    noDurations.durations = {};
    const std::vector<Case> cases = {{"the usual", {}}, {"a scroll speed of 0", still}, {"no durations", noDurations}};
    for (const Case& c : cases) {
        MiniGameHarness harness;
        ASSERT_NE(Start(harness, c.data), nullptr) << c.what;
        const int frames = harness.skip();
        EXPECT_GE(frames, 0) << c.what;
        EXPECT_LT(frames, 200) << c.what;
    }
}

TEST_F(ScrollingRunTest, ASkipRouteBelowTheLineLosesAndTheGameStartsAgain) {
    MiniGameHarness harness;
    RunData data;
    data.route = {{500, 900}};
    data.durations = {"20"};
    data.dialog = "";
    CMadLaby* game = Start(harness, data);
    ASSERT_NE(game, nullptr);
    game->Skip();
    harness.frames(4);
    EXPECT_EQ(CountSound(harness, "run_lost"), 1) << "the line holds for the skip's route too";
    game = ScrollingRunGame(harness);
    ASSERT_NE(game, nullptr);
    EXPECT_FALSE(game->skipping) << "the rebuilt game is played again";
    EXPECT_FALSE(game->solved);
    EXPECT_EQ(RunAt(game->runner), (engVector{500, 500}));
}

}  // namespace
