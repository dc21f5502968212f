// The hexagon graph puzzle (type 339): pieces moved a step, or sent sliding, to free neighbouring
// cells of a board whose cells a piece leaves stay blocked; "rememberance" pieces keep the cells they
// left ("floats") and may step back along them, "blink_mg_objects_particle" makes each connection
// single-use, trails ("icon_spt") are drawn behind the pieces, a movie plays on a piece on its
// target, and the covering variant ("type_no_demo") is won once every cell is visited. Skip with
// "show_skip" plays the pieces' "Points". The state text keeps three points a sprite: its position,
// ("paint", "brush") and (angle, angle), written once the running move or skip has ended.
// Data keys of CMoveHexagonSuper:
//   the location's game record:
//     "path": file name of the game description (root "TWordsDesc"); required.
//   the game description:
//     "Resource": file name of a resource script with the game's own pictures; default none (the
//     location's pictures only).
//     "ints": list of whole numbers, the angle in degrees of each direction number; default empty (pieces
//     never turn).
//     "max_count": whole number, the moves allowed; default 0 (no limit).
//     "matrix_fill": font name of the moves-left counter; default none (no counter).
//     "gun_delta_pos_kernel": x,y pair, the counter's place; default 0,0.
//     "divide_max_lim": number, the counter's scale; default 0 (the font's own).
//     "pause_time": number, seconds from the solve to the game's end; default 0.
//     "wait_demo_step": number, radians a second of a piece's turn; default 0 (a turn ends at once).
//     "spec_obj_matrix": name of the restart control of the game screen; default none.
//     "words": text; default empty (a piece slides on in the chosen direction until stopped). Any text: a
//     move goes one step to the clicked cell.
//     "back_counter_check_spt2": text; default empty. Any text: the chosen piece under the pointer shows
//     image 5.
//     "back_counter_check_spt3": text; default empty. Any text: a piece that locks on its target before the
//     solve restarts the game.
//     "back_counter_check_spt5": text; default empty. Any text: one piece, chosen from the start for good.
//     "back_translate_3": text; default empty. Any text: a piece turns to face the cell it moves to.
//     "blink_mg_objects_particle": flag 0/1; default 0 (1: a connection between two cells can be travelled
//     once).
//     "type_no_demo": flag 0/1; default 0 (won when every piece stands on its target). 1: won when every cell
//     is visited.
//     "CheckButtonNeed": flag 0/1; default 0 (1: a piece that reaches its target locks there).
//     "show_skip": flag 0/1; default 0 (the skip ends the game at once). 1: the skip plays the pieces'
//     stored "Points".
//     "user_sound1": sound name of a click on a cell; default none.
//     "user_sound2": sound name of a click on a blocked cell; default none.
//     "sound_win": sound name played when a piece reaches its target; default none.
//   the game description, "Puzzle" > "field_data":
//     "position": x,y pair (elements "x", "y"), the field origin on the screen; default 0,0.
//   each sprite record (the items of "Sprites_Desc_States"):
//     "States": list of picture names, one element each; required (a sprite without one is not drawn).
//     Image k is the name at place k counted from 0; the first shows until the game picks another.
//     "position": x,y pair, the sprite's centre from the field origin; default 0,0.
//     "mutex": whole number, the sprite's role (below); default 0 (drawn, plays no part).
//     "id": whole number, the name cells and pieces use; default 0 (arrows: 500 + the direction number).
//     "user_sound_place": sound name of the hover (with a "mutex" not 0); default none.
//     "cursor": cursor name shown over the sprite; default none.
//     Images: 1 normal, 2 under the pointer, 3 the chosen piece or a cell it can reach, 4 a visited cell, 5
//     the chosen piece under the pointer.
//   each cell ("mutex" 100); a cell a piece leaves is visited and blocked:
//     "vector_int": list of whole numbers, its neighbour's "id" per direction number, -1 none; default empty.
//   each piece ("mutex" 50), chosen by a click and moved by a click on a cell or an arrow:
//     "first_state": whole number, its start cell's "id"; required.
//     "need_state": whole number, its target cell's "id"; default 0.
//     "icon_position": x,y pair, its offset from the cell's centre; default 0,0.
//     "first_angle": whole number, degrees, its start angle; default 0.
//     "speed": number, its move speed (1 = 333 units a second); default 1.
//     "icon_spt": picture name of its trail; default none (no trail).
//     "States_Error": list of picture names, the trail on a visited cell per direction number; default empty.
//     "strings": list of texts; default empty. Holding "rememberance": the piece may step back along the
//     cells it left.
//     "Points": list of x,y pairs; default empty. Its stored solution: (a cell "id", a direction), each step
//     read from the point after the one of its cell.
//     "movie": movie name played while it stands on its target; default none.
//     "press_sound", "move_sound", "user_sound2", "user_sound3", "user_sound_rotate": sound names; default
//     none. Its choosing, moving and turning.
//   each direction arrow ("mutex" 500; "id" 500 + its direction), shown round the chosen piece's cell:
//     "States": its images; required.
//   each cursor sprite ("mutex" 600, taking the cursor only) and background ("mutex" 800, drawn first):
//     "States": its images; required.
//   Worked example: tests/minigames/harness/fixtures/HexagonFixture.h
#pragma once
#include <optional>
#include <string>

#include "minigames/set_e/HexagonBoard.h"

class CMoveHexagonSuper : public HexagonBoardGame {
public:
    void Render() override;
    std::optional<std::string> SaveState() override;
    bool LoadState(const char* text) override;

protected:
    void ReadFeatures() override;
};
