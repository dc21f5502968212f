// The real program on the demo data, headless: the crank turned on the winch gives the garden's
// star and its achievement's popup slides in at the top; once its window games are played, finding
// the three hidden objects wins the garden, the hidden trophy names the second achievement, whose
// popup stacks below the first; both go after their life time. Back in the main menu, "Achievments" opens the achievements screen with
// both medallions earned and the third missing, twice (closed in between); a second start of the
// program finds them earned still.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/DemoGardenWindowGames.h"
#include "tests/support/DemoScreenshot.h"

namespace {

// The popups' plates, 300 x 72 from (362, 12), 8 apart: a deep blue strip at their left edge.
bool PopupPlate(const unsigned char* p) { return p[2] > 70 && p[0] < 60 && p[1] < 70; }
constexpr int kPlateX = 366, kFirstPlateY = 48, kSecondPlateY = 128;

// The medallions of the screen, 48 x 48 at y 290, centres at x 432, 512 and 592: earned ones show a
// golden emblem in their middle, a missing one is grey.
bool GoldenEmblem(const unsigned char* p) { return p[0] > 200 && p[1] > 150 && p[2] < 120; }
bool Grey(const unsigned char* p) {
    return std::abs(p[0] - p[1]) < 12 && std::abs(p[1] - p[2]) < 12 && p[0] > 40;
}
constexpr int kMedalY = 314, kStarX = 432, kTrophyX = 512, kScrollX = 592;

void ExpectTheScreenShowsTwoEarnedAndOneMissing(const DemoShot& shot, const char* when) {
    SCOPED_TRACE(when);
    ASSERT_EQ(shot.width, 1024);
    EXPECT_TRUE(GoldenEmblem(shot.At(kStarX, kMedalY))) << "the star keeper is earned";
    EXPECT_TRUE(GoldenEmblem(shot.At(kTrophyX, kMedalY))) << "the garden master is earned";
    EXPECT_TRUE(Grey(shot.At(kScrollX, kMedalY))) << "the patient viewer is missing";
    EXPECT_TRUE(Grey(shot.At(kScrollX - 16, kMedalY)));
}

// "Play", the tutorial's "Skip", the garden's window games from frame 210; then (from frame d) the
// crank dropped on the winch, the coin, the shell and the feather; after the win "Menu" and
// "MainMenu"; in the menu "Achievments", the screen's "Close", and "Achievments" again.
constexpr int d = 210 + kDemoGardenWindowGamesFrames;

std::vector<std::string> AchievementRun() {
    std::vector<std::string> events = {"--event", "70:click:512,322", "--event", "190:click:802,510"};
    const std::vector<std::string> games = DemoGardenWindowGames(210);
    events.insert(events.end(), games.begin(), games.end());
    const struct {
        int after;
        const char* where;
    } clicks[] = {{0, "474,324"},   {30, "744,344"},  {60, "784,664"},  {80, "144,544"},  {100, "904,624"},
                  {510, "84,724"},  {550, "512,416"}, {690, "376,522"}, {820, "512,372"}, {910, "376,522"}};
    for (const auto& c : clicks) events.insert(events.end(), {"--event", std::to_string(d + c.after) + ":click:" + c.where});
    return events;
}

TEST(DemoAchievements, TheWinchAndTheWonGardenEarnTwoAchievementsThatTheMenuShowsAndKeeps) {
    DemoPlayerData player("achievements");
    const std::vector<DemoShot> shots =
        player.Run("achievements", {d + 20, d + 55, d + 120, d + 490, d + 800, d + 890, d + 1010}, AchievementRun());
    ASSERT_EQ(shots.size(), 7u);
    for (const DemoShot& shot : shots) ASSERT_EQ(shot.width, 1024);
    const DemoShot &before = shots[0], &first = shots[1], &both = shots[2], &gone = shots[3];
    EXPECT_FALSE(PopupPlate(before.At(kPlateX, kFirstPlateY))) << "no popup before the winch turns";
    EXPECT_TRUE(PopupPlate(first.At(kPlateX, kFirstPlateY))) << "the star keeper's popup";
    EXPECT_FALSE(PopupPlate(first.At(kPlateX, kSecondPlateY)));
    EXPECT_TRUE(PopupPlate(both.At(kPlateX, kFirstPlateY)));
    EXPECT_TRUE(PopupPlate(both.At(kPlateX, kSecondPlateY))) << "the garden master's popup below it";
    EXPECT_FALSE(PopupPlate(gone.At(kPlateX, kFirstPlateY))) << "both gone after six seconds";
    EXPECT_FALSE(PopupPlate(gone.At(kPlateX, kSecondPlateY)));

    ExpectTheScreenShowsTwoEarnedAndOneMissing(shots[4], "the first opening");
    EXPECT_FALSE(GoldenEmblem(shots[5].At(kStarX, kMedalY))) << "closed";
    ExpectTheScreenShowsTwoEarnedAndOneMissing(shots[6], "the second opening");

    // The saved game keeps the awards: a new start opens the screen with both earned.
    const std::vector<DemoShot> again = player.Run("achievements_again", {160}, {"--event", "60:click:376,522"});
    ASSERT_EQ(again.size(), 1u);
    ExpectTheScreenShowsTwoEarnedAndOneMissing(again[0], "after a restart");
}

}  // namespace
