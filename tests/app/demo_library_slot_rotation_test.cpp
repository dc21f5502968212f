// The real program on the demo data, headless: in the library, token 7 opens the slot rotation.
// Its three slots show green, blue and red; a click on the lever moves every value one slot along,
// the pieces cross-fade to red, green and blue, the lamp lights and the window closes; a second
// start on the same player data finds token 7 done, opening nothing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/DemoAttic.h"
#include "tests/support/DemoSavedGame.h"
#include "tests/support/DemoScreenshot.h"

namespace {

// "Play" (frame 70), token 7 at (600, 584), the lever (64 x 40 at (480, 420)) at frame 300: the
// half-second cross-fade runs to about frame 332, so the middle shot at frame 314 sees it half way.
// The slots' middles are (420, 300), (512, 300) and (604, 300), their pieces 72 px.
const std::vector<std::string> kSlotPlay = DemoEvents({"70:click:512,322", "190:click:600,584", "300:click:512,440"});

bool SlotRed(const unsigned char* p) { return p[0] > 180 && p[1] < 90 && p[2] < 90; }
bool SlotGreen(const unsigned char* p) { return p[0] < 90 && p[1] > 160 && p[2] < 110; }
bool SlotBlue(const unsigned char* p) { return p[0] < 100 && p[1] < 130 && p[2] > 180; }
// Half way from green to red: neither channel full nor empty.
bool SlotGreenToRed(const unsigned char* p) { return p[0] > 60 && p[0] < 200 && p[1] > 50 && p[1] < 180 && p[2] < 90; }

DemoShot SlotLibraryBack() {
    const char* binaryDir = std::getenv("CORVANE_BINARY_DIR");
    if (!binaryDir) return {};
    return ReadDemoPicture(std::string(binaryDir) + "/demo/game/data/Maps/library/Textures/library_back.png");
}

TEST(DemoLibrarySlotRotation, TheLeverRotatesThePiecesIntoPlaceThroughACrossFadeAndTheTokenStaysDone) {
    DemoPlayerData player("library_slot_rotation");
    WriteDemoSavedGame(player, "library");
    const std::vector<DemoShot> shots = player.Run("slot_play", {180, 290, 314, 800}, kSlotPlay);
    ASSERT_EQ(shots.size(), 4u);
    for (const DemoShot& shot : shots) ASSERT_EQ(shot.width, 1024);
    const DemoShot back = SlotLibraryBack();
    ASSERT_EQ(back.width, 1024) << "the library's back picture";

    EXPECT_TRUE(DemoAtticTokenWaiting(shots[0], 7)) << "token 7 on the library's shelf";
    // Open: green, blue, red.
    EXPECT_TRUE(SlotGreen(shots[1].At(420, 300))) << "slot 1 green";
    EXPECT_TRUE(SlotBlue(shots[1].At(512, 300))) << "slot 2 blue";
    EXPECT_TRUE(SlotRed(shots[1].At(604, 300))) << "slot 3 red";
    // Half way through the cross-fade: slot 1 between green and red.
    EXPECT_TRUE(SlotGreenToRed(shots[2].At(420, 300))) << "slot 1 mid-fade";
    // The window has closed: the library's back where the slots stood, and token 7 done.
    EXPECT_LT(MeanDifference(shots[3], back, {370, 250, 660, 470}), 3.0) << "no window over the room";
    EXPECT_TRUE(DemoAtticTokenDone(shots[3], 7));

    const std::vector<DemoShot> again =
        player.Run("slot_again", {180, 300}, DemoEvents({"70:click:512,322", "190:click:600,584"}));
    ASSERT_EQ(again.size(), 2u);
    EXPECT_TRUE(DemoAtticTokenDone(again[0], 7));
    EXPECT_LT(MeanDifference(again[1], back, {370, 250, 660, 470}), 3.0) << "no window after a click on the done token";
}

}  // namespace
