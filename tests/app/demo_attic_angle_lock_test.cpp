// The real program on the demo data, headless: attic token 6 opens the angle-exchanging lock in the
// mini window. "Play" pressed first sends the three arrows down into their slots and, as two of them
// face each other's right angles, back home; the first two arrows clicked exchange their angles and
// all three show right; "Play" then presses them into their slots, the lamp lights and the window
// closes. A second start on the same player data comes back into the attic, where token 6, done,
// opens nothing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/DemoAttic.h"
#include "tests/support/DemoScreenshot.h"

namespace {

// "Play", the tutorial's "Skip", the ladder's rung; token 6 at (500, 560) (40 x 48); the lock's
// "Play" (460, 480, 80 x 40) at once, then the arrows centred on (380, 292) and (500, 292), then
// "Play" again.
const std::vector<std::string> kAngleLockPlay =
    DemoEvents({"70:click:512,322", "190:click:802,510", "210:click:68,425", "300:click:520,584",
                "400:click:500,500", "530:click:380,292", "570:click:500,292", "640:click:500,500"});

bool AngleLockNear(const unsigned char* p, int r, int g, int b, int tolerance = 20) {
    return std::abs(p[0] - r) <= tolerance && std::abs(p[1] - g) <= tolerance && std::abs(p[2] - b) <= tolerance;
}
bool AngleLockWrong(const unsigned char* p) { return AngleLockNear(p, 230, 140, 40); }
bool AngleLockRight(const unsigned char* p) { return AngleLockNear(p, 70, 200, 90); }
bool AngleLockLampLit(const unsigned char* p) { return p[1] > p[0] + 30 && p[1] > 120; }
// Any pixel of an arrow of either look in the column at x between the rows y0 and y1.
bool AngleLockArrowIn(const DemoShot& shot, int x, int y0, int y1) {
    for (int y = y0; y <= y1; ++y)
        if (AngleLockWrong(shot.At(x, y)) || AngleLockRight(shot.At(x, y))) return true;
    return false;
}

TEST(DemoAtticAngleLock, ExchangedAnglesPressedIntoTheirSlotsOpenTheLockAndTheWindowCloses) {
    DemoPlayerData player("attic_angle_lock");
    const std::vector<DemoShot> shots =
        player.Run("angle_lock_play", {390, 445, 525, 620, 700, 740, 900}, kAngleLockPlay);
    ASSERT_EQ(shots.size(), 7u);
    for (const DemoShot& shot : shots) ASSERT_EQ(shot.width, 1024);

    // The lock: three arrows at home above their empty slots, the first two wrong (orange), the
    // third, which starts at its right angle, green from the start; the lamp dark.
    const DemoShot& opened = shots[0];
    for (int x : {380, 500, 620}) {
        SCOPED_TRACE(x);
        if (x == 620) EXPECT_TRUE(AngleLockRight(opened.At(x, 292))) << "the arrow at home, right";
        else EXPECT_TRUE(AngleLockWrong(opened.At(x, 292))) << "the arrow at home, wrong";
        EXPECT_FALSE(AngleLockArrowIn(opened, x, 400, 424)) << "its slot empty";
    }
    EXPECT_TRUE(AngleLockNear(opened.At(710, 570), 70, 70, 60)) << "the lamp before the win";

    // "Play" first: the arrows go down toward their slots, then slide back home.
    EXPECT_TRUE(AngleLockArrowIn(shots[1], 380, 380, 424)) << "pressed down";
    EXPECT_FALSE(AngleLockArrowIn(shots[1], 380, 286, 298)) << "away from home";
    EXPECT_TRUE(AngleLockWrong(shots[2].At(380, 292))) << "back home, still wrong";
    EXPECT_FALSE(AngleLockArrowIn(shots[2], 380, 400, 424));
    EXPECT_FALSE(AngleLockLampLit(shots[2].At(710, 570))) << "a wrong press does not open the lock";

    // The middle picture: the first two arrows exchanged their angles; every arrow shows right.
    const DemoShot& exchanged = shots[3];
    for (int x : {380, 500, 620}) EXPECT_TRUE(AngleLockRight(exchanged.At(x, 292))) << "right at " << x;
    EXPECT_FALSE(AngleLockArrowIn(exchanged, 380, 400, 424)) << "still at home";

    // "Play" pressed them into their slots and the lock opened.
    const DemoShot& pressed = shots[4];
    for (int x : {380, 500, 620}) {
        SCOPED_TRACE(x);
        EXPECT_TRUE(AngleLockRight(pressed.At(x, 412))) << "in its slot";
        EXPECT_FALSE(AngleLockArrowIn(pressed, x, 286, 298)) << "no longer at home";
    }
    EXPECT_TRUE(AngleLockLampLit(shots[5].At(710, 570))) << "the lamp lit";
    // The window has closed: no arrow, no lamp.
    EXPECT_FALSE(AngleLockArrowIn(shots[6], 380, 280, 424)) << "the lock's window has closed";
    EXPECT_FALSE(AngleLockLampLit(shots[6].At(710, 570)));

    // Started again on the same player data, "Play" goes straight back into the attic, where token 6
    // shows its game done and opens nothing.
    const std::vector<DemoShot> again =
        player.Run("angle_lock_again", {190, 290}, DemoEvents({"70:click:512,322", "200:click:520,584"}));
    ASSERT_EQ(again.size(), 2u);
    EXPECT_TRUE(DemoAtticTokenDone(again[0], 6));
    EXPECT_TRUE(DemoAtticRoomOnly(again[1])) << "no lock over the room";
}

}  // namespace
