// The real program on the demo data, headless: in the library, token 7 opens the slot rotation.
// Its three slots show blue, red and green; a click on the lever moves every value one slot along
// and the pieces cross-fade to green, blue and red; a second click brings red, green and blue: the
// game is solved at once and the window closes; a second start on the same player data finds
// token 7 done, opening nothing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/DemoAttic.h"
#include "tests/support/DemoSavedGame.h"
#include "tests/support/DemoScreenshot.h"

namespace {

// "Play" (frame 70), token 7 at (600, 584), the lever (64 x 40 at (480, 420)) at frames 300 and 400:
// the first half-second cross-fade runs to about frame 332, so the shot at frame 314 sees it half
// way and the one at 360 its end. The slots' middles are (420, 300), (512, 300) and (604, 300), their
// pieces 72 px.
const std::vector<std::string> kSlotPlay =
    DemoEvents({"70:click:512,322", "190:click:600,584", "300:click:512,440", "400:click:512,440"});

bool SlotRed(const unsigned char* p) { return p[0] > 180 && p[1] < 90 && p[2] < 90; }
bool SlotGreen(const unsigned char* p) { return p[0] < 90 && p[1] > 160 && p[2] < 110; }
bool SlotBlue(const unsigned char* p) { return p[0] < 100 && p[1] < 130 && p[2] > 180; }
// Half way from blue to green: neither channel full nor empty.
bool SlotBlueToGreen(const unsigned char* p) { return p[0] < 90 && p[1] > 90 && p[1] < 170 && p[2] > 90 && p[2] < 190; }

DemoShot SlotLibraryBack() {
    const char* binaryDir = std::getenv("CORVANE_BINARY_DIR");
    if (!binaryDir) return {};
    return ReadDemoPicture(std::string(binaryDir) + "/demo/game/data/Maps/library/Textures/library_back.png");
}

TEST(DemoLibrarySlotRotation, TheLeverRotatesThePiecesIntoPlaceThroughACrossFadeAndTheTokenStaysDone) {
    DemoPlayerData player("library_slot_rotation");
    WriteDemoSavedGame(player, "library");
    const std::vector<DemoShot> shots = player.Run("slot_play", {180, 290, 314, 360, 800}, kSlotPlay);
    ASSERT_EQ(shots.size(), 5u);
    for (const DemoShot& shot : shots) ASSERT_EQ(shot.width, 1024);
    const DemoShot back = SlotLibraryBack();
    ASSERT_EQ(back.width, 1024) << "the library's back picture";

    EXPECT_TRUE(DemoAtticTokenWaiting(shots[0], 7)) << "token 7 on the library's shelf";
    // Open: blue, red, green.
    EXPECT_TRUE(SlotBlue(shots[1].At(420, 300))) << "slot 1 blue";
    EXPECT_TRUE(SlotRed(shots[1].At(512, 300))) << "slot 2 red";
    EXPECT_TRUE(SlotGreen(shots[1].At(604, 300))) << "slot 3 green";
    // Half way through the first cross-fade: slot 1 between blue and green.
    EXPECT_TRUE(SlotBlueToGreen(shots[2].At(420, 300))) << "slot 1 mid-fade";
    // The first fade done: green, blue, red, and the game still open.
    EXPECT_TRUE(SlotGreen(shots[3].At(420, 300))) << "slot 1 green";
    EXPECT_TRUE(SlotBlue(shots[3].At(512, 300))) << "slot 2 blue";
    EXPECT_TRUE(SlotRed(shots[3].At(604, 300))) << "slot 3 red";
    // The second click solved: the window has closed, the library's back where the slots stood, and
    // token 7 done.
    EXPECT_LT(MeanDifference(shots[4], back, {370, 250, 660, 470}), 3.0) << "no window over the room";
    EXPECT_TRUE(DemoAtticTokenDone(shots[4], 7));

    const std::vector<DemoShot> again =
        player.Run("slot_again", {180, 300}, DemoEvents({"70:click:512,322", "190:click:600,584"}));
    ASSERT_EQ(again.size(), 2u);
    EXPECT_TRUE(DemoAtticTokenDone(again[0], 7));
    EXPECT_LT(MeanDifference(again[1], back, {370, 250, 660, 470}), 3.0) << "no window after a click on the done token";
}

}  // namespace
