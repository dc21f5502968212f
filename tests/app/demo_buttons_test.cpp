// The real program on the demo data, headless: the menu buttons' labels show as light ink in the
// middle of each button of the menu's column, none of which is greyed out, and each side button's
// caption stands clear of the button's ends.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/DemoScreenshot.h"

namespace {

DemoShot RunDemoForButtons() { return RunDemoScreenshot("buttons", 120); }

// Pixels of the rectangle that pass the test.
template <class Test>
int CountInk(const DemoShot& shot, int x0, int y0, int x1, int y1, Test test) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (test(shot.At(x, y))) ++n;
    return n;
}

bool Cream(const unsigned char* p) { return p[0] > 200 && p[1] > 190 && p[2] > 150; }

TEST(DemoButtons, LabelsShowAsInkInsideTheButtons) {
    const DemoShot shot = RunDemoForButtons();
    ASSERT_EQ(shot.width, 1024);
    ASSERT_EQ(shot.height, 768);
    // "Start", "About", "Options" and "Players": 160 x 36 at x 432, from y 304 every 42 pixels; the
    // label sits in the middle, in cream (a disabled button's label is grey).
    const char* const column[] = {"Start", "About", "Options", "Players"};
    for (int i = 0; i < 4; ++i) {
        const int top = 304 + 42 * i;
        EXPECT_GT(CountInk(shot, 452, top + 6, 572, top + 30, Cream), 25) << "label ink in " << column[i];
        EXPECT_EQ(CountInk(shot, 434, top + 4, 446, top + 32, Cream), 0) << "no ink at the left end of " << column[i];
    }
}

TEST(DemoButtons, SideButtonCaptionsStandClearOfTheButtonsEnds) {
    const DemoShot shot = RunDemoForButtons();
    ASSERT_EQ(shot.width, 1024);
    // The side buttons, 116 x 28, in two rows at the menu frame's lower corners.
    const struct {
        const char* caption;
        int x, y;
    } sides[] = {{"More games", 328, 470}, {"Extra", 580, 470}, {"Achievements", 328, 504}, {"Exit", 580, 504}};
    for (const auto& side : sides) {
        const int top = side.y + 4, bottom = side.y + 24, right = side.x + 116;
        EXPECT_GT(CountInk(shot, side.x + 8, top, right - 8, bottom, Cream), 25) << side.caption << "'s label";
        EXPECT_EQ(CountInk(shot, side.x + 2, top, side.x + 8, bottom, Cream), 0) << side.caption << ": its left end";
        EXPECT_EQ(CountInk(shot, right - 8, top, right - 2, bottom, Cream), 0) << side.caption << ": its right end";
    }
}

}  // namespace
