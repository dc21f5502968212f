// Cellar token 3: the jump-capture board (type 518). Three cells in a row, a red piece on the left,
// a blue one in the middle, and the left cell's jump over the middle onto the right. The pieces are
// listed after the cells, so a press finds the piece first and it is drawn on top. A press on the
// red piece lights the right cell; a press there slides the red piece over while the blue one shrinks
// away; one piece left wins, and half a second later the window closes.
#include <string>
#include <vector>

#include "RoomGames.h"

namespace demo::rooms {
namespace {

constexpr int kCheckersCell = 64, kCheckersPitch = 100;
constexpr int kCheckersBoardX = 380, kCheckersBoardY = 330;

// A cell: a dark slab with a rim; lighter under the pointer, amber where the piece may land.
Picture CheckersCellPicture(const std::string& name, int r, int g, int b) {
    return {name, kCheckersCell, kCheckersCell, [r, g, b](int x, int y, unsigned char* p) {
                const bool rim = x < 4 || y < 4 || x >= kCheckersCell - 4 || y >= kCheckersCell - 4;
                if (rim) Set(p, 24, 24, 30);
                else Set(p, r, g, b);
            }};
}

// A piece: a disc of its colour on a clear ground.
Picture CheckersPiecePicture(const std::string& name, int r, int g, int b) {
    return {name, kCheckersCell, kCheckersCell, [r, g, b](int x, int y, unsigned char* p) {
                const int dx = x - kCheckersCell / 2, dy = y - kCheckersCell / 2;
                if (dx * dx + dy * dy < 22 * 22) Set(p, r, g, b);
            }};
}

std::string CheckersCell(int id, int piece, const std::string& jumps) {
    return "\t\t<sprite>" +
           StatesList({"spt_cel_zc_cell", "spt_cel_zc_cell", "spt_cel_zc_cell_hover", "spt_cel_zc_cell_lit"}) +
           "<id>" + std::to_string(id) + "</id><mutex>100</mutex>" +
           Point("position", static_cast<float>(kCheckersPitch * (id - 1)), 0) + "<first_state>" +
           std::to_string(piece) + "</first_state>" + jumps + "</sprite>\n";
}

std::string CheckersPiece(int id, int paint, const std::string& look) {
    return "\t\t<sprite>" +
           StatesList({"spt_cel_zc_" + look, "spt_cel_zc_" + look, "spt_cel_zc_" + look + "_hover",
                           "spt_cel_zc_" + look + "_lit"}) +
           "<id>" + std::to_string(id) + "</id><mutex>200</mutex><paint>" + std::to_string(paint) + "</paint>" +
           Point("icon_position", 0, 0) + "</sprite>\n";
}

std::string CheckersDescription() {
    return "<TWordsDesc>\n\t<Puzzle><field_data>" +
           Point("position", static_cast<float>(kCheckersBoardX), static_cast<float>(kCheckersBoardY)) +
           "</field_data></Puzzle>\n\t<max_count>1</max_count>\n\t<steam_time>0.05</steam_time>\n"
           "\t<step>2</step>\n\t<divide_life_Time>0.5</divide_life_Time>\n\t<show_skip>1</show_skip>\n"
           "\t<user_sound1>click</user_sound1>\n"
           "\t<Sprites_Desc_States size=\"5\">\n" +
           CheckersCell(1, 11, "<Points size=\"1\">" + Point("point", 2, 3) + "</Points>") + CheckersCell(2, 12, "") +
           CheckersCell(3, 0, "") + CheckersPiece(11, 1, "red") + CheckersPiece(12, 2, "blue") +
           "\t</Sprites_Desc_States>\n</TWordsDesc>\n";
}

}  // namespace

ROOM_GAME(cellar, checkers) {
    Game game;
    game.token = 3;
    game.type = 518;
    game.pictures = {CheckersCellPicture("cel_zc_cell", 70, 60, 56), CheckersCellPicture("cel_zc_cell_hover", 100, 90, 84),
                     CheckersCellPicture("cel_zc_cell_lit", 210, 170, 60),
                     CheckersPiecePicture("cel_zc_red", 200, 50, 50), CheckersPiecePicture("cel_zc_red_hover", 220, 70, 70),
                     CheckersPiecePicture("cel_zc_red_lit", 250, 110, 90),
                     CheckersPiecePicture("cel_zc_blue", 50, 80, 210), CheckersPiecePicture("cel_zc_blue_hover", 70, 100, 230),
                     CheckersPiecePicture("cel_zc_blue_lit", 100, 140, 250)};
    game.scene = CheckersDescription();
    game.behavior = "<Behavior>\n</Behavior>\n";
    return game;
}

}  // namespace demo::rooms
