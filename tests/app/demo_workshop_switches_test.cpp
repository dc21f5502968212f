// The real program on the demo data, headless: in the workshop, token 2 opens the particle switches.
// Three lamps glitter; the middle lamp goes out (and lights the left one, already lit), then the
// left lamp puts out itself and the right one: the window closes, and a second start on the same
// player data finds token 2 done, opening nothing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/DemoAttic.h"
#include "tests/support/DemoSavedGame.h"
#include "tests/support/DemoScreenshot.h"

namespace {

// "Play" (frame 70), token 2 at (180, 560); the lamps (56 x 56) at (360, 330), (490, 330) and
// (620, 330), each glittering round its centre.
constexpr int kSwitchesLampY = 330, kSwitchesLampSize = 56;
constexpr int kSwitchesLampX[] = {360, 490, 620};
const std::vector<std::string> kSwitchesPlay =
    DemoEvents({"70:click:512,322", "190:click:200,584", "300:click:518,358", "360:click:388,358"});

// Pixels of the sparkles' light colour in the lamp's square and a margin of 12 around it (the lamps
// themselves are dark bronze).
int SwitchesSparkles(const DemoShot& shot, int lamp) {
    int bright = 0;
    const int left = kSwitchesLampX[lamp] - 12, top = kSwitchesLampY - 12, size = kSwitchesLampSize + 24;
    for (int y = top; y < top + size; ++y)
        for (int x = left; x < left + size; ++x) {
            const unsigned char* p = shot.At(x, y);
            if (p[0] > 210 && p[1] > 190 && p[2] > 120) ++bright;
        }
    return bright;
}

// The lamp's body: most of its inner disc bronze (a sparkle over it covers a part).
bool SwitchesLampShown(const DemoShot& shot, int lamp) {
    int bronze = 0, all = 0;
    const int cx = kSwitchesLampX[lamp] + kSwitchesLampSize / 2, cy = kSwitchesLampY + kSwitchesLampSize / 2;
    for (int dy = -18; dy <= 18; dy += 3)
        for (int dx = -18; dx <= 18; dx += 3) {
            if (dx * dx + dy * dy > 18 * 18) continue;
            ++all;
            bronze += DemoAtticNear(shot.At(cx + dx, cy + dy), 90, 64, 36, 30);
        }
    return bronze * 2 > all;
}

DemoShot SwitchesWorkshopBack() {
    const char* binaryDir = std::getenv("CORVANE_BINARY_DIR");
    if (!binaryDir) return {};
    return ReadDemoPicture(std::string(binaryDir) + "/demo/game/data/Maps/workshop/Textures/workshop_back.png");
}

TEST(DemoWorkshopSwitches, MiddleThenLeftLampPutsEveryLampOutAndTheTokenStaysDone) {
    DemoPlayerData player("workshop_switches");
    WriteDemoSavedGame(player, "workshop");
    const std::vector<DemoShot> shots = player.Run("switches_play", {180, 280, 340, 640}, kSwitchesPlay);
    ASSERT_EQ(shots.size(), 4u);
    for (const DemoShot& shot : shots) ASSERT_EQ(shot.width, 1024);
    const DemoShot back = SwitchesWorkshopBack();
    ASSERT_EQ(back.width, 1024) << "the workshop's back picture";

    EXPECT_TRUE(DemoAtticTokenWaiting(shots[0], 2)) << "token 2 on the workshop's shelf";
    // Open: the three lamps, each glittering.
    const DemoShot& open = shots[1];
    for (int lamp = 0; lamp < 3; ++lamp) {
        EXPECT_TRUE(SwitchesLampShown(open, lamp)) << lamp;
        EXPECT_GT(SwitchesSparkles(open, lamp), 0) << "lamp " << lamp << " glitters";
    }
    // The middle lamp is out; the left one stays lit, as does the right one.
    const DemoShot& middle = shots[2];
    EXPECT_GT(SwitchesSparkles(middle, 0), 0);
    EXPECT_EQ(SwitchesSparkles(middle, 1), 0) << "the middle lamp is out";
    EXPECT_GT(SwitchesSparkles(middle, 2), 0);
    for (int lamp = 0; lamp < 3; ++lamp) EXPECT_TRUE(SwitchesLampShown(middle, lamp)) << lamp;
    // Every lamp out solves: the window has closed, the workshop's back where the lamps stood.
    EXPECT_LT(MeanDifference(shots[3], back, {340, 310, 700, 400}), 3.0) << "no window over the room";
    EXPECT_TRUE(DemoAtticTokenDone(shots[3], 2));

    // Started again on the same player data: token 2 shows its game done and opens nothing.
    const std::vector<DemoShot> again =
        player.Run("switches_again", {180, 300}, DemoEvents({"70:click:512,322", "190:click:200,584"}));
    ASSERT_EQ(again.size(), 2u);
    EXPECT_TRUE(DemoAtticTokenDone(again[0], 2));
    EXPECT_LT(MeanDifference(again[1], back, {340, 310, 700, 400}), 3.0) << "no window after a click on the done token";
}

}  // namespace
