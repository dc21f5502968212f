// The main of every test program: gives the tests a headless, sandboxed environment (no screen, no
// sound card, data and logs under the build folder, one home per test process so that programs run
// side by side never share a log or a profile, and a scratch folder of its own) unless the caller
// set the variables already. The process's own folder is removed when every test passed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

int main(int argc, char** argv) {
    const std::string home = CORVANE_TEST_BINARY_DIR "/test-home/" + std::to_string(getpid());
    const struct {
        const char* name;
        std::string value;
    } defaults[] = {
        {"SDL_VIDEODRIVER", "offscreen"},
        {"SDL_AUDIODRIVER", "dummy"},
        // The software OpenGL renderer rasterises on the drawing thread: test programs running side
        // by side fill the cores already, and its worker threads would only add hand-overs.
        {"LP_NUM_THREADS", "1"},
        {"HOME", home},
        {"XDG_DATA_HOME", home + "/data"},
        {"XDG_STATE_HOME", home + "/state"},
        {"XDG_RUNTIME_DIR", home + "/run"},
        // ::testing::TempDir(): the tests' scratch folders go with the process's own folder, and the
        // program's path lookups never list a crowded system /tmp.
        {"TEST_TMPDIR", home + "/tmp"},
        // Shared by every test process: the software renderer keeps the shaders it compiled there,
        // so the many short runs of the game do not each compile them again.
        {"XDG_CACHE_HOME", CORVANE_TEST_BINARY_DIR "/test-home/cache"},
        {"CORVANE_SOURCE_DIR", CORVANE_TEST_SOURCE_DIR},
        {"CORVANE_BINARY_DIR", CORVANE_TEST_BINARY_DIR},
        {"CORVANE_DEMO_DIR", CORVANE_TEST_BINARY_DIR "/demo/game"},
    };
    for (const auto& entry : defaults) setenv(entry.name, entry.value.c_str(), 0);
    std::error_code ec;
    std::filesystem::create_directories(std::getenv("TEST_TMPDIR"), ec);
    std::filesystem::create_directories(std::getenv("XDG_RUNTIME_DIR"), ec);
    std::filesystem::permissions(std::getenv("XDG_RUNTIME_DIR"), std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::replace, ec);

    ::testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    if (result == 0) std::filesystem::remove_all(home, ec);  // the folder of this process alone
    return result;
}
