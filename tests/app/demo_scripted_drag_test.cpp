// The real program on the demo data, headless: the garden's crank dragged over the winch with the
// scripted drag ("--event N:drag:X1,Y1,X2,Y2,FRAMES"), as a player drags it: pressed on the crank, it
// follows the pointer one step a frame; the location carries a picked object until the next press,
// so after the release it still hangs at the pointer over the winch, and a press there drops it and
// turns the winch.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/DemoScreenshot.h"

namespace {

// The crank's steel: a grey with a touch of blue, neither the lawn's green nor the winch's wood.
bool DragSteel(const unsigned char* p) {
    return std::abs(p[0] - p[1]) < 16 && p[2] >= p[0] && p[2] - p[0] < 30 && p[0] > 50 && p[0] < 200;
}

int DragChangedIn(const DemoShot& a, const DemoShot& b, int x0, int y0, int x1, int y1) {
    int changed = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const unsigned char* p = a.At(x, y);
            const unsigned char* q = b.At(x, y);
            changed += std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]) > 60;
        }
    return changed;
}

TEST(DemoScriptedDrag, TheCrankDraggedOverTheWinchFollowsThePointerAndAPressThereTurnsIt) {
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
    EXPECT_TRUE(DragSteel(before.At(474, 324))) << "the crank at its place";
    EXPECT_FALSE(DragSteel(before.At(609, 334)));

    EXPECT_TRUE(DragSteel(halfway.At(609, 334))) << "the crank half way, under the pointer";
    EXPECT_FALSE(DragSteel(halfway.At(474, 324))) << "no longer at its place";
    EXPECT_FALSE(DragSteel(halfway.At(744, 344))) << "not yet over the winch";
    EXPECT_LT(DragChangedIn(before, halfway, 700, 300, 748, 320), 20) << "the winch not yet turned";

    EXPECT_TRUE(DragSteel(released.At(744, 344))) << "released, the crank hangs at the pointer over the winch";
    EXPECT_LT(DragChangedIn(before, released, 700, 300, 748, 320), 20) << "the release alone drops nothing";

    EXPECT_TRUE(DragSteel(after.At(744, 344))) << "the crank lies where it was dropped";
    EXPECT_FALSE(DragSteel(after.At(609, 334)));
    const int changed = DragChangedIn(before, after, 700, 300, 748, 320) + DragChangedIn(before, after, 700, 320, 720, 348);
    EXPECT_GT(changed, 60) << "the winch shows its next look beside the crank";
}

}  // namespace
