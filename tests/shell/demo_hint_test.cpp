// The real program on the demo data, headless, in the garden: a press on the right menu's
// "ButtonHint" sends the hint particle from the button towards the first object of the find list
// (the coin); while it travels the sparkles are seen between the button and the coin, and later
// the burst is seen at the coin. Each picture is compared with the same frame of a run without the
// press. A press on the crank picks it up and a press over the winch drops it there: the winch turns
// to its striped look.
#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/support/DemoScreenshot.h"

namespace {

constexpr int kCoinX = 784, kCoinY = 664;  // the coin's centre

// Pixels that differ clearly between the two pictures, outside the hint button's own corner.
struct HintDiff {
    int nearCoin = 0;  // within 60 pixels of the coin
    int between = 0;   // elsewhere on the way
};

HintDiff DiffPictures(const DemoShot& with, const DemoShot& without) {
    HintDiff diff;
    for (int y = 0; y < with.height; ++y)
        for (int x = 0; x < with.width; ++x) {
            if (x > 860 && y < 260) continue;  // the button's pressed look and its own effects
            const unsigned char* a = with.At(x, y);
            const unsigned char* b = without.At(x, y);
            const int d = std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]);
            if (d < 60) continue;
            if (std::abs(x - kCoinX) < 60 && std::abs(y - kCoinY) < 60)
                ++diff.nearCoin;
            else
                ++diff.between;
        }
    return diff;
}

TEST(DemoHint, HintParticleTravelsFromTheButtonToTheCoinAndBurstsThere) {
    // The tutorial's first step lets only the coin react: its "Skip" ends the tutorial first.
    const std::vector<std::string> play = {"--event", "70:click:512,322", "--event", "190:click:802,510"};
    std::vector<std::string> hint = play;
    hint.insert(hint.end(), {"--event", "210:click:925,182"});

    const std::vector<DemoShot> hinted = RunDemoScreenshots("hint", {260, 400}, hint);
    const std::vector<DemoShot> quiet = RunDemoScreenshots("hint_quiet", {260, 400}, play);
    const DemoShot& travelling = hinted[0];
    const DemoShot& quietTravel = quiet[0];
    ASSERT_EQ(travelling.width, 1024);
    ASSERT_EQ(quietTravel.width, 1024);
    const HintDiff middle = DiffPictures(travelling, quietTravel);
    EXPECT_GT(middle.between, 20) << "sparkles on the way: " << middle.between << " near the coin " << middle.nearCoin;
    EXPECT_LT(middle.nearCoin, middle.between) << "not yet at the coin";

    const DemoShot& arrived = hinted[1];
    const DemoShot& quietArrived = quiet[1];
    ASSERT_EQ(arrived.width, 1024);
    const HintDiff later = DiffPictures(arrived, quietArrived);
    EXPECT_GT(later.nearCoin, 20) << "the burst at the coin: " << later.nearCoin << " elsewhere " << later.between;
}

bool NearColour(const unsigned char* p, int r, int g, int b) {
    return std::abs(p[0] - r) <= 10 && std::abs(p[1] - g) <= 10 && std::abs(p[2] - b) <= 10;
}

TEST(DemoHint, TheCrankDroppedOnTheWinchTurnsIt) {
    // The crank (grey, 48 x 48 at (450, 300)) is pressed at its centre and dropped with the pointer
    // at (744, 344), so it lands at (720, 320) and leaves the winch's upper left corner in sight.
    const std::vector<std::string> drag = {"--event", "70:click:512,322", "--event", "190:click:802,510",
                                           "--event", "210:click:474,324", "--event", "240:click:744,344"};
    const DemoShot shot = RunDemoScreenshot("crank_winch", 300, drag);
    ASSERT_EQ(shot.width, 1024);
    const unsigned char* home = shot.At(474, 324);
    EXPECT_TRUE(home[1] > home[0] + 20) << "the crank left its place";
    EXPECT_TRUE(NearColour(shot.At(744, 344), 90, 90, 100)) << "the crank lies where it was dropped";
    int dark = 0, light = 0;
    for (int y = 300; y < 318; ++y)
        for (int x = 700; x < 718; ++x) {
            dark += NearColour(shot.At(x, y), 70, 50, 30);
            light += NearColour(shot.At(x, y), 140, 100, 60);
        }
    EXPECT_GT(dark, 40) << "the winch shows its striped look";
    EXPECT_GT(light, 40);
}

}  // namespace
