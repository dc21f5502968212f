// Set A's games whose data gives a move time, played without it: the move then takes 1000 ms
// (59 to 63 frames of 16 or 17 ms), where the fixture's own time makes it a few frames.
#include <gtest/gtest.h>

#include <string>

#include "game/FindObject.h"
#include "game/minigames/MiniGameFramework.h"
#include "game/minigames/PuzzleBase.h"
#include "minigames/set_a/MiniGamesSetA.h"
#include "tests/minigames/harness/ContractFixtures.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "world/WorldObject.h"

namespace {

struct SetADefaultCase {
    int type;
    const char* game;
    std::string given, kept;  // the fixture's text and the same without the time
};

TEST(SetADefaultsLeftOut, AMoveWithoutItsTimeTakesASecond) {
    RegisterFindObjectGame();
    RegisterMiniGameFramework();
    RegisterMiniGamesSetA();
    const std::string add = "<name>AddParams</name>";
    const SetADefaultCase cases[] = {
        {522, "trains' switches", add + "<value>2</value><value3>100</value3>", add + "<value>2</value>"},
        {530, "fire wheels", add + "<value3>50</value3>", add},
        {538, "painted path", "<value6>100</value6><value7>100</value7>", ""},
    };
    for (const SetADefaultCase& c : cases) {
        SCOPED_TRACE(c.game);
        MiniGameFixture fixture = *FindContractFixture(c.type);
        {
            MiniGameHarness harness;
            const int given = FixtureMotionFrames(harness, c.type, fixture);
            EXPECT_GT(given, 0) << "the fixture's click moves something";
            EXPECT_LT(given, 20) << "with the fixture's own time";
        }
        ASSERT_TRUE(LeaveOutOfBehavior(fixture, c.given, c.kept));
        MiniGameHarness harness;
        const int frames = FixtureMotionFrames(harness, c.type, fixture);
        EXPECT_GE(frames, 58);
        EXPECT_LE(frames, 65);
    }
}

// The painted path without the pawn's reach: 100 units, the cell exactly 100 away taken and one
// half a unit farther refused.
TEST(SetADefaultsLeftOut, APawnWithoutItsReachStepsExactlyOneHundredUnits) {
    RegisterFindObjectGame();
    RegisterMiniGameFramework();
    RegisterMiniGamesSetA();
    struct Case {
        const char* cellAt;  // the second cell's x
        bool steps;
    };
    for (const Case& c : {Case{"400", true}, Case{"400.5", false}}) {
        SCOPED_TRACE(c.cellAt);
        MiniGameFixture fixture = *FindContractFixture(538);
        ASSERT_TRUE(LeaveOutOfBehavior(fixture, "<name>PlayerParam</name><value>100</value>", "<name>PlayerParam</name>"));
        ASSERT_TRUE(LeaveOutOfBehavior(fixture, "<point><x>400</x><y>300</y></point>",
                                       std::string("<point><x>") + c.cellAt + "</x><y>300</y></point>"));
        MiniGameHarness harness;
        ASSERT_TRUE(harness.make(538, fixture));
        harness.frames(60);
        auto* game = dynamic_cast<PuzzleBase*>(harness.game());
        ASSERT_NE(game, nullptr);
        harness.click(310, 310);
        harness.frames(5);
        harness.click(435, 335);
        harness.frames(20);
        const engVector at = *game->FindObject("pawn_a")->GetPosition();
        EXPECT_EQ(at.x, c.steps ? std::stof(c.cellAt) : 300.0f);
        EXPECT_EQ(at.y, 300.0f);
    }
}

}  // namespace
