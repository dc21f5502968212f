// The real program on the demo data, headless: in the greenhouse, token 1 opens the casket. The
// middle key, then the left one, light their rims and show their places; the start button sends the
// hammer over them and both lamps light green; the window closes, and a second start on the same
// player data finds token 1 done, opening nothing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/DemoAttic.h"
#include "tests/support/DemoSavedGame.h"
#include "tests/support/DemoScreenshot.h"

namespace {

// "Play" (frame 70), token 1 at (100, 560); the keys (64 x 64) at (360, 300), (460, 300) and
// (560, 300), their lamps (32 x 32) 16 right of them and 90 below; the start button at (680, 300).
// The strikes come at once and 0.3 s (18 frames) later; the run ends 18 frames after the second.
const std::vector<std::string> kCasketPlay = DemoEvents(
    {"70:click:512,322", "190:click:120,584", "300:click:492,332", "330:click:392,332", "360:click:712,332"});
constexpr int kCasketKeyX[] = {360, 460, 560};
constexpr int kCasketRowY = 300;

bool CasketGreen(const unsigned char* p) { return p[1] > 170 && p[0] < 90 && p[2] < 110; }
bool CasketDark(const unsigned char* p) { return DemoAtticNear(p, 50, 50, 50, 20); }
// The lamp's centre under key k.
const unsigned char* CasketLamp(const DemoShot& shot, int k) {
    return shot.At(kCasketKeyX[k] + 16 + 16, kCasketRowY + 90 + 16);
}
// A key's rim is lit (pale gold) once it is selected.
bool CasketRimLit(const DemoShot& shot, int k) {
    return DemoAtticNear(shot.At(kCasketKeyX[k] + 2, kCasketRowY + 30), 250, 230, 150, 20);
}
// The white marks of the key's place in the selection (each 8 px wide, 14 apart).
int CasketPlaceMarks(const DemoShot& shot, int k) {
    int marks = 0;
    for (int mark = 0; mark < 3; ++mark)
        marks += DemoAtticNear(shot.At(kCasketKeyX[k] + 18 + 14 * mark, kCasketRowY + 50), 250, 250, 250, 12);
    return marks;
}

DemoShot GreenhouseBack() {
    const char* binaryDir = std::getenv("CORVANE_BINARY_DIR");
    if (!binaryDir) return {};
    return ReadDemoPicture(std::string(binaryDir) + "/demo/game/data/Maps/greenhouse/Textures/greenhouse_back.png");
}

TEST(DemoGreenhouseCasket, MiddleKeyThenLeftKeyAndStartLightBothLampsAndTheTokenStaysDone) {
    DemoPlayerData player("greenhouse_casket");
    WriteDemoSavedGame(player, "greenhouse");
    const std::vector<DemoShot> shots = player.Run("casket_play", {180, 280, 350, 388, 640}, kCasketPlay);
    ASSERT_EQ(shots.size(), 5u);
    for (const DemoShot& shot : shots) ASSERT_EQ(shot.width, 1024);
    const DemoShot back = GreenhouseBack();
    ASSERT_EQ(back.width, 1024) << "the greenhouse's back picture";

    EXPECT_TRUE(DemoAtticTokenWaiting(shots[0], 1)) << "token 1 on the greenhouse's shelf";
    // Open: three keys, none chosen, every lamp dark.
    for (int k = 0; k < 3; ++k) {
        EXPECT_FALSE(CasketRimLit(shots[1], k)) << k;
        EXPECT_TRUE(CasketDark(CasketLamp(shots[1], k))) << k;
    }
    // The middle key first, the left one second: their rims lit, one and two marks.
    const DemoShot& chosen = shots[2];
    EXPECT_TRUE(CasketRimLit(chosen, 1));
    EXPECT_TRUE(CasketRimLit(chosen, 0));
    EXPECT_FALSE(CasketRimLit(chosen, 2));
    EXPECT_EQ(CasketPlaceMarks(chosen, 1), 1);
    EXPECT_EQ(CasketPlaceMarks(chosen, 0), 2);
    // Both strikes were right: both lamps green, the right one dark.
    const DemoShot& struck = shots[3];
    EXPECT_TRUE(CasketGreen(CasketLamp(struck, 0)));
    EXPECT_TRUE(CasketGreen(CasketLamp(struck, 1)));
    EXPECT_TRUE(CasketDark(CasketLamp(struck, 2)));
    // Solved: the window has closed, the greenhouse's back where the casket stood.
    EXPECT_LT(MeanDifference(shots[4], back, {340, 220, 760, 430}), 3.0) << "no window over the room";
    EXPECT_TRUE(DemoAtticTokenDone(shots[4], 1));

    // Started again on the same player data: token 1 shows its game done and opens nothing.
    const std::vector<DemoShot> again =
        player.Run("casket_again", {180, 300}, DemoEvents({"70:click:512,322", "190:click:120,584"}));
    ASSERT_EQ(again.size(), 2u);
    EXPECT_TRUE(DemoAtticTokenDone(again[0], 1));
    EXPECT_LT(MeanDifference(again[1], back, {340, 220, 760, 430}), 3.0) << "no window after a click on the done token";
}

}  // namespace
