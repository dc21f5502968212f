// Observatory token 9: the crane (type 166). On a dark plate whose corner stands at (362, 250): a
// yellow crane hook over a brown rack, a blue piece hanging under the rack right below the hook,
// a dark slot further down and a grey "lower" button at the bottom. A press on the button lowers
// the hook onto the rack; the piece drops into the slot (which turns green), the hook rises, the
// rack slides out to the right and the game is solved.
#include <string>

#include "RoomGames.h"

namespace demo::rooms {
namespace {

constexpr int kCranePlateX = 362, kCranePlateY = 250, kCranePlateW = 300, kCranePlateH = 230;

Picture CranePlatePicture() {
    return {"obs_cr_plate", kCranePlateW, kCranePlateH, [](int x, int y, unsigned char* p) {
                const bool rim = x < 4 || y < 4 || x >= kCranePlateW - 4 || y >= kCranePlateH - 4;
                if (rim) Set(p, 70, 66, 80);
                else Set(p, 28, 26, 34);
            }};
}

std::string CraneSprite(int id, int mutex, int x, int y, const std::string& states, const std::string& extra) {
    return "\t\t<sprite>" + states + "<id>" + std::to_string(id) + "</id><mutex>" + std::to_string(mutex) + "</mutex>" +
           Point("position", static_cast<float>(x), static_cast<float>(y)) + extra + "</sprite>\n";
}

std::string CraneDescription() {
    return "<TWordsDesc>\n\t<Puzzle><field_data>" +
           Point("position", static_cast<float>(kCranePlateX), static_cast<float>(kCranePlateY)) +
           "</field_data></Puzzle>\n\t<step>5</step>\n\t<sound_win>click</sound_win>\n"
           "\t<Sprites_Desc_States size=\"6\">\n" +
           CraneSprite(1, 0, 0, 0, StatesList({"spt_obs_cr_plate"}), "") +
           CraneSprite(2, 1000, 140, 10, StatesList({"spt_obs_cr_hook", "spt_obs_cr_hook", "spt_obs_cr_hook"}),
                       "<vector_int size=\"1\"><param>500</param></vector_int><Points size=\"1\">" + Point("point", 0, 10) +
                           "</Points><min_height>-100</min_height><max_height>1000</max_height><speed>2</speed>"
                           "<move_sound>click</move_sound><user_sound_place>click</user_sound_place>") +
           CraneSprite(3, 500, 60, 40, StatesList({"spt_obs_cr_rack", "spt_obs_cr_rack"}),
                       "<sequence>30</sequence><min_height>-1000</min_height><max_height>1000</max_height><speed>800</speed>") +
           CraneSprite(4, 50, 80, 30, StatesList({"spt_obs_cr_piece", "spt_obs_cr_piece"}),
                       "<parent>500</parent>" + Point("need_position", 0, 90) +
                           "<first_state>600</first_state><min_length>5</min_length><speed>2</speed>") +
           CraneSprite(5, 600, 140, 160,
                       StatesList({"spt_obs_cr_slot", "spt_obs_cr_slot", "spt_obs_cr_slot_full", "spt_obs_cr_slot_full"}), "") +
           CraneSprite(6, 9, 130, 190,
                       StatesList({"spt_obs_cr_lower", "spt_obs_cr_lower", "spt_obs_cr_lower_hover", "spt_obs_cr_lower"}),
                       "<press_sound>click</press_sound>") +
           "\t</Sprites_Desc_States>\n</TWordsDesc>\n";
}

}  // namespace

ROOM_GAME(observatory, crane) {
    Game game;
    game.token = 9;
    game.type = 166;
    game.pictures = {CranePlatePicture(),
                     Flat("obs_cr_hook", 20, 20, 230, 200, 40),
                     Flat("obs_cr_rack", 180, 30, 130, 80, 40),
                     Flat("obs_cr_piece", 20, 20, 60, 110, 230),
                     Flat("obs_cr_slot", 20, 20, 12, 12, 16),
                     Flat("obs_cr_slot_full", 20, 20, 60, 200, 90),
                     Flat("obs_cr_lower", 40, 24, 120, 120, 130),
                     Flat("obs_cr_lower_hover", 40, 24, 160, 160, 170)};
    game.scene = CraneDescription();
    game.behavior = "<Behavior>\n</Behavior>\n";
    return game;
}

}  // namespace demo::rooms
