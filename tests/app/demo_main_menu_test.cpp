// The real program on the demo data, headless: the branding logos of a first start, skipped by
// clicks, then the main menu with the profile's name; "Play" fades the menu to black; Escape opens the exit dialog and its
// confirming button ends the run in the normal order long before the frame limit, its "Stay" keeps
// the menu; with the options dialog open, Escape closes it first.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/ChildProgram.h"
#include "tests/support/DemoScreenshot.h"

namespace {

template <class Test>
int CountPixels(const DemoShot& shot, int x0, int y0, int x1, int y1, Test test) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (test(shot.At(x, y))) ++n;
    return n;
}

bool NearWhite(const unsigned char* p) { return p[0] > 235 && p[1] > 235 && p[2] > 235; }

TEST(DemoMainMenu, TheFirstLogoShowsBeforeTheMenuWithTheProfilesName) {
    const DemoShot logo = RunDemoScreenshotWithLogos("logo", 60);
    ASSERT_EQ(logo.width, 1024);
    ASSERT_EQ(logo.height, 768);
    // The first logo is red with a golden ring round the middle.
    const unsigned char* field = logo.At(100, 100);
    EXPECT_GT(field[0], 120);
    EXPECT_LT(field[1], 80);
    EXPECT_LT(field[2], 80);
    const unsigned char* ring = logo.At(512 + 170, 384);
    EXPECT_GT(ring[0], 150);
    EXPECT_GT(ring[1], 120);
    EXPECT_LT(ring[2], 100);
    EXPECT_EQ(CountPixels(logo, 24, 20, 244, 60, NearWhite), 0) << "no menu yet";

    // Two logos of about four seconds each; a click fades each out at once, and the menu follows,
    // asking for the player's name: Enter keeps the offered one.
    const DemoShot menu = RunDemoScreenshotWithLogos(
        "menu", 200, {"--event", "40:click:500,500", "--event", "110:click:500,500", "--event", "170:key:13"});
    ASSERT_EQ(menu.width, 1024);
    const unsigned char* sky = menu.At(20, 10);
    EXPECT_GT(sky[2], sky[0]) << "the menu's background: the blue sky";
    EXPECT_GT(CountPixels(menu, 24, 20, 244, 60, NearWhite), 15) << "\"Player\" in the welcome text (the small font)";
}

TEST(DemoMainMenu, PlayFadesTheMenuToBlack) {
    // Clicked at frame 70, the menu is black at frame 121, just before the location scene is made
    // (the location's own test follows the run into it).
    const DemoShot idle = RunDemoScreenshot("play_idle", 121);
    const DemoShot played = RunDemoScreenshot("play_click", 121, {"--event", "70:click:512,322"});
    ASSERT_EQ(idle.width, 1024);
    ASSERT_EQ(played.width, 1024);
    auto dark = [](const unsigned char* p) { return p[0] < 16 && p[1] < 16 && p[2] < 16; };
    EXPECT_LT(CountPixels(idle, 0, 0, 1024, 768, dark), 1024 * 768 / 10);
    EXPECT_GT(CountPixels(played, 0, 0, 1024, 768, dark), 1024 * 768 * 9 / 10) << "the screen after the fade";
}

std::string ReadMenuTestFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(DemoMainMenu, EscapeAndTheExitDialogsButtonEndTheRun) {
    const char* binaryDir = std::getenv("CORVANE_BINARY_DIR");
    ASSERT_NE(binaryDir, nullptr);
    const std::string bin = binaryDir;
    const std::filesystem::path home = ::testing::TempDir() + "demo_menu_exit_" + std::to_string(getpid());
    const std::string program = bin + "/corvane";
    // Enter at frame 5 keeps the offered player name; Escape at frame 70 opens the dialog; its "Leave" button sits at (512, 424). No frame is drawn:
    // the screenshot asked of frame 3000 is never taken, and that fails the run.
    const std::string shot = (home / "shot.png").string();
    const std::vector<std::string> args = {program, "--game-dir", bin + "/demo/game", "--frames", "3000",
                                           "--draw-kept-frames-only", "--screenshot", shot,
                                           "--event", "5:key:13", "--event", "70:key:27", "--event", "100:move:512,424", "--event",
                                           "110:click:512,424", "no_branding"};
    const ChildEnv env = {{"XDG_STATE_HOME", (home / "state").string()},
                          {"XDG_DATA_HOME", (home / "data").string()},
                          {"XDG_RUNTIME_DIR", (home / "run").string()}};
    std::string said;
    const int status = RunChildProgram(args, env, (home / "stderr.txt").string(), [&] {
        std::filesystem::remove_all(home);
        std::filesystem::create_directories(home / "run");
    }, &said);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << "status " << status;
    EXPECT_NE(said.find("before frame 3000 that \"" + shot + "\" keeps"), std::string::npos) << said;
    EXPECT_FALSE(std::filesystem::exists(shot));
    const std::string log = ReadMenuTestFile(home / "state/corvane/engine.log");
    const size_t at = log.find("Run: ");
    ASSERT_NE(at, std::string::npos) << log;
    const int frames = std::atoi(log.c_str() + at + 5);
    EXPECT_GT(frames, 110);
    EXPECT_LT(frames, 200) << "the run ended by the dialog, not by the frame limit";
    EXPECT_NE(log.find("The End."), std::string::npos) << "the run ends in the normal order";
    std::filesystem::remove_all(home);
}

// The exit dialog's frame, the settings dialog's golden music slider, the exit dialog's light
// "Leave" button.
bool MenuDialogFrameAt(const DemoShot& shot) {
    const unsigned char* p = shot.At(400, 330);
    // Its own navy, a little lighter and bluer than the menu frame's (20, 30, 60) under it.
    return std::abs(p[0] - 24) <= 3 && std::abs(p[1] - 36) <= 3 && std::abs(p[2] - 72) <= 3;
}
bool SettingsMusicSliderAt(const DemoShot& shot) {
    const unsigned char* p = shot.At(540, 305);
    return p[0] > 200 && p[1] > 160 && p[2] < 100;
}
bool LeaveButtonAt(const DemoShot& shot) {
    const unsigned char* p = shot.At(512, 424);
    return p[0] > 170 && p[2] > 150;  // light grey; the hovered "Options" swelling below it is golden
}

TEST(DemoMainMenu, EscapeClosesTheOptionsDialogBeforeAskingToLeave) {
    // "Options" at frame 60, Escape at 100 and again at 140.
    const std::vector<DemoShot> shots = RunDemoScreenshots(
        "menu_options_escape", {90, 130, 170},
        {"--event", "60:click:512,406", "--event", "100:key:27", "--event", "140:key:27"});
    for (const DemoShot& shot : shots) ASSERT_EQ(shot.width, 1024);
    EXPECT_TRUE(SettingsMusicSliderAt(shots[0])) << "the settings dialog is open";
    EXPECT_FALSE(SettingsMusicSliderAt(shots[1])) << "the first Escape closed it and opened nothing";
    EXPECT_FALSE(MenuDialogFrameAt(shots[1]));
    EXPECT_FALSE(LeaveButtonAt(shots[1]));
    EXPECT_TRUE(MenuDialogFrameAt(shots[2]) && LeaveButtonAt(shots[2])) << "the second asks to leave";
    EXPECT_FALSE(SettingsMusicSliderAt(shots[2])) << "alone";
}

bool LightLetter(const unsigned char* p) { return p[0] > 200 && p[1] > 200 && p[2] > 170; }
bool GoldLetter(const unsigned char* p) { return p[0] > 220 && p[1] > 190 && p[2] < 150; }

TEST(DemoMainMenu, TheTitlePlateAndThePopupButtonAtTheLowerRightCarryTheirWords) {
    const DemoShot menu = RunDemoScreenshot("menu_plates", 120);
    ASSERT_EQ(menu.width, 1024);
    // The title plate over the buttons (362, 222, 300 x 60) and the popup button (904, 704, 96 x 40).
    EXPECT_GT(CountPixels(menu, 368, 226, 656, 278, GoldLetter), 300) << "the game's title on the plate";
    EXPECT_GT(CountPixels(menu, 908, 708, 996, 740, LightLetter), 25) << "the popup button's caption";
}

TEST(DemoMainMenu, TheExitQuestionIsReadableAndStayKeepsTheMenu) {
    // Escape at frame 70 asks; "Stay" (512, 376) at 120 closes the question; Escape at 160 asks again.
    const std::vector<DemoShot> shots =
        RunDemoScreenshots("menu_exit_stay", {110, 150, 200},
                           {"--event", "70:key:27", "--event", "120:click:512,376", "--event", "160:key:27"});
    for (const DemoShot& shot : shots) ASSERT_EQ(shot.width, 1024);
    // The dialog at (384, 300), 256 x 160: its question in the band above the buttons, in letters a
    // player reads (a line of the small system font lights a few hundred pixels at most).
    EXPECT_TRUE(MenuDialogFrameAt(shots[0]) && LeaveButtonAt(shots[0])) << "Escape asks to leave";
    EXPECT_GT(CountPixels(shots[0], 390, 312, 634, 352, NearWhite), 600) << "the question in readable letters";
    EXPECT_FALSE(MenuDialogFrameAt(shots[1]) || LeaveButtonAt(shots[1])) << "\"Stay\" closed the question";
    EXPECT_TRUE(MenuDialogFrameAt(shots[2]) && LeaveButtonAt(shots[2])) << "the menu goes on: Escape asks again";
}

}  // namespace
