// The real program on the demo data, headless, in the garden: half a second in, the tutorial's
// splash shows "Find the coin" with the coin's picture and an arrow; while it shows, the "Hint"
// button does not react (not even to the pointer over it), and the splash's own "Skip" closes it.
// A press on the coin closes it instead; 1.5 s later the splash asks for the hint button, "Menu"
// opens the in-game menu over it (the menu's buttons are outside every step's reach), and a press
// on "Hint" closes it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/DemoScreenshot.h"

namespace {

const char* const kTutorialPlay = "70:click:512,322";

bool TutorialShotNear(const unsigned char* p, int r, int g, int b, int tolerance) {
    return std::abs(p[0] - r) <= tolerance && std::abs(p[1] - g) <= tolerance && std::abs(p[2] - b) <= tolerance;
}

// The coin's picture in the splash: gold at its middle.
bool TutorialCoinGold(const unsigned char* p) { return p[0] > 200 && p[1] > 150 && p[2] < 130; }

// The splash's dark brown note, the coin's gold in it and the red arrow below it.
bool TutorialSplashInShot(const DemoShot& shot) {
    return TutorialShotNear(shot.At(700, 500), 70, 45, 30, 12) && TutorialCoinGold(shot.At(580, 475)) &&
           TutorialShotNear(shot.At(780, 550), 220, 40, 40, 12);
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

// The "Hint" button's fill: plain, or lighter under the pointer once it may react.
bool HintButtonPlain(const DemoShot& shot) { return TutorialShotNear(shot.At(930, 180), 60, 61, 90, 8); }
bool HintButtonLit(const DemoShot& shot) { return TutorialShotNear(shot.At(930, 180), 87, 87, 129, 8); }

const char* const kPointerOverHint = "200:move:940,174";

TEST(DemoTutorial, TheSplashAsksForTheCoinAndBlocksWhatItDoesNotName) {
    // One run: the splash just before the pointer goes over "Hint", then with it there.
    const std::vector<DemoShot> shots =
        RunDemoScreenshots("tutorial_shown", {199, 230}, {"--event", kTutorialPlay, "--event", kPointerOverHint});
    const DemoShot& shown = shots[0];
    ASSERT_EQ(shown.width, 1024);
    EXPECT_TRUE(TutorialSplashInShot(shown));
    EXPECT_GT(TutorialShotLight(shown, 612, 438, 712, 458), 40) << "\"Find the coin\" is written beside the coin";
    EXPECT_EQ(TutorialShotLight(shown, 720, 438, 850, 458), 0) << "and nothing further right";

    const DemoShot& blocked = shots[1];
    ASSERT_EQ(blocked.width, 1024);
    EXPECT_TRUE(HintButtonPlain(blocked)) << "\"Hint\" does not light under the pointer while the step shows";
    EXPECT_TRUE(TutorialSplashInShot(blocked));

    const DemoShot skipped = RunDemoScreenshot(
        "tutorial_skipped", 230, {"--event", kTutorialPlay, "--event", "190:click:802,510", "--event", kPointerOverHint});
    ASSERT_EQ(skipped.width, 1024);
    EXPECT_FALSE(TutorialSplashInShot(skipped));
    EXPECT_TRUE(HintButtonLit(skipped)) << "after \"Skip\" it lights under the pointer";
}

// The splash's note without the coin and the arrow, the next step's longer text in it.
bool TutorialHintStepInShot(const DemoShot& shot) {
    return TutorialShotNear(shot.At(700, 500), 70, 45, 30, 12) && TutorialShotLight(shot, 712, 438, 740, 458) > 10 &&
           TutorialShotLight(shot, 556, 438, 606, 458) > 10;
}

TEST(DemoTutorial, AfterTheCoinTheSplashAsksForTheHintButton) {
    const std::vector<std::string> coin = {"--event", kTutorialPlay, "--event", "200:click:784,664"};
    // The next step's message grows open from frame 290; the menu press comes after it has grown:
    // one run shows the wait, the next step, then the menu.
    std::vector<std::string> menu = coin;
    menu.insert(menu.end(), {"--event", "321:click:84,724"});
    const std::vector<DemoShot> shots = RunDemoScreenshots("tutorial_waiting", {270, 320, 350}, menu);
    const DemoShot& waiting = shots[0];
    ASSERT_EQ(waiting.width, 1024);
    EXPECT_TRUE(TutorialShotNear(waiting.At(700, 500), 75, 135, 75, 20)) << "closed by the coin, nothing shown yet";
    EXPECT_TRUE(TutorialShotNear(waiting.At(784, 664), 71, 126, 71, 20)) << "the coin was found";

    const DemoShot& asking = shots[1];
    ASSERT_EQ(asking.width, 1024);
    EXPECT_TRUE(TutorialHintStepInShot(asking)) << "\"Now press the hint button\" 1.5 s after the coin";
    const DemoShot& menuOpen = shots[2];
    ASSERT_EQ(menuOpen.width, 1024);
    EXPECT_TRUE(TutorialMenuInShot(menuOpen)) << "\"Menu\" opens the in-game menu over the step";
    EXPECT_TRUE(TutorialShotNear(menuOpen.At(840, 470), 70, 45, 30, 12)) << "the step's note still shows beside it";

    std::vector<std::string> hint = coin;
    hint.insert(hint.end(), {"--event", "300:click:957,174"});
    const DemoShot closed = RunDemoScreenshot("tutorial_hint", 330, hint);
    ASSERT_EQ(closed.width, 1024);
    EXPECT_FALSE(TutorialHintStepInShot(closed));
    EXPECT_TRUE(TutorialShotNear(closed.At(700, 500), 75, 135, 75, 20)) << "\"Hint\" closed the splash";
}

}  // namespace

// A data author's step that waits for "ET_ACCEPT_LEVEL" in place of its half second: it shows once
// the garden runs, as the timed one does.
TEST(DemoTutorial, AStepWaitingForTheAcceptedLevelShowsInTheRunningGarden) {
    namespace fs = std::filesystem;
    const char* binaryDir = std::getenv("CORVANE_BINARY_DIR");
    ASSERT_NE(binaryDir, nullptr);
    const fs::path copy = fs::path(binaryDir) / "test-home" / ("accept_level_game_" + std::to_string(getpid()));
    fs::remove_all(copy);
    fs::create_directories(copy.parent_path());
    fs::copy(fs::path(binaryDir) / "demo/game", copy, fs::copy_options::recursive);
    const fs::path hints = copy / "data/Maps/garden/Hints/hints.xml";
    std::ostringstream read;
    read << std::ifstream(hints, std::ios::binary).rdbuf();
    std::string text = read.str();
    const std::string timed = "<type_action>ET_TIME</type_action>\n\t\t\t\t\t<param1>0.5</param1>";
    const size_t at = text.find(timed);
    ASSERT_NE(at, std::string::npos);
    text.replace(at, timed.size(), "<type_action>ET_ACCEPT_LEVEL</type_action>");
    std::ofstream(hints, std::ios::binary | std::ios::trunc) << text;
    DemoPlayerData player("tutorial_accept_level", copy.string());
    const std::vector<DemoShot> shots = player.Run("accept_level", {199}, {"--event", kTutorialPlay});
    ASSERT_EQ(shots.size(), 1u);
    ASSERT_EQ(shots[0].width, 1024);
    EXPECT_TRUE(TutorialSplashInShot(shots[0]));
    if (!HasFailure()) fs::remove_all(copy);
}
