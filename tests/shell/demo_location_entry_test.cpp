// The real program on the demo data, headless: "Play" fades the menu out, the location scene loads
// the garden while its loading thread draws the loading screen, and the garden shows: its green
// picture under the game screen's right menu (a wooden strip along the bottom); two runs give the
// same picture.
#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/support/DemoScreenshot.h"

namespace {

bool NearRgb(const unsigned char* p, int r, int g, int b, int tolerance) {
    return std::abs(p[0] - r) <= tolerance && std::abs(p[1] - g) <= tolerance && std::abs(p[2] - b) <= tolerance;
}

TEST(DemoLocationEntry, PlayLeadsThroughTheLoadingScreenIntoTheGarden) {
    const std::vector<std::string> play = {"--event", "70:click:512,322"};
    const DemoShot garden = RunDemoScreenshot("garden_entry", 200, play);
    ASSERT_EQ(garden.width, 1024);
    ASSERT_EQ(garden.height, 768);
    struct Spot {
        const char* what;
        int x, y, r, g, b;
    };
    const Spot spots[] = {
        {"garden picture, top", 150, 20, 89, 159, 89},
        {"garden picture, lower", 800, 600, 74, 132, 74},
        {"right menu", 500, 720, 96, 62, 34},
        {"right menu's top edge", 500, 681, 210, 170, 110},
        {"right menu, left end", 10, 740, 96, 62, 34},
    };
    for (const Spot& spot : spots) {
        const unsigned char* p = garden.At(spot.x, spot.y);
        EXPECT_TRUE(NearRgb(p, spot.r, spot.g, spot.b, 20))
            << spot.what << ": " << int(p[0]) << ", " << int(p[1]) << ", " << int(p[2]);
    }
    const unsigned char* menuSky = garden.At(20, 10);
    EXPECT_FALSE(menuSky[2] > menuSky[0] + 40) << "not the main menu's blue sky again";
    const DemoShot again = RunDemoScreenshot("garden_entry_again", 200, play);
    EXPECT_TRUE(again.rgb == garden.rgb) << "two runs give the same picture";
}

}  // namespace
