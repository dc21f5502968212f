// The garden's lamp under a resting pointer: its over sprite and its sparkle, in the real program.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/DemoScreenshot.h"

namespace {

// Pixels of the lamp's square (48 x 48 at (300, 420)) in the orange of its over sprite's glass.
int LampOrange(const DemoShot& shot) {
    int count = 0;
    for (int y = 420; y < 468; ++y)
        for (int x = 300; x < 348; ++x) {
            const unsigned char* p = shot.At(x, y);
            count += p[0] > 200 && p[1] > 90 && p[1] < 190 && p[2] < 110;
        }
    return count;
}

// Bright specks over the garden's green beside the lamp, where "particle_on_mouse" starts (the
// lamp's corner at (300, 420)), outside the lamp itself.
int SparkleSpecks(const DemoShot& shot) {
    int specks = 0;
    for (int y = 380; y < 440; ++y)
        for (int x = 250; x < 350; ++x) {
            if (x >= 300 && y >= 420) continue;
            const unsigned char* p = shot.At(x, y);
            specks += p[0] > 150 && p[1] > 180;
        }
    return specks;
}

TEST(DemoLampHover, ThePointerOnTheLampShowsItsOverSpriteAndItsSparkle) {
    // "Play", the tutorial's "Skip", then the pointer rests on the lamp's centre: one picture while
    // it still rests on "Skip", one after it came to the lamp.
    const std::vector<std::string> events = {"--event", "70:click:512,322", "--event", "190:click:802,510",
                                             "--event", "220:move:324,444"};
    const std::vector<DemoShot> shots = RunDemoScreenshots("lamp_hover", {215, 300}, events);
    const DemoShot& away = shots[0];
    const DemoShot& over = shots[1];
    ASSERT_EQ(away.width, 1024);
    ASSERT_EQ(over.width, 1024);
    EXPECT_LT(LampOrange(away), 10) << "the dark lamp";
    EXPECT_GT(LampOrange(over), 100) << "the over sprite's orange glass";
    EXPECT_LT(SparkleSpecks(away), 3);
    EXPECT_GT(SparkleSpecks(over), 10) << "the sparkle of \"particle_on_mouse\" beside the lamp";
}

}  // namespace
