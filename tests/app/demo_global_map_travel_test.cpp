// The real program on the demo data, headless, under the sanitizers of the test build (a report
// ends the run with a failure status, which fails the run): "World" pressed while a room's mini
// window is open or just closing, Escape on the map, the places not reached and those after a way
// back, and a Start pressed while the main menu shows the "Extra opened" notice.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "player/SaveLocation.h"
#include "tests/support/DemoAttic.h"
#include "tests/support/DemoGameCopy.h"
#include "tests/support/DemoSavedGame.h"
#include "tests/support/DemoScreenshot.h"

// The test programs compile many files as one, so this file's helpers keep a namespace of their own.
namespace global_map_travel {
namespace {

namespace fs = std::filesystem;

std::string FileText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string Click(int frame, int x, int y) {
    return std::to_string(frame) + ":click:" + std::to_string(x) + "," + std::to_string(y);
}

// "Play" in the menu, "World" beside "Menu", a shelf token (n at (40 + 80 n, 584)), a room's door,
// and the mini window's close button.
constexpr int kPlayX = 512, kPlayY = 322, kWorldX = 216, kWorldY = 724;
std::string ClickToken(int frame, int token) { return Click(frame, 40 + 80 * token, 584); }
std::string ClickDoor(int frame) { return Click(frame, 200, 285); }
std::string ClickWindowClose(int frame) { return Click(frame, 716, 166); }

// The places of the map: their plates' middles.
struct Place {
    const char* level;
    int x, y;
};
// Every place in the order of the story.
constexpr Place kPlaces[] = {{"garden", 130, 650},     {"attic", 330, 650},      {"workshop", 530, 650},
                             {"library", 730, 650},    {"cellar", 730, 470},     {"tower", 530, 470},
                             {"greenhouse", 330, 470}, {"observatory", 130, 470}, {"kitchen", 130, 290},
                             {"study", 330, 290},      {"boathouse", 530, 290},  {"vault", 730, 290}};
constexpr Place kGarden = kPlaces[0], kAttic = kPlaces[1], kWorkshop = kPlaces[2], kLibrary = kPlaces[3],
                kVault = kPlaces[11];
std::string ClickPlace(int frame, const Place& place) { return Click(frame, place.x, place.y); }

std::string DemoFile(const std::string& file) {
    const char* binaryDir = std::getenv("CORVANE_BINARY_DIR");
    return std::string(binaryDir ? binaryDir : ".") + "/demo/game/" + file;
}

// A part of a room's back no object, window or interface covers; where a mini window stands.
constexpr DemoRect kBackPart{150, 20, 600, 360};
constexpr DemoRect kWindowPart{300, 200, 700, 400};
// A part of the map's parchment away from its places, title and road; the part of it below the
// tower's and the cellar's plates where the garden's tutorial message stands over the garden.
constexpr DemoRect kParchment{300, 130, 700, 230};
constexpr DemoRect kUnderTheTower{560, 495, 850, 526};

bool Near(const unsigned char* p, int r, int g, int b, int tolerance) {
    return std::abs(p[0] - r) <= tolerance && std::abs(p[1] - g) <= tolerance && std::abs(p[2] - b) <= tolerance;
}

// The garden: green grass at the picture's left edge and its hedge at the upper right; the menu
// has its sky there.
bool Garden(const DemoShot& shot) {
    auto green = [&shot](int x, int y) {
        const unsigned char* p = shot.At(x, y);
        return p[1] > p[0] + 20 && p[1] > p[2] + 20;
    };
    return shot.width == 1024 && green(20, 300) && green(1000, 100);
}

// The room's back fills the part of the picture no window covers.
void ExpectRoom(const DemoShot& shot, const char* room, const char* when) {
    ASSERT_EQ(shot.width, 1024) << when;
    const DemoShot back = DemoRoomBack(room);
    ASSERT_EQ(back.width, 1024) << room;
    EXPECT_LT(MeanDifference(shot, back, kBackPart), 2.0) << when << ": " << room;
}

// The map, each place of `open` in a look the player can go to (bronze, or gold under the
// pointer) and each of `closed` stone grey.
void ExpectMap(const DemoShot& shot, const std::vector<Place>& open, const std::vector<Place>& closed, const char* when) {
    SCOPED_TRACE(when);
    ASSERT_EQ(shot.width, 1024);
    const DemoShot map = ReadDemoPicture(DemoFile("Data/Textures/world_map.png"));
    ASSERT_EQ(map.width, 1024) << "the map's picture";
    EXPECT_LT(MeanDifference(shot, map, kParchment), 3.0) << "the map's parchment";
    for (const Place& place : open) {
        const unsigned char* plate = shot.At(place.x - 66, place.y - 10);
        EXPECT_TRUE(Near(plate, 150, 96, 44, 24) || Near(plate, 214, 164, 40, 24)) << place.level << " open";
    }
    for (const Place& place : closed)
        EXPECT_TRUE(Near(shot.At(place.x - 66, place.y - 10), 118, 116, 112, 8)) << place.level << " grey";
}

// One room's run: a saved game in it, "Play", the presses, the attic's place on the map; then a
// second start.
void TravelFromAWindow(const char* room, const std::vector<std::string>& roomPresses) {
    SCOPED_TRACE(room);
    DemoPlayerData player(std::string("travel_window_") + room);
    WriteDemoSavedGame(player, room);
    std::vector<std::string> presses = {Click(70, kPlayX, kPlayY)};
    presses.insert(presses.end(), roomPresses.begin(), roomPresses.end());
    presses.push_back(ClickPlace(500, kAttic));
    const std::vector<DemoShot> shots = player.Run("travel_window", {290, 480, 660}, DemoEvents(presses));
    ASSERT_EQ(shots.size(), 3u);
    for (const DemoShot& shot : shots) ASSERT_EQ(shot.width, 1024) << "a picture of every frame asked for";
    EXPECT_GT(MeanDifference(shots[0], DemoRoomBack(room), kWindowPart), 10.0) << "the token's window";
    ExpectMap(shots[1], {kGarden, kAttic}, {kVault}, "\"World\"");
    ExpectRoom(shots[2], "attic", "the attic's place");

    const std::vector<DemoShot> again = player.Run("travel_window_again", {230}, DemoEvents({Click(70, kPlayX, kPlayY)}));
    ASSERT_EQ(again.size(), 1u);
    ASSERT_EQ(again[0].width, 1024);
    ExpectRoom(again[0], "attic", "a second start");
}

// "World" pressed while a token's window is open, or while it fades out after its close button:
// the window closes before the room's game goes, the map shows the places up to the room, and one
// of them leads into its room. A second start goes back into that room.
TEST(DemoGlobalMapTravel, WorldWithAMiniWindowOpenOrClosingLeavesTheRoomForTheMap) {
    TravelFromAWindow("workshop", {ClickToken(200, 3), Click(300, kWorldX, kWorldY)});
    TravelFromAWindow("cellar", {ClickToken(200, 1), ClickWindowClose(300), Click(350, kWorldX, kWorldY)});
}

// Escape on the map opened in a room with a saved game in it, then token 1.
void EscapeOnTheMapIn(const char* room) {
    SCOPED_TRACE(room);
    DemoPlayerData player(std::string("travel_escape_") + room);
    WriteDemoSavedGame(player, room);
    const std::vector<DemoShot> shots = player.Run(
        "travel_escape", {380, 520, 700},
        DemoEvents({Click(70, kPlayX, kPlayY), Click(250, kWorldX, kWorldY), "400:key:27", ClickToken(560, 1)}));
    ASSERT_EQ(shots.size(), 3u);
    for (const DemoShot& shot : shots) ASSERT_EQ(shot.width, 1024) << "a picture of every frame asked for";
    ExpectMap(shots[0], {kGarden, kAttic}, {}, "\"World\"");
    ExpectRoom(shots[1], room, "Escape on the map");
    EXPECT_TRUE(DemoAtticTokenWaiting(shots[1], 1)) << "token 1 still to play";
    EXPECT_GT(MeanDifference(shots[2], DemoRoomBack(room), kWindowPart), 10.0) << "token 1's window";
}

// Escape on the map chooses nothing: the room comes back as it was, its tokens playable; so too
// on a map opened in a room reached by a door after a way back.
TEST(DemoGlobalMapTravel, EscapeOnTheMapGoesBackIntoTheRoomAsItWasLeft) {
    EscapeOnTheMapIn("workshop");
    EscapeOnTheMapIn("kitchen");

    DemoPlayerData player("travel_escape_after_a_way_back");
    WriteDemoSavedGame(player, "library");
    const std::vector<DemoShot> shots = player.Run(
        "travel_escape_after", {480, 680, 1020},
        DemoEvents({Click(70, kPlayX, kPlayY), Click(210, kWorldX, kWorldY), ClickPlace(350, kWorkshop),
                    ClickDoor(520), Click(720, kWorldX, kWorldY), "880:key:27"}));
    ASSERT_EQ(shots.size(), 3u);
    for (const DemoShot& shot : shots) ASSERT_EQ(shot.width, 1024) << "a picture of every frame asked for";
    ExpectRoom(shots[0], "workshop", "the workshop's place");
    ExpectRoom(shots[1], "library", "the workshop's door");
    ExpectRoom(shots[2], "library", "Escape on the map opened in the library");
}

// A new player who has reached only the garden: the map shows the garden open and every later
// place grey, and so it stays after Escape, a click on the vault's grey place and Escape again (a
// way back saved the garden as begun, and every place, given game 0 of its room, opened); the
// garden's place still leads into the garden.
TEST(DemoGlobalMapTravel, APlaceNotYetReachedStaysGreyAfterAnyNumberOfWaysBack) {
    DemoPlayerData player("travel_not_reached");
    const std::vector<DemoShot> shots = player.Run(
        "travel_not_reached", {400, 660, 780, 1040, 1220},
        DemoEvents({Click(70, kPlayX, kPlayY), Click(190, 802, 510), Click(300, kWorldX, kWorldY), "420:key:27",
                    Click(560, kWorldX, kWorldY), ClickPlace(680, kVault), "800:key:27", Click(940, kWorldX, kWorldY),
                    ClickPlace(1080, kGarden)}));
    ASSERT_EQ(shots.size(), 5u);
    for (const DemoShot& shot : shots) ASSERT_EQ(shot.width, 1024) << "a picture of every frame asked for";
    const std::vector<Place> later(std::begin(kPlaces) + 1, std::end(kPlaces));
    ExpectMap(shots[0], {kGarden}, later, "the first \"World\"");
    ExpectMap(shots[1], {kGarden}, later, "\"World\" after Escape");
    ExpectMap(shots[2], {kGarden}, later, "a click on the vault's grey place");
    ExpectMap(shots[3], {kGarden}, later, "\"World\" after Escape again");
    EXPECT_TRUE(Garden(shots[4])) << "the garden's place";
}

// After a way back (a saved game in the library, no room left before) the places up to the room
// chosen lead there and the places after it are grey, the library's among them: a click on it
// chooses nothing, Escape goes back into the workshop, whose door leads on into the library. Back
// in the garden, whose tutorial asks for the coin half a second in, "World" shows the map without
// the tutorial's message, the garden alone open. A second start goes back into the garden, and
// its map still shows the later places grey.
TEST(DemoGlobalMapTravel, AfterAWayBackThePlacesAfterTheRoomChosenAreGreyAndItsDoorLeadsOn) {
    DemoPlayerData player("travel_way_back");
    WriteDemoSavedGame(player, "library");
    const std::vector<DemoShot> shots = player.Run(
        "travel_way_back", {340, 480, 640, 800, 960, 1130, 1290, 1460, 1620},
        DemoEvents({Click(70, kPlayX, kPlayY), Click(210, kWorldX, kWorldY), ClickPlace(350, kWorkshop),
                    Click(500, kWorldX, kWorldY), ClickPlace(660, kLibrary), "820:key:27", ClickDoor(980),
                    Click(1150, kWorldX, kWorldY), ClickPlace(1310, kGarden), Click(1480, kWorldX, kWorldY)}));
    ASSERT_EQ(shots.size(), 9u);
    for (const DemoShot& shot : shots) ASSERT_EQ(shot.width, 1024) << "a picture of every frame asked for";
    ExpectMap(shots[0], {kGarden, kAttic, kWorkshop, kLibrary}, {kVault}, "\"World\" in the library");
    ExpectRoom(shots[1], "workshop", "the workshop's place");
    ExpectMap(shots[2], {kGarden, kAttic, kWorkshop}, {kLibrary, kVault}, "\"World\" in the workshop");
    ExpectMap(shots[3], {kGarden, kAttic, kWorkshop}, {kLibrary, kVault}, "a click on the library's grey place");
    ExpectRoom(shots[4], "workshop", "Escape on the map");
    ExpectRoom(shots[5], "library", "the workshop's door");
    ExpectMap(shots[6], {kGarden, kAttic, kWorkshop, kLibrary}, {kVault}, "\"World\" in the library again");
    EXPECT_TRUE(Garden(shots[7])) << "the garden's place";
    ExpectMap(shots[8], {kGarden}, {kAttic, kWorkshop, kLibrary, kVault}, "\"World\" in the garden");
    const DemoShot map = ReadDemoPicture(DemoFile("Data/Textures/world_map.png"));
    EXPECT_LT(MeanDifference(shots[8], map, kUnderTheTower), 3.0) << "no tutorial message over the map";

    TSaveLocation saved;
    SaveFileStatus status = SaveFileStatus::kFailed;
    ASSERT_TRUE(SaveLoadTSaveLocation(player.ProfileFolder() + "/Player.save", saved, true, status));
    EXPECT_EQ(saved.m_srLevel, "garden");

    const std::vector<DemoShot> again = player.Run(
        "travel_way_back_again", {230, 380},
        DemoEvents({Click(70, kPlayX, kPlayY), Click(250, kWorldX, kWorldY)}));
    ASSERT_EQ(again.size(), 2u);
    for (const DemoShot& shot : again) ASSERT_EQ(shot.width, 1024) << "a picture of every frame asked for";
    EXPECT_TRUE(Garden(again[0])) << "a second start";
    ExpectMap(again[1], {kGarden}, {kAttic, kWorkshop, kLibrary, kVault}, "\"World\" on the second start");
}

// An object found in the garden leaves play but lives on until its location goes (its flight to
// the find list may still carry its picture): from the attic to the garden by the map, the coin
// found, and back to the attic by the map, which takes the coin along with the garden's object
// data; the program ends cleanly in the attic and starts there again. The copy's map sends the
// garden's and the attic's places to game 0 of their rooms ("start_game" 0): the garden reached by
// the map is saved as begun in game 0, which opens the attic's place from there.
TEST(DemoGlobalMapTravel, AnObjectFoundBeforeAWayByTheMapGoesWithItsLocation) {
    DemoPlayerData player("travel_found_object");
    const DemoGameCopy game(fs::path(player.ProfileFolder()).parent_path().parent_path() / "game");
    for (const char* place : {"garden", "attic"})
        game.Replace("Data/Maps/Global_Map_Locations.xml",
                     std::string("<name>") + place + "</name>\n      <sub_location>0</sub_location>",
                     std::string("<name>") + place + "</name>\n      <sub_location>0</sub_location><start_game>0</start_game>");
    WriteDemoSavedGame(player, "attic");
    std::vector<std::string> args = game.GameDirArgs();
    for (const std::string& event :
         DemoEvents({Click(70, kPlayX, kPlayY), Click(210, kWorldX, kWorldY), ClickPlace(350, kGarden),
                     Click(540, 784, 664), Click(640, kWorldX, kWorldY), ClickPlace(780, kAttic)}))
        args.push_back(event);
    const std::vector<DemoShot> shots = player.Run("travel_found_object", {520, 600, 960}, args);
    ASSERT_EQ(shots.size(), 3u);
    for (const DemoShot& shot : shots) ASSERT_EQ(shot.width, 1024) << "a picture of every frame asked for";
    EXPECT_TRUE(Garden(shots[0])) << "the garden's place";
    EXPECT_GT(MeanDifference(shots[0], shots[1], {764, 644, 804, 684}), 10.0) << "the coin found";
    ExpectRoom(shots[2], "attic", "the attic's place");
    std::vector<std::string> again = game.GameDirArgs();
    for (const std::string& event : DemoEvents({Click(70, kPlayX, kPlayY)})) again.push_back(event);
    const std::vector<DemoShot> second = player.Run("travel_found_object_again", {230}, again);
    ASSERT_EQ(second.size(), 1u);
    ASSERT_EQ(second[0].width, 1024);
    ExpectRoom(second[0], "attic", "a second start");
}

// A copy of the game whose workshop has a resident game (number 999, the game that runs beside
// the location's games for as long as the location is played): a way by the map to the attic
// leaves it behind with the workshop, and the attic plays on.
TEST(DemoGlobalMapTravel, AResidentGameStaysWithItsLocationOnAWayByTheMap) {
    const char* binaryDir = std::getenv("CORVANE_BINARY_DIR");
    ASSERT_NE(binaryDir, nullptr);
    DemoPlayerData setup("travel_resident_setup");
    const fs::path copy = fs::path(setup.ProfileFolder()).parent_path().parent_path() / "resident_game";
    fs::remove_all(copy);
    fs::create_directories(copy);
    fs::copy(fs::path(binaryDir) / "demo/game", copy, fs::copy_options::recursive);
    const fs::path workshop = copy / "data/Maps/workshop/main.xml";
    std::string text = FileText(workshop);
    const std::string games = "<Games size=\"9\">";
    const size_t at = text.find(games);
    ASSERT_NE(at, std::string::npos);
    text.replace(at, games.size(),
                 "<Games size=\"10\">\n\t\t\t\t<Game>\n\t\t\t\t\t<n>999</n>\n\t\t\t\t\t<game_type>328</game_type>\n"
                 "\t\t\t\t\t<path>data/Maps/workshop/Subs/sub0/game1.xml</path>\n"
                 "\t\t\t\t\t<path_behavior>data/Maps/workshop/Subs/sub0/game1_behavior.xml</path_behavior>\n"
                 "\t\t\t\t</Game>");
    std::ofstream(workshop, std::ios::binary | std::ios::trunc) << text;

    DemoPlayerData player("travel_resident", copy.string());
    WriteDemoSavedGame(player, "workshop");
    const std::vector<DemoShot> shots = player.Run(
        "travel_resident", {200, 500, 660},
        DemoEvents({Click(70, kPlayX, kPlayY), Click(210, kWorldX, kWorldY), ClickPlace(350, kAttic),
                    ClickToken(520, 1)}));
    ASSERT_EQ(shots.size(), 3u);
    for (const DemoShot& shot : shots) ASSERT_EQ(shot.width, 1024) << "a picture of every frame asked for";
    ExpectRoom(shots[0], "workshop", "the workshop with its resident game");
    ExpectRoom(shots[1], "attic", "the attic's place");
    EXPECT_GT(MeanDifference(shots[2], DemoRoomBack("attic"), kWindowPart), 10.0) << "the attic's token 1 opens its window";
}

// A run that stopped after the garden opened the dusk wallpaper left its notice pending: the next
// start's menu shows "Extra opened" with its picture and the line that a click closes it. The
// first click on "Start" closes the notice and starts nothing; the next one goes into the garden.
TEST(DemoGlobalMapTravel, TheExtraOpenedNoticeTakesTheFirstClickAndSaysSo) {
    DemoPlayerData player("travel_extra_notice");
    WriteDemoSavedGame(player, "garden", [](TSaveLocation& record) {
        record.m_vecExtras = {"<Group type=\"ET_WALLPAPERS\" enabled=\"1\"><element id=\"1\" enabled=\"1\"/>"
                              "<element id=\"2\" enabled=\"1\"/><pending_opening_ids ids=\"2\"/></Group>"};
    });
    const std::vector<DemoShot> shots =
        player.Run("travel_extra_notice", {60, 140, 300, 420},
                   DemoEvents({Click(70, kPlayX, kPlayY), Click(150, kPlayX, kPlayY)}));
    ASSERT_EQ(shots.size(), 4u);
    for (const DemoShot& shot : shots) ASSERT_EQ(shot.width, 1024) << "a picture of every frame asked for";
    // The notice's plate (300 x 120 from (362, 96)): its golden edge, its small dusk picture, and
    // light letters on its dark plate under the wallpaper's name.
    auto notice = [](const DemoShot& shot) {
        return Near(shot.At(364, 150), 214, 170, 70, 45) && Near(shot.At(380, 130), 235, 150, 60, 40);
    };
    auto closeLine = [](const DemoShot& shot) {
        int light = 0;
        for (int y = 186; y < 202; ++y)
            for (int x = 488; x < 610; ++x) light += shot.At(x, y)[0] > 180 && shot.At(x, y)[2] > 180;
        return light > 40;
    };
    EXPECT_TRUE(notice(shots[0])) << "the notice on the menu";
    EXPECT_TRUE(closeLine(shots[0])) << "the notice says a click closes it";
    EXPECT_FALSE(notice(shots[1])) << "the first click closed it";
    EXPECT_FALSE(closeLine(shots[1]));
    EXPECT_FALSE(Garden(shots[1])) << "and started nothing";
    EXPECT_TRUE(Garden(shots[3])) << "the second click on \"Start\" went into the garden";
}

}  // namespace
}  // namespace global_map_travel
