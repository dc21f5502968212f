// Vault token 3: the shield bar (type 49). A brass plate with one round hole slides behind a window
// in a dark frame; the arrow at the right is its forward handle. The game moves the bar "pause_time"
// (20) per click in steps of 2: one click on the arrow brings the hole to the middle of the window,
// the bar's needed place, and after 0.2 s the window closes.
#include <string>
#include <vector>

#include "RoomGames.h"

namespace demo::rooms {
namespace {

constexpr int kShieldOriginX = 360, kShieldOriginY = 300;
constexpr int kShieldBarWidth = 240, kShieldBarHeight = 60, kShieldHoleX = 110, kShieldHoleRadius = 16;
constexpr int kShieldWindowX1 = 60, kShieldWindowX2 = 220, kShieldWindowY1 = 20, kShieldWindowY2 = 80;

// The plate: brass (lighter when pointed at, greenish in place), one hole at kShieldHoleX.
Picture ShieldBarPicture(const std::string& name, int r, int g, int b) {
    return {name, kShieldBarWidth, kShieldBarHeight, [r, g, b](int x, int y, unsigned char* p) {
                const int dx = x - kShieldHoleX, dy = y - kShieldBarHeight / 2;
                if (dx * dx + dy * dy < kShieldHoleRadius * kShieldHoleRadius) Set(p, 20, 20, 24);
                else Set(p, r, g, b);
            }};
}

// The handle: a light triangle pointing right on a dark square.
Picture ShieldArrowPicture(const std::string& name, int shade) {
    return {name, 40, 40, [shade](int x, int y, unsigned char* p) {
                const int dy = y < 20 ? 20 - y : y - 19;
                if (x >= 8 && x < 32 && dy < (32 - x) * 3 / 4) Set(p, shade, shade, shade - 40);
                else Set(p, 60, 50, 40);
            }};
}

std::string ShieldStates(const std::vector<std::string>& sprites) {
    std::string xml = "<States size=\"" + std::to_string(sprites.size()) + "\">";
    for (const std::string& sprite : sprites) xml += "<action>spt_" + sprite + "</action>";
    return xml + "</States>";
}

std::string ShieldDescription() {
    const std::string frame = "\t\t<sprite>" + ShieldStates({"shield_frame"}) + Point("position", 0, 0) + "</sprite>\n";
    const std::string clipOpen = "\t\t<sprite><mutex>1000</mutex>" +
                                 Point("position", kShieldWindowX1, kShieldWindowY1) +
                                 Point("need_position", kShieldWindowX2 - kShieldWindowX1, kShieldWindowY2 - kShieldWindowY1) +
                                 "</sprite>\n";
    const std::string bar = "\t\t<sprite><mutex>1</mutex>" +
                            ShieldStates({"shield_bar", "shield_bar", "shield_bar_over", "shield_bar_place"}) +
                            Point("position", 10, kShieldWindowY1) + Point("need_position", 30, kShieldWindowY1) +
                            "<min_length>2</min_length><user_sound2>click</user_sound2></sprite>\n";
    const std::string clipClose = "\t\t<sprite><mutex>2000</mutex></sprite>\n";
    const std::string handle = "\t\t<sprite><mutex>200</mutex><sequence>1</sequence>" +
                               ShieldStates({"shield_arrow", "shield_arrow", "shield_arrow_over", "shield_arrow_over"}) +
                               Point("position", 240, 30) + "<user_sound1>click</user_sound1></sprite>\n";
    return "<TWordsDesc>\n\t<Puzzle><field_data>" +
           Point("position", static_cast<float>(kShieldOriginX), static_cast<float>(kShieldOriginY)) +
           "</field_data></Puzzle>\n\t<points size=\"2\">" + Point("point", kShieldWindowX1, kShieldWindowX2) +
           Point("point", kShieldWindowY1, kShieldWindowY2) +
           "</points>\n\t<step>1</step>\n\t<pause_time>20</pause_time>\n\t<prompt_life_time>0.2</prompt_life_time>\n"
           "\t<params size=\"1\"><param><name>MouseClick</name><value>1</value></param></params>\n"
           "\t<Sprites_Desc_States size=\"5\">\n" +
           frame + clipOpen + bar + clipClose + handle + "\t</Sprites_Desc_States>\n</TWordsDesc>\n";
}

}  // namespace

ROOM_GAME(vault, shield) {
    Game game;
    game.token = 3;
    game.type = 49;
    game.pictures = {Flat("shield_frame", 280, 100, 50, 44, 40),
                     ShieldBarPicture("shield_bar", 170, 130, 60),
                     ShieldBarPicture("shield_bar_over", 200, 160, 90),
                     ShieldBarPicture("shield_bar_place", 120, 170, 80),
                     ShieldArrowPicture("shield_arrow", 200),
                     ShieldArrowPicture("shield_arrow_over", 250)};
    game.scene = ShieldDescription();
    game.behavior = "<Behavior>\n</Behavior>\n";
    return game;
}

}  // namespace demo::rooms
