// The real program on the demo data, headless: attic token 3 opens the railway in the mini window.
// "Play" with the switch set the wrong way lays the rail into the siding and the puzzle starts
// again; the switch turned toward the final node and "Play" once more lay the rail there, the lamp
// lights and the window closes. A second start on the same player data comes back into the attic,
// where token 3, done, opens nothing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/DemoAttic.h"
#include "tests/support/DemoScreenshot.h"

namespace {

// "Play", the tutorial's "Skip", the ladder's rung (68, 425); in the attic token 3 at (260, 560)
// (40 x 48); the railway's "Play" (340, 440, 64 x 40) at once, the switch at its node (480, 300)
// once the siding's run has restarted, then "Play" again.
const std::vector<std::string> kRailwayPlay = {
    "--event", "70:click:512,322",  "--event", "190:click:802,510", "--event", "210:click:68,425",
    "--event", "300:click:280,584", "--event", "400:click:372,460", "--event", "570:click:480,300",
    "--event", "610:click:372,460"};

bool RailwayNear(const unsigned char* p, int r, int g, int b, int tolerance = 16) {
    return std::abs(p[0] - r) <= tolerance && std::abs(p[1] - g) <= tolerance && std::abs(p[2] - b) <= tolerance;
}
// A steel rail of the laid track, and the switch lever's light knob.
bool RailwaySteel(const unsigned char* p) { return RailwayNear(p, 190, 190, 200); }
bool RailwayKnob(const unsigned char* p) { return RailwayNear(p, 230, 200, 90); }
// The knob anywhere within 4 px of the point.
bool RailwayKnobNear(const DemoShot& shot, int x, int y) {
    for (int dy = -4; dy <= 4; ++dy)
        for (int dx = -4; dx <= 4; ++dx)
            if (RailwayKnob(shot.At(x + dx, y + dy))) return true;
    return false;
}
bool RailwayLampLit(const unsigned char* p) { return p[1] > p[0] + 30 && p[1] > 120; }
// The laid rail along a row: any steel pixel in the band of rows the rail covers at that x.
bool RailwayRailAt(const DemoShot& shot, int x, int y0, int y1) {
    for (int y = y0; y <= y1; ++y)
        if (RailwaySteel(shot.At(x, y))) return true;
    return false;
}

TEST(DemoAtticRailway, TheSwitchTurnedAndPlayLayTheRailToTheFinalNodeAndTheWindowCloses) {
    DemoPlayerData player("attic_railway");
    const std::vector<DemoShot> shots =
        player.Run("railway_play", {390, 500, 560, 600, 680, 730, 880}, kRailwayPlay);
    ASSERT_EQ(shots.size(), 7u);
    for (const DemoShot& shot : shots) ASSERT_EQ(shot.width, 1024);

    // The window: the lever points down-right toward the siding, no rail yet, the lamp dark.
    const DemoShot& opened = shots[0];
    EXPECT_TRUE(RailwayKnobNear(opened, 505, 321)) << "the switch set toward the siding";
    EXPECT_FALSE(RailwayRailAt(opened, 400, 280, 302));
    EXPECT_TRUE(RailwayNear(opened.At(710, 570), 70, 70, 60)) << "the lamp before the win";

    // "Play" the wrong way: the rail runs from the start past the switch toward the siding.
    const DemoShot& wrong = shots[1];
    EXPECT_TRUE(RailwayRailAt(wrong, 400, 280, 302)) << "start to switch";
    EXPECT_FALSE(RailwayRailAt(wrong, 600, 280, 302)) << "nothing toward the final node";
    // The train came back onto its own track: the puzzle started again, the rails are gone.
    EXPECT_FALSE(RailwayRailAt(shots[2], 400, 280, 302)) << "the restart cleared the rails";
    EXPECT_TRUE(RailwayNear(shots[2].At(710, 570), 70, 70, 60)) << "a wrong way does not win";

    // The switch turned toward the final node; the rail is being laid there (the middle picture).
    EXPECT_TRUE(RailwayKnobNear(shots[3], 514, 300)) << "the switch now points to the final node";
    const DemoShot& laying = shots[4];
    EXPECT_TRUE(RailwayRailAt(laying, 400, 280, 302));
    EXPECT_TRUE(RailwayRailAt(laying, 540, 280, 302)) << "past the switch toward the final node";
    EXPECT_FALSE(RailwayRailAt(laying, 610, 280, 302)) << "not yet at the final node";
    EXPECT_TRUE(RailwayLampLit(shots[5].At(710, 570))) << "the rail reached the final node: solved";
    EXPECT_FALSE(RailwayKnobNear(shots[6], 514, 300)) << "the railway's window has closed";
    EXPECT_FALSE(RailwayLampLit(shots[6].At(710, 570)));

    // Started again on the same player data, "Play" goes straight back into the attic, where token 3
    // shows its game done and opens nothing.
    const std::vector<DemoShot> again =
        player.Run("railway_again", {190, 290}, {"--event", "70:click:512,322", "--event", "200:click:280,584"});
    ASSERT_EQ(again.size(), 2u);
    EXPECT_TRUE(DemoAtticTokenDone(again[0], 3));
    EXPECT_TRUE(DemoAtticRoomOnly(again[1])) << "no railway over the room";
    EXPECT_FALSE(RailwayKnobNear(again[1], 505, 321));
}

}  // namespace
