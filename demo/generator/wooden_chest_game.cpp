// The chest's game: game 1 of the garden becomes a first-family mini-game played from its data
// alone (game type 300). In the mini window stand the chest's lid and three latches; a latch,
// clicked, opens and moves the lid on by one state (its lock plates go one by one). The behaviour
// keeps the lid in its states 0 to 2, so the third latch ends the game: "finish_mini" plays, the
// final object (the lid, then in state 3) opens, and the window closes. The step extends the files
// of "garden", "garden_objects", "garden_minigame" and "win_garden_params" (whose game type 17 it
// replaces), so its name sorts after theirs.
#include <stb_image_write.h>

#include <string>
#include <vector>

#include "DemoStep.h"

namespace {

struct ChestColour {
    unsigned char r, g, b;
};

// A wooden lid of w x h: `plates` dark lock plates along its lower edge; an open lid shows its dark
// inside under a light rim instead.
bool WriteChestLid(const std::filesystem::path& path, int w, int h, int plates, bool open) {
    const ChestColour wood{150, 95, 50}, grain{120, 75, 40}, plate{40, 40, 45}, rim{215, 170, 110}, inside{40, 25, 10};
    std::vector<unsigned char> px(size_t(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            ChestColour c = (y / 12) % 2 ? grain : wood;
            if (open) c = y < 16 ? rim : inside;
            for (int i = 0; i < plates && !open; ++i) {
                const int left = 40 + i * 70;
                if (x >= left && x < left + 30 && y >= 70 && y < 100) c = plate;
            }
            unsigned char* p = &px[(size_t(y) * w + x) * 4];
            p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = 255;
        }
    std::filesystem::create_directories(path.parent_path());
    return stbi_write_png(path.string().c_str(), w, h, 4, px.data(), w * 4) != 0;
}

// A latch of side s: a closed one is dark iron with its bar across, an open one light with a gap.
bool WriteChestLatch(const std::filesystem::path& path, int s, bool open) {
    const ChestColour iron{70, 70, 80}, bar{30, 30, 35}, light{180, 180, 190}, gap{90, 60, 30};
    std::vector<unsigned char> px(size_t(s) * s * 4);
    for (int y = 0; y < s; ++y)
        for (int x = 0; x < s; ++x) {
            const bool middle = y >= s / 2 - 4 && y < s / 2 + 4;
            const ChestColour c = open ? (middle && x > s / 3 && x < 2 * s / 3 ? gap : light) : (middle ? bar : iron);
            unsigned char* p = &px[(size_t(y) * s + x) * 4];
            p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = 255;
        }
    return stbi_write_png(path.string().c_str(), s, s, 4, px.data(), s * 4) != 0;
}

std::string ChestSprite(const std::string& name, const std::string& file, int w, int h) {
    return "Texture tex_" + name + "\n{\n  filename = \"" + file + "\"\n}\n\nSprite " + name + "\n{\n  texture = tex_" +
           name + "\n  rect = 0, 0, " + std::to_string(w) + ", " + std::to_string(h) + "\n}\n\n";
}

// Inside the mini window (its back spans (262, 144) to (742, 624)).
constexpr int kLidX = 382, kLidY = 230, kLidW = 240, kLidH = 120;
constexpr int kLatchY = 430, kLatchSide = 48;
const char* const kLatches[] = {"latch_left", "latch_middle", "latch_right"};
constexpr int kLatchX[] = {318, 456, 594};

// Lid states 0 to 2 wait for any latch to open (a trigger per state, so one latch moves it on
// once); state 3 is the unlocked lid, state 4 the open one.
std::string ChestLidStates() {
    std::string waiting;
    for (const char* latch : kLatches) waiting += std::string(waiting.empty() ? "" : ";") + latch + "|1";
    std::string states;
    for (int plates = 3; plates >= 1; --plates)
        states += "\t\t<states><sprite>spt_chest_lid_" + std::to_string(plates) +
                  "</sprite><mode>Wait</mode><event>ITERATE_OBJECT</event><event_parameters>" + waiting +
                  "</event_parameters><event_parameters_any>1</event_parameters_any></states>\n";
    states += "\t\t<states><sprite>spt_chest_lid_0</sprite><mode>Wait</mode></states>\n";
    states += "\t\t<states><sprite>spt_chest_lid_open</sprite><mode>Wait</mode><sound_fx>click</sound_fx></states>\n";
    return states;
}

std::string ChestLatchStates() {
    return "\t\t<states><sprite>spt_chest_latch</sprite><mode>Click</mode><sound_fx>click</sound_fx></states>\n"
           "\t\t<states><sprite>spt_chest_latch_open</sprite><mode>Wait</mode></states>\n";
}

// The mini window's frame hangs in the game's stage at layer 1000: the game's objects lie above it.
constexpr int kChestLayer = 1100;

std::string ChestDescription(const std::string& name, const std::string& states) {
    return "<Object>\n\t<name>" + name + "</name>\n\t<type>" + name + "</type>\n\t<layer>" +
           std::to_string(kChestLayer) + "</layer>\n\t<states>\n" + states + "\t</states>\n</Object>\n";
}

std::string ChestSceneObject(const std::string& name, int x, int y) {
    return "\t\t\t\t<object><name>" + name + "</name><position><x>" + std::to_string(x) + "</x><y>" +
           std::to_string(y) + "</y></position></object>\n";
}

const char* kChestBehavior =
    "<Behavior>\n"
    "\t<conditions size=\"1\"><condition><object>chest_lid</object><min_state>0</min_state>"
    "<max_state>2</max_state></condition></conditions>\n"
    "\t<final_object><object>chest_lid</object><state>3</state></final_object>\n"
    "\t<puzzle_objects size=\"4\"><name>chest_lid</name><name>latch_left</name><name>latch_middle</name>"
    "<name>latch_right</name></puzzle_objects>\n"
    "</Behavior>\n";

}  // namespace

DEMO_STEP(wooden_chest_game) {
    const std::filesystem::path garden = root / "data/Maps/garden";
    const std::string textures = "data/Maps/garden/Textures/";
    std::string res = "\n; The chest's game: its lid in five looks and a latch in two.\n";
    for (int plates = 0; plates <= 3; ++plates) {
        const std::string name = "chest_lid_" + std::to_string(plates);
        if (!WriteChestLid(root / (textures + name + ".png"), kLidW, kLidH, plates, false)) return false;
        res += ChestSprite("spt_" + name, textures + name + ".png", kLidW, kLidH);
    }
    if (!WriteChestLid(root / (textures + "chest_lid_open.png"), kLidW, kLidH, 0, true) ||
        !WriteChestLatch(root / (textures + "chest_latch.png"), kLatchSide, false) ||
        !WriteChestLatch(root / (textures + "chest_latch_open.png"), kLatchSide, true))
        return false;
    res += ChestSprite("spt_chest_lid_open", textures + "chest_lid_open.png", kLidW, kLidH);
    res += ChestSprite("spt_chest_latch", textures + "chest_latch.png", kLatchSide, kLatchSide);
    res += ChestSprite("spt_chest_latch_open", textures + "chest_latch_open.png", kLatchSide, kLatchSide);

    std::string objects, scene = ChestSceneObject("chest_lid", kLidX, kLidY);
    if (!demo::WriteText(garden / "Objects/chest_lid.xml", ChestDescription("chest_lid", ChestLidStates())))
        return false;
    objects += "\t<Object name=\"chest_lid\" type=\"chest_lid\">data/Maps/garden/Objects/chest_lid.xml</Object>\n";
    for (size_t i = 0; i < std::size(kLatches); ++i) {
        const std::string latch = kLatches[i], file = "data/Maps/garden/Objects/" + latch + ".xml";
        if (!demo::WriteText(root / file, ChestDescription(latch, ChestLatchStates()))) return false;
        objects += "\t<Object name=\"" + latch + "\" type=\"" + latch + "\">" + file + "</Object>\n";
        scene += ChestSceneObject(latch, kLatchX[i], kLatchY);
    }

    std::string objectsRes;
    if (!demo::ReadText(garden / "Objects.res", objectsRes)) return false;
    return demo::WriteText(garden / "Objects.res", objectsRes + res) &&
           demo::InsertBeforeLast(garden / "Objects.xml", "</Objects>", objects) &&
           demo::WriteText(garden / "Subs/sub0/game1.xml",
                           "<Scene>\n\t<fields size=\"1\">\n\t\t<field>\n\t\t\t<index>0</index>\n\t\t\t<objects size=\"4\">\n" +
                               scene + "\t\t\t</objects>\n\t\t</field>\n\t</fields>\n</Scene>\n") &&
           demo::WriteText(garden / "Subs/sub0/game1_behavior.xml", kChestBehavior) &&
           demo::ReplaceFirst(garden / "main.xml", "<game_type>17</game_type>",
                              "<game_type>300</game_type>\n"
                              "\t\t\t\t\t<path>data/Maps/garden/Subs/sub0/game1.xml</path>\n"
                              "\t\t\t\t\t<path_behavior>data/Maps/garden/Subs/sub0/game1_behavior.xml</path_behavior>");
}
