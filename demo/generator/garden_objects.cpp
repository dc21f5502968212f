// The garden's world objects with their states (after the "garden" step, whose files it extends):
// a lamp that lights with a sparkle and a looping sound and goes out again, a balloon bobbing by
// looping tweens, a door that opens once the lamp is lit, a letter, the key, a hidden ring, a chest
// with two looks, and three objects for the find list (coin, shell, feather).
#include <string>

#include "DemoStep.h"
#include "GardenPictures.h"

namespace {

std::string GardenObjectSprite(const std::string& name, const std::string& file, int w, int h) {
    return "Texture tex_" + name + "\n{\n  filename = \"" + file + "\"\n}\n\nSprite " + name + "\n{\n  texture = tex_" +
           name + "\n  rect = 0, 0, " + std::to_string(w) + ", " + std::to_string(h) + "\n}\n\n";
}

struct GardenObjectPlan {
    const char* name;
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
// The chest stays shut while its latch game is played; the game's end opens it.
const char* kGardenChestStates =
    "\t\t<states><sprite>spt_chest</sprite><mode>Wait</mode></states>\n"
    "\t\t<states><sprite>spt_chest_open</sprite><mode>Wait</mode></states>\n";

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
    const GardenObjectPlan objects[] = {
        {"lamp", 300, 420, 10, true, lamp.c_str()},
        {"key", 640, 560, 11, true, key.c_str()},
        {"chest", 900, 470, 12, true, chest.c_str()},
        {"balloon", 520, 180, 13, true, balloon.c_str()},
        {"door", 1020, 300, 9, true, door.c_str()},
        {"letter", 180, 600, 11, true, letter.c_str()},
        {"ring", 340, 470, 11, false, ring.c_str()},
        {"coin", 760, 640, 11, true, coin.c_str()},
        {"shell", 120, 700, 11, true, shell.c_str()},
        {"feather", 1100, 640, 11, true, feather.c_str()},
    };
    // Extra looks: the lit lamp, the lamp under the pointer (drawn only, the lamp's mask answers for
    // it) and the open chest.
    struct ExtraLook {
        const char* sprite;
        bool mask;
    };
    const ExtraLook looks[] = {{"lamp_on", true}, {"lamp_over", false}, {"chest_open", true}};

    std::string objectsRes, objectsList, scene;
    for (const GardenObjectPlan& o : objects) {
        const std::string file = std::string("data/Maps/garden/Textures/") + o.name + ".png";
        int w = 0, h = 0;
        if (!demo::GardenPictureSize(o.name, w, h) || !demo::WriteGardenPicture(root / file, o.name)) return false;
        objectsRes += GardenObjectSprite(std::string("spt_") + o.name, file, w, h);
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
        int w = 0, h = 0;
        if (!demo::GardenPictureSize(look.sprite, w, h) ||
            !demo::WriteGardenPicture(root / file, look.sprite, look.mask))
            return false;
        objectsRes += GardenObjectSprite(std::string("spt_") + look.sprite, file, w, h);
    }
    return demo::WriteText(garden / "Objects.res", objectsRes) &&
           demo::WriteText(garden / "Objects.xml", "<Objects>\n" + objectsList + "</Objects>\n") &&
           demo::WriteText(garden / "Subs/sub0/game0.xml",
                           "<Scene>\n\t<fields>\n\t\t<field>\n\t\t\t<index>0</index>\n\t\t\t<objects>\n" + scene +
                               "\t\t\t</objects>\n\t\t</field>\n\t</fields>\n</Scene>\n");
}
