// Kitchen token 9: the disc towers (type 111). Three wooden panels with a pole each stand in a row
// (axes 501, 502 and 503); a big red disc lies on the left pole with a small yellow disc on it, both
// belonging on the middle pole. A click takes the top disc (it follows the pointer, lighter while
// carried), a click on another pole lays it there when it is not smaller than the disc (the pole
// lights while it would take it). Small to the right, big to the middle, small onto it: the window
// closes.
#include <string>

#include "DemoStep.h"
#include "RoomGames.h"

namespace demo::rooms {
namespace {

constexpr int kTowersOriginX = 352, kTowersOriginY = 288;  // the field's corner on the screen
constexpr int kTowersPanelWidth = 70, kTowersPanelHeight = 128, kTowersPoleWidth = 12, kTowersBase = 120;
constexpr int kTowersAxisX[] = {80, 160, 240};
constexpr int kTowersBigWidth = 64, kTowersSmallWidth = 40, kTowersDiscHeight = 20;
const char* const kTowersRes = "data/Maps/kitchen/towers.res";
const char* const kTowersTextures = "data/Maps/kitchen/Textures/";

// A panel with a pole in its middle and a base plank below the stacks' base.
Painter TowersPanelPainter(int lift) {
    return [lift](int x, int y, unsigned char* p) {
        const bool pole = x >= (kTowersPanelWidth - kTowersPoleWidth) / 2 && x < (kTowersPanelWidth + kTowersPoleWidth) / 2;
        if (y >= kTowersBase) Set(p, 120 + lift, 80 + lift, 40);
        else if (pole) Set(p, 150 + lift, 100 + lift, 50);
        else Set(p, 50 + lift, 36 + lift, 28 + lift);
    };
}

Painter TowersDiscPainter(int width, int r, int g, int b) {
    return [width, r, g, b](int x, int y, unsigned char* p) {
        const bool rim = x < 2 || y < 2 || x >= width - 2 || y >= kTowersDiscHeight - 2;
        if (rim) Set(p, r / 2, g / 2, b / 2);
        else Set(p, r, g, b);
    };
}

std::string TowersSpriteScript(const std::string& name, int width, int height, int hotX) {
    return "Texture tex_" + name + "\n{\n  filename = \"" + kTowersTextures + name + ".png\"\n}\n\nSprite " + name +
           "\n{\n  texture = tex_" + name + "\n  rect = 0, 0, " + std::to_string(width) + ", " + std::to_string(height) +
           "\n  hotspot = " + std::to_string(hotX) + ", 0\n}\n\n";
}

bool WriteTowersResources(const std::filesystem::path& root) {
    std::string script;
    bool written = true;
    auto picture = [&](const std::string& name, int width, int height, int hotX, const Painter& paint) {
        script += TowersSpriteScript(name, width, height, hotX);
        written = written && WritePng(root / (std::string(kTowersTextures) + name + ".png"), width, height, paint);
    };
    picture("spt_tower_axis", kTowersPanelWidth, kTowersPanelHeight, kTowersPanelWidth / 2, TowersPanelPainter(0));
    picture("spt_tower_axis_lit", kTowersPanelWidth, kTowersPanelHeight, kTowersPanelWidth / 2, TowersPanelPainter(50));
    picture("spt_tower_big", kTowersBigWidth, kTowersDiscHeight, 0, TowersDiscPainter(kTowersBigWidth, 200, 40, 40));
    picture("spt_tower_big_over", kTowersBigWidth, kTowersDiscHeight, 0, TowersDiscPainter(kTowersBigWidth, 230, 90, 90));
    picture("spt_tower_big_held", kTowersBigWidth, kTowersDiscHeight, 0, TowersDiscPainter(kTowersBigWidth, 250, 150, 150));
    picture("spt_tower_small", kTowersSmallWidth, kTowersDiscHeight, 0, TowersDiscPainter(kTowersSmallWidth, 220, 200, 40));
    picture("spt_tower_small_over", kTowersSmallWidth, kTowersDiscHeight, 0, TowersDiscPainter(kTowersSmallWidth, 240, 230, 110));
    picture("spt_tower_small_held", kTowersSmallWidth, kTowersDiscHeight, 0, TowersDiscPainter(kTowersSmallWidth, 250, 245, 170));
    return written && demo::WriteText(root / kTowersRes, script);
}

// The axes come first in the list: they are drawn first.
// A disc's images: 0-2 off every axis, 3 carried, 2n + 2 and 2n + 3 on an axis of n discs (n 1, 2).
std::string TowersDisc(int mutex, int paint, const std::string& name) {
    const std::string over = name + "_over";
    return "\t\t<sprite>" + StatesList({name, name, over, name + "_held", name, over, name, over}) + "<id>" +
           std::to_string(mutex) + "</id><mutex>" + std::to_string(mutex) + "</mutex><paint>" + std::to_string(paint) +
           "</paint><need_state>502</need_state><press_sound>click</press_sound></sprite>\n";
}

std::string TowersAxis(int mutex, int x, const std::string& start) {
    return "\t\t<sprite>" +
           StatesList({"spt_tower_axis", "spt_tower_axis", "spt_tower_axis", "spt_tower_axis_lit", "spt_tower_axis"}) +
           "<id>" + std::to_string(mutex) + "</id><mutex>" + std::to_string(mutex) + "</mutex>" +
           Point("position", static_cast<float>(x), 0.0f) + "<min_height>" + std::to_string(kTowersBase) +
           "</min_height>" + start + "</sprite>\n";
}

std::string TowersDescription() {
    return "<TWordsDesc>\n\t<Resource>" + std::string(kTowersRes) + "</Resource>\n\t<Puzzle><field_data>" +
           Point("position", static_cast<float>(kTowersOriginX), static_cast<float>(kTowersOriginY)) +
           "</field_data></Puzzle>\n\t<Sprites_Desc_States size=\"5\">\n" +
           TowersAxis(501, kTowersAxisX[0], "<vector_int size=\"2\"><param>2</param><param>1</param></vector_int>") +
           TowersAxis(502, kTowersAxisX[1], "") + TowersAxis(503, kTowersAxisX[2], "") +
           TowersDisc(1, 1, "spt_tower_small") + TowersDisc(2, 2, "spt_tower_big") + "\t</Sprites_Desc_States>\n</TWordsDesc>\n";
}

}  // namespace

ROOM_GAME(kitchen, towers) {
    Game game;
    game.token = 9;
    game.type = 111;
    game.scene = TowersDescription();
    game.behavior = "<Behavior>\n</Behavior>\n";
    game.extraFiles = WriteTowersResources;
    return game;
}

}  // namespace demo::rooms
