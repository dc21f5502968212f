// The garden's find list and win: the location game gets its find list of the three hidden objects
// (coin, shell, feather) with their list names, the win picture, particle and sound, and a
// two-second win display. The step extends the files of "garden", "garden_objects" and "sounds",
// so its name sorts after theirs (the steps run in name order).
#include <stb_image_write.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "DemoStep.h"

namespace {

bool ReadGardenWinText(const std::filesystem::path& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream all;
    all << in.rdbuf();
    text = all.str();
    return true;
}

// Inserts `addition` after the first `anchor` of the file; false when the anchor is missing.
bool InsertGardenWinText(const std::filesystem::path& path, const std::string& anchor, const std::string& addition) {
    std::string text;
    if (!ReadGardenWinText(path, text)) return false;
    const size_t at = text.find(anchor);
    if (at == std::string::npos) return false;
    text.insert(at + anchor.size(), addition);
    return demo::WriteText(path, text);
}

// A golden ribbon with a darker border: the win picture.
bool WriteGardenWinPicture(const std::filesystem::path& path, int w, int h) {
    std::vector<unsigned char> px(size_t(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            unsigned char* p = &px[(size_t(y) * w + x) * 4];
            const bool border = x < 6 || y < 6 || x >= w - 6 || y >= h - 6;
            p[0] = border ? 160 : 250;
            p[1] = border ? 110 : 210;
            p[2] = border ? 30 : 80;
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

}  // namespace

DEMO_STEP(win_garden) {
    const std::filesystem::path garden = root / "data/Maps/garden";
    if (!InsertGardenWinText(garden / "main.xml", "<game_type>0</game_type>", kGardenWinGame)) return false;
    const struct {
        const char* type;
        const char* listName;
    } finds[] = {{"coin", "Coin"}, {"shell", "Shell"}, {"feather", "Feather"}};
    for (const auto& find : finds) {
        const std::string file = std::string(find.type) + ".xml";
        if (!InsertGardenWinText(garden / "Objects" / file, "</type>",
                                 std::string("\n\t<name_desc>") + find.listName + "</name_desc>"))
            return false;
    }
    const std::string picture = "data/Maps/garden/Textures/garden_win.png";
    if (!WriteGardenWinPicture(root / picture, 256, 128)) return false;
    std::string resources;
    if (!ReadGardenWinText(garden / "Objects.res", resources)) return false;
    resources += "Texture tex_spt_garden_win\n{\n  filename = \"" + picture +
                 "\"\n}\n\nSprite spt_garden_win\n{\n  texture = tex_spt_garden_win\n  rect = 0, 0, 256, 128\n}\n\n";
    return demo::WriteText(garden / "Objects.res", resources) &&
           InsertGardenWinText(root / "Data/Scripts/Sounds/SettingsSounds.xml", "<Settings>\n",
                               "  <Item>\n    <Name>garden_win</Name>\n    <Value>Data/Sounds/click.wav</Value>\n"
                               "  </Item>\n");
}
