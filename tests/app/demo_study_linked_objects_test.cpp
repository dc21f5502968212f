// The real program on the demo data, headless: in the study, token 5 opens one orange disc and a dark
// socket on its wanted place. A click on the disc and one on the socket set it in and the window
// closes; a click beside the socket sends the disc back to its start. A second start on the same
// player data finds the token done, opening nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/DemoAttic.h"
#include "tests/support/DemoSavedGame.h"
#include "tests/support/DemoScreenshot.h"

namespace {

// "Play" (frame 70); token 5 at (440, 584). The disc (60 across) at centre (452, 357), the socket at
// centre (572, 357); (642, 357) lies 70 right of it, beyond the reach of 60.
const std::vector<std::string> kStudyPointPlay =
    DemoEvents({"70:click:512,322", "190:click:440,584", "300:click:452,357", "330:click:572,357"});
const std::vector<std::string> kStudyPointBeside =
    DemoEvents({"70:click:512,322", "190:click:440,584", "300:click:452,357", "320:move:642,357", "330:click:642,357"});

bool StudyPointDiscAt(const DemoShot& shot, int x) { return DemoAtticNear(shot.At(x, 357), 225, 140, 40, 30); }

TEST(DemoStudyLinkedObjects, TheDiscSetInItsSocketClosesTheWindowAndTheTokenStaysDone) {
    DemoPlayerData player("study_linked_objects");
    WriteDemoSavedGame(player, "study");
    const DemoShot back = DemoRoomBack("study");
    ASSERT_EQ(back.width, 1024) << "the study's back picture";

    // Let go beside the socket: the disc glides back to its start and the window stays.
    const std::vector<DemoShot> beside = player.Run("point_beside", {180, 290, 331, 420}, kStudyPointBeside);
    ASSERT_EQ(beside.size(), 4u);
    for (const DemoShot& shot : beside) ASSERT_EQ(shot.width, 1024);
    EXPECT_TRUE(DemoAtticTokenWaiting(beside[0], 5)) << "token 5 on the study's shelf";
    EXPECT_TRUE(StudyPointDiscAt(beside[1], 452)) << "the disc at its start";
    EXPECT_FALSE(StudyPointDiscAt(beside[1], 572));
    EXPECT_TRUE(StudyPointDiscAt(beside[2], 642)) << "let go beside the socket";
    EXPECT_TRUE(StudyPointDiscAt(beside[3], 452)) << "glided back to its start";
    EXPECT_FALSE(StudyPointDiscAt(beside[3], 572));
    EXPECT_GT(MeanDifference(beside[3], back, {400, 260, 640, 440}), 3.0) << "the window still open";
    EXPECT_FALSE(DemoAtticTokenDone(beside[3], 5));

    const std::vector<DemoShot> play = player.Run("point_play", {331, 640}, kStudyPointPlay);
    ASSERT_EQ(play.size(), 2u);
    for (const DemoShot& shot : play) ASSERT_EQ(shot.width, 1024);
    EXPECT_TRUE(StudyPointDiscAt(play[0], 572)) << "set in its socket";
    EXPECT_LT(MeanDifference(play[1], back, {400, 260, 640, 440}), 3.0) << "no window over the room";
    EXPECT_TRUE(DemoAtticTokenDone(play[1], 5));

    const std::vector<DemoShot> again =
        player.Run("point_again", {180, 300}, DemoEvents({"70:click:512,322", "190:click:440,584"}));
    ASSERT_EQ(again.size(), 2u);
    EXPECT_TRUE(DemoAtticTokenDone(again[0], 5));
    EXPECT_LT(MeanDifference(again[1], back, {400, 260, 640, 440}), 3.0) << "no window after token 5";
}

}  // namespace
