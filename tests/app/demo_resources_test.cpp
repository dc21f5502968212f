// The real program on the demo data, headless: the crank turned on the winch gives the garden's
// star; its achievement's popup comes first, and once it has gone the star's resource popup (a
// green plate with the star's icon) takes its place. The popup's "Album" button opens the
// collection album at the star's page; "Close" shuts it. The developer key gives a hundred stars,
// whose popup opens the album a second time.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/DemoScreenshot.h"

namespace {

// The popups' plates from (362, 12): the achievement's deep blue, the resource's deep green.
bool BluePlate(const unsigned char* p) { return p[2] > 70 && p[0] < 60 && p[1] < 70; }
bool GreenPlate(const unsigned char* p) { return p[1] > 70 && p[0] < 60 && p[2] < 70; }
bool ResourceGolden(const unsigned char* p) { return p[0] > 200 && p[1] > 170 && p[2] < 110; }
bool NightBlue(const unsigned char* p) { return p[2] > 70 && p[0] < 50 && p[1] < 60; }
constexpr int kPlateX = 366, kPlateY = 48, kEdgeX = 363;
// A plate with its golden edge: the grass and the hedge behind are green too.
bool ResourcePopup(const DemoShot& shot) {
    return GreenPlate(shot.At(kPlateX, kPlateY)) && ResourceGolden(shot.At(kEdgeX, kPlateY));
}
constexpr int kIconX = 398, kIconY = 48;
// The album's page picture, 320 x 240 from (352, 210): the star in its middle, night around it.
constexpr int kPageStarX = 512, kPageStarY = 330, kPageNightX = 362, kPageNightY = 220;

void ExpectTheAlbumAtTheStar(const DemoShot& shot, const char* when) {
    SCOPED_TRACE(when);
    EXPECT_TRUE(ResourceGolden(shot.At(kPageStarX, kPageStarY))) << "the open page's star";
    EXPECT_TRUE(NightBlue(shot.At(kPageNightX, kPageNightY)));
    EXPECT_FALSE(ResourcePopup(shot)) << "the popup went when its button was pressed";
}

// "Play", the tutorial's "Skip", the crank dropped on the winch; the popup's "Album", the album's
// "Close"; F12, "Album" again.
const std::vector<std::string> kResourceRun = {
    "--event", "70:click:512,322",  "--event", "190:click:802,510", "--event", "210:click:474,324",
    "--event", "240:click:744,344", "--event", "660:click:602,48",  "--event", "760:click:690,184",
    "--event", "820:key:123",       "--event", "880:click:602,48",  "cheats_on"};

TEST(DemoResources, TheStarsPopupFollowsItsAchievementAndItsButtonOpensTheAlbumAtTheStarTwice) {
    DemoPlayerData player("resources");
    const std::vector<DemoShot> shots = player.Run("resources", {300, 640, 700, 800, 860, 960}, kResourceRun);
    ASSERT_EQ(shots.size(), 6u);
    for (const DemoShot& shot : shots) ASSERT_EQ(shot.width, 1024);
    const DemoShot &achievement = shots[0], &popup = shots[1], &album = shots[2], &closed = shots[3],
                   &again = shots[4], &albumAgain = shots[5];
    EXPECT_TRUE(BluePlate(achievement.At(kPlateX, kPlateY))) << "the achievement's popup first";
    EXPECT_FALSE(ResourcePopup(achievement)) << "the resource popup waits";
    EXPECT_TRUE(ResourcePopup(popup)) << "then the star's resource popup";
    EXPECT_TRUE(ResourceGolden(popup.At(kIconX, kIconY))) << "with the star's icon";
    ExpectTheAlbumAtTheStar(album, "the first opening");
    EXPECT_FALSE(ResourceGolden(closed.At(kPageStarX, kPageStarY))) << "closed";
    EXPECT_FALSE(NightBlue(closed.At(kPageNightX, kPageNightY)));
    EXPECT_TRUE(ResourcePopup(again)) << "the developer's stars are announced";
    ExpectTheAlbumAtTheStar(albumAgain, "the second opening");
}

}  // namespace
