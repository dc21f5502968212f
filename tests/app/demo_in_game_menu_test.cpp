// The real program on the demo data, headless, in the garden while the tutorial's first step shows
// (it lets only the coin and its own buttons be used, but the menu's buttons are beyond any step's
// reach): Escape opens the in-game menu and its "Resume" closes it, with the step still waiting; the
// toolbar's "Menu" opens it too, and its "MainMenu" leads back to the main menu. The window losing
// and regaining the focus under the open menu leaves the garden paused and silent until "Resume".
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "tests/support/DemoScreenshot.h"

namespace {

// The menu panel's plum fill, in its upper left inside the rim.
bool MenuPanelAt(const DemoShot& shot) {
    const unsigned char* p = shot.At(380, 300);
    return std::abs(p[0] - 52) <= 20 && std::abs(p[1] - 30) <= 20 && std::abs(p[2] - 60) <= 20;
}

// The tutorial splash's dark brown note, right of the menu.
bool StepNoteAt(const DemoShot& shot) {
    const unsigned char* p = shot.At(800, 470);
    return std::abs(p[0] - 70) <= 12 && std::abs(p[1] - 45) <= 12 && std::abs(p[2] - 30) <= 12;
}

TEST(DemoInGameMenu, EscapeOpensTheMenuAndResumeClosesIt) {
    const std::vector<std::string> play = {"--event", "70:click:512,322", "--event", "200:key:27"};
    // "Resume" is pressed after frame 230: one run shows the open menu and then the closed one.
    std::vector<std::string> resumed = play;
    resumed.insert(resumed.end(), {"--event", "240:click:512,346"});
    const std::vector<DemoShot> shots = RunDemoScreenshots("menu_escape", {230, 270}, resumed);
    const DemoShot& opened = shots[0];
    ASSERT_EQ(opened.width, 1024);
    EXPECT_TRUE(MenuPanelAt(opened)) << "the menu is up after Escape";
    EXPECT_TRUE(StepNoteAt(opened)) << "over the tutorial's step";
    const DemoShot& closed = shots[1];
    ASSERT_EQ(closed.width, 1024);
    EXPECT_FALSE(MenuPanelAt(closed)) << "\"Resume\" closed it";
    const unsigned char* p = closed.At(380, 300);
    EXPECT_GT(p[1], p[0] + 30) << "the garden's green shows again";
    EXPECT_TRUE(StepNoteAt(closed)) << "the step still waits for the coin";
}

TEST(DemoInGameMenu, TheMenuButtonThenMainMenuReturnToTheMainMenu) {
    const std::vector<std::string> events = {"--event", "70:click:512,322", "--event", "200:click:84,724", "--event",
                                             "240:click:512,416"};
    // "Main menu" is pressed after frame 230: one run shows the open menu and then the main menu.
    const std::vector<DemoShot> shots = RunDemoScreenshots("menu_button", {230, 420}, events);
    const DemoShot& opened = shots[0];
    ASSERT_EQ(opened.width, 1024);
    EXPECT_TRUE(MenuPanelAt(opened)) << "\"Menu\" opened the menu";
    const DemoShot& back = shots[1];
    ASSERT_EQ(back.width, 1024);
    const unsigned char* sky = back.At(20, 10);
    EXPECT_GT(sky[2], sky[0] + 20) << "the main menu's blue sky: " << int(sky[0]) << ", " << int(sky[2]);
    EXPECT_FALSE(MenuPanelAt(back));
}

// The balloon bobbing over the garden and the tiles changing colour beside it: they stand still
// only while the game's clock does.
constexpr DemoRect kGardenMotion{500, 100, 780, 260};

// The loudest sample of the mix's last tenth of a second (16-bit stereo at 44100 Hz).
int TailPeak(const std::vector<int16_t>& mix) {
    const size_t tail = 2 * 4410;
    int peak = 0;
    for (size_t i = mix.size() > tail ? mix.size() - tail : 0; i < mix.size(); ++i)
        peak = std::max(peak, std::abs(static_cast<int>(mix[i])));
    return peak;
}

TEST(DemoInGameMenu, FocusRegainedUnderTheMenuLeavesTheGamePausedUntilResume) {
    // Escape at 200 opens the menu (the clock and the sounds stop); the window loses the focus at
    // 220 and gets it back at 230, and the run ends under the menu.
    const std::vector<std::string> events = DemoEvents({"70:click:512,322", "200:key:27", "220:focus-out", "230:focus-in"});
    std::vector<int16_t> mix;
    const std::vector<DemoShot> paused = RunDemoScreenshotsHearing("menu_focus", {260, 330}, events, &mix);
    ASSERT_EQ(paused.size(), 2u);
    ASSERT_EQ(paused[1].width, 1024);
    EXPECT_TRUE(MenuPanelAt(paused[1])) << "the menu stays up";
    EXPECT_EQ(MeanDifference(paused[0], paused[1], kGardenMotion), 0.0) << "the garden stands still under the menu";
    ASSERT_GT(mix.size(), 44100u);
    EXPECT_LT(TailPeak(mix), 64) << "the garden's sounds stay paused";

    // "Resume" at 340 starts the clock again.
    std::vector<std::string> resumed = events;
    resumed.insert(resumed.end(), {"--event", "340:click:512,346"});
    const std::vector<DemoShot> running = RunDemoScreenshots("menu_focus_resumed", {380, 440}, resumed);
    ASSERT_EQ(running.size(), 2u);
    EXPECT_FALSE(MenuPanelAt(running[1]));
    EXPECT_GT(MeanDifference(running[0], running[1], kGardenMotion), 0.5) << "the garden moves again";
}

}  // namespace
