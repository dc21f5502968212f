// Boathouse token 8: the pieces grabbed and put on their targets (type 80), here one green piece
// that may not turn, on a dark plate with a pale square 120 units to its right: a click grabs the
// piece, a click on the square puts it there (it turns gold), and the window closes.
#include <string>

#include "RoomGames.h"

namespace demo::rooms {
namespace {

constexpr int kTurnPieceOriginX = 400, kTurnPieceOriginY = 260;
constexpr int kTurnPieceSize = 48;

std::string TurnPieceSprite(int mutex, float x, float y, const std::string& states, const std::string& extra) {
    return "\t\t<sprite>" + states + "<mutex>" + std::to_string(mutex) + "</mutex>" + Point("position", x, y) + extra +
           "</sprite>\n";
}

std::string TurnPieceDescription() {
    const std::string piece = "spt_turn_piece";
    const std::string sprites =
        TurnPieceSprite(0, 0, 0, StatesList({"spt_turn_plate"}), "") +
        TurnPieceSprite(0, 120, 40, StatesList({"spt_turn_target"}), Point("need_position", 120, 40)) +
        TurnPieceSprite(1, 0, 40, StatesList({piece, piece, piece, piece, "spt_turn_piece_placed"}),
                        Point("need_position", 120, 40) + "<min_length>20</min_length><angles>0</angles>"
                        "<user_sound2>click</user_sound2>");
    return "<TWordsDesc>\n\t<Puzzle><field_data>" +
           Point("position", static_cast<float>(kTurnPieceOriginX), static_cast<float>(kTurnPieceOriginY)) +
           "</field_data></Puzzle>\n\t<Sprites_Desc_States size=\"3\">\n" + sprites +
           "\t</Sprites_Desc_States>\n</TWordsDesc>\n";
}

}  // namespace

ROOM_GAME(boathouse, turning) {
    Game game;
    game.token = 8;
    game.type = 80;
    game.pictures = {Flat("turn_plate", 200, 128, 60, 50, 40),
                     Flat("turn_target", kTurnPieceSize, kTurnPieceSize, 150, 140, 120),
                     Flat("turn_piece", kTurnPieceSize, kTurnPieceSize, 40, 170, 60),
                     Flat("turn_piece_placed", kTurnPieceSize, kTurnPieceSize, 220, 180, 40)};
    game.scene = TurnPieceDescription();
    game.behavior = "<Behavior>\n</Behavior>\n";
    return game;
}

}  // namespace demo::rooms
