// Rows and columns of tiles (type 321). Tiles stand on fixed cells; a press dragged past the
// threshold picks up the tile's whole column (mainly sideways) or row (mainly up and down), which
// follows the pointer while the lines it passes slide aside, and drops into the line it is over. A
// press released in place selects the tile's row and column; four arrows then swap the selected row
// with the one above or below, or the column with its left or right neighbour. A tile on its cell
// of the solution shows state 3; all of them solve the game. No state of its own is kept: a
// restored game is laid out from its parameters again.
// Data keys of CRowsColumnsMove:
//   the keys of PuzzleBase (game/minigames/PuzzleBase.h), and in the behaviour file, "params", group "Fields":
//     "value", "value2": whole numbers; required: the rows and the columns (rows x columns entries in each
//     list below, or no grid).
//     "actions": list of object names of the game, row by row; required: the start arrangement (every cell
//     needs a tile, or no grid, with one log line). Tile states: 1 normal, 2 lit, 3 on its solution cell.
//     "actions2": list of tile names, row by row; required: the solution; every tile on its cell wins.
//     "actions3": list of "x|y", row by row; required: the cells' places.
//     "vec_val1": x,y point, pixels; required for dragging: x the columns' distance, y the rows'.
//     "value3": whole number, pixels; default 0. A press dragged further than this picks up a line.
//     "value4": whole number, ms; default 500. Every slide and swap.
//     "value5": text; default kept. "true" (exactly): the start arrangement is shuffled at every start.
//     "value7": number, ms; default 1000. The skip's flight.
//   the behaviour file, "params2", one group an arrow:
//     "name": "up", "down", "left" or "right"; required: the way it swaps the selected row or column.
//     "value": object name of the game; required: the arrow (states 1 normal, 2 while its swap runs).
//   the behaviour file, "params", group "BackObjects":
//     "value": sound name; default none. A press.
//     "value2": sound name; default none. A click that selects.
//     "value3": sound name; default none. More tiles right than before.
//     "value4": sound name; default none. A dropped line settles.
//     "value5": text; default empty. Not empty: no dragging, every press is a click.
//     "actions": list of object names of the game; default none. Drawn over the grid.
//   Worked example: demo/generator/workshop_rows.cpp; tests/minigames/harness/fixtures/SetCFixtures.cpp
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "data/ParamRecords.h"
#include "engine/util/engVector.h"
#include "minigames/shared/SetMiniGame.h"

class CRowsColumnsMove : public SetMiniGame {
public:
    static constexpr int kIdle = 0, kPressed = 3, kSettling = 4, kColumnDrag = 5, kRowDrag = 6, kSwapping = 7,
                         kSolved = 10, kSkipFlight = 12;
    static constexpr int kNormal = 1, kHighlighted = 2, kInPlace = 3;
    static constexpr int kArrowNormal = 1, kArrowPressed = 2;
    static constexpr float kUnset = 9999.0f;
    static constexpr int kDefaultSlideMs = 500, kDefaultSkipMs = 1000;

    ~CRowsColumnsMove() override;

    void InitGame() override;
    void UpdateGame(float dt) override;
    void RenderInterface() override;
    bool Skip() override;
    std::optional<std::string> SaveState() override;
    bool LoadState(const std::string& text) override;
    void ResolveObjects() override;
    void InitGameAgain() override;

    // The (row, column) of the last cell in row-major order holding the object; (9999, 9999) when none.
    engVector FindCell(const CWorldObject* object) const;
    // The tiles of the pressed cell's column (one per row) or row (in column order), appended.
    void CollectColumn(std::vector<CWorldObject*>& into) const;
    void CollectRow(std::vector<CWorldObject*>& into) const;
    static void SetObjectsState(std::vector<CWorldObject*> objects, int state);
    // Every tile's state by its place, the progress sound when more stand in place than before;
    // true when every tile is in place.
    bool CheckTiles();

    TParam fields;
    TParam m_BackParam;
    std::vector<std::vector<CWorldObject*>> grid;   // grid[row][column]: the tile on the cell
    std::vector<std::vector<engVector>> cells;      // cells[row][column]: the cell's place
    engVector pressPoint{kUnset, kUnset};
    engVector pressedCell{kUnset, kUnset};  // (row, column)
    std::vector<CWorldObject*> dragged;
    std::vector<CWorldObject*> selectionRow, selectionColumn;
    engVector selectedCell{kUnset, kUnset};  // (row, column)
    std::vector<TParam> arrows;
    CWorldObject* pressedArrow = nullptr;
    int correctCount = 0;
    CWorldObject* hovered = nullptr;

private:
    void Press(const PointerFrame& pointer);
    void ArrowSwap(const TParam& arrow, CWorldObject* object);
    void ResolveClick();
    void Select();
    void ClearSelection();
    void StartDrag(const PointerFrame& pointer);
    // One frame of a dragged column (columns) or row (!columns).
    void DragStep(const PointerFrame& pointer, bool columns);
    void ShiftDraggedLine(bool columns);
    void Slide(CWorldObject* tile, const engVector& to) const;
    bool AllArrived(const std::vector<CWorldObject*>& tiles) const;
    bool GridArrived() const;
    void Win();
    bool BuildGrid();
    bool missingTileLogged = false;
};
