// The real program on the demo data, headless: in the kitchen, token 6 opens the rings and discs of
// the node cycles. Each disc stands on the ring before its colour; a click on the disc on the red ring
// carries all three one ring onward at once, they stand on their colours and the window closes; a
// second start on the same player data finds token 6 done, opening nothing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/DemoAttic.h"
#include "tests/support/DemoSavedGame.h"
#include "tests/support/DemoScreenshot.h"

namespace {

// "Play" (frame 70); token 6 at (500, 560). The rings' middles: red (432, 336), green (592, 336),
// blue (512, 464); a disc of radius 19 stands in a ring's middle. A point 12 px left of a middle
// lies on the disc, clear of its white home mark.
struct CyclesPlace {
    int x, y;
};
constexpr CyclesPlace kCyclesRed{432, 336}, kCyclesGreen{592, 336}, kCyclesBlue{512, 464};

DemoShot CyclesKitchenBack() {
    const char* binaryDir = std::getenv("CORVANE_BINARY_DIR");
    if (!binaryDir) return {};
    return ReadDemoPicture(std::string(binaryDir) + "/demo/game/data/Maps/kitchen/Textures/kitchen_back.png");
}

bool CyclesDiscAt(const DemoShot& shot, const CyclesPlace& place, int r, int g, int b) {
    return DemoAtticNear(shot.At(place.x - 12, place.y), r, g, b, 45);
}
bool CyclesGreenAt(const DemoShot& shot, const CyclesPlace& place) { return CyclesDiscAt(shot, place, 60, 180, 70); }
bool CyclesBlueAt(const DemoShot& shot, const CyclesPlace& place) { return CyclesDiscAt(shot, place, 60, 90, 210); }
bool CyclesRedAt(const DemoShot& shot, const CyclesPlace& place) { return CyclesDiscAt(shot, place, 210, 60, 50); }

TEST(DemoKitchenNodeCycles, OneClickCarriesTheDiscsOntoTheirColoursClosingTheWindowAndTheTokenStaysDone) {
    const DemoShot back = CyclesKitchenBack();
    ASSERT_EQ(back.width, 1024) << "the kitchen's back picture";
    const DemoRect field{384, 288, 640, 512};

    DemoPlayerData player("kitchen_node_cycles");
    WriteDemoSavedGame(player, "kitchen");
    const std::vector<DemoShot> shots =
        player.Run("kitchen_node_cycles", {180, 290, 310, 700},
                   DemoEvents({"70:click:512,322", "190:click:520,584", "300:click:432,336"}));
    ASSERT_EQ(shots.size(), 4u);
    EXPECT_TRUE(DemoAtticTokenWaiting(shots[0], 6)) << "token 6 on the kitchen's shelf";
    // Open: green on the red ring, blue on the green ring, red on the blue ring.
    EXPECT_TRUE(CyclesGreenAt(shots[1], kCyclesRed));
    EXPECT_TRUE(CyclesBlueAt(shots[1], kCyclesGreen));
    EXPECT_TRUE(CyclesRedAt(shots[1], kCyclesBlue));
    EXPECT_GT(MeanDifference(shots[1], back, field), 10.0) << "the window over the room";
    // Ten frames after the click all three have left their rings: at 333 units a second the green
    // disc has come about 55 of the 160 from the red ring toward the green one.
    EXPECT_FALSE(CyclesGreenAt(shots[2], kCyclesRed));
    EXPECT_FALSE(CyclesBlueAt(shots[2], kCyclesGreen));
    EXPECT_FALSE(CyclesRedAt(shots[2], kCyclesBlue));
    EXPECT_TRUE(CyclesGreenAt(shots[2], {kCyclesRed.x + 55, kCyclesRed.y}));
    EXPECT_LT(MeanDifference(shots[3], back, field), 3.0) << "no window over the room";
    EXPECT_TRUE(DemoAtticTokenDone(shots[3], 6));

    const std::vector<DemoShot> again =
        player.Run("kitchen_node_cycles_again", {180, 320}, DemoEvents({"70:click:512,322", "190:click:520,584"}));
    ASSERT_EQ(again.size(), 2u);
    EXPECT_TRUE(DemoAtticTokenDone(again[0], 6));
    EXPECT_LT(MeanDifference(again[1], back, field), 3.0) << "no window after a click on done token 6";
}

}  // namespace
