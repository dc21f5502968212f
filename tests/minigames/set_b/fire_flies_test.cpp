// Fireflies sent to their lamps (527) on the harness: the start show, the shared start delay, the
// flight times of a speed (and the speed of 0 or below that counts as one), the wrong lamp and its
// hint, another firefly's lamp, the levels with the next level's own start show, and the skip
// (whose set-up inside the open window keeps the paths on the lamps) with and without parameter
// groups.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "game/FindObject.h"
#include "game/minigames/EmptyState.h"
#include "game/minigames/MiniGameFramework.h"
#include "minigames/set_b/FireFlies.h"
#include "minigames/set_b/MiniGamesSetB.h"
#include "tests/minigames/harness/ContractFixtures.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "tests/minigames/harness/fixtures/SetFixtureParts.h"
#include "world/WorldObject.h"

namespace {

using set_fixtures::ParamGroup;
constexpr int kFireType = 527;
constexpr int kFireGate = 43;

// Fireflies 0, 1, ... at homes (200 + 150 i, 450), each with lamps "lamp_<i>_a" at (200 + 150 i, 300)
// and "lamp_<i>_b" at (260 + 150 i, 300); straight paths; right lamps per level as given.
struct FireBoard {
    std::vector<std::string> speeds = {"4"};
    std::vector<std::vector<std::string>> rightLamps = {{"0"}};
    std::string levels = "1";
};

std::vector<engVector> FirePath(engVector from, engVector to) {
    std::vector<engVector> path;
    for (int k = 0; k < 5; ++k) path.push_back(from + (to - from) * (k / 4.0f));
    return path;
}

MiniGameFixture FireFixture(const FireBoard& board) {
    MiniGameFixture f;
    set_fixtures::UseFrameworkWindow(f);
    set_fixtures::AddCentredSprite(f, "spt_fly", 16, 16, 0xFFF0F080);
    set_fixtures::AddCentredSprite(f, "spt_lamp", 40, 40, 0xFF404040);
    const std::string decorate = "<decorate>1</decorate>";
    const std::string lamp = MiniGameFixture::State("spt_lamp", "Wait") + MiniGameFixture::State("spt_lamp", "Wait") +
                             MiniGameFixture::State("spt_lamp", "Wait");
    f.Object("fly", MiniGameFixture::State("spt_fly", "Wait") + MiniGameFixture::State("spt_fly", "Wait"), 1200,
             decorate);
    std::vector<MiniGameFixture::Placed> placed;
    std::vector<std::string> puzzle;
    ParamGroup add{"AddParams"};
    add.Text("value", "fly").Text("value2", "fire_hint").Text("value6", board.levels);
    std::vector<ParamGroup> groups = {add};
    for (size_t i = 0; i < board.speeds.size(); ++i) {
        const float x = 200.0f + 150.0f * i;
        const std::string a = "lamp_" + std::to_string(i) + "_a", b = "lamp_" + std::to_string(i) + "_b";
        f.Object(a, lamp, 1100, decorate).Object(b, lamp, 1100, decorate);
        placed.push_back({"fly", 700, 100});
        placed.push_back({a, x, 300});
        placed.push_back({b, x + 60, 300});
        puzzle.push_back(a);
        puzzle.push_back(b);
        ParamGroup fire{"Fire"};
        fire.Text("value3", board.speeds[i]);
        fire.points = FirePath({x, 450}, {x, 300});
        for (const engVector& p : FirePath({x, 450}, {x + 60, 300})) fire.points.push_back(p);
        fire.actions = board.rightLamps[i];
        fire.actions2 = {a, b};
        groups.push_back(fire);
    }
    set_fixtures::AddGate(f, placed);
    f.File(set_fixtures::kScenePath, MiniGameFixture::Scene(placed));
    f.File(set_fixtures::kBehaviorPath, set_fixtures::GateBehavior(puzzle, groups));
    f.game.path = set_fixtures::kScenePath;
    f.game.path_behavior = set_fixtures::kBehaviorPath;
    return f;
}

CFireFlies* Fire(MiniGameHarness& harness) { return dynamic_cast<CFireFlies*>(harness.game()); }

CFireFlies* MakeFire(MiniGameHarness& harness, const MiniGameFixture& fixture) {
    if (!harness.make(kFireType, fixture)) return nullptr;
    harness.frames(kFireGate);
    return Fire(harness);
}

// Frames while the game stays in the phase, at most 600.
void FireWhile(MiniGameHarness& harness, int phase) {
    for (int i = 0; i < 600; ++i) {
        CFireFlies* game = Fire(harness);
        if (!game || game->phase != phase) return;
        harness.frame();
    }
}

int FireLamp(CFireFlies& game, const std::string& name) { return game.FindObjectByName(name)->GetStateIndex(); }

class FireFliesTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterFindObjectGame();
        RegisterMiniGameFramework();
        RegisterMiniGamesSetB();
    }
};

TEST_F(FireFliesTest, TheShowLightsTheRightLampAWrongLampSendsItBackAndTheRightOneSolves) {
    MiniGameHarness harness;
    CFireFlies* game = MakeFire(harness, *FindContractFixture(kFireType));
    ASSERT_NE(game, nullptr);
    ASSERT_EQ(game->fireflies.size(), 1u);
    EXPECT_EQ(*game->fireflies[0].object->GetPosition(), (engVector{300, 450})) << "at home";
    EXPECT_EQ(game->phase, CFireFlies::kShowing);
    bool lit = false;
    for (int i = 0; i < 120 && game->phase == CFireFlies::kShowing; ++i) {
        harness.frame();
        lit = lit || FireLamp(*game, "fire_lamp_a") == 1;
        EXPECT_NE(FireLamp(*game, "fire_lamp_b"), 1);
    }
    EXPECT_TRUE(lit) << "the right lamp was shown";
    ASSERT_EQ(game->phase, CFireFlies::kChoosing);
    EXPECT_EQ(FireLamp(*game, "fire_lamp_a"), 2) << "offered";
    EXPECT_EQ(FireLamp(*game, "fire_lamp_b"), 2);

    harness.click(600, 300);
    EXPECT_EQ(game->phase, CFireFlies::kSent);
    FireWhile(harness, CFireFlies::kSent);
    EXPECT_EQ(game->phase, CFireFlies::kChoosing);
    EXPECT_FALSE(game->fireflies[0].caught);
    EXPECT_EQ(*game->fireflies[0].object->GetPosition(), (engVector{300, 450})) << "back home";
    EXPECT_EQ(FireLamp(*game, "fire_lamp_a"), 2) << "offered again";

    harness.click(400, 300);
    FireWhile(harness, CFireFlies::kSent);
    EXPECT_EQ(game->phase, CFireFlies::kSolved);
    EXPECT_TRUE(game->fireflies[0].caught);
    EXPECT_EQ(*game->fireflies[0].object->GetPosition(), (engVector{400, 300})) << "stays at the lamp";
    EXPECT_EQ(game->finalObject->GetStateIndex(), 1);
    EXPECT_GE(FramesUntilClosed(harness), 0);
}

TEST_F(FireFliesTest, ASpeedSetsTheFlightTimeAndZeroOrBelowCountsAsOnePathASecond) {
    struct Case {
        const char* speed;
        uint32_t flightMs;
    };
    for (const Case& c : {Case{"0.5", 2000}, Case{"2", 500}, Case{"0", 1000}, Case{"-3", 1000}}) {
        SCOPED_TRACE(c.speed);
        FireBoard board;
        board.speeds = {c.speed};
        MiniGameHarness harness;
        CFireFlies* game = MakeFire(harness, FireFixture(board));
        ASSERT_NE(game, nullptr);
        Firefly& fly = game->fireflies[0];
        for (int i = 0; i < 120 && fly.state != Firefly::kFlyingOut; ++i) harness.frame();
        const uint32_t out = harness.milliseconds();
        while (fly.state == Firefly::kFlyingOut && harness.milliseconds() - out < 5000) harness.frame();
        const uint32_t back = harness.milliseconds();
        while (fly.state == Firefly::kFlyingBack && harness.milliseconds() - back < 5000) harness.frame();
        EXPECT_NEAR(static_cast<double>(back - out), c.flightMs, 40.0) << "out";
        EXPECT_NEAR(static_cast<double>(harness.milliseconds() - back), c.flightMs, 40.0) << "back";
        const std::vector<std::string> log = harness.log();
        const bool logged = std::any_of(log.begin(), log.end(), [](const std::string& line) {
            return line.find("no flight speed") != std::string::npos && line.find("\"value3\"") != std::string::npos;
        });
        EXPECT_EQ(logged, std::atof(c.speed) <= 0.0) << "a speed that is none is named to the data author";
    }
}

TEST_F(FireFliesTest, ThreeWaitingFirefliesShareTheStartDelay) {
    FireBoard board;
    board.speeds = {"4", "4", "4"};
    board.rightLamps = {{"0"}, {"0"}, {"0"}};
    MiniGameHarness harness;
    CFireFlies* game = MakeFire(harness, FireFixture(board));
    ASSERT_NE(game, nullptr);
    ASSERT_EQ(game->fireflies.size(), 3u);
    int frames = 0;
    while (game->fireflies[2].state == Firefly::kWaiting && frames < 120) {
        harness.frame();
        ++frames;
    }
    // A third of a second at 60 frames a second, counting the frames the gate still held.
    EXPECT_LE(frames, 22);
    EXPECT_GE(frames, 18);
}

TEST_F(FireFliesTest, AnotherFireflysLampSendsThatFirefly) {
    FireBoard board;
    board.speeds = {"4", "4"};
    board.rightLamps = {{"0"}, {"1"}};
    MiniGameHarness harness;
    CFireFlies* game = MakeFire(harness, FireFixture(board));
    ASSERT_NE(game, nullptr);
    FireWhile(harness, CFireFlies::kShowing);
    ASSERT_EQ(game->phase, CFireFlies::kChoosing);
    EXPECT_EQ(FireLamp(*game, "lamp_0_a"), 2) << "the first firefly is offered";
    EXPECT_EQ(FireLamp(*game, "lamp_1_b"), 0);
    harness.click(410, 300);  // lamp_1_b, the second firefly's right lamp
    EXPECT_EQ(game->sent, 1);
    FireWhile(harness, CFireFlies::kSent);
    EXPECT_TRUE(game->fireflies[1].caught);
    EXPECT_FALSE(game->fireflies[0].caught);
    EXPECT_EQ(game->phase, CFireFlies::kChoosing);
}

TEST_F(FireFliesTest, ASecondLevelPlaysItsOwnStartShowThenSolves) {
    FireBoard board;
    board.rightLamps = {{"0", "1"}};
    board.levels = "2";
    MiniGameHarness harness;
    CFireFlies* game = MakeFire(harness, FireFixture(board));
    ASSERT_NE(game, nullptr);
    FireWhile(harness, CFireFlies::kShowing);
    harness.click(200, 300);
    FireWhile(harness, CFireFlies::kSent);
    EXPECT_EQ(game->level, 1);
    ASSERT_EQ(game->phase, CFireFlies::kShowing) << "the next level's show";
    EXPECT_FALSE(game->fireflies[0].caught);
    bool lit = false;
    while (game->phase == CFireFlies::kShowing) {
        harness.frame();
        lit = lit || FireLamp(*game, "lamp_0_b") == 1;
    }
    EXPECT_TRUE(lit) << "the second level's right lamp was shown";
    ASSERT_EQ(game->phase, CFireFlies::kChoosing);
    harness.click(260, 300);
    FireWhile(harness, CFireFlies::kSent);
    EXPECT_EQ(game->phase, CFireFlies::kSolved);
}

TEST_F(FireFliesTest, TheSkipFliesEveryFireflyToItsRightLampAndNoStateIsSaved) {
    MiniGameHarness harness;
    CFireFlies* game = MakeFire(harness, *FindContractFixture(kFireType));
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(harness.save().texts[2], SaveEmptyState());
    // Set up again inside the open window, the paths still end on the lamps.
    game->Skip();
    FireWhile(harness, CFireFlies::kSkipping);
    EXPECT_EQ(game->phase, CFireFlies::kSolved);
    EXPECT_EQ(*game->fireflies[0].object->GetPosition(), (engVector{400, 300}));
}

TEST_F(FireFliesTest, ASkipWithoutParameterGroupsSolvesTheGameInItsNextStep) {
    MiniGameFixture fixture = FireFixture(FireBoard{});
    fixture.File(set_fixtures::kBehaviorPath, set_fixtures::GateBehavior({}, {}));
    MiniGameHarness harness;
    CFireFlies* game = MakeFire(harness, fixture);
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->phase, CFireFlies::kIdle);
    EXPECT_TRUE(game->Skip());
    EXPECT_EQ(game->phase, CFireFlies::kSkipping);
    EXPECT_FALSE(game->solved);
    FireWhile(harness, CFireFlies::kSkipping);
    EXPECT_EQ(game->phase, CFireFlies::kSolved);
    EXPECT_TRUE(game->solved);
}

TEST_F(FireFliesTest, TheFlowsSkipEndsTheGame) {
    MiniGameHarness harness;
    ASSERT_NE(MakeFire(harness, *FindContractFixture(kFireType)), nullptr);
    EXPECT_GE(harness.skip(), 0);
    CFireFlies* game = Fire(harness);
    if (game) EXPECT_TRUE(game->solved);
}

}  // namespace
