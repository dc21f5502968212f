// The tile swap picture (type 55): the "Puzzle" pictures cut into a grid of "field_data" width x
// height tiles at "back_position", dealt so that no tile stands in its own cell; two clicks exchange
// two tiles, which glide to each other's places. Solved when every tile is home. The state text is
// every tile's piece number in cell order.
// Data keys of CGamePuzzle:
//   the keys of CTemplateMiniGame (game/minigames/TemplateMiniGame.h), and in the description, element "TWordsDesc":
//     "Puzzle": the picture and its grid; required. Its "field_data" "width" and "height": whole numbers, the tiles
//     across and down. Its "inactive_image", "active_image" and "over_image": sprite names of the location's pictures
//     cut into images 0, 1 and 2 of every tile (without "inactive_image" there are no tiles). Its "back_position":
//     x,y offset of the grid from the field origin (default 0,0).
//     "step": number, the speed factor of the exchange; default 0 (taken as 150, as is a value below 0).
//     "cursor": cursor name shown over the grid; default none.
//     "user_sound1": sound name; default none. During an exchange.
//     "user_sound2": sound name; default none. After each exchange. The game has no sprite records of its own.
//   Worked example: tests/minigames/harness/fixtures/SetKFixtures.cpp
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "minigames/set_k/PuzzleTile.h"
#include "minigames/shared/SetTemplateGame.h"

class CGamePuzzle : public SetTemplateGame {
public:
    static constexpr int kChoosing = 0, kExchange = 7;
    static constexpr uint32_t kGateMs = 300;
    static constexpr float kDefaultStep = 150.0f;
    // Random pairs of a deal: the bound against a deal that would not end, far above what a grid
    // needs (a 64 x 64 grid leaves no tile home after about 17,000 pairs).
    static constexpr int kMostShufflePairs = 100000;

    bool Init() override;
    bool ApplyDescriptionFields(GameStateRecord& record, bool flag) override;
    bool InitFromDescription(const std::string& fileName) override;
    void Update(float dt) override;
    void Render() override;
    void Reset() override;
    std::optional<std::string> SaveState() override;
    // Cell i takes the tile of piece value i; a text naming a piece outside the grid or one twice
    // changes nothing and answers false; an empty text, one that does not read or one without a
    // value deals anew and answers false.
    bool LoadState(const char* text) override;

    // The cell under the point, -1 outside the grid.
    int CellAt(const engVector& point) const;
    void RefreshTileImage(int cell);
    bool IsSolved() override;
    void SwapTiles(int a, int b);
    // Random exchanges until no tile is home; a grid of fewer than two tiles is left as it is.
    void Shuffle();

    std::vector<PuzzleTile> m_vTiles;
    int m_nColumns = 0, m_nRows = 0;
    int m_nCellWidth = 0, m_nCellHeight = 0;
    int m_nFirstTile = -1, m_nSecondTile = -1;
    int m_nHoverTile = -1;

private:
    void StepExchange(float dt);
    bool IsChosen(int cell) const { return cell >= 0 && (cell == m_nFirstTile || cell == m_nSecondTile); }
    PuzzleTile* TileAt(int cell);
};
