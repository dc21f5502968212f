// The real program on the demo data, headless, in the garden while the tutorial's first step shows
// (it lets only the coin and its own buttons be used, but the menu's buttons are beyond any step's
// reach): Escape opens the in-game menu and its "Resume" closes it, with the step still waiting; the
// toolbar's "Menu" opens it too, and its "MainMenu" leads back to the main menu.
#include <gtest/gtest.h>

#include <cstdlib>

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

}  // namespace
