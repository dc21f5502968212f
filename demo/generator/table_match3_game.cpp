// The garden's match-3 table: a small chequered table stands in the garden's upper right; its click
// opens game 2, a 6 x 6 match-3 board (game type 14) in the mini window. Four generated piece types
// (ruby, leaf, sky, sun) are objects of kind 2 with the looks "base_default", "over", "selected"
// and "accepted", each an animation of one frame of its strip; a few cells carry a layer under
// their piece (kind 4) that a removal wears away. The level is won after 12 removed pieces; the
// hint shows after 5 to 8 idle seconds. Runs after the garden's and the animation list's steps (its
// name sorts after them) and adds to their files.
#include <stb_image_write.h>

#include <string>
#include <vector>

#include "DemoStep.h"

namespace {

struct TableMatch3Colour {
    int r, g, b;
};

constexpr int kTableMatch3Cell = 56, kTableMatch3Side = 6;
constexpr int kTableMatch3FieldX = 344, kTableMatch3FieldY = 216;
constexpr int kTableMatch3TableX = 800, kTableMatch3TableY = 120, kTableMatch3TableW = 64, kTableMatch3TableH = 48;
const char* const kTableMatch3Types[4] = {"gem_ruby", "gem_leaf", "gem_sky", "gem_sun"};
const TableMatch3Colour kTableMatch3Colours[4] = {{210, 40, 60}, {60, 190, 70}, {60, 120, 230}, {240, 200, 40}};
// The strip's four looks, left to right.
const char* const kTableMatch3Looks[4] = {"base_default", "over", "selected", "accepted"};

unsigned char TableMatch3Channel(int value) {
    return static_cast<unsigned char>(value < 0 ? 0 : value > 255 ? 255 : value);
}

// One type's strip of four 56 x 56 frames: a round gem in its colour; "over" lighter, "selected"
// with a white ring, "accepted" pale and half transparent. Transparent round the gem.
bool WriteTableMatch3Strip(const std::filesystem::path& path, const TableMatch3Colour& colour) {
    const int w = kTableMatch3Cell * 4, h = kTableMatch3Cell;
    std::vector<unsigned char> px(static_cast<size_t>(w) * h * 4, 0);
    const float centre = (kTableMatch3Cell - 1) / 2.0f;
    for (int look = 0; look < 4; ++look)
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < kTableMatch3Cell; ++x) {
                const float dx = static_cast<float>(x) - centre, dy = static_cast<float>(y) - centre;
                const float d2 = dx * dx + dy * dy;
                if (d2 > 24.0f * 24.0f) continue;
                TableMatch3Colour c = colour;
                int alpha = 255;
                if (look == 1) c = {(c.r + 255) / 2, (c.g + 255) / 2, (c.b + 255) / 2};
                if (look == 2 && d2 > 19.0f * 19.0f) c = {255, 255, 255};
                if (look == 3) c = {(c.r + 510) / 3, (c.g + 510) / 3, (c.b + 510) / 3}, alpha = 128;
                // A light glint in the upper left.
                if ((dx + 8) * (dx + 8) + (dy + 8) * (dy + 8) < 25.0f) c = {c.r + 70, c.g + 70, c.b + 70};
                unsigned char* p = &px[(static_cast<size_t>(y) * w + look * kTableMatch3Cell + x) * 4];
                p[0] = TableMatch3Channel(c.r), p[1] = TableMatch3Channel(c.g), p[2] = TableMatch3Channel(c.b);
                p[3] = static_cast<unsigned char>(alpha);
            }
    std::filesystem::create_directories(path.parent_path());
    return stbi_write_png(path.string().c_str(), w, h, 4, px.data(), w * 4) != 0;
}

// The table: a chequer of dark and light squares of 8 pixels in a brown rim.
bool WriteTableMatch3Table(const std::filesystem::path& path) {
    const int w = kTableMatch3TableW, h = kTableMatch3TableH;
    std::vector<unsigned char> px(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            TableMatch3Colour c{120, 70, 30};
            if (x >= 4 && y >= 4 && x < w - 4 && y < h - 4)
                c = ((x - 4) / 8 + (y - 4) / 8) % 2 ? TableMatch3Colour{240, 230, 210} : TableMatch3Colour{40, 40, 50};
            unsigned char* p = &px[(static_cast<size_t>(y) * w + x) * 4];
            p[0] = TableMatch3Channel(c.r), p[1] = TableMatch3Channel(c.g), p[2] = TableMatch3Channel(c.b), p[3] = 255;
        }
    return stbi_write_png(path.string().c_str(), w, h, 4, px.data(), w * 4) != 0;
}

std::string TableMatch3Description() {
    // Kind 4 (a layer under its piece) on the four centre cells and two corners, one hit each.
    std::string kinds, hits;
    for (int r = 0; r < kTableMatch3Side; ++r)
        for (int c = 0; c < kTableMatch3Side; ++c) {
            const bool layer = ((r == 2 || r == 3) && (c == 2 || c == 3)) || (r == 0 && c == 0) || (r == 5 && c == 5);
            kinds += std::string(kinds.empty() ? "" : " ") + (layer ? "4" : "1");
            hits += std::string(hits.empty() ? "" : " ") + (layer ? "1" : "0");
        }
    std::string types;
    for (const char* type : kTableMatch3Types) types += std::string("<action>") + type + "</action>";
    return "<TWordsDesc>\n\t<Puzzle><field_data><position><x>" + std::to_string(kTableMatch3FieldX) + "</x><y>" +
           std::to_string(kTableMatch3FieldY) + "</y></position></field_data></Puzzle>\n\t<width>" +
           std::to_string(kTableMatch3Side) + "</width><height>" + std::to_string(kTableMatch3Side) +
           "</height>\n\t<width_segment>" + std::to_string(kTableMatch3Cell) + "</width_segment><height_segment>" +
           std::to_string(kTableMatch3Cell) + "</height_segment>\n\t<words>" + kinds + "</words>\n\t<iterations_matrix>" +
           hits + "</iterations_matrix>\n\t<random_objects size=\"4\">" + types +
           "</random_objects>\n\t<min_time_limit>4</min_time_limit><max_time_limit>9</max_time_limit>\n"
           "\t<divide_min_lim>1000</divide_min_lim><divide_max_lim>1000</divide_max_lim>\n"
           "\t<prompt_time_min_limit>5</prompt_time_min_limit><prompt_time_max_limit>8</prompt_time_max_limit>"
           "<prompt_life_time>3</prompt_life_time>\n\t<time_spawn_period>1000</time_spawn_period>\n</TWordsDesc>\n";
}

std::string TableMatch3Object(const std::string& type) {
    std::string looks;
    for (const char* look : kTableMatch3Looks)
        looks += std::string("<animation><name>") + look + "</name><states><action>" + type + "_" + look +
                 "</action></states></animation>";
    return "<Object>\n\t<name>" + type + "</name>\n\t<type>" + type + "</type>\n\t<layer>1</layer>\n\t<animation_descs>" +
           looks + "</animation_descs>\n</Object>\n";
}

// Game 2's entry up to its end objects.
const char* const kTableMatch3Game =
    "\t\t\t\t<Game>\n\t\t\t\t\t<n>2</n>\n\t\t\t\t\t<game_type>14</game_type>\n"
    "\t\t\t\t\t<game_params size=\"2\"><action>game_accept:accepted_cells_cnt</action>"
    "<action>game_accept_param:12</action></game_params>\n"
    "\t\t\t\t\t<path>data/Maps/garden/Subs/sub0/game2.xml</path>\n"
    "\t\t\t\t\t<sub_game>1</sub_game>\n"
    // A click on the inventory strip takes a bonus; the window stays (its close button closes it).
    "\t\t\t\t\t<do_not_close_by_click>1</do_not_close_by_click>\n"
    "\t\t\t\t\t<game_behavior size=\"1\"><action>game</action></game_behavior>\n";

}  // namespace

DEMO_STEP(table_match3_game) {
    const std::filesystem::path garden = root / "data/Maps/garden";
    const std::filesystem::path animations = root / "data/Scripts/Animations";
    const std::string textures = "data/Maps/garden/Textures/";
    std::string script = "; The match-3 pieces: one strip of four looks per type.\n";
    std::string list, objects;
    for (int k = 0; k < 4; ++k) {
        const std::string type = kTableMatch3Types[k];
        const std::string file = "data/Scripts/Animations/" + type + ".png";
        if (!WriteTableMatch3Strip(root / file, kTableMatch3Colours[k])) return false;
        script += "Texture tex_" + type + "\n{\n  filename = \"" + file + "\"\n}\n";
        for (int look = 0; look < 4; ++look) {
            const std::string name = type + "_" + kTableMatch3Looks[look];
            script += "Animation anim_" + name + "\n{\n  texture = tex_" + type + "\n  rect = " +
                      std::to_string(look * kTableMatch3Cell) + ", 0, " + std::to_string(kTableMatch3Cell) + ", " +
                      std::to_string(kTableMatch3Cell) + "\n  hotspot = 28, 28\n  frames = 1\n  fps = 10\n  mode = LOOP\n}\n";
            if (!demo::WriteText(animations / (name + ".xml"),
                                 "<Animation>\n  <Resource path=\"data/Scripts/Animations/match3_pieces.res\">\n"
                                 "    <part><name>anim_" + name + "</name></part>\n  </Resource>\n</Animation>\n"))
                return false;
            list += "  <Animation><name>" + name + "</name><path>data/Scripts/Animations/" + name +
                    ".xml</path></Animation>\n";
        }
        if (!demo::WriteText(garden / ("Objects/" + type + ".xml"), TableMatch3Object(type))) return false;
        objects += "\t<Object name=\"" + type + "\" type=\"" + type + "\">data/Maps/garden/Objects/" + type +
                   ".xml</Object>\n";
    }
    if (!WriteTableMatch3Table(root / (textures + "table.png"))) return false;
    const std::string tableSprite = "\n; The match-3 table.\nTexture tex_spt_table\n{\n  filename = \"" + textures +
                                    "table.png\"\n}\n\nSprite spt_table\n{\n  texture = tex_spt_table\n  rect = 0, 0, " +
                                    std::to_string(kTableMatch3TableW) + ", " + std::to_string(kTableMatch3TableH) +
                                    "\n}\n";
    std::string objectsRes, mainXml;
    if (!demo::ReadText(garden / "Objects.res", objectsRes) || !demo::ReadText(garden / "main.xml", mainXml))
        return false;
    if (!demo::AddMiniWindowEntry(mainXml, "table", 2) || !demo::CountOneMore(mainXml, "Games")) return false;
    const size_t gamesEnd = mainXml.find("\t\t\t</Games>");
    if (gamesEnd == std::string::npos) return false;
    mainXml.insert(gamesEnd, kTableMatch3Game + demo::IterateAtGameEnd("table") + "\t\t\t\t</Game>\n");
    const std::string scene = "\t\t\t\t<object><name>table</name><position><x>" + std::to_string(kTableMatch3TableX) +
                              "</x><y>" + std::to_string(kTableMatch3TableY) +
                              "</y></position><visible>1</visible></object>\n";
    return demo::WriteText(animations / "match3_pieces.res", script) &&
           demo::InsertBeforeLast(animations / "Animations.xml", "</Animations>", list) &&
           demo::WriteText(garden / "Objects.res", objectsRes + tableSprite) &&
           demo::WriteText(garden / "Objects/table.xml", demo::WindowGameOpener("table", "spt_table")) &&
           demo::InsertBeforeLast(garden / "Objects.xml", "</Objects>",
                                  objects + "\t<Object name=\"table\" type=\"table\">data/Maps/garden/Objects/table.xml"
                                            "</Object>\n") &&
           demo::InsertBeforeLast(garden / "Subs/sub0/game0.xml", "\t\t\t</objects>", scene) &&
           demo::WriteText(garden / "Subs/sub0/game2.xml", TableMatch3Description()) &&
           demo::WriteText(garden / "main.xml", mainXml);
}
