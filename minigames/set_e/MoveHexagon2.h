// The hexagon moving puzzle with a move limit (type 337): the plain board of the hexagon family,
// pieces moved a step or sent sliding to free neighbouring cells, won when every piece stands on its
// target; "max_count" moves (0 unlimited) and a stuck selected piece restart it. Sprites with
// "render_up" and the moves-left counter (centred by the width of "0" a character) are drawn in the
// interface pass; "mask_boiler" writes the cell ids. Nothing of the play is saved: the state text is
// the empty list, and a restore parses and drops it.
// Data keys of CMoveHexagon_2:
//   the location's game record:
//     "path": file name of the game description (root "TWordsDesc"); required.
//   the game description:
//     "Resource": file name of a resource script with the game's own pictures; default none (the
//     location's pictures only).
//     "ints": list of whole numbers, the angle in degrees of each direction number; default empty (pieces
//     never turn).
//     "max_count": whole number, the moves allowed; using them restarts the game; default 0 (no limit).
//     "matrix_fill": font name of the moves-left counter; default none (no counter).
//     "gun_delta_pos_kernel": x,y pair, the counter's place; default 0,0.
//     "divide_max_lim": number, the counter's scale; default 0 (the font's own).
//     "pause_time": number, seconds from the solve to the game's end; default 0.
//     "wait_demo_step": number, radians a second of a piece's turn; default 0 (a turn ends at once).
//     "spec_obj_matrix": name of the restart control of the game screen; default none.
//     "words": text; default empty (a piece slides on in the chosen direction). Any text: a move goes one
//     step to the clicked cell.
//     "CheckButtonNeed": flag 0/1; default 0 (1: a piece that reaches its target locks there).
//     "show_skip": flag 0/1; default 0 (the skip ends the game at once). 1: the skip plays the pieces'
//     stored "Points".
//     "mask_boiler": text; default empty. Any text: cell ids are written.
//     "user_sound1": sound name of a click on a cell; default none.
//     "user_sound2": sound name played when the chosen piece locks; default none.
//   the game description, "Puzzle" > "field_data":
//     "position": x,y pair (elements "x", "y"), the field origin on the screen; default 0,0.
//   each sprite record (the items of "Sprites_Desc_States"):
//     "States": list of picture names, one element each; required (a sprite without one is not drawn).
//     Image k is the name at place k counted from 0; the first shows until the game picks another.
//     "position": x,y pair, the sprite's centre from the field origin; default 0,0.
//     "mutex": whole number, the sprite's role (below); default 0 (drawn, plays no part).
//     "id": whole number, the name cells and pieces use; default 0 (arrows: 500 + the direction number).
//     "render_up": flag 0/1; default 0 (1: drawn in the interface pass).
//     "cursor": cursor name shown over the sprite; default none.
//     Images: 1 normal, 2 under the pointer, 3 the chosen piece, a reachable cell or a shown arrow, 4 a
//     visited cell.
//   each cell ("mutex" 100); a cell a piece leaves is visited and blocked:
//     "vector_int": list of whole numbers, its neighbour's "id" per direction number, -1 none; default empty.
//   each piece ("mutex" 50), chosen by a click and moved to a free neighbouring cell:
//     "first_state": whole number, its start cell's "id"; required.
//     "need_state": whole number, its target cell's "id"; default 0. The game is won when every piece stands
//     on its own; a chosen piece that is stuck restarts it.
//     "icon_position": x,y pair, its offset from the cell's centre; default 0,0.
//     "speed": number, its move speed (1 = 333 units a second); default 1.
//     "Points": list of x,y pairs; default empty. Its stored solution (a cell "id", a direction) as in
//     CMoveHexagonSuper (minigames/set_e/MoveHexagonSuper.h).
//     "States_Error": list of picture names, the trail on a visited cell per direction number; default empty.
//     "press_sound", "move_sound", "user_sound3", "user_sound_rotate": sound names; default none. Its
//     choosing, moving and turning.
//   each direction arrow ("mutex" 500; "id" 500 + its direction) and cursor sprite ("mutex" 600):
//     "States": its images; required.
//   Worked example: demo/generator/cellar_hexagon.cpp; tests/minigames/harness/fixtures/HexagonFixture.h
#pragma once
#include <optional>
#include <string>

#include "minigames/set_e/HexagonBoard.h"

class CMoveHexagon_2 : public HexagonBoardGame {
public:
    void Render() override;
    void RenderInterface() override;
    std::optional<std::string> SaveState() override;
    bool LoadState(const char* text) override;

protected:
    void ReadFeatures() override;
};
