// The real program on the demo data, headless: in the observatory, token 6 opens the steam valves.
// A red boiler feeds a grey pipe through a valve to an end cap, a gauge below the cap; the valve (a
// red wheel with a white bar) starts vented, its bar upright; one click opens it, the boiler's
// pressure reaches the cap and the window closes, and a second start on the same player data finds
// token 6 done, opening nothing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/DemoAttic.h"
#include "tests/support/DemoSavedGame.h"
#include "tests/support/DemoScreenshot.h"

namespace {

// "Play" (frame 70), token 6 at (520, 584); the valve's middle at (512, 342).
const std::vector<std::string> kSteamPlay = DemoEvents({"70:click:512,322", "190:click:520,584", "300:click:512,342"});

bool SteamNear(const DemoShot& shot, int x, int y, int r, int g, int b) {
    return DemoAtticNear(shot.At(x, y), r, g, b, 30);
}

DemoShot SteamObservatoryBack() {
    const char* binaryDir = std::getenv("CORVANE_BINARY_DIR");
    if (!binaryDir) return {};
    return ReadDemoPicture(std::string(binaryDir) + "/demo/game/data/Maps/observatory/Textures/observatory_back.png");
}

TEST(DemoObservatorySteamValves, OneClickOpensTheVentedValveAndTheTokenStaysDone) {
    DemoPlayerData player("observatory_steam_valves");
    WriteDemoSavedGame(player, "observatory");
    const std::vector<DemoShot> shots = player.Run("steam_play", {180, 280, 430}, kSteamPlay);
    ASSERT_EQ(shots.size(), 3u);
    for (const DemoShot& shot : shots) ASSERT_EQ(shot.width, 1024);
    const DemoShot back = SteamObservatoryBack();
    ASSERT_EQ(back.width, 1024) << "the observatory's back picture";

    EXPECT_TRUE(DemoAtticTokenWaiting(shots[0], 6)) << "token 6 on the observatory's shelf";
    const DemoShot& open = shots[1];
    EXPECT_TRUE(SteamNear(open, 378, 342, 150, 60, 40)) << "the boiler";
    EXPECT_TRUE(SteamNear(open, 512, 356, 240, 240, 240)) << "the valve's bar upright: vented";
    EXPECT_TRUE(SteamNear(open, 526, 342, 180, 40, 30)) << "the wheel beside the upright bar";
    EXPECT_TRUE(SteamNear(open, 345, 295, 40, 35, 50)) << "the plate";
    // Solved: the window has closed, the observatory's back where the plate stood.
    EXPECT_LT(MeanDifference(shots[2], back, {320, 270, 700, 440}), 3.0) << "no window over the room";
    EXPECT_TRUE(DemoAtticTokenDone(shots[2], 6));

    // Started again on the same player data: token 6 shows its game done and opens nothing.
    const std::vector<DemoShot> again =
        player.Run("steam_again", {180, 300}, DemoEvents({"70:click:512,322", "190:click:520,584"}));
    ASSERT_EQ(again.size(), 2u);
    EXPECT_TRUE(DemoAtticTokenDone(again[0], 6));
    EXPECT_LT(MeanDifference(again[1], back, {320, 270, 700, 440}), 3.0) << "no window after a click on the done token";
}

}  // namespace
