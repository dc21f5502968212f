// Kitchen token 3: linked turning discs (type 150). A blue disc A and a green disc B of 96 px,
// each with a white pointer mark from its middle straight up, stand side by side on a dark plate
// (a piece of scenery, "mutex" 0). A click on B turns B alone by 45 degrees; a click on A turns A by
// 90 degrees and B by 45 with it. A wants 90 degrees, B 45 (both start at 0, range 0 to 360): one
// click on A solves the game and the window closes. The discs come from the game's own resource
// script, their hot spots at their middles, so that they turn about their middles.
#include <string>
#include <vector>

#include "DemoStep.h"
#include "RoomGames.h"

namespace demo::rooms {
namespace {

constexpr int kDiscsSize = 96, kDiscsPlateWidth = 320, kDiscsPlateHeight = 160;
constexpr int kDiscsOriginX = 352, kDiscsOriginY = 304;  // the plate's corner
// The discs' middles on the field: A at (96, 80), B at (224, 80); on the screen (448, 384), (576, 384).
constexpr int kDiscsAX = 96, kDiscsBX = 224, kDiscsY = 80;
const char* const kDiscsRes = "data/Maps/kitchen/discs.res";
const char* const kDiscsTextures = "data/Maps/kitchen/Textures/";

// A disc of the colour with a white pointer mark from its middle to its top; lighter under the
// pointer, darker while it turns.
Painter DiscsPainter(int r, int g, int b, int look) {
    return [r, g, b, look](int x, int y, unsigned char* p) {
        const int c = kDiscsSize / 2, dx = x - c, dy = y - c;
        if (dx * dx + dy * dy >= 46 * 46) return;
        if (dx >= -5 && dx <= 5 && dy <= 0 && dy > -42) {
            Set(p, 250, 250, 250);
            return;
        }
        const int lift = look == 2 ? 50 : look == 3 ? -40 : 0;
        auto channel = [lift](int v) { return v + lift > 255 ? 255 : (v + lift < 0 ? 0 : v + lift); };
        Set(p, channel(r), channel(g), channel(b));
    };
}

void PaintDiscsPlate(int, int, unsigned char* p) { Set(p, 60, 50, 45); }

std::string DiscsSpriteScript(const std::string& name, int width, int height, bool centred) {
    const std::string hotX = std::to_string(centred ? width / 2 : 0), hotY = std::to_string(centred ? height / 2 : 0);
    return "Texture tex_" + name + "\n{\n  filename = \"" + kDiscsTextures + name + ".png\"\n}\n\nSprite " + name +
           "\n{\n  texture = tex_" + name + "\n  rect = 0, 0, " + std::to_string(width) + ", " + std::to_string(height) +
           "\n  hotspot = " + hotX + ", " + hotY + "\n}\n\n";
}

bool WriteDiscsResources(const std::filesystem::path& root) {
    std::string script;
    bool written = true;
    auto picture = [&](const std::string& name, int width, int height, bool centred, const Painter& paint) {
        script += DiscsSpriteScript(name, width, height, centred);
        written = written && WritePng(root / (std::string(kDiscsTextures) + name + ".png"), width, height, paint);
    };
    picture("spt_discs_plate", kDiscsPlateWidth, kDiscsPlateHeight, false, PaintDiscsPlate);
    const char* const looks[] = {"", "", "_hover", "_turning"};
    for (int look = 1; look <= 3; ++look) {
        picture(std::string("spt_discs_a") + looks[look], kDiscsSize, kDiscsSize, true, DiscsPainter(50, 90, 200, look));
        picture(std::string("spt_discs_b") + looks[look], kDiscsSize, kDiscsSize, true, DiscsPainter(50, 160, 70, look));
    }
    return written && demo::WriteText(root / kDiscsRes, script);
}

std::string DiscsStates(const std::string& base) {
    return "<States size=\"4\"><action>" + base + "</action><action>" + base + "</action><action>" + base +
           "_hover</action><action>" + base + "_turning</action></States>";
}

std::string DiscsDisc(int mutex, const std::string& base, int x, int step, int wanted, const std::string& links) {
    return "\t\t<sprite>" + DiscsStates(base) + "<id>" + std::to_string(mutex) + "</id><mutex>" +
           std::to_string(mutex) + "</mutex>" + Point("position", static_cast<float>(x), kDiscsY) + "<angles>" +
           std::to_string(step) + "</angles><need_angle>" + std::to_string(wanted) +
           "</need_angle><first_angle>0</first_angle><min_height>0</min_height><max_height>360</max_height>" + links +
           "<speed>3</speed><press_sound>click</press_sound></sprite>\n";
}

std::string DiscsDescription() {
    const std::string plate = "\t\t<sprite><States size=\"1\"><action>spt_discs_plate</action></States><id>9</id>"
                              "<mutex>0</mutex>" + Point("position", 0, 0) + "</sprite>\n";
    const std::string linkToB = "<Points size=\"1\">" + Point("point", 2, 1) + "</Points>";
    return "<TWordsDesc>\n\t<Resource>" + std::string(kDiscsRes) + "</Resource>\n\t<Puzzle><field_data>" +
           Point("position", static_cast<float>(kDiscsOriginX), static_cast<float>(kDiscsOriginY)) +
           "</field_data></Puzzle>\n\t<Sprites_Desc_States size=\"3\">\n" + plate +
           DiscsDisc(1, "spt_discs_a", kDiscsAX, 90, 90, linkToB) + DiscsDisc(2, "spt_discs_b", kDiscsBX, 45, 45, "") +
           "\t</Sprites_Desc_States>\n</TWordsDesc>\n";
}

}  // namespace

ROOM_GAME(kitchen, discs) {
    Game game;
    game.token = 3;
    game.type = 150;
    game.scene = DiscsDescription();
    game.behavior = "<Behavior>\n</Behavior>\n";
    game.extraFiles = WriteDiscsResources;
    return game;
}

}  // namespace demo::rooms
