// The real program on the demo data, headless: the screenshot of its last frame shows the
// background, the greeting, the main menu's frame and its text controls (the typed title, the
// paragraph's coloured run), and two runs draw the same picture.
#include <gtest/gtest.h>

#include <stb_image.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

struct Picture {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;
    const unsigned char* At(int x, int y) const { return &rgb[(static_cast<size_t>(y) * width + x) * 3]; }
};

// Runs corvane on the demo for a fixed number of frames and loads its screenshot.
Picture RunDemo(const std::string& tag) {
    const std::string bin = std::getenv("CORVANE_BINARY_DIR");
    const std::string home = ::testing::TempDir() + "demo_run_" + tag + "_" + std::to_string(getpid());
    std::filesystem::create_directories(home + "/run");
    const std::string shot = home + "/shot.png";

    const pid_t pid = fork();
    if (pid == 0) {
        setenv("XDG_STATE_HOME", (home + "/state").c_str(), 1);
        setenv("XDG_DATA_HOME", (home + "/data").c_str(), 1);
        setenv("XDG_RUNTIME_DIR", (home + "/run").c_str(), 1);
        const std::string program = bin + "/corvane";
        const std::string demo = bin + "/demo/game";
        execl(program.c_str(), program.c_str(), "--game-dir", demo.c_str(), "--frames", "90", "--screen", "1920x1080",
              "--screenshot", shot.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;

    Picture picture;
    int channels = 0;
    unsigned char* data = stbi_load(shot.c_str(), &picture.width, &picture.height, &channels, 3);
    if (data) {
        picture.rgb.assign(data, data + static_cast<size_t>(picture.width) * picture.height * 3);
        stbi_image_free(data);
    }
    std::filesystem::remove_all(home);
    return picture;
}

TEST(DemoRun, ScreenshotShowsTheBackgroundAndTheGreetingAndRepeats) {
    const Picture first = RunDemo("a");
    ASSERT_EQ(first.width, 1024);  // the design size fits a 1920x1080 desktop as it is
    ASSERT_EQ(first.height, 768);

    const unsigned char* sky = first.At(20, 10);
    EXPECT_GT(sky[2], sky[0]) << "the top of the picture is the blue sky";
    const unsigned char* grass = first.At(300, 740);
    EXPECT_GT(grass[1], grass[0]) << "the bottom is green grass";
    EXPECT_GT(grass[1], grass[2]);

    // The greeting is white text centred near y = 140 over the darker sky: count bright pixels there.
    int bright = 0;
    for (int y = 125; y < 160; ++y)
        for (int x = 300; x < 724; ++x) {
            const unsigned char* p = first.At(x, y);
            if (p[0] > 235 && p[1] > 235 && p[2] > 235) ++bright;
        }
    EXPECT_GT(bright, 200) << "text pixels where the greeting is drawn";
    int bright_elsewhere = 0;
    for (int y = 240; y < 300; ++y)
        for (int x = 300; x < 724; ++x) {
            const unsigned char* p = first.At(x, y);
            if (p[0] > 235 && p[1] > 235 && p[2] > 235) ++bright_elsewhere;
        }
    EXPECT_EQ(bright_elsewhere, 0) << "no text below the lines";

    // The menu's title has typed itself in above the greeting: white ink over the sky.
    int title_ink = 0;
    for (int y = 30; y < 75; ++y)
        for (int x = 262; x < 762; ++x) {
            const unsigned char* p = first.At(x, y);
            if (p[0] > 235 && p[1] > 235 && p[2] > 235) ++title_ink;
        }
    EXPECT_GT(title_ink, 300) << "the typed title's letters";
    // The paragraph at the lower left shows its golden run on the dark panel.
    int golden = 0;
    for (int y = 566; y < 694; ++y)
        for (int x = 28; x < 284; ++x) {
            const unsigned char* p = first.At(x, y);
            if (p[0] > 200 && p[1] > 150 && p[2] < 120) ++golden;
        }
    EXPECT_GT(golden, 40) << "the golden words of the paragraph";

    // The menu frame has faded in: its golden border, and its dark glass over the sky.
    const unsigned char* border = first.At(314, 400);
    EXPECT_GT(border[0], 170);
    EXPECT_GT(border[1], 130);
    EXPECT_LT(border[2], 110);
    const unsigned char* glass = first.At(400, 320);
    const unsigned char* sky_beside = first.At(250, 320);
    EXPECT_LT(glass[0] + glass[1] + glass[2], sky_beside[0] + sky_beside[1] + sky_beside[2] - 100)
        << "the frame darkens what lies behind it";

    const Picture second = RunDemo("b");
    EXPECT_TRUE(first.rgb == second.rgb) << "two runs of the same frames draw the same picture";
}

}  // namespace
