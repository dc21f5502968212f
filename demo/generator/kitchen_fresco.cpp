// Kitchen token 4: the fresco of turned tiles (type 129). A picture of 256 x 192 px (a red left half
// and a blue right half with a white sun across the seam) is cut into two tiles of group 1, each
// standing in the other's place: the right half on the left, the left half on the right. A click on
// one tile and then the other swaps them ("step" 200 reaches across); the picture is whole, the game
// is won and the window closes. The skip replays the stored swap of tiles 1 and 2. Both tiles stand
// and want angle 0, their hot spots at their corners.
#include <string>
#include <vector>

#include "DemoStep.h"
#include "RoomGames.h"

namespace demo::rooms {
namespace {

constexpr int kFrescoHalf = 128, kFrescoHeight = 192;
constexpr int kFrescoOriginX = 384, kFrescoOriginY = 288;  // the picture's corner on the screen
const char* const kFrescoRes = "data/Maps/kitchen/fresco.res";
const char* const kFrescoTextures = "data/Maps/kitchen/Textures/";

// Half `side` (0 left, 1 right) of the picture: red or blue, with the part of a white sun of radius
// 60 about the seam's middle; lighter under the pointer (look 2 and 3).
Painter FrescoPainter(int side, int look) {
    return [side, look](int x, int y, unsigned char* p) {
        const int dx = x + side * kFrescoHalf - kFrescoHalf, dy = y - kFrescoHeight / 2;
        const int lift = look == 2 || look == 3 ? 40 : 0;
        if (dx * dx + dy * dy < 60 * 60) {
            Set(p, 250, 250, 250);
            return;
        }
        if (side == 0)
            Set(p, 200 + lift / 2, 60 + lift, 50 + lift);
        else
            Set(p, 50 + lift, 80 + lift, 200 + lift / 2);
    };
}

std::string FrescoSpriteScript(const std::string& name) {
    return "Texture tex_" + name + "\n{\n  filename = \"" + kFrescoTextures + name + ".png\"\n}\n\nSprite " + name +
           "\n{\n  texture = tex_" + name + "\n  rect = 0, 0, " + std::to_string(kFrescoHalf) + ", " +
           std::to_string(kFrescoHeight) + "\n  hotspot = 0, 0\n}\n\n";
}

const char* const kFrescoLooks[] = {"", "_hover"};

bool WriteFrescoResources(const std::filesystem::path& root) {
    std::string script;
    bool written = true;
    for (int side = 0; side < 2; ++side)
        for (int look = 0; look < 2; ++look) {
            const std::string name = std::string("spt_fresco_") + (side == 0 ? "left" : "right") + kFrescoLooks[look];
            script += FrescoSpriteScript(name);
            written = written && WritePng(root / (std::string(kFrescoTextures) + name + ".png"), kFrescoHalf,
                                          kFrescoHeight, FrescoPainter(side, look == 0 ? 1 : 2));
        }
    return written && demo::WriteText(root / kFrescoRes, script);
}

// Images 0 and 1 plain, 2 under the pointer, 3 picked, 4 in place.
std::string FrescoStates(const std::string& base) {
    return "<States size=\"5\"><action>" + base + "</action><action>" + base + "</action><action>" + base +
           "_hover</action><action>" + base + "_hover</action><action>" + base + "</action></States>";
}

std::string FrescoTile(int mutex, const std::string& base, int x, int needX) {
    return "\t\t<sprite>" + FrescoStates(base) + "<id>" + std::to_string(mutex) + "</id><mutex>" +
           std::to_string(mutex) + "</mutex>" + Point("position", static_cast<float>(x), 0) +
           Point("need_position", static_cast<float>(needX), 0) +
           "<first_angle>0</first_angle><angles>0</angles><sequence>1</sequence><speed>1</speed>"
           "<press_sound>click</press_sound></sprite>\n";
}

std::string FrescoDescription() {
    return "<TWordsDesc>\n\t<Resource>" + std::string(kFrescoRes) + "</Resource>\n\t<Puzzle><field_data>" +
           Point("position", static_cast<float>(kFrescoOriginX), static_cast<float>(kFrescoOriginY)) +
           "</field_data></Puzzle>\n\t<step>200</step>\n\t<final_cells size=\"1\">" + Point("point", 1, 2) +
           "</final_cells>\n\t<Sprites_Desc_States size=\"2\">\n" +
           FrescoTile(1, "spt_fresco_left", kFrescoHalf, 0) + FrescoTile(2, "spt_fresco_right", 0, kFrescoHalf) +
           "\t</Sprites_Desc_States>\n</TWordsDesc>\n";
}

}  // namespace

ROOM_GAME(kitchen, fresco) {
    Game game;
    game.token = 4;
    game.type = 129;
    game.scene = FrescoDescription();
    game.behavior = "<Behavior>\n</Behavior>\n";
    game.extraFiles = WriteFrescoResources;
    return game;
}

}  // namespace demo::rooms
