// The real program on the demo data, headless: in the greenhouse, token 5 opens the letters under a
// carriage. The tiles read "A", "C", "B" with the carriage over the first pair; the right arrow moves
// it over the second pair, the swap button exchanges "C" and "B", every tile turns green and the
// window closes; a second start on the same player data finds token 5 done, opening nothing. The
// swap is pressed in the very frame the carriage arrives, and taken.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/DemoAttic.h"
#include "tests/support/DemoSavedGame.h"
#include "tests/support/DemoScreenshot.h"

namespace {

// "Play" (frame 70), token 5 at (440, 584); the tiles' middles at (384, 344), (444, 344) and
// (504, 344) (their letters' left strokes at x - 13), the carriage's bar at y 300, the right arrow's
// button at (444, 424) and the swap button at (504, 424). The carriage, sent off in frame 300,
// arrives in frame 306, when the swap is pressed.
const std::vector<std::string> kLettersPlay =
    DemoEvents({"70:click:512,322", "190:click:440,584", "300:click:444,424", "306:click:504,424"});

bool LettersParchment(const unsigned char* p) { return DemoAtticNear(p, 225, 210, 170, 30); }
bool LettersGreen(const unsigned char* p) { return DemoAtticNear(p, 90, 180, 80, 30); }
bool LettersBrass(const unsigned char* p) { return DemoAtticNear(p, 190, 150, 60, 30); }
// The letter's top middle cells: "A" and "C" have ink there, "B" none at its right end of the top row.
bool LettersInk(const unsigned char* p) { return p[0] < 80 && p[1] < 70 && p[2] < 60; }

TEST(DemoGreenhouseLetters, RightAndSwapSpellTheWordAndTheTokenStaysDone) {
    DemoPlayerData player("greenhouse_letters");
    WriteDemoSavedGame(player, "greenhouse");
    const std::vector<DemoShot> shots = player.Run("letters_play", {180, 290, 305, 307, 640}, kLettersPlay);
    ASSERT_EQ(shots.size(), 5u);
    for (const DemoShot& shot : shots) ASSERT_EQ(shot.width, 1024);
    const DemoShot back = DemoRoomBack("greenhouse");
    ASSERT_EQ(back.width, 1024) << "the greenhouse's back picture";

    EXPECT_TRUE(DemoAtticTokenWaiting(shots[0], 5)) << "token 5 on the greenhouse's shelf";
    // Open: "A" right (green), "C" and "B" on parchment; the carriage over the first pair.
    EXPECT_TRUE(LettersGreen(shots[1].At(364, 344)));
    EXPECT_TRUE(LettersParchment(shots[1].At(424, 344)));
    EXPECT_TRUE(LettersParchment(shots[1].At(484, 344)));
    EXPECT_TRUE(LettersBrass(shots[1].At(366, 300)));
    // "B" reads as ink in its top row's right end only where "C" has it: (3 + 6 x 4, 9).
    EXPECT_TRUE(LettersInk(shots[1].At(420 + 36, 260 + 60 + 9))) << "C's top stroke";
    EXPECT_FALSE(LettersInk(shots[1].At(480 + 36, 260 + 60 + 9))) << "B's top row ends short";
    // The carriage a frame before it arrives over the second pair.
    EXPECT_TRUE(LettersBrass(shots[2].At(426, 300)));
    EXPECT_FALSE(LettersBrass(shots[2].At(366, 300)));
    // Swapped by the press of the arrival frame: every tile green, "B" in the middle and "C" last.
    for (const int x : {364, 424, 484}) EXPECT_TRUE(LettersGreen(shots[3].At(x, 344))) << x;
    EXPECT_TRUE(LettersInk(shots[3].At(480 + 36, 260 + 60 + 9))) << "C now last";
    // Solved: the window has closed, the greenhouse's back where the letters stood.
    EXPECT_LT(MeanDifference(shots[4], back, {350, 290, 540, 480}), 3.0) << "no window over the room";
    EXPECT_TRUE(DemoAtticTokenDone(shots[4], 5));

    // Started again on the same player data: token 5 shows its game done and opens nothing.
    const std::vector<DemoShot> again =
        player.Run("letters_again", {180, 300}, DemoEvents({"70:click:512,322", "190:click:440,584"}));
    ASSERT_EQ(again.size(), 2u);
    EXPECT_TRUE(DemoAtticTokenDone(again[0], 5));
    EXPECT_LT(MeanDifference(again[1], back, {350, 290, 540, 480}), 3.0) << "no window after a click on the done token";
}

}  // namespace
