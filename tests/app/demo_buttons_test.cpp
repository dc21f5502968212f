// The real program on the demo data, headless: the menu buttons' labels show as light ink in the
// middle of each enabled button, and the disabled one's label is grey.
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

TEST(DemoButtons, LabelsShowAsInkInsideTheButtons) {
    const DemoShot shot = RunDemoForButtons();
    ASSERT_EQ(shot.width, 1024);
    ASSERT_EQ(shot.height, 768);
    auto cream = [](const unsigned char* p) { return p[0] > 200 && p[1] > 190 && p[2] > 150; };
    auto grey = [](const unsigned char* p) {
        return p[0] > 120 && std::abs(p[0] - p[1]) < 12 && std::abs(p[1] - p[2]) < 12;
    };
    // The buttons are 160 x 36 at x 432, from y 304 every 42 pixels; the label sits in the middle.
    for (int i = 0; i < 3; ++i) {
        const int top = 304 + 42 * i;
        EXPECT_GT(CountInk(shot, 452, top + 6, 572, top + 30, cream), 25) << "label ink in button " << i;
        EXPECT_EQ(CountInk(shot, 434, top + 4, 446, top + 32, cream), 0) << "no ink at the left end of button " << i;
    }
    EXPECT_EQ(CountInk(shot, 452, 436, 572, 460, cream), 0) << "the disabled button's label is not cream";
    EXPECT_GT(CountInk(shot, 452, 436, 572, 460, grey), 25) << "but grey";
}

}  // namespace
