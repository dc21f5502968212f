// The real program on the demo data, headless: in the library, token 2 opens the labyrinth chase.
// With the pointer on the door the red hero waits at its start and green steps lie along the path; a
// click while the blue guard stands on the path half way sends the hero into it: the hero blinks
// away, the game screen's "WrongDialog" says so, and its "OK" puts the hero back at its start. A
// click once the guard has walked back down its corridor walks the hero to the door, the lamp
// lights, the window closes, and a second start on the same player data finds token 2 done,
// opening nothing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/DemoAttic.h"
#include "tests/support/DemoSavedGame.h"
#include "tests/support/DemoScreenshot.h"

namespace {

// "Play" (frame 70), token 2 at (180, 560), the door (48 x 64) at (600, 284). The hero (32 x 32)
// starts at (300, 300); its walk of 300 px to the door takes a second and a half and crosses the
// guard's corridor (x 434 to 466) from 0.5 s to 0.8 s after the click. The guard (32 x 32) walks
// from (434, 470) up onto the path, where it stands from about frame 290 to 360, down again and
// back up (on the path from about 505 to 595). Steps every 30 px. The dialog's "OK" at (512, 452).
const std::vector<std::string> kChasePlay =
    DemoEvents({"70:click:512,322", "190:click:200,584", "280:move:624,316", "300:click:624,316", "420:click:512,452",
                "560:move:624,316", "590:click:624,316"});
constexpr int kChaseRowY = 316;

bool ChaseRed(const unsigned char* p) { return p[0] > 180 && p[1] < 90 && p[2] < 90; }
bool ChaseLampLit(const unsigned char* p) { return p[1] > p[0] + 30 && p[1] > 120; }
bool ChaseStepGreen(const unsigned char* p) { return p[1] > 170 && p[0] < 100 && p[2] < 100; }
bool ChaseGuard(const unsigned char* p) { return DemoAtticNear(p, 50, 70, 220, 30); }
// The dialog's panel and its white line ("Caught!") across its upper half.
bool ChaseDialogShown(const DemoShot& shot) {
    int white = 0;
    for (int y = 340; y < 372; ++y)
        for (int x = 400; x < 624; ++x) white += DemoAtticNear(shot.At(x, y), 255, 255, 255, 20);
    return white > 100;
}

// The number of separate runs of step-green columns along the path's band, between the hero and the
// door.
int ChaseStepsShown(const DemoShot& shot) {
    int runs = 0;
    bool inRun = false;
    for (int x = 318; x < 600; ++x) {
        bool green = false;
        for (int y = 292; y <= 316 && !green; ++y) green = ChaseStepGreen(shot.At(x, y));
        if (green && !inRun) ++runs;
        inRun = green;
    }
    return runs;
}

// The leftmost and rightmost x of the pixels of rows y0..y1 that pass the test, -1 for none.
std::pair<int, int> ChaseSpan(const DemoShot& shot, bool (*test)(const unsigned char*), int y0, int y1) {
    int first = -1, last = -1;
    for (int y = y0; y <= y1; ++y)
        for (int x = 260; x < 660; ++x)
            if (test(shot.At(x, y))) {
                if (first < 0 || x < first) first = x;
                if (x > last) last = x;
            }
    return {first, last};
}

DemoShot ChaseLibraryBack() {
    const char* binaryDir = std::getenv("CORVANE_BINARY_DIR");
    if (!binaryDir) return {};
    return ReadDemoPicture(std::string(binaryDir) + "/demo/game/data/Maps/library/Textures/library_back.png");
}

TEST(DemoLibraryChase, TheGuardCatchesTheHeroOnItsWayThenAClickWalksItToTheDoorAndTheTokenStaysDone) {
    DemoPlayerData player("library_chase");
    WriteDemoSavedGame(player, "library");
    const std::vector<DemoShot> shots =
        player.Run("chase_play", {180, 270, 295, 330, 400, 440, 650, 720, 1030}, kChasePlay);
    ASSERT_EQ(shots.size(), 9u);
    for (const DemoShot& shot : shots) ASSERT_EQ(shot.width, 1024);
    const DemoShot back = ChaseLibraryBack();
    ASSERT_EQ(back.width, 1024) << "the library's back picture";

    EXPECT_TRUE(DemoAtticTokenWaiting(shots[0], 2)) << "token 2 on the library's shelf";
    // Open: the hero at its start, the lamp dark.
    const auto [openLeft, openRight] = ChaseSpan(shots[1], ChaseRed, kChaseRowY, kChaseRowY);
    EXPECT_GE(openLeft, 300);
    EXPECT_LE(openRight, 332);
    EXPECT_FALSE(ChaseLampLit(shots[1].At(710, 570)));
    EXPECT_EQ(ChaseStepsShown(shots[1]), 0) << "no steps before the pointer is on the door";
    // The pointer on the door: the hero still waits at its start, eight steps lie along the way,
    // every 30 px on each of its two legs (330 to 420, and 480 to 570 past the bend at 450), and the
    // guard has come up onto the path between them.
    const auto [hoverLeft, hoverRight] = ChaseSpan(shots[2], ChaseRed, kChaseRowY, kChaseRowY);
    EXPECT_GE(hoverLeft, 300);
    EXPECT_LE(hoverRight, 332);
    EXPECT_EQ(ChaseStepsShown(shots[2]), 8) << "the step preview";
    EXPECT_TRUE(ChaseGuard(shots[2].At(450, 316))) << "the guard on the hero's way";
    // Under way: the hero has left the start, towards the guard.
    const auto [walkLeft, walkRight] = ChaseSpan(shots[3], ChaseRed, kChaseRowY, kChaseRowY);
    EXPECT_GT(walkLeft, 310) << "the hero walks";
    EXPECT_LT(walkRight, 434);
    EXPECT_EQ(ChaseStepsShown(shots[3]), 0) << "the click took the steps away";
    // Caught: the hero has blinked away and the dialog tells so; the lamp stays dark.
    EXPECT_TRUE(ChaseDialogShown(shots[4])) << "the catch's dialog";
    EXPECT_EQ(ChaseSpan(shots[4], ChaseRed, kChaseRowY, kChaseRowY).first, -1) << "the hero gone";
    EXPECT_FALSE(ChaseLampLit(shots[4].At(710, 570)));
    // Its "OK": the dialog gone, the hero back at its start, the window still open.
    EXPECT_FALSE(ChaseDialogShown(shots[5]));
    const auto [againLeft, againRight] = ChaseSpan(shots[5], ChaseRed, kChaseRowY, kChaseRowY);
    EXPECT_GE(againLeft, 300) << "the hero back at its start";
    EXPECT_LE(againRight, 332);
    // Sent while the guard walks down its corridor, the hero passes it.
    EXPECT_FALSE(ChaseGuard(shots[6].At(450, 316))) << "the guard off the path";
    EXPECT_GT(ChaseSpan(shots[6], ChaseRed, kChaseRowY, kChaseRowY).first, 466) << "the hero past the guard's corridor";
    EXPECT_FALSE(ChaseDialogShown(shots[6]));
    // At the door: the lamp lights.
    EXPECT_TRUE(ChaseLampLit(shots[7].At(710, 570))) << "solved";
    // The window has closed: the library's back where the path lay, and token 2 done.
    EXPECT_LT(MeanDifference(shots[8], back, {280, 284, 660, 350}), 3.0) << "no window over the room";
    EXPECT_TRUE(DemoAtticTokenDone(shots[8], 2));

    // Started again on the same player data: token 2 shows its game done and opens nothing.
    const std::vector<DemoShot> again =
        player.Run("chase_again", {180, 300}, DemoEvents({"70:click:512,322", "190:click:200,584"}));
    ASSERT_EQ(again.size(), 2u);
    EXPECT_TRUE(DemoAtticTokenDone(again[0], 2));
    EXPECT_LT(MeanDifference(again[1], back, {280, 284, 660, 350}), 3.0) << "no window after a click on the done token";
}

}  // namespace
