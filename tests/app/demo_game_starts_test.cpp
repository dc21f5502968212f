// The real program on copies of the demo game that start the garden's games by number: a button of
// the game screen with the action "StartGame" opens the table's match-3 board in its mini window;
// the projector's game message "GM_STARTGAME" opens a game the garden marks for the mini window
// there, and a plain game in the garden's place; an item waiting in the pickup display "Get_Object"
// when the game switches is put into the inventory and the display closes. Each is seen again after
// the program is started anew on the same player data.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "player/ItemList.h"
#include "player/SaveGameFile.h"
#include "player/SaveLocation.h"
#include "tests/support/DemoGameCopy.h"
#include "tests/support/DemoScreenshot.h"

namespace {

std::vector<std::string> StartsRunArgs(std::vector<std::string> args, const std::vector<std::string>& presses) {
    const std::vector<std::string> events = DemoEvents(presses);
    args.insert(args.end(), events.begin(), events.end());
    return args;
}

bool StartsNear(const unsigned char* p, int r, int g, int b, int tolerance = 16) {
    return std::abs(p[0] - r) <= tolerance && std::abs(p[1] - g) <= tolerance && std::abs(p[2] - b) <= tolerance;
}

// The match-3 board's first two balls, each of one of its four colours (the board is filled at
// random).
bool StartsBallAt(const DemoShot& shot, int x, int y) {
    const int balls[][3] = {{210, 40, 60}, {60, 120, 230}, {240, 200, 40}, {60, 190, 70}};
    for (const auto& ball : balls)
        if (StartsNear(shot.At(x, y), ball[0], ball[1], ball[2], 20)) return true;
    return false;
}
// The board in the garden's mini window (252..752, 134..634): its balls, the frame's light rim and
// the window's blue back below them.
bool StartsBoardInMiniWindow(const DemoShot& shot) {
    return StartsBallAt(shot, 372, 244) && StartsBallAt(shot, 428, 244) && StartsNear(shot.At(265, 400), 240, 220, 160) &&
           StartsNear(shot.At(300, 600), 60, 70, 110);
}
// The garden's staged search in the garden's place: its acorn and its mug.
bool StartsSearchShown(const DemoShot& shot) {
    return StartsNear(shot.At(204, 305), 196, 128, 52, 20) && StartsNear(shot.At(660, 545), 60, 110, 200, 20);
}

// "Play", the tutorial's "Skip" (the garden shows from about frame 200).
const std::vector<std::string> kToGarden = {"70:click:512,322", "190:click:802,510"};
// Started again on the same player data, "Play" goes straight back to the saved game.
const std::vector<std::string> kBackToGarden = {"70:click:512,322"};

std::vector<std::string> Then(std::vector<std::string> first, const std::vector<std::string>& then) {
    first.insert(first.end(), then.begin(), then.end());
    return first;
}

std::filesystem::path StartsCopyFolder(const DemoPlayerData& player) {
    return std::filesystem::path(player.ProfileFolder()).parent_path().parent_path() / "game";
}

// The copy's button "start_board" (40 x 40 at (940, 400)) starts game 2, the table's board, which
// the garden opens in its mini window. Pressed at 230, the board shows in the window by 330; in a
// second run on the same player data, pressed at 150 after "Play".
TEST(DemoGameStarts, ALayoutButtonWithStartGameOpensItsGame) {
    DemoPlayerData player("starts_button");
    const DemoGameCopy game(StartsCopyFolder(player));
    game.Replace("Data/Gui/Hiding/main.xml", "</ctrls>\n</gui>",
                 "<ctrl><class_name>CButton</class_name><type>Button</type><name>start_board</name>"
                 "<pos x=\"940\" y=\"400\"/><size x=\"40\" y=\"40\"/><sprites><spt>spt_btn_close_0</spt></sprites>"
                 "<actions><actions event=\"Click\"><type>StartGame</type><game_n>2</game_n></actions></actions>"
                 "</ctrl>\n</ctrls>\n</gui>");
    const std::vector<DemoShot> first =
        player.Run("button", {220, 330}, StartsRunArgs(game.GameDirArgs(), Then(kToGarden, {"230:click:960,420"})));
    ASSERT_EQ(first.size(), 2u);
    for (const DemoShot& shot : first) ASSERT_EQ(shot.width, 1024);
    EXPECT_FALSE(StartsBoardInMiniWindow(first[0])) << "the garden before the press";
    EXPECT_TRUE(StartsBoardInMiniWindow(first[1])) << "the button opened the board in the mini window";

    const std::vector<DemoShot> again =
        player.Run("button_again", {250}, StartsRunArgs(game.GameDirArgs(), Then(kBackToGarden, {"150:click:960,420"})));
    ASSERT_EQ(again.size(), 1u);
    ASSERT_EQ(again[0].width, 1024);
    EXPECT_TRUE(StartsBoardInMiniWindow(again[0])) << "after a new start";
}

// The copy's projector (48 x 44 at (704, 236)) sends "GM_STARTGAME" with a game number when it is
// clicked (230). Game 2, the table's board, made a plain game in the copy, is one the garden marks
// for its mini window: it opens there, at once or, with "int2" 1, as the zoomed object the frame's
// end starts. Game 20, the staged search, is marked nowhere: it takes the garden's place.
TEST(DemoGameStarts, TheGameMessageStartsItsGameAsTheMainGameStartsASubGame) {
    struct Case {
        const char* tag;
        int game;
        int zoomed;
        bool (*shown)(const DemoShot&);
    };
    for (const Case& c : {Case{"message_window", 2, 0, StartsBoardInMiniWindow},
                          Case{"message_zoomed", 2, 1, StartsBoardInMiniWindow},
                          Case{"message_place", 20, 0, StartsSearchShown}}) {
        SCOPED_TRACE(c.tag);
        DemoPlayerData player(c.tag);
        const DemoGameCopy game(StartsCopyFolder(player));
        // Both of the projector's states send it.
        for (int state = 0; state < 2; ++state)
            game.Replace("data/Maps/garden/Objects/projector.xml", "<msg>GBM_PLAYCUTSCENE</msg><str1>garden_film</str1>",
                         "<msg>GM_STARTGAME</msg><int1>" + std::to_string(c.game) + "</int1><int2>" +
                             std::to_string(c.zoomed) + "</int2>");
        if (c.game == 2)
            game.Replace("data/Maps/garden/main.xml", "<path>data/Maps/garden/Subs/sub0/game2.xml</path>\n\t\t\t\t\t<sub_game>1</sub_game>",
                         "<path>data/Maps/garden/Subs/sub0/game2.xml</path>");
        const std::vector<DemoShot> first =
            player.Run(c.tag, {220, 340}, StartsRunArgs(game.GameDirArgs(), Then(kToGarden, {"230:click:728,258"})));
        ASSERT_EQ(first.size(), 2u);
        for (const DemoShot& shot : first) ASSERT_EQ(shot.width, 1024);
        EXPECT_FALSE(c.shown(first[0])) << "the garden before the click";
        EXPECT_TRUE(c.shown(first[1]));

        // The board's window is left by its close button; the search is where the saved game goes on.
        const std::vector<std::string> back =
            c.game == 2 ? Then(kBackToGarden, {"150:click:728,258"}) : kBackToGarden;
        const std::vector<DemoShot> again = player.Run(std::string(c.tag) + "_again", {260}, StartsRunArgs(game.GameDirArgs(), back));
        ASSERT_EQ(again.size(), 1u);
        ASSERT_EQ(again[0].width, 1024);
        EXPECT_TRUE(c.shown(again[0])) << "after a new start";
    }
}

// The plum panel of the copy's "Get_Object" (320 x 220 at (352, 300)).
bool StartsPickupShown(const DemoShot& shot) { return StartsNear(shot.At(512, 400), 52, 30, 60, 24); }

bool StartsSavedInventoryHolds(const DemoPlayerData& player, const std::string& item) {
    TSaveLocation saved;
    SaveFileStatus status = SaveFileStatus::kFailed;
    if (!SaveLoadTSaveLocation(player.ProfileFolder() + "/Player.save", saved, true, status)) return false;
    return FindItem(saved.GetLocationState(0).items, item) != nullptr;
}

// The copy's projector gives the coin through the pickup display "Get_Object" (shown with
// "show_object_pickup_dialog") and sends "GM_STARTGAME" for game 20, which switches to the staged
// search. The display shows at once (the garden then fades out, and the display with it); once the
// search has come, it is closed and the coin is in the inventory, there too after a new start.
TEST(DemoGameStarts, AnItemWaitingInThePickupDisplayGoesIntoTheInventoryOnAGameSwitch) {
    DemoPlayerData player("starts_pickup");
    const DemoGameCopy game(StartsCopyFolder(player));
    game.Replace("data/Maps/garden/Objects/projector.xml",
                 "<mode>Click</mode><messages><message name=\"ENGINE\"><msg>GBM_PLAYCUTSCENE</msg><str1>garden_film</str1>",
                 "<mode>Click</mode><inventory_add_obj>coin</inventory_add_obj><messages><message name=\"ENGINE\">"
                 "<msg>GM_STARTGAME</msg><int1>20</int1>");
    game.Replace("Data/Gui/Hiding/main.xml", "</ctrls>\n</gui>",
                 "<ctrl><class_name>CXDialog</class_name><type>Dialog</type><name>Get_Object</name>"
                 "<blackout>0</blackout><pos x=\"352\" y=\"300\"/><size x=\"320\" y=\"220\"/><visible>0</visible>"
                 "<enable>0</enable><sprites><spt>spt_menu_panel</spt></sprites></ctrl>\n</ctrls>\n</gui>");
    game.Replace("Data/Game_Param.xml", "</Game_Params>", "<show_object_pickup_dialog>1</show_object_pickup_dialog></Game_Params>");
    const std::vector<DemoShot> first =
        player.Run("pickup", {231, 320}, StartsRunArgs(game.GameDirArgs(), Then(kToGarden, {"230:click:728,258"})));
    ASSERT_EQ(first.size(), 2u);
    for (const DemoShot& shot : first) ASSERT_EQ(shot.width, 1024);
    EXPECT_TRUE(StartsPickupShown(first[0])) << "the coin waits in the display";
    EXPECT_TRUE(StartsSearchShown(first[1])) << "the game switched";
    EXPECT_FALSE(StartsPickupShown(first[1])) << "the display closed with the switch";
    EXPECT_TRUE(StartsSavedInventoryHolds(player, "coin"));

    const std::vector<DemoShot> again = player.Run("pickup_again", {200}, StartsRunArgs(game.GameDirArgs(), kBackToGarden));
    ASSERT_EQ(again.size(), 1u);
    ASSERT_EQ(again[0].width, 1024);
    EXPECT_TRUE(StartsSearchShown(again[0]));
    EXPECT_FALSE(StartsPickupShown(again[0]));
    EXPECT_TRUE(StartsSavedInventoryHolds(player, "coin")) << "after a new start";
}

// The display shows the picture of the object it hands out: the copy's coin names itself as its
// picture object ("window_spt"), and the dialog's "MainImage" text box, 48 x 48 at (136, 40) of the
// display, shows the coin's golden face while the plum panel stays around it.
TEST(DemoGameStarts, ThePickupDisplayShowsThePictureOfTheObjectItHandsOut) {
    DemoPlayerData player("starts_pickup_picture");
    const DemoGameCopy game(StartsCopyFolder(player));
    game.Replace("data/Maps/garden/Objects/projector.xml",
                 "<mode>Click</mode><messages><message name=\"ENGINE\"><msg>GBM_PLAYCUTSCENE</msg><str1>garden_film</str1>"
                 "</message></messages>",
                 "<mode>Click</mode><inventory_add_obj>coin</inventory_add_obj>");
    game.Replace("data/Maps/garden/Objects/coin.xml", "\t<layer>11</layer>\n", "\t<layer>11</layer>\n\t<window_spt>coin</window_spt>\n");
    game.Replace("Data/Gui/Hiding/main.xml", "</ctrls>\n</gui>",
                 "<ctrl><class_name>CXDialog</class_name><type>Dialog</type><name>Get_Object</name>"
                 "<blackout>0</blackout><pos x=\"352\" y=\"300\"/><size x=\"320\" y=\"220\"/><visible>0</visible>"
                 "<enable>0</enable><sprites><spt>spt_menu_panel</spt></sprites>"
                 "<ext_path>Data/Gui/Hiding/GetObject.xml</ext_path></ctrl>\n</ctrls>\n</gui>");
    std::ofstream(game.Folder() / "Data/Gui/Hiding/GetObject.xml")
        << "<gui name=\"Get_Object\">\n  <Resources>Data/Gui/Hiding/main.res</Resources>\n  <pos x=\"0\" y=\"0\"/>\n"
           "  <ctrls>\n"
           "    <ctrl><class_name>CTextBox</class_name><type>Text</type><name>MainBackGround</name><id>2</id>"
           "<pos x=\"20\" y=\"20\"/><size x=\"280\" y=\"180\"/></ctrl>\n"
           "    <ctrl><class_name>CTextBox</class_name><type>Text</type><name>MainImage</name><id>3</id>"
           "<pos x=\"136\" y=\"40\"/><size x=\"48\" y=\"48\"/></ctrl>\n"
           "  </ctrls>\n</gui>\n";
    game.Replace("Data/Game_Param.xml", "</Game_Params>", "<show_object_pickup_dialog>1</show_object_pickup_dialog></Game_Params>");
    const std::vector<DemoShot> shots =
        player.Run("pickup_picture", {240}, StartsRunArgs(game.GameDirArgs(), Then(kToGarden, {"230:click:728,258"})));
    ASSERT_EQ(shots.size(), 1u);
    ASSERT_EQ(shots[0].width, 1024);
    EXPECT_TRUE(StartsPickupShown(shots[0])) << "the display is up";
    const unsigned char* face = shots[0].At(512, 365);
    EXPECT_TRUE(face[0] > 190 && face[1] > 130 && face[2] < 120)
        << "the coin's face in the picture: " << int(face[0]) << "," << int(face[1]) << "," << int(face[2]);
}

}  // namespace
