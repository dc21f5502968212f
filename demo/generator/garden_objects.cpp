// The garden's world objects with their states (after the "garden" step, whose files it extends):
// a lamp that lights with a sparkle and a looping sound and goes out again, a balloon bobbing by
// looping tweens, a door that opens once the lamp is lit, a letter, the key, a hidden ring, a chest
// with two looks, and three objects for the find list (coin, shell, feather).
#include <stb_image_write.h>

#include <string>
#include <vector>

#include "DemoStep.h"

namespace {

bool WriteGardenObjectPng(const std::filesystem::path& path, int w, int h, unsigned char r, unsigned char g,
                          unsigned char b) {
    std::vector<unsigned char> px(size_t(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            unsigned char* p = &px[(size_t(y) * w + x) * 4];
            const bool border = x < 2 || y < 2 || x >= w - 2 || y >= h - 2;
            p[0] = border ? r / 2 : r;
            p[1] = border ? g / 2 : g;
            p[2] = border ? b / 2 : b;
            p[3] = 255;
        }
    std::filesystem::create_directories(path.parent_path());
    return stbi_write_png(path.string().c_str(), w, h, 4, px.data(), w * 4) != 0;
}

// A hit mask of that side: opaque inside the inscribed circle, clear outside it.
bool WriteGardenRoundMask(const std::filesystem::path& path, int side) {
    std::vector<unsigned char> px(size_t(side) * side * 4, 255);
    const float centre = (side - 1) / 2.0f, radius = side / 2.0f - 1;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            const float dx = x - centre, dy = y - centre;
            px[(size_t(y) * side + x) * 4 + 3] = dx * dx + dy * dy <= radius * radius ? 255 : 0;
        }
    return stbi_write_png(path.string().c_str(), side, side, 4, px.data(), side * 4) != 0;
}

std::string GardenObjectSprite(const std::string& name, const std::string& file, int w, int h) {
    return "Texture tex_" + name + "\n{\n  filename = \"" + file + "\"\n}\n\nSprite " + name + "\n{\n  texture = tex_" +
           name + "\n  rect = 0, 0, " + std::to_string(w) + ", " + std::to_string(h) + "\n}\n\n";
}

struct GardenObjectSpec {
    const char* name;
    unsigned char r, g, b;
    int x, y, layer;
    bool visible;
    const char* states;  // the "states" elements of the description
};

const char* kGardenLampStates =
    "\t\t<states><sprite>spt_lamp</sprite><mode>Click</mode><over_sprite>spt_lamp_over</over_sprite>"
    "<particle_on_mouse>sparkle</particle_on_mouse></states>\n"
    "\t\t<states><sprite>spt_lamp_on</sprite><mode>Click</mode><loop_sound>1</loop_sound>"
    "<sound_fx>click</sound_fx><particle>sparkle</particle><jump_to_state>0</jump_to_state></states>\n";
const char* kGardenBalloonStates =
    "\t\t<states><sprite>spt_balloon</sprite><mode>Wait</mode><tweens_loop><queue>"
    "<transform><type>position</type><param1>0</param1><param2>-30</param2><param3>1</param3>"
    "<duration>900</duration><type_int>ease_inOutSin</type_int></transform>"
    "<transform><type>position</type><param1>0</param1><param2>30</param2><param3>1</param3>"
    "<duration>900</duration><type_int>ease_inOutSin</type_int></transform>"
    "</queue></tweens_loop></states>\n";
const char* kGardenDoorStates =
    "\t\t<states><sprite>spt_door</sprite><mode>Wait</mode><event>ITERATE_OBJECT</event>"
    "<event_parameters>lamp|1</event_parameters></states>\n"
    "\t\t<states><sprite>spt_door</sprite><mode>Wait</mode><position><x>1120</x><y>300</y></position></states>\n";
const char* kGardenChestStates =
    "\t\t<states><sprite>spt_chest</sprite><sprite_second_state>spt_chest_open</sprite_second_state>"
    "<mode>SwapSpriteStates</mode></states>\n";

std::string GardenPlainStates(const std::string& name, const char* mode) {
    return "\t\t<states><sprite>spt_" + name + "</sprite><mode>" + mode + "</mode></states>\n";
}

}  // namespace

DEMO_STEP(garden_objects) {
    const std::filesystem::path garden = root / "data/Maps/garden";
    const std::string lamp = kGardenLampStates, balloon = kGardenBalloonStates, door = kGardenDoorStates,
                      chest = kGardenChestStates;
    const std::string letter = GardenPlainStates("letter", "Click"), key = GardenPlainStates("key", "ToInventory"),
                      ring = GardenPlainStates("ring", "ToInventory"), coin = GardenPlainStates("coin", "Click"),
                      shell = GardenPlainStates("shell", "Click"), feather = GardenPlainStates("feather", "Click");
    const GardenObjectSpec objects[] = {
        {"lamp", 250, 210, 90, 300, 420, 10, true, lamp.c_str()},
        {"key", 200, 200, 215, 640, 560, 11, true, key.c_str()},
        {"chest", 150, 95, 50, 900, 470, 12, true, chest.c_str()},
        {"balloon", 220, 60, 60, 520, 180, 13, true, balloon.c_str()},
        {"door", 120, 80, 60, 1020, 300, 9, true, door.c_str()},
        {"letter", 240, 240, 230, 180, 600, 11, true, letter.c_str()},
        {"ring", 230, 190, 40, 340, 470, 11, false, ring.c_str()},
        {"coin", 240, 200, 60, 760, 640, 11, true, coin.c_str()},
        {"shell", 240, 220, 200, 120, 700, 11, true, shell.c_str()},
        {"feather", 200, 230, 250, 1100, 640, 11, true, feather.c_str()},
    };
    // Extra looks: the lit lamp, the lamp under the pointer and the open chest.
    struct ExtraLook {
        const char* sprite;
        unsigned char r, g, b;
    };
    const ExtraLook looks[] = {{"lamp_on", 255, 250, 170}, {"lamp_over", 255, 140, 60}, {"chest_open", 190, 130, 70}};

    std::string objectsRes, objectsList, scene;
    for (const GardenObjectSpec& o : objects) {
        const std::string file = std::string("data/Maps/garden/Textures/") + o.name + ".png";
        if (!WriteGardenObjectPng(root / file, 48, 48, o.r, o.g, o.b)) return false;
        objectsRes += GardenObjectSprite(std::string("spt_") + o.name, file, 48, 48);
        const std::string descFile = std::string("data/Maps/garden/Objects/") + o.name + ".xml";
        const std::string desc = std::string("<Object>\n\t<name>") + o.name + "</name>\n\t<type>" + o.name +
                                 "</type>\n\t<layer>" + std::to_string(o.layer) + "</layer>\n\t<states>\n" + o.states +
                                 "\t</states>\n</Object>\n";
        if (!demo::WriteText(root / descFile, desc)) return false;
        objectsList += std::string("\t<Object name=\"") + o.name + "\" type=\"" + o.name + "\">" + descFile + "</Object>\n";
        scene += std::string("\t\t\t\t<object><name>") + o.name + "</name><position><x>" + std::to_string(o.x) +
                 "</x><y>" + std::to_string(o.y) + "</y></position><visible>" + (o.visible ? "1" : "0") +
                 "</visible></object>\n";
    }
    for (const ExtraLook& look : looks) {
        const std::string file = std::string("data/Maps/garden/Textures/") + look.sprite + ".png";
        if (!WriteGardenObjectPng(root / file, 48, 48, look.r, look.g, look.b)) return false;
        objectsRes += GardenObjectSprite(std::string("spt_") + look.sprite, file, 48, 48);
    }
    // The lamp's hit mask (its picture's name with "-mask"): a round lamp within its square.
    if (!WriteGardenRoundMask(garden / "Textures/lamp-mask.png", 48)) return false;
    return demo::WriteText(garden / "Objects.res", objectsRes) &&
           demo::WriteText(garden / "Objects.xml", "<Objects>\n" + objectsList + "</Objects>\n") &&
           demo::WriteText(garden / "Subs/sub0/game0.xml",
                           "<Scene>\n\t<fields>\n\t\t<field>\n\t\t\t<index>0</index>\n\t\t\t<objects>\n" + scene +
                               "\t\t\t</objects>\n\t\t</field>\n\t</fields>\n</Scene>\n");
}
