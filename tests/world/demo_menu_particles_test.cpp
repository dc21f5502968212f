// The real program on the demo data, headless: the main menu's decor shows the sparkle emitter at
// its place, and two runs of the same length give the same picture.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/DemoScreenshot.h"

namespace {

DemoShot RunDemoMenu(const std::string& tag) { return RunDemoScreenshot("particles_" + tag, 90); }

// Near-white pixels of a 120 x 120 box centred on (cx, cy): the sparkle's stars on the dusk sky.
int SparklePixels(const DemoShot& shot, int cx, int cy) {
    int n = 0;
    for (int y = cy - 60; y < cy + 60; ++y)
        for (int x = cx - 60; x < cx + 60; ++x) {
            const unsigned char* p = shot.At(x, y);
            if (p[0] > 215 && p[1] > 205 && p[2] > 170) ++n;
        }
    return n;
}

TEST(DemoMenuParticles, TheSparkleShinesAtItsPlaceAndTheRunRepeats) {
    const DemoShot first = RunDemoMenu("a");
    ASSERT_EQ(first.width, 1024);
    ASSERT_EQ(first.height, 768);
    EXPECT_GT(SparklePixels(first, 880, 140), 20) << "the sparkle emitter of the upper decor layer";
    EXPECT_LT(SparklePixels(first, 100, 140), 5) << "the same sky without an emitter";

    const DemoShot second = RunDemoMenu("b");
    ASSERT_EQ(second.rgb.size(), first.rgb.size());
    EXPECT_TRUE(second.rgb == first.rgb) << "a run of the same frames draws the same picture";
}

}  // namespace
