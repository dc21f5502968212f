// The real program on the demo data, headless: in the tower, token 3 opens the push into a field. A
// grey stone lies left of a glowing gold field inside a pen of brown walls; the pointer resting on
// the stone's right side pushes it to the left, where it stops at the pen's wall inside the window;
// the pointer then on its left side pushes it to the right into the field; the window closes, and a
// second start on the same player data finds token 3 done, opening nothing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/DemoAttic.h"
#include "tests/support/DemoSavedGame.h"
#include "tests/support/DemoScreenshot.h"

namespace {

// "Play" (frame 70), token 3 at (280, 584); the stone's centre (400, 380), 60 across; the field
// from (560, 320), 120 x 120, its middle (620, 380); the pen's walls, 36 thick, from x 290 to 720
// and y 220 to 540, inside the window's frame (its inner edge at x 264).
const char* const kPushFieldEnter[] = {"70:click:512,322", "190:click:280,584"};

bool PushFieldStoneAt(const DemoShot& shot, int x, int y) {
    const unsigned char* p = shot.At(x, y);
    return std::abs(p[0] - p[1]) < 12 && std::abs(p[1] - p[2]) < 16 && p[0] > 90 && p[0] < 170;
}

bool PushFieldWallAt(const DemoShot& shot, int x, int y) { return DemoAtticNear(shot.At(x, y), 120, 84, 54, 20); }

bool PushFieldGlowAt(const DemoShot& shot, int x, int y) {
    const unsigned char* p = shot.At(x, y);
    return p[0] > 200 && p[1] > 150 && p[2] < p[1] - 30;
}

DemoShot PushFieldTowerBack() {
    const char* binaryDir = std::getenv("CORVANE_BINARY_DIR");
    if (!binaryDir) return {};
    return ReadDemoPicture(std::string(binaryDir) + "/demo/game/data/Maps/tower/Textures/tower_back.png");
}

TEST(DemoTowerPushField, ThePointerOnTheStonesLeftSidePushesItIntoTheFieldForGood) {
    DemoPlayerData player("tower_push_field");
    WriteDemoSavedGame(player, "tower");
    const std::vector<DemoShot> shots = player.Run(
        "push_field_play", {180, 290, 360, 700},
        DemoEvents({kPushFieldEnter[0], kPushFieldEnter[1], "300:move:420,380", "400:move:305,380"}));
    ASSERT_EQ(shots.size(), 4u);
    for (const DemoShot& shot : shots) ASSERT_EQ(shot.width, 1024);
    const DemoShot back = PushFieldTowerBack();
    ASSERT_EQ(back.width, 1024) << "the tower's back picture";

    EXPECT_TRUE(DemoAtticTokenWaiting(shots[0], 3)) << "token 3 on the tower's shelf";
    EXPECT_TRUE(PushFieldStoneAt(shots[1], 400, 380)) << "the stone left of the field";
    EXPECT_TRUE(PushFieldGlowAt(shots[1], 620, 380)) << "the field's glow, empty";
    EXPECT_TRUE(PushFieldWallAt(shots[1], 300, 380)) << "the pen's left wall";
    // Pushed to the left, the stone stopped at the wall, inside the pen and the window: its centre
    // at the wall's inner edge (326), the wall's outer part beside it, the window's back beyond.
    const DemoShot& stopped = shots[2];
    EXPECT_TRUE(PushFieldStoneAt(stopped, 310, 380) && PushFieldStoneAt(stopped, 340, 380)) << "the stone at the wall";
    EXPECT_FALSE(PushFieldStoneAt(stopped, 400, 380)) << "the stone has moved";
    EXPECT_TRUE(PushFieldWallAt(stopped, 292, 380)) << "the wall's outer edge beside the stone";
    EXPECT_TRUE(DemoAtticNear(stopped.At(280, 380), 60, 70, 110, 16)) << "the window's back outside the pen";
    // Then pushed to the right into the field: the window has closed, the tower's back where they
    // stood.
    EXPECT_LT(MeanDifference(shots[3], back, {340, 300, 700, 460}), 3.0) << "no window over the room";
    EXPECT_TRUE(DemoAtticTokenDone(shots[3], 3));

    // Started again on the same player data: token 3 shows its game done and opens nothing.
    const std::vector<DemoShot> again =
        player.Run("push_field_again", {180, 300}, DemoEvents({kPushFieldEnter[0], kPushFieldEnter[1]}));
    ASSERT_EQ(again.size(), 2u);
    EXPECT_TRUE(DemoAtticTokenDone(again[0], 3));
    EXPECT_LT(MeanDifference(again[1], back, {340, 300, 700, 460}), 3.0) << "no window after a click on the done token";
}

}  // namespace
