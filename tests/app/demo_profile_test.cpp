// The demo program with player data, headless: a first run makes the default profile and its
// files without a word in the game log and plays the back music audibly (SDL's disk audio driver
// records the mix); a second run reads them; a damaged profile file is named in the game log,
// moved aside and the default profile made again.
#include <gtest/gtest.h>

#include "tests/support/ChildProgram.h"

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::string ReadDemoFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class DemoProfileTest : public ::testing::Test {
protected:
    void SetUp() override {
        home_ = fs::path(::testing::TempDir()) / ("demo_profile_" + std::to_string(getpid()));
        fs::remove_all(home_);
        fs::create_directories(home_ / "run");
    }
    void TearDown() override { fs::remove_all(home_); }

    // The lines the runs so far wrote to the game log that name a player file.
    std::vector<std::string> PlayerFileLogLines() const {
        std::vector<std::string> lines;
        std::istringstream in(ReadDemoFile(home_ / "state" / "corvane" / "LogGame.txt"));
        for (std::string line; std::getline(in, line);)
            if (line.find("/Profiles/") != std::string::npos) lines.push_back(line);
        return lines;
    }
    // One run of 60 frames; answers the lines the run added to the adventure log, each written
    // as ", PROF:n \n" after its time.
    std::string Run() {
        const fs::path advLog = home_ / "state" / "corvane" / "debug_adv.log";
        const size_t before = fs::exists(advLog) ? fs::file_size(advLog) : 0;
        const std::string bin = std::getenv("CORVANE_BINARY_DIR");
        const ChildEnv env = {{"XDG_STATE_HOME", (home_ / "state").string()},
                              {"XDG_DATA_HOME", (home_ / "data").string()},
                              {"XDG_RUNTIME_DIR", (home_ / "run").string()},
                              {"SDL_AUDIODRIVER", "disk"},
                              {"SDL_DISKAUDIOFILE", (home_ / "mix.raw").string()},
                              // about four times real time, not hundreds of megabytes
                              {"SDL_DISKAUDIODELAY", "5"}};
        const int status = RunChildProgram({bin + "/corvane", "--game-dir", bin + "/demo/game", "--frames", "60",
                                            "log_adv", "no_branding"},
                                           env, (home_ / "stderr.txt").string(), {});
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
        return ReadDemoFile(advLog).substr(before);
    }
    fs::path Base() const { return home_ / "data" / "Corvane Demo" / "Demo Works" / "demo_game"; }

    fs::path home_;
};

TEST_F(DemoProfileTest, FirstRunMakesThePlayerSecondReadsItDamageIsMovedAside) {
    const std::string first = Run();
    EXPECT_NE(first.find(", PROF:1 \n"), std::string::npos) << first;
    EXPECT_NE(first.find(", PROF:5 \n"), std::string::npos) << first;
    const fs::path profiles = Base() / "Profiles";
    ASSERT_TRUE(fs::exists(profiles / "options.cfg"));
    ASSERT_TRUE(fs::exists(profiles / "Player" / "Player.prf"));
    EXPECT_EQ(PlayerFileLogLines(), std::vector<std::string>{}) << "a first start's missing files are expected";

    // The back music faded in at the profile's volume: the recorded mix is not silence.
    const std::string mix = ReadDemoFile(home_ / "mix.raw");
    size_t loud = 0;
    for (size_t i = 0; i + 1 < mix.size(); i += 2) {
        const int16_t sample = static_cast<int16_t>(static_cast<uint8_t>(mix[i]) | static_cast<uint8_t>(mix[i + 1]) << 8);
        if (sample > 300 || sample < -300) ++loud;
    }
    EXPECT_GT(loud, 1000u) << "of " << mix.size() / 2 << " samples";

    const std::string second = Run();
    for (const char* line : {", PROF:7 \n", ", PROF:8 \n", ", PROF:9 \n", ", PROF:10 \n", ", PROF:11 \n"})
        EXPECT_NE(second.find(line), std::string::npos) << line << " in " << second;
    EXPECT_EQ(second.find(", PROF:1 \n"), std::string::npos) << "no profile made again: " << second;
    EXPECT_EQ(PlayerFileLogLines(), std::vector<std::string>{});

    std::ofstream(profiles / "Player" / "Player.prf", std::ios::binary | std::ios::trunc) << "damaged";
    const std::string third = Run();
    EXPECT_NE(third.find(", PROF:4 \n"), std::string::npos) << third;
    const std::vector<std::string> damage = PlayerFileLogLines();
    ASSERT_EQ(damage.size(), 2u) << ::testing::PrintToString(damage);
    EXPECT_NE(damage[0].find("/Profiles/Player/Player.prf: cut short or damaged"), std::string::npos) << damage[0];
    EXPECT_NE(damage[1].find("/Profiles/Player: moved to "), std::string::npos) << damage[1];
    ASSERT_TRUE(fs::exists(Base() / "Damaged"));
    int aside = 0;
    for (const auto& entry : fs::directory_iterator(Base() / "Damaged")) {
        ++aside;
        EXPECT_EQ(ReadDemoFile(entry.path() / "Player.prf"), "damaged");
    }
    EXPECT_EQ(aside, 1);
    EXPECT_GT(fs::file_size(profiles / "Player" / "Player.prf"), 80u);
}

}  // namespace
