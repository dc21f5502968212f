// The hexagon walking and painting puzzle (type 304). One piece ("type_no_demo" off) is always
// selected: a click on a neighbouring cell, an arrow ("mutex" 500) or a direction button (800) walks
// it there, or slides it on ("words" empty) until a wall ("sequence" 1), a blocked cell, a stop cell
// ("accept_good_state") or the edge; every cell passed is visited and blocked ("alpha_matrix": stays
// free). It wins on its "need_state" cell, or in painting mode ("wall_spt") once every cell to paint
// is visited. Several pieces: pick, move, win with every piece on an allowed cell ("need_states"),
// or test them with the check button (600), which sends the mechanism (700) out and back on a miss.
// Restarts: a forbidden move ("points"), a fall into a trap ("sequence" 2), no free neighbour, a group
// conflict ("bonus_matrix"). Skip with "show_skip" replays "final_cells", one click a frame.
// State text: several pieces without a check button two points a sprite (position, ("paint",
// "brush")), else the empty list.
// Data keys of CMoveHexagon:
//   the location's game record:
//     "path": file name of the game description (root "TWordsDesc"); required.
//   the game description:
//     "Resource": file name of a resource script with the game's own pictures; default none (the
//     location's pictures only).
//     "type_no_demo": flag 0/1; default 0 (one piece, always chosen; a click on a cell sends it there). 1:
//     several pieces, chosen by a click.
//     "words": text; default empty (pieces slide on in the direction). Any text: one-step moves.
//     "alpha_matrix": text; default empty. Any text: visited cells stay free.
//     "wall_spt": text; default empty. Any text: the painting mode, every cell with a "need_state" must be
//     painted.
//     "back_translate_5": text; default empty. Any text: in the painting mode the piece must end on its
//     target too.
//     "back_counter_check_spt1": text; default empty. Any text: the toggle mode, no targets shown, an arrival
//     cell toggles between images 4 and 1, no cell stays blocked.
//     "back_counter_check_spt2": text; default empty. Any text: an arrival cell shows image 4 and the start
//     cell starts visited.
//     "back_counter_check_spt3": whole number as text; default empty. Sprites take their cursor only while
//     their image is this one.
//     "back_counter_check_spt5": text; default empty. Any text: the single piece first turns to the clicked
//     sprite's "max_height".
//     "back_translate_4": text; default empty. Any text: the arrows round the current cell show after every
//     move and on a click on a piece.
//     "points": list of x,y pairs; default empty. Forbidden moves: (from-cell "check_angle",
//     to-cell "check_angle"); a forbidden move restarts the game.
//     "bonus_matrix": text; default empty. Any text: pieces of different "error_dialog" groups must not stand
//     on neighbouring cells.
//     "ints": list of whole numbers, the direction angles in degrees (turning of several pieces); default
//     empty.
//     "wait_demo_step": number, radians a second of a turn; default 0 (a turn ends at once).
//     "steam_time": number, how much a falling piece shrinks a frame; default 0.001 (0 or below reads
//     as 0.001).
//     "pause_time": number, seconds from the solve to the game's end; default 0.
//     "steam_def_anim": movie name shown at "steam_position" (x,y pair); default none.
//     "spec_obj_matrix": name of the restart control of the game screen; default none.
//     "final_cells": list of x,y pairs; default empty. The stored solution: click points from the field
//     origin, replayed by the skip.
//     "show_skip": flag 0/1; default 0 (the skip ends the game at once). 1: the skip replays "final_cells".
//     "mask_boiler": text; default empty. Any text: cell ids are drawn.
//     "sound_win", "sound_lose", "user_sound1", "user_sound2", "trap_anim": sound names; default none.
//   the game description, "Puzzle" > "field_data":
//     "position": x,y pair (elements "x", "y"), the field origin on the screen; default 0,0.
//   each sprite record (the items of "Sprites_Desc_States"):
//     "States": list of picture names, one element each; required (a sprite without one is not drawn).
//     Image k is the name at place k counted from 0; the first shows until the game picks another.
//     "position": x,y pair, the sprite's centre from the field origin; default 0,0.
//     "mutex": whole number, the sprite's role (below); default 0 (drawn, plays no part).
//     "id": whole number, the name cells and pieces use; default 0 (arrows: 500 + the direction number).
//     "render_up": flag 0/1; default 0 (1: drawn above the interface).
//     "press_sound": sound name of a click on it; default none.
//     "max_height": number; default 0. Degrees the single piece faces when it is clicked
//     (with "back_counter_check_spt5").
//     "need_angle": whole number; default 0. Not 0: sets the painting row at a reset.
//     "need_delta_first_angle": whole number, degrees; default 0. Not 0: the sprite turns to it before the
//     end.
//     "cursor": cursor name shown over the sprite; default none.
//     Images: 1 normal, 2 under the pointer, 3 a reachable cell, the chosen piece or a shown arrow, 4 a
//     visited cell or a piece on an allowed cell, 5 an arrival cell when painting.
//   each cell ("mutex" 100):
//     "vector_int": list of whole numbers, its neighbour's "id" per direction number, -1 none; default empty.
//     "sequence": whole number; default 0. 1 a wall (a slide stops before it), 2 a trap (a piece ending there
//     falls).
//     "accept_good_state": flag 0/1; default 0 (1: a stop cell, a slide reaching it ends there).
//     "need_state": whole number; default 0. Not 0: the cell must be painted.
//     "check_angle": number, the cell's code in "points"; default 0.
//     "neighbors": text; default empty. Any text: the cell starts visited at every reset.
//     "States_Press", "States_Error": lists of picture names, the painting images; default empty.
//   each piece ("mutex" 50):
//     "first_state": whole number, its start cell's "id"; required.
//     "need_state": whole number, its target cell's "id"; default 0. The game is won with the piece on it
//     (several: on an allowed cell each).
//     "need_states": text "a|b|c", its allowed cells' "id"s (several pieces and the check button); default
//     empty.
//     "error_dialog": text, its group for "bonus_matrix"; default empty.
//     "icon_position": x,y pair, its offset from the cell's centre; default 0,0.
//     "speed": number, its move speed (1 = 333 units a second); default 1.
//     "move_sound", "user_sound_rotate", "user_sound2", "user_sound3": sound names; default none. A move
//     (looped), a turn then a move (looped), a fall, a move's end.
//   each direction arrow ("mutex" 500; "id" 500 + its direction):
//     "icon_position": x,y pair, its offset from the cell's centre; default 0,0.
//   each direction button ("mutex" 800):
//     "sequence": whole number, the direction it stands for; default 0.
//   the check button ("mutex" 600), moving the mechanism sprites and testing the pieces' places:
//     "press_sound": sound name of its click; default none.
//   each mechanism sprite ("mutex" 700):
//     "need_position": x,y pair, where the check button sends it; default 0,0.
//     "speed": number, its speed (1 = 333 units a second); default 1.
//   Worked example: tests/minigames/harness/fixtures/HexagonFixture.h
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "core/MediaServices.h"
#include "minigames/shared/SetTemplateGame.h"

class CBaseGui;
class IMoviePlayer;

class CMoveHexagon : public SetTemplateGame {
public:
    static constexpr int kPiece = 50, kCell = 100, kArrow = 500, kCheckButton = 600, kMechanism = 700,
                         kDirectionButton = 800;
    static constexpr int kReady = 0, kTurning = 2, kMultiMoving = 3, kWalking = 5, kSolved = 7, kMultiTurning = 8,
                         kChecking = 9, kFinishing = 10, kFalling = 11;
    static constexpr int kWall = 1, kTrap = 2;

    ~CMoveHexagon() override;

    bool Init() override;
    bool ApplyDescriptionFields(GameStateRecord& record, bool flag) override;
    bool InitFromDescription(const std::string& fileName) override;
    void Update(float dt) override;
    void Render() override;
    void RenderInterface() override;
    bool Skip() override;
    void Reset() override;
    std::optional<std::string> SaveState() override;
    bool LoadState(const char* text) override;

    void SetSpriteState(TSpriteStates* sprite, int n);
    void ShowMoveTargets(int mode);
    void ShowArrows();
    // SlideInDirection that also stops before a wall and blocks each cell it appends ("paint" 1, or 0
    // with "alpha_matrix"); a cell already on the path ends it.
    TSpriteStates* SlideAndBlock(TSpriteStates* cell, int d, std::vector<TSpriteStates*>& path);
    bool IsPuzzleSolved();
    bool ArePiecesOnAllowedCells();
    bool HasGroupConflict();
    void StepState(float dt, bool clicked, TSpriteStates* under);

    bool MultiPiece() const { return words.type_no_demo; }
    bool Painting() const { return !words.wall_spt.empty(); }
    bool Toggling() const { return !words.back_counter_check_spt1.empty(); }

    TSpriteStates* m_pHexagon = nullptr;
    TSpriteStates* m_pCurrentCell = nullptr;
    TSpriteStates* m_pPrevCell = nullptr;
    TSpriteStates* m_pHovered = nullptr;
    std::vector<TSpriteStates*> m_Path;
    int m_nPaintColumn = 0, m_nPaintRow = 0;
    SoundChannelHandle m_MoveChannel;
    float m_fWinTimer = 0.0f;
    int m_nPlacedCount = 0;
    bool m_bHasCheckButton = false;
    bool m_bArrowsShown = false;
    IMoviePlayer* m_pMovie = nullptr;
    bool m_bReplaySolution = false;
    std::vector<engVector> m_ReplayClicks;
    CBaseGui* m_pResetControl = nullptr;

private:
    void RestartByControl() { Reset(); }
    void ClickInReady(bool clicked, TSpriteStates* under);
    void WalkSingle(TSpriteStates& to);
    void MoveMulti(TSpriteStates& to);
    bool MovePiece(float dt);
    // The reached cell leaves the path (a stop cell ends it and becomes the current cell); true while
    // cells remain, the piece then heading for the next.
    bool LeaveReachedCell(TSpriteStates& reached);
    void StepWalking(float dt);
    void StepMultiMoving(float dt);
    void StepChecking(float dt);
    void StepFinishing();
    bool HasFreeNeighbour(const TSpriteStates& cell);
    bool OpenToCursor(const TSpriteStates& sprite) const;
    bool NextToCurrent(const TSpriteStates& sprite) const;
    void ShowArrowsLeadingTo(const TSpriteStates& cell, int image, bool cursor);
    void DrawSprites(bool renderUp) const;
    void StopMoveChannel();
    // The piece on its "first_state" cell (answered; null when there is none): selected as the one
    // piece, or in the multi-piece mode standing there ("brush") with the cell blocked.
    TSpriteStates* PlaceOnStartCell(TSpriteStates& piece);
    void PlayUnlessPlaying(const std::string& name, const char* label);
    void LoopInChannel(const std::string& name, const char* label);
    static bool AllowedCell(const TSpriteStates& piece, bool needStateWhenEmpty);
    static void OnResetControl(uintptr_t sender, uintptr_t data);
};
