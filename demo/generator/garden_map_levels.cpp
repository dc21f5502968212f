// The garden's chapter map (after the "game_screen", "garden_objects" and "localization" steps,
// whose files it extends): "MapLevelsBtn" in the right menu opens "map_levels_dialog", whose
// chapter-map file gives the garden two pages. The first shows a parchment backdrop, the garden's
// game (0, the one being played: its green "current" pictures) and the chest's game (1, grey until
// reached), each labelled with its place at its top, and an arrow to the second page; the second a
// compass rose and an arrow back. A game is reached once its sub-location's saved record lists it,
// so the garden's game and the arrows open from the second entry into the garden on. Hovering the garden's game then grows a
// three-sprite task frame above it with the game's caption; once the lamp is lit its state's
// "add_game_task" "0|1" opens the garden's task 1, whose text the frame lists. A click on the
// garden's game closes the map.
#include <cstdlib>
#include <string>

#include "BlockLetters.h"
#include "RoomGames.h"
#include "DemoStep.h"

namespace {

constexpr int kMapWidth = 800, kMapHeight = 600;   // the dialog at (112, 84)
constexpr int kMapGameWidth = 160, kMapGameHeight = 120;
constexpr int kMapArrowWidth = 64, kMapArrowHeight = 48;
constexpr int kMapFrameWidth = 220;

struct MapPicture {
    const char* sprite;
    int width, height;
    int r, g, b;      // fill
    int rr, rg, rb;   // rim (4 pixels)
};

// Closed, open, hovered, current and current hovered pictures of both games and of the search of
// the attic or a room (the garden's looks, named for the room the map is opened in); arrows; the frame.
const MapPicture kMapPictures[] = {
    {"spt_map_back", kMapWidth, kMapHeight, 232, 214, 170, 120, 84, 40},
    {"spt_map_garden_0", kMapGameWidth, kMapGameHeight, 120, 120, 120, 70, 70, 70},
    {"spt_map_garden_1", kMapGameWidth, kMapGameHeight, 60, 150, 60, 30, 90, 30},
    {"spt_map_garden_2", kMapGameWidth, kMapGameHeight, 90, 200, 90, 250, 240, 120},
    {"spt_map_garden_3", kMapGameWidth, kMapGameHeight, 40, 170, 60, 20, 70, 20},
    {"spt_map_garden_4", kMapGameWidth, kMapGameHeight, 70, 220, 90, 255, 230, 80},
    {"spt_map_room_0", kMapGameWidth, kMapGameHeight, 120, 120, 120, 70, 70, 70},
    {"spt_map_room_1", kMapGameWidth, kMapGameHeight, 60, 150, 60, 30, 90, 30},
    {"spt_map_room_2", kMapGameWidth, kMapGameHeight, 90, 200, 90, 250, 240, 120},
    {"spt_map_room_3", kMapGameWidth, kMapGameHeight, 40, 170, 60, 20, 70, 20},
    {"spt_map_room_4", kMapGameWidth, kMapGameHeight, 70, 220, 90, 255, 230, 80},
    {"spt_map_chest_0", kMapGameWidth, kMapGameHeight, 128, 128, 128, 80, 80, 80},
    {"spt_map_chest_1", kMapGameWidth, kMapGameHeight, 150, 100, 50, 90, 60, 20},
    {"spt_map_chest_2", kMapGameWidth, kMapGameHeight, 190, 130, 70, 250, 240, 120},
    {"spt_map_chest_3", kMapGameWidth, kMapGameHeight, 170, 110, 50, 90, 60, 20},
    {"spt_map_chest_4", kMapGameWidth, kMapGameHeight, 210, 140, 70, 250, 240, 120},
    {"spt_map_arrow_0", kMapArrowWidth, kMapArrowHeight, 140, 140, 140, 90, 90, 90},
    {"spt_map_arrow_1", kMapArrowWidth, kMapArrowHeight, 60, 90, 200, 20, 40, 120},
    {"spt_map_arrow_2", kMapArrowWidth, kMapArrowHeight, 90, 130, 250, 250, 240, 120},
    {"spt_map_compass", 120, 120, 200, 60, 60, 120, 30, 30},
    {"spt_map_frame_top", kMapFrameWidth, 30, 70, 50, 110, 40, 25, 70},
    {"spt_map_frame_center", kMapFrameWidth, 10, 250, 246, 230, 70, 50, 110},
    {"spt_map_frame_bottom", kMapFrameWidth, 20, 70, 50, 110, 40, 25, 70},
};

// The label a picture carries at its top, in white block letters: the game's place, so that a
// closed (grey) game reads as a place not reached yet; the arrows carry a two-headed arrow instead.
std::string MapPictureLabel(const std::string& sprite) {
    if (sprite.rfind("spt_map_garden_", 0) == 0) return "GARDEN";
    if (sprite.rfind("spt_map_room_", 0) == 0) return "THIS ROOM";
    if (sprite.rfind("spt_map_chest_", 0) == 0) return "CHEST";
    return "";
}

bool MapArrowSign(int x, int y) {
    const int dy = std::abs(y - kMapArrowHeight / 2);
    const bool shaft = x >= 14 && x < kMapArrowWidth - 14 && dy <= 2;
    const bool heads = (x >= 6 && x < 20 && dy <= x - 6) || (x >= kMapArrowWidth - 20 && x < kMapArrowWidth - 6 &&
                                                             dy <= kMapArrowWidth - 7 - x);
    return shaft || heads;
}

bool MapWritePicture(const std::filesystem::path& dir, const MapPicture& p) {
    constexpr int kLabelScale = 2, kLabelTop = 12;
    const std::string label = MapPictureLabel(p.sprite);
    const int labelLeft = (p.width - demo::rooms::BlockTextWidth(label, kLabelScale)) / 2;
    const bool arrow = std::string(p.sprite).rfind("spt_map_arrow_", 0) == 0;
    return demo::rooms::WritePng(dir / (std::string(p.sprite) + ".png"), p.width, p.height,
                                 [&](int x, int y, unsigned char* rgba) {
                                     const bool rim = x < 4 || y < 4 || x >= p.width - 4 || y >= p.height - 4;
                                     // The frame's centre has its rim only at the sides.
                                     const bool sideOnly = std::string(p.sprite) == "spt_map_frame_center";
                                     const bool edge = sideOnly ? (x < 4 || x >= p.width - 4) : rim;
                                     const bool ink = (!label.empty() && demo::rooms::BlockTextCovers(
                                                                            label, kLabelScale, x - labelLeft, y - kLabelTop)) ||
                                                      (arrow && MapArrowSign(x, y));
                                     if (ink) demo::rooms::Set(rgba, 250, 250, 240);
                                     else demo::rooms::Set(rgba, edge ? p.rr : p.r, edge ? p.rg : p.g, edge ? p.rb : p.b);
                                 });
}

std::string MapResources() {
    std::string script = "; The chapter map's own pictures.\n";
    for (const MapPicture& p : kMapPictures)
        script += std::string("Texture tex_") + p.sprite + "\n{\n  filename = \"Data/Gui/Dialogs/Map_Levels/" + p.sprite +
                  ".png\"\n}\nSprite " + p.sprite + "\n{\n  texture = tex_" + p.sprite + "\n  rect = 0, 0, " +
                  std::to_string(p.width) + ", " + std::to_string(p.height) + "\n}\n";
    return script;
}

std::string MapSprites(const char* base, int x, int y, int count) {
    std::string names;
    for (int i = 0; i < count; ++i) names += "<sprite>" + std::string(base) + std::to_string(i) + "</sprite>";
    return "<sprites x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) + "\">" + names + "</sprites>";
}

const char* const kMapBackdrop = "<ctrl><type>Sprite</type><sprite x=\"0\" y=\"0\">spt_map_back</sprite></ctrl>\n";

std::string MapFile() {
    const std::string garden = "<ctrl><type>Game</type><game>0</game><text>MapGardenCaption</text>" +
                               MapSprites("spt_map_garden_", 120, 160, 5) + "</ctrl>\n";
    const std::string chest = "<ctrl><type>Game</type><game>1</game><text>MapChestCaption</text>" +
                              MapSprites("spt_map_chest_", 460, 160, 5) + "</ctrl>\n";
    const std::string forward = "<ctrl><type>Arrow</type><game>0</game><layer>1</layer>" +
                                MapSprites("spt_map_arrow_", 700, 480, 3) + "</ctrl>\n";
    const std::string back = "<ctrl><type>Arrow</type><game>0</game><layer>0</layer>" +
                             MapSprites("spt_map_arrow_", 40, 480, 3) + "</ctrl>\n";
    const std::string compass = "<ctrl><type>Sprite</type><sprite x=\"340\" y=\"200\">spt_map_compass</sprite></ctrl>\n";
    return "<MapLevels>\n<resources>Data/Gui/Dialogs/Map_Levels/map.res</resources>\n"
           "<Location name=\"garden\">\n<Level>\n" +
           std::string(kMapBackdrop) + garden + chest + forward + "</Level>\n<Level>\n" + kMapBackdrop + compass + back +
           "</Level>\n</Location>\n"
           "<Frame x=\"-30\" y=\"0\"><frame_top>spt_map_frame_top</frame_top><frame_center>spt_map_frame_center</frame_center>"
           "<frame_bottom>spt_map_frame_bottom</frame_bottom></Frame>\n"
           "<Tasks><Location name=\"garden\"><task game=\"0\" number=\"1\">MapTaskLamp</task></Location></Tasks>\n"
           "<Sound><press_arrow>click</press_arrow><show_frame>click</show_frame></Sound>\n</MapLevels>\n";
}

std::string MapText(const char* name, int id, int x, int y, int w, const char* colour) {
    return std::string("    <ctrl>\n      <class_name>CTextBox</class_name>\n      <type>TextBox</type>\n      <name>") + name +
           "</name>\n      <id>" + std::to_string(id) + "</id>\n      <pos x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) + "\"/>\n      <size x=\"" +
           std::to_string(w) + "\" y=\"22\"/>\n      <style>TS_ALIGNLEFT TS_ALIGNTOP</style>\n      <font>system</font>\n"
           "      <color>" + colour + "</color>\n      <manual_render>1</manual_render>\n    </ctrl>\n";
}

// The dialog's layout: the caption and the task text (drawn only by the map, inside the task frame)
// and "OK".
std::string MapLayout() {
    return "<gui name=\"map_levels_dialog\">\n  <Resources>Data/Gui/Hiding/main.res</Resources>\n  <pos x=\"0\" y=\"0\"/>\n"
           "  <ctrls>\n" +
           MapText("map_caption", 1, 14, 8, 190, "FFFFF0C0") + MapText("text_task", 2, 14, 40, 190, "FF302010") +
           "    <ctrl>\n      <class_name>CButton</class_name>\n      <type>Button</type>\n      <name>button_ok</name>\n      <id>3</id>\n"
           "      <pos x=\"352\" y=\"540\"/>\n      <size x=\"96\" y=\"28\"/>\n"
           "      <sprites><spt>spt_btn_close_0</spt><spt>spt_btn_close_1</spt><spt>spt_btn_close_2</spt>"
           "<spt>spt_btn_close_3</spt><spt>spt_btn_close_4</spt></sprites>\n"
           "      <btn_text token=\"MapOk\">\n        <font type=\"normal\" color=\"FFF2EAD2\">system</font>\n"
           "        <font type=\"hover\" color=\"FFFFE070\">system</font>\n"
           "        <align>TS_ALIGNHCENTER|TS_ALIGNVCENTER</align>\n      </btn_text>\n    </ctrl>\n"
           "  </ctrls>\n</gui>\n";
}

const char* const kMapDialog =
    "    <ctrl>\n      <class_name>CMapLevels</class_name>\n      <type>Dialog</type>\n"
    "      <name>map_levels_dialog</name>\n      <pos x=\"112\" y=\"84\"/>\n      <size x=\"800\" y=\"600\"/>\n"
    "      <visible>0</visible>\n      <enable>0</enable>\n      <blackout>96</blackout>\n"
    "      <data_file>Data/Gui/Dialogs/Map_Levels/map.xml</data_file>\n"
    "      <textbox_location>map_caption</textbox_location>\n"
    "      <ext_path>Data/Gui/Hiding/MapLevels.xml</ext_path>\n    </ctrl>\n";

// In the right menu, beneath "Hint" (910, 248 once the menu has slid in).
const char* const kMapButton =
    "    <ctrl>\n      <class_name>CButton</class_name>\n      <type>Button</type>\n      <name>MapLevelsBtn</name>\n"
    "      <pos x=\"0\" y=\"160\"/>\n      <size x=\"96\" y=\"28\"/>\n"
    "      <sprites><spt>spt_btn_close_0</spt><spt>spt_btn_close_1</spt><spt>spt_btn_close_2</spt>"
    "<spt>spt_btn_close_3</spt><spt>spt_btn_close_4</spt></sprites>\n"
    "      <btn_text token=\"MapLevelsButton\">\n        <font type=\"normal\" color=\"FFF2EAD2\">system</font>\n"
    "        <font type=\"hover\" color=\"FFFFE070\">system</font>\n"
    "        <align>TS_ALIGNHCENTER|TS_ALIGNVCENTER</align>\n      </btn_text>\n    </ctrl>\n";

}  // namespace

// Named to run after "garden_objects" and "garden_tasks" (steps run in name order).
DEMO_STEP(garden_tasks_map_levels) {
    const std::filesystem::path hiding = root / "Data/Gui/Hiding";
    const std::filesystem::path map = root / "Data/Gui/Dialogs/Map_Levels";
    for (const MapPicture& p : kMapPictures)
        if (!MapWritePicture(map, p)) return false;
    return demo::WriteText(map / "map.res", MapResources()) && demo::WriteText(map / "map.xml", MapFile()) &&
           demo::WriteText(hiding / "MapLevels.xml", MapLayout()) &&
           demo::InsertBeforeLast(hiding / "main.xml", "</ctrls>", kMapDialog) &&
           demo::InsertBeforeLast(hiding / "RightMenu.xml", "</ctrls>", kMapButton) &&
           demo::ReplaceFirst(root / "data/Maps/garden/Objects/lamp.xml", "<sprite>spt_lamp_on</sprite>",
                              "<sprite>spt_lamp_on</sprite><add_game_task>0|1</add_game_task>");
}

DEMO_STEP(localization_garden_map_levels) {
    const char* const tokens[][2] = {{"MapLevelsButton", "Map"},
                                     {"MapOk", "OK"},
                                     {"MapGardenCaption", "The garden"},
                                     {"MapChestCaption", "The old chest"},
                                     {"MapTaskLamp", "Look by the lit lamp"}};
    std::string elements;
    for (const auto& [token, text] : tokens)
        elements += std::string("\t<Element>\n\t\t<Token>") + token + "</Token>\n\t\t<Text>" + text + "</Text>\n\t</Element>\n";
    return demo::InsertBeforeLast(root / "Data/Scripts/System/Localization.xml", "</Localization>", elements);
}
