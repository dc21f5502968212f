// The real program on the demo data, headless: in the study, token 6 opens the knight on a 3 x 3
// board, on (0, 0) and wanting (1, 2). A click on the knight shows the green sign on its two free
// cells; a click on (1, 2) moves it there and the window closes, a click on (2, 1) moves it there and
// leaves the window open, and from there the knight may go back to (0, 0), the cell it started on.
// A second start on the same player data finds the token done.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/DemoAttic.h"
#include "tests/support/DemoSavedGame.h"
#include "tests/support/DemoScreenshot.h"

namespace {

// "Play" (frame 70); token 6 at (520, 584). The board's cells are 50 across from (445, 275): cell
// (c, r) has its centre at (470 + 50 c, 300 + 50 r).
const std::vector<std::string> kStudyKnightsPlay =
    DemoEvents({"70:click:512,322", "190:click:520,584", "300:click:470,300", "330:click:520,400"});
// To (2, 1), off its target; selected there, back to (0, 0), where it started.
const std::vector<std::string> kStudyKnightsWrongCell =
    DemoEvents({"70:click:512,322", "190:click:520,584", "300:click:470,300", "360:click:570,350", "440:click:570,350",
                "500:click:470,300"});

DemoShot StudyKnightsBack() {
    const char* binaryDir = std::getenv("CORVANE_BINARY_DIR");
    if (!binaryDir) return {};
    return ReadDemoPicture(std::string(binaryDir) + "/demo/game/data/Maps/study/Textures/study_back.png");
}

bool StudyKnightSign(const DemoShot& shot, int x, int y) { return DemoAtticNear(shot.At(x, y), 60, 200, 80, 30); }
// The knight in any of its looks (red, lighter under the pointer, lighter still when selected).
bool StudyKnightOn(const DemoShot& shot, int x, int y) {
    const unsigned char* p = shot.At(x, y);
    return p && p[0] > 180 && p[1] < 160 && p[2] < 130;
}

TEST(DemoStudyKnightsMove, TheKnightOnItsCellClosesTheWindowAndTheTokenStaysDone) {
    const DemoShot back = StudyKnightsBack();
    ASSERT_EQ(back.width, 1024) << "the study's back picture";

    // The other free cell: the knight goes there and the window stays.
    DemoPlayerData wrongPlayer("study_knights_wrong");
    WriteDemoSavedGame(wrongPlayer, "study");
    const std::vector<DemoShot> wrong = wrongPlayer.Run("knights_wrong", {180, 340, 420, 470, 530}, kStudyKnightsWrongCell);
    ASSERT_EQ(wrong.size(), 5u);
    for (const DemoShot& shot : wrong) ASSERT_EQ(shot.width, 1024);
    EXPECT_TRUE(DemoAtticTokenWaiting(wrong[0], 6)) << "token 6 on the study's shelf";
    EXPECT_TRUE(StudyKnightSign(wrong[1], 570, 350)) << "the sign on (2, 1)";
    EXPECT_TRUE(StudyKnightSign(wrong[1], 520, 400)) << "the sign on (1, 2)";
    EXPECT_FALSE(StudyKnightSign(wrong[1], 520, 350)) << "no sign on the centre";
    EXPECT_TRUE(StudyKnightOn(wrong[2], 558, 340)) << "the knight on (2, 1), up left of the pointer";
    EXPECT_TRUE(DemoAtticNear(wrong[2].At(441, 300), 120, 80, 40, 20)) << "the board's rim left of (0, 0)";
    EXPECT_FALSE(StudyKnightOn(wrong[2], 458, 290)) << "and gone from (0, 0)";
    EXPECT_FALSE(StudyKnightSign(wrong[2], 520, 400)) << "the signs gone with the move";
    EXPECT_GT(MeanDifference(wrong[2], back, {400, 260, 640, 440}), 3.0) << "the window still open";
    EXPECT_FALSE(DemoAtticTokenDone(wrong[2], 6));
    // Selected on (2, 1): its free cells are (0, 2) and the cell it came from, (0, 0).
    EXPECT_TRUE(StudyKnightSign(wrong[3], 470, 300)) << "the sign on (0, 0), where the knight started";
    EXPECT_TRUE(StudyKnightSign(wrong[3], 470, 400)) << "the sign on (0, 2)";
    // The knight back on (0, 0).
    EXPECT_TRUE(StudyKnightOn(wrong[4], 458, 290)) << "the knight back on (0, 0)";
    EXPECT_FALSE(StudyKnightOn(wrong[4], 558, 340)) << "and gone from (2, 1)";
    EXPECT_GT(MeanDifference(wrong[4], back, {400, 260, 640, 440}), 3.0) << "the window still open";

    DemoPlayerData player("study_knights_move");
    WriteDemoSavedGame(player, "study");
    const std::vector<DemoShot> play = player.Run("knights_play", {320, 640}, kStudyKnightsPlay);
    ASSERT_EQ(play.size(), 2u);
    for (const DemoShot& shot : play) ASSERT_EQ(shot.width, 1024);
    EXPECT_TRUE(StudyKnightSign(play[0], 520, 400));
    EXPECT_LT(MeanDifference(play[1], back, {400, 260, 640, 440}), 3.0) << "no window over the room";
    EXPECT_TRUE(DemoAtticTokenDone(play[1], 6));

    // Started again on the same player data: the token done, and a click on it opens nothing.
    const std::vector<DemoShot> again =
        player.Run("knights_again", {180, 300}, DemoEvents({"70:click:512,322", "190:click:520,584"}));
    ASSERT_EQ(again.size(), 2u);
    EXPECT_TRUE(DemoAtticTokenDone(again[0], 6));
    EXPECT_LT(MeanDifference(again[1], back, {400, 260, 640, 440}), 3.0) << "no window after token 6";
}

}  // namespace
