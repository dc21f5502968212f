// The real program on the demo data, headless: in the greenhouse, token 8 opens the guided item
// search. The owl wants the red flower first and the blue pot next: a click on the pot first
// changes nothing, a click on the flower finds it (darker) and lights the gold mark below it, and a
// click on the pot then solves the search and the window closes; a second start on the same
// player data finds token 8 done, opening nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/DemoAttic.h"
#include "tests/support/DemoSavedGame.h"
#include "tests/support/DemoScreenshot.h"

namespace {

// "Play" (frame 70), token 8 at (680, 584); the flower's middle (404, 344), the pot's (484, 344),
// the marks' middles (404, 398) and (484, 398).
const std::vector<std::string> kOwlPlay =
    DemoEvents({"70:click:512,322", "190:click:680,584", "300:click:484,344", "340:click:404,344", "380:click:484,344"});

bool OwlFlowerPlain(const unsigned char* p) { return DemoAtticNear(p, 200, 40, 60, 30); }
bool OwlFlowerFound(const unsigned char* p) { return DemoAtticNear(p, 110, 40, 50, 30); }
bool OwlPotHovered(const unsigned char* p) { return DemoAtticNear(p, 100, 130, 240, 30); }
bool OwlMarkDark(const unsigned char* p) { return DemoAtticNear(p, 40, 40, 40, 30); }
bool OwlMarkLit(const unsigned char* p) { return DemoAtticNear(p, 230, 190, 40, 30); }

TEST(DemoGreenhouseOwl, TheOwlsItemsFoundInTurnLightTheirMarkAndTheTokenStaysDone) {
    DemoPlayerData player("greenhouse_owl");
    WriteDemoSavedGame(player, "greenhouse");
    const std::vector<DemoShot> shots = player.Run("owl_play", {180, 290, 335, 375, 720}, kOwlPlay);
    ASSERT_EQ(shots.size(), 5u);
    for (const DemoShot& shot : shots) ASSERT_EQ(shot.width, 1024);
    const DemoShot back = DemoRoomBack("greenhouse");
    ASSERT_EQ(back.width, 1024) << "the greenhouse's back picture";

    EXPECT_TRUE(DemoAtticTokenWaiting(shots[0], 8)) << "token 8 on the greenhouse's shelf";
    // Open: both items plain, both marks dark.
    EXPECT_TRUE(OwlFlowerPlain(shots[1].At(404, 344)));
    EXPECT_TRUE(OwlMarkDark(shots[1].At(404, 398)));
    EXPECT_TRUE(OwlMarkDark(shots[1].At(484, 398)));
    // The pot first: wrong, only its hover look under the pointer; nothing found, no mark lit.
    EXPECT_TRUE(OwlPotHovered(shots[2].At(484, 344)));
    EXPECT_TRUE(OwlFlowerPlain(shots[2].At(404, 344)));
    EXPECT_TRUE(OwlMarkDark(shots[2].At(404, 398)));
    // The flower: found, its mark lit; the pot's mark still dark.
    EXPECT_TRUE(OwlFlowerFound(shots[3].At(404, 344)));
    EXPECT_TRUE(OwlMarkLit(shots[3].At(404, 398)));
    EXPECT_TRUE(OwlMarkDark(shots[3].At(484, 398)));
    // Solved: the window has closed, the greenhouse's back where the bed stood.
    EXPECT_LT(MeanDifference(shots[4], back, {360, 280, 680, 440}), 3.0) << "no window over the room";
    EXPECT_TRUE(DemoAtticTokenDone(shots[4], 8));

    // Started again on the same player data: token 8 shows its game done and opens nothing.
    const std::vector<DemoShot> again =
        player.Run("owl_again", {180, 300}, DemoEvents({"70:click:512,322", "190:click:680,584"}));
    ASSERT_EQ(again.size(), 2u);
    EXPECT_TRUE(DemoAtticTokenDone(again[0], 8));
    EXPECT_LT(MeanDifference(again[1], back, {360, 280, 680, 440}), 3.0) << "no window after a click on the done token";
}

}  // namespace
