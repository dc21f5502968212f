// The garden's staged hidden-object search (game 20, type 2000), played in the garden after its win:
// an invisible gate object of the garden waits for the garden's win, lets the win picture show, and
// starts game 20 in the same garden scene. Stage 1 shows the pictures of an acorn, a pine cone and
// a snail in the image box "panel_image_box" over the toolbar's description panel, which takes the
// find list's place in the bottom strip; stage 2 names a bell and a mug in the find list. The
// search's end returns to the garden (game 0), whose gate stays spent.
// The step extends the files of "garden" and "game_screen", so its name sorts after theirs.
#include <stb_image_write.h>

#include <cmath>
#include <string>
#include <vector>

#include "DemoStep.h"

namespace {

struct SearchColour {
    unsigned char r, g, b, a;
};

// A picture of `size` pixels drawn by a shape function giving each pixel's colour (clear outside).
bool WriteShape(const std::filesystem::path& path, int size, SearchColour (*shape)(float x, float y)) {
    std::vector<unsigned char> px(size_t(size) * size * 4);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const SearchColour c = shape((x + 0.5f) / size, (y + 0.5f) / size);
            unsigned char* p = &px[(size_t(y) * size + x) * 4];
            p[0] = c.r;
            p[1] = c.g;
            p[2] = c.b;
            p[3] = c.a;
        }
    std::filesystem::create_directories(path.parent_path());
    return stbi_write_png(path.string().c_str(), size, size, 4, px.data(), size * 4) != 0;
}

constexpr SearchColour kClear{0, 0, 0, 0};

bool InEllipse(float x, float y, float cx, float cy, float rx, float ry) {
    const float dx = (x - cx) / rx, dy = (y - cy) / ry;
    return dx * dx + dy * dy <= 1.0f;
}

// A brown nut under a darker cap with a stalk.
SearchColour Acorn(float x, float y) {
    if (InEllipse(x, y, 0.5f, 0.36f, 0.36f, 0.16f) || (std::fabs(x - 0.5f) < 0.05f && y > 0.08f && y < 0.24f))
        return {96, 64, 32, 255};
    if (InEllipse(x, y, 0.5f, 0.6f, 0.28f, 0.32f)) return {196, 128, 52, 255};
    return kClear;
}

// A tall cone of scales in two browns.
SearchColour PineCone(float x, float y) {
    const float half = 0.38f * (1.0f - std::fabs(y - 0.5f) * 1.9f);
    if (std::fabs(x - 0.5f) > half || y < 0.06f || y > 0.94f) return kClear;
    const bool scale = (int((y * 8) + (x * 4)) % 2) == 0;
    return scale ? SearchColour{140, 88, 40, 255} : SearchColour{104, 62, 28, 255};
}

// A green-grey body under a round striped shell.
SearchColour Snail(float x, float y) {
    if (InEllipse(x, y, 0.46f, 0.44f, 0.3f, 0.3f)) {
        const float r = std::hypot(x - 0.46f, y - 0.44f);
        return (int(r * 22) % 2) == 0 ? SearchColour{214, 150, 90, 255} : SearchColour{170, 100, 60, 255};
    }
    if (InEllipse(x, y, 0.5f, 0.8f, 0.44f, 0.1f)) return {150, 170, 130, 255};
    return kClear;
}

// A golden bell with its clapper.
SearchColour Bell(float x, float y) {
    if (InEllipse(x, y, 0.5f, 0.88f, 0.08f, 0.08f)) return {120, 90, 20, 255};
    const float half = 0.12f + 0.28f * y;
    if (y > 0.12f && y < 0.84f && std::fabs(x - 0.5f) < half) return {232, 196, 60, 255};
    return kClear;
}

// A blue mug with a handle.
SearchColour Mug(float x, float y) {
    if (x > 0.18f && x < 0.66f && y > 0.22f && y < 0.86f) return {60, 110, 200, 255};
    if (InEllipse(x, y, 0.72f, 0.52f, 0.14f, 0.18f) && !InEllipse(x, y, 0.72f, 0.52f, 0.07f, 0.1f)) return {60, 110, 200, 255};
    return kClear;
}

struct SearchObject {
    const char* name;
    SearchColour (*shape)(float, float);
    int x, y;
    bool picture;        // stage 1: a picture in the image box
    const char* listName;  // stage 2: the name in the find list
};

const SearchObject kSearchObjects[] = {
    {"acorn", Acorn, 180, 280, true, nullptr},     {"pinecone", PineCone, 470, 200, true, nullptr},
    {"snail", Snail, 800, 360, true, nullptr},      {"bell", Bell, 340, 470, false, "Bell"},
    {"mug", Mug, 640, 520, false, "Mug"},
};

std::string SearchSprite(const std::string& name, const std::string& file, int size) {
    return "Texture tex_" + name + "\n{\n  filename = \"" + file + "\"\n}\n\nSprite " + name + "\n{\n  texture = tex_" +
           name + "\n  rect = 0, 0, " + std::to_string(size) + ", " + std::to_string(size) + "\n}\n\n";
}

std::string SearchDescription(const SearchObject& o) {
    const std::string sprite = std::string("spt_") + o.name;
    std::string text = std::string("<Object>\n\t<name>") + o.name + "</name>\n\t<type>" + o.name + "</type>\n";
    if (o.listName) text += std::string("\t<name_desc>") + o.listName + "</name_desc>\n";
    text += "\t<layer>11</layer>\n\t<states>\n";
    if (o.picture)
        text += "\t\t<states><sprite>" + sprite + "</sprite><mode>Click</mode><sprite_inventory>" + sprite +
                "_icon</sprite_inventory></states>\n\t\t<states><sprite></sprite><mode>Wait</mode></states>\n";
    else
        text += "\t\t<states><sprite>" + sprite + "</sprite></states>\n";
    return text + "\t</states>\n</Object>\n";
}

// The invisible gate of the garden: it waits for the garden's win, then 4 s, past the win picture,
// then starts game 20 and stays spent.
const char* const kSearchGate =
    "<Object>\n\t<name>search_gate</name>\n\t<type>search_gate</type>\n\t<layer>1</layer>\n\t<states>\n"
    "\t\t<states><sprite></sprite><mode>Wait</mode><event>ON_HIDDEN_FINISHED</event>"
    "<event_parameters>0</event_parameters></states>\n"
    "\t\t<states><sprite></sprite><mode>WaitTime</mode><mode_param>4</mode_param><mode_param2>no_block</mode_param2>"
    "</states>\n"
    "\t\t<states><sprite></sprite><mode>StartGame</mode><mode_param>20</mode_param><auto_play>1</auto_play></states>\n"
    "\t\t<states><sprite></sprite><mode>Wait</mode></states>\n\t</states>\n</Object>\n";

// Game 20 in the garden's sub-location: two stages, the first in picture mode, the second in list
// mode; its end goes back to the garden.
const char* const kSearchGame =
    "\t\t\t\t<Game>\n"
    "\t\t\t\t\t<n>20</n>\n"
    "\t\t\t\t\t<game_type>2000</game_type>\n"
    "\t\t\t\t\t<path>data/Maps/garden/Subs/sub0/game20.xml</path>\n"
    "\t\t\t\t\t<Backgrounds size=\"1\"><action>spt_garden_back</action></Backgrounds>\n"
    "\t\t\t\t\t<return_to_game_n>0</return_to_game_n>\n"
    "\t\t\t\t\t<game_behavior size=\"1\"><action>game</action></game_behavior>\n"
    "\t\t\t\t\t<game_params size=\"7\"><action>imagebox:panel_image_box</action>"
    "<action>finds:acorn|pinecone|snail</action><action>finds_stage_count:2</action>"
    "<action>finds2:bell#1|mug#1</action><action>finds2_type:object_list</action>"
    "<action>max_image:3</action><action>find_count:2</action></game_params>\n"
    "\t\t\t\t</Game>\n";

// The image box of the game screen, hidden until the search shows it: in the bottom strip, over the
// toolbar's description panel, which the picture stage opens in the find list's place (and the
// names' stage closes again).
const char* const kSearchImageBox =
    "    <ctrl>\n      <type>ImageBox</type>\n      <name>panel_image_box</name>\n      <id>40</id>\n"
    "      <pos x=\"360\" y=\"697\"/>\n      <size x=\"480\" y=\"60\"/>\n      <max_image>3</max_image>\n"
    "      <visible>0</visible>\n    </ctrl>\n";

}  // namespace

DEMO_STEP(garden_search) {
    const std::filesystem::path garden = root / "data/Maps/garden";
    const std::filesystem::path hiding = root / "Data/Gui/Hiding";
    std::string objectsRes, guiRes, objectsList, scene;
    if (!demo::ReadText(garden / "Objects.res", objectsRes) || !demo::ReadText(hiding / "main.res", guiRes)) return false;
    for (const SearchObject& o : kSearchObjects) {
        const std::string file = std::string("data/Maps/garden/Textures/") + o.name + ".png";
        if (!WriteShape(root / file, 48, o.shape)) return false;
        objectsRes += SearchSprite(std::string("spt_") + o.name, file, 48);
        if (o.picture) {
            const std::string icon = std::string("data/Maps/garden/Textures/") + o.name + "_icon.png";
            if (!WriteShape(root / icon, 40, o.shape)) return false;
            guiRes += SearchSprite(std::string("spt_") + o.name + "_icon", icon, 40);
        }
        const std::string descFile = std::string("data/Maps/garden/Objects/") + o.name + ".xml";
        if (!demo::WriteText(root / descFile, SearchDescription(o))) return false;
        objectsList += std::string("\t<Object name=\"") + o.name + "\" type=\"" + o.name + "\">" + descFile + "</Object>\n";
        scene += std::string("\t\t\t\t<object><name>") + o.name + "</name><position><x>" + std::to_string(o.x) +
                 "</x><y>" + std::to_string(o.y) + "</y></position></object>\n";
    }
    objectsList += "\t<Object name=\"search_gate\" type=\"search_gate\">data/Maps/garden/Objects/search_gate.xml</Object>\n";
    return demo::WriteText(garden / "Objects.res", objectsRes) && demo::WriteText(hiding / "main.res", guiRes) &&
           demo::WriteText(garden / "Objects/search_gate.xml", kSearchGate) &&
           demo::InsertBeforeLast(garden / "Objects.xml", "</Objects>", objectsList) &&
           demo::WriteText(garden / "Subs/sub0/game20.xml",
                           "<Scene>\n\t<fields size=\"1\">\n\t\t<field>\n\t\t\t<index>0</index>\n\t\t\t<objects size=\"5\">\n" +
                               scene + "\t\t\t</objects>\n\t\t</field>\n\t</fields>\n</Scene>\n") &&
           demo::InsertBeforeLast(garden / "Subs/sub0/game0.xml", "\t\t\t</objects>",
                                  "\t\t\t\t<object><name>search_gate</name><position><x>0</x><y>0</y></position>"
                                  "<visible>0</visible></object>\n") &&
           demo::InsertBeforeLast(garden / "main.xml", "\t\t\t</Games>", kSearchGame) &&
           demo::InsertBeforeLast(hiding / "main.xml", "</ctrls>", kSearchImageBox);
}
