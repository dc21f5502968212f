// The real program on the demo data, headless, in the garden: the tutorial's message dialog shows
// the coin step with the coin's picture and a red pointer that swings toward the coin; ticking the
// box in its corner and pressing "Skip" ends the tutorial (no later step shows). A press on the
// balloon slides a hint message down from above the screen; it rests at the top middle, slides
// away after a time that follows its text, and a second press brings it back.
#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/support/DemoScreenshot.h"

namespace {

const char* const kHintMessagePlay = "70:click:512,322";
const char* const kHintMessageSkip = "190:click:802,510";

bool HintMessageNear(const unsigned char* p, int r, int g, int b, int tolerance) {
    return std::abs(p[0] - r) <= tolerance && std::abs(p[1] - g) <= tolerance && std::abs(p[2] - b) <= tolerance;
}

bool HintMessageRed(const unsigned char* p) { return p[0] > 190 && p[1] < 70 && p[2] < 70; }

// The top row of the red pointer in the column under the message (-1 when none is drawn there).
int HintPointerTop(const DemoShot& shot) {
    for (int y = 500; y < 620; ++y)
        if (HintMessageRed(shot.At(780, y))) return y;
    return -1;
}

// The message's dark brown note with the coin's gold in it.
bool HintSplashNoteInShot(const DemoShot& shot) {
    const unsigned char* gold = shot.At(580, 475);
    return HintMessageNear(shot.At(700, 500), 70, 45, 30, 12) && gold[0] > 200 && gold[1] > 150 && gold[2] < 130;
}

// The hint message's parchment.
bool HintParchment(const unsigned char* p) { return HintMessageNear(p, 236, 222, 170, 6); }

TEST(DemoHintMessage, TheCoinStepShowsInTheGrownMessageWithASwingingPointer) {
    const std::vector<DemoShot> shots = RunDemoScreenshots("hint_pointer", {200, 215}, {"--event", kHintMessagePlay});
    ASSERT_EQ(shots[0].width, 1024);
    ASSERT_EQ(shots[1].width, 1024);
    for (const DemoShot& shot : shots) EXPECT_TRUE(HintSplashNoteInShot(shot)) << "the note at its full size";
    const int before = HintPointerTop(shots[0]), after = HintPointerTop(shots[1]);
    EXPECT_GT(before, 500) << "the pointer stands below the note, toward the coin";
    EXPECT_GT(after, 500);
    EXPECT_NE(before, after) << "and moves between the two frames";
}

TEST(DemoHintMessage, TickingTheBoxAndSkippingEndsTheTutorial) {
    // Ticked, skipped, the coin found: 1.5 s later no step asks for the hint button.
    const std::vector<DemoShot> shots =
        RunDemoScreenshots("hint_ticked", {188, 299},
                           {"--event", kHintMessagePlay, "--event", "185:click:572,512", "--event", kHintMessageSkip,
                            "--event", "200:click:784,664"});
    ASSERT_EQ(shots[0].width, 1024);
    EXPECT_TRUE(HintSplashNoteInShot(shots[0])) << "the tick leaves the message up";
    ASSERT_EQ(shots[1].width, 1024);
    EXPECT_FALSE(HintSplashNoteInShot(shots[1]));
    EXPECT_TRUE(HintMessageNear(shots[1].At(700, 500), 75, 135, 75, 20)) << "no later step: grass where the note stood";
}

TEST(DemoHintMessage, ABalloonPressSlidesTheMessageInAndOutTwice) {
    // The balloon bobs with a period of 108 frames: it stands at the same place at both presses.
    const std::vector<DemoShot> shots =
        RunDemoScreenshots("hint_balloon", {255, 300, 555, 620, 860},
                           {"--event", kHintMessagePlay, "--event", kHintMessageSkip, "--event", "240:click:545,232",
                            "--event", "564:click:545,232"});
    for (const DemoShot& shot : shots) ASSERT_EQ(shot.width, 1024);
    const DemoShot &sliding = shots[0], &resting = shots[1], &gone = shots[2], &again = shots[3], &goneAgain = shots[4];
    // Sampled right of its text.
    EXPECT_TRUE(HintParchment(sliding.At(640, 30))) << "on its way down";
    EXPECT_FALSE(HintParchment(sliding.At(640, 100)));
    EXPECT_TRUE(HintParchment(resting.At(640, 100))) << "resting at the top middle";
    EXPECT_TRUE(HintParchment(resting.At(640, 140)));
    EXPECT_FALSE(HintParchment(resting.At(640, 80)));
    int dark = 0;
    for (int x = 370; x < 620; ++x) dark += resting.At(x, 115)[0] < 120;
    EXPECT_GT(dark, 20) << "its text is written on it";
    for (const DemoShot* shot : {&gone, &goneAgain})
        for (int y : {30, 100, 140}) EXPECT_FALSE(HintParchment(shot->At(640, y))) << "slid away " << y;
    EXPECT_TRUE(HintParchment(again.At(640, 100))) << "the second press brings it back";
}

}  // namespace
