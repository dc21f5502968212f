// The real program on the demo data, headless: the garden's projector plays the intro movie as a
// cut scene over the darkened garden, and its "Skip" ends it, twice; the toolbox brings the
// crucible beside the hint button, a click on it picks the crucible up and a press over the open
// door drops it there, turning the door golden while the crucible sleeps and comes back; left for
// the main menu and played again, the garden has the crucible and the golden door still. The door
// stands whole in view, clear of the right menu's "Map".
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/support/DemoScreenshot.h"

namespace {

// The projector (704, 236), the toolbox (230, 516), the lamp (300, 420); "Skip" of the game screen
// at (900, 16), 96 x 28; the crucible's button at (918, 120) in the right menu, its pot left of it,
// its carried picture (44 x 44) centred on the mouse; the open door at (942, 320), 48 x 48, below
// the right menu's "Map" (910, 280 to 1006, 308).
constexpr DemoRect kCutSceneSkip{900, 16, 996, 44};
constexpr DemoRect kCutSceneStarBand{0, 500, 1024, 620};
constexpr DemoRect kCrucibleButton{918, 120, 1014, 148};
constexpr DemoRect kCruciblePot{884, 120, 912, 148};
constexpr DemoRect kCrucibleCarried{944, 322, 988, 366};
constexpr DemoRect kCrucibleDoor{942, 320, 990, 368};
constexpr DemoRect kCrucibleMapButton{910, 280, 1006, 308};
constexpr double kCutSceneChanged = 12.0;

int CutSceneCount(const DemoShot& shot, DemoRect r, bool (*match)(const unsigned char*)) {
    int n = 0;
    for (int y = r.y0; y < r.y1; ++y)
        for (int x = r.x0; x < r.x1; ++x) n += match(shot.At(x, y)) ? 1 : 0;
    return n;
}

// The movie's star: a solid magenta square (255, 48, 192), under the movie's half-dark backdrop.
bool CutSceneStar(const unsigned char* p) { return p[0] > 140 && p[1] < 70 && p[2] > 100; }
// The crucible's molten top (255, 180, 40).
bool CrucibleMolten(const unsigned char* p) { return p[0] > 230 && p[1] > 150 && p[1] < 210 && p[2] < 80; }
// The golden door (230, 185, 60) and its plank lines.
bool CrucibleGold(const unsigned char* p) { return p[0] > 160 && p[1] > 120 && p[2] < 90 && p[0] > p[2] + 100; }

// The box round the golden pixels of the garden's right edge (x 860 on, y 250 to 420, below the
// score plate's golden rim); empty when there are none.
DemoRect CrucibleGoldBox(const DemoShot& shot) {
    DemoRect box{1024, 768, 0, 0};
    for (int y = 250; y < 420; ++y)
        for (int x = 860; x < 1024; ++x)
            if (CrucibleGold(shot.At(x, y)))
                box = {std::min(box.x0, x), std::min(box.y0, y), std::max(box.x1, x + 1), std::max(box.y1, y + 1)};
    return box;
}

TEST(DemoCutScene, TheProjectorPlaysTheIntroOverTheGardenAndSkipEndsItEachTime) {
    // 70 "Play", 190 the tutorial's "Skip"; 200 the projector, 270 "Skip"; 320 the projector again,
    // 390 "Skip".
    const std::vector<DemoShot> shots = RunDemoScreenshots(
        "cut_scene", {199, 260, 300, 380, 420},
        DemoEvents({"70:click:512,322", "190:click:802,510", "200:click:728,258", "270:click:948,30",
                        "320:click:728,258", "390:click:948,30"}));
    ASSERT_EQ(shots.size(), 5u);
    for (const DemoShot& shot : shots) ASSERT_EQ(shot.width, 1024);
    const DemoShot& garden = shots[0];
    EXPECT_EQ(CutSceneCount(garden, kCutSceneStarBand, CutSceneStar), 0) << "no star before the projector";
    for (int visit : {1, 3}) {
        const DemoShot& playing = shots[static_cast<size_t>(visit)];
        const DemoShot& closed = shots[static_cast<size_t>(visit) + 1];
        EXPECT_GT(CutSceneCount(playing, kCutSceneStarBand, CutSceneStar), 600) << "the star over the garden, " << visit;
        EXPECT_GT(MeanDifference(playing, garden, kCutSceneSkip), kCutSceneChanged) << "\"Skip\" shows, " << visit;
        // The garden is darkened behind the movie.
        EXPECT_GT(MeanDifference(playing, garden, {400, 640, 600, 700}), kCutSceneChanged) << visit;
        EXPECT_EQ(CutSceneCount(closed, kCutSceneStarBand, CutSceneStar), 0) << "skipped, " << visit;
        EXPECT_LT(MeanDifference(closed, garden, kCutSceneSkip), 2.0) << "\"Skip\" hidden again, " << visit;
        EXPECT_LT(MeanDifference(closed, garden, {400, 640, 600, 700}), 2.0) << "the garden as it was, " << visit;
    }
}

TEST(DemoCrucible, TheToolboxBringsTheCrucibleWhichTurnsTheOpenDoorGoldenAndStaysForTheNextVisit) {
    // 70 "Play", 190 the tutorial's "Skip", 200 the lamp (the door opens), 240 the toolbox, 300 the
    // crucible's button, 320 the mouse over the door, 330 the press there; 480 "Menu", 520
    // "MainMenu", 700 a click that closes the menu's notice of the wallpaper the door opened, 720
    // "Play".
    const std::vector<DemoShot> shots = RunDemoScreenshots(
        "crucible", {235, 290, 325, 360, 470, 910},
        DemoEvents({"70:click:512,322", "190:click:802,510", "200:click:324,444", "240:click:256,536",
                        "300:click:966,134", "320:move:966,344", "330:click:966,344", "480:click:84,724",
                        "520:click:512,416", "700:click:512,160", "720:click:512,322"}));
    ASSERT_EQ(shots.size(), 6u);
    for (const DemoShot& shot : shots) ASSERT_EQ(shot.width, 1024);
    const DemoShot &before = shots[0], &made = shots[1], &carried = shots[2], &dropped = shots[3],
                   &back = shots[4], &again = shots[5];

    EXPECT_EQ(CutSceneCount(before, kCruciblePot, CrucibleMolten), 0) << "no crucible before the toolbox";
    EXPECT_LT(CutSceneCount(before, kCrucibleDoor, CrucibleGold), 20) << "the open door is wooden";
    EXPECT_GT(MeanDifference(made, before, kCrucibleButton), kCutSceneChanged) << "the crucible's button shows";
    EXPECT_GT(CutSceneCount(made, kCruciblePot, CrucibleMolten), 20) << "with its pot beside it";

    EXPECT_EQ(CutSceneCount(carried, kCruciblePot, CrucibleMolten), 0) << "picked up, the pot leaves its place";
    EXPECT_GT(CutSceneCount(carried, kCrucibleCarried, CrucibleMolten), 30) << "and follows the mouse";

    EXPECT_GT(CutSceneCount(dropped, kCrucibleDoor, CrucibleGold), 600) << "the door turned golden";
    // The whole door in view, none of it under "Map": its gold is the door's full height, and
    // stands below the button.
    const DemoRect gold = CrucibleGoldBox(dropped);
    EXPECT_GE(gold.y1 - gold.y0, 46) << "the golden door is cut";
    EXPECT_GE(gold.y0, kCrucibleMapButton.y1) << "the door stands under \"Map\"";
    EXPECT_EQ(CutSceneCount(dropped, kCruciblePot, CrucibleMolten), 0) << "the crucible sleeps";
    EXPECT_LT(CutSceneCount(dropped, kCrucibleCarried, CrucibleMolten), 5) << "and is not carried";
    EXPECT_GT(CutSceneCount(back, kCruciblePot, CrucibleMolten), 20) << "it came back to its place";

    // The second visit: the crucible made again from the saved game, the door still golden.
    EXPECT_LT(MeanDifference(again, back, kCrucibleButton), 4.0);
    EXPECT_GT(CutSceneCount(again, kCruciblePot, CrucibleMolten), 20);
    EXPECT_GT(CutSceneCount(again, kCrucibleDoor, CrucibleGold), 600);
    EXPECT_GE(CrucibleGoldBox(again).y0, kCrucibleMapButton.y1) << "clear of \"Map\" on the second visit";
}

}  // namespace
