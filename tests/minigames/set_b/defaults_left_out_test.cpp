// Set B's games whose data gives a move time, played without it: the move then takes 1000 ms
// (59 to 63 frames of 16 or 17 ms), where the fixture's own time makes it a few frames.
#include <gtest/gtest.h>

#include <string>

#include "game/FindObject.h"
#include "game/minigames/MiniGameFramework.h"
#include "minigames/set_b/MiniGamesSetB.h"
#include "tests/minigames/harness/ContractFixtures.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/harness/SetTestSupport.h"

namespace {

TEST(SetBDefaultsLeftOut, AMoveWithoutItsTimeTakesASecond) {
    RegisterFindObjectGame();
    RegisterMiniGameFramework();
    RegisterMiniGamesSetB();
    const std::string add = "<name>AddParams</name>";
    const MoveTimeLeftOut cases[] = {
        {515, "good guy", add + "<value>100</value>", add},
        {508, "one king", add + "<value>100</value>", add},
        {360, "chess", add + "<value>100</value>", add},
        {526, "paused movie", add + "<value>finger</value><value2>100</value2>", add + "<value>finger</value>"},
    };
    for (const MoveTimeLeftOut& c : cases) ExpectTheMoveTakesASecondWithoutItsTime(c);
}

}  // namespace
