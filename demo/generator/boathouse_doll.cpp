// Boathouse token 1: the doll (type 69). A wooden doll in a blue coat stands on the field; its cap
// and its scarf are parts a click dresses anew. The cap shows grey, red and then yellow, the scarf
// grey and then green; a red cap and a green scarf dress the doll: one click on each, and the
// window closes.
#include <string>
#include <vector>

#include "RoomGames.h"

namespace demo::rooms {
namespace {

constexpr int kDollOriginX = 400, kDollOriginY = 260;
constexpr int kDollBodyX = 40, kDollBodyY = 50, kDollBodyWidth = 120, kDollBodyHeight = 210;
constexpr int kDollCapX = 50, kDollCapY = 0, kDollCapWidth = 100, kDollCapHeight = 56;
constexpr int kDollScarfX = 40, kDollScarfY = 112, kDollScarfWidth = 120, kDollScarfHeight = 34;

// The body: a round wooden head over a blue coat.
Picture DollBodyPicture() {
    return {"doll_body", kDollBodyWidth, kDollBodyHeight, [](int x, int y, unsigned char* p) {
                const int dx = x - kDollBodyWidth / 2, dy = y - 36;
                if (dx * dx + dy * dy < 34 * 34) Set(p, 210, 170, 120);
                else if (y >= 66) Set(p, 50, 80, 160);
            }};
}

// A part's picture: one colour with a darker rim.
Picture DollPartPicture(const std::string& name, int width, int height, int r, int g, int b) {
    return {name, width, height, [=](int x, int y, unsigned char* p) {
                const bool rim = x < 3 || y < 3 || x >= width - 3 || y >= height - 3;
                if (rim) Set(p, r / 2, g / 2, b / 2);
                else Set(p, r, g, b);
            }};
}

std::string DollStates(const std::vector<std::string>& names) {
    std::string text = "<States size=\"" + std::to_string(names.size()) + "\">";
    for (const std::string& name : names) text += "<action>spt_" + name + "</action>";
    return text + "</States>";
}

std::string DollSprite(int mutex, int x, int y, const std::vector<std::string>& pictures) {
    std::string sprite = "\t\t<sprite>" + DollStates(pictures) + "<mutex>" + std::to_string(mutex) + "</mutex>" +
                         Point("position", static_cast<float>(x), static_cast<float>(y));
    if (mutex != 0) sprite += "<need_state>1</need_state><user_sound1>click</user_sound1>";
    return sprite + "</sprite>\n";
}

std::string DollDescription() {
    return "<TWordsDesc>\n\t<Puzzle><field_data>" +
           Point("position", static_cast<float>(kDollOriginX), static_cast<float>(kDollOriginY)) +
           "</field_data></Puzzle>\n\t<Sprites_Desc_States size=\"3\">\n" +
           DollSprite(0, kDollBodyX, kDollBodyY, {"doll_body"}) +
           DollSprite(1, kDollCapX, kDollCapY, {"doll_cap_grey", "doll_cap_red", "doll_cap_yellow"}) +
           DollSprite(2, kDollScarfX, kDollScarfY, {"doll_scarf_grey", "doll_scarf_green"}) +
           "\t</Sprites_Desc_States>\n</TWordsDesc>\n";
}

}  // namespace

ROOM_GAME(boathouse, doll) {
    Game game;
    game.token = 1;
    game.type = 69;
    game.pictures = {DollBodyPicture(),
                     DollPartPicture("doll_cap_grey", kDollCapWidth, kDollCapHeight, 140, 140, 140),
                     DollPartPicture("doll_cap_red", kDollCapWidth, kDollCapHeight, 200, 40, 40),
                     DollPartPicture("doll_cap_yellow", kDollCapWidth, kDollCapHeight, 220, 200, 40),
                     DollPartPicture("doll_scarf_grey", kDollScarfWidth, kDollScarfHeight, 140, 140, 140),
                     DollPartPicture("doll_scarf_green", kDollScarfWidth, kDollScarfHeight, 40, 170, 60)};
    game.scene = DollDescription();
    game.behavior = "<Behavior>\n</Behavior>\n";
    return game;
}

}  // namespace demo::rooms
