// The harness itself: a click is a down edge and an up edge on consecutive frames, a frame moves
// the games' clock by 16 or 17 ms (1000 ms a second), and two runs with one seed draw the same while
// another seed draws otherwise; input, time and drawing are seen by a game played through the flow.
// A play started over while a game runs begins from an empty saved game.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "app/GameClassSets.h"
#include "core/CoreEngine.h"
#include "core/DebugDraw.h"
#include "engine/system/Engine.h"
#include "flow/GameFactory.h"
#include "game/LocationHost.h"
#include "game/minigames/PuzzleBase.h"
#include "tests/minigames/harness/ContractFixtures.h"
#include "tests/minigames/harness/MiniGameHarness.h"

namespace {

constexpr int kLeftButton = 1;

// What a game saw in each of its frames.
struct SeenFrame {
    bool down = false, up = false;
    uint32_t ms = 0;
};
std::vector<SeenFrame>& Seen() {
    static std::vector<SeenFrame> frames;
    return frames;
}

// A first-family game that notes its input and clock each frame and draws a mark where the
// engine's random numbers put it.
struct WatchingPuzzle : PuzzleBase {
    void Update(float dt) override {
        LocationHost& host = GetLocationHost();
        Seen().push_back({host.KeyWentDown(kLeftButton), host.KeyWentUp(kLeftButton), CoreMilliseconds()});
        PuzzleBase::Update(dt);
    }
    void Render() override {
        PuzzleBase::Render();
        Engine* engine = GetCoreEngine();
        RenderFilledCircle(engine->Random_Float(300, 700), engine->Random_Float(200, 600), 4, 0xFFFF00FF, 6);
    }
};

class HarnessTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterGameClassSets();
        row = SpareGameTypeRow();
        ASSERT_NE(row, nullptr);
        RegisterGameClassOf<WatchingPuzzle>(row->className);
        Seen().clear();
    }
    void TearDown() override {
        if (row) UnregisterGameClass(row->className);
        RegisterGameClassSets();  // a lent row's own class comes back
    }
    CBaseGame* Make(MiniGameHarness& harness) { return harness.make(row->type, *FindContractFixture(300)); }

    const GameTypeRow* row = nullptr;
};

TEST_F(HarnessTest, AClickIsADownEdgeThenAnUpEdgeOnTheNextFrame) {
    MiniGameHarness harness;
    ASSERT_NE(Make(harness), nullptr);
    harness.frames(2);
    Seen().clear();
    harness.click(342, 454);
    harness.frame();
    ASSERT_EQ(Seen().size(), 3u);
    EXPECT_TRUE(Seen()[0].down);
    EXPECT_FALSE(Seen()[0].up);
    EXPECT_FALSE(Seen()[1].down);
    EXPECT_TRUE(Seen()[1].up);
    EXPECT_FALSE(Seen()[2].down || Seen()[2].up) << "the edges last one frame";

    // A drag holds the button through its moves: one down edge at its start, one up edge at its end.
    Seen().clear();
    harness.drag({342, 454}, {500, 300}, 3);
    ASSERT_EQ(Seen().size(), 5u);
    int downs = 0, ups = 0;
    for (const SeenFrame& frame : Seen()) {
        downs += frame.down;
        ups += frame.up;
    }
    EXPECT_TRUE(Seen().front().down);
    EXPECT_TRUE(Seen().back().up);
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(ups, 1);
}

TEST_F(HarnessTest, EachFrameMovesTheGamesClockBy16Or17MillisecondsAndASecondBy1000) {
    MiniGameHarness harness;
    ASSERT_NE(Make(harness), nullptr);
    harness.frame();
    Seen().clear();
    const uint32_t start = harness.milliseconds();
    harness.frames(60);
    ASSERT_EQ(Seen().size(), 60u);
    uint32_t before = start;
    for (const SeenFrame& frame : Seen()) {
        const uint32_t step = frame.ms - before;
        EXPECT_TRUE(step == 16 || step == 17) << step;
        before = frame.ms;
    }
    EXPECT_EQ(harness.milliseconds() - start, 1000u);
}

// What the device recorded, without the device's own texture numbers.
std::vector<std::string> DrawDigest(const std::vector<RecordedDraw>& draws) {
    std::vector<std::string> digest;
    for (const RecordedDraw& draw : draws) {
        std::string line = std::to_string(draw.call.prim) + "/" + std::to_string(draw.call.count) + "/" +
                           std::to_string(draw.call.blend);
        for (const Vertex& v : draw.vertices)
            line += " " + std::to_string(v.x) + "," + std::to_string(v.y) + "," + std::to_string(v.col);
        digest.push_back(line);
    }
    return digest;
}

std::vector<std::string> DrawsOfARun(uint32_t seed, const GameTypeRow& row) {
    MiniGameHarness harness(seed);
    harness.make(row.type, *FindContractFixture(300));
    harness.click(342, 454);
    harness.frames(5);
    return DrawDigest(harness.draws());
}

TEST_F(HarnessTest, TwoRunsWithOneSeedRecordTheSameDraws) {
    const std::vector<std::string> first = DrawsOfARun(7, *row);
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(DrawsOfARun(7, *row), first);
    EXPECT_NE(DrawsOfARun(8, *row), first) << "the seed reaches the engine's random numbers";
}

// A play of the fixture, with or without its clicks, saved.
MiniGameTexts PlayedAndSaved(MiniGameHarness& harness, int type, const MiniGameFixture& fixture, bool click) {
    if (!harness.make(type, fixture)) return {};
    harness.frames(45);  // past the first family's input gate
    if (click)
        for (const engVector& at : fixture.clicks) harness.click(at.x, at.y);
    harness.frames(10);
    return harness.save();
}

TEST(HarnessStartOver, APlayStartedOverWhileAGameRunsBeginsFromAnEmptySavedGame) {
    RegisterGameClassSets();
    int tried = 0;
    for (const auto& [type, fixture] : ContractFixtures()) {
        if (fixture.clicks.empty()) continue;
        MiniGameHarness harness;
        const MiniGameTexts fresh = PlayedAndSaved(harness, type, fixture, false);
        harness.startOver();
        if (PlayedAndSaved(harness, type, fixture, true) == fresh) continue;  // the clicks changed nothing kept
        // The release at the next make stores the clicked game's progress: it must not reach the new play.
        harness.startOver();
        EXPECT_EQ(PlayedAndSaved(harness, type, fixture, false), fresh) << "type " << type;
        if (++tried == 2) return;
    }
    FAIL() << "no fixture whose clicks change what it saves";
}

}  // namespace
