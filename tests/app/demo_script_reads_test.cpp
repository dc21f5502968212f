// The real program on a copy of the demo data whose files are dated back as installed game data is:
// the main menu's start reads the resource script that every menu layout names once, and the
// garden's script is read again each time the garden is entered, its resources having been
// released when it was left.
#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/DemoGameCopy.h"
#include "tests/support/DemoScreenshot.h"
#include "tests/support/OpenWatch.h"

namespace {

// Every file of the folder as if installed an hour ago.
void DateBack(const std::filesystem::path& folder) {
    const auto hourAgo = std::filesystem::file_time_type::clock::now() - std::chrono::hours(1);
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        if (entry.is_regular_file()) std::filesystem::last_write_time(entry.path(), hourAgo);
}

// 70 "Play", 190 the tutorial's "Skip", 355 "Menu", 395 "MainMenu", 595 "Play" again: the garden
// is entered twice (shots 189 and 795).
TEST(DemoScriptReads, TheMenuReadsItsScriptOnceAndTheGardenReadsItsOwnOnEachEntry) {
    DemoPlayerData player("script_reads");
    // Beside the player's folders, not among them: the runs copy those, reading every file.
    const DemoGameCopy game(std::filesystem::path(::testing::TempDir()) / ("script_reads_game_" + std::to_string(getpid())));
    DateBack(game.Folder());
    // Opens are counted with their closes, two events a read (OpenWatch).
    OpenWatch menuScript((game.Folder() / "Data/Gui/Authorize/Authorize.res").string(), IN_OPEN | IN_CLOSE_NOWRITE);
    OpenWatch gardenScript((game.Folder() / "data/Maps/garden/main.res").string(), IN_OPEN | IN_CLOSE_NOWRITE);
    ASSERT_TRUE(menuScript.Watching());
    ASSERT_TRUE(gardenScript.Watching());

    const std::vector<DemoShot> menu = player.Run("menu", {30}, game.GameDirArgs());
    ASSERT_EQ(menu[0].width, 1024);
    EXPECT_EQ(menuScript.Events(), 2) << "the menu's layouts name one script, read once";
    EXPECT_EQ(gardenScript.Events(), 0);

    std::vector<std::string> args = game.GameDirArgs();
    for (const std::string& event :
         DemoEvents({"70:click:512,322", "190:click:802,510", "355:click:84,724", "395:click:512,416", "595:click:512,322"}))
        args.push_back(event);
    const std::vector<DemoShot> visits = player.Run("garden", {189, 795}, args);
    ASSERT_EQ(visits[0].width, 1024);
    ASSERT_EQ(visits[1].width, 1024);
    EXPECT_LT(MeanDifference(visits[0], visits[1], {24, 640, 280, 760}), 3.0) << "the garden's buttons both times";
    EXPECT_EQ(gardenScript.Events(), 4) << "read on each entry";
}

}  // namespace
