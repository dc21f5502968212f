// The real program on the demo data, headless: the screenshot of its last frame shows the
// background, the greeting, the main menu's frame and its text controls (the typed title, the
// paragraph's coloured run), and two runs draw the same picture.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/DemoScreenshot.h"

namespace {

DemoShot RunDemo(const std::string& tag) { return RunDemoScreenshot("run_" + tag, 90); }

TEST(DemoRun, ScreenshotShowsTheBackgroundAndTheGreetingAndRepeats) {
    const DemoShot first = RunDemo("a");
    ASSERT_EQ(first.width, 1024);  // the design size fits a 1920x1080 desktop as it is
    ASSERT_EQ(first.height, 768);

    const unsigned char* sky = first.At(20, 10);
    EXPECT_GT(sky[2], sky[0]) << "the top of the picture is the blue sky";
    const unsigned char* grass = first.At(300, 740);
    EXPECT_GT(grass[1], grass[0]) << "the bottom is green grass";
    EXPECT_GT(grass[1], grass[2]);

    // The greeting is white text centred near y = 140 over the darker sky: count bright pixels there.
    int bright = 0;
    for (int y = 125; y < 160; ++y)
        for (int x = 300; x < 724; ++x) {
            const unsigned char* p = first.At(x, y);
            if (p[0] > 235 && p[1] > 235 && p[2] > 235) ++bright;
        }
    EXPECT_GT(bright, 200) << "text pixels where the greeting is drawn";
    int bright_elsewhere = 0;
    for (int y = 240; y < 300; ++y)
        for (int x = 300; x < 724; ++x) {
            const unsigned char* p = first.At(x, y);
            if (p[0] > 235 && p[1] > 235 && p[2] > 235) ++bright_elsewhere;
        }
    EXPECT_EQ(bright_elsewhere, 0) << "no text below the lines";

    // The menu's title has typed itself in above the greeting: white ink over the sky.
    int title_ink = 0;
    for (int y = 30; y < 75; ++y)
        for (int x = 262; x < 762; ++x) {
            const unsigned char* p = first.At(x, y);
            if (p[0] > 235 && p[1] > 235 && p[2] > 235) ++title_ink;
        }
    EXPECT_GT(title_ink, 300) << "the typed title's letters";
    // The paragraph at the lower left shows its golden run on the dark panel.
    int golden = 0;
    for (int y = 566; y < 694; ++y)
        for (int x = 28; x < 284; ++x) {
            const unsigned char* p = first.At(x, y);
            if (p[0] > 200 && p[1] > 150 && p[2] < 120) ++golden;
        }
    EXPECT_GT(golden, 40) << "the golden words of the paragraph";

    // The menu frame has faded in: its golden border, and its dark glass over the sky.
    const unsigned char* border = first.At(314, 400);
    EXPECT_GT(border[0], 170);
    EXPECT_GT(border[1], 130);
    EXPECT_LT(border[2], 110);
    const unsigned char* glass = first.At(400, 320);
    const unsigned char* sky_beside = first.At(250, 320);
    EXPECT_LT(glass[0] + glass[1] + glass[2], sky_beside[0] + sky_beside[1] + sky_beside[2] - 100)
        << "the frame darkens what lies behind it";

    const DemoShot second = RunDemo("b");
    EXPECT_TRUE(first.rgb == second.rgb) << "two runs of the same frames draw the same picture";
}

}  // namespace
