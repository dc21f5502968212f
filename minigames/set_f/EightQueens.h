// The queens board (type 261): a release picks up a queen ("mutex" 100, the pointer put onto it), the
// next puts it on a free cell of the board of sprite 1 ("max_count" rows, "width" columns, cells of
// "width_segment" x "height_segment" from "border_local_position") or, off the board, sends it home.
// Free placing: no two queens in a row, column or diagonal; own cells ("CheckButtonNeed"): each
// cell names its queen ("matrix_fill", "iterations_matrix"). The win plays "fire_anim"; own cells
// first slide the sprites of non-zero "need_angle" by "need_position2". The state text keeps each
// sprite's place, look and target, each cell's state and the phase.
// Data keys of CEightQueens:
//   the location's game record:
//     "path": file name of the game description (root "TWordsDesc"); required.
//   the game description:
//     "Resource": file name of a resource script with the game's own pictures; default none (the
//     location's pictures only).
//     "max_count": whole number, the board's rows (at most 64); default 0 (no board: the game is not won).
//     "width": whole number, the columns (at most 64); default 0 (as many as rows).
//     "width_segment", "height_segment": whole numbers, a cell's width and height; default 0.
//     "border_local_position": x,y pair, the top left corner of the cell in row 0, column 0; default 0,0.
//     "CheckButtonNeed": flag 0/1; default 0 (free placing: no two queens on one row, column or diagonal). 1:
//     own cells, each cell names the queen that belongs on it.
//     "matrix_fill": text "a|b|c", per cell row by row the "paint" of the queen that belongs there; default
//     empty (0).
//     "iterations_matrix": text "a|b|c", per cell the "need_state" of that queen; default empty (0).
//     "type_no_demo": flag 0/1; default 0 (1: queens have two rows of images, the second shown once picked up
//     or placed).
//     "blink_mg_objects_particle": flag 0/1; default 0 (1: no cell highlighting).
//     "wall_spt": text; default empty. Any text: with own cells, the lines while carrying always show as
//     free.
//     "fire_anim": particle effect name of the win, at "fire_position" (x,y pair); default none (the game
//     completes at once).
//     "back_fx_pos", "back_fx_up_pos": x,y pairs; default 0,0 (none). Place and size of the clip rectangle of
//     the closing, used when both x are not 0.
//     "user_sound2": sound name of the closing slide (own cells); default none.
//   the game description, "Puzzle" > "field_data":
//     "position": x,y pair (elements "x", "y"), the field origin on the screen; default 0,0.
//   each sprite record (the items of "Sprites_Desc_States"):
//     "States": list of picture names, one element each; required (a sprite without one is not drawn).
//     Image k is the name at place k counted from 0; the first shows until the game picks another.
//     "position": x,y pair, the sprite's centre from the field origin; default 0,0.
//     "mutex": whole number, the sprite's role (below); default 0 (drawn, plays no part).
//     "id": whole number; default 0 (1 is the cell look).
//     "visible": flag 0/1; default 1 (0: neither drawn nor found under the pointer).
//     "cursor": cursor name shown over the sprite; default none.
//   the cell look ("id" 1), drawn for every cell; drawn on its own only while "visible":
//     "States": images 1 normal, 2 a free line while carrying, 3 attacked or occupied, 4 forbidden; required.
//   each queen ("mutex" 100), picked up by a click and put on a cell by the next (outside the board: back home):
//     "paint", "need_state": whole numbers that name the queen for own cells; default 0.
//     "sequence": whole number, the images of one row (with "type_no_demo"); default 0.
//     "press_sound": sound name of the pick-up; default none.
//     "user_sound1": sound name of the put-down on a cell; default none.
//     "mask2_spt": picture name of its hit shape at home; default none (its image). Once placed, "icon_spt"
//     is.
//     "icon_spt": picture name of its hit shape once picked up or placed (with "mask2_spt"); default none.
//     "States": images 1 normal, 2 under the pointer, 3 carried, 4 in conflict or wrong; required. The game
//     is won when every queen is on the board and none is in conflict or wrong.
//   the background ("mutex" 999), drawn below the cells:
//     "States": its image; required.
//   each sliding sprite (a "need_angle" not 0), moved at the own-cell win:
//     "need_position2": x,y pair, how far it slides; default 0,0.
//     "speed": number, its speed (1 = 333 units a second); default 1.
//   Worked example: tests/minigames/harness/fixtures/SetFFixtures.cpp
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "data/MiniGameRecords.h"
#include "engine/util/engVector.h"
#include "minigames/set_f/SetFGame.h"

class CEightQueens : public SetFGame {
public:
    static constexpr int kQueenMutex = 100, kBackMutex = 999, kCellSpriteId = 1;
    static constexpr int kPhaseCarry = 1, kPhaseCarryOwn = 5, kPhaseSlide = 11;
    static constexpr int kCellNormal = 1, kCellFree = 2, kCellAttacked = 3, kCellForbidden = 4;

    struct TBoardCell {
        TSpriteStates* m_pSprite = nullptr;
        engVector m_vPos;
        int m_nNumber = 0;
        int m_nState = kCellNormal;
        int m_nFill = 0;
        int m_nIterations = 0;
    };

    CEightQueens();
    ~CEightQueens() override;

    void Update(float dt) override;
    void Render() override;
    void RenderInterface() override;
    void Reset() override;
    std::optional<std::string> SaveState() override;
    bool LoadState(const char* text) override;
    bool InitFromDescription(const std::string& fileName) override;
    void SetCursorFromSprite(TSpriteStates* sprite) override;

    TSpriteStates* PickBoardSprite(const engVector& point);
    void SetQueenImage(TSpriteStates* sprite, int image);
    TBoardCell* CellAt(const engVector& point);
    std::pair<int, int> CellRowCol(const TBoardCell* cell) const;
    std::pair<int, int> SpriteRowCol(const TSpriteStates& sprite) const;
    TBoardCell* CellOf(int row, int column);
    TSpriteStates* QueenAtPoint(const engVector& point);
    void ResetCellStates();
    void HighlightRow(int row, int state);
    void HighlightColumn(int column, int state);
    void HighlightDiagonals(int row, int column, int state);
    std::vector<TBoardCell*> DiagonalCells(int row, int column);
    void ShowAttacks();
    void FlagConflictingQueens();
    void FlagWrongQueens();
    // Every queen off its start place and none flagged (image 4 or more).
    bool IsBoardSolved() const;
    bool BelongsOn(const TSpriteStates& queen, const TBoardCell& cell) const;
    // One step of the closing slide; true while a sprite still moves.
    bool StepSlide(float dt);

    std::vector<std::unique_ptr<TBoardCell>> m_vCells;
    int m_nColumns = 0;
    TBoardCell* m_pHoverCell = nullptr;
    TSpriteStates* m_pActiveSprite = nullptr;
    TBoardCell* m_pTargetCell = nullptr;
    engVector m_vGrabOffset;
    int m_nEffectEmitter = -1;

private:
    void SendEveryoneHome();
    void PutDown(TBoardCell& cell);
    void Win();
    void FlagQueens();
};
