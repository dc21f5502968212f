// The real program on the demo data, headless: after the garden's window games, its three finds and
// its win, the
// garden's staged search (game 20) starts in the garden. Stage 1 shows the pictures of an acorn, a
// pine cone and a snail in the image box in the find list's place; each found object leaves the
// scene and its picture the box. The first run finds two of them, leaves for the main menu and plays
// again: the search comes back with only the snail's picture. A second run on the same player data
// finds the snail, which brings stage 2: the find list names the bell and the mug; finding both ends
// the search and the garden comes back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/DemoGardenWindowGames.h"
#include "tests/support/DemoScreenshot.h"

namespace {

struct SearchRect {
    int x0, y0, x1, y1;
};

// The bottom strip, where the image box shows on the description panel, and the search's objects
// in its scene (48 x 48 each).
constexpr SearchRect kSearchBox{300, 694, 900, 760};
constexpr SearchRect kSearchAcorn{180, 280, 228, 328};
constexpr SearchRect kSearchPineCone{470, 200, 518, 248};
constexpr SearchRect kSearchSnail{800, 360, 848, 408};
constexpr SearchRect kSearchBell{340, 470, 388, 518};
// The find list's first two rows, and the garden's lantern.
constexpr SearchRect kSearchListRows{300, 698, 420, 740};
constexpr SearchRect kSearchLamp{304, 446, 344, 466};

// Pixels of warm colours (red clearly above green): the search's brown, golden and orange pictures
// stand out against the lawn, whose green is above its red.
int WarmPixels(const DemoShot& shot, SearchRect r) {
    int n = 0;
    for (int y = r.y0; y < r.y1; ++y)
        for (int x = r.x0; x < r.x1; ++x) {
            const unsigned char* p = shot.At(x, y);
            if (p[0] > p[1] + 30) ++n;
        }
    return n;
}

// Pixels brighter than the lawn and the stones: the find list's letters.
int BrightPixels(const DemoShot& shot, SearchRect r) {
    int n = 0;
    for (int y = r.y0; y < r.y1; ++y)
        for (int x = r.x0; x < r.x1; ++x) {
            const unsigned char* p = shot.At(x, y);
            if (p[0] + p[1] + p[2] > 600) ++n;
        }
    return n;
}

// Pixels of the lantern's lower half that are not lawn (green not above red by 10).
int LampPixels(const DemoShot& shot) {
    int n = 0;
    for (int y = kSearchLamp.y0; y < kSearchLamp.y1; ++y)
        for (int x = kSearchLamp.x0; x < kSearchLamp.x1; ++x) n += shot.At(x, y)[1] < shot.At(x, y)[0] + 10;
    return n;
}

// Centres of the objects, as the player clicks them.
const char* const kPlay = "70:click:512,322";

TEST(DemoGardenSearch, TheSearchAfterTheWinShowsPicturesThenNamesAndSurvivesLeavingAndARestart) {
    DemoPlayerData player("garden_search");
    // 189: the garden; 190 "Skip" of the tutorial; from 210 its window games; then (from frame d,
    // once they are played) d the coin, d + 20 the shell and d + 40 the feather: the win; the search
    // starts about six seconds later. d + 400: stage 1 with its three pictures; d + 420 the acorn,
    // d + 440 the pine cone; d + 500 settled; d + 520 "Menu", d + 560 "MainMenu"; d + 760 "Play";
    // d + 940 the search again.
    const int d = 210 + kDemoGardenWindowGamesFrames;
    auto at = [d](int after, const char* where) { return std::to_string(d + after) + ":click:" + where; };
    std::vector<std::string> events = DemoEvents({kPlay, "190:click:802,510"});
    const std::vector<std::string> games = DemoGardenWindowGames(210);
    events.insert(events.end(), games.begin(), games.end());
    const std::vector<std::string> rest =
        DemoEvents({at(0, "784,664"), at(20, "144,544"), at(40, "904,624"), at(420, "204,304"), at(440, "494,224"),
                    at(520, "84,724"), at(560, "512,416"), at(760, "512,322")});
    events.insert(events.end(), rest.begin(), rest.end());
    const std::vector<DemoShot> first = player.Run("first", {189, d + 35, d + 400, d + 500, d + 940}, events);
    const DemoShot& garden = first[0];
    const DemoShot& pictures = first[2];
    const DemoShot& twoFound = first[3];
    const DemoShot& again = first[4];
    ASSERT_EQ(garden.width, 1024);
    ASSERT_EQ(pictures.width, 1024);

    // Its window games played and two of its finds made, the garden is still open: its lantern
    // stands where the search would show its own objects only.
    ASSERT_EQ(first[1].width, 1024);
    EXPECT_GT(LampPixels(first[1]), 100) << "no search before the last find";

    // Stage 1: the search's own objects on the garden's lawn, without the garden's objects, and
    // three pictures in the box.
    EXPECT_GT(LampPixels(garden), 100) << "the garden's lantern";
    EXPECT_LT(LampPixels(pictures), 20) << "the search shows its own objects only";
    const int threePictures = WarmPixels(pictures, kSearchBox);
    EXPECT_GT(threePictures, 1500) << "three pictures";
    EXPECT_GT(WarmPixels(pictures, kSearchAcorn), 300) << "the acorn in the scene";
    EXPECT_GT(WarmPixels(pictures, kSearchPineCone), 300);
    EXPECT_GT(WarmPixels(pictures, kSearchSnail), 300);
    EXPECT_GT(WarmPixels(pictures, kSearchBell), 300) << "stage 2's bell waits in the scene";
    EXPECT_LT(BrightPixels(pictures, kSearchListRows), 20) << "the list is empty in picture mode";

    // Two finds: their objects and pictures have gone; the snail's picture stays.
    const int onePicture = WarmPixels(twoFound, kSearchBox);
    EXPECT_LT(WarmPixels(twoFound, kSearchAcorn), 40);
    EXPECT_LT(WarmPixels(twoFound, kSearchPineCone), 40);
    EXPECT_GT(WarmPixels(twoFound, kSearchSnail), 300);
    EXPECT_GT(onePicture, 400);
    EXPECT_LT(onePicture * 2, threePictures) << "one picture of three";

    // Left for the main menu and entered again: the search as it was left.
    EXPECT_LT(WarmPixels(again, kSearchAcorn), 40);
    EXPECT_LT(WarmPixels(again, kSearchPineCone), 40);
    EXPECT_GT(WarmPixels(again, kSearchSnail), 300);
    const int picturesAgain = WarmPixels(again, kSearchBox);
    EXPECT_GT(picturesAgain, 400);
    EXPECT_LT(picturesAgain * 2, threePictures) << "only the snail's picture";

    // A new start on the same player data: the snail's find brings stage 2's names; the bell and
    // the mug end the search, and the garden is back.
    const std::vector<DemoShot> second =
        player.Run("second", {189, 300, 480},
                   DemoEvents({kPlay, "200:click:824,384", "320:click:364,494", "340:click:664,544"}));
    const DemoShot& restarted = second[0];
    const DemoShot& names = second[1];
    const DemoShot& back = second[2];
    ASSERT_EQ(restarted.width, 1024);
    EXPECT_LT(WarmPixels(restarted, kSearchAcorn), 40) << "the acorn stays found";
    EXPECT_GT(WarmPixels(restarted, kSearchSnail), 300);
    EXPECT_GT(WarmPixels(restarted, kSearchBox), 400) << "the snail's picture";
    EXPECT_LT(WarmPixels(names, kSearchBox), 40) << "stage 2 shows no pictures";
    EXPECT_LT(WarmPixels(names, kSearchSnail), 40);
    EXPECT_GT(BrightPixels(names, kSearchListRows), 60) << "the bell's and the mug's names";
    EXPECT_GT(WarmPixels(names, kSearchBell), 300);
    // The garden again: its lantern, no search objects.
    EXPECT_LT(WarmPixels(back, kSearchBell), 40);
    EXPECT_LT(WarmPixels(back, kSearchBox), 40);
    EXPECT_GT(LampPixels(back), 100) << "the garden's lantern is back";
}

}  // namespace
