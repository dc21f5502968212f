// The garden, a location, stays open while a game behind one of its exits is still to be played.
// The real program on a copy of the demo game whose chest opens its latch game in the garden's place
// (not in the mini window): its three finds bring no win picture while the chest stands shut; with
// the chest and the openers of the window games standing in the states their games' ends leave them
// in, the same three finds win the garden. On the demo itself the finds made first leave the garden
// open until its window games are played, and the last of them lets it win; a find left when the
// last window game is skipped keeps the garden from winning until that find is made.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/DemoGameCopy.h"
#include "tests/support/DemoGardenWindowGames.h"
#include "tests/support/DemoScreenshot.h"

namespace {

bool OpenExitGolden(const unsigned char* p) { return p[0] > 200 && p[1] > 170 && p[2] < 130; }

bool OpenExitGreen(const unsigned char* p) { return p[1] > p[0] + 20 && p[1] > p[2] + 20; }

// The garden's chest opens game 1 in the garden's place; with `played` the chest and the openers
// of the four window games stand in their second states, the ones their games' ends move them to.
void OpenExitCopy(const DemoGameCopy& game, bool played) {
    game.Replace("data/Maps/garden/main.xml", "<clk_object>chest</clk_object><game>1</game><mini_window>1</mini_window>",
                 "<clk_object>chest</clk_object><game>1</game>");
    if (!played) return;
    for (const std::string name : {"chest", "painting", "flower_bed", "table", "board_stand"})
        game.Replace("data/Maps/garden/Subs/sub0/game0.xml", "<object><name>" + name + "</name><position>",
                     "<object><name>" + name + "</name><current_state>1</current_state><position>");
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
        SCOPED_TRACE(c.chestOpen ? "games played" : "chest shut");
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

// "Play", the three finds, the tutorial's next step skipped at 300, then the window games from 400:
// the last, the flower bed's, is played by frame 2220; the win picture stands from about 2300.
TEST(DemoGardenOpenExit, TheGardenFoundBeforeItsWindowGamesWinsOnceTheyArePlayed) {
    std::vector<std::string> events =
        DemoEvents({"70:click:512,322", "150:click:784,664", "170:click:144,544", "190:click:904,624", "300:click:802,510"});
    const std::vector<std::string> games = DemoGardenWindowGames(400);
    events.insert(events.end(), games.begin(), games.end());
    const std::vector<DemoShot> shots = RunDemoScreenshots("open_window_games", {390, 2050, 2320}, events);
    ASSERT_EQ(shots.size(), 3u);
    for (const DemoShot& shot : shots) ASSERT_EQ(shot.width, 1024);
    EXPECT_TRUE(OpenExitGreen(shots[0].At(420, 340))) << "every find made, the window games unplayed: no win";
    EXPECT_TRUE(OpenExitGreen(shots[1].At(420, 340))) << "the flower bed's game still unplayed: no win";
    EXPECT_TRUE(OpenExitGolden(shots[2].At(420, 340))) << "the win picture once the last game is played";
    EXPECT_TRUE(OpenExitGolden(shots[2].At(500, 400)));
}

// The chest's game played in the garden's place and solved: "Play", the tutorial's "Skip" at 190,
// the chest at (924, 494) at 210, then its three latches at (342, 454), (480, 454) and (618, 454),
// each 48 x 48, as in its window. Its end ends its level; the garden then comes back with the
// chest open, and goes on: the coin at (760, 640), clicked at 1250, is found. Without "return_to_game_n" the game log names the game and its location file, once;
// with "return_to_game_n" 0 the garden comes back in the same way and the log says nothing of it.
TEST(DemoGardenOpenExit, TheChestsGameSolvedInTheGardensPlaceGivesTheGardenBack) {
    const struct {
        const char* tag;
        bool returnKey;
    } cases[] = {{"no_return_key", false}, {"return_key", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tag);
        DemoPlayerData player(std::string("open_exit_solved_") + c.tag);
        const DemoGameCopy game(std::filesystem::path(player.ProfileFolder()).parent_path().parent_path() / "game");
        OpenExitCopy(game, false);
        if (c.returnKey)
            game.Replace("data/Maps/garden/main.xml", "<path>data/Maps/garden/Subs/sub0/game1.xml</path>",
                         "<path>data/Maps/garden/Subs/sub0/game1.xml</path><return_to_game_n>0</return_to_game_n>");
        std::vector<std::string> args = game.GameDirArgs();
        for (const std::string& event : DemoEvents({"70:click:512,322", "190:click:802,510", "210:click:924,494",
                                                    "340:click:342,454", "360:click:480,454", "410:click:618,454",
                                                    "1250:click:784,664"}))
            args.push_back(event);
        const std::vector<DemoShot> shots = player.Run("solved", {200, 330, 1200, 1400}, args);
        ASSERT_EQ(shots.size(), 4u);
        for (const DemoShot& shot : shots) ASSERT_EQ(shot.width, 1024);
        const DemoShot &before = shots[0], &playing = shots[1], &back = shots[2];
        EXPECT_TRUE(OpenExitGreen(before.At(420, 340))) << "the garden before the chest's click";
        EXPECT_FALSE(OpenExitGreen(playing.At(420, 340))) << "the chest's game in the garden's place";
        for (auto [x, y] : {std::pair{420, 340}, std::pair{300, 200}, std::pair{720, 560}})
            EXPECT_TRUE(OpenExitGreen(back.At(x, y))) << "the garden is back at " << x << ", " << y;
        // The chest (900, 470, 48 x 48) stands open once its game has ended.
        int changed = 0;
        for (int x = 905; x < 945; x += 4) {
            const unsigned char *shut = before.At(x, 490), *open = back.At(x, 490);
            changed += std::abs(open[0] - shut[0]) + std::abs(open[1] - shut[1]) + std::abs(open[2] - shut[2]) > 60;
        }
        EXPECT_GE(changed, 3) << "the chest open";
        EXPECT_GT(MeanDifference(back, shots[3], DemoRect{760, 640, 808, 688}), 12.0) << "the coin found afterwards";
        const std::string log = player.GameLog();
        const std::string line = "Game 1 named in ";
        const size_t at = log.find(line);
        if (c.returnKey) {
            EXPECT_EQ(at, std::string::npos) << log;
            continue;
        }
        ASSERT_NE(at, std::string::npos) << log;
        const std::string named = log.substr(at, log.find('\n', at) - at);
        EXPECT_NE(named.find("garden/main.xml"), std::string::npos) << named;
        EXPECT_NE(named.find("\"return_to_game_n\""), std::string::npos) << named;
        EXPECT_EQ(log.find(line, at + 1), std::string::npos) << "named once: " << log;
    }
}

// "Play", the coin and the shell (the feather left), the tutorial's next step skipped, then the
// window games with a match-3 board last, skipped (its skip empties the find list while its window
// closes): at 2400, its window gone, the garden shows no win picture, nor before the feather is
// found at 2700; the win picture stands 200 frames after that find.
TEST(DemoGardenOpenExit, TheGardenWithAFindLeftWinsOnlyAtItsLastFindWhenAMatchThreeGameIsSkippedLast) {
    using G = DemoGardenWindowGame;
    const struct {
        const char* name;
        std::vector<G> order;
    } cases[] = {
        {"the table last", {G::Painting, G::Stand, G::Chest, G::FlowerBed, G::Table}},
        {"the second stand last", {G::Painting, G::Table, G::Chest, G::FlowerBed, G::Stand}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> events =
            DemoEvents({"70:click:512,322", "150:click:784,664", "170:click:144,544", "300:click:802,510"});
        const std::vector<std::string> games = DemoGardenWindowGamesInOrder(400, c.order);
        events.insert(events.end(), games.begin(), games.end());
        for (const std::string& event : DemoEvents({"2700:click:904,624"})) events.push_back(event);
        const std::vector<DemoShot> shots = RunDemoScreenshots("open_last_match3", {2400, 2690, 2900}, events);
        ASSERT_EQ(shots.size(), 3u);
        for (const DemoShot& shot : shots) ASSERT_EQ(shot.width, 1024);
        EXPECT_TRUE(OpenExitGreen(shots[0].At(420, 340))) << "the last window closed, the feather unfound: no win";
        EXPECT_TRUE(OpenExitGreen(shots[1].At(420, 340))) << "the feather still unfound: no win";
        EXPECT_TRUE(OpenExitGolden(shots[2].At(420, 340))) << "the win picture once the feather is found";
        EXPECT_TRUE(OpenExitGolden(shots[2].At(500, 400)));
    }
}

}  // namespace
