// The real program on the demo data, headless: in the library, token 1 opens the button labyrinth.
// "right" glides the red mover along the corridor to the gold goal with its amber link a moment
// behind; the lamp lights, the window closes, and a second start on the same player data finds
// token 1 done, opening nothing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/DemoAttic.h"
#include "tests/support/DemoSavedGame.h"
#include "tests/support/DemoScreenshot.h"

namespace {

// "Play" (frame 70), token 1 at (100, 560), the "right" button (48 x 48) at (480, 400). The mover
// (32 x 32) starts at (276, 278) and its glide of 276 px to (552, 278) takes 550 ms; its link
// starts 150 ms later.
const std::vector<std::string> kLibraryLabyrinthPlay =
    DemoEvents({"70:click:512,322", "190:click:120,584", "300:click:504,424"});
constexpr int kLabyrinthRowY = 294;

bool LabyrinthRed(const unsigned char* p) { return p[0] > 180 && p[1] < 90 && p[2] < 90; }
bool LabyrinthAmber(const unsigned char* p) { return p[0] > 190 && p[1] > 120 && p[1] < 200 && p[2] < 90; }
bool LabyrinthLampLit(const unsigned char* p) { return p[1] > p[0] + 30 && p[1] > 120; }

// The leftmost and rightmost x of the row's pixels that pass the test, -1 for none.
std::pair<int, int> LabyrinthSpan(const DemoShot& shot, bool (*test)(const unsigned char*)) {
    int first = -1, last = -1;
    for (int x = 260; x < 600; ++x)
        if (test(shot.At(x, kLabyrinthRowY))) {
            if (first < 0) first = x;
            last = x;
        }
    return {first, last};
}

DemoShot LibraryBack() {
    const char* binaryDir = std::getenv("CORVANE_BINARY_DIR");
    if (!binaryDir) return {};
    return ReadDemoPicture(std::string(binaryDir) + "/demo/game/data/Maps/library/Textures/library_back.png");
}

TEST(DemoLibraryLabyrinth, RightGlidesTheMoverAndItsLinkToTheGoalAndTheTokenStaysDone) {
    DemoPlayerData player("library_labyrinth");
    WriteDemoSavedGame(player, "library");
    const std::vector<DemoShot> shots = player.Run("labyrinth_play", {180, 280, 316, 360, 640}, kLibraryLabyrinthPlay);
    ASSERT_EQ(shots.size(), 5u);
    for (const DemoShot& shot : shots) ASSERT_EQ(shot.width, 1024);
    const DemoShot back = LibraryBack();
    ASSERT_EQ(back.width, 1024) << "the library's back picture";

    EXPECT_TRUE(DemoAtticTokenWaiting(shots[0], 1)) << "token 1 on the library's shelf";
    // Open: the mover on the left node, the lamp dark.
    const auto [openLeft, openRight] = LabyrinthSpan(shots[1], LabyrinthRed);
    EXPECT_GE(openLeft, 276);
    EXPECT_LE(openRight, 308);
    EXPECT_FALSE(LabyrinthLampLit(shots[1].At(710, 570)));
    // Under way: the mover about half along, its link behind it and still short of it.
    const auto [moverLeft, moverRight] = LabyrinthSpan(shots[2], LabyrinthRed);
    const auto [linkLeft, linkRight] = LabyrinthSpan(shots[2], LabyrinthAmber);
    EXPECT_GT(moverLeft, 340) << "the mover has left the start";
    EXPECT_LT(moverRight, 560) << "and not yet reached the goal";
    EXPECT_GT(linkLeft, 0) << "the link shows";
    EXPECT_LT(linkLeft, moverLeft) << "the link trails the mover";
    EXPECT_FALSE(LabyrinthLampLit(shots[2].At(710, 570)));
    // At the goal: the lamp lights.
    const auto [goalLeft, goalRight] = LabyrinthSpan(shots[3], LabyrinthRed);
    EXPECT_GE(goalLeft, 552);
    EXPECT_TRUE(LabyrinthLampLit(shots[3].At(710, 570))) << "solved";
    // The window has closed: the library's back where the corridor stood, and token 1 done.
    EXPECT_LT(MeanDifference(shots[4], back, {260, 270, 600, 318}), 3.0) << "no window over the room";
    EXPECT_TRUE(DemoAtticTokenDone(shots[4], 1));

    // Started again on the same player data: token 1 shows its game done and opens nothing.
    const std::vector<DemoShot> again =
        player.Run("labyrinth_again", {180, 300}, DemoEvents({"70:click:512,322", "190:click:120,584"}));
    ASSERT_EQ(again.size(), 2u);
    EXPECT_TRUE(DemoAtticTokenDone(again[0], 1));
    EXPECT_LT(MeanDifference(again[1], back, {260, 270, 600, 318}), 3.0) << "no window after a click on the done token";
}

}  // namespace
