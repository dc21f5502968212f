// The real program on the demo data, headless: a click on the garden's chest opens its
// first-family game in the mini window (a lid with three lock plates and three latches); each
// latch, clicked, opens and takes its own plate (the one above it) off the lid; the third ends
// the game, the lid opens and the window closes over a garden that still has its find list to
// play. The game's scene life, a
// sparkle of the upper layer, glitters over the lid while the window is open.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/DemoScreenshot.h"

namespace {

// "Play" in the menu, the tutorial's "Skip", the chest at (900, 470), then the latches at (318,
// 430), (456, 430) and (594, 430) (48 x 48 each); the garden runs from about frame 120.
const std::vector<std::string> kChestGame = {"--event", "70:click:512,322",  "--event", "190:click:802,510",
                                             "--event", "210:click:924,494", "--event", "340:click:342,454",
                                             "--event", "360:click:480,454", "--event", "410:click:618,454"};

bool ChestNear(const unsigned char* p, int r, int g, int b, int tolerance = 12) {
    return std::abs(p[0] - r) <= tolerance && std::abs(p[1] - g) <= tolerance && std::abs(p[2] - b) <= tolerance;
}

bool ChestGardenGreen(const unsigned char* p) { return p[1] > p[0] + 20 && p[1] > p[2] + 20; }

// The pale yellow of the sparkle's stars: brighter than anything of the lid, its plates or the
// window's back around them.
int ChestSparklePixels(const DemoShot& shot, DemoRect r) {
    int count = 0;
    for (int y = r.y0; y < r.y1; ++y)
        for (int x = r.x0; x < r.x1; ++x)
            if (const unsigned char* p = shot.At(x, y); p[0] > 230 && p[1] > 190 && p[2] > 100) ++count;
    return count;
}

TEST(DemoChestGame, TheChestOpensItsLatchGameAndTheThirdLatchEndsItAndClosesTheWindow) {
    const std::vector<DemoShot> shots = RunDemoScreenshots("chest_game", {205, 330, 400, 455, 540}, kChestGame);
    ASSERT_EQ(shots.size(), 5u);
    for (const DemoShot& shot : shots) ASSERT_EQ(shot.width, 1024);
    // The lid's upper part (560, 250), its lock plates (437, 315), (507, 315) and (577, 315), the
    // latches' upper halves (342, 440), (480, 440) and (618, 440).
    const DemoShot& before = shots[0];
    EXPECT_TRUE(ChestGardenGreen(before.At(560, 250))) << "no mini window before the chest's click";

    const DemoShot& open = shots[1];
    EXPECT_TRUE(ChestNear(open.At(560, 250), 120, 75, 40)) << "the closed lid's wood";
    for (int x : {437, 507, 577}) EXPECT_TRUE(ChestNear(open.At(x, 315), 40, 40, 45)) << "a lock plate at " << x;
    for (int x : {342, 480, 618}) EXPECT_TRUE(ChestNear(open.At(x, 440), 70, 70, 80)) << "a closed latch at " << x;

    const DemoShot& twoOpen = shots[2];
    EXPECT_TRUE(ChestNear(twoOpen.At(342, 440), 180, 180, 190)) << "the first latch opened";
    EXPECT_TRUE(ChestNear(twoOpen.At(618, 440), 70, 70, 80)) << "the third latch is still closed";
    for (int x : {437, 507}) EXPECT_GT(twoOpen.At(x, 315)[0], 100) << "the opened latch took its plate off at " << x;
    EXPECT_TRUE(ChestNear(twoOpen.At(577, 315), 40, 40, 45)) << "the third plate holds while its latch is closed";

    const DemoShot& ended = shots[3];
    for (int x : {342, 480, 618}) EXPECT_GT(ended.At(x, 440)[0], 150) << "every latch open at " << x;
    EXPECT_LT(ended.At(560, 330)[0], 70) << "the final object, the lid, opens onto the chest's dark inside";

    // The window's corners (its upper right below the film screen) and the lid's and middle latch's
    // places show the garden again.
    const DemoShot& after = shots[4];
    for (auto [x, y] : {std::pair{300, 200}, std::pair{700, 260}, std::pair{300, 580}, std::pair{720, 560},
                        std::pair{560, 250}, std::pair{480, 440}}) {
        EXPECT_FALSE(ChestGardenGreen(open.At(x, y))) << "inside the open window at " << x << ", " << y;
        EXPECT_TRUE(ChestGardenGreen(after.At(x, y))) << "the window has closed at " << x << ", " << y;
    }
    EXPECT_FALSE(ChestNear(after.At(420, 340), 250, 210, 80, 30)) << "the garden has not won: no win picture";

    // The chest itself (900, 470, 48 x 48) stays shut while its game is played, only darkened with
    // the garden under the window; the game's end opens it.
    int changedAfter = 0;
    for (int x = 905; x < 945; x += 4) {
        const unsigned char *shut = before.At(x, 490), *playing = open.At(x, 490), *won = after.At(x, 490);
        for (int c = 0; c < 3; ++c) EXPECT_NEAR(playing[c] * 2, shut[c], 12) << "the chest during its game at " << x;
        changedAfter += std::abs(won[0] - shut[0]) + std::abs(won[1] - shut[1]) + std::abs(won[2] - shut[2]) > 60;
    }
    EXPECT_GE(changedAfter, 3) << "the chest open once its game has ended";
}

// The game's "scene_common_life" names a particle "sparkle" at (240, 120) in its upper layer
// ("layer" 1): the window at (262, 144) shows it over the lid at about (502, 264), above the game's
// objects. Its stars come and go, so two moments of the open window each show some of them.
TEST(DemoChestGame, TheUpperSceneLifeOfTheWindowsGameSparklesOverTheLid) {
    const std::vector<std::string> open(kChestGame.begin(), kChestGame.begin() + 6);
    const std::vector<DemoShot> shots = RunDemoScreenshots("chest_scene_life", {205, 300, 330}, open);
    ASSERT_EQ(shots.size(), 3u);
    const DemoRect aroundTheSparkle{462, 214, 542, 304};
    EXPECT_EQ(ChestSparklePixels(shots[0], aroundTheSparkle), 0) << "nothing sparkles before the window opens";
    for (size_t i = 1; i < shots.size(); ++i) {
        EXPECT_TRUE(ChestNear(shots[i].At(560, 250), 120, 75, 40)) << "the window shows the closed lid";
        EXPECT_GE(ChestSparklePixels(shots[i], aroundTheSparkle), 10) << "shot " << i;
    }
}

}  // namespace
