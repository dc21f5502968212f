// The steam network (179) on the harness: a valve cycles its positions and turns by them, a click
// carries the pressure on and the goal's exact pressure solves; the fork's halves (with a closed,
// a vented and a single output), a change node's factor meeting the goal exactly and missing it by a
// hair, the one-click valve that locks, the gauge's turn, a loop in the network that ends (mended),
// the golden text, the restore that rebuilds the network, the reset and the steam of a vented faucet.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/MediaServices.h"
#include "engine/gfx/RecordingDevice.h"
#include "minigames/set_h/SteamControl1.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "tests/minigames/harness/StateTexts.h"
#include "tests/minigames/harness/fixtures/SetHFlowFixtures.h"
#include "tests/minigames/set_h/SetHGameTest.h"
#include "tests/support/FakeMedia.h"

namespace {

using SteamLayout = steam_control1_fixture::Layout;
using SteamNode = steam_control1_fixture::Node;
constexpr int kSteamType = 179;
// The tests state turns in degrees while m_fAngle holds radians, so expected angles are multiplied
// by this.
constexpr float kSteamDegree = 3.1415927f / 180.0f;

class SteamControl1Test : public SetHGameTest<CSteamControl_1, kSteamType> {
protected:
    // Builds a new game from the layout. Its result goes into ASSERT_TRUE because the helpers
    // below dereference game unchecked.
    CSteamControl_1* Make(const SteamLayout& layout = {}) { return MakeGame(steam_control1_fixture::Fixture(layout)); }
    // Takes layout coordinates and converts them to the screen position the harness clicks. The
    // default is the place of valve 10 in these layouts.
    void ClickValve(const engVector& at = {100, 100}) {
        const engVector screen = steam_control1_fixture::OnScreen(at);
        harness->click(screen.x, screen.y);
    }
    // The id must belong to a node of the current layout, since the found node is used without a
    // null test.
    float PressureAt(int id) { return game->FindPoint(id)->GetPressure(); }
    TSpriteStates& ById(int id) { return *game->GetSpriteById(id); }
};

// Builds the expected state text: one vector for each pair, the brush as its first number and the
// used flag as its second, with the count in "size".
std::string SteamText(const std::vector<std::pair<int, int>>& entries) {
    std::string text = "<Serialize><eng_vec_array size=\"" + std::to_string(entries.size()) + "\">";
    for (const auto& [brush, used] : entries) text += PointXml(std::to_string(brush), std::to_string(used));
    return text + "</eng_vec_array></Serialize>";
}

// The valve starts at position 2 (closed), goes to 3 (vented) and wraps to 1 (open). The state is
// read straight after the clicks, so the network must be recomputed inside the click, not on the
// next frame.
TEST_F(SteamControl1Test, AValveCyclesItsPositionsAndTheGoalsExactPressureSolvesAfterTheClick) {
    ASSERT_TRUE(Make());
    EXPECT_TRUE(DrawnQuadAt(harness->drawn([&] { game->Render(); }), 440, 296, 480, 304)) << "the needle upright at 0";
    EXPECT_NEAR(ById(10).m_fAngle, 90 * kSteamDegree, 1e-5) << "position 2 adds the second offset";
    EXPECT_FLOAT_EQ(PressureAt(3), 0.0f) << "the faucet closed";
    ClickValve();
    EXPECT_EQ(ById(10).brush, 3);
    EXPECT_NEAR(ById(10).m_fAngle, 180 * kSteamDegree, 1e-5);
    EXPECT_EQ(game->FindPoint(2)->state, CSteamControl_1::kVented);
    EXPECT_FLOAT_EQ(PressureAt(3), 0.0f) << "a vented faucet passes nothing";
    EXPECT_EQ(game->m_iState, CSteamControl_1::kPlaying);
    EXPECT_EQ(CountSound(*harness, "sc1_turn"), 1);
    ClickValve();
    EXPECT_EQ(ById(10).brush, 1) << "after the last position the first";
    EXPECT_FLOAT_EQ(PressureAt(3), 1.0f);
    EXPECT_EQ(game->m_iState, CSteamControl_1::kSolved);
    // The gauge of "max_height" 2 at pressure 1: 135 degrees.
    EXPECT_NEAR(ById(20).m_fAngle, 135 * kSteamDegree, 1e-5);
    // The rectangle that held the needle at pressure 0 no longer matches, so the turn reaches the
    // drawing and not just the stored angle.
    EXPECT_FALSE(DrawnQuadAt(harness->drawn([&] { game->Render(); }), 440, 296, 480, 304)) << "the needle turned";
    // The solved state is set by the click, but completion is looked for after a frame has run.
    harness->frames(1);
    EXPECT_TRUE(Completed());
}

// The source's 1 enters fork 4, which feeds faucets 2 and 5 and through them the ends 3 and 6.
TEST_F(SteamControl1Test, AForkPassesHalfToEachOutputAndAllWhenAnOutputIsAClosedFaucet) {
    struct Case {
        const char* what;
        int second;          // the second faucet's valve position (0: no second output)
        float first, other;  // the pressures at the two ends
    };
    // The half is fixed rather than a division by the number of outputs: a single output still
    // gets 0.5. A closed faucet hands its share to the other output, while a vented one keeps
    // taking its half and passes 0 on.
    const std::vector<Case> cases = {
        {"both open", 1, 0.5f, 0.5f},
        {"the other closed", 2, 1.0f, 0.0f},
        {"the other vented", 3, 0.5f, 0.0f},
        {"one output only", 0, 0.5f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SteamLayout fork;
        // Nodes 5 and 6 stay in the list even when the fork has one output, because PressureAt(6)
        // needs the node to exist. Nothing feeds them then, so the pressure there is 0.
        fork.nodes = {{1, 500, {20, 40}, {4}},
                      {4, 501, {60, 40}, c.second ? std::vector<int>{2, 5} : std::vector<int>{2}},
                      {2, 502, {100, 40}, {3}, 10},
                      {3, 504, {160, 40}},
                      {5, 502, {100, 160}, {6}, 11},
                      {6, 504, {160, 160}}};
        fork.valves = {{10, {100, 100}, 1}, {11, {220, 100}, c.second ? c.second : 2}};
        ASSERT_TRUE(Make(fork));
        EXPECT_FLOAT_EQ(PressureAt(3), c.first);
        EXPECT_FLOAT_EQ(PressureAt(6), c.other);
    }
}

TEST_F(SteamControl1Test, AForkAndAFactorOfTwoMeetTheGoalExactlyAndAHairOffDoesNot) {
    for (const float factor : {2.0f, 2.0001f}) {
        SCOPED_TRACE(factor);
        SteamLayout change;
        change.nodes = {{1, 500, {20, 40}, {4}}, {4, 501, {60, 40}, {7}}, {7, 503, {100, 40}, {3}, 0, 0, factor, 1},
                        {3, 504, {160, 40}, {}, 1, 1.0f}};
        ASSERT_TRUE(Make(change));
        EXPECT_EQ(game->m_iState, CSteamControl_1::kPlaying) << "the start's goal waits for a click";
        // Runs the evaluation directly, since this layout's path has no faucet whose valve could
        // be clicked to trigger it.
        game->UpdateNetwork();
        EXPECT_EQ(game->m_iState == CSteamControl_1::kSolved, factor == 2.0f);
    }
    // An end node switches its change node on exactly while it gets its pressure.
    SteamLayout switching;
    // End 3 names change node 7 in its last value. Node 7 is also fed by the source, but starts
    // inactive because faucet 2 is closed and the end gets 0 instead of 1.
    switching.nodes = {{1, 500, {20, 40}, {2, 7}}, {2, 502, {100, 40}, {3}, 10}, {3, 504, {160, 40}, {}, 0, 1.0f, 0, 0, 0, 7},
                       {7, 503, {60, 100}, {}, 0, 0, 3}};
    switching.valves = {{10, {100, 100}, 2}};
    ASSERT_TRUE(Make(switching));
    EXPECT_FALSE(game->FindPoint(7)->active);
    // The first click goes from position 2 to 3, vented, which still passes nothing; the second
    // wraps to 1.
    ClickValve();
    ClickValve();  // open: the end gets 1
    EXPECT_TRUE(game->FindPoint(7)->active);
}

TEST_F(SteamControl1Test, AOneClickValveLocksAGaugeOfNoFullPressureStaysAndALoopEnds) {
    SteamLayout once;
    // The last value makes this a one-click valve: its click from 2 to 3 is also its last.
    once.valves = {{10, {100, 100}, 2, 3, true}};
    ASSERT_TRUE(Make(once));
    ClickValve();
    EXPECT_EQ(ById(10).brush, 3);
    ClickValve();
    EXPECT_EQ(ById(10).brush, 3) << "a used one-click valve takes no click";
    EXPECT_EQ(game->FindSteamSpriteAt(steam_control1_fixture::OnScreen({100, 100})), nullptr) << "nor the pointer";
    // The valve is the fourth entry, with brush 3 and the used flag 1. Without that flag a
    // restored valve could be turned again.
    EXPECT_EQ(RawStateText(*game->SaveState()), SteamText({{0, 0}, {0, 0}, {0, 0}, {3, 1}, {0, 0}}));
    const MiniGameTexts saved = harness->save();
    // The restore hands back the game to use from here on, so the pointer is replaced before the
    // helpers run again.
    game = dynamic_cast<CSteamControl_1*>(harness->restore(saved));
    ASSERT_TRUE(game);
    harness->frames(2);
    ClickValve();
    EXPECT_EQ(ById(10).brush, 3) << "a restored state keeps it locked";
    EXPECT_EQ(harness->save(), saved);

    SteamLayout flat;
    // Two clicks open the faucet and bring pressure 1 to a gauge whose full pressure is 0; the
    // needle must keep its angle of 0.
    flat.gaugeFull = 0;
    ASSERT_TRUE(Make(flat));
    ClickValve();
    ClickValve();
    EXPECT_FLOAT_EQ(ById(20).m_fAngle, 0.0f) << "no division by a full pressure of 0";

    // The data closes a loop: fork 4 feeds fork 8, which feeds fork 4 again.
    SteamLayout loop;
    loop.nodes = {{1, 500, {20, 40}, {4}}, {4, 501, {60, 40}, {3, 8}}, {8, 501, {60, 100}, {4}}, {3, 504, {160, 40}}};
    loop.valves = {};
    ASSERT_TRUE(Make(loop));
    // A second evaluation after the one made at the start. The pressure coming back through fork 8
    // adds nothing, so end 3 keeps its half, and the log must still hold a single line.
    game->UpdateNetwork();
    EXPECT_FLOAT_EQ(PressureAt(3), 0.5f);
    int lines = 0;
    // Each comparison yields 0 or 1, so the sum counts the matching lines.
    for (const std::string& line : harness->log()) lines += line.find("loop through node 4") != std::string::npos;
    EXPECT_EQ(lines, 1) << "one log line";
}

TEST_F(SteamControl1Test, ARestoreRebuildsTheNetworkTheResetGoesBackAndAVentedFaucetSteams) {
    ASSERT_TRUE(Make());
    // The fourth entry sets the valve to brush 1. Unlike a fresh start, a restore tests the goal
    // itself and needs no click.
    EXPECT_TRUE(game->LoadState(SteamText({{1, 0}, {1, 0}, {1, 0}, {1, 0}}).c_str()));
    EXPECT_FLOAT_EQ(PressureAt(3), 1.0f) << "the restored open valve";
    EXPECT_EQ(game->m_iState, CSteamControl_1::kSolved) << "a restored solved setting";
    // The cast gives the list one element type; a bare nullptr beside string literals would not
    // compile here.
    for (const char* bad : {static_cast<const char*>(nullptr), "", "garbage"}) EXPECT_FALSE(game->LoadState(bad));

    ASSERT_TRUE(Make());
    ClickValve();  // vented
    harness->frames(1);
    const int steam = ById(2).particleFxEmitter;
    // A negative emitter means no steam. This has to stop the test, as the value indexes the
    // fake's lists below.
    ASSERT_GE(steam, 0) << "a vented faucet shows its steam";
    auto& particles = *dynamic_cast<FakeParticles*>(GetMediaServices().particles);
    EXPECT_EQ(particles.positions[steam], (engVector{100, 60}));
    EXPECT_FLOAT_EQ(particles.directions[steam], 90.0f);
    // Forgets what earlier frames rendered, so the list afterwards holds the emitters of this one
    // Render call.
    particles.rendered.clear();
    harness->drawn([&] { game->Render(); });
    EXPECT_EQ(particles.rendered, (std::vector<int>{steam}));

    game->Reset();
    EXPECT_EQ(ById(10).brush, 2);
    EXPECT_NEAR(ById(10).m_fAngle, 90 * kSteamDegree, 1e-5);
    EXPECT_EQ(game->FindPoint(2)->state, CSteamControl_1::kClosed);
    EXPECT_EQ(game->m_iState, CSteamControl_1::kPlaying);
    // Frames run after the reset to show that the closed faucet does not start its steam again.
    harness->frames(2);
    EXPECT_LT(ById(2).particleFxEmitter, 0) << "the steam stops with the freed network";
    EXPECT_GE(harness->skip(), 0);
    EXPECT_GE(FramesUntilClosed(*harness), 0);
}

}  // namespace
