// The real program on the demo data, headless: attic token 11 opens the good guy's row of four
// points in the mini window, the guy on the first, the third bad. A click on the second walks him
// there, the bad third point next to his arrival turns clean, the lamp lights and the window
// closes; token 11, done, opens nothing more, in the same run and on a later start.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/DemoAttic.h"
#include "tests/support/DemoScreenshot.h"

namespace {

// "Play", the tutorial's "Skip", the ladder's rung; token 11 at (900, 560) (40 x 48); the second
// point (440, 300, 48 x 48) once the window has opened; token 11 again after the window closed.
const std::vector<std::string> kGoodGuyPlay = DemoEvents({"70:click:512,322", "190:click:802,510", "210:click:68,425",
                                                          "300:click:920,584", "400:click:464,324",
                                                          "640:click:920,584"});

// The points' centres (design coordinates) and the guy's body row above his point.
constexpr int kGoodGuyPointY = 324, kGoodGuyBodyY = 295;
int GoodGuyPointX(int n) { return 264 + 100 * n; }

bool GoodGuyNear(const unsigned char* p, int r, int g, int b, int tolerance = 20) {
    return std::abs(p[0] - r) <= tolerance && std::abs(p[1] - g) <= tolerance && std::abs(p[2] - b) <= tolerance;
}
bool GoodGuyClean(const DemoShot& shot, int n) {
    return GoodGuyNear(shot.At(GoodGuyPointX(n), kGoodGuyPointY), 90, 160, 220);
}
bool GoodGuyBad(const DemoShot& shot, int n) {
    return GoodGuyNear(shot.At(GoodGuyPointX(n), kGoodGuyPointY), 150, 40, 150);
}
bool GoodGuyOffered(const DemoShot& shot, int n) {
    return GoodGuyNear(shot.At(GoodGuyPointX(n), kGoodGuyPointY), 120, 220, 120);
}
bool GoodGuyBody(const DemoShot& shot, int x) { return GoodGuyNear(shot.At(x, kGoodGuyBodyY), 240, 200, 60); }
// The guy's body anywhere between the two columns.
bool GoodGuyBodyBetween(const DemoShot& shot, int x0, int x1) {
    for (int x = x0; x <= x1; ++x)
        if (GoodGuyBody(shot, x)) return true;
    return false;
}
bool GoodGuyLampLit(const unsigned char* p) { return p[1] > p[0] + 30 && p[1] > 120; }

// The freshly opened row: the guy on the first point, the second within his reach, the third bad.
void ExpectGoodGuyFreshRow(const DemoShot& shot) {
    EXPECT_TRUE(GoodGuyBody(shot, GoodGuyPointX(1))) << "the guy stands on the first point";
    EXPECT_TRUE(GoodGuyClean(shot, 1));
    EXPECT_TRUE(GoodGuyOffered(shot, 2)) << "the second point is within reach";
    EXPECT_TRUE(GoodGuyBad(shot, 3));
    EXPECT_TRUE(GoodGuyClean(shot, 4));
    EXPECT_FALSE(GoodGuyLampLit(shot.At(710, 570)));
}

TEST(DemoAtticGoodGuy, AClickOnTheSecondPointCleansTheBadThirdAndTheWindowCloses) {
    DemoPlayerData player("attic_good_guy");
    const std::vector<DemoShot> shots = player.Run("good_guy", {380, 414, 470, 620, 730}, kGoodGuyPlay);
    ASSERT_EQ(shots.size(), 5u);
    for (const DemoShot& shot : shots) ASSERT_EQ(shot.width, 1024);

    ExpectGoodGuyFreshRow(shots[0]);
    // On his way to the second point: between the two, the third still bad.
    EXPECT_FALSE(GoodGuyBody(shots[1], GoodGuyPointX(1)));
    EXPECT_TRUE(GoodGuyBodyBetween(shots[1], GoodGuyPointX(1) + 12, GoodGuyPointX(2) - 12));
    EXPECT_TRUE(GoodGuyBad(shots[1], 3));
    // Arrived: the third point is clean, none is bad, the lamp lights (the middle picture).
    const DemoShot& cleaned = shots[2];
    EXPECT_TRUE(GoodGuyBody(cleaned, GoodGuyPointX(2)));
    EXPECT_FALSE(GoodGuyBad(cleaned, 3));
    EXPECT_TRUE(GoodGuyNear(cleaned.At(GoodGuyPointX(3), kGoodGuyPointY), 90, 160, 220, 40))
        << "the third point turns clean";
    EXPECT_TRUE(GoodGuyOffered(cleaned, 1)) << "the first point is now within reach";
    EXPECT_TRUE(GoodGuyLampLit(cleaned.At(710, 570)));
    // The window has closed.
    for (int n = 1; n <= 4; ++n) {
        SCOPED_TRACE(n);
        EXPECT_FALSE(GoodGuyClean(shots[3], n) || GoodGuyOffered(shots[3], n) || GoodGuyBad(shots[3], n));
    }
    // Token 11 once more: done, it opens nothing.
    EXPECT_TRUE(DemoAtticTokenDone(shots[4], 11));
    EXPECT_TRUE(DemoAtticRoomOnly(shots[4])) << "no row over the room";

    // Started again on the same player data, "Play" goes straight back into the attic, where
    // token 11 still opens nothing.
    const std::vector<DemoShot> again =
        player.Run("good_guy_again", {290}, DemoEvents({"70:click:512,322", "200:click:920,584"}));
    ASSERT_EQ(again.size(), 1u);
    EXPECT_TRUE(DemoAtticTokenDone(again[0], 11));
    EXPECT_TRUE(DemoAtticRoomOnly(again[0]));
}

}  // namespace
