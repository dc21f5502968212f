// The garden's lamp under a resting pointer: its over sprite and its sparkle, in the real program.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/DemoScreenshot.h"

namespace {

bool LampHoverNear(const unsigned char* p, int r, int g, int b, int tolerance) {
    return std::abs(p[0] - r) <= tolerance && std::abs(p[1] - g) <= tolerance && std::abs(p[2] - b) <= tolerance;
}

TEST(DemoLampHover, ThePointerOnTheLampShowsItsOverSpriteAndItsSparkle) {
    // "Play", the tutorial's "Skip", then the pointer rests on the lamp's centre.
    const std::vector<std::string> events = {"--event", "70:click:512,322", "--event", "190:click:802,510",
                                             "--event", "220:move:324,444"};
    const DemoShot shot = RunDemoScreenshot("lamp_hover", 300, events);
    ASSERT_EQ(shot.width, 1024);
    const unsigned char* lamp = shot.At(324, 444);
    EXPECT_TRUE(LampHoverNear(lamp, 255, 140, 60, 12))
        << "the over sprite: " << int(lamp[0]) << ", " << int(lamp[1]) << ", " << int(lamp[2]);
    // The sparkle starts at the lamp's corner (300, 420): bright specks over the garden's green.
    int specks = 0;
    for (int y = 380; y < 440; ++y)
        for (int x = 250; x < 350; ++x) {
            if (x >= 300 && y >= 420) continue;  // the lamp itself
            const unsigned char* p = shot.At(x, y);
            specks += p[0] > 150 && p[1] > 180;
        }
    EXPECT_GT(specks, 10) << "the sparkle of \"particle_on_mouse\" beside the lamp";
}

}  // namespace
