// The real program on copies of the demo game, where the location answers what the game control
// centre tells it: a game solved in the attic's mini window hands the location that game's start
// requests ("pre_activated_objects"), which the saved game keeps, once.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "player/SaveGameFile.h"
#include "player/SaveLocation.h"
#include "tests/support/DemoAttic.h"
#include "tests/support/DemoGameCopy.h"
#include "tests/support/DemoSavedGame.h"
#include "tests/support/DemoScreenshot.h"

namespace {

std::vector<std::string> AnswerRunArgs(std::vector<std::string> args, const std::vector<std::string>& presses) {
    const std::vector<std::string> events = DemoEvents(presses);
    args.insert(args.end(), events.begin(), events.end());
    return args;
}

std::map<int, std::set<std::string>> SavedActivations(const DemoPlayerData& player) {
    TSaveLocation saved;
    SaveFileStatus status = SaveFileStatus::kFailed;
    EXPECT_TRUE(SaveLoadTSaveLocation(player.ProfileFolder() + "/Player.save", saved, true, status));
    return saved.m_mapNeedActivate;
}

// Attic token 1 (the droids, game 1) asks, in the copy, for the attic's token 3 to be activated
// when the game is played ("pre_activated_objects"). "Play" enters the saved attic at 70; the token
// opens its window at 190 and a click while the droids rest together solves the game at 320. The
// attic is told that game 1 finished and takes the request into the saved game; the program
// started again and the game's token pressed once more leave it as it was.
TEST(DemoLocationAnswers, AGameSolvedInTheMiniWindowHandsItsStartRequestsToTheLocation) {
    DemoPlayerData player("answers_start_requests");
    WriteDemoSavedGame(player, "attic");
    const DemoGameCopy game(std::filesystem::path(player.ProfileFolder()).parent_path().parent_path() / "game");
    game.Replace("data/Maps/attic/main.xml",
                 "<iterated_objects size=\"1\"><object><type>token_1</type><game_n>0</game_n></object></iterated_objects>",
                 "<iterated_objects size=\"1\"><object><type>token_1</type><game_n>0</game_n></object></iterated_objects>"
                 "<pre_activated_objects size=\"1\"><object><type>token_3</type><game_n>0</game_n></object>"
                 "</pre_activated_objects>");
    const std::vector<DemoShot> shots = player.Run(
        "solve", {470}, AnswerRunArgs(game.GameDirArgs(), {"70:click:512,322", "190:click:120,584", "320:click:478,318"}));
    ASSERT_EQ(shots.size(), 1u);
    ASSERT_EQ(shots[0].width, 1024);
    EXPECT_TRUE(DemoAtticRoomOnly(shots[0])) << "the droids' window closed";
    const std::map<int, std::set<std::string>> taken = SavedActivations(player);
    ASSERT_EQ(taken.count(1), 1u) << "the attic took game 1's request";
    EXPECT_EQ(taken.at(1), std::set<std::string>{"token_3"});

    const std::vector<DemoShot> again =
        player.Run("again", {300}, AnswerRunArgs(game.GameDirArgs(), {"70:click:512,322", "190:click:120,584"}));
    ASSERT_EQ(again.size(), 1u);
    EXPECT_EQ(SavedActivations(player), taken) << "kept, and taken once";
}

}  // namespace
