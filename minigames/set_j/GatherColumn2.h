// Pieces slid into columns on a grid (type 110). Movable pieces ("mutex" 1 to 499) and fixed ones
// (500 to 999) stand on the cells of a grid ("position" is a cell); a pressed movable piece shows
// the empty cells it reaches through empty neighbours and glides to the one pressed next at
// "coeff_swap" (100 when 0; a speed of 1 moves 333 units a second). Groups ("mutex" above 1000,
// their pieces in "vector_int") play their movie while each piece stands on one of its "Points"
// cells. Won when every movable piece does ("max_count" below 1: the first glide). The state text
// keeps every sprite's cell.
// Data keys of CGatherColumn2:
//   the keys of CTemplateMiniGame (game/minigames/TemplateMiniGame.h), and in the description, element "TWordsDesc":
//     "border_local_position": x,y point; default 0,0. The grid's top-left corner.
//     "width", "height": whole numbers; required: the grid's columns and rows.
//     "width_segment", "height_segment": whole numbers, pixels; required: a cell's width and height.
//     "fire_anim": sprite name; default none. The highlight drawn on the cells a chosen piece reaches.
//     "coeff_swap": number, "MoveTowards" speed (1 = 333 units a second); default 0 (read as 100).
//     "max_count": whole number; default 0 (the first glide wins). Below 1 the win test always holds.
//   every sprite record ("mutex" 1 to 499 movable, 500 to 999 fixed, above 1000 a group, else decoration):
//     "movie": movie name; default none. A group's movie, played while the group is complete.
//   each piece:
//     "position": x,y cell (column, row); default 0,0. Its cell at the start, the one of index column + row
//     x width (a column past the grid's width stands beside it, on a cell of the next row).
//     "Points": list of x,y cells; required for movable pieces: the cells where it belongs.
//     "press_sound": sound name; default none. Chosen. "user_sound1": it starts to glide.
//   each group ("mutex" above 1000):
//     "vector_int": list of "mutex" values; required: its pieces.
//   Worked example: tests/minigames/harness/fixtures/SetJFixtures.cpp
#pragma once
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "data/MiniGameRecords.h"
#include "engine/util/engVector.h"
#include "minigames/shared/SetTemplateGame.h"

class Sprite;

class CGatherColumn2 : public SetTemplateGame {
public:
    static constexpr int kImageNormal = 1, kImageHover = 2, kImageChosen = 3;
    static constexpr int kStateWaiting = 0, kStateGliding = 7;
    static constexpr int kReachableCursor = 8;
    static constexpr float kDefaultSpeed = 100.0f;

    CGatherColumn2();
    ~CGatherColumn2() override;

    bool Init() override;
    bool ApplyDescriptionFields(GameStateRecord& record, bool flag) override;
    bool InitFromDescription(const std::string& fileName) override;
    void Update(float dt) override;
    void Render() override;
    void Reset() override;
    std::optional<std::string> SaveState() override;
    bool LoadState(const char* text) override;

    // Every piece ("mutex" 1 to 999) whose "position" (column, row) gives a cell index column + row
    // x width inside the grid goes on that cell, at the corner of its column and row; movies are made
    // anew.
    void LayoutGrid();
    // The cell index under a screen point, or -1 (off the grid, or a cell size of 0 or below).
    int CellAt(const engVector& point) const;
    // The topmost piece ("mutex" 1 to 999) under the point.
    TSpriteStates* PieceAt(const engVector& point);
    // The cells the chosen piece reaches from `cell` through empty cells (the start cell included).
    void FillReachable(int cell);
    void CheckGroups();
    bool CheckWin() const;
    // The (column, row) a field position stands on; (0, 0) without a cell size.
    std::pair<int, int> CellOf(const engVector& position) const;

    static bool IsMovable(const TSpriteStates& sprite) { return sprite.mutex >= 1 && sprite.mutex <= 499; }
    static bool IsPiece(const TSpriteStates& sprite) { return sprite.mutex >= 1 && sprite.mutex <= 999; }
    static bool IsGroup(const TSpriteStates& sprite) { return sprite.mutex > 1000; }

    TSpriteStates* m_pSwapSprite1 = nullptr;
    TSpriteStates* m_pHoverSprite = nullptr;
    int m_nGameState = kStateWaiting;
    std::vector<TSpriteStates*> m_vecCells;
    Sprite* m_pCellHighlight = nullptr;
    std::set<int> m_setReachable;

private:
    int Columns() const;
    int Rows() const;
    bool HasCells() const { return words.width_segment > 0 && words.height_segment > 0; }
    engVector CellCorner(int column, int row) const;
    bool OnListedCell(const TSpriteStates& piece) const;
    void DestroyMovies();
    float Speed() const;
};
