// The real program on copies of the demo game changed to use a feature the demo leaves out, each
// answered by the program's own hosts: a movie that blocks the scene keeps the attic's mini window
// open and the in-game menu shut while it plays (and any shown movie takes its close button off); an object whose state flies it to a case button
// that is not open goes to the inventory instead; a sub-game exit to a game that opens in the
// garden's place (not in the mini window), or to another location, switches to that game; the same
// object for a case button that is open flies into the button.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "player/ItemList.h"
#include "player/SaveGameFile.h"
#include "player/SaveLocation.h"
#include "tests/support/DemoAttic.h"
#include "tests/support/DemoGameCopy.h"
#include "tests/support/DemoSavedGame.h"
#include "tests/support/DemoScreenshot.h"

namespace {

std::vector<std::string> HostRunArgs(std::vector<std::string> args, const std::vector<std::string>& presses) {
    const std::vector<std::string> events = DemoEvents(presses);
    args.insert(args.end(), events.begin(), events.end());
    return args;
}

bool HostNear(const unsigned char* p, int r, int g, int b, int tolerance = 16) {
    return std::abs(p[0] - r) <= tolerance && std::abs(p[1] - g) <= tolerance && std::abs(p[2] - b) <= tolerance;
}

// The in-game menu's plum panel (it opens above the mini window).
bool HostMenuPanelAt(const DemoShot& shot) { return HostNear(shot.At(380, 300), 52, 30, 60, 20); }
// The mini window's blue back where its close button stands (716, 166) when the button is there.
bool HostWindowBackAtCloseButton(const DemoShot& shot) { return HostNear(shot.At(716, 166), 60, 70, 110); }

// Attic token 2, "the movie stops", plays the declared movie "attic_reel" for as long as the game
// runs; the copy's movie blocks the scene ("block_scene"). "Play" enters the saved attic; the token
// opens its window (252..752, 134..634) at 190 and the movie runs from about 270: the window's close
// button is gone, Escape at 300 opens no menu, and a press on the planks beside the window at 330
// leaves it open (without the block that press closes it: the window is gone by 400). The program
// started again on the same player data opens the game once more, as blocked.
TEST(DemoHostAnswers, ABlockingMovieKeepsTheMiniWindowOpenAndTheMenuShut) {
    DemoPlayerData player("host_blocking_movie");
    WriteDemoSavedGame(player, "attic");
    const DemoGameCopy game(std::filesystem::path(player.ProfileFolder()).parent_path().parent_path() / "game");
    game.Replace("Data/Scripts/Objects/Tarvex_Movie/attic_reel.xml", "<Scene><life_time>3.2</life_time>",
                 "<Scene><life_time>3.2</life_time><block_scene>1</block_scene>");
    const std::vector<std::string> open = {"70:click:512,322", "190:click:200,584"};
    std::vector<std::string> presses = open;
    presses.insert(presses.end(), {"300:key:27", "330:click:900,450"});
    const std::vector<DemoShot> shots =
        player.Run("blocked", {280, 360, 420}, HostRunArgs(game.GameDirArgs(), presses));
    ASSERT_EQ(shots.size(), 3u);
    for (const DemoShot& shot : shots) ASSERT_EQ(shot.width, 1024);
    EXPECT_FALSE(DemoAtticRoomOnly(shots[0])) << "the window is open";
    EXPECT_TRUE(HostWindowBackAtCloseButton(shots[0])) << "no close button while the movie blocks";
    EXPECT_FALSE(DemoAtticRoomOnly(shots[1])) << "the window stays";
    EXPECT_TRUE(HostWindowBackAtCloseButton(shots[1]));
    EXPECT_FALSE(HostMenuPanelAt(shots[1])) << "the menu stays shut";
    EXPECT_FALSE(DemoAtticRoomOnly(shots[2])) << "a press beside the window does not close it";

    // On the demo itself, where the same movie plays without the block, the window's close button is
    // gone all the same while the movie shows, and the same press closes the window.
    DemoPlayerData unblocked("host_unblocked_movie");
    WriteDemoSavedGame(unblocked, "attic");
    std::vector<std::string> beside = open;
    beside.push_back("330:click:900,450");
    const std::vector<DemoShot> closed = unblocked.Run("unblocked", {280, 420}, HostRunArgs({}, beside));
    ASSERT_EQ(closed.size(), 2u);
    ASSERT_EQ(closed[1].width, 1024);
    EXPECT_FALSE(DemoAtticRoomOnly(closed[0])) << "the window is open";
    EXPECT_TRUE(HostWindowBackAtCloseButton(closed[0])) << "no close button while the movie shows";
    EXPECT_TRUE(DemoAtticRoomOnly(closed[1])) << "the press beside the window closed it";

    const std::vector<DemoShot> again = player.Run("blocked_again", {280}, HostRunArgs(game.GameDirArgs(), open));
    ASSERT_EQ(again.size(), 1u);
    EXPECT_FALSE(DemoAtticRoomOnly(again[0]));
    EXPECT_TRUE(HostWindowBackAtCloseButton(again[0])) << "after the restart too";
}

// The garden's key (its 48 x 48 square at (640, 560)) flies to "case_btn", a case button the copy
// adds to the game screen ("FlyToGUI"), with the button's further layout parameters and the key's
// further state text (after its "FlyToGUI" state's mode). 70 "Play"; 190
// the tutorial's "Skip"; 235 the key; 355 "Menu", 395 "MainMenu"; 595 "Play" again; 815 "Menu",
// 855 "MainMenu". The pictures: before the key is taken, after it, on the second visit.
double HostKeySquareDifference(const DemoShot& a, const DemoShot& b) { return MeanDifference(a, b, {640, 560, 688, 608}); }

std::vector<DemoShot> HostCaseButtonVisits(DemoPlayerData& player, const std::string& buttonParams,
                                           const std::string& keyStates = "") {
    const DemoGameCopy game(std::filesystem::path(player.ProfileFolder()).parent_path().parent_path() / "game");
    game.Replace("data/Maps/garden/Objects/key.xml", "<mode>ToInventory</mode>",
                 "<mode>FlyToGUI</mode><mode_param>case_btn</mode_param>" + keyStates);
    game.Replace("Data/Gui/Hiding/main.xml", "</ctrls>\n</gui>",
                 "<ctrl><class_name>CCaseButton</class_name><type>Button</type><name>case_btn</name>"
                 "<pos x=\"940\" y=\"400\"/><size x=\"40\" y=\"40\"/>"
                 "<sprites><spt>spt_btn_close_0</spt></sprites>" +
                     buttonParams + "</ctrl>\n</ctrls>\n</gui>");
    return player.Run(
        "visits", {189, 350, 795},
        HostRunArgs(game.GameDirArgs(), {"70:click:512,322", "190:click:802,510", "235:click:664,584", "290:move:620,100",
                                         "355:click:84,724", "395:click:512,416", "595:click:512,322", "815:click:84,724",
                                         "855:click:512,416"}));
}

bool HostSavedInventoryHoldsKey(const DemoPlayerData& player) {
    TSaveLocation saved;
    SaveFileStatus status = SaveFileStatus::kFailed;
    EXPECT_TRUE(SaveLoadTSaveLocation(player.ProfileFolder() + "/Player.save", saved, true, status));
    return FindItem(saved.GetLocationState(0).items, "key") != nullptr;
}

// The button stands for no game, so it is never open: the key goes to the inventory. It leaves
// the garden, stays gone on a second visit, and the saved game holds it.
TEST(DemoHostAnswers, AnObjectForAClosedCaseButtonGoesToTheInventory) {
    DemoPlayerData player("host_case_button");
    const std::vector<DemoShot> shots = HostCaseButtonVisits(player, "");
    ASSERT_EQ(shots.size(), 3u);
    for (const DemoShot& shot : shots) ASSERT_EQ(shot.width, 1024);
    EXPECT_GT(HostKeySquareDifference(shots[0], shots[1]), 6.0) << "the key left the garden";
    EXPECT_LT(HostKeySquareDifference(shots[1], shots[2]), 3.0) << "and is still gone on the second visit";
    EXPECT_TRUE(HostSavedInventoryHoldsKey(player)) << "the key is in the saved inventory";
}

// The button stands for the garden's own game ("useful_games" 0) and checks every half second
// whether the garden has something to do for it: it has (a hint), so the button lights up and is
// open when the key is taken. The key flies into the button, not into the inventory, and goes on to
// its next state, which shows no picture: it leaves the garden, stays gone on the second visit, and
// the saved inventory does not hold it.
TEST(DemoHostAnswers, AnObjectForAnOpenCaseButtonFliesIntoIt) {
    DemoPlayerData player("host_open_case_button");
    const std::vector<DemoShot> shots =
        HostCaseButtonVisits(player, "<useful_games>0</useful_games><hint_check_timer>0.5</hint_check_timer>",
                             "</states><states><mode>Wait</mode>");
    ASSERT_EQ(shots.size(), 3u);
    for (const DemoShot& shot : shots) ASSERT_EQ(shot.width, 1024);
    EXPECT_GT(HostKeySquareDifference(shots[0], shots[1]), 6.0) << "the key left the garden";
    EXPECT_GT(HostKeySquareDifference(shots[0], shots[2]), 6.0) << "and is still gone on the second visit";
    EXPECT_FALSE(HostSavedInventoryHoldsKey(player)) << "the key went into the case button";
}

// The copy's garden opens two of its sub-games in its own place: the table's match-3 board (game 2,
// "mini_window" 0) and, from the painting, the second search (game 20, made a "Location").
void HostOwnPlaceExits(const DemoGameCopy& game) {
    game.Replace("data/Maps/garden/main.xml", "<clk_object>table</clk_object><game>2</game><mini_window>1</mini_window>",
                 "<clk_object>table</clk_object><game>2</game><mini_window>0</mini_window>");
    game.Replace("data/Maps/garden/main.xml", "<clk_object>painting</clk_object><game>21</game><mini_window>1</mini_window>",
                 "<clk_object>painting</clk_object><game>20</game><mini_window>0</mini_window>");
    game.Replace("data/Maps/garden/main.xml", "<n>20</n>\n\t\t\t\t\t<game_type>2000</game_type>",
                 "<n>20</n>\n\t\t\t\t\t<game_type>2000</game_type><Location>1</Location>");
}
// The garden's owl (at (408, 190)) has gone: its grass shows.
bool HostOwlGone(const DemoShot& shot) { return HostNear(shot.At(408, 190), 80, 145, 83, 12); }
// The match-3 board's first two balls, each of one of its four colours (the board is filled at
// random).
bool HostBallAt(const DemoShot& shot, int x, int y) {
    const int balls[][3] = {{210, 40, 60}, {60, 120, 230}, {240, 200, 40}, {60, 190, 70}};
    for (const auto& ball : balls)
        if (HostNear(shot.At(x, y), ball[0], ball[1], ball[2], 20)) return true;
    return false;
}
bool HostBoardShown(const DemoShot& shot) { return HostBallAt(shot, 372, 244) && HostBallAt(shot, 428, 244); }
// The second search's acorn and mug.
bool HostSecondSearchShown(const DemoShot& shot) {
    return HostNear(shot.At(204, 305), 196, 128, 52, 20) && HostNear(shot.At(660, 545), 60, 110, 200, 20);
}

// 70 "Play", 190 the tutorial's "Skip", 230 the table (its square at (800, 120)): the board takes the
// garden's place, and the program started again on the same player data goes back to the board.
TEST(DemoHostAnswers, ASubGameExitOpensItsGameInTheGardensPlace) {
    DemoPlayerData player("host_exit_game");
    const DemoGameCopy game(std::filesystem::path(player.ProfileFolder()).parent_path().parent_path() / "game");
    HostOwnPlaceExits(game);
    const std::vector<DemoShot> shots = player.Run(
        "table", {250, 360}, HostRunArgs(game.GameDirArgs(), {"70:click:512,322", "190:click:802,510", "230:click:832,150"}));
    ASSERT_EQ(shots.size(), 2u);
    for (const DemoShot& shot : shots) ASSERT_EQ(shot.width, 1024);
    EXPECT_FALSE(HostBoardShown(shots[0]));
    EXPECT_TRUE(HostBoardShown(shots[1])) << "the board";
    EXPECT_TRUE(HostOwlGone(shots[1])) << "in the garden's place, not in a window over it";
    const std::vector<DemoShot> again = player.Run("table_again", {300}, HostRunArgs(game.GameDirArgs(), {"70:click:512,322"}));
    ASSERT_EQ(again.size(), 1u);
    EXPECT_TRUE(HostBoardShown(again[0])) << "the board is where the player left";
}

// 230 the painting (its square at (180, 96)): the second search, a location of its own, follows.
TEST(DemoHostAnswers, ASubGameExitToAnotherLocationGoesThere) {
    DemoPlayerData player("host_exit_location");
    const DemoGameCopy game(std::filesystem::path(player.ProfileFolder()).parent_path().parent_path() / "game");
    HostOwnPlaceExits(game);
    const std::vector<DemoShot> shots = player.Run(
        "painting", {360}, HostRunArgs(game.GameDirArgs(), {"70:click:512,322", "190:click:802,510", "230:click:212,128"}));
    ASSERT_EQ(shots.size(), 1u);
    ASSERT_EQ(shots[0].width, 1024);
    EXPECT_TRUE(HostSecondSearchShown(shots[0])) << "the second search";
    EXPECT_TRUE(HostOwlGone(shots[0]));
}

}  // namespace
