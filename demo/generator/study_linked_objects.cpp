// Study token 5: the pieces put on target points (type 109). One orange disc and, right of it, a dark
// socket with a pale rim on the disc's wanted place; a click takes the disc up, a click on the socket
// sets it in (the window closes), a click beside the socket sends it gliding back.
#include <string>

#include "RoomGames.h"

namespace demo::rooms {
namespace {

constexpr int kPointSize = 60;
constexpr int kPointOriginX = 422, kPointOriginY = 327;
constexpr int kPointTargetX = 120;

Picture PointDisc() {
    return {"point_disc", kPointSize, kPointSize, [](int x, int y, unsigned char* p) {
                const int dx = 2 * x + 1 - kPointSize, dy = 2 * y + 1 - kPointSize;
                if (dx * dx + dy * dy < (kPointSize - 6) * (kPointSize - 6)) Set(p, 225, 140, 40);
            }};
}

// A dark socket with a pale rim four pixels wide.
Picture PointSocket() {
    return {"point_socket", kPointSize, kPointSize, [](int x, int y, unsigned char* p) {
                const bool rim = x < 4 || y < 4 || x >= kPointSize - 4 || y >= kPointSize - 4;
                if (rim)
                    Set(p, 200, 200, 185);
                else
                    Set(p, 40, 40, 50);
            }};
}

std::string PointDescription() {
    const std::string socket = "<States size=\"1\"><action>spt_point_socket</action></States>";
    const std::string disc =
        "<States size=\"4\"><action>spt_point_disc</action><action>spt_point_disc</action>"
        "<action>spt_point_disc</action><action>spt_point_disc</action></States>";
    return "<TWordsDesc>\n\t<Puzzle><field_data>" +
           Point("position", static_cast<float>(kPointOriginX), static_cast<float>(kPointOriginY)) +
           "</field_data></Puzzle>\n\t<divide_min_lim>60</divide_min_lim>\n\t<Sprites_Desc_States size=\"2\">\n" +
           "\t\t<sprite>" + socket + "<id>1</id><mutex>100</mutex>" +
           Point("position", static_cast<float>(kPointTargetX), 0) + "</sprite>\n" + "\t\t<sprite>" + disc +
           "<id>2</id><mutex>1</mutex>" + Point("position", 0, 0) +
           Point("need_position", static_cast<float>(kPointTargetX), 0) +
           "<press_sound>click</press_sound></sprite>\n\t</Sprites_Desc_States>\n</TWordsDesc>\n";
}

}  // namespace

ROOM_GAME(study, linked_objects) {
    Game game;
    game.token = 5;
    game.type = 109;
    game.pictures.push_back(PointDisc());
    game.pictures.push_back(PointSocket());
    game.scene = PointDescription();
    game.behavior = "<Behavior>\n</Behavior>\n";
    return game;
}

}  // namespace demo::rooms
