// The real program on the demo data, headless: in the study, token 8 opens the laser. The first shot
// stops at the upright mirror, lights nothing and the window stays; a click on the mirror turns it an
// eighth, the next shot runs down onto the target and the window closes. A second start on the same
// player data finds token 8 done, opening nothing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/DemoAttic.h"
#include "tests/support/DemoSavedGame.h"
#include "tests/support/DemoScreenshot.h"

namespace {

// "Play" (frame 70); token 8 at (680, 584). On the screen: the mirror at (532, 348), the target at
// (532, 428), the fire button at (652, 468).
const std::vector<std::string> kStudyLaserPlay =
    DemoEvents({"70:click:512,322", "190:click:680,584", "300:click:652,468", "360:click:532,348",
                "390:click:652,468"});

DemoShot StudyLaserBack() {
    const char* binaryDir = std::getenv("CORVANE_BINARY_DIR");
    if (!binaryDir) return {};
    return ReadDemoPicture(std::string(binaryDir) + "/demo/game/data/Maps/study/Textures/study_back.png");
}

TEST(DemoStudyLaser, AShotStoppedByTheMirrorKeepsTheWindowATurnedMirrorClosesItAndTheTokenStaysDone) {
    const DemoShot back = StudyLaserBack();
    ASSERT_EQ(back.width, 1024) << "the study's back picture";
    const DemoRect field{352, 288, 672, 488};

    DemoPlayerData player("study_laser");
    WriteDemoSavedGame(player, "study");
    const std::vector<DemoShot> shots = player.Run("laser_play", {180, 350, 900}, kStudyLaserPlay);
    ASSERT_EQ(shots.size(), 3u);
    EXPECT_TRUE(DemoAtticTokenWaiting(shots[0], 8)) << "token 8 on the study's shelf";
    EXPECT_GT(MeanDifference(shots[1], back, field), 3.0) << "the window stays after the first shot";
    EXPECT_TRUE(DemoAtticNear(shots[1].At(532, 428), 40, 110, 50, 45)) << "the target unlit";
    EXPECT_LT(MeanDifference(shots[2], back, field), 3.0) << "no window over the room";
    EXPECT_TRUE(DemoAtticTokenDone(shots[2], 8));

    const std::vector<DemoShot> again =
        player.Run("laser_again", {180, 320}, DemoEvents({"70:click:512,322", "190:click:680,584"}));
    ASSERT_EQ(again.size(), 2u);
    EXPECT_TRUE(DemoAtticTokenDone(again[0], 8));
    EXPECT_LT(MeanDifference(again[1], back, field), 3.0) << "no window after a click on done token 8";
}

}  // namespace
