// The real program on the demo data, headless, pressing the garden's objects: once its window games
// are played, the three hidden objects of the find list are found (each plays its found effect,
// greys its list entry and leaves the scene, then the win picture with its particle shows for
// "time_win"), while a press on the clear
// corner of an object's square passes its picture's mask; the lamp shows the hidden ring, the letter
// flies to the notepad button and the key goes into the inventory.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/DemoGardenWindowGames.h"
#include "tests/support/DemoScreenshot.h"

namespace {

// "Play" in the menu, then the presses; the garden runs from about frame 120.
std::vector<std::string> GardenPresses(const std::vector<std::string>& presses) {
    std::vector<std::string> args = {"--event", "70:click:512,322"};
    for (const std::string& press : presses) {
        args.push_back("--event");
        args.push_back(press);
    }
    return args;
}

// The brightest channel sum of the pixels of a rectangle (the text of a list entry).
int BrightestIn(const DemoShot& shot, int x0, int y0, int x1, int y1) {
    int best = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const unsigned char* p = shot.At(x, y);
            best = std::max(best, p[0] + p[1] + p[2]);
        }
    return best;
}

// Pixels of a rectangle within `tolerance` of a colour.
int CountNear(const DemoShot& shot, int x0, int y0, int x1, int y1, int r, int g, int b, int tolerance) {
    int count = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const unsigned char* p = shot.At(x, y);
            if (std::abs(p[0] - r) <= tolerance && std::abs(p[1] - g) <= tolerance && std::abs(p[2] - b) <= tolerance)
                ++count;
        }
    return count;
}

bool GardenGreen(const unsigned char* p) { return p[1] > p[0] + 20 && p[1] > p[2] + 20; }

bool Golden(const unsigned char* p) { return p[0] > 200 && p[1] > 170 && p[2] < 130; }

// Golden pixels of a rectangle.
int CountGolden(const DemoShot& shot, int x0, int y0, int x1, int y1) {
    int count = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) count += Golden(shot.At(x, y));
    return count;
}

// The coin at (760, 640), the shell at (120, 520) and the feather at (880, 600), each 48 x 48; the
// list entries "Coin", "Shell" and "Feather" at (308, 700), (308, 722) and (308, 744). The garden's
// tutorial is skipped at frame 190 and its window games played from 210, then the three are found.
constexpr int kFindFrom = 210 + kDemoGardenWindowGamesFrames;

std::vector<std::string> FindsAfterTheWindowGames() {
    std::vector<std::string> args = GardenPresses({"190:click:802,510"});
    const std::vector<std::string> games = DemoGardenWindowGames(210);
    args.insert(args.end(), games.begin(), games.end());
    for (const auto& [after, at] : {std::pair{0, "784,664"}, std::pair{20, "144,544"}, std::pair{40, "904,624"}})
        args.insert(args.end(), {"--event", std::to_string(kFindFrom + after) + ":click:" + at});
    return args;
}

// A run of a few thousand frames is slow in the sanitizer build: one run gives the pictures of
// every step of the finds, a second one the repeat of the win.
TEST(DemoGardenFind, EachFindPlaysItsEffectThenTheWinShowsAndEverythingLeaves) {
    const std::vector<DemoShot> shots =
        RunDemoScreenshots("garden_find", {kFindFrom - 50, kFindFrom + 3, kFindFrom + 35, kFindFrom + 190,
                                           kFindFrom + 410},
                           FindsAfterTheWindowGames());
    // Every window game played, nothing found yet: the garden is not won.
    const DemoShot& played = shots[0];
    ASSERT_EQ(played.width, 1024);
    EXPECT_TRUE(GardenGreen(played.At(420, 340))) << "no win picture before the finds";

    // Just after the coin's press: its found effect plays where it was, its entry is greyed.
    const DemoShot& coinFound = shots[1];
    ASSERT_EQ(coinFound.width, 1024);
    const unsigned char* coin = coinFound.At(784, 664);
    EXPECT_GT(coin[0], coin[1] / 2 + coin[1] / 4) << "the coin still shows in its found effect";
    EXPECT_FALSE(GardenGreen(coin));
    EXPECT_LT(BrightestIn(coinFound, 308, 700, 345, 716) + 60, BrightestIn(coinFound, 308, 722, 345, 738))
        << "the coin's entry is greyed, the shell's is not";
    // Two of the three found: still no win.
    EXPECT_FALSE(Golden(shots[2].At(420, 340))) << "the win picture before the last find";
    EXPECT_FALSE(Golden(shots[2].At(500, 400)));

    // Once the last find's effect has ended (the found objects have left the scene) the win picture
    // shows, the same in a second run that draws every frame on the way.
    const DemoShot& win = shots[3];
    ASSERT_EQ(win.width, 1024);
    EXPECT_TRUE(Golden(win.At(420, 340))) << "the win picture";
    EXPECT_TRUE(Golden(win.At(500, 400)));
    // Across its middle (the picture is 256 x 128 from (384, 320)) it says so in brown letters.
    int letters = 0;
    for (int y = 366; y < 402; ++y)
        for (int x = 400; x < 624; ++x) {
            const unsigned char* p = win.At(x, y);
            letters += std::abs(p[0] - 110) < 25 && std::abs(p[1] - 60) < 25 && std::abs(p[2] - 20) < 25;
        }
    EXPECT_GT(letters, 400) << "the win picture's words";
    const DemoShot winAgain =
        RunDemoScreenshotDrawingEveryFrame("garden_find_win_again", kFindFrom + 190, FindsAfterTheWindowGames());
    EXPECT_TRUE(winAgain.rgb == win.rgb) << "two runs give the same picture, drawn on the way or not";

    // After the win time the picture and the objects have gone (the garden's next search shows).
    const DemoShot& after = shots[4];
    ASSERT_EQ(after.width, 1024);
    EXPECT_TRUE(GardenGreen(after.At(420, 340))) << "the win picture has gone";
    for (const auto& [x, y] : {std::pair{784, 664}, std::pair{144, 544}, std::pair{904, 624}})
        EXPECT_TRUE(GardenGreen(after.At(x, y))) << "object at " << x << ", " << y << " left the scene";
}

// Presses two pixels inside the upper left corners of the coin's, the shell's, the feather's and the
// lamp's squares, where their pictures are clear: each picture's mask lets the press through.
TEST(DemoGardenFind, APressOnTheClearCornerOfAnObjectsSquareFindsNothing) {
    const DemoShot shot = RunDemoScreenshot(
        "garden_corners", 240,
        GardenPresses({"190:click:802,510", "200:click:762,642", "205:click:122,522", "210:click:882,602",
                       "215:click:302,422"}));
    ASSERT_EQ(shot.width, 1024);
    // A found object's entry turns from white ink to grey at once (its picture lingers in its effect).
    const struct {
        const char* name;
        int top;
    } entries[] = {{"Coin", 700}, {"Shell", 722}, {"Feather", 744}};
    for (const auto& entry : entries)
        EXPECT_GT(BrightestIn(shot, 308, entry.top, 345, entry.top + 16), 700) << entry.name << " is not found";
    EXPECT_LT(shot.At(324, 444)[2], 140) << "the lamp stays dark";
    EXPECT_EQ(CountGolden(shot, 340, 470, 388, 518), 0) << "and the ring hidden";
}

// The lamp at (300, 420), the hidden ring at (340, 470), the letter at (180, 600), the key at
// (640, 560), each 48 x 48; "NotepadBtn" at (40, 40).
// The tutorial's first step ("Find the coin") lets nothing else react, so its "Skip" comes first.
const std::vector<std::string> kActionPresses = {"190:click:802,510", "200:click:324,444", "220:click:204,624",
                                                 "235:click:664,584"};

// One run: the lamp shows the ring and the key is taken, then the letter flies to the notepad button.
TEST(DemoGardenActions, TheLampShowsTheRingTheKeyIsTakenAndTheLetterFliesToTheNotepadButton) {
    const std::vector<DemoShot> shots =
        RunDemoScreenshots("garden_actions", {148, 250, 380, 480}, GardenPresses(kActionPresses));
    const DemoShot& before = shots[0];
    ASSERT_EQ(before.width, 1024);
    EXPECT_EQ(CountGolden(before, 340, 470, 388, 518), 0) << "the ring is hidden at first";
    EXPECT_LT(before.At(324, 444)[2], 140) << "the lamp is dark at first";
    EXPECT_FALSE(GardenGreen(before.At(664, 584))) << "the key lies in the garden";

    const DemoShot& pressed = shots[1];
    EXPECT_GT(CountGolden(pressed, 340, 470, 388, 518), 60) << "the ring appeared";
    EXPECT_GT(pressed.At(324, 444)[2], 140) << "the lamp is lit";
    EXPECT_TRUE(GardenGreen(pressed.At(664, 584))) << "the key left the scene";

    // The letter's flight between its place and the button, then nothing once it arrived.
    const int letterR = 240, letterG = 240, letterB = 230;
    const DemoShot& flying = shots[2];
    ASSERT_EQ(flying.width, 1024);
    EXPECT_GT(CountNear(flying, 40, 90, 260, 580, letterR, letterG, letterB, 12), 200) << "the letter on its way";
    const DemoShot& arrived = shots[3];
    EXPECT_EQ(CountNear(arrived, 0, 80, 300, 660, letterR, letterG, letterB, 12), 0) << "no letter after arrival";
}

}  // namespace
