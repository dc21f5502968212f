// The real program on the demo data, headless: the menu buttons' labels show as light ink in the
// middle of each enabled button, and the disabled one's label is grey.
#include <gtest/gtest.h>

#include <stb_image.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// Starts the program in a child process, has it save a screenshot after 120 frames, then counts
// pixels of a given colour range inside fixed rectangles of that picture. RunDemoForButtons
// handles the child process, its temporary home directory and the decoded image, and hands the
// test a plain copy of the pixels. If the image can't be loaded, rgb stays empty, so the size
// assertions have to come before the first use of At, which indexes rgb directly.
struct ButtonShot {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;
    const unsigned char* At(int x, int y) const { return &rgb[(static_cast<size_t>(y) * width + x) * 3]; }
};

ButtonShot RunDemoForButtons() {
    // The variable must be set, because a std::string can't be built from a null pointer.
    const std::string bin = std::getenv("CORVANE_BINARY_DIR");
    const std::string home = ::testing::TempDir() + "demo_buttons_" + std::to_string(getpid());
    std::filesystem::create_directories(home + "/run");
    const std::string shot = home + "/shot.png";
    const pid_t pid = fork();
    if (pid == 0) {
        // Set after the fork, so only the child sees these directories and the test process keeps
        // its own environment.
        setenv("XDG_STATE_HOME", (home + "/state").c_str(), 1);
        setenv("XDG_DATA_HOME", (home + "/data").c_str(), 1);
        setenv("XDG_RUNTIME_DIR", (home + "/run").c_str(), 1);
        const std::string program = bin + "/corvane";
        const std::string demo = bin + "/demo/game";
        execl(program.c_str(), program.c_str(), "--game-dir", demo.c_str(), "--frames", "120", "--screen", "1920x1080",
              "--screenshot", shot.c_str(), static_cast<char*>(nullptr));
        // Reached only when execl fails; _exit skips the exit handlers inherited from the test
        // process, and 127 fails the status check in the parent.
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    ButtonShot picture;
    int channels = 0;
    // The final 3 forces RGB output whatever the file holds; the copy below and At both count on
    // three bytes per pixel.
    unsigned char* data = stbi_load(shot.c_str(), &picture.width, &picture.height, &channels, 3);
    if (data) {
        picture.rgb.assign(data, data + static_cast<size_t>(picture.width) * picture.height * 3);
        stbi_image_free(data);
    }
    std::filesystem::remove_all(home);
    return picture;
}

// Pixels of the rectangle that pass the test.
template <class Test>
int CountInk(const ButtonShot& shot, int x0, int y0, int x1, int y1, Test test) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (test(shot.At(x, y))) ++n;
    return n;
}

TEST(DemoButtons, LabelsShowAsInkInsideTheButtons) {
    const ButtonShot shot = RunDemoForButtons();
    // The picture is 1024 x 768 although the program is given a 1920x1080 screen, so the
    // coordinates below belong to the smaller size.
    ASSERT_EQ(shot.width, 1024);
    ASSERT_EQ(shot.height, 768);
    auto cream = [](const unsigned char* p) { return p[0] > 200 && p[1] > 190 && p[2] > 150; };
    auto grey = [](const unsigned char* p) {
        return p[0] > 120 && std::abs(p[0] - p[1]) < 12 && std::abs(p[1] - p[2]) < 12;
    };
    // The buttons are 160 x 36 at x 432, from y 304 every 42 pixels; the label sits in the middle.
    for (int i = 0; i < 3; ++i) {
        const int top = 304 + 42 * i;
        EXPECT_GT(CountInk(shot, 452, top + 6, 572, top + 30, cream), 25) << "label ink in button " << i;
        EXPECT_EQ(CountInk(shot, 434, top + 4, 446, top + 32, cream), 0) << "no ink at the left end of button " << i;
    }
    // The fourth button starts at 304 + 42 * 3 = 430, so rows 436 to 459 are the same label band,
    // top + 6 up to top + 30, as in the loop.
    EXPECT_EQ(CountInk(shot, 452, 436, 572, 460, cream), 0) << "the disabled button's label is not cream";
    EXPECT_GT(CountInk(shot, 452, 436, 572, 460, grey), 25) << "but grey";
}

}  // namespace
