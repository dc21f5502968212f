// Kitchen token 6: tokens carried along node cycles (type 120). Three rings (nodes 101, 102 and
// 103: red, green and blue) stand in a triangle on a dark plate, each with the cycle 101|102|103; a
// disc (a token) stands on each ring, coloured as the next ring on: green on the red ring, blue on
// the green one, red on the blue one. A click on any disc carries all three one ring onward at
// once; every disc then stands on its own colour, the game is won and the window closes. The discs
// glide at "coeff_swap" 1, 333 units a second: the 160 from the red ring to the green one take
// about half a second. Rings and discs come from the game's own resource script, their hot spots at
// their middles, so that a disc placed on a ring stands in its middle.
#include <string>
#include <vector>

#include "DemoStep.h"
#include "RoomGames.h"

namespace demo::rooms {
namespace {

constexpr int kCyclesRing = 72, kCyclesDisc = 40, kCyclesPlateWidth = 256, kCyclesPlateHeight = 224;
constexpr int kCyclesOriginX = 384, kCyclesOriginY = 288;  // the plate's corner on the screen
const char* const kCyclesRes = "data/Maps/kitchen/node_cycles.res";
const char* const kCyclesTextures = "data/Maps/kitchen/Textures/";

struct CyclesColour {
    int r, g, b;
};
// Paints 1 red, 2 green, 3 blue.
const CyclesColour kCyclesColours[] = {{0, 0, 0}, {210, 60, 50}, {60, 180, 70}, {60, 90, 210}};

// A ring of the colour, 8 px wide.
Painter CyclesRingPainter(const CyclesColour& colour) {
    return [colour](int x, int y, unsigned char* p) {
        const int c = kCyclesRing / 2, dx = x - c, dy = y - c, d = dx * dx + dy * dy;
        if (d < 35 * 35 && d >= 27 * 27) Set(p, colour.r, colour.g, colour.b);
    };
}

// A disc of the colour; lighter while its cycle is lit (look 2), with a white middle once it stands
// on its own colour (look 3).
Painter CyclesDiscPainter(const CyclesColour& colour, int look) {
    return [colour, look](int x, int y, unsigned char* p) {
        const int c = kCyclesDisc / 2, dx = x - c, dy = y - c, d = dx * dx + dy * dy;
        if (d >= 19 * 19) return;
        if (look == 3 && d < 6 * 6) {
            Set(p, 250, 250, 250);
            return;
        }
        const int lift = look == 2 ? 40 : 0;
        auto channel = [lift](int v) { return v + lift > 255 ? 255 : v + lift; };
        Set(p, channel(colour.r), channel(colour.g), channel(colour.b));
    };
}

void PaintCyclesPlate(int, int, unsigned char* p) { Set(p, 45, 40, 50); }

std::string CyclesSpriteScript(const std::string& name, int width, int height, bool centred) {
    const std::string hotX = std::to_string(centred ? width / 2 : 0), hotY = std::to_string(centred ? height / 2 : 0);
    return "Texture tex_" + name + "\n{\n  filename = \"" + kCyclesTextures + name + ".png\"\n}\n\nSprite " + name +
           "\n{\n  texture = tex_" + name + "\n  rect = 0, 0, " + std::to_string(width) + ", " + std::to_string(height) +
           "\n  hotspot = " + hotX + ", " + hotY + "\n}\n\n";
}

const char* const kCyclesLooks[] = {"", "", "_lit", "_home"};

bool WriteCyclesResources(const std::filesystem::path& root) {
    std::string script;
    bool written = true;
    auto picture = [&](const std::string& name, int width, int height, bool centred, const Painter& paint) {
        script += CyclesSpriteScript(name, width, height, centred);
        written = written && WritePng(root / (std::string(kCyclesTextures) + name + ".png"), width, height, paint);
    };
    picture("spt_cycles_plate", kCyclesPlateWidth, kCyclesPlateHeight, false, PaintCyclesPlate);
    for (int paint = 1; paint <= 3; ++paint) {
        const std::string n = std::to_string(paint);
        picture("spt_cycles_ring" + n, kCyclesRing, kCyclesRing, true, CyclesRingPainter(kCyclesColours[paint]));
        for (int look = 1; look <= 3; ++look)
            picture("spt_cycles_disc" + n + kCyclesLooks[look], kCyclesDisc, kCyclesDisc, true,
                    CyclesDiscPainter(kCyclesColours[paint], look));
    }
    return written && demo::WriteText(root / kCyclesRes, script);
}

// The rings' middles on the plate: 101 (48, 48), 102 (208, 48), 103 (128, 176); on the screen
// (432, 336), (592, 336), (512, 464).
struct CyclesNode {
    int number, x, y;
};
const CyclesNode kCyclesNodes[] = {{101, 48, 48}, {102, 208, 48}, {103, 128, 176}};

std::string CyclesRing(const CyclesNode& node, int paint) {
    return "\t\t<sprite><States size=\"1\"><action>spt_cycles_ring" + std::to_string(paint) + "</action></States><id>" +
           std::to_string(node.number) + "</id><mutex>" + std::to_string(node.number) + "</mutex>" +
           Point("position", static_cast<float>(node.x), static_cast<float>(node.y)) + "<paint>" +
           std::to_string(paint) + "</paint><neighbors>101|102|103</neighbors></sprite>\n";
}

std::string CyclesDisc(int id, int node, int paint) {
    const std::string base = "spt_cycles_disc" + std::to_string(paint);
    return "\t\t<sprite><States size=\"4\"><action>" + base + "</action><action>" + base + "</action><action>" + base +
           "_lit</action><action>" + base + "_home</action></States><id>" + std::to_string(id) +
           "</id><mutex>10</mutex>" + Point("position", 0, 0) + "<sequence>" + std::to_string(node) +
           "</sequence><paint>" + std::to_string(paint) + "</paint><press_sound>click</press_sound></sprite>\n";
}

std::string CyclesDescription() {
    const std::string plate = "\t\t<sprite><States size=\"1\"><action>spt_cycles_plate</action></States><id>9</id>"
                              "<mutex>0</mutex>" + Point("position", 0, 0) + "</sprite>\n";
    return "<TWordsDesc>\n\t<Resource>" + std::string(kCyclesRes) + "</Resource>\n\t<Puzzle><field_data>" +
           Point("position", static_cast<float>(kCyclesOriginX), static_cast<float>(kCyclesOriginY)) +
           "</field_data></Puzzle>\n\t<coeff_swap>1</coeff_swap>\n\t<Sprites_Desc_States size=\"7\">\n" + plate +
           CyclesRing(kCyclesNodes[0], 1) + CyclesRing(kCyclesNodes[1], 2) + CyclesRing(kCyclesNodes[2], 3) +
           CyclesDisc(1, 101, 2) + CyclesDisc(2, 102, 3) + CyclesDisc(3, 103, 1) +
           "\t</Sprites_Desc_States>\n</TWordsDesc>\n";
}

}  // namespace

ROOM_GAME(kitchen, node_cycles) {
    Game game;
    game.token = 6;
    game.type = 120;
    game.scene = CyclesDescription();
    game.behavior = "<Behavior>\n</Behavior>\n";
    game.extraFiles = WriteCyclesResources;
    return game;
}

}  // namespace demo::rooms
