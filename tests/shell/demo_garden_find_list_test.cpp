// The real program on the demo data, headless: after "Play" the garden's find list shows its three
// entries (the localised names of the coin, the shell and the feather, in the order of "finds") as
// light ink in the list box of the toolbar panel.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/DemoScreenshot.h"

namespace {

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

TEST(DemoGardenFindList, TheThreeEntriesShowTheirNamesInTheListBox) {
    const DemoShot garden = RunDemoScreenshot("garden_find_list", 200, {"--event", "70:click:512,322"});
    ASSERT_EQ(garden.width, 1024);
    ASSERT_EQ(garden.height, 768);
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

}  // namespace
