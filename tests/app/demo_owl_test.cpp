// The real program on the demo data, headless, talking to the garden's owl: a press on it darkens
// the garden, then the first line shows in the speech panel with the owl's portrait (clear of "Lab"
// and "Finds"), the skip button comes after the game's skip delay, presses on it pass the four
// lines of the two scenes and close the conversation, and the garden plays on (a find after it is
// counted). The owl is asked a second time and says the same, and a second run draws the same
// pictures.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/DemoScreenshot.h"

namespace {

// "Play" at 70; the coin at 150 (the tutorial's first step, so nothing holds the owl back); the
// owl at 190 and again at 460; the skip button pressed four times after each; the shell at 740.
std::vector<std::string> OwlPresses() {
    std::vector<std::string> args;
    for (const char* event : {"70:click:512,322", "150:click:784,664", "190:click:408,190", "380:click:928,660",
                              "400:click:928,660", "420:click:928,660", "440:click:928,660", "460:click:408,190",
                              "650:click:928,660", "670:click:928,660", "690:click:928,660", "710:click:928,660",
                              "740:click:144,544"}) {
        args.push_back("--event");
        args.push_back(event);
    }
    return args;
}

bool Near(const unsigned char* p, int r, int g, int b) {
    return std::abs(p[0] - r) <= 6 && std::abs(p[1] - g) <= 6 && std::abs(p[2] - b) <= 6;
}
bool OwlGardenGreen(const unsigned char* p) { return p[1] > p[0] + 20 && p[1] > p[2] + 20; }
// The speech panel's plum, the portrait's pale belly and cream rim, the skip button's navy.
bool PanelPlum(const unsigned char* p) { return Near(p, 61, 33, 57); }
bool PortraitBelly(const unsigned char* p) { return Near(p, 215, 185, 140); }
bool PortraitRim(const unsigned char* p) { return Near(p, 240, 225, 170); }
bool SkipNavy(const unsigned char* p) { return p[2] > p[1] + 20 && p[2] > p[0] + 20; }

int OwlCountIn(const DemoShot& shot, int x0, int y0, int x1, int y1, bool (*test)(const unsigned char*)) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) n += test(shot.At(x, y));
    return n;
}
bool OwlLight(const unsigned char* p) { return p[0] > 200 && p[1] > 200 && p[2] > 200; }

// The brightest channel sum of the pixels of a rectangle (the text of a list entry).
int OwlBrightestIn(const DemoShot& shot, int x0, int y0, int x1, int y1) {
    int best = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) best = std::max(best, shot.At(x, y)[0] + shot.At(x, y)[1] + shot.At(x, y)[2]);
    return best;
}

// Whether the two pictures agree in a rectangle.
bool SameIn(const DemoShot& a, const DemoShot& b, int x0, int y0, int x1, int y1) {
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            for (int c = 0; c < 3; ++c)
                if (a.At(x, y)[c] != b.At(x, y)[c]) return false;
    return true;
}

// The panel (290, 600)-(870, 690), clear of the "Finds" button's right end (276), its text from
// (310, 628); the portrait (40, 440), 192 across, above "Lab" and "Finds" (24, 645)-(276, 690);
// the skip button (880, 646), 96 x 28.
void ExpectFirstLine(const DemoShot& shot, bool skipShown) {
    EXPECT_GT(OwlCountIn(shot, 300, 610, 860, 680, PanelPlum), 30000) << "the speech panel";
    EXPECT_EQ(OwlCountIn(shot, 236, 600, 288, 690, PanelPlum), 0) << "the panel clear of \"Finds\"";
    EXPECT_GT(OwlCountIn(shot, 310, 630, 560, 648, OwlLight), 150) << "the owl's first line";
    EXPECT_GT(OwlCountIn(shot, 100, 560, 180, 620, PortraitBelly), 1000) << "the portrait";
    EXPECT_TRUE(PortraitRim(shot.At(60, 480)));
    EXPECT_EQ(OwlCountIn(shot, 24, 644, 276, 692, PortraitBelly) + OwlCountIn(shot, 24, 644, 276, 692, PortraitRim), 0)
        << "the portrait clear of \"Lab\" and \"Finds\"";
    EXPECT_EQ(OwlCountIn(shot, 884, 650, 972, 670, SkipNavy) > 500, skipShown) << "the skip button";
}

TEST(DemoOwl, TheOwlTalksTwiceThroughItsScenesAndTheGardenPlaysOn) {
    const std::vector<int> frames = {185, 330, 370, 405, 455, 600, 640, 730, 750};
    const std::vector<DemoShot> shots = RunDemoScreenshots("owl", frames, OwlPresses());
    ASSERT_EQ(shots.size(), frames.size());
    for (const DemoShot& shot : shots) ASSERT_EQ(shot.width, 1024);
    const DemoShot &before = shots[0], &firstLine = shots[1], &skipShown = shots[2], &narration = shots[3],
                   &after = shots[4], &againLine = shots[5], &againSkip = shots[6], &againAfter = shots[7],
                   &found = shots[8];

    // Before the press: the garden, the owl on its perch.
    EXPECT_EQ(OwlCountIn(before, 300, 610, 860, 680, PanelPlum), 0);
    EXPECT_TRUE(OwlGardenGreen(before.At(136, 600)));
    EXPECT_GT(OwlCountIn(before, 380, 150, 436, 222, [](const unsigned char* p) { return Near(p, 250, 205, 60); }), 20)
        << "the owl's yellow eyes";

    // The first line with the portrait; the skip button only after the delay.
    ExpectFirstLine(firstLine, false);
    ExpectFirstLine(skipShown, true);

    // Three presses later: the second scene's narration, its portrait not yet faded in.
    EXPECT_GT(OwlCountIn(narration, 300, 610, 860, 680, PanelPlum), 30000);
    EXPECT_GT(OwlCountIn(narration, 310, 630, 600, 648, OwlLight), 150) << "the narration";
    EXPECT_TRUE(OwlGardenGreen(narration.At(136, 600))) << "the portrait waits for its start time";

    // The fourth press ends it without darkening: the garden at full brightness.
    EXPECT_EQ(OwlCountIn(after, 300, 610, 860, 680, PanelPlum), 0);
    EXPECT_TRUE(OwlGardenGreen(after.At(136, 600)));
    EXPECT_TRUE(SameIn(before, after, 0, 300, 240, 470)) << "nothing dims the garden";

    // Asked again, the owl starts from its first line and draws it the same.
    ExpectFirstLine(againLine, false);
    ExpectFirstLine(againSkip, true);
    EXPECT_TRUE(SameIn(firstLine, againLine, 290, 600, 870, 690)) << "the panel and its text";
    EXPECT_TRUE(SameIn(firstLine, againLine, 40, 490, 232, 632)) << "the portrait";
    EXPECT_EQ(OwlCountIn(againAfter, 300, 610, 860, 680, PanelPlum), 0);

    // The garden plays on: the shell's find greys its list entry.
    EXPECT_LT(OwlBrightestIn(found, 308, 722, 345, 738) + 60, OwlBrightestIn(found, 308, 744, 360, 760))
        << "the shell's entry is greyed, the feather's is not";

    // A second run gives the same pictures.
    const std::vector<DemoShot> again = RunDemoScreenshots("owl_again", {330, 370}, OwlPresses());
    ASSERT_EQ(again.size(), 2u);
    EXPECT_TRUE(again[0].rgb == firstLine.rgb);
    EXPECT_TRUE(again[1].rgb == skipShown.rgb);
}

}  // namespace
