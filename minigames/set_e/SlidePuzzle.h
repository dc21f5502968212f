// The sliding rows and columns puzzle (type 297): a grid of tiles whose rows and columns wrap as
// they are dragged; on release a line snaps by the cells it passed beyond half a cell, every row
// and then every column of one kind (not a "brush" 1 kind) vanishes once its movies end, and the
// grid closes up. Won when no matchable tile is left; a stuck board shows the restart dialog or
// deals anew. The state text is the words base's own.
// Data keys of CSlidePuzzle:
//   the location's game record:
//     "path": file name of the game description (root "TWordsDesc"); required.
//   the game description:
//     "Resource": file name of a resource script with the game's own pictures; default none (the
//     location's pictures only).
//     "alpha_matrix", "iterations_matrix": texts "a|b|c"; required (no grid otherwise). Joined in that order
//     into nine whole numbers: left, top, cell width, cell height, columns, rows (at most 256 each), kinds for
//     a random fill, two unused.
//     "matrix_fill": text "a|b|c", the kind (a sprite "id") of cell 0, 1, 2 ... in turn; default empty (kinds
//     1 to the count, at random).
//     "divide_anim_arroy": text "x|y|width|height", the tiles' clip rectangle; default empty (none).
//     "step": number, units the pointer must move from the press before a line moves; default 0.
//     "coeff_swap": number; default 0 (at once). The glide of the close-up after removals, at "coeff_swap" /
//     100 (1 = 333 units a second).
//     "back_counter_check_spt1": dialog name; default none (the game restarts at once). A dialog of the game
//     screen offered when the board can no longer be solved.
//     "user_sound1": sound name of the hover; default none.
//     "user_sound2": sound name of the press; default none.
//     "sound_lose": sound name of the release and of a stuck board; default none.
//     "CheckButtonNeed": flag 0/1; default 0 (1: the developer keys R and Q and the cell overlay).
//   the game description, "Puzzle" > "field_data":
//     "position": x,y pair (elements "x", "y"), the field origin on the screen; default 0,0.
//   each kind sprite (the items of "Sprites_Desc_States"; every kind a tile may carry):
//     "id": whole number, the kind; required.
//     "States": images 0 normal, 2 highlighted (three names at least); required.
//     "brush": whole number; default 0 (1: a kind that never completes a line and need not be cleared). The
//     game is won when no tile of another kind is left.
//     "paint": whole number, its colour group for the stuck test; default 0.
//     "movie": movie name played where a tile of this kind is removed; default none.
//     "visible": flag 0/1; default 1.
//   Worked example: tests/minigames/harness/fixtures/SlidePuzzleFixture.h
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "data/MiniGameRecords.h"
#include "engine/util/engVector.h"
#include "minigames/shared/SetTemplateGame.h"

class CBaseGui;
class IMoviePlayer;

struct TSlidePuzzle_Cell {
    int m_nIndex = 0;
    float m_fColumn = 0.0f, m_fRow = 0.0f;
    engVector m_vPos;
};

struct TSlidePuzzle_Tile {
    int m_nId = 0;
    engVector m_vHome, m_vTarget, m_vPos;
    bool m_bHighlighted = false;
    IMoviePlayer* m_pMovie = nullptr;  // the player of its kind's sprite; not owned
};

class CSlidePuzzle : public SetTemplateGame {
public:
    static constexpr int kIdle = 0, kPressed = 3, kReleased = 4, kDragRow = 5, kDragColumn = 6, kClosingUp = 8,
                         kSolved = 10, kCheckingLines = 11;
    static constexpr float kLineReach = 20.0f;
    static constexpr int kBrushNeverCompletes = 1;
    static constexpr int kImagePlain = 0, kImageLit = 2;
    static constexpr int kKeyQ = 81, kKeyR = 82;

    ~CSlidePuzzle() override;

    bool Init() override;
    bool ApplyDescriptionFields(GameStateRecord& record, bool flag) override;
    void Update(float dt) override;
    void Render() override;
    void Reset() override;
    std::optional<std::string> SaveState() override;
    bool LoadState(const char* text) override;
    bool InitFromDescription(const std::string& fileName) override;

    // Reads the grid numbers, lays the cells out and, when there are no tiles, fills them.
    void BuildBoard();
    // The position of the tile under the point (the last hit in list order); (9999, 9999) when none.
    engVector TileUnder(const engVector& point);
    // The tiles within 20 of the point's y (a row) or x (a column), in list order.
    std::vector<TSlidePuzzle_Tile*> RowOf(const engVector& point);
    std::vector<TSlidePuzzle_Tile*> ColumnOf(const engVector& point);
    // No tile left whose kind is matchable (an empty board is solved).
    bool IsSolvedBoard() const;
    bool IsStuck() const;
    // Removes the complete rows (or columns); true when one went.
    bool RemoveCompleteLines(bool rows);
    void LayOutCells();
    TSpriteStates* KindSprite(int id);
    const TSpriteStates* KindSprite(int id) const;
    bool IsBrushKind(int id) const;

    uint32_t m_dwStartTime = 0;
    std::vector<TSlidePuzzle_Cell> m_Cells;
    std::vector<TSlidePuzzle_Tile> m_Tiles, m_RemovedTiles;
    int m_nLeft = 0, m_nTop = 0, m_nCellWidth = 0, m_nCellHeight = 0, m_nColumns = 0, m_nRows = 0;
    int m_nKinds = 0;
    std::vector<int> m_GridInts, m_FillIds, m_ClipRect;
    engVector m_PressPoint, m_DragOffset;
    engVector m_PressedTile{9999.0f, 9999.0f};
    std::vector<TSlidePuzzle_Tile*> m_RowTiles, m_ColumnTiles;
    bool m_bRowDrag = false;
    int m_nRowsRemovedNow = 0, m_nColumnsRemovedNow = 0, m_nRowsRemovedTotal = 0, m_nColumnsRemovedTotal = 0;
    bool m_bRowsRemoved = false, m_bColumnsRemoved = false;
    bool m_bNoClip = false;
    CBaseGui* m_pDialog = nullptr;

private:
    void ReadGridNumbers();
    void MakeMovies();
    void PutTilesOnCells();
    void GiveTilesTheirMovies();
    void RewindTileMovies();
    void ClearHighlights();
    void StepIdle(const engVector& mouse, bool held);
    void StepPressed(const engVector& mouse, bool held);
    void StepDrag(const engVector& mouse, bool held, bool row);
    void StepReleased();
    // False while the removed tiles' movies still play (the frame ends there).
    bool StepCheckingLines();
    void StepClosingUp(float dt);
    // Snaps the dragged line by the cells it passed beyond half a cell.
    void SettleLine();
    void DrawTile(const TSlidePuzzle_Tile& tile, const engVector& at, bool lit, uint32_t colour);
    void DrawDeveloperOverlay();
};
