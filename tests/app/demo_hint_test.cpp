// The real program on the demo data, headless, in the garden: a press on the right menu's
// "ButtonHint" sends the hint particle from the button towards the first object of the find list
// (the coin); while it travels the sparkles are seen between the button and the coin, and later
// the burst is seen at the coin. Each picture is compared with the same frame of a run without the
// press. A press on the crank picks it up and a press over the winch drops it there: the winch turns
// to its next look, its rope wound up; dragged there with the pointer held, it waits for that press.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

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

// The crank's steel: a grey with a touch of blue, neither the lawn's green nor the winch's wood.
bool Steel(const unsigned char* p) {
    return std::abs(p[0] - p[1]) < 16 && p[2] >= p[0] && p[2] - p[0] < 30 && p[0] > 50 && p[0] < 200;
}

// Pixels that differ clearly between two pictures in a rectangle.
int ChangedIn(const DemoShot& a, const DemoShot& b, int x0, int y0, int x1, int y1) {
    int changed = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const unsigned char* p = a.At(x, y);
            const unsigned char* q = b.At(x, y);
            changed += std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]) > 60;
        }
    return changed;
}

TEST(DemoHint, TheCrankDroppedOnTheWinchTurnsIt) {
    // The crank (48 x 48 at (450, 300)) is pressed at its centre and dropped with the pointer at
    // (744, 344), so it lands at (720, 320) over the winch (48 x 48 at (700, 300)), whose top and
    // left strips stay in sight. One picture before the press, one after the drop.
    const std::vector<std::string> drag = {"--event", "70:click:512,322", "--event", "190:click:802,510",
                                           "--event", "210:click:474,324", "--event", "240:click:744,344"};
    const std::vector<DemoShot> shots = RunDemoScreenshots("crank_winch", {205, 300}, drag);
    const DemoShot& before = shots[0];
    const DemoShot& after = shots[1];
    ASSERT_EQ(before.width, 1024);
    ASSERT_EQ(after.width, 1024);
    EXPECT_TRUE(Steel(before.At(474, 324))) << "the crank at its place";
    const unsigned char* home = after.At(474, 324);
    EXPECT_TRUE(home[1] > home[0] + 20) << "the crank left its place";
    EXPECT_FALSE(Steel(before.At(744, 344)));
    EXPECT_TRUE(Steel(after.At(744, 344))) << "the crank lies where it was dropped";
    const int changed = ChangedIn(before, after, 700, 300, 748, 320) + ChangedIn(before, after, 700, 320, 720, 348);
    EXPECT_GT(changed, 60) << "the winch shows its next look beside the crank";
}

// The same with the scripted drag ("--event N:drag:X1,Y1,X2,Y2,FRAMES"), as a player drags it:
// pressed on the crank, it follows the pointer one step a frame; the location carries a picked
// object until the next press, so after the release it still hangs at the pointer over the winch,
// and a press there drops it and turns the winch.
TEST(DemoHint, TheCrankDraggedOverTheWinchFollowsThePointerAndAPressThereTurnsIt) {
    // "Play", the tutorial's "Skip", then the crank (48 x 48 at (450, 300)) pressed at its centre at
    // frame 210 and moved in ten steps of (27, 2) to (744, 344) over the winch (48 x 48 at (700, 300)),
    // released at frame 221, then pressed there at frame 240. At frame 215 the pointer has made five
    // steps: (609, 334).
    const std::vector<DemoShot> shots = RunDemoScreenshots(
        "scripted_drag", {205, 215, 230, 300},
        DemoEvents({"70:click:512,322", "190:click:802,510", "210:drag:474,324,744,344,10", "240:click:744,344"}));
    ASSERT_EQ(shots.size(), 4u);
    const DemoShot &before = shots[0], &halfway = shots[1], &released = shots[2], &after = shots[3];
    for (const DemoShot& shot : shots) ASSERT_EQ(shot.width, 1024);
    EXPECT_TRUE(Steel(before.At(474, 324))) << "the crank at its place";
    EXPECT_FALSE(Steel(before.At(609, 334)));

    EXPECT_TRUE(Steel(halfway.At(609, 334))) << "the crank half way, under the pointer";
    EXPECT_FALSE(Steel(halfway.At(474, 324))) << "no longer at its place";
    EXPECT_FALSE(Steel(halfway.At(744, 344))) << "not yet over the winch";
    EXPECT_LT(ChangedIn(before, halfway, 700, 300, 748, 320), 20) << "the winch not yet turned";

    EXPECT_TRUE(Steel(released.At(744, 344))) << "released, the crank hangs at the pointer over the winch";
    EXPECT_LT(ChangedIn(before, released, 700, 300, 748, 320), 20) << "the release alone drops nothing";

    EXPECT_TRUE(Steel(after.At(744, 344))) << "the crank lies where it was dropped";
    EXPECT_FALSE(Steel(after.At(609, 334)));
    const int changed = ChangedIn(before, after, 700, 300, 748, 320) + ChangedIn(before, after, 700, 320, 720, 348);
    EXPECT_GT(changed, 60) << "the winch shows its next look beside the crank";
}

}  // namespace
