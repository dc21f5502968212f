// The real program on the demo data, headless: in the cellar, token 1 opens the linked lamps. Both
// lamps are dark; a press on the left one lights both, and half a second later the window closes;
// a second start on the same player data finds token 1 done, opening nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/DemoAttic.h"
#include "tests/support/DemoSavedGame.h"
#include "tests/support/DemoScreenshot.h"

namespace {

// "Play" (frame 70), token 1 at (120, 584); the lamps (64 x 64) at (380, 330) and (580, 330).
constexpr int kCellarLampY = 330, kCellarLampSize = 64;
constexpr int kCellarLampX[] = {380, 580};
const std::vector<std::string> kCellarPlay = DemoEvents({"70:click:512,322", "190:click:120,584", "300:click:412,362"});

// Most of the lamp's inner disc in the colour given.
bool CellarLampLooks(const DemoShot& shot, int lamp, int r, int g, int b) {
    return DemoDiscLooks(shot, kCellarLampX[lamp] + kCellarLampSize / 2, kCellarLampY + kCellarLampSize / 2, 20, r, g, b);
}
bool CellarLampDark(const DemoShot& shot, int lamp) { return CellarLampLooks(shot, lamp, 40, 40, 48); }
bool CellarLampLit(const DemoShot& shot, int lamp) { return CellarLampLooks(shot, lamp, 250, 220, 90); }

TEST(DemoCellarLamps, TheLeftLampLightsBothTheWindowClosesAndTheTokenStaysDone) {
    DemoPlayerData player("cellar_lamps");
    WriteDemoSavedGame(player, "cellar");
    const std::vector<DemoShot> shots = player.Run("lamps_play", {180, 280, 310, 420}, kCellarPlay);
    ASSERT_EQ(shots.size(), 4u);
    for (const DemoShot& shot : shots) ASSERT_EQ(shot.width, 1024);
    const DemoShot back = DemoRoomBack("cellar");
    ASSERT_EQ(back.width, 1024) << "the cellar's back picture";

    EXPECT_TRUE(DemoAtticTokenWaiting(shots[0], 1)) << "token 1 on the cellar's shelf";
    for (int lamp = 0; lamp < 2; ++lamp) EXPECT_TRUE(CellarLampDark(shots[1], lamp)) << "lamp " << lamp << " dark";
    // Ten frames after the press: both lit, the window still open (it waits half a second).
    for (int lamp = 0; lamp < 2; ++lamp) EXPECT_TRUE(CellarLampLit(shots[2], lamp)) << "lamp " << lamp << " lit";
    EXPECT_LT(MeanDifference(shots[3], back, {360, 310, 680, 410}), 3.0) << "no window over the room";
    EXPECT_TRUE(DemoAtticTokenDone(shots[3], 1));

    const std::vector<DemoShot> again =
        player.Run("lamps_again", {180, 300}, DemoEvents({"70:click:512,322", "190:click:120,584"}));
    ASSERT_EQ(again.size(), 2u);
    EXPECT_TRUE(DemoAtticTokenDone(again[0], 1));
    EXPECT_LT(MeanDifference(again[1], back, {360, 310, 680, 410}), 3.0) << "no window after a click on the done token";
}

}  // namespace
