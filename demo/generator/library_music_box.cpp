// Library token 4: the music box (type 298). Three cells stand in a row, each with a tone; a red
// piece stands on the first, its target the third; a gold bell waits below. The pointer lights a
// free cell; a click on the third cell slides the piece there, and a click on the bell sounds the
// melody: the piece turns green, on its target, and the lamp lights.
#include <string>
#include <vector>

#include "RoomGames.h"

namespace demo::rooms {
namespace {

constexpr int kMusicBoxCell = 48, kMusicBoxPiece = 32, kMusicBoxBell = 48;
constexpr int kMusicBoxOriginX = 380, kMusicBoxRowY = 300, kMusicBoxStep = 80;

// A cell: a square frame of the given colour round a dark hollow.
Picture MusicBoxCellPicture(const std::string& name, int r, int g, int b) {
    return {name, kMusicBoxCell, kMusicBoxCell, [r, g, b](int x, int y, unsigned char* p) {
                const bool frame = x < 6 || y < 6 || x >= kMusicBoxCell - 6 || y >= kMusicBoxCell - 6;
                if (frame) Set(p, r, g, b);
                else Set(p, 50, 35, 25);
            }};
}

}  // namespace

ROOM_GAME(library, music_box) {
    Game game;
    game.token = 4;
    game.type = 298;
    game.pictures = LampPictures();
    game.pictures.push_back(MusicBoxCellPicture("mb_cell", 150, 110, 60));
    game.pictures.push_back(MusicBoxCellPicture("mb_cell_hover", 240, 230, 200));
    game.pictures.push_back(Disc("mb_piece", kMusicBoxPiece, 210, 40, 40));
    game.pictures.push_back(Disc("mb_piece_far", kMusicBoxPiece, 120, 30, 30));
    game.pictures.push_back(Disc("mb_piece_near", kMusicBoxPiece, 230, 150, 40));
    game.pictures.push_back(Disc("mb_piece_home", kMusicBoxPiece, 60, 200, 70));
    game.pictures.push_back(Disc("mb_bell", kMusicBoxBell, 230, 190, 40));
    const std::string decorate = "<decorate>1</decorate>\n";
    // The melody shows each piece's distance from its target: states 2 far, 3 one off, 4 on it.
    const std::string pieceStates = State("spt_mb_piece", "Wait") + State("spt_mb_piece", "Wait") +
                                    State("spt_mb_piece_far", "Wait") + State("spt_mb_piece_near", "Wait") +
                                    State("spt_mb_piece_home", "Wait");
    game.objects.push_back({"mb_piece", pieceStates, 1200, decorate});
    game.objects.push_back({"mb_bell", State("spt_mb_bell", "Wait") + State("spt_mb_bell", "Wait"), 1100, decorate});
    game.objects.push_back(Lamp("lamp_music_box"));
    game.scene = Scene({{"mb_piece", kMusicBoxOriginX + 8, kMusicBoxRowY + 8},
                        {"mb_bell", 620, 420},
                        {"lamp_music_box", 700, 560}});
    Group cursors, sounds, cells, play, piece;
    cursors.name = "cursors";
    sounds.name = "Sounds";
    sounds.texts = {{"value", "click"}, {"value2", "click"}};
    cells.name = "cells";
    cells.texts = {{"value", "spt_mb_cell"}, {"value2", "spt_mb_cell_hover"}};
    cells.pointMembers = Point("vec_val1", 1, 3);
    for (int column = 0; column < 3; ++column) {
        cells.actions.push_back(std::to_string(kMusicBoxOriginX + kMusicBoxStep * column) + "|" +
                                std::to_string(kMusicBoxRowY));
        cells.actions2.push_back("click");
    }
    play.name = "play";
    play.texts = {{"value", "mb_bell"}, {"value2", "1"}};
    piece.name = "mb_piece";
    piece.texts = {{"value", "300"}};
    piece.pointMembers = Point("vec_val1", 0, 0) + Point("vec_val2", 0, 2) + Point("vec_val3", 8, 8);
    piece.actions = {"click", "click", "click"};
    game.behavior = LampBehavior("lamp_music_box", {"mb_piece", "mb_bell"}, {cursors, sounds, cells, play}, {piece});
    return game;
}

}  // namespace demo::rooms
