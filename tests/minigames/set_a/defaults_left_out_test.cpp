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

TEST(SetADefaultsLeftOut, AMoveWithoutItsTimeTakesASecond) {
    RegisterFindObjectGame();
    RegisterMiniGameFramework();
    RegisterMiniGamesSetA();
    const std::string add = "<name>AddParams</name>";
    const MoveTimeLeftOut cases[] = {
        {522, "trains' switches", add + "<value>2</value><value3>100</value3>", add + "<value>2</value>"},
        {530, "fire wheels", add + "<value3>50</value3>", add},
        {538, "painted path", "<value6>100</value6><value7>100</value7>", ""},
    };
    for (const MoveTimeLeftOut& c : cases) ExpectTheMoveTakesASecondWithoutItsTime(c);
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

// The scale's pans without their speed slide at 3 (999 units a second): the first frame of a slide
// moves a pan 16.65 units, where a speed of 1 moves it 5.55.
TEST(SetADefaultsLeftOut, ThePansWithoutTheirSpeedSlideAtThree) {
    RegisterFindObjectGame();
    RegisterMiniGameFramework();
    RegisterMiniGamesSetA();
    struct Case {
        const char* speed;  // "" leaves it out, as the fixture does
        float step;
    };
    for (const Case& c : {Case{"", 333.0f * 3 / 60}, Case{"1", 333.0f / 60}}) {
        SCOPED_TRACE(c.speed);
        // A swing of 120 rather than 40: the pan's slide outlasts a frame at either speed.
        MiniGameFixture fixture = *FindContractFixture(531);
        ASSERT_TRUE(LeaveOutOfBehavior(fixture, "<value3>40</value3>",
                                       std::string("<value3>120</value3>") +
                                           (*c.speed ? std::string("<value4>") + c.speed + "</value4>" : "")));
        MiniGameHarness harness;
        ASSERT_TRUE(harness.make(531, fixture));
        harness.frames(60);
        auto* game = dynamic_cast<PuzzleBase*>(harness.game());
        ASSERT_NE(game, nullptr);
        CWorldObject* pan = game->FindObject("pan_l");
        harness.click(415, 465);  // w_c taken up
        harness.frames(3);
        // Put on the left pan: 3 against 1, the left pan sinks 40 units.
        float before = pan->GetPosition()->y;
        PressFrame(harness, pan->GetPosition()->x + 50, before + 11);
        float first = 0;
        for (int frame = 0; frame < 10 && first == 0; ++frame) {
            const float now = pan->GetPosition()->y;
            first = now - before;
            before = now;
            harness.frame();
        }
        EXPECT_NEAR(first, c.step, 0.05f);
    }
}

}  // namespace
