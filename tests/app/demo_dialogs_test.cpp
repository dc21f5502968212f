// The real program on the demo data, headless, opening dialogs: Escape in the menu makes the leave
// question grow from its centre while it fades in and darkens the menu behind it, with its chime in
// the recorded mix; in the garden a click on the wooden sign shows its text bubble and the next press
// closes it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/DemoScreenshot.h"
#include "tests/support/DemoTone.h"

namespace {

// The box of the pixels inside the menu's frame that are lighter than in the picture before, once
// that one is darkened by `dim`: where the dialog's light rim, its words and its buttons are drawn
// (its navy fill is about the frame's own). The region ends above the menu's pulsing ornament
// (centred at 512, 500), whose size differs from frame to frame.
struct DialogBox {
    int left = 1 << 20, right = -1, top = 1 << 20, bottom = -1;
    int Width() const { return right - left + 1; }
};
DialogBox DialogBoxOver(const DemoShot& before, const DemoShot& shot, float dim) {
    DialogBox box;
    for (int y = 284; y < 470; ++y)
        for (int x = 320; x < 704; ++x) {
            const unsigned char *p = shot.At(x, y), *q = before.At(x, y);
            if ((p[0] + p[1] + p[2]) - (q[0] + q[1] + q[2]) * dim <= 60) continue;
            box.left = std::min(box.left, x), box.right = std::max(box.right, x);
            box.top = std::min(box.top, y), box.bottom = std::max(box.bottom, y);
        }
    return box;
}

// How much darker a plain stretch of the menu's landscape is than before.
double Dimming(const DemoShot& before, const DemoShot& shot) {
    double now = 0, was = 0;
    for (int y = 300; y < 360; ++y)
        for (int x = 40; x < 100; ++x)
            for (int c = 0; c < 3; ++c) now += shot.At(x, y)[c], was += before.At(x, y)[c];
    return now / was;
}

TEST(DemoDialogs, TheLeaveQuestionGrowsFromItsCentreDarkensTheMenuAndChimes) {
    // Escape at frame 70; the opening takes 0.4 s (24 frames) at 250 percent per second.
    std::vector<int16_t> mix;
    const std::vector<DemoShot> shots = RunDemoScreenshotsHearing("leave_grows", {69, 82, 100}, {"--event", "70:key:27"}, &mix);
    for (const DemoShot& shot : shots) ASSERT_EQ(shot.width, 1024);
    const DemoShot &before = shots[0], &halfway = shots[1], &open = shots[2];

    // Half-way: half the size (320 x 160 at full), about the same centre, faded and a little dark.
    const DialogBox half = DialogBoxOver(before, halfway, 0.875f);
    EXPECT_GT(half.Width(), 130);
    EXPECT_LT(half.Width(), 190);
    EXPECT_NEAR((half.left + half.right) / 2.0, 512, 4);
    EXPECT_NEAR((half.top + half.bottom) / 2.0, 380, 8);
    const double halfDim = Dimming(before, halfway);
    EXPECT_GT(halfDim, 0.8) << "a quarter of the blackout: 128 times scale times alpha";
    EXPECT_LT(halfDim, 0.95);

    // Open: full size at its place, the menu behind at about half brightness (blackout 128).
    const DialogBox full = DialogBoxOver(before, open, 0.5f);
    EXPECT_EQ(full.left, 352);
    EXPECT_EQ(full.right, 671);
    EXPECT_NEAR(full.top, 300, 1);
    EXPECT_NEAR(full.bottom, 459, 1);
    const double fullDim = Dimming(before, open);
    EXPECT_GT(fullDim, 0.45);
    EXPECT_LT(fullDim, 0.55);
    EXPECT_GT(open.At(512, 424)[0], 170) << "the \"Leave\" button";

    // Its open sound: a chime whose 3520 Hz note nothing else in the menu plays. The note starts
    // 80 ms into the chime at 0.3 of full scale times e^-0.48 and fades as e^-6t: over a window it
    // measures about 0.93 of its start, at the demo's effects volume of 80 percent about 4500. Its
    // 2637 Hz note fades alike, so both stand at one level there. The windows slide in small steps:
    // where the chime falls among them changes the measure by a few percent at most, and the menu's
    // music adds little at these notes.
    ASSERT_GT(mix.size(), 44100u);
    const DemoToneLevels chime = DemoLoudestNote(mix, 3520, 2637);
    const double expected = 0.3 * 32767 * std::exp(-0.48) * 0.93 * 0.8;
    EXPECT_NEAR(chime.note, expected, 0.15 * expected) << "the chime at the effects volume";
    EXPECT_NEAR(chime.other / chime.note, 1.0, 0.2) << "its two notes at one level";
}

bool BubbleTeal(const unsigned char* p) { return p[0] < 50 && p[1] > 55 && p[1] < 90 && p[2] > 65 && p[2] < 100; }

int CountIn(const DemoShot& shot, int x0, int y0, int x1, int y1, bool (*test)(const unsigned char*)) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) n += test(shot.At(x, y));
    return n;
}

bool Light(const unsigned char* p) { return p[0] > 200 && p[1] > 200 && p[2] > 200; }

TEST(DemoDialogs, TheGardensSignShowsItsBubbleAndTheNextPressClosesIt) {
    // "Play" at 70; the coin at 150 (the tutorial's first step, so nothing holds the other
    // objects back); the sign's plank at 170; a press on the open lawn at 200.
    const std::vector<DemoShot> shots = RunDemoScreenshots(
        "garden_sign", {165, 185, 215},
        {"--event", "70:click:512,322", "--event", "150:click:784,664", "--event", "170:click:178,316", "--event",
         "200:click:600,450"});
    for (const DemoShot& shot : shots) ASSERT_EQ(shot.width, 1024);
    const DemoShot &before = shots[0], &shown = shots[1], &closed = shots[2];
    // The bubble, 380 x 60 at (40, 226) above the sign at (150, 300).
    EXPECT_EQ(CountIn(before, 44, 230, 416, 282, BubbleTeal), 0);
    EXPECT_GT(CountIn(shown, 44, 230, 416, 282, BubbleTeal), 15000) << "the bubble";
    EXPECT_GT(CountIn(shown, 54, 244, 400, 268, Light), 150) << "its text";
    EXPECT_EQ(CountIn(closed, 44, 230, 416, 282, BubbleTeal), 0) << "the next press closed it";
    const unsigned char* plank = shown.At(178, 316);
    EXPECT_TRUE(plank[0] > plank[1] && plank[1] > plank[2] && plank[0] > 80) << "the wooden sign";
}

}  // namespace
