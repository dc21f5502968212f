// The real program on the demo data, headless: in the boathouse, token 5 opens the code lock of
// fading buttons. Red (1), green (2) and blue (3) stand on a dark plate and the code is "31": a
// click on blue fades it to its pale pressed look and back and the lock stays shut; a click on red
// then opens it, the window closes, and a second start on the same player data finds token 5 done,
// opening nothing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/DemoAttic.h"
#include "tests/support/DemoSavedGame.h"
#include "tests/support/DemoScreenshot.h"

namespace {

// "Play" (frame 70), token 5 at (420, 560); the field at (400, 260): the plate (300 x 140) at
// (400, 260), the buttons (60 x 60) at (420, 300), (520, 300) and (620, 300), their centres
// (450, 330), (550, 330) and (650, 330).
constexpr int kCodeLockRedX = 450, kCodeLockGreenX = 550, kCodeLockBlueX = 650, kCodeLockButtonY = 330;
const std::vector<std::string> kCodeLockPlay =
    DemoEvents({"70:click:512,322", "190:click:440,584", "300:click:650,330", "360:click:450,330"});

DemoShot CodeLockBoathouseBack() {
    const char* binaryDir = std::getenv("CORVANE_BINARY_DIR");
    if (!binaryDir) return {};
    return ReadDemoPicture(std::string(binaryDir) + "/demo/game/data/Maps/boathouse/Textures/boathouse_back.png");
}

TEST(DemoBoathouseCodeLock, BlueThenRedOpenTheLockAndTheTokenStaysDone) {
    DemoPlayerData player("boathouse_code_lock");
    WriteDemoSavedGame(player, "boathouse");
    const std::vector<DemoShot> shots = player.Run("code_lock_play", {180, 290, 304, 350, 640}, kCodeLockPlay);
    ASSERT_EQ(shots.size(), 5u);
    for (const DemoShot& shot : shots) ASSERT_EQ(shot.width, 1024);
    const DemoShot back = CodeLockBoathouseBack();
    ASSERT_EQ(back.width, 1024) << "the boathouse's back picture";

    EXPECT_TRUE(DemoAtticTokenWaiting(shots[0], 5)) << "token 5 on the boathouse's shelf";
    // Open: the three buttons in their own colours.
    const DemoShot& open = shots[1];
    EXPECT_TRUE(DemoAtticNear(open.At(kCodeLockRedX, kCodeLockButtonY), 200, 40, 40, 30)) << "red";
    EXPECT_TRUE(DemoAtticNear(open.At(kCodeLockGreenX, kCodeLockButtonY), 40, 170, 60, 30)) << "green";
    EXPECT_TRUE(DemoAtticNear(open.At(kCodeLockBlueX, kCodeLockButtonY), 50, 80, 200, 30)) << "blue";
    // Blue pressed: on its way to the pale look, no longer its own blue; red untouched.
    const DemoShot& pressing = shots[2];
    EXPECT_FALSE(DemoAtticNear(pressing.At(kCodeLockBlueX, kCodeLockButtonY), 50, 80, 200, 30)) << "blue fading";
    EXPECT_TRUE(DemoAtticNear(pressing.At(kCodeLockRedX, kCodeLockButtonY), 200, 40, 40, 30));
    // Blue faded back and entered: the lock is still shut, the window open.
    const DemoShot& entered = shots[3];
    EXPECT_TRUE(DemoAtticNear(entered.At(kCodeLockBlueX, kCodeLockButtonY), 50, 80, 200, 30)) << "blue again";
    EXPECT_GT(MeanDifference(entered, back, {400, 260, 700, 400}), 10.0) << "the window still open after 3";
    // Red after blue opens the lock: the window has closed, the boathouse's back where it stood.
    EXPECT_LT(MeanDifference(shots[4], back, {380, 240, 720, 420}), 3.0) << "no window over the room";
    EXPECT_TRUE(DemoAtticTokenDone(shots[4], 5));

    // Started again on the same player data: token 5 shows its game done and opens nothing.
    const std::vector<DemoShot> again =
        player.Run("code_lock_again", {180, 300}, DemoEvents({"70:click:512,322", "190:click:440,584"}));
    ASSERT_EQ(again.size(), 2u);
    EXPECT_TRUE(DemoAtticTokenDone(again[0], 5));
    EXPECT_LT(MeanDifference(again[1], back, {380, 240, 720, 420}), 3.0) << "no window after a click on the done token";
}

}  // namespace
