#include "tests/support/DemoScreenshot.h"

#include "tests/support/ChildProgram.h"

#include <gtest/gtest.h>
#include <stb_image.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

DemoShot RunDemoScreenshot(const std::string& tag, int frames, const std::vector<std::string>& extraArgs) {
    std::vector<std::string> args = extraArgs;
    args.push_back("no_branding");
    return RunDemoScreenshotWithLogos(tag, frames, args);
}

DemoShot RunDemoScreenshotWithLogos(const std::string& tag, int frames, const std::vector<std::string>& extraArgs) {
    const char* binaryDir = std::getenv("CORVANE_BINARY_DIR");
    if (!binaryDir) {
        ADD_FAILURE() << "CORVANE_BINARY_DIR is not set";
        return {};
    }
    const std::string bin = binaryDir;
    const std::string home = ::testing::TempDir() + "demo_" + tag + "_" + std::to_string(getpid());
    const std::string shot = home + "/shot.png";
    const std::string program = bin + "/corvane";
    std::vector<std::string> args = {program,    "--game-dir", bin + "/demo/game", "--frames", std::to_string(frames),
                                     "--screen", "1920x1080",  "--screenshot",     shot};
    args.insert(args.end(), extraArgs.begin(), extraArgs.end());
    const ChildEnv env = {{"XDG_STATE_HOME", home + "/state"},
                          {"XDG_DATA_HOME", home + "/data"},
                          {"XDG_RUNTIME_DIR", home + "/run"}};
    const int status = RunChildProgram(args, env, home + "/stderr.txt", [&] {
        std::filesystem::remove_all(home);
        std::filesystem::create_directories(home + "/run");
    });
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;

    DemoShot picture;
    int channels = 0;
    if (unsigned char* data = stbi_load(shot.c_str(), &picture.width, &picture.height, &channels, 3)) {
        picture.rgb.assign(data, data + static_cast<size_t>(picture.width) * picture.height * 3);
        stbi_image_free(data);
    }
    std::filesystem::remove_all(home);
    return picture;
}
