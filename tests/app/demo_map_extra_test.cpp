// The chapter map's "extra here" marker, seen in the real program on a changed copy of the demo.
// The copy's map layout has the two highlight boxes, "CB_HideHint" and "CB_HideExtra"; both map
// games carry a red marker picture under "extra_available". Game 20 of the garden's sub-location
// has the signpost in its scene, a sub-game entry by which the signpost leads to the garden's game
// (0), and the signpost's state is an active one: the garden has something left to do. The chest's
// game (1) counts as reached with the garden ("swap_player_game" 0) and has nothing left.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/DemoGameCopy.h"
#include "tests/support/DemoScreenshot.h"

// The test programs compile many files as one, so this file's helpers keep a namespace of their own.
namespace map_extra {
namespace {

// Screen places (the map at (112, 84)): the garden's game 232,244-392,364 and the chest's
// 572,244-732,364; the marker's 24 x 24 picture 126, 84 into either; "CB_HideExtra" 152,164-176,188.
struct MapExtraPoint {
    int x, y;
};
constexpr MapExtraPoint kGardenMarker{370, 340};
constexpr MapExtraPoint kChestMarker{710, 340};
constexpr MapExtraPoint kBesideGardenMarker{345, 340};
constexpr MapExtraPoint kExtraBox{164, 176};
// Places on the games' pictures away from their labels and markers.
constexpr MapExtraPoint kGardenPicture{300, 340};
constexpr MapExtraPoint kChestPicture{690, 340};

const std::string kPlay = "70:click:512,322";
const std::string kSkipTutorial = "190:click:802,510";
// "Map" in the right menu and the map's "OK", each after its frame number.
const std::string kMap = ":click:958,294";
const std::string kOk = ":click:512,637";

bool MapExtraNear(const unsigned char* px, int r, int g, int b, int tolerance = 30) {
    return std::abs(px[0] - r) <= tolerance && std::abs(px[1] - g) <= tolerance && std::abs(px[2] - b) <= tolerance;
}

// The marker's red (a piece of the compass picture).
bool MarkerAt(const DemoShot& shot, MapExtraPoint p) { return MapExtraNear(shot.At(p.x, p.y), 200, 60, 60); }

// The yellow mark in the middle of a ticked box (the forms' check box pictures).
int TickPixels(const DemoShot& shot, MapExtraPoint box) {
    int count = 0;
    for (int y = box.y - 8; y < box.y + 8; ++y)
        for (int x = box.x - 8; x < box.x + 8; ++x) count += MapExtraNear(shot.At(x, y), 240, 200, 80, 20) ? 1 : 0;
    return count;
}

// The copy's map file, its marker picture and the layout's boxes.
void AddMarkersAndBoxes(const DemoGameCopy& game, const std::string& markerSprite) {
    const std::string map = "Data/Gui/Dialogs/Map_Levels/map.xml";
    const std::string marker = "<extra_available x=\"126\" y=\"84\">" + markerSprite + "</extra_available>";
    game.Replace(map, "<text>MapGardenCaption</text>", "<text>MapGardenCaption</text>" + marker);
    game.Replace(map, "<text>MapChestCaption</text>", "<text>MapChestCaption</text>" + marker);
    // The hint box is ticked too: games with a hint take the sprite sets 5 and 7, which show the
    // same pictures as 1 and 3 here.
    game.Replace(map, "<sprite>spt_map_garden_4</sprite></sprites>",
                 "<sprite>spt_map_garden_4</sprite><sprite>spt_map_garden_1</sprite><sprite>spt_map_garden_2</sprite>"
                 "<sprite>spt_map_garden_3</sprite><sprite>spt_map_garden_4</sprite></sprites>");
    game.Replace(map, "<sprite>spt_map_chest_4</sprite></sprites>",
                 "<sprite>spt_map_chest_4</sprite><sprite>spt_map_chest_1</sprite><sprite>spt_map_chest_2</sprite>"
                 "<sprite>spt_map_chest_3</sprite><sprite>spt_map_chest_4</sprite></sprites>");
    game.Replace("Data/Gui/Dialogs/Map_Levels/map.res", "Sprite spt_map_compass\n",
                 "Sprite spt_map_extra\n{\n  texture = tex_spt_map_compass\n  rect = 30, 30, 24, 24\n}\n"
                 "Sprite spt_map_compass\n");
    auto box = [](const char* name, int id, int y) {
        return std::string("    <ctrl><class_name>CCheckBox</class_name><type>CheckBox</type><name>") + name +
               "</name><id>" + std::to_string(id) + "</id><pos x=\"40\" y=\"" + std::to_string(y) +
               "\"/><size x=\"24\" y=\"24\"/><subsubtype>pressed</subsubtype><standart>1</standart><sprites>"
               "<spt>spt_check_off</spt><spt>spt_check_off_over</spt><spt>spt_check_on</spt><spt>spt_check_on_over</spt>"
               "<spt>spt_check_disabled</spt></sprites></ctrl>\n";
    };
    // The boxes take the pictures of the settings dialog's check box.
    game.Replace("Data/Gui/Hiding/main.res", "Include \"Data/Gui/Authorize/Buttons.res\"\n",
                 "Include \"Data/Gui/Authorize/Buttons.res\"\nInclude \"Data/Gui/Authorize/Forms.res\"\n");
    game.Replace("Data/Gui/Hiding/MapLevels.xml", "  </ctrls>",
                 box("CB_HideHint", 4, 40) + box("CB_HideExtra", 5, 80) + "  </ctrls>");
}

// Game 20's signpost leads to the garden's game, and its state has something to do; the chest's
// game counts as reached with the garden's.
void GiveTheGardenAnExtra(const DemoGameCopy& game) {
    const std::string location = "data/Maps/garden/main.xml";
    game.Replace(location, "<return_to_game_n>0</return_to_game_n>",
                 "<return_to_game_n>0</return_to_game_n><subgames size=\"1\"><subgame><clk_object>sign</clk_object>"
                 "<game>0</game><state>0</state></subgame></subgames>");
    game.Replace(location, "<game_type>300</game_type>", "<game_type>300</game_type><swap_player_game>0</swap_player_game>");
    game.Replace("data/Maps/garden/Subs/sub0/game20.xml", "<objects size=\"5\">",
                 "<objects size=\"6\">\n\t\t\t\t<object><name>sign</name><position><x>150</x><y>300</y></position></object>");
    game.Replace("data/Maps/garden/Objects/sign.xml", "<mode>DialogActive</mode>",
                 "<mode>DialogActive</mode><active_obj>1</active_obj>");
}

void ExpectMarkers(const DemoShot& shot, bool garden, bool ticked, const char* when) {
    SCOPED_TRACE(when);
    ASSERT_EQ(shot.width, 1024);
    EXPECT_EQ(MarkerAt(shot, kGardenMarker), garden) << "the garden's marker";
    EXPECT_FALSE(MarkerAt(shot, kBesideGardenMarker)) << "only at the marker's place";
    EXPECT_FALSE(MarkerAt(shot, kChestMarker)) << "nothing left in the chest's game";
    if (ticked) EXPECT_GT(TickPixels(shot, kExtraBox), 100) << "the extras box ticked";
    else EXPECT_EQ(TickPixels(shot, kExtraBox), 0) << "the extras box unticked";
}

// The program's arguments for a run on the copy with these presses.
std::vector<std::string> RunArgs(const DemoGameCopy& game, const std::vector<std::string>& presses) {
    std::vector<std::string> args = game.GameDirArgs();
    for (const std::string& event : DemoEvents(presses)) args.push_back(event);
    return args;
}

// The pointer comes onto the extras box a few frames before the click, as a player's does.
std::vector<std::string> ClickTheExtrasBox(int frame) {
    const std::string at = std::to_string(kExtraBox.x) + "," + std::to_string(kExtraBox.y);
    return {std::to_string(frame - 5) + ":move:" + at, std::to_string(frame) + ":click:" + at};
}

// First entry: 230 "Map" (nothing reached yet), 290 "OK", 360 "Menu", 400 "MainMenu", 600 "Play".
// Second entry: 800 "Map", 870 the extras box, 910 "OK", 960 "Map", 1020 the box, 1060 the box,
// 1080 "OK". The program started again on the same player data: 70 "Play", 230 "Map".
TEST(DemoMapExtra, TheMarkerShowsOnAGameWithAnExtraWhileItsBoxIsTickedAndTheBoxIsTickedAgainAfterARestart) {
    DemoPlayerData player("map_extra");
    const DemoGameCopy game(std::filesystem::path(player.ProfileFolder()).parent_path().parent_path() / "game");
    AddMarkersAndBoxes(game, "spt_map_extra");
    GiveTheGardenAnExtra(game);
    std::vector<std::string> presses = {kPlay, kSkipTutorial, "230" + kMap, "290" + kOk, "360:click:84,724",
                                        "400:click:512,416", "600:click:512,322", "800" + kMap};
    for (const std::vector<std::string>& more : {ClickTheExtrasBox(870), {"910" + kOk, "960" + kMap},
                                                 ClickTheExtrasBox(1020), ClickTheExtrasBox(1060), {"1080" + kOk}})
        presses.insert(presses.end(), more.begin(), more.end());
    const std::vector<DemoShot> first = player.Run("first", {285, 850, 900, 1010, 1050, 1120}, RunArgs(game, presses));
    ASSERT_EQ(first.size(), 6u);
    EXPECT_TRUE(MapExtraNear(first[0].At(kGardenPicture.x, kGardenPicture.y), 120, 120, 120)) << "the garden not reached";
    ExpectMarkers(first[0], false, true, "a game not reached has no marker");
    EXPECT_TRUE(MapExtraNear(first[1].At(kGardenPicture.x, kGardenPicture.y), 40, 170, 60)) << "the garden, being played";
    EXPECT_TRUE(MapExtraNear(first[1].At(kChestPicture.x, kChestPicture.y), 150, 100, 50)) << "the chest's game, reached";
    ExpectMarkers(first[1], true, true, "the garden reached, the box ticked");
    ExpectMarkers(first[2], false, false, "the box unticked");
    ExpectMarkers(first[3], false, false, "the map closed and opened again");
    ExpectMarkers(first[4], true, true, "the box ticked again");
    EXPECT_FALSE(MapExtraNear(first[5].At(kGardenPicture.x, kGardenPicture.y), 40, 170, 60, 10)) << "the map closed";

    const std::vector<DemoShot> second = player.Run("second", {285}, RunArgs(game, {kPlay, "230" + kMap}));
    ASSERT_EQ(second.size(), 1u);
    ExpectMarkers(second[0], true, true, "a new start: the profile does not keep the box unticked");
}

// A marker picture the map's resources do not declare: one line of the game log names it and the
// map file, and the map opens and closes as ever.
TEST(DemoMapExtra, AMarkerPictureThatIsNotDeclaredIsNamedOnceAndTheMapStillWorks) {
    DemoPlayerData player("map_extra_missing");
    const DemoGameCopy game(std::filesystem::path(player.ProfileFolder()).parent_path().parent_path() / "game");
    AddMarkersAndBoxes(game, "spt_map_extra_missing");
    GiveTheGardenAnExtra(game);
    const std::vector<DemoShot> shots =
        player.Run("missing", {285, 340}, RunArgs(game, {kPlay, kSkipTutorial, "230" + kMap, "290" + kOk}));
    ASSERT_EQ(shots.size(), 2u);
    EXPECT_TRUE(MapExtraNear(shots[0].At(kGardenPicture.x, kGardenPicture.y), 120, 120, 120)) << "the map is shown";
    EXPECT_FALSE(MarkerAt(shots[0], kGardenMarker)) << "no marker without its picture";
    EXPECT_FALSE(MapExtraNear(shots[1].At(kGardenPicture.x, kGardenPicture.y), 120, 120, 120, 6)) << "closed by OK";

    std::vector<std::string> naming;
    std::istringstream log(player.GameLog());
    for (std::string line; std::getline(log, line);)
        if (line.find("spt_map_extra_missing") != std::string::npos) naming.push_back(line);
    ASSERT_EQ(naming.size(), 1u) << player.GameLog();
    EXPECT_NE(naming[0].find("Data/Gui/Dialogs/Map_Levels/map.xml"), std::string::npos) << naming[0];
}

}  // namespace
}  // namespace map_extra
