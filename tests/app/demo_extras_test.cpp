// The real program on the demo data, headless: the main menu's "Extra" opens the extras on the
// wallpapers, the first picture shown with "1 / 2"; the right arrow shows the second one locked;
// "Close" and "Extra" again bring the first back. Lighting the garden's lamp turns the door, which
// opens the second wallpaper: the next visit of the main menu shows the notice, and the extras then
// show the second picture open. A new start of the program shows no notice again.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/DemoScreenshot.h"

namespace {

// The picture frame (520 x 300 from (252, 160)): the sky of the first wallpaper, the dark grey of
// a locked item, the orange sky of the second wallpaper, all sampled at (300, 200).
constexpr int kSkyX = 300, kSkyY = 200;
bool ExtrasBlueSky(const unsigned char* p) { return p[2] > 200 && p[0] < 160 && p[1] > 140; }
bool ExtrasLocked(const unsigned char* p) { return p[0] < 70 && p[1] < 70 && p[2] < 80 && p[2] >= p[0]; }
bool ExtrasOrangeSky(const unsigned char* p) { return p[0] > 200 && p[1] > 110 && p[1] < 220 && p[2] < 100; }
// The first digit of the counter's text between the arrows ("1 / 2" centred on x 512).
constexpr DemoRect kCounter{494, 474, 506, 492};
// The notice's plate (300 x 120 from (362, 96)): its golden edge and its small dusk picture.
bool ExtrasGolden(const unsigned char* p) { return p[0] > 180 && p[1] > 140 && p[2] < 120; }
bool ExtrasNoticeShown(const DemoShot& shot) { return ExtrasGolden(shot.At(364, 150)) && ExtrasOrangeSky(shot.At(380, 130)); }

// "Extra" at (648, 482); the right arrow at (724, 488); "Close" at (512, 628).
const std::vector<std::string> kExtrasBrowse = {"--event", "60:click:648,482",  "--event", "170:click:724,488",
                                                "--event", "210:click:512,628", "--event", "260:click:648,482"};

// "Play", the tutorial's "Skip", the lamp; "Menu" and "MainMenu"; the notice closed by a click;
// "Extra" and the right arrow.
const std::vector<std::string> kExtrasDoor = {
    "--event", "70:click:512,322",  "--event", "190:click:802,510", "--event", "220:click:324,444",
    "--event", "300:click:84,724",  "--event", "340:click:512,416", "--event", "520:click:512,180",
    "--event", "560:click:648,482", "--event", "690:click:724,488"};

TEST(DemoExtras, TheMenuOpensTheWallpapersAndTheDoorOpensTheSecondWithANotice) {
    DemoPlayerData player("extras");
    const std::vector<DemoShot> shots = player.Run("extras_browse", {160, 200, 250, 380}, kExtrasBrowse);
    ASSERT_EQ(shots.size(), 4u);
    for (const DemoShot& shot : shots) ASSERT_EQ(shot.width, 1024);
    const DemoShot &first = shots[0], &locked = shots[1], &closed = shots[2], &again = shots[3];
    EXPECT_TRUE(ExtrasBlueSky(first.At(kSkyX, kSkyY))) << "the first wallpaper is open";
    EXPECT_TRUE(ExtrasLocked(locked.At(kSkyX, kSkyY))) << "the second one is locked";
    EXPECT_GT(MeanDifference(first, locked, kCounter), 8.0) << "\"1 / 2\" became \"2 / 2\"";
    EXPECT_FALSE(ExtrasBlueSky(closed.At(kSkyX, kSkyY))) << "closed";
    EXPECT_FALSE(ExtrasLocked(closed.At(kSkyX, kSkyY)));
    EXPECT_TRUE(ExtrasBlueSky(again.At(kSkyX, kSkyY))) << "opened again on the first wallpaper";
    EXPECT_GT(MeanDifference(again, locked, kCounter), 8.0) << "\"1 / 2\" again, not \"2 / 2\"";
    EXPECT_LT(MeanDifference(again, first, kCounter), 4.0);
    EXPECT_FALSE(ExtrasNoticeShown(first)) << "nothing was opened yet";

    const std::vector<DemoShot> door = player.Run("extras_door", {500, 540, 680, 730}, kExtrasDoor);
    ASSERT_EQ(door.size(), 4u);
    EXPECT_TRUE(ExtrasNoticeShown(door[0])) << "the menu announces the wallpaper the door opened";
    EXPECT_FALSE(ExtrasNoticeShown(door[1])) << "a click closes the notice";
    EXPECT_TRUE(ExtrasBlueSky(door[2].At(kSkyX, kSkyY)));
    EXPECT_TRUE(ExtrasOrangeSky(door[3].At(kSkyX, kSkyY))) << "the second wallpaper is open now";

    const std::vector<DemoShot> restart = player.Run("extras_restart", {120}, {});
    ASSERT_EQ(restart.size(), 1u);
    EXPECT_FALSE(ExtrasNoticeShown(restart[0])) << "the notice was stored as shown";
}

}  // namespace
