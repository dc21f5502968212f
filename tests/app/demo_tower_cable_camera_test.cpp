// The real program on the demo data, headless: in the tower, token 9 opens the camera on a cable in
// a walled level. A click on the green exit plate sends the cyan camera along the clear way beside
// the inner wall onto the plate; the level is done and the window closes; a second start on the
// same player data finds token 9 done, opening nothing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/DemoAttic.h"
#include "tests/support/DemoSavedGame.h"
#include "tests/support/DemoScreenshot.h"

namespace {

// "Play" (frame 70), token 9 at (760, 584); the camera starts at (332, 440), the plate's middle is
// at (676, 440).
const char* const kCableEnter[] = {"70:click:512,322", "190:click:760,584"};

bool CableCyanAt(const DemoShot& shot, int x, int y) {
    const unsigned char* p = shot.At(x, y);
    return p[0] < 130 && p[1] > 170 && p[2] > 200;
}

bool CableGreenAt(const DemoShot& shot, int x, int y) {
    const unsigned char* p = shot.At(x, y);
    return p[0] < 100 && p[1] > 140 && p[2] < 120;
}

DemoShot CableTowerBack() {
    const char* binaryDir = std::getenv("CORVANE_BINARY_DIR");
    if (!binaryDir) return {};
    return ReadDemoPicture(std::string(binaryDir) + "/demo/game/data/Maps/tower/Textures/tower_back.png");
}

TEST(DemoTowerCableCamera, AClickOnTheExitBringsTheCameraThereForGood) {
    DemoPlayerData player("tower_cable_camera");
    WriteDemoSavedGame(player, "tower");
    const std::vector<DemoShot> shots = player.Run(
        "cable_camera_play", {180, 290, 318, 800},
        DemoEvents({kCableEnter[0], kCableEnter[1], "300:click:676,440", "302:move:900,200"}));
    ASSERT_EQ(shots.size(), 4u);
    for (const DemoShot& shot : shots) ASSERT_EQ(shot.width, 1024);
    const DemoShot back = CableTowerBack();
    ASSERT_EQ(back.width, 1024) << "the tower's back picture";

    EXPECT_TRUE(DemoAtticTokenWaiting(shots[0], 9)) << "token 9 on the tower's shelf";
    EXPECT_TRUE(CableCyanAt(shots[1], 332, 440)) << "the camera at its start";
    EXPECT_TRUE(CableGreenAt(shots[1], 676, 440)) << "the exit plate";
    // On its way: off its start, short of the plate.
    bool onTheWay = false;
    for (int x = 380; x < 640 && !onTheWay; x += 4) onTheWay = CableCyanAt(shots[2], x, 440);
    EXPECT_TRUE(onTheWay) << "the camera along the clear way";
    EXPECT_FALSE(CableCyanAt(shots[2], 332, 440));
    EXPECT_LT(MeanDifference(shots[3], back, {290, 280, 730, 480}), 3.0) << "no window over the room";
    EXPECT_TRUE(DemoAtticTokenDone(shots[3], 9));

    // Started again on the same player data: token 9 shows its game done and opens nothing.
    const std::vector<DemoShot> again =
        player.Run("cable_camera_again", {180, 300}, DemoEvents({kCableEnter[0], kCableEnter[1]}));
    ASSERT_EQ(again.size(), 2u);
    EXPECT_TRUE(DemoAtticTokenDone(again[0], 9));
    EXPECT_LT(MeanDifference(again[1], back, {290, 280, 730, 480}), 3.0) << "no window after a click on the done token";
}

}  // namespace
