// Set A's games whose data gives a move time, played without it: the move then takes 1000 ms
// (59 to 63 frames of 16 or 17 ms), where the fixture's own time makes it a few frames.
#include <gtest/gtest.h>

#include <string>

#include "game/FindObject.h"
#include "game/minigames/MiniGameFramework.h"
#include "minigames/set_a/MiniGamesSetA.h"
#include "tests/minigames/harness/ContractFixtures.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/harness/SetTestSupport.h"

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

}  // namespace
