// Study token 6: knights on a board (type 89). A 3 x 3 board of 50-pixel cells with one knight on
// (0, 0) wanting (1, 2); selected, the knight shows a green sign on its two free cells, (2, 1) and
// (1, 2). The board's and the sign's own records stand on the cell up left of the board, (-1, -1):
// a record on the board would take its cell from the knight, which could never come back there. The
// board's picture, drawn from that cell, holds the cells in a wooden rim one cell in.
#include <string>

#include "RoomGames.h"

namespace demo::rooms {
namespace {

constexpr int kKnightCell = 50, kKnightSide = 3;
constexpr int kKnightOriginX = 445, kKnightOriginY = 275;

constexpr int kKnightRim = 8;

// The board, drawn from cell (-1, -1): a clear margin of one cell less the rim, the rim, then the
// light and dark cells.
Picture KnightBoard() {
    constexpr int size = kKnightCell * (kKnightSide + 2);
    return {"knight_board", size, size, [](int x, int y, unsigned char* p) {
                const int cx = x - kKnightCell, cy = y - kKnightCell, board = kKnightCell * kKnightSide;
                if (cx >= 0 && cy >= 0 && cx < board && cy < board) {
                    if ((cx / kKnightCell + cy / kKnightCell) % 2 == 0)
                        Set(p, 190, 170, 130);
                    else
                        Set(p, 90, 70, 50);
                } else if (cx >= -kKnightRim && cy >= -kKnightRim && cx < board + kKnightRim && cy < board + kKnightRim) {
                    Set(p, 120, 80, 40);
                }
            }};
}

// The knight: a round red token, brighter under the pointer and when selected.
Picture KnightToken(const std::string& look, int r, int g, int b) {
    return {"knight_" + look, kKnightCell, kKnightCell, [r, g, b](int x, int y, unsigned char* p) {
                const int dx = 2 * x + 1 - kKnightCell, dy = 2 * y + 1 - kKnightCell;
                if (dx * dx + dy * dy < (kKnightCell - 10) * (kKnightCell - 10)) Set(p, r, g, b);
            }};
}

// The target sign: a green square inside the cell.
Picture KnightSign() {
    return {"knight_sign", kKnightCell, kKnightCell, [](int x, int y, unsigned char* p) {
                if (x >= 12 && y >= 12 && x < kKnightCell - 12 && y < kKnightCell - 12) Set(p, 60, 200, 80);
            }};
}

std::string KnightLooks(const std::string& a, const std::string& b, const std::string& c, const std::string& d) {
    return "<States size=\"4\"><action>spt_knight_" + a + "</action><action>spt_knight_" + b +
           "</action><action>spt_knight_" + c + "</action><action>spt_knight_" + d + "</action></States>";
}

std::string KnightDescription() {
    return "<TWordsDesc>\n\t<Puzzle><field_data>" +
           Point("position", static_cast<float>(kKnightOriginX), static_cast<float>(kKnightOriginY)) +
           "</field_data></Puzzle>\n\t<width>3</width><height>3</height><width_segment>" +
           std::to_string(kKnightCell) + "</width_segment><height_segment>" + std::to_string(kKnightCell) +
           "</height_segment>\n\t<Sprites_Desc_States size=\"3\">\n" +
           "\t\t<sprite><States size=\"1\"><action>spt_knight_board</action></States><id>1</id><mutex>0</mutex>" +
           Point("position", -1, -1) + "</sprite>\n" +
           "\t\t<sprite>" + KnightLooks("sign", "sign", "sign", "sign") + "<id>2</id><mutex>300</mutex>" +
           Point("position", -1, -1) + "</sprite>\n" +
           "\t\t<sprite>" + KnightLooks("red", "red", "hover", "picked") + "<id>3</id><mutex>100</mutex>" +
           Point("position", 0, 0) + "<Points size=\"1\">" + Point("point", 1, 2) +
           "</Points><user_sound1>click</user_sound1><user_sound2>click</user_sound2></sprite>\n" +
           "\t</Sprites_Desc_States>\n</TWordsDesc>\n";
}

}  // namespace

ROOM_GAME(study, knights_move) {
    Game game;
    game.token = 6;
    game.type = 89;
    game.pictures.push_back(KnightBoard());
    game.pictures.push_back(KnightToken("red", 200, 50, 40));
    game.pictures.push_back(KnightToken("hover", 230, 90, 70));
    game.pictures.push_back(KnightToken("picked", 250, 140, 110));
    game.pictures.push_back(KnightSign());
    game.scene = KnightDescription();
    game.behavior = "<Behavior>\n</Behavior>\n";
    return game;
}

}  // namespace demo::rooms
