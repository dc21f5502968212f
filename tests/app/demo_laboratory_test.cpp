// The real program on the demo data, headless: the coin found in the garden pays 5; "Lab" opens the
// laboratory, the greenhouse bench over the screen with its plate offering the flower pot; the pot
// selected and bought stands on the bench, the glass bell that needs it is offered in its place
// (too dear for the coins left), and "Close" gives the garden back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/DemoScreenshot.h"

namespace {

// The bench's green-grey wall and its window; the plate's dark wood; the pot's terracotta.
bool LabBenchWall(const unsigned char* p) { return p[0] > 40 && p[0] < 80 && p[1] > 60 && p[1] < 100 && p[2] > 50 && p[2] < 90; }
bool LabBenchWindow(const unsigned char* p) { return p[0] > 130 && p[1] > 170 && p[2] > 190; }
bool LabOfferPlate(const unsigned char* p) { return p[0] > 55 && p[0] < 100 && p[1] > 35 && p[1] < 65 && p[2] > 18 && p[2] < 40; }
bool LabTerracotta(const unsigned char* p) { return p[0] > 170 && p[1] > 70 && p[1] < 120 && p[2] < 80; }

int LabCount(const DemoShot& shot, DemoRect r, bool (*test)(const unsigned char*)) {
    int n = 0;
    for (int y = r.y0; y < r.y1; ++y)
        for (int x = r.x0; x < r.x1; ++x) n += test(shot.At(x, y));
    return n;
}

// The bench's wall left of the window, its window, the plate's free corner below the buttons and
// the pot's place on the shelf (its body between (382, 376) and (434, 418)).
constexpr DemoRect kLabWall{40, 100, 200, 300}, kLabWindow{420, 100, 600, 260}, kLabPlate{310, 700, 380, 712},
    kLabPot{386, 380, 430, 414};

// "Play", the tutorial's "Skip", the coin; "Lab"; the pot's icon in the list, "Buy"; "Close".
const std::vector<std::string> kLabEvents =
    DemoEvents({"70:click:512,322", "190:click:802,510", "230:click:784,664", "330:click:84,668",
                "400:click:350,564", "440:click:446,686", "560:click:578,686"});

}  // namespace

TEST(DemoLaboratory, TheCoinBuysTheFlowerPotThatThenStandsOnTheBench) {
    const std::vector<DemoShot> shots = RunDemoScreenshots("laboratory", {320, 390, 520, 620}, kLabEvents);
    ASSERT_EQ(shots.size(), 4u);
    for (const DemoShot& shot : shots) ASSERT_EQ(shot.width, 1024);
    const DemoShot &garden = shots[0], &open = shots[1], &bought = shots[2], &closed = shots[3];
    EXPECT_LT(LabCount(garden, kLabWall, LabBenchWall), 1000) << "the laboratory is not open yet";
    EXPECT_GT(LabCount(open, kLabWall, LabBenchWall), 25000) << "the bench covers the screen";
    EXPECT_GT(LabCount(open, kLabWindow, LabBenchWindow), 20000);
    EXPECT_GT(LabCount(open, kLabPlate, LabOfferPlate), 500) << "the offer's plate";
    EXPECT_LT(LabCount(open, kLabPot, LabTerracotta), 50) << "nothing stands on the shelf before the purchase";
    EXPECT_GT(LabCount(bought, kLabPot, LabTerracotta), 900) << "the bought pot stands on the shelf";
    EXPECT_LT(LabCount(closed, kLabWall, LabBenchWall), 1000) << "Close gives the garden back";
}
