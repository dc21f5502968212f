// The real program on the demo data, headless: in the study, token 4 opens the three lamps (the
// left and the right name the middle one, which names none). Clicks on the left, the right and then
// the middle lamp light all three and the window closes; the middle lamp first leaves it open. A
// second start on the same player data finds the token done, opening nothing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/DemoAttic.h"
#include "tests/support/DemoSavedGame.h"
#include "tests/support/DemoScreenshot.h"

namespace {

// "Play" (frame 70); token 4 at (340, 560). The lamps (50 across) stand at centres (447, 352),
// (512, 352) and (577, 352).
const std::vector<std::string> kStudyLampsPlay =
    DemoEvents({"70:click:512,322", "190:click:360,584", "300:click:447,352", "330:click:577,352", "360:click:512,352"});
const std::vector<std::string> kStudyLampsMiddleFirst =
    DemoEvents({"70:click:512,322", "190:click:360,584", "300:click:512,352", "330:click:447,352", "360:click:577,352"});

DemoShot StudyLampsBack() {
    const char* binaryDir = std::getenv("CORVANE_BINARY_DIR");
    if (!binaryDir) return {};
    return ReadDemoPicture(std::string(binaryDir) + "/demo/game/data/Maps/study/Textures/study_back.png");
}

bool StudyLampLit(const DemoShot& shot, int x) { return DemoAtticNear(shot.At(x, 352), 250, 230, 90, 30); }

TEST(DemoStudyPushNeighbor, TheLampsLitWithTheMiddleOneLastCloseTheWindowAndTheTokenStaysDone) {
    DemoPlayerData player("study_push_neighbor");
    WriteDemoSavedGame(player, "study");
    const DemoShot back = StudyLampsBack();
    ASSERT_EQ(back.width, 1024) << "the study's back picture";

    // The middle lamp first: the left and right ones put it out again, and the window stays.
    const std::vector<DemoShot> wrong = player.Run("lamps_middle_first", {180, 320, 420}, kStudyLampsMiddleFirst);
    ASSERT_EQ(wrong.size(), 3u);
    for (const DemoShot& shot : wrong) ASSERT_EQ(shot.width, 1024);
    EXPECT_TRUE(DemoAtticTokenWaiting(wrong[0], 4)) << "token 4 on the study's shelf";
    EXPECT_TRUE(StudyLampLit(wrong[1], 512)) << "the middle lamp lit";
    EXPECT_FALSE(StudyLampLit(wrong[2], 512)) << "put out by its neighbours";
    EXPECT_TRUE(StudyLampLit(wrong[2], 447));
    EXPECT_TRUE(StudyLampLit(wrong[2], 577));
    EXPECT_GT(MeanDifference(wrong[2], back, {400, 260, 640, 440}), 3.0) << "the window still open";
    EXPECT_FALSE(DemoAtticTokenDone(wrong[2], 4));

    const std::vector<DemoShot> play = player.Run("lamps_play", {340, 640}, kStudyLampsPlay);
    ASSERT_EQ(play.size(), 2u);
    for (const DemoShot& shot : play) ASSERT_EQ(shot.width, 1024);
    EXPECT_TRUE(StudyLampLit(play[0], 447));
    EXPECT_TRUE(StudyLampLit(play[0], 577));
    EXPECT_FALSE(StudyLampLit(play[0], 512));
    EXPECT_LT(MeanDifference(play[1], back, {400, 260, 640, 440}), 3.0) << "no window over the room";
    EXPECT_TRUE(DemoAtticTokenDone(play[1], 4));

    // Started again on the same player data: the token done, and a click on it opens nothing.
    const std::vector<DemoShot> again =
        player.Run("lamps_again", {180, 300}, DemoEvents({"70:click:512,322", "190:click:360,584"}));
    ASSERT_EQ(again.size(), 2u);
    EXPECT_TRUE(DemoAtticTokenDone(again[0], 4));
    EXPECT_LT(MeanDifference(again[1], back, {400, 260, 640, 440}), 3.0) << "no window after token 4";
}

}  // namespace
