// The garden's find list and win: the location game gets its find list of the three hidden objects
// (coin, shell, feather) with their list names, the game screen a find-list panel, and the win its
// picture, particle and sound with a two-second display. The step extends the files of "garden",
// "garden_objects", "scenes_loading" and "sounds", so its name sorts after theirs (the steps run in
// name order).
#include <stb_image_write.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "BlockLetters.h"
#include "DemoStep.h"

namespace {



// A golden ribbon with a darker border and "WELL DONE" across it in brown block letters: the win
// picture.
bool WriteGardenWinPicture(const std::filesystem::path& path, int w, int h) {
    std::vector<unsigned char> px(size_t(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            unsigned char* p = &px[(size_t(y) * w + x) * 4];
            const bool border = x < 6 || y < 6 || x >= w - 6 || y >= h - 6;
            const bool letter = !border && demo::rooms::BlockTextCentred("WELL DONE", 4, w, h, x, y);
            p[0] = border ? 160 : letter ? 110 : 250;
            p[1] = border ? 110 : letter ? 60 : 210;
            p[2] = border ? 30 : letter ? 20 : 80;
            p[3] = 255;
        }
    std::filesystem::create_directories(path.parent_path());
    return stbi_write_png(path.string().c_str(), w, h, 4, px.data(), w * 4) != 0;
}

const char* kGardenWinGame =
    "\n\t\t\t\t\t<game_params size=\"2\"><action>find_count:3</action>"
    "<action>finds:coin#1|shell#1|feather#1</action></game_params>\n"
    "\t\t\t\t\t<sound_win>garden_win</sound_win>\n"
    "\t\t\t\t\t<time_win>2</time_win>\n"
    "\t\t\t\t\t<sprite_win>spt_garden_win</sprite_win>\n"
    "\t\t\t\t\t<pos_sprite_win><x>384</x><y>320</y></pos_sprite_win>\n"
    "\t\t\t\t\t<particle_win>sparkle</particle_win>\n"
    "\t\t\t\t\t<pos_particle_win><x>512</x><y>384</y></pos_particle_win>";

// The find list of the game screen: a panel "toolbar_panel" in the right menu's strip holding the
// list box "list_game", whose items are laid out by a template text.
const char* kGardenFindListPanel =
    "    <ctrl>\n"
    "      <type>BackGround</type>\n"
    "      <name>toolbar_panel</name>\n"
    "      <pos x=\"300\" y=\"694\"/>\n"
    "      <size x=\"600\" y=\"66\"/>\n"
    "      <ext_path>Data/Gui/Hiding/FindList.xml</ext_path>\n"
    "    </ctrl>\n";
const char* kGardenFindList =
    "<gui name=\"find_list\">\n  <Resources>Data/Gui/Hiding/FindList.res</Resources>\n  <pos x=\"0\" y=\"0\"/>\n"
    "  <ctrls>\n"
    "    <ctrl><class_name>CBaseListBox</class_name><type>ListBox</type><name>list_game</name><pos x=\"0\" y=\"0\"/>"
    "<size x=\"600\" y=\"66\"/><text_id>1</text_id><height_step>22</height_step><max_in_column>3</max_in_column>"
    "<width_step>180</width_step><ext_path>Data/Gui/Hiding/FindListText.xml</ext_path></ctrl>\n"
    "  </ctrls>\n</gui>\n";
const char* kGardenFindListText =
    "<gui name=\"find_list_text\">\n  <Resources>Data/Gui/Hiding/FindList.res</Resources>\n"
    "  <pos x=\"0\" y=\"0\"/>\n  <ctrls>\n"
    "    <ctrl><class_name>CText</class_name><type>Text</type><name>find_item</name><id>1</id><pos x=\"8\" y=\"4\"/>"
    "<size x=\"170\" y=\"20\"/><font_name>fnt_system</font_name></ctrl>\n"
    "  </ctrls>\n</gui>\n";

}  // namespace

DEMO_STEP(win_garden) {
    const std::filesystem::path garden = root / "data/Maps/garden";
    if (!demo::InsertAfterFirst(garden / "main.xml", "<game_type>0</game_type>", kGardenWinGame)) return false;
    const struct {
        const char* type;
        const char* listName;
    } finds[] = {{"coin", "Coin"}, {"shell", "Shell"}, {"feather", "Feather"}};
    for (const auto& find : finds) {
        const std::string file = std::string(find.type) + ".xml";
        if (!demo::InsertAfterFirst(garden / "Objects" / file, "</type>",
                                 std::string("\n\t<name_desc>") + find.listName + "</name_desc>"))
            return false;
    }
    // The shell lay under the interface strip and the feather beyond the screen's right edge: both
    // move into the part of the garden the screen shows.
    const struct {
        const char* from;
        const char* to;
    } moves[] = {{"<name>shell</name><position><x>120</x><y>700</y>", "<name>shell</name><position><x>120</x><y>520</y>"},
                 {"<name>feather</name><position><x>1100</x><y>640</y>",
                  "<name>feather</name><position><x>880</x><y>600</y>"}};
    std::string scene;
    if (!demo::ReadText(garden / "Subs/sub0/game0.xml", scene)) return false;
    for (const auto& move : moves)
        if (const size_t at = scene.find(move.from); at != std::string::npos)
            scene.replace(at, std::string(move.from).size(), move.to);
    if (!demo::WriteText(garden / "Subs/sub0/game0.xml", scene)) return false;
    const std::string picture = "data/Maps/garden/Textures/garden_win.png";
    if (!WriteGardenWinPicture(root / picture, 256, 128)) return false;
    std::string resources;
    if (!demo::ReadText(garden / "Objects.res", resources)) return false;
    resources += "Texture tex_spt_garden_win\n{\n  filename = \"" + picture +
                 "\"\n}\n\nSprite spt_garden_win\n{\n  texture = tex_spt_garden_win\n  rect = 0, 0, 256, 128\n}\n\n";
    const std::filesystem::path hiding = root / "Data/Gui/Hiding";
    return demo::WriteText(garden / "Objects.res", resources) &&
           // The game screen's layout belongs to its own step; without its control list the panel stays out.
           (demo::InsertAfterFirst(hiding / "main.xml", "  <ctrls>\n", kGardenFindListPanel) || true) &&
           demo::WriteText(hiding / "FindList.res", "; The find-list panel's resources (none of its own).\n") &&
           demo::WriteText(hiding / "FindList.xml", kGardenFindList) &&
           demo::WriteText(hiding / "FindListText.xml", kGardenFindListText) &&
           demo::InsertAfterFirst(root / "Data/Scripts/Sounds/SettingsSounds.xml", "<Settings>\n",
                               "  <Item>\n    <Name>garden_win</Name>\n    <Value>Data/Sounds/click.wav</Value>\n"
                               "  </Item>\n");
}
