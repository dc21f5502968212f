// The real program on the demo data, headless: in the cellar, token 6 opens the energy chain of
// turned pieces. The grey pipe between the source and the target stands upright, across the way; a
// click turns it a quarter, it lies along the way and lights yellow, and one second later the window
// closes; a second start on the same player data finds token 6 done, opening nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/DemoAttic.h"
#include "tests/support/DemoSavedGame.h"
#include "tests/support/DemoScreenshot.h"

namespace {

// "Play" (frame 70), token 6 at (520, 584); the pipe (20 x 70, centred) at (512, 370), upright.
const std::vector<std::string> kCellarChainPlay =
    DemoEvents({"70:click:512,322", "190:click:520,584", "300:click:512,370"});

bool CellarChainGrey(const DemoShot& shot, int x, int y) { return DemoAtticNear(shot.At(x, y), 110, 120, 140); }
bool CellarChainLit(const DemoShot& shot, int x, int y) { return DemoAtticNear(shot.At(x, y), 250, 220, 60); }

TEST(DemoCellarChain, TheTurnedPipeLightsTheWindowClosesASecondLaterAndTheTokenStaysDone) {
    DemoPlayerData player("cellar_chain");
    WriteDemoSavedGame(player, "cellar");
    const std::vector<DemoShot> shots = player.Run("chain_play", {180, 280, 330, 350, 480}, kCellarChainPlay);
    ASSERT_EQ(shots.size(), 5u);
    for (const DemoShot& shot : shots) ASSERT_EQ(shot.width, 1024);
    const DemoShot back = DemoRoomBack("cellar");
    ASSERT_EQ(back.width, 1024) << "the cellar's back picture";

    EXPECT_TRUE(DemoAtticTokenWaiting(shots[0], 6)) << "token 6 on the cellar's shelf";
    EXPECT_TRUE(CellarChainGrey(shots[1], 512, 342)) << "the pipe upright";
    EXPECT_FALSE(CellarChainGrey(shots[1], 485, 370)) << "not yet along the way";
    EXPECT_TRUE(CellarChainLit(shots[2], 485, 370)) << "turned along the way and lit";
    EXPECT_FALSE(CellarChainLit(shots[2], 512, 342));
    EXPECT_TRUE(CellarChainLit(shots[3], 540, 370)) << "the window still open before the second has passed";
    EXPECT_LT(MeanDifference(shots[4], back, {360, 290, 680, 500}), 3.0) << "no window over the room";
    EXPECT_TRUE(DemoAtticTokenDone(shots[4], 6));

    const std::vector<DemoShot> again =
        player.Run("chain_again", {180, 300}, DemoEvents({"70:click:512,322", "190:click:520,584"}));
    ASSERT_EQ(again.size(), 2u);
    EXPECT_TRUE(DemoAtticTokenDone(again[0], 6));
    EXPECT_LT(MeanDifference(again[1], back, {360, 290, 680, 500}), 3.0) << "no window after a click on the done token";
}

}  // namespace
