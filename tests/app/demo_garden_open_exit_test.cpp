// The real program on a copy of the demo game whose chest opens its latch game in the garden's place
// (not in the mini window): the chest is then an exit of the garden to a game of its sub-location,
// and the garden, a location, stays open while that game is still to be played. Its three finds
// bring no win picture while the chest stands shut; with the chest standing open, as the latch
// game's end leaves it, the same three finds win the garden.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/DemoGameCopy.h"
#include "tests/support/DemoScreenshot.h"

namespace {

bool OpenExitGolden(const unsigned char* p) { return p[0] > 200 && p[1] > 170 && p[2] < 130; }

bool OpenExitGreen(const unsigned char* p) { return p[1] > p[0] + 20 && p[1] > p[2] + 20; }

// The garden's chest opens game 1 in the garden's place; with `chestOpen` the chest stands in its
// second state, the one the latch game's end moves it to.
void OpenExitCopy(const DemoGameCopy& game, bool chestOpen) {
    game.Replace("data/Maps/garden/main.xml", "<clk_object>chest</clk_object><game>1</game><mini_window>1</mini_window>",
                 "<clk_object>chest</clk_object><game>1</game>");
    if (chestOpen)
        game.Replace("data/Maps/garden/Subs/sub0/game0.xml",
                     "<object><name>chest</name><position><x>900</x><y>470</y></position>",
                     "<object><name>chest</name><current_state>1</current_state><position><x>900</x><y>470</y></position>");
}

// "Play" in the menu, then the coin at (760, 640), the shell at (120, 520) and the feather at (880,
// 600), each 48 x 48: the garden's whole find list. The win picture (256 x 128 from (384, 320))
// would show at frame 340, as it does in the demo.
std::vector<std::string> FindEverything(const DemoGameCopy& game) {
    std::vector<std::string> args = game.GameDirArgs();
    for (const std::string& event :
         DemoEvents({"70:click:512,322", "150:click:784,664", "170:click:144,544", "190:click:904,624"}))
        args.push_back(event);
    return args;
}

TEST(DemoGardenOpenExit, TheGardenStaysOpenWhileTheGameBehindItsChestIsUnplayed) {
    const struct {
        bool chestOpen;
        bool won;
    } cases[] = {{false, false}, {true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chestOpen ? "chest open" : "chest shut");
        DemoPlayerData player(c.chestOpen ? "open_exit_played" : "open_exit_unplayed");
        const DemoGameCopy game(std::filesystem::path(player.ProfileFolder()).parent_path().parent_path() / "game");
        OpenExitCopy(game, c.chestOpen);
        const std::vector<DemoShot> shots = player.Run("open_exit", {340}, FindEverything(game));
        ASSERT_EQ(shots.size(), 1u);
        const DemoShot& shot = shots[0];
        ASSERT_EQ(shot.width, 1024);
        EXPECT_EQ(OpenExitGolden(shot.At(420, 340)), c.won) << "the win picture";
        EXPECT_EQ(OpenExitGolden(shot.At(500, 400)), c.won);
        if (!c.won) EXPECT_TRUE(OpenExitGreen(shot.At(420, 340))) << "the garden shows where the win picture would";
    }
}

}  // namespace
