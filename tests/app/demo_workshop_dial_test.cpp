// The real program on the demo data, headless: in the workshop, token 7 opens the dial lock. The
// needle points up at the first of four dark lamps; a press of the button turns it 90 degrees to
// the right lamp, which lights: the lock opens and the window closes, and a second start on the
// same player data finds token 7 done, opening nothing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/DemoAttic.h"
#include "tests/support/DemoSavedGame.h"
#include "tests/support/DemoScreenshot.h"

namespace {

// "Play" (frame 70), token 7 at (580, 560); the button (64 x 48) at (480, 470), a turn of 400 ms.
// The lamps' middles: up (512, 210), right (622, 320), down (512, 430), left (402, 320).
const std::vector<std::string> kDialPlay = DemoEvents({"70:click:512,322", "190:click:600,584", "300:click:512,494"});
constexpr int kDialLampX[] = {512, 622, 512, 402}, kDialLampY[] = {210, 320, 430, 320};

bool DialLampLit(const DemoShot& shot, int lamp) {
    return DemoAtticNear(shot.At(kDialLampX[lamp], kDialLampY[lamp]), 250, 230, 60, 30);
}
bool DialLampOff(const DemoShot& shot, int lamp) {
    return DemoAtticNear(shot.At(kDialLampX[lamp], kDialLampY[lamp]), 70, 70, 75, 20);
}
// The brass needle half way between the middle and the lamp it points at.
bool DialNeedleAt(const DemoShot& shot, int lamp) {
    const int x = (512 + kDialLampX[lamp]) / 2, y = (320 + kDialLampY[lamp]) / 2;
    return DemoAtticNear(shot.At(x, y), 210, 170, 70, 30);
}

DemoShot DialWorkshopBack() {
    const char* binaryDir = std::getenv("CORVANE_BINARY_DIR");
    if (!binaryDir) return {};
    return ReadDemoPicture(std::string(binaryDir) + "/demo/game/data/Maps/workshop/Textures/workshop_back.png");
}

TEST(DemoWorkshopDial, OnePressTurnsTheNeedleToTheRightLampAndTheTokenStaysDone) {
    DemoPlayerData player("workshop_dial");
    WriteDemoSavedGame(player, "workshop");
    const std::vector<DemoShot> shots = player.Run("dial_play", {180, 280, 328, 640}, kDialPlay);
    ASSERT_EQ(shots.size(), 4u);
    for (const DemoShot& shot : shots) ASSERT_EQ(shot.width, 1024);
    const DemoShot back = DialWorkshopBack();
    ASSERT_EQ(back.width, 1024) << "the workshop's back picture";

    EXPECT_TRUE(DemoAtticTokenWaiting(shots[0], 7)) << "token 7 on the workshop's shelf";
    const DemoShot& open = shots[1];
    for (int lamp = 0; lamp < 4; ++lamp) EXPECT_TRUE(DialLampOff(open, lamp)) << lamp;
    EXPECT_TRUE(DialNeedleAt(open, 0)) << "the needle points up";
    // At rest on 90 degrees: the right lamp lit, the others dark.
    const DemoShot& turned = shots[2];
    EXPECT_TRUE(DialNeedleAt(turned, 1)) << "the needle points right";
    EXPECT_TRUE(DialLampLit(turned, 1));
    for (int lamp : {0, 2, 3}) EXPECT_TRUE(DialLampOff(turned, lamp)) << lamp;
    // The lock opened: the window has closed, the workshop's back where the dial stood.
    EXPECT_LT(MeanDifference(shots[3], back, {360, 180, 660, 520}), 3.0) << "no window over the room";
    EXPECT_TRUE(DemoAtticTokenDone(shots[3], 7));

    // Started again on the same player data: token 7 shows its game done and opens nothing.
    const std::vector<DemoShot> again =
        player.Run("dial_again", {180, 300}, DemoEvents({"70:click:512,322", "190:click:600,584"}));
    ASSERT_EQ(again.size(), 2u);
    EXPECT_TRUE(DemoAtticTokenDone(again[0], 7));
    EXPECT_LT(MeanDifference(again[1], back, {360, 180, 660, 520}), 3.0) << "no window after a click on the done token";
}

}  // namespace
