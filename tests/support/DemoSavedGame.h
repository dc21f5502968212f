// A saved game for a demo test that starts in a given level: the demo's first profile ("Player")
// with its profile file, "options.cfg" naming it, and its saved game, written into a test's player
// data by the game's own writers, so "Play" in the menu goes straight into that level instead of
// walking the levels before it. Header-only: the support library stays below the player library.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>

#include "player/ProfileFile.h"
#include "player/SaveGameFile.h"
#include "player/SaveLocation.h"
#include "tests/support/DemoScreenshot.h"

// Writes the player data of the profile folder `folder` (a DemoPlayerData's ProfileFolder(), or the
// same path below another player data folder) so that its next run plays `level` (a level of the
// demo's "Maps.xml"); the record may be filled further by `fill` before it is written. A failed
// write fails the test.
template <typename Fill>
void WriteDemoSavedGameInto(const std::filesystem::path& folder, const std::string& level, Fill&& fill) {
    std::filesystem::create_directories(folder);
    ProfileFileContent profile;
    profile.name = L"Player";
    profile.rank = "Recruit";
    ASSERT_TRUE(WritePlayerFile((folder / "Player.prf").string(), WriteProfileFileBytes(profile)));
    ASSERT_TRUE(WritePlayerFile((folder.parent_path() / "options.cfg").string(), WriteOptionsFileBytes(L"Player")));
    TSaveLocation record;
    record.m_srLevel = level;
    fill(record);
    SaveFileStatus status = SaveFileStatus::kFailed;
    ASSERT_TRUE(SaveLoadTSaveLocation((folder / "Player.save").string(), record, false, status)) << level;
    ASSERT_EQ(status, SaveFileStatus::kDone) << level;
}

template <typename Fill>
void WriteDemoSavedGame(const DemoPlayerData& player, const std::string& level, Fill&& fill) {
    WriteDemoSavedGameInto(player.ProfileFolder(), level, std::forward<Fill>(fill));
}

inline void WriteDemoSavedGame(const DemoPlayerData& player, const std::string& level) {
    WriteDemoSavedGame(player, level, [](TSaveLocation&) {});
}
