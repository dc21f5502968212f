// The real program on the demo data, headless: "About" shows the game's title and a line on what
// the demo is, again after the program is started anew on the same player data.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/DemoScreenshot.h"

namespace {

template <class Test>
int CountPixels(const DemoShot& shot, const DemoRect& r, Test test) {
    int n = 0;
    for (int y = r.y0; y < r.y1; ++y)
        for (int x = r.x0; x < r.x1; ++x)
            if (test(shot.At(x, y))) ++n;
    return n;
}

bool Golden(const unsigned char* p) { return p[0] > 220 && p[1] > 190 && p[2] < 160; }
bool PaleInk(const unsigned char* p) { return p[0] > 200 && p[1] > 200 && p[2] > 220; }

TEST(DemoMenuPanels, AboutShowsTheTitleAndWhatTheDemoIsAgainAfterARestart) {
    DemoPlayerData player("menu_about");
    // The panel at (40, 320), 256 x 160: the title on its upper part, the line below it.
    const DemoRect title{48, 330, 288, 374}, line{52, 380, 284, 470};
    for (const char* run : {"about_first", "about_again"}) {
        SCOPED_TRACE(run);
        const std::vector<DemoShot> shots = player.Run(run, {60, 100}, {"--event", "70:click:512,364"});
        ASSERT_EQ(shots.size(), 2u);
        ASSERT_EQ(shots[1].width, 1024);
        EXPECT_EQ(CountPixels(shots[0], title, Golden), 0) << "no panel before the click";
        EXPECT_GT(CountPixels(shots[1], title, Golden), 300) << "the golden title";
        EXPECT_GT(CountPixels(shots[1], line, PaleInk), 400) << "the line of what this is";
    }
}

}  // namespace
