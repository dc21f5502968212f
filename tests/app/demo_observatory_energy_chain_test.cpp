// The real program on the demo data, headless: in the observatory, token 7 opens the energy chain.
// An orange source, a grey piece standing upright across the way and a violet target lie in a row
// on a dark plate; one press turns the piece a quarter, its connectors face the source and the
// target, the chain lights and the window closes, and a second start on the same player data finds
// token 7 done, opening nothing. A program ended in mid-turn keeps the piece on the quarter its
// turn ends on, and the game can still be solved.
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

// The program ends four frames after the press, while the piece turns: the saved game holds the
// piece at the angle its turn ends on. The next start finds it along the way with the chain lit but
// the token waiting (a restored chain is solved only by a turn): four more quarter turns bring it
// round to the way again and solve the game.
TEST(DemoObservatoryEnergyChain, AnEndInMidTurnKeepsThePieceOnAQuarterAndFourTurnsSolveAfterTheRestart) {
    DemoPlayerData player("observatory_energy_chain_mid_turn");
    WriteDemoSavedGame(player, "observatory");
    const std::vector<DemoShot> turning = player.Run("energy_mid_turn", {304}, kEnergyChainPlay);
    ASSERT_EQ(turning.size(), 1u);
    ASSERT_EQ(turning[0].width, 1024);
    EXPECT_TRUE(EnergyChainNear(turning[0], 512, 370, 170, 180, 200)) << "the piece turning";
    EXPECT_TRUE(EnergyChainNear(turning[0], 512, 342, 26, 24, 38)) << "the plate: no longer upright";
    EXPECT_TRUE(EnergyChainNear(turning[0], 485, 370, 26, 24, 38)) << "the plate: not yet along the way";

    const DemoShot back = DemoRoomBack("observatory");
    ASSERT_EQ(back.width, 1024);
    std::vector<std::string> presses = {"70:click:512,322", "190:click:600,584"};
    for (const int frame : {300, 330, 360, 390}) presses.push_back(std::to_string(frame) + ":click:512,370");
    const std::vector<DemoShot> again = player.Run("energy_after_mid_turn", {280, 560}, DemoEvents(presses));
    ASSERT_EQ(again.size(), 2u);
    EXPECT_TRUE(EnergyChainNear(again[0], 485, 370, 250, 220, 60)) << "the piece restored along the way, lit";
    EXPECT_TRUE(EnergyChainNear(again[0], 512, 342, 26, 24, 38)) << "the plate: not upright";
    EXPECT_TRUE(EnergyChainNear(again[0], 412, 370, 255, 200, 90)) << "the source lit";
    EXPECT_LT(MeanDifference(again[1], back, {360, 290, 680, 500}), 3.0) << "solved: no window over the room";
    EXPECT_TRUE(DemoAtticTokenDone(again[1], 7));
}

}  // namespace
