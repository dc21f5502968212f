// The real program on the demo data, headless: with the winch's star held, "Finds" opens the page
// of the garden's things: the star's button lit, the ladybird's grey (not held yet). A click on the
// star opens the cream panel with the star's picture; "OK" closes the panel, a second "OK" the page.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/DemoScreenshot.h"

namespace {

bool InfoNavy(const unsigned char* p) { return p[0] > 25 && p[0] < 50 && p[1] > 35 && p[1] < 55 && p[2] > 80 && p[2] < 100; }
bool InfoGolden(const unsigned char* p) { return p[0] > 230 && p[1] > 190 && p[2] < 90; }
bool InfoCream(const unsigned char* p) { return p[0] > 225 && p[1] > 215 && p[2] > 185; }
bool InfoGrey(const unsigned char* p) { return std::abs(p[0] - p[1]) < 10 && std::abs(p[1] - p[2]) < 14 && p[0] > 90 && p[0] < 150; }

// A point of the page left free by its controls, the star's and the ladybird's buttons, the panel's
// plate and the big star on it.
constexpr int kInfoPageX = 700, kInfoPageY = 280, kInfoStarX = 334, kInfoStarY = 252, kInfoLadybirdX = 405, kInfoLadybirdY = 255;
constexpr int kInfoPanelX = 640, kInfoPanelY = 420, kInfoBigStarX = 366, kInfoBigStarY = 384;

// "Play", the tutorial's "Skip", the crank dropped on the winch (the star); "Finds"; the star; "OK"
// twice.
const std::vector<std::string> kInfoEvents =
    DemoEvents({"70:click:512,322", "190:click:802,510", "210:click:474,324", "240:click:744,344",
                "330:click:216,668", "400:click:334,252", "460:click:512,494", "520:click:512,494"});

}  // namespace

TEST(DemoCollectionInfo, TheHeldStarOpensItsPanelAndOkClosesThePanelThenThePage) {
    const std::vector<DemoShot> shots = RunDemoScreenshots("collection_info", {320, 380, 440, 500, 560}, kInfoEvents);
    ASSERT_EQ(shots.size(), 5u);
    for (const DemoShot& shot : shots) ASSERT_EQ(shot.width, 1024);
    const DemoShot &before = shots[0], &page = shots[1], &panel = shots[2], &panelClosed = shots[3], &closed = shots[4];
    EXPECT_FALSE(InfoNavy(before.At(kInfoPageX, kInfoPageY))) << "the page is not open yet";
    EXPECT_TRUE(InfoNavy(page.At(kInfoPageX, kInfoPageY))) << "Finds opened the page";
    EXPECT_TRUE(InfoGolden(page.At(kInfoStarX, kInfoStarY))) << "the held star's button is lit";
    EXPECT_TRUE(InfoGrey(page.At(kInfoLadybirdX, kInfoLadybirdY))) << "the ladybird is not held";
    EXPECT_FALSE(InfoCream(page.At(kInfoPanelX, kInfoPanelY)));
    EXPECT_TRUE(InfoCream(panel.At(kInfoPanelX, kInfoPanelY))) << "the star's panel";
    EXPECT_TRUE(InfoGolden(panel.At(kInfoBigStarX, kInfoBigStarY))) << "with the star's picture";
    EXPECT_FALSE(InfoCream(panelClosed.At(kInfoPanelX, kInfoPanelY))) << "the first OK closes the panel";
    EXPECT_TRUE(InfoNavy(panelClosed.At(kInfoPageX, kInfoPageY))) << "and leaves the page";
    EXPECT_FALSE(InfoNavy(closed.At(kInfoPageX, kInfoPageY))) << "the second OK closes the page";
}
