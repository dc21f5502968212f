// The real program on a copy of the demo whose new players start in full screen, headless on a
// desktop of another shape than the design: the whole frame is drawn, scaled to the screen's height
// or width and centred between black bars, in step with the windowed game frame for frame; a click
// lands where the player sees the button, and Alt+Enter switches to the window and back.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/DemoGameCopy.h"
#include "tests/support/DemoScreenshot.h"

namespace {

// Where the 1024 x 768 design stands on a full screen: its scale and the margin of the bars.
struct FullScreenFit {
    const char* screen;
    int width, height;
    float scale, left, top;
};
// Narrower than 4:3: bars above and below. Wider: bars left and right.
constexpr FullScreenFit kTallScreen = {"1280x1024", 1280, 1024, 1.25f, 0, 32};
constexpr FullScreenFit kWideScreen = {"1920x1080", 1920, 1080, 1.40625f, 240, 0};

// A copy of the demo whose default settings start a new player in full screen.
std::filesystem::path FullScreenGameFolder(const std::string& tag) {
    const char* binaryDir = std::getenv("CORVANE_BINARY_DIR");
    return std::filesystem::path(binaryDir ? binaryDir : ".") / "test-home" /
           ("full_screen_game_" + tag + "_" + std::to_string(getpid()));
}
void StartInFullScreen(const DemoGameCopy& game) {
    game.Replace("Data/Game_Param.xml", "<full_screen>0</full_screen>", "<full_screen>1</full_screen>");
}

// The mean difference of the colour channels between the full-screen picture and the windowed one
// (1024 x 768), over a grid of design points across the whole frame.
double FullScreenDifference(const DemoShot& full, const FullScreenFit& fit, const DemoShot& window) {
    double sum = 0;
    int n = 0;
    for (int y = 8; y < 768; y += 16)
        for (int x = 8; x < 1024; x += 16) {
            const int fx = static_cast<int>(std::lround(x * fit.scale + fit.left));
            const int fy = static_cast<int>(std::lround(y * fit.scale + fit.top));
            for (int c = 0; c < 3; ++c) sum += std::abs(full.At(fx, fy)[c] - window.At(x, y)[c]);
            ++n;
        }
    return sum / (n * 3);
}

// The brightest channel anywhere in the two bars.
int BrightestInBars(const DemoShot& full, const FullScreenFit& fit) {
    int brightest = 0;
    auto scan = [&](int x0, int y0, int x1, int y1) {
        for (int y = y0; y < y1; y += 2)
            for (int x = x0; x < x1; x += 2)
                for (int c = 0; c < 3; ++c) brightest = std::max<int>(brightest, full.At(x, y)[c]);
    };
    const int left = static_cast<int>(fit.left), top = static_cast<int>(fit.top);
    if (top > 0) {
        scan(0, 0, fit.width, top - 1);
        scan(0, fit.height - top + 1, fit.width, fit.height);
    } else {
        scan(0, 0, left - 1, fit.height);
        scan(fit.width - left + 1, 0, fit.width, fit.height);
    }
    return brightest;
}

bool MostlyDark(const DemoShot& shot) {
    int dark = 0;
    for (int y = 0; y < shot.height; y += 2)
        for (int x = 0; x < shot.width; x += 2) {
            const unsigned char* p = shot.At(x, y);
            dark += p[0] < 16 && p[1] < 16 && p[2] < 16;
        }
    return dark > (shot.width / 2) * (shot.height / 2) * 9 / 10;
}

TEST(DemoFullScreen, TheLogosAndTheMenuFillTheFittedFrameInStepWithTheWindow) {
    // The first logo (60), the second (300), the second fading out (480), the menu (520): the same
    // frames of a windowed start on the same desktop are the reference.
    const std::vector<int> frames = {60, 300, 480, 520};
    const std::vector<DemoShot> windowed =
        RunDemoScreenshotsWithLogos("full_screen_ref", frames, {"--screen", kTallScreen.screen});
    const DemoGameCopy game(FullScreenGameFolder("logos"));
    StartInFullScreen(game);
    std::vector<std::string> args = game.GameDirArgs();
    args.insert(args.end(), {"--screen", kTallScreen.screen});
    const std::vector<DemoShot> full = RunDemoScreenshotsWithLogos("full_screen_logos", frames, args);
    ASSERT_EQ(windowed.size(), frames.size());
    ASSERT_EQ(full.size(), frames.size());
    for (size_t i = 0; i < frames.size(); ++i) {
        SCOPED_TRACE("frame " + std::to_string(frames[i]));
        ASSERT_EQ(windowed[i].width, 1024);
        ASSERT_EQ(windowed[i].height, 768);
        ASSERT_EQ(full[i].width, kTallScreen.width) << "the full screen is the desktop's size";
        ASSERT_EQ(full[i].height, kTallScreen.height);
        EXPECT_LT(FullScreenDifference(full[i], kTallScreen, windowed[i]), 8.0)
            << "the whole frame, scaled 1.25 and 32 pixels down, as the window shows it";
        EXPECT_LT(BrightestInBars(full[i], kTallScreen), 8) << "the bars above and below are black";
    }
    // The right part of the frame is drawn: the first logo's red field beyond x 1024.
    const unsigned char* field = full[0].At(1200, 900);
    EXPECT_GT(field[0], 150);
    EXPECT_LT(field[1], 80);
}

// Frame 90 in full screen; Alt+Enter at 100 goes to the window (picture at 140), Alt+Enter at 200
// back to full screen (240); "Play" clicked at 250 fades the menu to black by 301.
TEST(DemoFullScreen, AltEnterSwitchesToTheWindowAndBackAndPlayIsHitInFullScreen) {
    for (const FullScreenFit& fit : {kTallScreen, kWideScreen}) {
        SCOPED_TRACE(fit.screen);
        const std::string tag = std::to_string(fit.width);
        const DemoGameCopy game(FullScreenGameFolder("switch_" + tag));
        StartInFullScreen(game);
        std::vector<std::string> args = game.GameDirArgs();
        args.insert(args.end(), {"--screen", fit.screen});
        for (const std::string& event : DemoEvents({"100:key:18", "100:key:13", "200:key:18", "200:key:13",
                                                    "250:click:512,322"}))
            args.push_back(event);
        const std::vector<DemoShot> shots = RunDemoScreenshots("full_screen_switch_" + tag, {90, 140, 240, 301}, args);
        ASSERT_EQ(shots.size(), 4u);
        const DemoShot &first = shots[0], &window = shots[1], &again = shots[2], &played = shots[3];
        ASSERT_EQ(window.width, 1024) << "Alt+Enter: the window of the design's size";
        ASSERT_EQ(window.height, 768);
        EXPECT_FALSE(MostlyDark(window));
        for (const DemoShot* full : {&first, &again}) {
            ASSERT_EQ(full->width, fit.width);
            ASSERT_EQ(full->height, fit.height);
            EXPECT_LT(FullScreenDifference(*full, fit, window), 8.0) << "the whole menu, fitted and centred";
            EXPECT_LT(BrightestInBars(*full, fit), 8);
        }
        ASSERT_EQ(played.width, fit.width);
        EXPECT_TRUE(MostlyDark(played)) << "the click on \"Play\" reached the button";
    }
}

}  // namespace
