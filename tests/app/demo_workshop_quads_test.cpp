// The real program on the demo data, headless: in the workshop, token 3 opens the quads and lines
// with no frame on any quad; a click on the left quad frames it and the quad it may link to. The
// left quad, then the middle one, draws the first line; the middle quad, then the right one,
// the second, which solves: every quad turns green, the lamp lights, the window closes, and a second start on the
// same player data finds token 3 done, opening nothing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/DemoAttic.h"
#include "tests/support/DemoSavedGame.h"
#include "tests/support/DemoScreenshot.h"

namespace {

// "Play" (frame 70), token 3 at (260, 560); the quads (64 x 64) at (330, 330), (480, 330) and
// (630, 330); the lines (6 px high) run through the quads' middle, 8 px above or below it.
constexpr int kQuadsTop = 330, kQuadsSize = 64;
constexpr int kQuadsLeft[] = {330, 480, 630};
const std::vector<std::string> kQuadsPlay = DemoEvents(
    {"70:click:512,322", "190:click:280,584", "300:click:350,350", "340:click:500,350", "380:click:500,350",
     "420:click:650,350"});

bool QuadsGreen(const unsigned char* p) { return p[1] > p[0] + 60 && p[1] > p[2] + 50; }
bool QuadsGrey(const unsigned char* p) { return DemoAtticNear(p, 110, 104, 96, 20); }
bool QuadsLine(const unsigned char* p) { return DemoAtticNear(p, 230, 210, 120, 30); }
bool QuadsLampLit(const unsigned char* p) { return p[1] > p[0] + 30 && p[1] > 120; }
// A quad's own rim, and the frames that lie on it: white on the selected quad (amber over it while
// the pointer rests there), blue on a quad it may link to.
bool QuadsRim(const unsigned char* p) { return DemoAtticNear(p, 200, 196, 180, 20); }
bool QuadsPicked(const unsigned char* p) {
    return DemoAtticNear(p, 250, 250, 250, 12) || DemoAtticNear(p, 240, 180, 60, 20);
}
bool QuadsCandidate(const unsigned char* p) { return DemoAtticNear(p, 80, 140, 250, 20); }
const unsigned char* QuadsRimAt(const DemoShot& shot, int quad) { return shot.At(kQuadsLeft[quad] + 2, kQuadsTop + 40); }

// A quad's face, read beside its dots.
const unsigned char* QuadsFace(const DemoShot& shot, int quad) { return shot.At(kQuadsLeft[quad] + 10, kQuadsTop + 12); }

// Line pixels in the gap between two neighbouring quads (quad and quad + 1), in its middle band.
int QuadsLinePixels(const DemoShot& shot, int quad) {
    int line = 0;
    for (int x = kQuadsLeft[quad] + kQuadsSize + 10; x < kQuadsLeft[quad + 1] - 10; x += 2)
        for (int y = kQuadsTop + 10; y < kQuadsTop + kQuadsSize - 10; ++y) line += QuadsLine(shot.At(x, y));
    return line;
}

DemoShot QuadsWorkshopBack() {
    const char* binaryDir = std::getenv("CORVANE_BINARY_DIR");
    if (!binaryDir) return {};
    return ReadDemoPicture(std::string(binaryDir) + "/demo/game/data/Maps/workshop/Textures/workshop_back.png");
}

TEST(DemoWorkshopQuads, TwoLinesFromTheMiddleQuadSolveAndTheTokenStaysDone) {
    DemoPlayerData player("workshop_quads");
    WriteDemoSavedGame(player, "workshop");
    const std::vector<DemoShot> shots = player.Run("quads_play", {180, 280, 320, 360, 440, 700}, kQuadsPlay);
    ASSERT_EQ(shots.size(), 6u);
    for (const DemoShot& shot : shots) ASSERT_EQ(shot.width, 1024);
    const DemoShot back = QuadsWorkshopBack();
    ASSERT_EQ(back.width, 1024) << "the workshop's back picture";

    EXPECT_TRUE(DemoAtticTokenWaiting(shots[0], 3)) << "token 3 on the workshop's shelf";
    // Open: three grey quads, no line, and no frame on any quad before a click (the pointer rests
    // on the shelf).
    const DemoShot& open = shots[1];
    for (int quad = 0; quad < 3; ++quad) {
        EXPECT_TRUE(QuadsGrey(QuadsFace(open, quad))) << quad;
        EXPECT_TRUE(QuadsRim(QuadsRimAt(open, quad))) << "no frame on quad " << quad << " before a click";
    }
    EXPECT_EQ(QuadsLinePixels(open, 0), 0);
    EXPECT_FALSE(QuadsLampLit(open.At(710, 570)));
    // The left quad clicked: it wears its frame, the middle one (its only link) the blue one.
    const DemoShot& picked = shots[2];
    EXPECT_TRUE(QuadsPicked(QuadsRimAt(picked, 0))) << "the selected quad's frame";
    EXPECT_TRUE(QuadsCandidate(QuadsRimAt(picked, 1))) << "the frame of the quad it may link to";
    EXPECT_TRUE(QuadsRim(QuadsRimAt(picked, 2)));
    // Left, then middle: one line between them; the left quad has its line, the middle one not yet.
    const DemoShot& first = shots[3];
    EXPECT_GT(QuadsLinePixels(first, 0), 20) << "a line between the left and the middle quad";
    EXPECT_EQ(QuadsLinePixels(first, 1), 0);
    EXPECT_TRUE(QuadsGreen(QuadsFace(first, 0)));
    EXPECT_TRUE(QuadsGrey(QuadsFace(first, 1)));
    EXPECT_TRUE(QuadsGrey(QuadsFace(first, 2)));
    // Middle, then right: the second line solves; every quad green and the lamp lit. The lines are
    // drawn only while the game's conditions hold, so they go with the win.
    const DemoShot& both = shots[4];
    EXPECT_EQ(QuadsLinePixels(both, 0), 0);
    EXPECT_EQ(QuadsLinePixels(both, 1), 0);
    for (int quad = 0; quad < 3; ++quad) EXPECT_TRUE(QuadsGreen(QuadsFace(both, quad))) << quad;
    EXPECT_TRUE(QuadsLampLit(both.At(710, 570))) << "solved";
    // The window has closed: the workshop's back where the quads stood, and token 3 done.
    EXPECT_LT(MeanDifference(shots[5], back, {320, 320, 710, 400}), 3.0) << "no window over the room";
    EXPECT_TRUE(DemoAtticTokenDone(shots[5], 3));

    // Started again on the same player data: token 3 shows its game done and opens nothing.
    const std::vector<DemoShot> again =
        player.Run("quads_again", {180, 300}, DemoEvents({"70:click:512,322", "190:click:280,584"}));
    ASSERT_EQ(again.size(), 2u);
    EXPECT_TRUE(DemoAtticTokenDone(again[0], 3));
    EXPECT_LT(MeanDifference(again[1], back, {320, 320, 710, 400}), 3.0) << "no window after a click on the done token";
}

}  // namespace
