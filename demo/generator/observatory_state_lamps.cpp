// Observatory token 10: the linked state-cycling lamps (type 154). On a dark plate whose corner
// stands at (362, 300): two round lamps, both red, each wanting green; the left lamp is linked to
// the right one, which steps forward with it. One click on the left lamp turns both green and the
// game is solved.
#include <string>
#include <vector>

#include "RoomGames.h"

namespace demo::rooms {
namespace {

constexpr int kLampsPlateX = 362, kLampsPlateY = 300, kLampsPlateW = 300, kLampsPlateH = 140;
constexpr int kLampsSize = 50;
// Field places of the lamps' top left corners.
constexpr int kLampsLeftX = 70, kLampsRightX = 180, kLampsRowY = 45;

Picture LampsPlatePicture() {
    return {"obs_sl_plate", kLampsPlateW, kLampsPlateH, [](int x, int y, unsigned char* p) {
                const bool rim = x < 4 || y < 4 || x >= kLampsPlateW - 4 || y >= kLampsPlateH - 4;
                if (rim) Set(p, 90, 80, 60);
                else Set(p, 30, 28, 26);
            }};
}

// State p shows images 3p + 1 to 3p + 3 of the list behind the shown place: three dark images for
// state 0, then red, green and blue, each normal, under the pointer and lit.
std::string LampsStates() {
    std::vector<std::string> names = {"spt_obs_sl_off", "spt_obs_sl_off", "spt_obs_sl_off"};
    for (const char* colour : {"red", "green", "blue"})
        for (const char* look : {"", "_hover", "_lit"}) names.push_back(std::string("spt_obs_sl_") + colour + look);
    return StatesList(names);
}

std::string LampsSprite(int id, int x, const std::string& extra) {
    return "\t\t<sprite>" + LampsStates() + "<id>" + std::to_string(id) + "</id><mutex>" + std::to_string(id) +
           "</mutex>" + Point("position", static_cast<float>(x), static_cast<float>(kLampsRowY)) +
           "<first_state>1</first_state><need_state>2</need_state><user_sound2>click</user_sound2>" + extra +
           "</sprite>\n";
}

std::string LampsDescription() {
    return "<TWordsDesc>\n\t<Puzzle><field_data>" +
           Point("position", static_cast<float>(kLampsPlateX), static_cast<float>(kLampsPlateY)) +
           "</field_data></Puzzle>\n\t<hide_hint>1</hide_hint>\n\t<Sprites_Desc_States size=\"3\">\n"
           "\t\t<sprite>" + StatesList({"spt_obs_sl_plate"}) + "<id>100</id><mutex>0</mutex>" + Point("position", 0, 0) +
           "</sprite>\n" +
           LampsSprite(1, kLampsLeftX, "<Points size=\"1\">" + Point("point", 2, 0) + "</Points>") +
           LampsSprite(2, kLampsRightX, "") + "\t</Sprites_Desc_States>\n</TWordsDesc>\n";
}

}  // namespace

ROOM_GAME(observatory, state_lamps) {
    Game game;
    game.token = 10;
    game.type = 154;
    game.pictures = {LampsPlatePicture(),
                     Disc("obs_sl_off", kLampsSize, 40, 40, 40),
                     Disc("obs_sl_red", kLampsSize, 200, 50, 40),
                     Disc("obs_sl_red_hover", kLampsSize, 230, 90, 70),
                     Disc("obs_sl_red_lit", kLampsSize, 250, 120, 100),
                     Disc("obs_sl_green", kLampsSize, 50, 190, 60),
                     Disc("obs_sl_green_hover", kLampsSize, 90, 220, 100),
                     Disc("obs_sl_green_lit", kLampsSize, 130, 250, 140),
                     Disc("obs_sl_blue", kLampsSize, 50, 70, 200),
                     Disc("obs_sl_blue_hover", kLampsSize, 90, 110, 230),
                     Disc("obs_sl_blue_lit", kLampsSize, 130, 150, 250)};
    game.scene = LampsDescription();
    game.behavior = "<Behavior>\n</Behavior>\n";
    return game;
}

}  // namespace demo::rooms
