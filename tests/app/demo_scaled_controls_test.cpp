// The real program on the demo data, headless: controls that scale themselves stay where the
// layout places them. The menu's pulsing ornament grows and shrinks about its own centre, and a
// hovered menu button grows from its own corner, answering the pointer where it is drawn.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/support/DemoScreenshot.h"

namespace {

struct PixelBox {
    int left = 1 << 20, top = 1 << 20, right = -1, bottom = -1, count = 0;
    int Width() const { return right - left + 1; }
    int Height() const { return bottom - top + 1; }
};

// The box around the pixels of the rectangle that pass the test.
template <class Test>
PixelBox BoxOf(const DemoShot& shot, int x0, int y0, int x1, int y1, Test test) {
    PixelBox box;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (test(shot.At(x, y))) {
                box.left = std::min(box.left, x), box.right = std::max(box.right, x);
                box.top = std::min(box.top, y), box.bottom = std::max(box.bottom, y);
                ++box.count;
            }
    return box;
}

// The ornament's gold (240, 200, 80); the menu frame's darker rim is not it.
bool ScaledDiamondGold(const unsigned char* p) { return p[0] > 225 && p[1] > 180 && p[1] < 220 && p[2] < 110; }

// The "Start" button's hover look, a light teal.
bool HoverTeal(const unsigned char* p) { return p[0] < 95 && p[1] > 120 && p[2] > 135; }

TEST(DemoScaledControls, ThePulsingOrnamentKeepsItsCentre) {
    // The ornament (a 40 x 40 diamond with its hot spot in the middle, placed at 512, 500) loops a
    // scale tween from 1 to 1.3 and back over 1.4 seconds.
    const std::vector<int> frames = {100, 121, 142, 163};
    const std::vector<DemoShot> shots = RunDemoScreenshots("ornament", frames);
    int widest = 0;
    for (size_t i = 0; i < shots.size(); ++i) {
        ASSERT_EQ(shots[i].width, 1024);
        const PixelBox box = BoxOf(shots[i], 300, 380, 720, 560, ScaledDiamondGold);
        ASSERT_GT(box.count, 100) << "the ornament near its place at frame " << frames[i];
        EXPECT_NEAR((box.left + box.right) / 2.0, 512, 2.5) << "frame " << frames[i];
        EXPECT_NEAR((box.top + box.bottom) / 2.0, 500, 2.5) << "frame " << frames[i];
        widest = std::max(widest, box.Width());
    }
    EXPECT_GT(widest, 46) << "the ornament does grow";
}

TEST(DemoScaledControls, AHoveredButtonGrowsInPlaceAndAnswersWhereItIsDrawn) {
    // "Start" is 160 x 36 at (432, 304); the pointer comes to rest on it, then moves to a point that
    // only the grown button covers (right of 592), and the button stays hovered.
    const std::vector<std::string> events = {"--event", "60:move:512,322", "--event", "100:move:598,322"};
    const std::vector<DemoShot> shots = RunDemoScreenshots("hover_in_place", {95, 130}, events);
    for (const DemoShot& shot : shots) {
        ASSERT_EQ(shot.width, 1024);
        const PixelBox box = BoxOf(shot, 400, 280, 720, 420, HoverTeal);
        ASSERT_GT(box.count, 2000) << "the hovered look";
        EXPECT_NEAR(box.left, 433, 3);
        EXPECT_NEAR(box.top, 305, 3);
        EXPECT_GT(box.Width(), 160) << "grown by the hover tween (1.06): " << box.left << ".." << box.right;
        EXPECT_LT(box.right, 606);
        EXPECT_LT(box.bottom, 346) << "clear of \"About\" below it";
    }
}

}  // namespace
