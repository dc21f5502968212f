// The real program on the demo data, headless: the way back. A player solves a workshop token and
// a library token on the way, walks through the rooms' doors to the vault, opens the global map
// with "World" beside "Menu" and clicks the workshop's place: the workshop comes back as it was
// left, its token still done, and a second token can be played there; its door then leads into the
// library as it was left too. A second start on the same player data goes back into the library,
// and the map opens again. A place whose name no level has stays closed, and the log names it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "player/SaveGameFile.h"
#include "player/SaveLocation.h"
#include "tests/support/DemoAttic.h"
#include "tests/support/DemoSavedGame.h"
#include "tests/support/DemoScreenshot.h"

// The test programs compile many files as one, so this file's helpers keep a namespace of their own.
namespace global_map {
namespace {

namespace fs = std::filesystem;

// "Play" at frame 70; token 1 of the workshop at (120, 584), solved by its two holders (the left
// one, then the right one); the doors at (200, 285): the workshop's into the library, where token 1
// (the labyrinth) is solved by its right arrow, then one every 150 frames through the seven rooms
// after it to the vault; "World" beside "Menu" at (216, 724).
constexpr int kWorkshopDoor = 700, kLibraryToken = 860, kLibraryDone = 1320, kLibraryDoor = 1350;
constexpr int kDoorEvery = 150, kDoorsAfterLibrary = 8;
constexpr int kVaultFrame = kLibraryDoor + kDoorEvery * (kDoorsAfterLibrary - 1) + 140;
constexpr int kWorldClick = kVaultFrame + 20, kMapShown = kWorldClick + 100;
// The workshop's place on the map: its plate's middle.
constexpr int kWorkshopX = 530, kWorkshopY = 650;
constexpr int kPlaceClick = kMapShown + 20, kBackInWorkshop = kPlaceClick + 150;
// Token 2 (the lamps: the middle one, then the left one) once back in the workshop, then its door.
constexpr int kToken2 = kBackInWorkshop + 20, kToken2Done = kToken2 + 450;
constexpr int kDoorAgain = kToken2Done + 20, kLibraryAgain = kDoorAgain + 150;

std::string DemoFile(const std::string& file) {
    const char* binaryDir = std::getenv("CORVANE_BINARY_DIR");
    return std::string(binaryDir ? binaryDir : ".") + "/demo/game/" + file;
}

DemoShot RoomBack(const std::string& room) {
    return ReadDemoPicture(DemoFile("data/Maps/" + room + "/Textures/" + room + "_back.png"));
}

// A part of a room's back no object, window or interface covers.
constexpr DemoRect kBackPart{150, 20, 600, 360};
// A part of the map's parchment away from its places, title and road.
constexpr DemoRect kParchment{300, 130, 700, 230};

bool Near(const unsigned char* p, int r, int g, int b, int tolerance = 24) {
    return std::abs(p[0] - r) <= tolerance && std::abs(p[1] - g) <= tolerance && std::abs(p[2] - b) <= tolerance;
}

// The map: its parchment where the room's back stood, and the workshop's plate in a look of a
// place the player can go to (bronze, or gold under the pointer), not stone grey.
void ExpectMap(const DemoShot& shot, const char* when) {
    SCOPED_TRACE(when);
    ASSERT_EQ(shot.width, 1024);
    const DemoShot map = ReadDemoPicture(DemoFile("Data/Textures/world_map.png"));
    ASSERT_EQ(map.width, 1024) << "the map's picture";
    EXPECT_LT(MeanDifference(shot, map, kParchment), 3.0) << "the map's parchment";
    const unsigned char* plate = shot.At(kWorkshopX - 66, kWorkshopY - 10);
    EXPECT_TRUE(Near(plate, 150, 96, 44) || Near(plate, 214, 164, 40)) << "the workshop's plate open";
    EXPECT_FALSE(Near(plate, 118, 116, 112, 8)) << "not the grey of a place out of reach";
}

std::vector<std::string> WalkToTheVaultAndBack() {
    std::vector<std::string> presses = {"70:click:512,322", "190:click:120,584", "300:click:336,436",
                                        "360:click:456,436"};
    presses.push_back(std::to_string(kWorkshopDoor) + ":click:200,285");
    presses.push_back(std::to_string(kLibraryToken) + ":click:120,584");
    presses.push_back(std::to_string(kLibraryToken + 110) + ":click:504,424");
    for (int door = 0; door < kDoorsAfterLibrary; ++door)
        presses.push_back(std::to_string(kLibraryDoor + kDoorEvery * door) + ":click:200,285");
    presses.push_back(std::to_string(kWorldClick) + ":click:216,724");
    presses.push_back(std::to_string(kPlaceClick) + ":click:" + std::to_string(kWorkshopX) + "," +
                      std::to_string(kWorkshopY));
    presses.push_back(std::to_string(kToken2) + ":click:200,584");
    presses.push_back(std::to_string(kToken2 + 110) + ":click:518,358");
    presses.push_back(std::to_string(kToken2 + 170) + ":click:388,358");
    presses.push_back(std::to_string(kDoorAgain) + ":click:200,285");
    return DemoEvents(presses);
}

TEST(DemoGlobalMap, FromTheVaultTheMapLeadsBackToTheWorkshopAsItWasLeftAndItsDoorToTheLibraryAsLeft) {
    DemoPlayerData player("global_map");
    WriteDemoSavedGame(player, "workshop");
    const std::vector<int> frames = {660, kLibraryDone, kVaultFrame, kMapShown, kBackInWorkshop, kToken2Done, kLibraryAgain};
    const std::vector<DemoShot> shots = player.Run("global_map", frames, WalkToTheVaultAndBack());
    ASSERT_EQ(shots.size(), frames.size());
    for (const DemoShot& shot : shots) ASSERT_EQ(shot.width, 1024);

    const DemoShot workshop = RoomBack("workshop");
    ASSERT_EQ(workshop.width, 1024);
    EXPECT_LT(MeanDifference(shots[0], workshop, kBackPart), 2.0) << "the workshop";
    EXPECT_TRUE(DemoAtticTokenDone(shots[0], 1)) << "token 1 solved before the walk";
    const DemoShot library = RoomBack("library");
    EXPECT_LT(MeanDifference(shots[1], library, kBackPart), 2.0) << "the library on the way";
    EXPECT_TRUE(DemoAtticTokenDone(shots[1], 1)) << "the library's token 1 solved on the way";
    EXPECT_LT(MeanDifference(shots[2], RoomBack("vault"), kBackPart), 2.0) << "the vault through the doors";
    ExpectMap(shots[3], "\"World\" in the vault");
    EXPECT_LT(MeanDifference(shots[4], workshop, kBackPart), 2.0) << "the workshop through the map";
    EXPECT_TRUE(DemoAtticTokenDone(shots[4], 1)) << "token 1 still done after the way back";
    EXPECT_TRUE(DemoAtticTokenWaiting(shots[4], 2)) << "token 2 still to play";
    EXPECT_TRUE(DemoAtticTokenDone(shots[5], 2)) << "token 2 played after the way back";
    EXPECT_TRUE(DemoAtticTokenDone(shots[5], 1));
    EXPECT_LT(MeanDifference(shots[6], library, kBackPart), 2.0) << "the workshop's door again";
    EXPECT_TRUE(DemoAtticTokenDone(shots[6], 1)) << "the library as it was left";
    EXPECT_TRUE(DemoAtticTokenWaiting(shots[6], 2));

    // The saved game is the library's.
    TSaveLocation saved;
    SaveFileStatus status = SaveFileStatus::kFailed;
    ASSERT_TRUE(SaveLoadTSaveLocation(player.ProfileFolder() + "/Player.save", saved, true, status));
    EXPECT_EQ(saved.m_srLevel, "library");

    // A second start: "Play" goes into the library with its token done, "World" opens the map, and
    // the workshop's place leads to the workshop with both of its tokens done.
    const std::vector<DemoShot> again =
        player.Run("global_map_again", {230, 360, 530},
                   DemoEvents({"70:click:512,322", "250:click:216,724",
                               "380:click:" + std::to_string(kWorkshopX) + "," + std::to_string(kWorkshopY)}));
    ASSERT_EQ(again.size(), 3u);
    EXPECT_LT(MeanDifference(again[0], library, kBackPart), 2.0) << "the library on the second start";
    EXPECT_TRUE(DemoAtticTokenDone(again[0], 1));
    ExpectMap(again[1], "\"World\" on the second start");
    EXPECT_LT(MeanDifference(again[2], workshop, kBackPart), 2.0) << "the workshop on the second start";
    EXPECT_TRUE(DemoAtticTokenDone(again[2], 1));
    EXPECT_TRUE(DemoAtticTokenDone(again[2], 2));
}

std::string FileText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A copy of the game whose map names the workshop's place "wrokshop": one log line names the name
// and the places' file, the place stays grey and a click on it changes nothing, and the library's
// place still leads into the library.
TEST(DemoGlobalMap, APlaceNamingNoLevelIsNamedInTheLogAndStaysClosedWhileTheOthersLead) {
    const char* binaryDir = std::getenv("CORVANE_BINARY_DIR");
    ASSERT_NE(binaryDir, nullptr);
    const fs::path demo = fs::path(binaryDir) / "demo/game";
    DemoPlayerData setup("global_map_misnamed_setup");
    const fs::path copy = fs::path(setup.ProfileFolder()).parent_path().parent_path() / "misnamed_game";
    fs::remove_all(copy);
    fs::create_directories(copy);
    fs::copy(demo, copy, fs::copy_options::recursive);
    const fs::path places = copy / "Data/Maps/Global_Map_Locations.xml";
    std::string text = FileText(places);
    const size_t at = text.find("<name>workshop</name>");
    ASSERT_NE(at, std::string::npos);
    text.replace(at, 21, "<name>wrokshop</name>");
    std::ofstream(places, std::ios::binary | std::ios::trunc) << text;

    DemoPlayerData player("global_map_misnamed", copy.string());
    WriteDemoSavedGame(player, "library");
    const std::string workshopPlace = std::to_string(kWorkshopX) + "," + std::to_string(kWorkshopY);
    const std::vector<DemoShot> shots =
        player.Run("global_map_misnamed", {330, 480, 640},
                   DemoEvents({"70:click:512,322", "210:click:216,724", "350:click:" + workshopPlace,
                               "490:click:730,650"}));
    ASSERT_EQ(shots.size(), 3u);
    for (const DemoShot& shot : shots) ASSERT_EQ(shot.width, 1024);
    const DemoShot map = ReadDemoPicture(DemoFile("Data/Textures/world_map.png"));
    EXPECT_LT(MeanDifference(shots[0], map, kParchment), 3.0) << "the map of the copy";
    EXPECT_TRUE(Near(shots[0].At(kWorkshopX - 66, kWorkshopY - 10), 118, 116, 112, 8)) << "the misnamed place grey";
    EXPECT_LT(MeanDifference(shots[1], map, kParchment), 3.0) << "the map stays after a click on it";
    EXPECT_LT(MeanDifference(shots[2], RoomBack("library"), kBackPart), 2.0) << "the library's place leads there";
    int lines = 0;
    std::istringstream log(player.GameLog());
    for (std::string line; std::getline(log, line);)
        lines += line.find("\"wrokshop\"") != std::string::npos &&
                 line.find("Data/Maps/Global_Map_Locations.xml") != std::string::npos;
    EXPECT_EQ(lines, 1) << player.GameLog();
}

}  // namespace
}  // namespace global_map
