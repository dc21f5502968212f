// The real program on the demo data, headless: in the study, token 8 opens the laser. Two clicks turn
// the mirror a quarter on, upright: the shot goes straight back, lights nothing and the window stays;
// the beam is cleared and the mirror stays as it was turned. Seven more eighths bring it to the
// slant the beam needs: the next shot runs down onto the target and the window closes. A second
// start on the same player data finds token 8 done, opening nothing.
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
std::vector<std::string> StudyLaserPlay() {
    std::vector<std::string> presses = {"70:click:512,322", "190:click:680,584", "300:click:532,348",
                                        "320:click:532,348", "350:click:652,468"};
    for (int frame = 440; frame <= 560; frame += 20) presses.push_back(std::to_string(frame) + ":click:532,348");
    presses.push_back("600:click:652,468");
    return DemoEvents(presses);
}

// The mirror's silver bar at a point of the picture.
bool StudyLaserSilver(const DemoShot& shot, int x, int y) {
    const unsigned char* p = shot.At(x, y);
    return p[0] > 150 && p[1] > 150 && p[2] > 150;
}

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
    const std::vector<DemoShot> shots = player.Run("laser_play", {180, 290, 420, 900}, StudyLaserPlay());
    ASSERT_EQ(shots.size(), 4u);
    EXPECT_TRUE(DemoAtticTokenWaiting(shots[0], 8)) << "token 8 on the study's shelf";
    EXPECT_TRUE(StudyLaserSilver(shots[1], 520, 348)) << "the mirror lies across at first";
    EXPECT_FALSE(StudyLaserSilver(shots[1], 532, 338));
    EXPECT_GT(MeanDifference(shots[2], back, field), 3.0) << "the window stays after the first shot";
    EXPECT_TRUE(DemoAtticNear(shots[2].At(532, 428), 40, 110, 50, 45)) << "the target unlit";
    EXPECT_TRUE(StudyLaserSilver(shots[2], 532, 338)) << "the mirror stays upright as it was turned";
    EXPECT_FALSE(StudyLaserSilver(shots[2], 520, 348));
    EXPECT_LT(MeanDifference(shots[3], back, field), 3.0) << "no window over the room";
    EXPECT_TRUE(DemoAtticTokenDone(shots[3], 8));

    const std::vector<DemoShot> again =
        player.Run("laser_again", {180, 320}, DemoEvents({"70:click:512,322", "190:click:680,584"}));
    ASSERT_EQ(again.size(), 2u);
    EXPECT_TRUE(DemoAtticTokenDone(again[0], 8));
    EXPECT_LT(MeanDifference(again[1], back, field), 3.0) << "no window after a click on done token 8";
}

}  // namespace
