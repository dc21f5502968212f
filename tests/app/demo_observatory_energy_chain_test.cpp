// The real program on the demo data, headless: in the observatory, token 7 opens the energy chain.
// An orange source, a grey piece standing upright across the way and a violet target lie in a row
// on a dark plate; one press turns the piece a quarter, its connectors face the source and the
// target, the chain lights and the window closes, and a second start on the same player data finds
// token 7 done, opening nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/DemoAttic.h"
#include "tests/support/DemoSavedGame.h"
#include "tests/support/DemoScreenshot.h"

namespace {

// "Play" (frame 70), token 7 at (600, 584); the piece's middle at (512, 370).
const std::vector<std::string> kEnergyChainPlay =
    DemoEvents({"70:click:512,322", "190:click:600,584", "300:click:512,370"});

bool EnergyChainNear(const DemoShot& shot, int x, int y, int r, int g, int b) {
    return DemoAtticNear(shot.At(x, y), r, g, b);
}

TEST(DemoObservatoryEnergyChain, OnePressTurnsThePieceTheChainLightsAndTheTokenStaysDone) {
    DemoPlayerData player("observatory_energy_chain");
    WriteDemoSavedGame(player, "observatory");
    const std::vector<DemoShot> shots = player.Run("energy_play", {180, 280, 460}, kEnergyChainPlay);
    ASSERT_EQ(shots.size(), 3u);
    for (const DemoShot& shot : shots) ASSERT_EQ(shot.width, 1024);
    const DemoShot back = DemoRoomBack("observatory");
    ASSERT_EQ(back.width, 1024) << "the observatory's back picture";

    EXPECT_TRUE(DemoAtticTokenWaiting(shots[0], 7)) << "token 7 on the observatory's shelf";
    const DemoShot& open = shots[1];
    EXPECT_TRUE(EnergyChainNear(open, 412, 370, 230, 130, 40)) << "the source, unlit";
    EXPECT_TRUE(EnergyChainNear(open, 612, 370, 120, 70, 170)) << "the target, unlit";
    EXPECT_TRUE(EnergyChainNear(open, 512, 342, 110, 120, 140)) << "the piece upright";
    EXPECT_FALSE(EnergyChainNear(open, 485, 370, 110, 120, 140)) << "not yet along the way";
    // Solved: the window has closed, the observatory's back where the plate stood.
    EXPECT_LT(MeanDifference(shots[2], back, {360, 290, 680, 500}), 3.0) << "no window over the room";
    EXPECT_TRUE(DemoAtticTokenDone(shots[2], 7));

    const std::vector<DemoShot> again =
        player.Run("energy_again", {180, 300}, DemoEvents({"70:click:512,322", "190:click:600,584"}));
    ASSERT_EQ(again.size(), 2u);
    EXPECT_TRUE(DemoAtticTokenDone(again[0], 7));
    EXPECT_LT(MeanDifference(again[1], back, {360, 290, 680, 500}), 3.0) << "no window after a click on the done token";
}

}  // namespace
