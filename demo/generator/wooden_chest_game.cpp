// The chest's game: game 1 of the garden becomes a first-family mini-game played from its data
// alone (game type 300). In the mini window stand the chest's lid with three lock plates and, below
// it, three latches; a latch, clicked, opens and its plate (the one above it) comes off. The lid
// waits for all three latches, and the behaviour keeps it in its first state, so the third latch
// ends the game: "finish_mini" plays, the final object (the lid, then unlocked) opens, and the
// window closes. The step extends the files of "garden", "garden_objects", "garden_minigame" and
// "win_garden_params" (whose game type 17 it replaces), so its name sorts after theirs.
#include <stb_image_write.h>

#include <string>
#include <vector>

#include "DemoStep.h"

namespace {

struct ChestColour {
    unsigned char r, g, b;
};

// A picture of w x h in one colour.
bool WriteChestBlock(const std::filesystem::path& path, int w, int h, ChestColour c) {
    std::vector<unsigned char> px(size_t(w) * h * 4);
    for (size_t i = 0; i < px.size(); i += 4) px[i] = c.r, px[i + 1] = c.g, px[i + 2] = c.b, px[i + 3] = 255;
    std::filesystem::create_directories(path.parent_path());
    return stbi_write_png(path.string().c_str(), w, h, 4, px.data(), w * 4) != 0;
}

// A wooden lid of w x h; an open lid shows its dark inside under a light rim instead.
bool WriteChestLid(const std::filesystem::path& path, int w, int h, bool open) {
    const ChestColour wood{150, 95, 50}, grain{120, 75, 40}, rim{215, 170, 110}, inside{40, 25, 10};
    std::vector<unsigned char> px(size_t(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            ChestColour c = (y / 12) % 2 ? grain : wood;
            if (open) c = y < 16 ? rim : inside;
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
// The lock plates on the lid's lower edge, one above each latch.
const char* const kPlates[] = {"plate_left", "plate_middle", "plate_right"};
constexpr int kPlateX[] = {422, 492, 562}, kPlateY = 300, kPlateSide = 30;

// State 0 waits for every latch to open; state 1 is the unlocked lid, state 2 the open one.
std::string ChestLidStates() {
    std::string waiting;
    for (const char* latch : kLatches) waiting += std::string(waiting.empty() ? "" : ";") + latch + "|1";
    return "\t\t<states><sprite>spt_chest_lid</sprite><mode>Wait</mode><event>ITERATE_OBJECT</event>"
           "<event_parameters>" +
           waiting +
           "</event_parameters></states>\n"
           "\t\t<states><sprite>spt_chest_lid</sprite><mode>Wait</mode></states>\n"
           "\t\t<states><sprite>spt_chest_lid_open</sprite><mode>Wait</mode><sound_fx>click</sound_fx></states>\n";
}

// A plate waits for its latch to open, then is gone (a state without a picture).
std::string ChestPlateStates(const std::string& latch) {
    return "\t\t<states><sprite>spt_chest_plate</sprite><mode>Wait</mode><event>ITERATE_OBJECT</event>"
           "<event_parameters>" +
           latch + "|1</event_parameters></states>\n\t\t<states><mode>Wait</mode></states>\n";
}

std::string ChestLatchStates() {
    return "\t\t<states><sprite>spt_chest_latch</sprite><mode>Click</mode><sound_fx>click</sound_fx></states>\n"
           "\t\t<states><sprite>spt_chest_latch_open</sprite><mode>Wait</mode></states>\n";
}

// The mini window's frame hangs in the game's stage at layer 1000: the game's objects lie above it,
// the lock plates above the lid.
constexpr int kChestLayer = 1100;

std::string ChestDescription(const std::string& name, const std::string& states, int layer = kChestLayer) {
    return "<Object>\n\t<name>" + name + "</name>\n\t<type>" + name + "</type>\n\t<layer>" +
           std::to_string(layer) + "</layer>\n\t<states>\n" + states + "\t</states>\n</Object>\n";
}

std::string ChestSceneObject(const std::string& name, int x, int y) {
    return "\t\t\t\t<object><name>" + name + "</name><position><x>" + std::to_string(x) + "</x><y>" +
           std::to_string(y) + "</y></position></object>\n";
}

const char* kChestBehavior =
    "<Behavior>\n"
    "\t<conditions size=\"1\"><condition><object>chest_lid</object><min_state>0</min_state>"
    "<max_state>0</max_state></condition></conditions>\n"
    "\t<final_object><object>chest_lid</object><state>1</state></final_object>\n"
    "\t<puzzle_objects size=\"7\"><name>chest_lid</name><name>latch_left</name><name>latch_middle</name>"
    "<name>latch_right</name><name>plate_left</name><name>plate_middle</name><name>plate_right</name>"
    "</puzzle_objects>\n"
    "</Behavior>\n";

}  // namespace

DEMO_STEP(wooden_chest_game) {
    const std::filesystem::path garden = root / "data/Maps/garden";
    const std::string textures = "data/Maps/garden/Textures/";
    std::string res = "\n; The chest's game: its lid shut and open, a lock plate and a latch in two looks.\n";
    if (!WriteChestLid(root / (textures + "chest_lid.png"), kLidW, kLidH, false) ||
        !WriteChestLid(root / (textures + "chest_lid_open.png"), kLidW, kLidH, true) ||
        !WriteChestBlock(root / (textures + "chest_plate.png"), kPlateSide, kPlateSide, {40, 40, 45}) ||
        !WriteChestLatch(root / (textures + "chest_latch.png"), kLatchSide, false) ||
        !WriteChestLatch(root / (textures + "chest_latch_open.png"), kLatchSide, true))
        return false;
    res += ChestSprite("spt_chest_lid", textures + "chest_lid.png", kLidW, kLidH);
    res += ChestSprite("spt_chest_plate", textures + "chest_plate.png", kPlateSide, kPlateSide);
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
    for (size_t i = 0; i < std::size(kPlates); ++i) {
        const std::string plate = kPlates[i], file = "data/Maps/garden/Objects/" + plate + ".xml";
        if (!demo::WriteText(root / file, ChestDescription(plate, ChestPlateStates(kLatches[i]), kChestLayer + 1)))
            return false;
        objects += "\t<Object name=\"" + plate + "\" type=\"" + plate + "\">" + file + "</Object>\n";
        scene += ChestSceneObject(plate, kPlateX[i], kPlateY);
    }

    std::string objectsRes;
    if (!demo::ReadText(garden / "Objects.res", objectsRes)) return false;
    return demo::WriteText(garden / "Objects.res", objectsRes + res) &&
           demo::InsertBeforeLast(garden / "Objects.xml", "</Objects>", objects) &&
           demo::WriteText(garden / "Subs/sub0/game1.xml",
                           "<Scene>\n\t<fields size=\"1\">\n\t\t<field>\n\t\t\t<index>0</index>\n\t\t\t<objects size=\"7\">\n" +
                               scene + "\t\t\t</objects>\n\t\t</field>\n\t</fields>\n</Scene>\n") &&
           demo::WriteText(garden / "Subs/sub0/game1_behavior.xml", kChestBehavior) &&
           demo::ReplaceFirst(garden / "main.xml", "<game_type>17</game_type>",
                              "<game_type>300</game_type>\n"
                              "\t\t\t\t\t<path>data/Maps/garden/Subs/sub0/game1.xml</path>\n"
                              "\t\t\t\t\t<path_behavior>data/Maps/garden/Subs/sub0/game1_behavior.xml</path_behavior>");
}
