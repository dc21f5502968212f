// The real program on the demo data, headless: in the library, token 4 opens the music box. A red
// piece stands on the first of three cells; a click on the third slides it there, a click on the
// bell sounds the melody and the piece turns green on its target; the lamp lights, the window
// closes, and a second start on the same player data finds token 4 done, opening nothing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/DemoAttic.h"
#include "tests/support/DemoSavedGame.h"
#include "tests/support/DemoScreenshot.h"

namespace {

// "Play" (frame 70), token 4 at (340, 560); the cells (48 x 48) at x 380, 460 and 540, y 300; the
// bell (48 x 48) at (620, 420).
const std::vector<std::string> kMusicBoxPlay =
    DemoEvents({"70:click:512,322", "190:click:360,584", "300:click:564,324", "360:click:644,444"});
constexpr int kMusicBoxRowY = 324;
constexpr int kMusicBoxCellX[3] = {404, 484, 564};

bool MusicBoxRed(const unsigned char* p) { return p[0] > 150 && p[1] < 70 && p[2] < 70; }
bool MusicBoxGreen(const unsigned char* p) { return p[1] > 160 && p[0] < 90 && p[2] < 100; }
bool MusicBoxHollow(const unsigned char* p) { return p[0] < 80 && p[1] < 60 && p[2] < 50; }
bool MusicBoxLampLit(const unsigned char* p) { return p[1] > p[0] + 30 && p[1] > 120; }

DemoShot MusicBoxLibraryBack() {
    const char* binaryDir = std::getenv("CORVANE_BINARY_DIR");
    if (!binaryDir) return {};
    return ReadDemoPicture(std::string(binaryDir) + "/demo/game/data/Maps/library/Textures/library_back.png");
}

TEST(DemoLibraryMusicBox, ThePieceSlidesToTheThirdCellTheBellSoundsTheMelodyAndTheTokenStaysDone) {
    DemoPlayerData player("library_music_box");
    WriteDemoSavedGame(player, "library");
    const std::vector<DemoShot> shots = player.Run("music_box_play", {180, 290, 350, 418, 800}, kMusicBoxPlay);
    ASSERT_EQ(shots.size(), 5u);
    for (const DemoShot& shot : shots) ASSERT_EQ(shot.width, 1024);
    const DemoShot back = MusicBoxLibraryBack();
    ASSERT_EQ(back.width, 1024) << "the library's back picture";

    EXPECT_TRUE(DemoAtticTokenWaiting(shots[0], 4)) << "token 4 on the library's shelf";
    // Open: the piece on the first cell, the other two empty, the lamp dark.
    EXPECT_TRUE(MusicBoxRed(shots[1].At(kMusicBoxCellX[0], kMusicBoxRowY)));
    EXPECT_TRUE(MusicBoxHollow(shots[1].At(kMusicBoxCellX[1], kMusicBoxRowY)));
    EXPECT_TRUE(MusicBoxHollow(shots[1].At(kMusicBoxCellX[2], kMusicBoxRowY)));
    EXPECT_FALSE(MusicBoxLampLit(shots[1].At(710, 570)));
    // Slid: the piece on the third cell, the first empty.
    EXPECT_TRUE(MusicBoxRed(shots[2].At(kMusicBoxCellX[2], kMusicBoxRowY))) << "slid to the third cell";
    EXPECT_TRUE(MusicBoxHollow(shots[2].At(kMusicBoxCellX[0], kMusicBoxRowY)));
    // The melody: the piece green on its target (its new look fades in over about 40 frames).
    EXPECT_TRUE(MusicBoxGreen(shots[3].At(kMusicBoxCellX[2], kMusicBoxRowY))) << "on its target";
    // The window has closed: the library's back where the row stood, and token 4 done.
    EXPECT_LT(MeanDifference(shots[4], back, {370, 290, 600, 360}), 3.0) << "no window over the room";
    EXPECT_TRUE(DemoAtticTokenDone(shots[4], 4));

    // Started again on the same player data: token 4 shows its game done and opens nothing.
    const std::vector<DemoShot> again =
        player.Run("music_box_again", {180, 300}, DemoEvents({"70:click:512,322", "190:click:360,584"}));
    ASSERT_EQ(again.size(), 2u);
    EXPECT_TRUE(DemoAtticTokenDone(again[0], 4));
    EXPECT_LT(MeanDifference(again[1], back, {370, 290, 600, 360}), 3.0) << "no window after a click on the done token";
}

}  // namespace
