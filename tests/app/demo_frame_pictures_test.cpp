// The real program on the demo data draws the main menu (frame 60), the garden ("Play" at frame
// 70, frame 200) and the attic with a game open in its mini window the same with the drawing
// device's shortcuts (point sampling of pixel-exact quads, unblended opaque batches, a clear left
// out under an opaque cover, draws left out or cut under a later opaque rectangle) as without them
// (CORVANE_PLAIN_DRAWING): every pixel within one level. Runs are repeatable frame for frame, so
// the two runs differ only in how the device draws.
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/DemoScreenshot.h"

namespace {

void ExpectSamePicture(const DemoShot& fast, const DemoShot& plain, const char* what) {
    ASSERT_EQ(fast.width, 1024) << what;
    ASSERT_EQ(fast.height, 768) << what;
    ASSERT_EQ(plain.width, fast.width) << what;
    ASSERT_EQ(plain.height, fast.height) << what;
    int off = 0;
    std::ostringstream first;
    for (int y = 0; y < fast.height; ++y)
        for (int x = 0; x < fast.width; ++x)
            for (int c = 0; c < 3; ++c) {
                const int a = fast.At(x, y)[c], b = plain.At(x, y)[c];
                if (std::abs(a - b) <= 1) continue;
                if (off++ < 5) first << " (" << x << ", " << y << ") channel " << c << ": " << a << " for " << b << ";";
            }
    EXPECT_EQ(off, 0) << what << ":" << first.str();
}

TEST(DemoFramePictures, TheDrawingShortcutsChangeNoPixelOfTheMenuOrTheGarden) {
    const std::vector<std::string> play = {"--event", "70:click:512,322"};
    const std::vector<DemoShot> fast = RunDemoScreenshots("pictures_fast", {60, 200}, play);
    const std::vector<DemoShot> plain =
        RunDemoScreenshotsWithEnv("pictures_plain", {60, 200}, play, {{"CORVANE_PLAIN_DRAWING", "1"}});
    ExpectSamePicture(fast[0], plain[0], "the main menu");
    ExpectSamePicture(fast[1], plain[1], "the garden");
}

// The attic's window: its blackout is cut around the window's back, the back drawn again in the
// same place leaves out the earlier ones, and the attic's own back is cut around it.
TEST(DemoFramePictures, TheDrawingShortcutsChangeNoPixelOfTheAtticWithAGameInItsMiniWindow) {
    for (const auto& [token, what] : {std::pair{1, "a game of the first family"}, std::pair{10, "a template game"}}) {
        const std::vector<std::string> attic = {"--event", "70:click:512,322", "--event", "190:click:802,510",
                                                "--event", "210:click:68,425",  "--event",
                                                "300:click:" + std::to_string(40 + 80 * token) + ",584"};
        const std::vector<DemoShot> fast = RunDemoScreenshots("pictures_attic_fast", {430}, attic);
        const std::vector<DemoShot> plain =
            RunDemoScreenshotsWithEnv("pictures_attic_plain", {430}, attic, {{"CORVANE_PLAIN_DRAWING", "1"}});
        ExpectSamePicture(fast[0], plain[0], what);
    }
}

}  // namespace
