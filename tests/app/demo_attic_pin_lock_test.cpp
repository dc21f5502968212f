// The real program on the demo data, headless: attic token 5 opens the pin lock in the mini window.
// Knob a set right and knob b left wrong, the key slides in and turns: driver a shows green, driver
// b red, and the key turns back and slides out. A second start on the same player data finds the
// pins as they were left (the lock keeps them in the saved game); knob b set right and the key open
// the lock (the middle picture shows the turned key and both drivers green), the lamp lights and the
// window closes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/DemoScreenshot.h"

namespace {

// "Play", the tutorial's "Skip", the ladder's rung; token 5 at (420, 560) (40 x 48); knob a (30 x
// 30) at (430, 420), knob b at (470, 420), the key (60 x 30) at (580, 420).
const std::vector<std::string> kPinLockWrong =
    DemoEvents({"70:click:512,322", "190:click:802,510", "210:click:68,425", "300:click:440,584",
                "400:click:445,435", "430:click:610,435"});
// The second start: "Play" goes back into the attic; knob b twice, then the key.
const std::vector<std::string> kPinLockRight = DemoEvents(
    {"70:click:512,322", "200:click:440,584", "300:click:485,435", "330:click:485,435", "360:click:610,435"});

bool PinLockNear(const unsigned char* p, int r, int g, int b, int tolerance = 16) {
    return std::abs(p[0] - r) <= tolerance && std::abs(p[1] - g) <= tolerance && std::abs(p[2] - b) <= tolerance;
}
bool PinLockHousing(const unsigned char* p) { return PinLockNear(p, 80, 70, 70); }
bool PinLockPin(const unsigned char* p) { return PinLockNear(p, 150, 170, 230); }
bool PinLockGold(const unsigned char* p) { return PinLockNear(p, 240, 200, 40); }
bool PinLockLampLit(const unsigned char* p) { return p[1] > p[0] + 30 && p[1] > 120; }
// A driver's colour anywhere in its column between the two rows.
bool PinLockDriverIs(const DemoShot& shot, int x, int y0, int y1, int r, int g, int b) {
    for (int y = y0; y <= y1; ++y)
        if (PinLockNear(shot.At(x, y), r, g, b)) return true;
    return false;
}
bool PinLockGreen(const DemoShot& shot, int x) { return PinLockDriverIs(shot, x, 245, 300, 60, 200, 80); }
bool PinLockRed(const DemoShot& shot, int x) { return PinLockDriverIs(shot, x, 245, 300, 220, 60, 50); }
bool PinLockGrey(const DemoShot& shot, int x) { return PinLockDriverIs(shot, x, 266, 296, 200, 200, 200); }

// Pins stand at x 440 and 480 (14 wide); the top of a pin of state k is 340 - 12 k.
bool PinLockPinState2(const DemoShot& shot, int x) { return PinLockPin(shot.At(x, 320)); }
bool PinLockPinState1(const DemoShot& shot, int x) {
    return !PinLockPin(shot.At(x, 320)) && PinLockPin(shot.At(x, 335));
}

TEST(DemoAtticPinLock, AWrongPinTurnsTheKeyBackAndTheRightPinsKeptInTheSavedGameOpenTheLock) {
    DemoPlayerData player("attic_pin_lock");
    const std::vector<DemoShot> shots = player.Run("pin_lock_wrong", {390, 500, 640}, kPinLockWrong);
    ASSERT_EQ(shots.size(), 3u);
    for (const DemoShot& shot : shots) ASSERT_EQ(shot.width, 1024);

    // The lock: the housing, both pins at state 1, the inserted key beside the lock, a dark lamp.
    const DemoShot& opened = shots[0];
    EXPECT_TRUE(PinLockHousing(opened.At(365, 255))) << "the housing the game draws itself";
    EXPECT_TRUE(PinLockPinState1(opened, 447));
    EXPECT_TRUE(PinLockPinState1(opened, 487));
    EXPECT_TRUE(PinLockGold(opened.At(540, 330))) << "the inserted key waits beside the lock";
    EXPECT_TRUE(PinLockGrey(opened, 406));
    EXPECT_TRUE(PinLockNear(opened.At(710, 570), 70, 70, 60)) << "the lamp dark";

    // Knob a stepped pin a to its right state; the key slid in and turned: driver a green, driver b
    // red for its pin at state 1.
    const DemoShot& turned = shots[1];
    EXPECT_TRUE(PinLockGold(turned.At(480, 305))) << "the key slid 40 px in and turned 24 px up";
    EXPECT_FALSE(PinLockGold(turned.At(540, 330)));
    EXPECT_TRUE(PinLockGreen(turned, 406)) << "pin a right";
    EXPECT_TRUE(PinLockRed(turned, 446)) << "pin b wrong";
    EXPECT_TRUE(PinLockNear(turned.At(710, 570), 70, 70, 60)) << "a wrong pin does not open";

    // The key turned back and slid out; the drivers are grey again, pin a stays at state 2.
    const DemoShot& back = shots[2];
    EXPECT_TRUE(PinLockGold(back.At(540, 330))) << "the key back beside the lock";
    EXPECT_TRUE(PinLockGrey(back, 406));
    EXPECT_TRUE(PinLockGrey(back, 446));
    EXPECT_TRUE(PinLockPinState2(back, 447));
    EXPECT_TRUE(PinLockPinState1(back, 487));

    // Started again on the same player data: token 5 opens the lock with pin a still at state 2.
    const std::vector<DemoShot> again = player.Run("pin_lock_right", {290, 430, 490, 690}, kPinLockRight);
    ASSERT_EQ(again.size(), 4u);
    EXPECT_TRUE(PinLockHousing(again[0].At(365, 255)));
    EXPECT_TRUE(PinLockPinState2(again[0], 447)) << "the saved game kept pin a's state";
    EXPECT_TRUE(PinLockPinState1(again[0], 487));
    // Knob b twice (state 3) and the key: the turned key with both drivers green (the middle picture).
    EXPECT_TRUE(PinLockGold(again[1].At(480, 305))) << "the turned key";
    EXPECT_TRUE(PinLockGreen(again[1], 406));
    EXPECT_TRUE(PinLockGreen(again[1], 446));
    EXPECT_TRUE(PinLockLampLit(again[2].At(710, 570))) << "the lock opened: the lamp lit";
    // The window has closed: the attic's wall where the housing was, token 5 on the shelf.
    EXPECT_FALSE(PinLockHousing(again[3].At(365, 255)));
    EXPECT_FALSE(PinLockLampLit(again[3].At(710, 570)));
    const unsigned char* token = again[3].At(440, 575);
    EXPECT_TRUE(PinLockNear(token, 145, 185, 215, 24))
        << "token 5 on the shelf: " << int(token[0]) << "," << int(token[1]) << "," << int(token[2]);
}

}  // namespace
