// The real program on the demo data, headless: a click on the garden's flower bed opens its object
// game in the mini window, three closed buds in a row. A clicked bud blooms; the window closed by its
// button and the bed clicked again shows the same buds, the bloom kept; once the other two bloom
// the game is won and the window closes over the garden.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/DemoScreenshot.h"

namespace {

// The buds' middles in the mini window, and what a bud shows there: a light green bulb while it
// is closed, a yellow heart once it blooms.
constexpr int kFlowerBudY = 332;
constexpr int kFlowerBudX[] = {362, 502, 642};

enum class BudLook { Closed, Open, Neither };

BudLook FlowerBudLook(const DemoShot& shot, int bud) {
    const unsigned char* p = shot.At(kFlowerBudX[bud], kFlowerBudY);
    // A bulb's green well above its red, with less blue than the grass (70, 150, 50 against about
    // 80, 143, 80); or a warm yellow (240, 210, 60), a fading bloom included.
    if (p[1] > p[0] + 50 && p[2] < 65 && p[0] < 110) return BudLook::Closed;
    if (p[0] > 150 && p[1] > 140 && p[2] < 120) return BudLook::Open;
    return BudLook::Neither;
}

std::string FlowerPixel(const DemoShot& shot, int bud) {
    const unsigned char* p = shot.At(kFlowerBudX[bud], kFlowerBudY);
    return "bud " + std::to_string(bud) + " shows " + std::to_string(p[0]) + "," + std::to_string(p[1]) + "," +
           std::to_string(p[2]);
}

std::string FlowerClick(int frame, int x, int y) {
    return std::to_string(frame) + ":click:" + std::to_string(x) + "," + std::to_string(y);
}

TEST(DemoFlowerBed, TheBedOpensThreeClosedBudsThatKeepTheirBloomAcrossAVisitAndCloseOnceAllBloom) {
    // "Play", the tutorial's "Skip", the bed (84, 180 to 148, 228); the first bud; the window's
    // close button; the bed again; the other two buds.
    std::vector<std::string> events;
    for (const std::string& event :
         {FlowerClick(70, 512, 322), FlowerClick(190, 802, 510), FlowerClick(210, 116, 204),
          FlowerClick(320, kFlowerBudX[0], kFlowerBudY), std::string("350:move:116,600"), FlowerClick(400, 716, 166),
          FlowerClick(520, 116, 204), FlowerClick(640, kFlowerBudX[1], kFlowerBudY),
          FlowerClick(670, kFlowerBudX[2], kFlowerBudY), std::string("690:move:116,600")})
        events.insert(events.end(), {"--event", event});
    const std::vector<DemoShot> shots = RunDemoScreenshots("flower_bed", {310, 360, 500, 630, 665, 950}, events);
    ASSERT_EQ(shots.size(), 6u);
    for (const DemoShot& shot : shots) ASSERT_EQ(shot.width, 1024);

    for (int bud = 0; bud < 3; ++bud) EXPECT_EQ(FlowerBudLook(shots[0], bud), BudLook::Closed) << "opened, bud " << bud;
    EXPECT_EQ(FlowerBudLook(shots[1], 0), BudLook::Open) << "the clicked bud did not bloom: " << FlowerPixel(shots[1], 0);
    EXPECT_EQ(FlowerBudLook(shots[1], 1), BudLook::Closed);
    EXPECT_EQ(FlowerBudLook(shots[1], 2), BudLook::Closed);
    for (int bud = 0; bud < 3; ++bud)
        EXPECT_EQ(FlowerBudLook(shots[2], bud), BudLook::Neither) << "the closed window still shows " << FlowerPixel(shots[2], bud);
    EXPECT_EQ(FlowerBudLook(shots[3], 0), BudLook::Open) << "the reopened game lost its bloom";
    EXPECT_EQ(FlowerBudLook(shots[3], 1), BudLook::Closed);
    EXPECT_EQ(FlowerBudLook(shots[4], 0), BudLook::Open) << FlowerPixel(shots[4], 0);
    EXPECT_EQ(FlowerBudLook(shots[4], 1), BudLook::Open) << FlowerPixel(shots[4], 1);
    EXPECT_EQ(FlowerBudLook(shots[4], 2), BudLook::Closed) << "two blooms do not win: " << FlowerPixel(shots[4], 2);
    for (int bud = 0; bud < 3; ++bud)
        EXPECT_EQ(FlowerBudLook(shots[5], bud), BudLook::Neither) << "the won game's window is still open";
}

}  // namespace
