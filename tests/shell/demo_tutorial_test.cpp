// The real program on the demo data, headless, in the garden: half a second in, the tutorial's
// splash shows "Find the coin" with the coin's picture and an arrow; while it shows, the "Menu"
// button does not react, and the splash's own "Skip" closes it.
#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/support/DemoScreenshot.h"

namespace {

const char* const kTutorialPlay = "70:click:512,322";

bool TutorialShotNear(const unsigned char* p, int r, int g, int b, int tolerance) {
    return std::abs(p[0] - r) <= tolerance && std::abs(p[1] - g) <= tolerance && std::abs(p[2] - b) <= tolerance;
}

// The splash's dark brown note, the coin's gold in it and the red arrow below it.
bool TutorialSplashInShot(const DemoShot& shot) {
    return TutorialShotNear(shot.At(700, 500), 70, 45, 30, 12) && TutorialShotNear(shot.At(580, 475), 240, 200, 60, 12) &&
           TutorialShotNear(shot.At(752, 550), 220, 40, 40, 12);
}

// Light pixels of the text in a rectangle of the splash.
int TutorialShotLight(const DemoShot& shot, int x0, int y0, int x1, int y1) {
    int light = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const unsigned char* p = shot.At(x, y);
            if (p[0] > 150 && p[1] > 150 && p[2] > 150) ++light;
        }
    return light;
}

// The in-game menu's plum panel.
bool TutorialMenuInShot(const DemoShot& shot) { return TutorialShotNear(shot.At(380, 300), 52, 30, 60, 20); }

TEST(DemoTutorial, TheSplashAsksForTheCoinAndBlocksTheMenuButton) {
    const DemoShot shown = RunDemoScreenshot("tutorial_shown", 200, {"--event", kTutorialPlay});
    ASSERT_EQ(shown.width, 1024);
    EXPECT_TRUE(TutorialSplashInShot(shown));
    EXPECT_GT(TutorialShotLight(shown, 612, 438, 712, 458), 40) << "\"Find the coin\" is written beside the coin";
    EXPECT_EQ(TutorialShotLight(shown, 720, 438, 850, 458), 0) << "and nothing further right";

    const DemoShot blocked =
        RunDemoScreenshot("tutorial_blocked", 230, {"--event", kTutorialPlay, "--event", "200:click:84,724"});
    ASSERT_EQ(blocked.width, 1024);
    EXPECT_FALSE(TutorialMenuInShot(blocked)) << "\"Menu\" does not react while the step shows";
    EXPECT_TRUE(TutorialSplashInShot(blocked));

    const DemoShot skipped = RunDemoScreenshot(
        "tutorial_skipped", 230, {"--event", kTutorialPlay, "--event", "190:click:802,510", "--event", "200:click:84,724"});
    ASSERT_EQ(skipped.width, 1024);
    EXPECT_FALSE(TutorialSplashInShot(skipped));
    EXPECT_TRUE(TutorialMenuInShot(skipped)) << "after \"Skip\" the menu opens";
}

}  // namespace
