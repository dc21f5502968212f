// The real program on the demo data, headless, in the window fitted to the offscreen driver's own
// desktop (906 x 680 for the 1024 x 768 design, as the README's run command has it), so everything
// goes through the screen transform at a scale below 1: the player list's tooltip stands above the
// "About" text box below the list, and the leave question's blackout darkens the whole window.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/DemoScreenshot.h"

namespace {

// A rectangle given in design coordinates, as window pixels of the picture.
struct WindowRect {
    int left, top, right, bottom;
};
WindowRect InWindow(const DemoShot& shot, float left, float top, float right, float bottom) {
    const float k = static_cast<float>(shot.width) / 1024.0f;
    return {static_cast<int>(left * k), static_cast<int>(top * k), static_cast<int>(right * k),
            static_cast<int>(bottom * k)};
}

// The share of the rectangle's pixels that pass the test.
template <class Test>
double ShareOf(const DemoShot& shot, const WindowRect& r, Test test) {
    int n = 0, all = 0;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x, ++all) n += test(shot.At(x, y));
    return all ? static_cast<double>(n) / all : 0;
}

// How bright the rectangle is now against before.
double Dimming(const DemoShot& before, const DemoShot& shot, const WindowRect& r) {
    double now = 0, was = 0;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x)
            for (int c = 0; c < 3; ++c) now += shot.At(x, y)[c], was += before.At(x, y)[c];
    return was > 0 ? now / was : 0;
}

// The tooltip's dark brown face (42, 31, 24); the text box's face is navy.
bool TooltipBrown(const unsigned char* p) {
    return p[0] >= 36 && p[0] <= 48 && p[1] >= 25 && p[1] <= 37 && p[2] >= 18 && p[2] <= 30;
}

TEST(DemoFittedWindow, TheListsTooltipStandsAboveTheTextBoxAndTheBlackoutCoversTheWindow) {
    // The pointer rests on "Horatio", the list's last row; the tooltip shows below it, reaching
    // into the "About" text box (765..1003 x 447..597). It stays inside the default window, which
    // holds the fitted window's size (906 x 680): 220 wide, it stands at 686..906. Then the pointer
    // leaves the list, which hides the tooltip, and Escape at 100 opens the leave question (open by
    // frame 124).
    const std::vector<std::string> events = {"--event", "60:move:800,402", "--event", "62:move:801,403",
                                             "--event", "96:move:600,700", "--event", "100:key:27"};
    const std::vector<DemoShot> shots = RunDemoScreenshotsOnScreen("fitted_window", "", {95, 99, 130}, events);
    for (const DemoShot& shot : shots) {
        ASSERT_EQ(shot.width, 906) << "the window fitted to the offscreen desktop";
        ASSERT_EQ(shot.height, 680);
    }
    const DemoShot &hovered = shots[0], &before = shots[1], &open = shots[2];

    const WindowRect overTextBox = InWindow(hovered, 790, 455, 890, 485);
    EXPECT_GT(ShareOf(hovered, overTextBox, TooltipBrown), 0.6) << "the tooltip's face over the text box";
    EXPECT_LT(ShareOf(before, overTextBox, TooltipBrown), 0.01) << "gone once the pointer left the list";

    // The blackout (128 of 255) halves the brightness everywhere, up to the window's right and
    // bottom edges; a design-sized sprite drawn at the window's size would stop short of them.
    struct Stretch {
        const char* where;
        float left, top, right, bottom;
    };
    const Stretch stretches[] = {{"the landscape at the left", 40, 300, 100, 360},
                                 {"the right edge", 1006, 610, 1022, 700},
                                 {"the bottom edge", 300, 712, 700, 766}};
    for (const Stretch& s : stretches) {
        const double dim = Dimming(before, open, InWindow(open, s.left, s.top, s.right, s.bottom));
        EXPECT_GT(dim, 0.45) << s.where;
        EXPECT_LT(dim, 0.55) << s.where;
    }
}

}  // namespace
