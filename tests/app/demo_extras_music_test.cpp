// The real program on the demo data, headless: the extras' "Music" shows the garden's two tracks on
// the dialog's own panels with the idle movie in the frame; "Play" of the first track turns into
// "Stop" (and the idle movie goes while it plays), "Save" writes the track's sound file into
// "Exports/" of the player's data folder and nothing else; "Walls" and "Music" again show the
// panels at rest. "Awards" at the plate's foot shows the achievements screen over the extras.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/DemoScreenshot.h"

namespace {

// The extras dialog (600 x 560 from (212, 104)): the first track's panel at (232, 164) with "Play"
// / "Stop" (96 x 28 from (452, 164)) and "Save" (96 x 28 from (556, 164)); the idle movie in the
// frame's lower right area from (520, 330).
constexpr DemoRect kMusicViewPlay{456, 166, 544, 190};
constexpr DemoRect kMusicViewIdle{520, 330, 648, 426};
// The plate's golden left edge.
bool MusicViewGolden(const unsigned char* p) { return p[0] > 180 && p[1] > 140 && p[2] < 120; }
constexpr int kMusicViewEdgeX = 213, kMusicViewEdgeY = 300;

// "Extra"; "Music"; "Play" of the first track; its "Save"; "Walls"; "Music" again.
const std::vector<std::string> kMusicViewPresses = {"60:click:648,482",  "190:click:462,574", "270:click:500,178",
                                                    "330:click:604,178", "370:click:266,574", "430:click:462,574"};

TEST(DemoExtrasMusic, TheMusicViewPlaysAndSavesATrackOnItsOwnPanels) {
    DemoPlayerData player("extras_music");
    const std::vector<DemoShot> shots = player.Run("extras_music", {180, 260, 320, 420, 490}, DemoEvents(kMusicViewPresses));
    ASSERT_EQ(shots.size(), 5u);
    for (const DemoShot& shot : shots) ASSERT_EQ(shot.width, 1024);
    const DemoShot &walls = shots[0], &music = shots[1], &playing = shots[2], &left = shots[3], &again = shots[4];
    EXPECT_TRUE(MusicViewGolden(music.At(kMusicViewEdgeX, kMusicViewEdgeY))) << "the extras are open";
    EXPECT_GT(MeanDifference(walls, music, kMusicViewPlay), 8.0) << "the music view shows its panels";
    EXPECT_GT(MeanDifference(music, playing, kMusicViewPlay), 8.0) << "\"Play\" became \"Stop\"";
    EXPECT_GT(MeanDifference(music, playing, kMusicViewIdle), 8.0) << "the idle movie goes while a track plays";
    EXPECT_LT(MeanDifference(walls, left, kMusicViewPlay), 4.0) << "\"Walls\" takes the panels away";
    EXPECT_LT(MeanDifference(music, again, kMusicViewPlay), 4.0) << "\"Music\" again: the panels at rest";

    player.ExpectOnlyExport("garden_day.wav", "Data/Sounds/garden_day.wav");
}

// The achievements screen's medallions (48 x 48 at y 290, centres at x 432, 512 and 592) are grey
// for a player who has earned none; the extras' frame shows the meadow there.
bool MusicViewGrey(const unsigned char* p) { return std::abs(p[0] - p[1]) < 12 && std::abs(p[1] - p[2]) < 12 && p[0] > 40; }

TEST(DemoExtrasMusic, AwardsShowsTheAchievementsScreenOverTheExtras) {
    DemoPlayerData player("extras_awards");
    const std::vector<DemoShot> shots =
        player.Run("extras_awards", {140, 260}, DemoEvents({"60:click:648,482", "170:click:758,628"}));
    ASSERT_EQ(shots.size(), 2u);
    const DemoShot &extras = shots[0], &awards = shots[1];
    ASSERT_EQ(awards.width, 1024);
    for (int x : {432, 512, 592}) {
        EXPECT_FALSE(MusicViewGrey(extras.At(x, 314))) << x;
        EXPECT_TRUE(MusicViewGrey(awards.At(x, 314))) << "the medallion at " << x << " is drawn over the extras";
    }
}

}  // namespace
