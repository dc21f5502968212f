// The real program on the demo data, headless: "Play" fades the menu out, the location scene loads
// the garden while its loading thread draws the loading screen, and the garden shows: its green
// picture, shaded from the top down, over the whole screen, with the objects of its scene file at their
// places, the right menu's hint button and the find list's three entries (the localised names of the
// coin, the shell and the feather, in the order of "finds") as light ink in the list box of the
// toolbar panel; two runs give the same picture, and no GL call of the run came from a thread without
// the drawing context.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "tests/support/DemoScreenshot.h"

namespace {

bool NearRgb(const unsigned char* p, int r, int g, int b, int tolerance) {
    return std::abs(p[0] - r) <= tolerance && std::abs(p[1] - g) <= tolerance && std::abs(p[2] - b) <= tolerance;
}

// The right-most column of light ink in a row band of the list box; -1 without ink.
int LastInkColumn(const DemoShot& shot, int top, int bottom, int left, int right, int* inkCount) {
    int last = -1;
    *inkCount = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x) {
            const unsigned char* p = shot.At(x, y);
            if (p[0] > 170 && p[1] > 170 && p[2] > 170) {
                ++*inkCount;
                if (x > last) last = x;
            }
        }
    return last;
}

// The colours at the centres of three objects' pictures: the unlit lamp's glass, the coin's face
// and the chest's lock plate.
bool SmokyGlass(const unsigned char* p) { return p[0] < 140 && p[1] <= p[0] && p[2] <= p[0]; }
bool Gold(const unsigned char* p) { return p[0] > 200 && p[1] > 150 && p[2] < 130; }
bool Brass(const unsigned char* p) { return p[0] > p[1] + 15 && p[1] > p[2] + 15 && p[0] > 80; }

void ExpectTheFindListsThreeEntries(const DemoShot& garden) {
    // The list box sits at (300, 694) with rows of 22 pixels; each entry's text starts 8 to the right.
    struct Row {
        const char* name;
        int top;
        int minRight, maxRight;  // where the name's last ink column may fall
    };
    const Row rows[] = {{"Coin", 696, 325, 345}, {"Shell", 718, 330, 350}, {"Feather", 740, 350, 372}};
    for (const Row& row : rows) {
        int ink = 0;
        const int last = LastInkColumn(garden, row.top, row.top + 20, 300, 480, &ink);
        EXPECT_GT(ink, 20) << row.name << ": the entry has ink";
        EXPECT_GE(last, row.minRight) << row.name;
        EXPECT_LE(last, row.maxRight) << row.name;
    }
    int stray = 0;
    LastInkColumn(garden, 600, 690, 300, 480, &stray);
    EXPECT_EQ(stray, 0) << "nothing light above the list";
}

TEST(DemoLocationEntry, PlayLeadsThroughTheLoadingScreenIntoTheGardenWithItsFindList) {
    const std::vector<std::string> play = {"--event", "70:click:512,322"};
    std::string errors;
    const DemoShot garden = RunDemoScreenshot("garden_entry", 200, play, &errors);
    // The loading thread and the main thread hand the drawing context over: no GL call was made by
    // a thread without it (the device reports the first refused call on standard error).
    EXPECT_EQ(errors.find("OpenGL call refused"), std::string::npos)
        << "a GL call came from a thread without the context";
    ASSERT_EQ(garden.width, 1024);
    ASSERT_EQ(garden.height, 768);
    struct Spot {
        const char* what;
        int x, y, r, g, b;
    };
    const Spot spots[] = {
        {"garden picture, top", 150, 20, 89, 159, 89},
        {"garden picture, lower", 800, 600, 74, 132, 74},
        {"garden picture, bottom", 290, 740, 70, 124, 70},
    };
    for (const Spot& spot : spots) {
        const unsigned char* p = garden.At(spot.x, spot.y);
        EXPECT_TRUE(NearRgb(p, spot.r, spot.g, spot.b, 20))
            << spot.what << ": " << int(p[0]) << ", " << int(p[1]) << ", " << int(p[2]);
    }
    // Objects stand where the scene file puts them (48 x 48 pictures from their position): at each
    // centre the colour of its picture there, and the lawn just left of each square.
    struct ObjectSpot {
        const char* what;
        int x, y;
        bool (*looks)(const unsigned char*);
    };
    const ObjectSpot objects[] = {
        {"lamp's dark glass", 324, 444, SmokyGlass},
        {"coin's gold", 784, 664, Gold},
        {"chest's brass lock", 924, 494, Brass},
    };
    for (const ObjectSpot& spot : objects) {
        const unsigned char* p = garden.At(spot.x, spot.y);
        EXPECT_TRUE(spot.looks(p)) << spot.what << ": " << int(p[0]) << ", " << int(p[1]) << ", " << int(p[2]);
        const unsigned char* lawn = garden.At(spot.x - 27, spot.y);
        EXPECT_TRUE(lawn[1] > lawn[0] + 20 && lawn[1] > lawn[2] + 20) << "the lawn left of the " << spot.what;
    }
    // The balloon bobs about its own place, not about the scene's corner.
    const auto red = [](const unsigned char* p) { return p[0] > 140 && p[0] > p[1] + 80 && p[0] > p[2] + 80; };
    int balloonRows = 0;
    for (int y = 120; y < 280; ++y) balloonRows += red(garden.At(544, y));
    EXPECT_GT(balloonRows, 30) << "the balloon's red above its place";
    EXPECT_FALSE(red(garden.At(20, 30))) << "nothing red in the corner";
    // The right menu has slid in: its hint button's slate face, not the garden's green.
    const unsigned char* hint = garden.At(925, 182);
    EXPECT_GT(hint[2], hint[1]) << "hint button: " << int(hint[0]) << ", " << int(hint[1]) << ", " << int(hint[2]);
    const unsigned char* menuSky = garden.At(20, 10);
    EXPECT_FALSE(menuSky[2] > menuSky[0] + 40) << "not the main menu's blue sky again";
    ExpectTheFindListsThreeEntries(garden);
    const DemoShot again = RunDemoScreenshot("garden_entry_again", 200, play, &errors);
    EXPECT_EQ(errors.find("OpenGL call refused"), std::string::npos)
        << "a GL call came from a thread without the context (second run)";
    EXPECT_TRUE(again.rgb == garden.rgb) << "two runs give the same picture";
}

}  // namespace
