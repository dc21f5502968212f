// The real program on the demo data, headless: from a first start a player walks through every
// door, the garden's ladder and the rooms' doors, to the vault; the vault's door, with no level
// after it, shows the final comic, whose "OK" goes to the main menu. A second start on the same
// player data comes back to the menu's world where the story ended.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "player/SaveGameFile.h"
#include "player/SaveLocation.h"
#include "tests/support/DemoScreenshot.h"

namespace {

const char* const kWalk[] = {"attic",       "workshop", "library", "cellar",    "tower", "greenhouse",
                             "observatory", "kitchen",  "study",   "boathouse", "vault"};
constexpr int kWalkRooms = sizeof kWalk / sizeof kWalk[0];

// "Play", the tutorial's "Skip", the ladder's rung at (68, 425); then a room's door at (200, 285)
// every kDoorEvery frames from kFirstDoor on; a shot of each room just before its door is clicked.
constexpr int kFirstDoor = 360, kDoorEvery = 150;
constexpr int DoorFrame(int room) { return kFirstDoor + kDoorEvery * room; }

std::string DemoFile(const std::string& file) {
    const char* binaryDir = std::getenv("CORVANE_BINARY_DIR");
    return std::string(binaryDir ? binaryDir : ".") + "/demo/game/" + file;
}

// A part of the back no object, window or interface covers.
constexpr DemoRect kBackPart{150, 20, 600, 360};

TEST(DemoStoryEnd, EveryDoorFromAFirstStartLeadsOnToTheVaultWhoseDoorEndsTheStoryWithTheFinalComic) {
    DemoPlayerData player("story_end");
    std::vector<std::string> presses = {"70:click:512,322", "190:click:802,510", "210:click:68,425"};
    std::vector<int> frames;
    for (int room = 0; room < kWalkRooms; ++room) {
        frames.push_back(DoorFrame(room) - 10);
        presses.push_back(std::to_string(DoorFrame(room)) + ":click:200,285");
    }
    // The comic's page, then its "OK" (412, 680, 200 x 44), then the menu.
    const int comicFrame = DoorFrame(kWalkRooms - 1) + 90;
    presses.push_back(std::to_string(comicFrame + 10) + ":click:512,702");
    frames.push_back(comicFrame);
    frames.push_back(comicFrame + 160);
    const std::vector<DemoShot> shots = player.Run("story_end", frames, DemoEvents(presses));
    ASSERT_EQ(shots.size(), frames.size());
    for (const DemoShot& shot : shots) ASSERT_EQ(shot.width, 1024);

    for (int room = 0; room < kWalkRooms; ++room) {
        const DemoShot back = ReadDemoPicture(DemoFile(std::string("data/Maps/") + kWalk[room] + "/Textures/" +
                                                        kWalk[room] + "_back.png"));
        ASSERT_EQ(back.width, 1024) << kWalk[room];
        EXPECT_LT(MeanDifference(shots[room], back, kBackPart), 2.0) << kWalk[room] << " reached through the doors";
    }
    const DemoShot page = ReadDemoPicture(DemoFile("data/Maps/vault/Textures/final_comic.png"));
    ASSERT_EQ(page.width, 1024);
    EXPECT_LT(MeanDifference(shots[kWalkRooms], page, {40, 60, 984, 560}), 3.0) << "the final comic after the vault";
    EXPECT_GT(MeanDifference(shots[kWalkRooms], page, {300, 600, 724, 640}), 5.0) << "with its closing line";
    const DemoShot menu = ReadDemoPicture(DemoFile("Data/Textures/demo_background.png"));
    ASSERT_EQ(menu.width, 1024);
    EXPECT_GT(MeanDifference(shots[kWalkRooms + 1], page, {40, 60, 984, 560}), 20.0) << "the comic is gone";
    EXPECT_LT(MeanDifference(shots[kWalkRooms + 1], menu, {0, 0, 1024, 60}), 12.0) << "the main menu after the comic";

    // The end is kept: the saved game says the story's last comic was shown.
    TSaveLocation saved;
    SaveFileStatus status = SaveFileStatus::kFailed;
    ASSERT_TRUE(SaveLoadTSaveLocation(player.ProfileFolder() + "/Player.save", saved, true, status));
    EXPECT_TRUE(saved.m_bControlCentreFlag);
    EXPECT_EQ(saved.m_srLevel, "vault");

    // A second start on the same player data: the menu again, and "Play" goes back into the vault,
    // whose door ends the story once more.
    const std::vector<DemoShot> again =
        player.Run("story_end_again", {60, 230, 330},
                   DemoEvents({"70:click:512,322", "240:click:200,285"}));
    ASSERT_EQ(again.size(), 3u);
    EXPECT_LT(MeanDifference(again[0], menu, {0, 0, 1024, 60}), 12.0) << "the main menu on the second start";
    const DemoShot vault = ReadDemoPicture(DemoFile("data/Maps/vault/Textures/vault_back.png"));
    EXPECT_LT(MeanDifference(again[1], vault, kBackPart), 2.0) << "the vault on the second start";
    EXPECT_LT(MeanDifference(again[2], page, {40, 60, 984, 560}), 3.0) << "its door shows the final comic again";
}

}  // namespace
