// The two-pole pieces placed against row and column clues (type 290). On a grid ("width" x
// "height" cells of "width_segment" x "height_segment" from "border_local_position"; "iterations_
// matrix" 1 playable) the player places copies of the piece in hand ("id" 2: "paint" its first
// half's value, "brush" 100 horizontal else vertical, "need_angle" degrees a turn) on two free
// playable cells where no half touches an equal half left, right, above or below; buttons 3 and 4
// turn it, a click selects a placed piece, a click on a cell moves it and button 5 removes it. The
// cells show 1 plain, 2 valid, 3 valid on an occupied cell, 4 invalid, 5 occupied ("id" 1's images).
// Row clues "matrix_fill" and column clues "alpha_matrix" (value-2 count, value-1 count each; a
// short list reads 0) light the indicators 101 + 2r, 102 + 2r and 201 + 2c, 202 + 2c; the game is
// won when a placement or a move meets them all. The game parameter "inventory_visible" "FALSE"
// hides the toolbar panel, which comes back with the game's end. The skip ends at once; no state
// text.
// Data keys of CEnergyChain_4:
//   the location's game record, list "game_params" (entries "name:value"):
//     "inventory_visible": text; default none. "inventory_visible:FALSE" hides the toolbar panel while the
//     game runs.
//   the location's game record:
//     "path": file name of the game description (root "TWordsDesc"); required.
//   the game description:
//     "Resource": file name of a resource script with the game's own pictures; default none (the
//     location's pictures only).
//     "width", "height": whole numbers, the grid's columns and rows (at most 256); default 0 (no grid).
//     "width_segment", "height_segment": whole numbers, a cell's width and height; default 0.
//     "border_local_position": x,y pair, the top left cell's corner on the screen (no field origin); default
//     0,0.
//     "iterations_matrix": text "a|b|c", the cells' types row by row: 1 playable, any other blocked; default
//     empty (all blocked).
//     "matrix_fill": text "a|b|c"; default empty. The row clues: per row the count of value-2 halves, then of
//     value-1 halves.
//     "alpha_matrix": text "a|b|c", the column clues in the same form; default empty. The game is won when
//     every row and column count is met.
//     "steam_right_anim": movie name played behind the grid, at "steam_position" (x,y pair); default none.
//   the game description, "Puzzle" > "field_data":
//     "position": x,y pair (elements "x", "y"), the field origin on the screen; default 0,0.
//   each sprite record (the items of "Sprites_Desc_States"):
//     "States": list of picture names, one element each; required (a sprite without one is not drawn).
//     Image k is the name at place k counted from 0; the first shows until the game picks another.
//     "position": x,y pair, the sprite's centre from the field origin; default 0,0.
//     "mutex": whole number, the sprite's role (below); default 0 (drawn, plays no part).
//     "id": whole number, the sprite's role (below); default 0.
//     "visible": flag 0/1; default 1 (0: not drawn).
//     A sprite with a "mutex" not 0 shows image 2 and its cursor under the pointer.
//   the cell look ("id" 1), drawn on every cell:
//     "States": its images; required. Image 1 plain, 2 a valid target, 3 a valid target on an occupied cell,
//     4 an invalid one, 5 occupied.
//     "cursor": cursor name over the cells; default none.
//   the piece in hand ("id" 2), two halves of value 1 and 2; a click on a cell places a copy:
//     "need_position": x,y pair, where it rests; default 0,0.
//     "need_position2": x,y pair, the width and height of one cell as the piece sees it; default 0,0.
//     "paint": whole number, its first half's value, 1 or 2; default 0.
//     "brush": whole number; default 0 (vertical). 100 horizontal (first half left), any other vertical
//     (first half on top).
//     "need_angle": whole number, degrees it turns per button press; default 0.
//     "user_sound1": sound name of a placing; default none.
//     "States": images 1 not armed, 3 armed; placed pieces are drawn with image 1 plain, 3 chosen; required.
//   the turn buttons ("id" 3 against, 4 with the clock):
//     "mutex": 100; required (any other value: no turn).
//     "press_sound": sound name of the press; default none.
//   the remove button ("id" 5), removing the chosen placed piece:
//     "States": its images; required.
//   the indicators ("id" 101 + 2r and 102 + 2r of row r, 201 + 2c and 202 + 2c of column c; value 2, value 1):
//     "States": images 1 unmet, 3 met; required.
//   Worked example: tests/minigames/harness/fixtures/EnergyChain4Fixture.h
#pragma once
#include <string>
#include <vector>

#include "data/MiniGameRecords.h"
#include "engine/util/engVector.h"
#include "minigames/shared/SetTemplateGame.h"

class IMoviePlayer;

struct TEnergyChain4Cell {
    float x = 0.0f, y = 0.0f;
    int index = 0;
    int state = 1;
    int type = 0;
    int occupant = 0;
};

struct TEnergyChain4Piece {
    float x = 0.0f, y = 0.0f;
    int index = 0;
    int state = 1;
    int active = 1;
    float angle = 0.0f;
    int orientation = 100;
    int value = 1;
};

class CEnergyChain_4 : public SetTemplateGame {
public:
    static constexpr int kPlaying = 0, kSolved = 10;
    static constexpr int kCellLook = 1, kPieceInHand = 2, kTurnBack = 3, kTurnOn = 4, kRemove = 5;
    static constexpr int kHorizontal = 100, kVertical = 200;
    static constexpr int kCellPlain = 1, kCellValid = 2, kCellValidOccupied = 3, kCellInvalid = 4, kCellOccupied = 5;
    static constexpr int kPieceIdle = 1, kPieceArmed = 3, kPieceSelected = 3;

    ~CEnergyChain_4() override;

    bool Init() override;
    bool ApplyDescriptionFields(GameStateRecord& record, bool flag) override;
    void Update(float dt) override;
    void Render() override;
    void Reset() override;
    bool InitFromDescription(const std::string& fileName) override;

    TEnergyChain4Cell* CellAt(int row, int column);
    TEnergyChain4Cell* FindCellAt(const engVector& point);
    TEnergyChain4Piece* FindPlacedPieceAt(const engVector& point);
    bool NoEqualNeighbour(int row, int column, int value);
    bool PreviewPlacement(const TSpriteStates& piece, const TEnergyChain4Cell& cell);
    void SetAllCellStates(int state);
    void PlacePiece(TSpriteStates& piece, const TEnergyChain4Cell& cell, int value, int orientation, float angle);
    bool CheckClues();

    std::vector<std::vector<TEnergyChain4Cell>> m_Grid;
    std::vector<TEnergyChain4Piece> m_Placed;
    TSpriteStates* m_pLastHover = nullptr;
    TSpriteStates* m_pInHand = nullptr;
    TEnergyChain4Cell* m_pPreviewCell = nullptr;
    int m_nSelected = -1;  // index into m_Placed
    IMoviePlayer* m_pMovie = nullptr;

private:
    void FreePieceCells(const TEnergyChain4Piece& piece);
    void RemoveSelected();
    void OnClick(const engVector& pointer, TSpriteStates* hovered);
    void ShowToolbarPanel(bool shown);
};
