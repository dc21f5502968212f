// The real program on the demo data, headless: the main menu's decor shows the sparkle emitter at
// its place, and two runs of the same length give the same picture.
#include <gtest/gtest.h>

#include <stb_image.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

struct MenuShot {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;
    const unsigned char* At(int x, int y) const { return &rgb[(static_cast<size_t>(y) * width + x) * 3]; }
};

MenuShot RunDemoMenu(const std::string& tag) {
    const std::string bin = std::getenv("CORVANE_BINARY_DIR");
    const std::string home = ::testing::TempDir() + "demo_particles_" + tag + "_" + std::to_string(getpid());
    std::filesystem::create_directories(home + "/run");
    const std::string shot = home + "/shot.png";
    const pid_t pid = fork();
    if (pid == 0) {
        setenv("XDG_STATE_HOME", (home + "/state").c_str(), 1);
        setenv("XDG_DATA_HOME", (home + "/data").c_str(), 1);
        setenv("XDG_RUNTIME_DIR", (home + "/run").c_str(), 1);
        const std::string program = bin + "/corvane";
        const std::string demo = bin + "/demo/game";
        std::vector<std::string> args = {program,    "--game-dir", demo, "--frames", "90", "--screen", "1920x1080",
                                         "--screenshot", shot};
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(program.c_str(), argv.data());
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    MenuShot picture;
    int channels = 0;
    if (unsigned char* data = stbi_load(shot.c_str(), &picture.width, &picture.height, &channels, 3)) {
        picture.rgb.assign(data, data + static_cast<size_t>(picture.width) * picture.height * 3);
        stbi_image_free(data);
    }
    std::filesystem::remove_all(home);
    return picture;
}

// Near-white pixels of a 120 x 120 box centred on (cx, cy): the sparkle's stars on the dusk sky.
int SparklePixels(const MenuShot& shot, int cx, int cy) {
    int n = 0;
    for (int y = cy - 60; y < cy + 60; ++y)
        for (int x = cx - 60; x < cx + 60; ++x) {
            const unsigned char* p = shot.At(x, y);
            if (p[0] > 215 && p[1] > 205 && p[2] > 170) ++n;
        }
    return n;
}

TEST(DemoMenuParticles, TheSparkleShinesAtItsPlaceAndTheRunRepeats) {
    const MenuShot first = RunDemoMenu("a");
    ASSERT_EQ(first.width, 1024);
    ASSERT_EQ(first.height, 768);
    EXPECT_GT(SparklePixels(first, 880, 140), 20) << "the sparkle emitter of the upper decor layer";
    EXPECT_LT(SparklePixels(first, 100, 140), 5) << "the same sky without an emitter";

    const MenuShot second = RunDemoMenu("b");
    ASSERT_EQ(second.rgb.size(), first.rgb.size());
    EXPECT_TRUE(second.rgb == first.rgb) << "a run of the same frames draws the same picture";
}

}  // namespace
