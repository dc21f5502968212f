// The real program on the demo data, headless: in the tower, token 2 opens the pin-ring lock. A
// dark bar holds a gold pin in its middle place; the blue button turns the pin into the first
// place, the green check button tries the lock: the bar rises, comes back, the window closes, and a
// second start on the same player data finds token 2 done, opening nothing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/DemoAttic.h"
#include "tests/support/DemoSavedGame.h"
#include "tests/support/DemoScreenshot.h"

namespace {

// "Play" (frame 70), token 2 at (200, 584); the bar's three pin places (80 x 80) from (352, 300);
// the turn button's centre (650, 340), the check button's (472, 445).
constexpr int kPinLockBarX = 352, kPinLockBarY = 300, kPinLockPitch = 80;
const char* const kPinLockEnter[] = {"70:click:512,322", "190:click:200,584"};

bool PinLockPinAt(const DemoShot& shot, int place, int dy = 0) {
    return DemoAtticNear(shot.At(kPinLockBarX + kPinLockPitch * place + 40, kPinLockBarY + 40 + dy), 230, 190, 60, 30);
}

DemoShot PinLockTowerBack() {
    const char* binaryDir = std::getenv("CORVANE_BINARY_DIR");
    if (!binaryDir) return {};
    return ReadDemoPicture(std::string(binaryDir) + "/demo/game/data/Maps/tower/Textures/tower_back.png");
}

TEST(DemoTowerPinLock, TheTurnPutsThePinInTheFirstPlaceAndTheCheckOpensTheLockForGood) {
    DemoPlayerData player("tower_pin_lock");
    WriteDemoSavedGame(player, "tower");
    const std::vector<DemoShot> shots = player.Run(
        "pin_lock_play", {180, 290, 350, 400, 700},
        DemoEvents({kPinLockEnter[0], kPinLockEnter[1], "300:click:650,340", "360:click:472,445"}));
    ASSERT_EQ(shots.size(), 5u);
    for (const DemoShot& shot : shots) ASSERT_EQ(shot.width, 1024);
    const DemoShot back = PinLockTowerBack();
    ASSERT_EQ(back.width, 1024) << "the tower's back picture";

    EXPECT_TRUE(DemoAtticTokenWaiting(shots[0], 2)) << "token 2 on the tower's shelf";
    EXPECT_TRUE(PinLockPinAt(shots[1], 1)) << "the pin in the middle place";
    EXPECT_FALSE(PinLockPinAt(shots[1], 0));
    EXPECT_TRUE(PinLockPinAt(shots[2], 0)) << "turned: the pin in the first place";
    EXPECT_FALSE(PinLockPinAt(shots[2], 1));
    EXPECT_TRUE(PinLockPinAt(shots[3], 0, -40)) << "the bar risen during the try";
    // The lock opened: the window has closed, the tower's back where the bar stood.
    EXPECT_LT(MeanDifference(shots[4], back, {340, 250, 700, 480}), 3.0) << "no window over the room";
    EXPECT_TRUE(DemoAtticTokenDone(shots[4], 2));

    // Started again on the same player data: token 2 shows its game done and opens nothing.
    const std::vector<DemoShot> again =
        player.Run("pin_lock_again", {180, 300}, DemoEvents({kPinLockEnter[0], kPinLockEnter[1]}));
    ASSERT_EQ(again.size(), 2u);
    EXPECT_TRUE(DemoAtticTokenDone(again[0], 2));
    EXPECT_LT(MeanDifference(again[1], back, {340, 250, 700, 480}), 3.0) << "no window after a click on the done token";
}

TEST(DemoTowerPinLock, TheCheckWithoutTheTurnLeavesTheLockShut) {
    DemoPlayerData player("tower_pin_lock_shut");
    WriteDemoSavedGame(player, "tower");
    const std::vector<DemoShot> shots = player.Run(
        "pin_lock_shut", {640}, DemoEvents({kPinLockEnter[0], kPinLockEnter[1], "300:click:472,445"}));
    ASSERT_EQ(shots.size(), 1u);
    ASSERT_EQ(shots[0].width, 1024);
    EXPECT_TRUE(PinLockPinAt(shots[0], 1)) << "the lock still open on the screen, the pin back in its place";
}

}  // namespace
