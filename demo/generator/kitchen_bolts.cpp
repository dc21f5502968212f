// Kitchen token 7: a lock of sliding bolts (type 126). Two steel bolts stand in a dark door: A lies
// across pointing right and lists B; B stands upright pointing down. Both slide 60 out and count as
// open there. A click on B slides B out alone (the door stays shut); a click on A slides A and B out
// together, the lock opens and the window closes. The door is scenery ("mutex" 0); every bolt must
// open. The bolt picture is a bar with its hot spot at the middle of its left end, so that a bolt
// turned a quarter hangs down from its place; it comes from the game's own resource script.
#include <string>

#include "DemoStep.h"
#include "RoomGames.h"

namespace demo::rooms {
namespace {

constexpr int kBoltLength = 64, kBoltThickness = 24, kBoltDoorWidth = 256, kBoltDoorHeight = 224;
constexpr int kBoltOriginX = 384, kBoltOriginY = 288;  // the door's corner on the screen
const char* const kBoltRes = "data/Maps/kitchen/bolts.res";
const char* const kBoltTextures = "data/Maps/kitchen/Textures/";

void PaintBoltDoor(int x, int y, unsigned char* p) {
    const bool frame = x < 8 || y < 8 || x >= kBoltDoorWidth - 8 || y >= kBoltDoorHeight - 8;
    if (frame) Set(p, 90, 60, 40);
    else Set(p, 60, 40, 30);
}

// A steel bar with a darker rim; lighter under the pointer.
Painter BoltPainter(int lift) {
    return [lift](int x, int y, unsigned char* p) {
        const bool rim = x < 3 || y < 3 || x >= kBoltLength - 3 || y >= kBoltThickness - 3;
        const int v = rim ? 110 : 170;
        Set(p, v + lift, v + 5 + lift, v + 15 + lift);
    };
}

std::string BoltSpriteScript(const std::string& name, int width, int height, int hotX, int hotY) {
    return "Texture tex_" + name + "\n{\n  filename = \"" + kBoltTextures + name + ".png\"\n}\n\nSprite " + name +
           "\n{\n  texture = tex_" + name + "\n  rect = 0, 0, " + std::to_string(width) + ", " + std::to_string(height) +
           "\n  hotspot = " + std::to_string(hotX) + ", " + std::to_string(hotY) + "\n}\n\n";
}

bool WriteBoltResources(const std::filesystem::path& root) {
    std::string script;
    bool written = true;
    auto picture = [&](const std::string& name, int width, int height, int hotX, int hotY, const Painter& paint) {
        script += BoltSpriteScript(name, width, height, hotX, hotY);
        written = written && WritePng(root / (std::string(kBoltTextures) + name + ".png"), width, height, paint);
    };
    picture("spt_bolts_door", kBoltDoorWidth, kBoltDoorHeight, 0, 0, PaintBoltDoor);
    picture("spt_bolts_bar", kBoltLength, kBoltThickness, 0, kBoltThickness / 2, BoltPainter(0));
    picture("spt_bolts_bar_over", kBoltLength, kBoltThickness, 0, kBoltThickness / 2, BoltPainter(30));
    return written && demo::WriteText(root / kBoltRes, script);
}

// A at (64, 100) on the door, pointing right: on the screen x 448-512, y 376-400, out to x 572.
// B at (176, 40), pointing down: on the screen x 548-572, y 328-392, out to y 452.
std::string Bolt(int mutex, float x, float y, int angle, const std::string& pulls) {
    std::string listed;
    if (!pulls.empty()) listed = "<vector_int size=\"1\"><param>" + pulls + "</param></vector_int>";
    return "\t\t<sprite><States size=\"4\"><action>spt_bolts_bar</action><action>spt_bolts_bar</action>"
           "<action>spt_bolts_bar_over</action><action>spt_bolts_bar</action></States><id>" +
           std::to_string(mutex) + "</id><mutex>" + std::to_string(mutex) + "</mutex>" + Point("position", x, y) +
           "<first_angle>" + std::to_string(angle) + "</first_angle><max_height>60</max_height>"
           "<min_height>60</min_height><speed>1</speed>" + listed + "<press_sound>click</press_sound></sprite>\n";
}

std::string BoltsDescription() {
    const std::string door = "\t\t<sprite><States size=\"1\"><action>spt_bolts_door</action></States><id>9</id>"
                             "<mutex>0</mutex>" + Point("position", 0, 0) + "</sprite>\n";
    return "<TWordsDesc>\n\t<Resource>" + std::string(kBoltRes) + "</Resource>\n\t<Puzzle><field_data>" +
           Point("position", static_cast<float>(kBoltOriginX), static_cast<float>(kBoltOriginY)) +
           "</field_data></Puzzle>\n\t<Sprites_Desc_States size=\"3\">\n" + door + Bolt(1, 64, 100, 0, "2") +
           Bolt(2, 176, 40, 90, "") + "\t</Sprites_Desc_States>\n</TWordsDesc>\n";
}

}  // namespace

ROOM_GAME(kitchen, bolts) {
    Game game;
    game.token = 7;
    game.type = 126;
    game.scene = BoltsDescription();
    game.behavior = "<Behavior>\n</Behavior>\n";
    game.extraFiles = WriteBoltResources;
    return game;
}

}  // namespace demo::rooms
