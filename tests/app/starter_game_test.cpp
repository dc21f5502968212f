// The real program on the starter game (examples/starter), headless, played as the guide walks
// through it: the menu's "Start", the hall's three objects to find, the box's lever game and the
// safe's dial game in the mini window, the door to the yard; the program ended and started again
// on the same player data comes back to the yard, and the yard's gate ends the story in the menu.
// A clean play leaves nothing in the game log and no line that reads as a failure in the engine
// log (the optional background textures the starter does not have are not failures).
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/DemoScreenshot.h"
#include "tests/support/LogFailures.h"

namespace {

std::string StarterDir() {
    const char* source = std::getenv("CORVANE_SOURCE_DIR");
    return source ? std::string(source) + "/examples/starter" : std::string();
}

// The colour of a pixel within `tolerance` on each channel.
bool StarterNear(const unsigned char* p, int r, int g, int b, int tolerance = 16) {
    return std::abs(p[0] - r) <= tolerance && std::abs(p[1] - g) <= tolerance && std::abs(p[2] - b) <= tolerance;
}

// The top left corner of each screen: the menu's, the hall's and the yard's backgrounds.
bool ShowsMenu(const DemoShot& shot) { return StarterNear(shot.At(20, 20), 30, 40, 70); }
bool ShowsHall(const DemoShot& shot) { return StarterNear(shot.At(20, 20), 80, 70, 60); }
bool ShowsYard(const DemoShot& shot) { return StarterNear(shot.At(20, 20), 120, 170, 220); }

}  // namespace

TEST(StarterGame, PlaysFromTheMenuThroughBothMiniGamesAndTheDoorToTheEndOfTheStory) {
    DemoPlayerData player("starter", StarterDir());
    // "Start" (432, 300, 160 x 40); the key (200, 600), the cup (520, 560) and the apple (800, 560),
    // 40 x 40 each; the box (300, 420, 80 x 60) opens game 1, whose lever (492, 320, 40 x 40) ends
    // it; the safe (640, 400, 60 x 60) opens game 2, whose dials stand at (392, 300) and (512, 300)
    // (60 x 60 each); the door (880, 200, 100 x 180).
    const std::vector<DemoShot> hall = player.Run(
        "hall", {60, 190, 400, 540, 700, 850, 1000, 1350},
        DemoEvents({"70:click:512,320", "200:click:220,620", "215:click:540,580", "230:click:820,580",
                    "410:click:340,450", "560:click:512,340", "720:click:670,430", "860:click:422,330",
                    "890:click:542,330", "1050:click:930,290"}));
    ASSERT_EQ(hall.size(), 8u);
    for (const DemoShot& shot : hall) ASSERT_EQ(shot.width, 1024);
    EXPECT_TRUE(ShowsMenu(hall[0]));
    EXPECT_TRUE(StarterNear(hall[0].At(450, 310), 70, 110, 60)) << "the Start button";

    // The hall, its objects in their places.
    EXPECT_TRUE(ShowsHall(hall[1]));
    EXPECT_TRUE(StarterNear(hall[1].At(220, 620), 220, 190, 40)) << "the key";
    EXPECT_TRUE(StarterNear(hall[1].At(820, 580), 200, 40, 40)) << "the apple";
    EXPECT_TRUE(StarterNear(hall[1].At(320, 430), 110, 70, 40)) << "the closed box";
    EXPECT_TRUE(StarterNear(hall[1].At(670, 430), 90, 90, 100)) << "the safe's dial";
    // Found, the three objects fly to the find list and leave the hall.
    EXPECT_FALSE(StarterNear(hall[2].At(220, 620), 220, 190, 40)) << "the key is still there";
    EXPECT_FALSE(StarterNear(hall[2].At(820, 580), 200, 40, 40)) << "the apple is still there";

    // The box's game in the mini window (272, 160, 480 x 360) with its lever.
    EXPECT_TRUE(StarterNear(hall[3].At(300, 200), 60, 55, 70)) << "the mini window";
    EXPECT_TRUE(StarterNear(hall[3].At(512, 340), 150, 150, 160)) << "the lever";
    // The lever pulled ends the game: the window is gone and the box stands open.
    EXPECT_TRUE(ShowsHall(hall[4]));
    EXPECT_TRUE(StarterNear(hall[4].At(320, 430), 60, 35, 20)) << "the open box";

    // The safe's game: two dials, both turned to their needed state win it.
    EXPECT_TRUE(StarterNear(hall[5].At(422, 330), 90, 90, 100)) << "the first dial";
    EXPECT_TRUE(StarterNear(hall[5].At(542, 330), 90, 90, 100)) << "the second dial";
    EXPECT_TRUE(ShowsHall(hall[6]));
    EXPECT_TRUE(StarterNear(hall[6].At(670, 430), 60, 160, 80)) << "the safe set";

    // The door leads to the yard.
    EXPECT_TRUE(ShowsYard(hall[7]));
    EXPECT_TRUE(StarterNear(hall[7].At(512, 400), 70, 90, 60)) << "the gate";

    // Started again on the same player data, "Start" comes back to the yard, and the gate ends the
    // story: the menu again.
    const std::vector<DemoShot> yard =
        player.Run("yard", {190, 500}, DemoEvents({"70:click:512,320", "200:click:512,400"}));
    ASSERT_EQ(yard.size(), 2u);
    EXPECT_TRUE(ShowsYard(yard[0]));
    EXPECT_TRUE(ShowsMenu(yard[1]));
    EXPECT_EQ(player.GameLog(), "");
    EXPECT_EQ(FailureLines(player.EngineLog()), std::vector<std::string>()) << player.EngineLog();
}

// The starter's menu has no exit question: its "Exit" (432, 360, 160 x 40) ends the program at
// once, as the window's close does, and leaves nothing in the game log. It was a dead button.
TEST(StarterGame, TheMenusExitWithoutAnExitQuestionEndsTheProgram) {
    DemoPlayerData player("starter_exit", StarterDir());
    const int frames = player.RunUntilItEnds("exit", 600, DemoEvents({"100:click:512,380"}));
    EXPECT_GE(frames, 100);
    EXPECT_LT(frames, 200) << "the program ran on after the click";
    EXPECT_EQ(player.GameLog(), "");
}

// A first start with the logos (no "no_branding"): the starter has no "branding" folder and so no
// logos, which is no mistake; the menu shows, "Start" leads into the hall, and the game log stays
// empty (it named the folder it could not list).
TEST(StarterGame, AFirstStartWithoutALogoFolderShowsNoLogosAndLeavesTheGameLogEmpty) {
    DemoPlayerData player("starter_logos", StarterDir());
    const std::vector<DemoShot> shots =
        player.RunWithLogos("logos", {60, 190}, DemoEvents({"5:key:13", "70:click:512,320"}));
    ASSERT_EQ(shots.size(), 2u);
    for (const DemoShot& shot : shots) ASSERT_EQ(shot.width, 1024);
    EXPECT_TRUE(ShowsMenu(shots[0]));
    EXPECT_TRUE(ShowsHall(shots[1]));
    EXPECT_EQ(player.GameLog(), "");
}
