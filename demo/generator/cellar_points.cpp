// Cellar token 4: the points joined in order (type 283). One level: three round points on a dark
// board, to be pressed 1, 2, 3; the second press draws a gold line from the first point, the third
// one from the second, and the order done solves the game; half a second later the window closes.
#include <string>
#include <vector>

#include "RoomGames.h"

namespace demo::rooms {
namespace {

constexpr int kPointsBoardX = 370, kPointsBoardY = 300, kPointsBoardW = 284, kPointsBoardH = 190;
constexpr int kPointsSide = 32;
// The points' top-left corners on the screen (the game places points without the field origin).
constexpr int kPointsCorner[3][2] = {{400, 320}, {590, 320}, {495, 440}};

// The board: a dark slab with a lighter rim.
Picture PointsBoardPicture() {
    return {"cel_otd_board", kPointsBoardW, kPointsBoardH, [](int x, int y, unsigned char* p) {
                const bool rim = x < 4 || y < 4 || x >= kPointsBoardW - 4 || y >= kPointsBoardH - 4;
                if (rim) Set(p, 60, 56, 70);
                else Set(p, 22, 20, 28);
            }};
}

// A point: a disc of its colour on a clear ground.
Picture PointsDiscPicture(const std::string& name, int r, int g, int b) {
    return {name, kPointsSide, kPointsSide, [r, g, b](int x, int y, unsigned char* p) {
                const int dx = x - kPointsSide / 2, dy = y - kPointsSide / 2;
                if (dx * dx + dy * dy < 13 * 13) Set(p, r, g, b);
            }};
}

// The line: a gold strip 6 high, cut to each line's length.
Picture PointsLinePicture() {
    return {"cel_otd_line", 300, 6, [](int, int, unsigned char* p) { Set(p, 230, 190, 60); }};
}

std::string PointsDescription() {
    std::string corners;
    for (const auto& corner : kPointsCorner)
        corners += Point("point", static_cast<float>(corner[0]), static_cast<float>(corner[1]));
    return "<TWordsDesc>\n\t<Puzzle><field_data>" +
           Point("position", static_cast<float>(kPointsBoardX), static_cast<float>(kPointsBoardY)) +
           "</field_data></Puzzle>\n\t<max_count>1</max_count>\n\t<sound_win>click</sound_win>\n"
           "\t<Sprites_Desc_States size=\"3\">\n"
           "\t\t<sprite>" + StatesList({"spt_cel_otd_board"}) + "<id>1</id><mutex>0</mutex>" + Point("position", 0, 0) +
           "</sprite>\n"
           "\t\t<sprite>" + StatesList({"spt_cel_otd_point", "spt_cel_otd_point", "spt_cel_otd_point_hover",
                                        "spt_cel_otd_point_pressed"}) +
           "<id>1</id><mutex>100</mutex><visible>0</visible><need_states>1|2|3</need_states>"
           "<press_sound>click</press_sound><Points size=\"3\">" + corners + "</Points></sprite>\n"
           "\t\t<sprite>" + StatesList({"spt_cel_otd_line", "spt_cel_otd_line", "spt_cel_otd_line", "spt_cel_otd_line"}) +
           "<id>1</id><mutex>200</mutex><visible>0</visible></sprite>\n"
           "\t</Sprites_Desc_States>\n</TWordsDesc>\n";
}

}  // namespace

ROOM_GAME(cellar, points) {
    Game game;
    game.token = 4;
    game.type = 283;
    game.pictures = {PointsBoardPicture(), PointsDiscPicture("cel_otd_point", 150, 150, 170),
                     PointsDiscPicture("cel_otd_point_hover", 200, 200, 220),
                     PointsDiscPicture("cel_otd_point_pressed", 240, 200, 70), PointsLinePicture()};
    game.scene = PointsDescription();
    game.behavior = "<Behavior>\n</Behavior>\n";
    return game;
}

}  // namespace demo::rooms
