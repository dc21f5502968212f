// The real program on the demo data, headless, with the pointer moved onto the main menu's popup
// button by a scripted event: the screenshot shows the popup's frame beside the button, and
// without the event it does not.
#include <gtest/gtest.h>

#include <stb_image.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// A decoded screenshot, three bytes per pixel, rows from the top. It stays at width 0 with no
// pixels when the picture can't be loaded, so the tests assert the width before they read a pixel.
struct PopupShot {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;
    // The row offset is widened to size_t before the multiplication. In a picture 1024 wide, (920,
    // 724) is pixel 724 * 1024 + 920 = 742296, so its red byte is at 2226888.
    const unsigned char* At(int x, int y) const { return &rgb[(static_cast<size_t>(y) * width + x) * 3]; }
};

PopupShot RunDemoWithEvents(const std::string& tag, const std::vector<std::string>& events) {
    const std::string bin = std::getenv("CORVANE_BINARY_DIR");
    // The tag keeps the two runs of one test apart, the process id keeps test processes running
    // side by side apart.
    const std::string home = ::testing::TempDir() + "demo_popup_" + tag + "_" + std::to_string(getpid());
    std::filesystem::create_directories(home + "/run");
    const std::string shot = home + "/shot.png";
    const pid_t pid = fork();
    if (pid == 0) {
        setenv("XDG_STATE_HOME", (home + "/state").c_str(), 1);
        setenv("XDG_DATA_HOME", (home + "/data").c_str(), 1);
        setenv("XDG_RUNTIME_DIR", (home + "/run").c_str(), 1);
        const std::string program = bin + "/corvane";
        const std::string demo = bin + "/demo/game";
        std::vector<std::string> args = {program, "--game-dir", demo,   "--frames", "60",
                                         "--screen", "1920x1080", "--screenshot", shot};
        for (const std::string& e : events) args.insert(args.end(), {"--event", e});
        // These pointers go into the strings of `args`, so every event must be appended before
        // this point: a later insert could move the strings.
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(program.c_str(), argv.data());
        // Reached only when execv fails. _exit leaves the child without running the exit handlers
        // copied from the test process, and 127 makes the parent's status check fail.
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    // An EXPECT, since gtest's ASSERT macros can't be used in a function that returns a value.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    PopupShot picture;
    int channels = 0;
    if (unsigned char* data = stbi_load(shot.c_str(), &picture.width, &picture.height, &channels, 3)) {
        picture.rgb.assign(data, data + static_cast<size_t>(picture.width) * picture.height * 3);
        stbi_image_free(data);
    }
    std::filesystem::remove_all(home);
    return picture;
}

// Pixels of the popup's cream paper above the button (the box rises 60 above the pointer).
int CreamPixelsAboveTheButton(const PopupShot& shot) {
    int cream = 0;
    for (int y = 620; y < 700; ++y)
        for (int x = 600; x < 1024; ++x) {
            const unsigned char* p = shot.At(x, y);
            // The upper bound on blue keeps pure white out of the count.
            if (p[0] > 240 && p[1] > 228 && p[2] > 185 && p[2] < 215) ++cream;
        }
    return cream;
}

TEST(DemoPopup, HoveringThePopupButtonShowsThePopupFrameBesideIt) {
    const PopupShot hovered = RunDemoWithEvents("on", {"40:move:950,724"});
    ASSERT_EQ(hovered.width, 1024);
    ASSERT_EQ(hovered.height, 768);
    const unsigned char* button = hovered.At(920, 724);
    EXPECT_GT(button[2], button[0]) << "the dark blue button";
    // With the pointer at y = 724 the box starts near 664, so about 36 of the 80 counted rows can
    // hold paper; 3000 pixels then need some 83 in each.
    EXPECT_GT(CreamPixelsAboveTheButton(hovered), 3000) << "the popup's paper";

    // This run moves the pointer too, at the same frame, so only the place it moves to differs.
    const PopupShot idle = RunDemoWithEvents("off", {"40:move:100,600"});
    ASSERT_EQ(idle.width, 1024);
    EXPECT_LT(CreamPixelsAboveTheButton(idle), 50) << "no popup while the pointer is elsewhere";
}

}  // namespace
