// The real program on the demo data, headless: in the study, token 2 opens the relief (one stone
// piece whose arrow points right and wants to point down): a click on it turns it a quarter and the
// window closes. Token 3 opens the flower discs: a click on each petal sends them over to the other
// disc and the window closes. A second start on the same player data finds both tokens done,
// opening nothing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/DemoAttic.h"
#include "tests/support/DemoSavedGame.h"
#include "tests/support/DemoScreenshot.h"

namespace {

// "Play" (frame 70); token 2 at (180, 560), token 3 at (260, 560). The relief piece (96 across)
// turns about (512, 352); the flower discs stand at (462, 352) and (562, 352), their petals 40 long
// from the centres, the left one pointing right and the right one pointing left.
constexpr int kStudyReliefX = 512, kStudyReliefY = 352;
const std::vector<std::string> kStudyReliefPlay =
    DemoEvents({"70:click:512,322", "190:click:200,584", "300:click:512,352"});
const std::vector<std::string> kStudyFlowerPlay =
    DemoEvents({"70:click:512,322", "190:click:280,584", "300:click:480,357", "340:click:544,347"});

DemoShot StudyBack() {
    const char* binaryDir = std::getenv("CORVANE_BINARY_DIR");
    if (!binaryDir) return {};
    return ReadDemoPicture(std::string(binaryDir) + "/demo/game/data/Maps/study/Textures/study_back.png");
}

// The carved arrow's dark colour at a point of the piece.
bool StudyReliefArrowAt(const DemoShot& shot, int dx, int dy) {
    return DemoAtticNear(shot.At(kStudyReliefX + dx, kStudyReliefY + dy), 60, 50, 40, 30);
}

TEST(DemoStudyReliefFlower, TheReliefPieceTurnsIntoPlaceTheFlowerPetalsChangeDiscsAndBothTokensStayDone) {
    DemoPlayerData player("study_relief_flower");
    WriteDemoSavedGame(player, "study");
    const DemoShot back = StudyBack();
    ASSERT_EQ(back.width, 1024) << "the study's back picture";

    const std::vector<DemoShot> relief = player.Run("relief_play", {180, 280, 640}, kStudyReliefPlay);
    ASSERT_EQ(relief.size(), 3u);
    for (const DemoShot& shot : relief) ASSERT_EQ(shot.width, 1024);
    EXPECT_TRUE(DemoAtticTokenWaiting(relief[0], 2)) << "token 2 on the study's shelf";
    // Open: the arrow points right (its shaft right of the centre, nothing below it).
    EXPECT_TRUE(StudyReliefArrowAt(relief[1], 12, 0));
    EXPECT_FALSE(StudyReliefArrowAt(relief[1], 0, 12));
    // Turned and closed: the study's back where the piece stood.
    EXPECT_LT(MeanDifference(relief[2], back, {400, 260, 640, 440}), 3.0) << "no window over the room";
    EXPECT_TRUE(DemoAtticTokenDone(relief[2], 2));

    const std::vector<DemoShot> flower = player.Run("flower_play", {280, 320, 640}, kStudyFlowerPlay);
    ASSERT_EQ(flower.size(), 3u);
    for (const DemoShot& shot : flower) ASSERT_EQ(shot.width, 1024);
    // Open: the left petal yellow right of the left disc's centre.
    EXPECT_TRUE(DemoAtticNear(flower[0].At(480, 357), 230, 220, 60, 40) ||
                DemoAtticNear(flower[0].At(480, 357), 250, 250, 150, 40));
    // Picked: orange.
    EXPECT_TRUE(DemoAtticNear(flower[1].At(480, 357), 250, 140, 50, 40)) << "the picked petal";
    EXPECT_LT(MeanDifference(flower[2], back, {400, 260, 640, 440}), 3.0) << "no window over the room";
    EXPECT_TRUE(DemoAtticTokenDone(flower[2], 3));

    // Started again on the same player data: both tokens done, and clicks on them open nothing.
    const std::vector<DemoShot> again = player.Run(
        "relief_flower_again", {180, 300, 400},
        DemoEvents({"70:click:512,322", "190:click:200,584", "300:click:280,584"}));
    ASSERT_EQ(again.size(), 3u);
    EXPECT_TRUE(DemoAtticTokenDone(again[0], 2));
    EXPECT_TRUE(DemoAtticTokenDone(again[0], 3));
    EXPECT_LT(MeanDifference(again[1], back, {400, 260, 640, 440}), 3.0) << "no window after token 2";
    EXPECT_LT(MeanDifference(again[2], back, {400, 260, 640, 440}), 3.0) << "no window after token 3";
}

}  // namespace
