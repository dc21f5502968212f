// The demo's global map: "World" beside the game screen's "Menu" opens the map of places
// ("global_map_dialog_locations"), a parchment with the garden, the attic and the ten rooms on a
// winding road in the order of the story. Each place is a plate with its name; a place the player
// can go to, one up to the room the player is in, is bronze (gold under the pointer), one after it
// grey. A click on a place goes there, and the room is found as it was left; "Main menu" goes back
// to the main menu.
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "BlockLetters.h"
#include "DemoStep.h"
#include "RoomGames.h"

namespace {

using demo::rooms::Set;

struct WorldPlace {
    const char* level;
    const char* label;    // its name on the plate, in block letters
    const char* caption;  // "default_name_desc"
    int x, y;             // the plate's middle
};

// The places in the order of the story, on a road that winds up the map in three rows.
constexpr WorldPlace kWorldPlaces[] = {
    {"garden", "GARDEN", "The garden", 130, 650},         {"attic", "ATTIC", "The attic", 330, 650},
    {"workshop", "WORKSHOP", "The workshop", 530, 650},   {"library", "LIBRARY", "The library", 730, 650},
    {"cellar", "CELLAR", "The cellar", 730, 470},         {"tower", "TOWER", "The tower", 530, 470},
    {"greenhouse", "GREENHOUSE", "The greenhouse", 330, 470}, {"observatory", "OBSERVATORY", "The observatory", 130, 470},
    {"kitchen", "KITCHEN", "The kitchen", 130, 290},      {"study", "STUDY", "The study", 330, 290},
    {"boathouse", "BOATHOUSE", "The boathouse", 530, 290}, {"vault", "VAULT", "The vault", 730, 290},
};
constexpr int kPlaceCount = sizeof kWorldPlaces / sizeof kWorldPlaces[0];
constexpr int kPlateW = 150, kPlateH = 30, kPlateRim = 2, kPlateScale = 2;
constexpr int kLooks = 3;  // general, over, inactive
constexpr int kMapW = 1024, kMapH = 768;
constexpr const char* kMapFile = "Data/Textures/world_map.png";
constexpr const char* kPlatesFile = "Data/Textures/world_map_places.png";
constexpr const char* kTitle = "THE WORLD";
constexpr int kTitleScale = 5, kTitleX = 430, kTitleY = 70;

// Plate colours of the looks: bronze, gold, stone grey.
constexpr int kLookColours[kLooks][3] = {{150, 96, 44}, {214, 164, 40}, {118, 116, 112}};

float SegmentDistance(float px, float py, float ax, float ay, float bx, float by) {
    const float dx = bx - ax, dy = by - ay;
    const float length2 = dx * dx + dy * dy;
    float t = length2 > 0 ? ((px - ax) * dx + (py - ay) * dy) / length2 : 0;
    t = t < 0 ? 0 : t > 1 ? 1 : t;
    return std::hypot(px - (ax + t * dx), py - (ay + t * dy));
}

// The parchment: a dark frame, the title, and a dotted brown road from place to place.
void PaintWorldMap(int x, int y, unsigned char* p) {
    const int frame = 14;
    if (x < frame || y < frame || x >= kMapW - frame || y >= kMapH - frame) return Set(p, 74, 52, 30);
    if (x < frame + 3 || y < frame + 3 || x >= kMapW - frame - 3 || y >= kMapH - frame - 3) return Set(p, 196, 160, 90);
    const int titleW = demo::rooms::BlockTextWidth(kTitle, kTitleScale);
    const int titleH = demo::rooms::kBlockLetterHeight * kTitleScale;
    if (demo::rooms::BlockTextCovers(kTitle, kTitleScale, x - (kTitleX - titleW / 2), y - (kTitleY - titleH / 2)))
        return Set(p, 92, 58, 28);
    for (int i = 0; i + 1 < kPlaceCount; ++i) {
        const WorldPlace& a = kWorldPlaces[i];
        const WorldPlace& b = kWorldPlaces[i + 1];
        const float d = SegmentDistance(float(x), float(y), float(a.x), float(a.y), float(b.x), float(b.y));
        const bool dot = ((x + y) / 9) % 2 == 0;
        if (d < 5 && dot) return Set(p, 130, 90, 50);
    }
    const int grain = (x * 7 + y * 13) % 11;
    Set(p, 228 + grain / 3, 210 + grain / 3, 166 + grain / 4);
}

// The plates: a row per place, a column per look.
void PaintPlates(int x, int y, unsigned char* p) {
    const int place = y / kPlateH, look = x / kPlateW;
    if (place >= kPlaceCount || look >= kLooks) return;
    const int px = x % kPlateW, py = y % kPlateH;
    if (px < kPlateRim || py < kPlateRim || px >= kPlateW - kPlateRim || py >= kPlateH - kPlateRim)
        return Set(p, 60, 40, 24);
    if (demo::rooms::BlockTextCentred(kWorldPlaces[place].label, kPlateScale, kPlateW, kPlateH, px, py))
        return Set(p, 250, 246, 232);
    Set(p, kLookColours[look][0], kLookColours[look][1], kLookColours[look][2]);
}

std::string PlateSprite(int place, int look) {
    return std::string("spt_world_") + kWorldPlaces[place].level + "_" + std::to_string(look);
}

std::string WorldResources() {
    std::string script = "\n; The global map: its parchment and the plates of its places.\n";
    script += "Texture tex_world_map\n{\n  filename = \"" + std::string(kMapFile) + "\"\n}\n";
    script += "Sprite spt_world_map\n{\n  texture = tex_world_map\n  rect = 0, 0, 1024, 768\n}\n";
    script += "Texture tex_world_places\n{\n  filename = \"" + std::string(kPlatesFile) + "\"\n}\n";
    for (int place = 0; place < kPlaceCount; ++place)
        for (int look = 0; look < kLooks; ++look)
            script += "Sprite " + PlateSprite(place, look) + "\n{\n  texture = tex_world_places\n  rect = " +
                      std::to_string(look * kPlateW) + ", " + std::to_string(place * kPlateH) + ", " +
                      std::to_string(kPlateW) + ", " + std::to_string(kPlateH) + "\n  hotspot = " +
                      std::to_string(kPlateW / 2) + ", " + std::to_string(kPlateH / 2) + "\n}\n";
    return script;
}

std::string PlaceLook(const char* element, int place, int look, const char* colour) {
    return std::string("      <") + element + "><sprite>" + PlateSprite(place, look) + "</sprite><font>" + colour +
           "</font></" + element + ">\n";
}

// The places of "Data/Maps/Global_Map_Locations.xml": each goes to its sub-location 0, in the game
// its room was left in ("start_game" left at -1, no game: the room's saved game, else its first).
// The map opens the places up to the room the player is in; a place after it opens only when the
// room's saved state holds the place's "start_game", which no room's state holds, so a place not yet
// reached stays grey however often the player goes back.
std::string WorldPlaces() {
    std::string text = "<Global_Map_Locations>\n  <room_id>0</room_id>\n  <map_desc>DemoMap</map_desc>\n"
                       "  <back_sprite>spt_world_map</back_sprite>\n  <location size=\"" +
                       std::to_string(kPlaceCount) + "\">\n";
    for (int i = 0; i < kPlaceCount; ++i) {
        const WorldPlace& place = kWorldPlaces[i];
        text += "    <sub>\n      <n>" + std::to_string(i) + "</n>\n      <name>" + place.level +
                "</name>\n      <sub_location>0</sub_location>\n"
                "      <default_name_desc>" + place.caption + "</default_name_desc>\n" +
                PlaceLook("state_general", i, 0, "FFF2EAD2") + PlaceLook("state_over", i, 1, "FFFFE070") +
                PlaceLook("state_inactive", i, 2, "FF9A9A9A") + "      <position x=\"" + std::to_string(place.x) +
                "\" y=\"" + std::to_string(place.y) + "\"/>\n      <text_position x=\"" + std::to_string(place.x) +
                "\" y=\"" + std::to_string(place.y + kPlateH) + "\"/>\n      <rect><left>0</left><top>0</top><right>" +
                std::to_string(kPlateW) + "</right><bottom>" + std::to_string(kPlateH) + "</bottom></rect>\n    </sub>\n";
    }
    return text + "  </location>\n</Global_Map_Locations>\n";
}

// "World" beside the game screen's "Menu", in the look of its neighbours.
const char* const kWorldButton =
    "    <ctrl>\n      <class_name>CButton</class_name>\n      <type>Button</type>\n      <name>ButtonGlobalMap</name>\n"
    "      <pos x=\"156\" y=\"700\"/>\n      <size x=\"120\" y=\"48\"/>\n"
    "      <sprites><spt>spt_menu_btn</spt><spt>spt_menu_btn_over</spt><spt>spt_menu_btn_press</spt>"
    "<spt>spt_menu_btn_over</spt><spt>spt_menu_btn</spt></sprites>\n      <tutorial_ignore>1</tutorial_ignore>\n"
    "      <btn_text token=\"WorldMapButton\">\n        <font type=\"normal\" color=\"FFF2EAD2\">system</font>\n"
    "        <font type=\"hover\" color=\"FFFFE070\">system</font>\n"
    "        <align>TS_ALIGNHCENTER|TS_ALIGNVCENTER</align>\n      </btn_text>\n    </ctrl>\n";

const char* const kWorldDialog =
    "    <ctrl>\n      <class_name>CGlobalMapLocations</class_name>\n      <type>Dialog</type>\n"
    "      <name>global_map_dialog_locations</name><blackout>0</blackout>\n      <pos x=\"0\" y=\"0\"/>\n"
    "      <size x=\"1024\" y=\"768\"/>\n      <visible>0</visible>\n      <enable>0</enable>\n"
    "      <ext_path>Data/Gui/Hiding/WorldMap.xml</ext_path>\n    </ctrl>\n";

// The map's own controls: the back the places' list gives its picture to, and "Main menu".
const char* const kWorldLayout =
    "<gui name=\"global_map_dialog_locations\">\n  <Resources>Data/Gui/Hiding/main.res</Resources>\n"
    "  <pos x=\"0\" y=\"0\"/>\n  <ctrls>\n"
    "    <ctrl>\n      <class_name>CBackGround</class_name>\n      <type>BackGround</type>\n"
    "      <name>MainBackGround</name>\n      <id>1</id>\n      <pos x=\"0\" y=\"0\"/>\n      <size x=\"1024\" y=\"768\"/>\n"
    "    </ctrl>\n"
    "    <ctrl>\n      <class_name>CButton</class_name>\n      <type>Button</type>\n      <name>button_menu</name>\n"
    "      <id>2</id>\n      <pos x=\"880\" y=\"716\"/>\n      <size x=\"96\" y=\"28\"/>\n"
    "      <sprites><spt>spt_btn_close_0</spt><spt>spt_btn_close_1</spt><spt>spt_btn_close_2</spt>"
    "<spt>spt_btn_close_3</spt><spt>spt_btn_close_4</spt></sprites>\n"
    "      <btn_text token=\"WorldMapMenu\">\n        <font type=\"normal\" color=\"FFF2EAD2\">system</font>\n"
    "        <font type=\"hover\" color=\"FFFFE070\">system</font>\n"
    "        <align>TS_ALIGNHCENTER|TS_ALIGNVCENTER</align>\n      </btn_text>\n    </ctrl>\n"
    "  </ctrls>\n</gui>\n";

// The map's decoration by story progress: the demo's map has none.
const char* const kWorldDecoration =
    "<GlobalMap>\n  <BackGrounds size=\"0\"/>\n  <Arrow_Pos size=\"0\"/>\n  <Level_Text size=\"0\"/>\n"
    "  <Movies size=\"0\"/>\n</GlobalMap>\n";

const char* const kWorldTexts =
    "\t<Element>\n\t\t<Token>WorldMapButton</Token>\n\t\t<Text>World</Text>\n\t</Element>\n"
    "\t<Element>\n\t\t<Token>WorldMapMenu</Token>\n\t\t<Text>Main menu</Text>\n\t</Element>\n";

// Every level of the level list has its place on the map.
bool EveryLevelPlaced(const std::string& levels) {
    int count = 0;
    for (size_t at = levels.find("<name>"); at != std::string::npos; at = levels.find("<name>", at + 1)) ++count;
    for (const WorldPlace& place : kWorldPlaces)
        if (levels.find(std::string("<name>") + place.level + "</name>") == std::string::npos) return false;
    return count == kPlaceCount;
}

}  // namespace

// Named to run after "scenes_rooms", which completes the level list, and after the game screen's
// steps, which write its layout.
DEMO_STEP(scenes_rooms_world_map) {
    std::string levels;
    if (!demo::ReadText(root / "Data/Scripts/Game/Maps.xml", levels) || !EveryLevelPlaced(levels)) return false;
    const std::filesystem::path hiding = root / "Data/Gui/Hiding";
    std::string mainRes;
    return demo::rooms::WritePng(root / kMapFile, kMapW, kMapH, PaintWorldMap) &&
           demo::rooms::WritePng(root / kPlatesFile, kPlateW * kLooks, kPlateH * kPlaceCount, PaintPlates) &&
           demo::ReadText(root / "Data/main.res", mainRes) &&
           demo::WriteText(root / "Data/main.res", mainRes + WorldResources()) &&
           demo::WriteText(root / "Data/Maps/Global_Map_Locations.xml", WorldPlaces()) &&
           demo::InsertBeforeLast(hiding / "main.xml", "</ctrls>", kWorldButton + std::string(kWorldDialog)) &&
           demo::WriteText(hiding / "WorldMap.xml", kWorldLayout) &&
           demo::WriteText(root / "Data/Scripts/Game/GlobalMap.xml", kWorldDecoration) &&
           demo::InsertBeforeLast(root / "Data/Scripts/System/Localization.xml", "</Localization>", kWorldTexts);
}
