// The real program on the demo data, headless: attic token 12 opens the calculator path. "-" and
// "Enter" at -1 show the lose dialog, whose OK brings the display back to 0; closed and opened
// again, the calculator starts at 0, and "+", "*" and "-" show 5, 15 and 14 on its display, "Enter"
// lights the lamp and the window closes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/DemoAttic.h"
#include "tests/support/DemoScreenshot.h"

namespace {

// Token 12 at (980, 560) (40 x 48); the buttons are 64 x 64 at y 360 from x 330, 100 px apart:
// "+" (362, 392), "*" (462, 392), "-" (562, 392), "Enter" (662, 392); the lose dialog's OK at
// (512, 418); the mini window's close button at (716, 166). "-" and "Enter" fail, OK starts again,
// the window is closed (it has shrunk into its token 90 frames later) and token 12 opens it once
// more; then "+", "*", "-" and "Enter" solve.
const std::vector<std::string> kCalcPlay = DemoEvents(
    {"70:click:512,322", "190:click:802,510", "210:click:68,425", "300:click:1000,584", "400:click:562,392",
     "440:click:662,392", "500:click:512,418", "560:click:716,166", "660:click:1000,584", "760:click:362,392",
     "800:click:462,392", "840:click:562,392", "880:click:662,392"});

bool CalcNear(const unsigned char* p, int r, int g, int b, int tolerance = 16) {
    return std::abs(p[0] - r) <= tolerance && std::abs(p[1] - g) <= tolerance && std::abs(p[2] - b) <= tolerance;
}
bool CalcLampLit(const unsigned char* p) { return p[1] > p[0] + 30 && p[1] > 120; }
// The display's light pixels in columns [x0, x1) of the text's rows.
int CalcLightIn(const DemoShot& shot, int x0, int x1) {
    int light = 0;
    for (int y = 240; y < 292; ++y)
        for (int x = x0; x < x1; ++x)
            if (shot.At(x, y)[0] > 180 && shot.At(x, y)[1] > 180 && shot.At(x, y)[2] > 180) ++light;
    return light;
}
// The face of a button (inside its rim, beside its symbol): blue available, green current, grey far.
const unsigned char* CalcFace(const DemoShot& shot, int button) { return shot.At(340 + 100 * button, 370); }
bool CalcAvailable(const DemoShot& shot, int button) { return CalcNear(CalcFace(shot, button), 50, 90, 170); }
bool CalcCurrent(const DemoShot& shot, int button) { return CalcNear(CalcFace(shot, button), 40, 160, 70); }
bool CalcFar(const DemoShot& shot, int button) { return CalcNear(CalcFace(shot, button), 90, 90, 95); }

TEST(DemoAtticCalculator, AWrongEnterFailsAndPlusTimesMinusEnterSolvesOnTheSecondEntry) {
    DemoPlayerData player("attic_calculator");
    const std::vector<DemoShot> shots =
        player.Run("calculator", {390, 420, 470, 540, 650, 750, 780, 820, 860, 910, 1070}, kCalcPlay);
    ASSERT_EQ(shots.size(), 11u);
    for (const DemoShot& shot : shots) ASSERT_EQ(shot.width, 1024);

    // Open: four available buttons, the display at 0 (one character, ending at x 620), the lamp dark.
    const DemoShot& open = shots[0];
    for (int button = 0; button < 4; ++button) EXPECT_TRUE(CalcAvailable(open, button)) << button;
    EXPECT_GT(CalcLightIn(open, 600, 624), 20) << "the 0";
    EXPECT_EQ(CalcLightIn(open, 560, 598), 0) << "one character only";
    EXPECT_TRUE(CalcNear(open.At(710, 570), 70, 70, 60)) << "the lamp dark";

    // "-": -1, its button current, "*" and "Enter" within reach, "+" out of it.
    const DemoShot& minus = shots[1];
    EXPECT_TRUE(CalcCurrent(minus, 2));
    EXPECT_TRUE(CalcFar(minus, 0));
    EXPECT_TRUE(CalcAvailable(minus, 1));
    EXPECT_TRUE(CalcAvailable(minus, 3));
    EXPECT_GT(CalcLightIn(minus, 576, 598), 5) << "the - of -1";
    // "Enter" at -1 fails: the lose dialog's panel over the buttons; its OK starts again at 0.
    EXPECT_GT(MeanDifference(minus, shots[2], {440, 330, 600, 350}), 10.0) << "the lose dialog's panel";
    EXPECT_FALSE(CalcLampLit(shots[2].At(710, 570)));
    const DemoShot& restarted = shots[3];
    for (int button = 0; button < 4; ++button) EXPECT_TRUE(CalcAvailable(restarted, button)) << button;
    EXPECT_GT(CalcLightIn(restarted, 600, 624), 20) << "0 again";
    EXPECT_EQ(CalcLightIn(restarted, 560, 598), 0);

    // Closed by its button and opened again by token 12: fresh, at 0.
    EXPECT_TRUE(DemoAtticRoomOnly(shots[4])) << "the attic's wall where the window stood";
    EXPECT_TRUE(DemoAtticTokenWaiting(shots[4], 12)) << "a game left unsolved still waits";
    const DemoShot& again = shots[5];
    for (int button = 0; button < 4; ++button) EXPECT_TRUE(CalcAvailable(again, button)) << button;
    EXPECT_GT(CalcLightIn(again, 600, 624), 20);
    EXPECT_EQ(CalcLightIn(again, 560, 598), 0);

    // "+": 5, its button current, "*" within reach, "-" and "Enter" out of it.
    const DemoShot& five = shots[6];
    EXPECT_TRUE(CalcCurrent(five, 0));
    EXPECT_TRUE(CalcAvailable(five, 1));
    EXPECT_TRUE(CalcFar(five, 2));
    EXPECT_TRUE(CalcFar(five, 3));
    EXPECT_EQ(CalcLightIn(five, 560, 598), 0);
    // "*": 15, two characters; "-": 14, the last character changed.
    const DemoShot& fifteen = shots[7];
    EXPECT_TRUE(CalcCurrent(fifteen, 1));
    EXPECT_GT(CalcLightIn(fifteen, 576, 600), 10) << "the 1 of 15";
    const DemoShot& fourteen = shots[8];
    EXPECT_TRUE(CalcCurrent(fourteen, 2));
    EXPECT_TRUE(CalcAvailable(fourteen, 3)) << "\"Enter\" within reach of \"-\"";
    EXPECT_GT(MeanDifference(fifteen, fourteen, {600, 240, 624, 292}), 5.0) << "15 became 14";
    EXPECT_LT(MeanDifference(fifteen, fourteen, {576, 240, 600, 292}), 3.0) << "the 1 stays";

    // "Enter" at 14: the lamp lights, then the window closes.
    EXPECT_TRUE(CalcLampLit(shots[9].At(710, 570))) << "solved";
    EXPECT_TRUE(DemoAtticRoomOnly(shots[10])) << "the window has closed";
    EXPECT_FALSE(CalcAvailable(shots[10], 0));
    EXPECT_TRUE(DemoAtticTokenDone(shots[10], 12)) << "token 12 shows its game done";
}

}  // namespace
