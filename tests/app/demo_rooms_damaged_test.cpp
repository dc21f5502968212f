// The real program on damaged copies of the demo, headless: in each room of the mini-game sets,
// every token's game file is cut off in its middle and each token is clicked in turn. Each damaged
// file is named in the game log with its reason, the program goes on (the shelf still answers: every
// token's click opens its game, so every file is read) and it ends by itself with status 0.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/app/DemoRoomTokens.h"
#include "tests/support/DemoSavedGame.h"
#include "tests/support/DemoScreenshot.h"

namespace {

namespace fs = std::filesystem;

// Each token gets a click, then a click where the mini window's close button stands (a window that
// opens in spite of the damage, empty, closes by it; a window left open would keep the next token
// from its click, which the test sees as a file not named).
constexpr int kFramesPerToken = 220;

std::string FileText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The log lines that name `file` (its path from the game folder) with `reason`.
int LinesNaming(const std::string& log, const std::string& file, const std::string& reason) {
    int count = 0;
    std::istringstream lines(log);
    for (std::string line; std::getline(lines, line);)
        count += line.find(file) != std::string::npos && line.find(reason) != std::string::npos;
    return count;
}

// The file that holds a token's game: its description, or for the games that keep their groups in
// the behaviour file, that one (the larger of the two).
std::string GameDataFile(const fs::path& game, const std::string& room, int token) {
    const std::string stem = "data/Maps/" + room + "/Subs/sub0/game" + std::to_string(token);
    const std::string description = stem + ".xml", behaviour = stem + "_behavior.xml";
    if (!fs::exists(game / description)) return {};
    if (!fs::exists(game / behaviour)) return description;
    return fs::file_size(game / behaviour) > fs::file_size(game / description) ? behaviour : description;
}

// Every token's game file cut off in its middle: each is named once as broken XML, with the place
// and the parser's reason (what the game then lacks may follow in lines of its own), and the program
// goes on to the next token and ends cleanly.
class DemoRoomsDamaged : public ::testing::TestWithParam<const char*> {};

TEST_P(DemoRoomsDamaged, EachTokensCutOffGameFileIsNamedOnceAndTheRoomGoesOn) {
    const char* binaryDir = std::getenv("CORVANE_BINARY_DIR");
    ASSERT_NE(binaryDir, nullptr);
    const std::string room = GetParam();
    const fs::path demo = fs::path(binaryDir) / "demo/game";
    const std::vector<int> tokens = RoomTokens(demo, room);
    ASSERT_FALSE(tokens.empty()) << "the tokens of " << room;
    DemoPlayerData player("rooms_damaged_" + room);
    WriteDemoSavedGame(player, room);
    const fs::path copy = fs::path(player.ProfileFolder()).parent_path().parent_path() / "damaged_game";
    fs::remove_all(copy);
    fs::copy(demo, copy, fs::copy_options::recursive);
    std::vector<std::string> damaged;
    for (int token : tokens) {
        const std::string file = GameDataFile(copy, room, token);
        if (file.empty()) continue;
        const std::string text = FileText(copy / file);
        std::ofstream(copy / file, std::ios::binary | std::ios::trunc) << text.substr(0, text.size() / 2);
        damaged.push_back(file);
    }
    int frames = 0;
    std::vector<std::string> args = RoomTokenTour(tokens, kFramesPerToken, &frames);
    args.insert(args.begin(), {"--game-dir", copy.string()});
    const std::vector<DemoShot> shots = player.Run("damaged_" + room, {frames - 5}, args);
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_EQ(shots[0].width, 1024) << "the program ran to its last frame";
    const std::string log = player.GameLog();
    for (const std::string& file : damaged)
        EXPECT_EQ(LinesNaming(log, file, "XML error"), 1) << file << " is named once as broken:\n" << log;
    fs::remove_all(copy);
}

INSTANTIATE_TEST_SUITE_P(SetRooms, DemoRoomsDamaged,
                         ::testing::Values("workshop", "library", "cellar", "tower", "greenhouse", "observatory",
                                           "kitchen", "study", "boathouse", "vault"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

}  // namespace
