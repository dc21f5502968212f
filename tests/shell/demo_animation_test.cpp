// The real program on the demo data, headless: the main menu's decor plays the spinning coin from
// the animation list. Screenshots at two moments show the coin where the decor places it, each in
// one of its frame colours, and different frames at the two moments.
#include <gtest/gtest.h>

#include "tests/support/ChildProgram.h"

#include <stb_image.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// The coin's frame colours as the demo generator paints them, frame 0 first.
constexpr unsigned kCoinFrameColours[8] = {0xFFD700, 0xFF8C00, 0xE03C31, 0xC040C0,
                                           0x3C64F0, 0x20C8C8, 0x50D020, 0xF0F0A0};

// The colour (RGB) at the coin's centre (960, 60) after `frames` frames; -1 when the run failed.
long CoinCentreAfter(int frames) {
    const std::string bin = std::getenv("CORVANE_BINARY_DIR");
    const std::string home = ::testing::TempDir() + "demo_anim_" + std::to_string(frames) + "_" + std::to_string(getpid());
    const std::string shot = home + "/shot.png";
    const std::string program = bin + "/corvane";
    const std::vector<std::string> args = {program,    "--game-dir", bin + "/demo/game", "--frames", std::to_string(frames),
                                           "--screen", "1920x1080",  "--screenshot",     shot,       "no_branding"};
    const ChildEnv env = {{"XDG_STATE_HOME", home + "/state"},
                          {"XDG_DATA_HOME", home + "/data"},
                          {"XDG_RUNTIME_DIR", home + "/run"}};
    const int status = RunChildProgram(args, env, home + "/stderr.txt", [&] {
        std::filesystem::remove_all(home);
        std::filesystem::create_directories(home + "/run");
    });
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    long colour = -1;
    int width = 0, height = 0, channels = 0;
    if (unsigned char* data = stbi_load(shot.c_str(), &width, &height, &channels, 3)) {
        if (width == 1024 && height == 768) {
            const unsigned char* p = data + (static_cast<size_t>(60) * width + 960) * 3;
            colour = (long(p[0]) << 16) | (long(p[1]) << 8) | p[2];
        }
        stbi_image_free(data);
    }
    std::filesystem::remove_all(home);
    return colour;
}

int CoinFrameOf(long colour) {
    for (int i = 0; i < 8; ++i)
        if (colour == long(kCoinFrameColours[i])) return i;
    return -1;
}

TEST(DemoAnimation, TheMainMenuDecorSpinsTheCoin) {
    const long early = CoinCentreAfter(150), later = CoinCentreAfter(165);
    const int earlyFrame = CoinFrameOf(early), laterFrame = CoinFrameOf(later);
    EXPECT_NE(earlyFrame, -1) << std::hex << early;
    EXPECT_NE(laterFrame, -1) << std::hex << later;
    EXPECT_NE(earlyFrame, laterFrame) << "a quarter second later the coin shows another frame";
}

}  // namespace
