// The fire led through turning wheels (530) on the harness: traces through channels and to the fire
// ends, the wheels lit, the sound when more fires are through, cycles between wheels, start
// positions beyond the connections, the turn, the skip and the channels as drawn.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "game/FindObject.h"
#include "game/minigames/MiniGameFramework.h"
#include "minigames/set_a/FireChains.h"
#include "minigames/set_a/MiniGamesSetA.h"
#include "tests/minigames/harness/ContractFixtures.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "tests/minigames/harness/StateTexts.h"
#include "tests/minigames/harness/fixtures/SetFixtureParts.h"
#include "world/WorldObject.h"

namespace {

using set_fixtures::ParamGroup;
// Passed to every harness.make in this suite and used to look up the contract fixture.
constexpr int kChainsType = 530;
// Frames run before the first click, so that a test's click reaches the wheels. Tests that only
// read the board or call the checks directly pass a smaller number to MakeChains.
constexpr int kChainsPastGate = 45;
// The wheels' centres (64 x 64, turning about them).
const engVector kChainsPlaces[] = {{372, 332}, {492, 332}, {612, 332}, {432, 472}, {552, 472}};
// A wheel's place is its centre, so the click goes there unshifted; sprites hung from their top
// left corner would need an offset here.
engVector ChainsClickOn(engVector place) { return place; }

// A board: per wheel its channel groups ("ring" has the sprites, "bare" a missing highlight) and
// connections, the fires (wheel, number), the start rotations and positions, the skip's points.
struct ChainsBoard {
    // One entry per wheel, with a colon between its channels: "ring:ring" is a wheel with two
    // channels.
    std::vector<std::string> groups;
    // A colon separates the channels and a bar the positions of one channel, so "1x2|777x1:" is a
    // first channel with two positions and a second with none. In "AxB" each end is a wheel's
    // index or a fire's end, which is 777 plus 100 times the fire's number.
    std::vector<std::string> connections;
    // x is the wheel where the fire starts and y its number, so {1, 1} enters at wheel 1 and looks
    // for 877.
    std::vector<engVector> fires;
    // x is the start position among the connections and y the start rotation in degrees. Left
    // empty, the channels start at position 0.
    std::vector<engVector> starts;
    std::vector<engVector> skipPoints;
};

// Builds the sprites, scene and Behavior for one board. There are only five places in
// kChainsPlaces, so a board may have at most five wheels.
MiniGameFixture ChainsFixture(const ChainsBoard& board) {
    MiniGameFixture f;
    set_fixtures::UseFrameworkWindow(f);
    set_fixtures::AddCentredSprite(f, "spt_fire_wheel", 64, 64, 0xFF705030);
    f.Sprite("spt_wheel_glow", 64, 64, 0x80FFFF80);
    f.Sprite("spt_channel_cold", 64, 8, 0xFF404040).Sprite("spt_channel_fire", 64, 8, 0xFFFF6020);
    const std::string wheel = MiniGameFixture::State("spt_fire_wheel", "Wait");
    // Three states, because the tests read state 1 as an unlit wheel and state 2 as a lit one;
    // with fewer there would be no index 2 to show.
    f.Object("fire_wheel", wheel + wheel + wheel, 1100, "<decorate>1</decorate>");
    std::vector<MiniGameFixture::Placed> placed;
    // All wheels are put on the same spot in the scene; the "Points" group gives them their real
    // places, where the tests click.
    for (size_t i = 0; i < board.groups.size(); ++i) placed.push_back({"fire_wheel", 700, 150});
    set_fixtures::AddGate(f, placed);
    f.File(set_fixtures::kScenePath, MiniGameFixture::Scene(placed));
    ParamGroup add{"AddParams"}, sounds{"Sounds"}, points{"Points"}, fire{"Fire"}, skip{"Skip"}, ring{"ring"},
        bare{"bare"};
    // The turn takes 50 ms and covers 90 degrees.
    add.Text("value3", "50").Text("value4", "90");
    sounds.Text("value", "fire_through");
    points.Text("value", "fire_wheel");
    points.actions = board.groups;
    points.actions2 = board.connections;
    for (size_t i = 0; i < board.groups.size(); ++i) points.points.push_back(kChainsPlaces[i]);
    points.points2 = board.starts;
    fire.points = board.fires;
    skip.Text("value", "50");
    skip.points = board.skipPoints;
    ring.Text("value2", "spt_wheel_glow");
    // Frame 0 is the cold channel and frame 1 the burning one. The third names no sprite, so a
    // channel must end up with two frames.
    ring.actions2 = {"spt_channel_cold", "spt_channel_fire", "spt_no_such_frame"};
    bare.Text("value2", "spt_no_such_glow");
    bare.actions2 = {"spt_channel_cold"};
    f.File(set_fixtures::kBehaviorPath,
           set_fixtures::GateBehavior({"fire_wheel"}, {add, sounds, points, fire, skip, ring, bare}));
    f.game.path = set_fixtures::kScenePath;
    f.game.path_behavior = set_fixtures::kBehaviorPath;
    return f;
}

// Null once the game is closed or another type is running, so tests also compare the result with a
// pointer they hold before reading through it.
CChains* Chains(MiniGameHarness& harness) { return dynamic_cast<CChains*>(harness.game()); }

// Returns null if the game can't be made, which each caller asserts on. The game belongs to the
// harness, so the pointer must not be used after the harness or the game is gone.
CChains* MakeChains(MiniGameHarness& harness, const ChainsBoard& board, int frames = kChainsPastGate) {
    if (!harness.make(kChainsType, ChainsFixture(board))) return nullptr;
    harness.frames(frames);
    return Chains(harness);
}

// One state index per wheel in board order: 1 for unlit, 2 for lit by a fire that is through.
std::vector<int> ChainsWheelStates(CChains& game) {
    std::vector<int> states;
    for (const auto& wheel : game.wheels) states.push_back(wheel->object->GetStateIndex());
    return states;
}

// Clicks the wheel and lets its 50 ms turn and the check run.
void ChainsTurn(MiniGameHarness& harness, size_t wheel) {
    const engVector at = ChainsClickOn(kChainsPlaces[wheel]);
    harness.click(at.x, at.y);
    // The turn has to be over before returning, since a click made while a wheel turns is ignored
    // and the next ChainsTurn would be lost.
    harness.frames(6);
}

class FireChainsTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterFindObjectGame();
        RegisterMiniGameFramework();
        RegisterMiniGamesSetA();
    }
};

// Fire 0 enters wheel 0 at 777, passes by 777x1 to wheel 1 and leaves there by 0x777. Fire 1 looks
// for 877, which no connection has, so the count stays at one and the board is never solved under
// the test.
TEST_F(FireChainsTest, TheFireThroughTheFirstConnectionEntersWheelOneAndNoLongerAfterOneClick) {
    ChainsBoard board{{"ring", "ring"}, {"777x1|1x2", "0x777"}, {{0, 0}, {1, 1}}};
    MiniGameHarness harness;
    CChains* game = MakeChains(harness, board);
    ASSERT_NE(game, nullptr);
    ASSERT_EQ(game->wheels.size(), 2u);
    std::vector<int> visited;
    EXPECT_TRUE(game->TraceFire(CChains::kTraceStart, 0, 0, visited));
    EXPECT_EQ(visited, (std::vector<int>{CChains::kTraceStart, 0, 1}));
    EXPECT_EQ(ChainsWheelStates(*game), (std::vector<int>{2, 2}));
    EXPECT_EQ(game->firesThrough, 1);
    ChainsTurn(harness, 0);
    EXPECT_EQ(game->wheels[0]->channels[0].position, 1);
    // The trace adds to this list, so the wheels of the first run must go before the second.
    visited.clear();
    EXPECT_FALSE(game->TraceFire(CChains::kTraceStart, 0, 0, visited)) << "1x2 does not touch 777";
    EXPECT_EQ(ChainsWheelStates(*game), (std::vector<int>{1, 1}));
    EXPECT_EQ(game->firesThrough, 0);
    EXPECT_EQ(game->phase, CChains::kWaiting);
    // A reset brings the channel back to its start, and the fire through.
    game->Reset();
    harness.frames(2);
    // The reset works on the same game object; had it been replaced, the pointer used below would
    // be stale.
    ASSERT_EQ(Chains(harness), game);
    EXPECT_EQ(game->wheels[0]->channels[0].position, 0);
    EXPECT_EQ(game->firesThrough, 1);
    EXPECT_EQ(ChainsWheelStates(*game), (std::vector<int>{2, 2}));
}

// A wheel under the interface (here the right-hand menu, 900 to 1010 by 120 to 280) turns on a
// click like any other: the step asks only for a clicked wheel.
TEST_F(FireChainsTest, AWheelUnderTheInterfaceTurnsOnAClick) {
    ChainsBoard board{{"ring", "ring"}, {"777x1|1x2", "0x777"}, {{0, 0}, {1, 1}}};
    MiniGameHarness harness;
    CChains* game = MakeChains(harness, board);
    ASSERT_NE(game, nullptr);
    game->wheels[0]->object->SetPosition(950, 200);
    harness.frame();
    // Without this the test could pass with the wheel outside the menu and prove nothing.
    ASSERT_TRUE(game->IsPointOverInterface({950, 200}, false));
    harness.click(950, 200);
    EXPECT_EQ(game->phase, CChains::kTurning);
    // The position has already stepped while the wheel is still turning, so it belongs to the
    // start of the turn and not to its end.
    EXPECT_EQ(game->wheels[0]->channels[0].position, 1);
}

TEST_F(FireChainsTest, TracesEndAtTheirFiresOwnEndAndLightEveryWheelTheyCameFrom) {
    struct Case {
        const char* what;
        ChainsBoard board;
        bool through;
        std::vector<int> states;
    };
    // In the case with the dead end, wheel 0 leads to wheels 1 and 2. The branch through wheel 1
    // reaches wheel 3, whose 9x9 doesn't touch wheel 1, so it fails there; wheel 2 leads out to
    // 777. Wheel 1 is lit all the same, while wheel 3, never entered, stays at 1.
    const std::vector<Case> cases = {
        {"fire 1 reaches 877 = 777 + 100", {{"ring", "ring"}, {"877x1", "0x877"}, {{0, 1}}}, true, {2, 2}},
        {"fire 1 meeting 777 ends that branch", {{"ring", "ring"}, {"877x1", "0x777"}, {{0, 1}}}, false, {1, 1}},
        {"the first wheel must touch the fire's end", {{"ring", "ring"}, {"0x1", "0x777"}, {{0, 0}}}, false, {1, 1}},
        {"a dead end before the way through lights its wheels too",
         {{"ring:ring", "ring", "ring", "ring"}, {"777x1:777x2", "0x3", "0x777", "9x9"}, {{0, 0}}},
         true,
         {2, 2, 2, 1}},
        {"a fire starting at no wheel is not counted", {{"ring", "ring"}, {"777x1", "0x777"}, {{0, 0}, {5, 3}}}, true,
         {2, 2}},
        {"a group without its highlight makes no channel",
         {{"bare", "ring"}, {"777x1", "0x777"}, {{0, 0}}},
         false,
         {1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MiniGameHarness harness;
        // Two frames are enough, as the test calls the check itself and clicks nothing.
        CChains* game = MakeChains(harness, c.board, 2);
        ASSERT_NE(game, nullptr);
        EXPECT_EQ(game->CheckFires(), c.through);
        EXPECT_EQ(ChainsWheelStates(*game), c.states);
    }
}

TEST_F(FireChainsTest, TheSoundPlaysOnlyWhenMoreFiresAreThrough) {
    // Fire 0 is through at the start and breaks and comes back with wheel 0's turns; fire 1 never is.
    ChainsBoard board{{"ring", "ring"}, {"777x1|5x6", "0x777"}, {{0, 0}, {1, 1}}};
    MiniGameHarness harness;
    CChains* game = MakeChains(harness, board);
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(CountSound(harness, "fire_through"), 1) << "the set-up's check";
    // Wheel 0 goes from 777x1 to 5x6, so the count falls from 1 to 0, and a fall is silent.
    ChainsTurn(harness, 0);
    EXPECT_EQ(game->firesThrough, 0);
    // Wheel 1 has a single connection, so its turn leaves the channel as it was and only makes the
    // check run again, here with 0 before and after.
    ChainsTurn(harness, 1);
    EXPECT_EQ(CountSound(harness, "fire_through"), 1);
    // Back to 777x1: the count rises from 0 to 1, which is what plays the sound a second time.
    ChainsTurn(harness, 0);
    EXPECT_EQ(game->firesThrough, 1);
    EXPECT_EQ(CountSound(harness, "fire_through"), 2);
    ChainsTurn(harness, 1);
    EXPECT_EQ(CountSound(harness, "fire_through"), 2) << "as many as before";
    EXPECT_FALSE(game->finalMoved);
}

TEST_F(FireChainsTest, ChannelsLeadingBackAndForthEndTheTrace) {
    struct Case {
        const char* what;
        ChainsBoard board;
        bool through;
    };
    // A connection can be followed from either end. In the first case the fire goes 0, 1, 2 and
    // back to 1, then takes 0x2 backwards to wheel 0 and 777x1 backwards to 777, so leaving by the
    // end it came in at counts as through.
    const std::vector<Case> cases = {
        // Wheel 1's first channel and wheel 2's lead into each other; once that branch fails the
        // fire finds its way back through wheel 1's second channel.
        {"two wheels back and forth", {{"ring", "ring:ring", "ring"}, {"777x1", "2x2:0x2", "1x1"}, {{0, 0}}}, true},
        // From wheel 1 the fire runs round wheels 1, 2 and 3, never back to wheel 0.
        {"three wheels in a ring",
         {{"ring", "ring:ring", "ring", "ring"}, {"777x1", "0x2:3x2", "1x3", "2x1"}, {{0, 0}}},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MiniGameHarness harness;
        CChains* game = MakeChains(harness, c.board, 2);
        ASSERT_NE(game, nullptr);
        std::vector<int> visited;
        EXPECT_EQ(game->TraceFire(CChains::kTraceStart, 0, 0, visited), c.through);
        // A loose limit that leaves room for wheels entered more than once, but fails a trace that
        // keeps going round.
        EXPECT_LE(visited.size(), 16u);
        EXPECT_EQ(game->CheckFires(), c.through);
    }
}

// Wheel 0 starts at 3 with two connections, and 3 modulo 2 is 1, the 777x1 that lets the fire in;
// at position 0 its 1x2 would not touch 777. Wheel 1's start of -1 becomes 0 and doesn't wrap to
// the last connection.
TEST_F(FireChainsTest, StartPositionsCountRoundTheConnectionsAndAChannelWithoutAnyStaysPut) {
    ChainsBoard board{{"ring:ring", "ring"}, {"1x2|777x1:", "0x777|3x4|5x6"}, {{0, 0}}, {{3, 90}, {-1, 0}}};
    MiniGameHarness harness;
    CChains* game = MakeChains(harness, board);
    ASSERT_NE(game, nullptr);
    ASSERT_EQ(game->wheels[0]->channels.size(), 2u);
    EXPECT_EQ(game->wheels[0]->channels[0].position, 1) << "3 of 2 connections";
    EXPECT_TRUE(game->wheels[0]->channels[1].connections.empty());
    EXPECT_EQ(game->wheels[1]->channels[0].position, 0) << "a start below 0 counts as 0";
    EXPECT_NEAR(game->wheels[0]->object->GetRotation(), 3.1415927f / 2, 1e-4f);
    EXPECT_EQ(ChainsWheelStates(*game), (std::vector<int>{2, 2}));
    // The first channel steps from 1 past its last connection to 0. The second has no connections
    // to count round, so it must stay at 0.
    CChains::AdvanceLinks(*game->wheels[0]);
    EXPECT_EQ(game->wheels[0]->channels[0].position, 0);
    EXPECT_EQ(game->wheels[0]->channels[1].position, 0);
}

TEST_F(FireChainsTest, TwoTurnsLeadBothFiresThroughAndMoveTheFinalObjectWhileAWrongTurnDoesNot) {
    MiniGameHarness harness;
    ASSERT_NE(harness.make(kChainsType, *FindContractFixture(kChainsType)), nullptr);
    harness.frames(kChainsPastGate);
    CChains* game = Chains(harness);
    ASSERT_NE(game, nullptr);
    ASSERT_EQ(game->wheels.size(), 2u);
    CWorldObject* first = game->wheels[0]->object;
    const float rotation = first->GetRotation();
    harness.click(380, 330);
    EXPECT_EQ(game->phase, CChains::kTurning);
    // A click during the turn does nothing.
    harness.click(560, 330);
    EXPECT_EQ(game->wheels[1]->channels[1].position, 0);
    // Enough frames to finish the turn, after which the game takes clicks again.
    harness.frames(4);
    EXPECT_EQ(game->phase, CChains::kWaiting);
    EXPECT_NEAR(first->GetRotation() - rotation, 3.1415927f / 2, 1e-3f);
    EXPECT_EQ(game->firesThrough, 1);
    // Wheel 0 again breaks fire 0: no solve.
    harness.click(380, 330);
    harness.frames(6);
    EXPECT_EQ(game->firesThrough, 0);
    EXPECT_EQ(game->finalObject->GetStateIndex(), 0);
    // The third click on wheel 0 undoes the second and leads fire 0 through again, so that wheel
    // 1's turn only has to add fire 1.
    harness.click(380, 330);
    harness.frames(6);
    harness.click(560, 330);
    // Stops at the solving frame, before the Behavior can close the game. The pointer is compared
    // first, so the phase is never read from a game that is gone.
    for (int i = 0; i < 10 && Chains(harness) == game && game->phase != CChains::kSolved; ++i) harness.frame();
    ASSERT_EQ(Chains(harness), game);
    EXPECT_EQ(game->phase, CChains::kSolved);
    EXPECT_EQ(game->finalObject->GetStateIndex(), 1);
    EXPECT_FALSE(game->solved) << "the Behavior's conditions end the game";
    EXPECT_EQ(RawStateText(game->SaveState().value_or("")), kEmptyPointsText);
    EXPECT_GE(FramesUntilClosed(harness), 0);
}

TEST_F(FireChainsTest, TheSkipClicksItsPointsAndEndsSolvedWhateverTheFiresShow) {
    for (const bool onTheWheels : {true, false}) {
        SCOPED_TRACE(onTheWheels);
        ChainsBoard board{{"ring", "ring:ring"}, {"5x6|777x1", "0x777:5x6|877x877"}, {{0, 0}, {1, 1}}};
        // The first set clicks wheels 0 and 1 once each, which gives 777x1, 0x777 and 877x877 and
        // leads both fires through. The second set hits no wheel, so the fires stay broken, yet
        // the skip must still end the game.
        board.skipPoints = onTheWheels ? std::vector<engVector>{{372, 332}, {492, 332}}
                                       : std::vector<engVector>{{10, 10}, {20, 20}, {30, 30}};
        MiniGameHarness harness;
        CChains* game = MakeChains(harness, board, 3);
        ASSERT_NE(game, nullptr);
        EXPECT_GE(harness.skip(), 0);
        EXPECT_EQ(Chains(harness), nullptr);
    }
}

TEST_F(FireChainsTest, TheShownFramesAreDrawnTurnedWithTheirWheelAndTheHighlightUnderThePointer) {
    // Fire 1 is through from the start: both channels show frame 1.
    ChainsBoard board{{"ring", "ring"}, {"877x1", "0x877|5x6"}, {{0, 1}, {1, 2}}};
    MiniGameHarness harness;
    CChains* game = MakeChains(harness, board);
    ASSERT_NE(game, nullptr);
    // Away from all wheels, so that no highlight is drawn for the first counts.
    harness.move(10, 10);
    Sprite* fire = game->wheels[0]->channels[0].frames[1];
    Sprite* glow = game->wheels[0]->highlight;
    ASSERT_EQ(game->wheels[0]->channels[0].frames.size(), 2u) << "the missing frame sprite is left out";
    // Counts the sprite's quads by their extents, to within a pixel. The size also tells the
    // direction: a 64 x 8 channel turned a quarter measures 8 x 64.
    auto count = [&harness](Sprite* sprite, float w, float h) {
        const std::vector<engVector> quads = SpriteQuadExtents(harness, sprite);
        return std::count_if(quads.begin(), quads.end(), [w, h](const engVector& q) {
            return std::fabs(q.x - w) < 1.0f && std::fabs(q.y - h) < 1.0f;
        });
    };
    EXPECT_EQ(count(fire, 64, 8), 2);
    EXPECT_EQ(count(glow, 64, 64), 0);
    harness.move(ChainsClickOn(kChainsPlaces[1]).x, ChainsClickOn(kChainsPlaces[1]).y);
    EXPECT_EQ(count(glow, 64, 64), 1);
    // The highlight and the frames in white at the game's alpha.
    const float alphaWas = static_cast<float>(game->GetGameAlpha());
    // 128 is 0x80, the top byte of the vertex colour 0x80FFFFFF expected below. The pointer still
    // rests on wheel 1, so its highlight is among the draws.
    game->SetGameAlpha(128);
    int glowQuads = 0;
    for (const RecordedDraw& draw : harness.drawn([&] { game->RenderInterface(); })) {
        if (draw.call.handle != glow->GetTexture() && draw.call.handle != fire->GetTexture()) continue;
        glowQuads += draw.call.handle == glow->GetTexture();
        for (const Vertex& v : draw.vertices) EXPECT_EQ(v.col, 0x80FFFFFFu);
    }
    // The colour loop would pass with nothing to look at; this makes sure the highlight was really
    // drawn.
    EXPECT_GT(glowQuads, 0);
    game->SetGameAlpha(alphaWas);
    // Wheel 1 turned a quarter: its channel stands upright and no longer carries the fire, which
    // still runs through wheel 0's channel on its way to nothing.
    ChainsTurn(harness, 1);
    Sprite* cold = game->wheels[1]->channels[0].frames[0];
    EXPECT_EQ(count(fire, 64, 8), 1);
    EXPECT_EQ(count(cold, 8, 64), 1);
    EXPECT_EQ(count(cold, 64, 8), 0);
}

}  // namespace
