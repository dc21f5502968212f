// The real program on the demo data, headless, in cheat mode: on the main menu the key X puts the
// demo's save point (a game in the garden) in place of the player's saved game and marks the point
// with its counter; after the program starts again on the same player data, whose game has moved on
// meanwhile, the key Z (the previous point, which wraps round to the only one) does it again.
// Without cheat mode the keys change nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "player/SaveGameFile.h"
#include "player/SaveLocation.h"
#include "tests/support/DemoSavedGame.h"
#include "tests/support/DemoScreenshot.h"

namespace {

constexpr const char* kSavePointCounter = "demo_point_garden";

// The player's saved game as the program left it.
TSaveLocation SavePointsSavedGame(const DemoPlayerData& player) {
    TSaveLocation record;
    SaveFileStatus status = SaveFileStatus::kFailed;
    EXPECT_TRUE(SaveLoadTSaveLocation(player.ProfileFolder() + "/Player.save", record, true, status));
    EXPECT_EQ(status, SaveFileStatus::kDone);
    return record;
}

// A run of the main menu that presses one key at frame 40.
void SavePointsRun(DemoPlayerData& player, const std::string& tag, const char* key, bool cheats) {
    std::vector<std::string> args = DemoEvents({std::string("40:key:") + key});
    if (cheats) args.push_back("cheats_on");
    player.Run(tag, {80}, args);
}

TEST(DemoSavePoints, TheKeysOfTheMainMenuPutTheSavePointInPlaceOfThePlayersGameInCheatModeOnly) {
    DemoPlayerData player("save_points");
    WriteDemoSavedGame(player, "kitchen");

    SavePointsRun(player, "no_cheats", "88", false);
    TSaveLocation kept = SavePointsSavedGame(player);
    EXPECT_EQ(kept.m_srLevel, "kitchen") << "without cheat mode X does nothing";
    EXPECT_EQ(kept.GetCounter(kSavePointCounter, false), 0);

    SavePointsRun(player, "next", "88", true);
    TSaveLocation applied = SavePointsSavedGame(player);
    EXPECT_EQ(applied.m_srLevel, "garden") << "X put the save point's game in place";
    EXPECT_EQ(applied.GetCounter(kSavePointCounter, false), 1) << "and marked the point";

    // The game moved on; the program starts again on the same player data.
    WriteDemoSavedGame(player, "kitchen");
    SavePointsRun(player, "previous", "90", true);
    TSaveLocation again = SavePointsSavedGame(player);
    EXPECT_EQ(again.m_srLevel, "garden") << "Z wrapped round to the one point";
    EXPECT_EQ(again.GetCounter(kSavePointCounter, false), 1);
}

}  // namespace
