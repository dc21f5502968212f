// The real program on the demo data, headless: in the study, token 7 opens the layered picture, a
// blue tile on the left and a red one on the right, each on the other's place. A click on the blue
// tile picks it; a click on the red one trades their places, the layer is done and the window
// closes; the blue tile clicked twice is put down and the window stays. A second start on the same
// player data finds the token done.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/DemoAttic.h"
#include "tests/support/DemoSavedGame.h"
#include "tests/support/DemoScreenshot.h"

namespace {

// "Play" (frame 70); token 7 at (600, 584). The tiles are 64 across at (440, 308) (blue) and
// (520, 308) (red), their centres (472, 340) and (552, 340).
const std::vector<std::string> kStudyLayersPlay =
    DemoEvents({"70:click:512,322", "190:click:600,584", "300:click:472,340", "330:click:552,340"});
const std::vector<std::string> kStudyLayersTwice =
    DemoEvents({"70:click:512,322", "190:click:600,584", "300:click:472,340", "330:click:472,340"});

DemoShot StudyLayersBack() {
    const char* binaryDir = std::getenv("CORVANE_BINARY_DIR");
    if (!binaryDir) return {};
    return ReadDemoPicture(std::string(binaryDir) + "/demo/game/data/Maps/study/Textures/study_back.png");
}

bool StudyLayerBlue(const DemoShot& shot, int x, int y) {
    const unsigned char* p = shot.At(x, y);
    return p && p[2] > 180 && p[0] < 140;
}
bool StudyLayerRed(const DemoShot& shot, int x, int y) {
    const unsigned char* p = shot.At(x, y);
    return p && p[0] > 180 && p[2] < 140;
}

TEST(DemoStudyCollectLayers, TheTilesTradePlacesTheWindowClosesAndTheTokenStaysDone) {
    const DemoShot back = StudyLayersBack();
    ASSERT_EQ(back.width, 1024) << "the study's back picture";

    // The same tile twice: put down again, nothing moves and the window stays.
    DemoPlayerData twicePlayer("study_layers_twice");
    WriteDemoSavedGame(twicePlayer, "study");
    const std::vector<DemoShot> twice = twicePlayer.Run("layers_twice", {180, 280, 420}, kStudyLayersTwice);
    ASSERT_EQ(twice.size(), 3u);
    for (const DemoShot& shot : twice) ASSERT_EQ(shot.width, 1024);
    EXPECT_TRUE(DemoAtticTokenWaiting(twice[0], 7)) << "token 7 on the study's shelf";
    EXPECT_TRUE(StudyLayerBlue(twice[1], 450, 320)) << "blue on the left";
    EXPECT_TRUE(StudyLayerRed(twice[1], 530, 320)) << "red on the right";
    EXPECT_TRUE(StudyLayerBlue(twice[2], 450, 320)) << "still on the left";
    EXPECT_GT(MeanDifference(twice[2], back, {400, 260, 640, 440}), 3.0) << "the window still open";
    EXPECT_FALSE(DemoAtticTokenDone(twice[2], 7));

    DemoPlayerData player("study_collect_layers");
    WriteDemoSavedGame(player, "study");
    const std::vector<DemoShot> play = player.Run("layers_play", {320, 640}, kStudyLayersPlay);
    ASSERT_EQ(play.size(), 2u);
    for (const DemoShot& shot : play) ASSERT_EQ(shot.width, 1024);
    EXPECT_TRUE(StudyLayerBlue(play[0], 450, 320)) << "picked, still on the left";
    EXPECT_LT(MeanDifference(play[1], back, {400, 260, 640, 440}), 3.0) << "no window over the room";
    EXPECT_TRUE(DemoAtticTokenDone(play[1], 7));

    // Started again on the same player data: the token done, and a click on it opens nothing.
    const std::vector<DemoShot> again =
        player.Run("layers_again", {180, 300}, DemoEvents({"70:click:512,322", "190:click:600,584"}));
    ASSERT_EQ(again.size(), 2u);
    EXPECT_TRUE(DemoAtticTokenDone(again[0], 7));
    EXPECT_LT(MeanDifference(again[1], back, {400, 260, 640, 440}), 3.0) << "no window after token 7";
}

}  // namespace
