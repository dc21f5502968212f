// The real program on the demo data, headless: the letter pressed in the garden flies to "Notes"
// and adds notes page 0; "Notes" opens the notepad with its book opening drawn in its place, then
// the letter's page with its title, text and counter; "OK" closes it through the book closing.
// Opened a second time the page is still there, and a second run on the same player data finds it
// there too (the saved id list).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/DemoScreenshot.h"

namespace {

// The notepad stands at (212, 134), 600 x 460; the letter's picture at (236, 214) has its red seal
// around (446, 374); the page's title and text stand on the right page from (528, 224), its
// counter at (462, 544), and "Dear Player," on the letter from (252, 226); the book animation is drawn around (512, 364).
bool SealRed(const DemoShot& shot) {
    const unsigned char* p = shot.At(446, 374);
    return p[0] > 170 && p[1] < 70 && p[2] < 80;
}

bool Cover(const DemoShot& shot) {
    const unsigned char* p = shot.At(218, 300);
    return p[0] > 80 && p[0] < 140 && p[1] > 40 && p[1] < 80 && p[2] < 50;
}

bool Cream(const unsigned char* p) { return p[0] > 200 && p[1] > 190 && p[2] > 150 && p[2] < 215; }

// Dark ink on the page (the localised texts are dark brown).
int InkIn(const DemoShot& shot, int x0, int y0, int x1, int y1) {
    int ink = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const unsigned char* p = shot.At(x, y);
            ink += p[0] < 150 && p[1] < 120 && p[2] < 90;
        }
    return ink;
}

bool NotepadGardenGreen(const unsigned char* p) { return p[1] > p[0] + 20 && p[1] > p[2] + 20; }

// Play, the tutorial's Skip, the letter; "Notes" once the letter has arrived; OK; "Notes" again.
const std::vector<std::string> kFirstRun = {"70:click:512,322", "190:click:802,510", "220:click:204,624",
                                            "480:click:88,54",  "620:click:740,172", "730:click:88,54"};

TEST(DemoNotepad, TheLettersPageIsInTheNotepadWhenOpenedAgainAndAfterARestart) {
    DemoPlayerData player("notepad");
    const std::vector<DemoShot> first = player.Run("first", {470, 500, 610, 720, 850}, DemoEvents(kFirstRun));
    ASSERT_EQ(first.size(), 5u);
    ASSERT_EQ(first[0].width, 1024);

    const DemoShot& before = first[0];
    EXPECT_FALSE(SealRed(before));
    EXPECT_FALSE(Cover(before)) << "the notepad is closed";

    const DemoShot& opening = first[1];
    EXPECT_TRUE(Cream(opening.At(512, 364)) || Cover(opening)) << "the book opening at the centre";
    EXPECT_FALSE(Cover(opening)) << "drawn in place of the dialog: no cover at its left edge";
    EXPECT_FALSE(SealRed(opening)) << "nor its page";

    const DemoShot& page = first[2];
    EXPECT_TRUE(Cover(page)) << "the notepad once the book has opened";
    EXPECT_TRUE(SealRed(page)) << "the letter's picture";
    EXPECT_GT(InkIn(page, 252, 226, 452, 246), 40) << "\"Dear Player,\" on the letter";
    EXPECT_GT(InkIn(page, 528, 224, 788, 248), 40) << "its title";
    EXPECT_GT(InkIn(page, 528, 260, 788, 284), 40) << "its text";
    EXPECT_GT(InkIn(page, 462, 544, 562, 568), 10) << "the counter 1 / 1";

    const DemoShot& closed = first[3];
    EXPECT_FALSE(Cover(closed)) << "OK closed the notepad";
    EXPECT_FALSE(SealRed(closed));
    EXPECT_TRUE(NotepadGardenGreen(closed.At(446, 374))) << "the garden behind it";

    const DemoShot& again = first[4];
    EXPECT_TRUE(Cover(again)) << "opened a second time";
    EXPECT_TRUE(SealRed(again));
    EXPECT_GT(InkIn(again, 528, 224, 788, 248), 40);

    // The program starts again on the same player data: Play and "Notes" in the garden.
    const std::vector<DemoShot> second =
        player.Run("second", {330}, DemoEvents({"70:click:512,322", "200:click:88,54"}));
    ASSERT_EQ(second.size(), 1u);
    EXPECT_TRUE(Cover(second[0])) << "the notepad after a restart";
    EXPECT_TRUE(SealRed(second[0])) << "with the page the saved game keeps";
    EXPECT_GT(InkIn(second[0], 528, 224, 788, 248), 40);
}

}  // namespace
