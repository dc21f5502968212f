// Boathouse token 7: the match-3 board played instead of a search (type 65), here alone on a
// token: a board of free play, which works for no search (over the room it would take the room's
// progress for its own). One row of four cells: red, red, blue, red; the first cell is marked (a
// gold ground). Swapping the blue piece with the last red one makes three reds in a row: they clear,
// the mark comes off, and with no mark left the board is solved and the window closes.
#include <string>

#include "RoomGames.h"

namespace demo::rooms {
namespace {

constexpr int kMatch3OriginX = 400, kMatch3OriginY = 260;
constexpr int kMatch3Cell = 48, kMatch3Piece = 40;

// A round piece of one colour on a clear ground.
Picture Match3PiecePicture(const std::string& name, int r, int g, int b) {
    return {name, kMatch3Piece, kMatch3Piece, [=](int x, int y, unsigned char* p) {
                const int dx = x - kMatch3Piece / 2, dy = y - kMatch3Piece / 2;
                if (dx * dx + dy * dy <= (kMatch3Piece / 2 - 2) * (kMatch3Piece / 2 - 2)) Set(p, r, g, b);
                else Set(p, 70, 60, 50);
            }};
}

std::string Match3Sprite(int mutex, const std::string& states) {
    return "\t\t<sprite>" + states + "<mutex>" + std::to_string(mutex) + "</mutex></sprite>\n";
}

std::string Match3Description() {
    const std::string sprites = Match3Sprite(1, StatesList({"spt_match3_red"})) +
                                Match3Sprite(3, StatesList({"spt_match3_blue"})) +
                                Match3Sprite(200, StatesList({"spt_match3_ground", "spt_match3_marked"}));
    return "<TWordsDesc>\n\t<Puzzle><field_data>" +
           Point("position", static_cast<float>(kMatch3OriginX), static_cast<float>(kMatch3OriginY)) +
           "</field_data></Puzzle>\n\t<width>4</width>\n\t<height>1</height>\n\t<width_segment>48</width_segment>\n"
           "\t<height_segment>48</height_segment>\n\t<words>1,1,3,1</words>\n\t<matrix_fill>1,0,0,0</matrix_fill>\n"
           "\t<Sprites_Desc_States size=\"3\">\n" +
           sprites + "\t</Sprites_Desc_States>\n</TWordsDesc>\n";
}

}  // namespace

ROOM_GAME(boathouse, match3) {
    Game game;
    game.token = 7;
    game.type = 65;
    game.pictures = {Match3PiecePicture("match3_red", 200, 40, 40), Match3PiecePicture("match3_blue", 50, 80, 200),
                     Flat("match3_ground", kMatch3Cell, kMatch3Cell, 70, 60, 50),
                     Flat("match3_marked", kMatch3Cell, kMatch3Cell, 220, 180, 40)};
    game.scene = Match3Description();
    game.behavior = "<Behavior>\n</Behavior>\n";
    game.record = "\t\t\t\t\t<free_play_game>1</free_play_game>\n";
    return game;
}

}  // namespace demo::rooms
