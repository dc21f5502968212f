// Window fitting, full-screen letter-boxing and the mouse round trip between window and design units.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "app/ScreenLayout.h"

namespace {

// Feeds sizes and positions to the layout functions as plain numbers and compares what comes back
// with results worked out beforehand, so no window or display is opened. The fitting and checking
// functions change width and height through pointers, and the check also returns a line of text
// that is empty when there is nothing to report. The layout cases fill a LayoutInput, let
// ComputeLayout turn it into scales, offsets, bars and cover sizes, and then read the result. The
// mouse mapping needs that same pair, so ComputeLayout has to run before either mapping function.
TEST(FitWindowToScreen, ShrinksToTheScreenKeepingTheDesignAspect) {
    struct Case {
        int screenW, screenH, w, h;
    } cases[] = {
        {1024, 768, 906, 680},   // first loop to 974 x 730, then the height loop
        {1366, 768, 890, 668},
        {1920, 1080, 1024, 768}, // both screen sides larger: unchanged
        {1280, 800, 1024, 768},
        {0, 0, 24, 18},          // a zero screen stops shrinking instead of looping forever
    };
    for (const Case& c : cases) {
        // Starting from 1 x 1, which is no case's result, shows that both values are written. The
        // sides shrink in steps of 50 with the other side following and cut to a whole number: on
        // 1366 x 768 the height goes 768, 718, 668, and 668 * 1024 / 768 gives 890.
        int w = 1, h = 1;
        FitWindowToScreen(&w, &h, 1024, 768, c.screenW, c.screenH);
        EXPECT_EQ(w, c.w) << c.screenW << "x" << c.screenH;
        EXPECT_EQ(h, c.h) << c.screenW << "x" << c.screenH;
    }
}

// Window sizes of the game parameters that are no size, or larger than the screen, are named
// with the file, the member, the value and what is used instead.
TEST(CheckWindowSize, NamesTheMemberTheValueAndTheFallback) {
    const std::string f = "Data/Game_Param.xml: ";
    // One bad side replaces both: 800 x 0 becomes 1024 x 768, and the usable 800 is dropped too. A
    // size that is only too large is left in w and h, and just the text names the fitted one. For
    // 2560 x 1440 the width drops to 1910 with height 1074, then the height drops to 974, which
    // gives 1731.
    struct Case {
        int w, h, screenW, screenH;
        int outW, outH;
        std::string line;
    } cases[] = {
        {1024, 768, 1920, 1080, 1024, 768, ""},
        {-5, 768, 1920, 1080, 1024, 768, f + "default_window_width -5 is not a window size; using 1024 x 768"},
        {800, 0, 1920, 1080, 1024, 768, f + "default_window_height 0 is not a window size; using 1024 x 768"},
        {0, -1, 1920, 1080, 1024, 768,
         f + "default_window_width 0, default_window_height -1 are not a window size; using 1024 x 768"},
        {100000, 768, 1920, 1080, 1024, 768,
         f + "default_window_width 100000 is not a window size; using 1024 x 768"},
        {2560, 1440, 1920, 1080, 2560, 1440,
         f + "default_window_width 2560, default_window_height 1440 are larger than the screen (1920 x 1080); the "
             "window is fitted to 1731 x 974"},
        {1024, 900, 1280, 800, 1024, 900,
         f + "default_window_height 900 is larger than the screen (1280 x 800); the window is fitted to 796 x 700"},
        {1024, 768, 0, 0, 1024, 768, ""},  // an unknown screen size checks nothing
    };
    for (const Case& c : cases) {
        int w = c.w, h = c.h;
        EXPECT_EQ(CheckWindowSize(&w, &h, c.screenW, c.screenH, "Data/Game_Param.xml"), c.line) << c.w << "x" << c.h;
        EXPECT_EQ(w, c.outW);
        EXPECT_EQ(h, c.outH);
    }
}

TEST(ComputeLayout, FullScreenWideScreenGetsBarsLeftAndRight) {
    ScreenLayout layout;
    LayoutInput in;
    in.windowed = false;
    in.screenWidth = 1920;
    in.screenHeight = 1080;
    ComputeLayout(layout, in);
    // The smaller of 1920 / 1024 = 1.875 and 1080 / 768 = 1.40625 serves both axes, so the whole
    // design fits. The picture is then 1440 pixels wide, which leaves 480, or 240 on each side.
    EXPECT_FLOAT_EQ(layout.scaleX, 1.40625f);
    EXPECT_FLOAT_EQ(layout.scaleY, 1.40625f);
    EXPECT_FLOAT_EQ(layout.offsetX, 240);
    EXPECT_FLOAT_EQ(layout.offsetY, 0);
    // The offset is in screen pixels but the bars are in design units: 240 / 1.40625 = 170.67. The
    // left bar therefore starts at a negative x, outside the design area.
    EXPECT_NEAR(layout.bar1.x1, -170.67f, 0.01f);
    EXPECT_NEAR(layout.bar2.x2 - layout.bar2.x1, 170.67f, 0.01f);
    EXPECT_EQ(layout.coverWidth, 1024);
    EXPECT_EQ(layout.coverHeight, 768);
}

TEST(ComputeLayout, NarrowScreenGetsBarsAboveAndBelow) {
    ScreenLayout layout;
    LayoutInput in;
    in.windowed = false;
    in.screenWidth = 1280;
    in.screenHeight = 1024;
    ComputeLayout(layout, in);
    EXPECT_FLOAT_EQ(layout.offsetX, 0);
    // Here the width decides: 1280 / 1024 = 1.25 makes the picture 960 high, and half of the
    // remaining 64 is 32. The lower bar begins at 768, right where the design ends.
    EXPECT_FLOAT_EQ(layout.offsetY, 32);
    EXPECT_LT(layout.bar1.y1, 0);
    EXPECT_FLOAT_EQ(layout.bar2.y1, 768);
}

TEST(ComputeLayout, WideScreenOptionStretchesWithoutBars) {
    ScreenLayout layout;
    LayoutInput in;
    in.windowed = false;
    in.wideScreen = true;
    in.screenWidth = 1920;
    in.screenHeight = 1080;
    ComputeLayout(layout, in);
    // Each axis takes its own scale, 1.875 across and 1.40625 down, so nothing is left over and
    // the bar collapses to zero width.
    EXPECT_NE(layout.scaleX, layout.scaleY);
    EXPECT_FLOAT_EQ(layout.offsetX, 0);
    EXPECT_FLOAT_EQ(layout.bar1.x1, layout.bar1.x2);
}

TEST(ComputeLayout, WindowedScalesByWindowWidthAndCoversWideLayers) {
    ScreenLayout layout;
    // The windowed flag is not set here, so the case relies on LayoutInput starting out as
    // windowed.
    LayoutInput in;
    in.windowWidth = 906;
    in.windowHeight = 680;
    ComputeLayout(layout, in);
    // 906 / 1024 and 680 / 768 differ slightly (0.8848 and 0.8854) because the fitted size was cut
    // to whole pixels, so this check can tell which side the scale comes from.
    EXPECT_FLOAT_EQ(layout.scaleX, 906.0f / 1024.0f);
    EXPECT_EQ(layout.coverWidth, 1280);
    EXPECT_EQ(layout.coverHeightBase, 800);
}

TEST(MouseMapping, RoundTripReturnsToTheSamePixel) {
    struct Case {
        bool windowed;
        int screenW, screenH, windowW, windowH;
    } cases[] = {
        {true, 1024, 768, 906, 680},
        {false, 1920, 1080, 1024, 768},
        {false, 1280, 1024, 1024, 768},
    };
    for (const Case& c : cases) {
        ScreenLayout layout;
        LayoutInput in;
        in.windowed = c.windowed;
        in.screenWidth = c.screenW;
        in.screenHeight = c.screenH;
        in.windowWidth = c.windowW;
        in.windowHeight = c.windowH;
        ComputeLayout(layout, in);
        for (float px : {0.0f, 333.0f, 800.0f}) {
            float x = px, y = px / 2;
            WindowToDesign(layout, in, &x, &y);
            DesignToWindow(layout, in, &x, &y);
            // The allowed error is one design unit measured in window pixels, but at least one
            // pixel: 1.40625 on the 1920 x 1080 screen, 1 in the 906 x 680 window.
            EXPECT_NEAR(x, px, std::max(layout.scaleX, 1.0f)) << c.screenW;
            EXPECT_NEAR(y, px / 2, std::max(layout.scaleY, 1.0f)) << c.screenW;
        }
    }
}

}  // namespace

namespace {

// The window moved clear of a taskbar on each edge of a 1920 x 1080 screen, kept on the screen when
// the bar is thicker than the room on the other side, and left alone without a taskbar.
TEST(MoveClearOfTaskbar, MovesAwayFromTheBarOnEachEdge) {
    // A covered window moves by the full thickness of the bar, not just by the overlap: in the
    // first case it reaches 10 pixels into the bar and still goes up 40, from 600 to 560. The last
    // case would go from 10 to 50, but 1080 - 1060 allows only 20. Without a taskbar even a window
    // that hangs over the screen edge stays where it is.
    struct Case {
        const char* what;
        WindowBox window, taskbar, expected;
    } cases[] = {
        {"bottom bar covers the window", {100, 600, 1024, 450}, {0, 1040, 1920, 40}, {100, 560, 1024, 450}},
        {"bottom bar clear of the window", {100, 100, 1024, 768}, {0, 1040, 1920, 40}, {100, 100, 1024, 768}},
        {"top bar covers the window", {100, 10, 1024, 768}, {0, 0, 1920, 40}, {100, 50, 1024, 768}},
        {"right bar covers the window", {900, 100, 1024, 768}, {1856, 0, 64, 1080}, {836, 100, 1024, 768}},
        {"left bar covers the window", {30, 100, 1024, 768}, {0, 0, 64, 1080}, {94, 100, 1024, 768}},
        {"no taskbar", {1500, 900, 1024, 768}, {0, 0, 0, 0}, {1500, 900, 1024, 768}},
        {"a window as high as the screen stays at the top", {0, 0, 800, 1080}, {0, 1040, 1920, 40}, {0, 0, 800, 1080}},
        {"a move down stops at the bottom edge", {0, 10, 800, 1060}, {0, 0, 1920, 40}, {0, 20, 800, 1060}},
    };
    for (const Case& c : cases) {
        const WindowBox got = MoveClearOfTaskbar(c.window, c.taskbar, 1920, 1080);
        EXPECT_EQ(got.x, c.expected.x) << c.what;
        EXPECT_EQ(got.y, c.expected.y) << c.what;
        EXPECT_EQ(got.width, c.expected.width) << c.what;
        EXPECT_EQ(got.height, c.expected.height) << c.what;
    }
}

}  // namespace
