// The number square of turned rows and slid columns (type 180): tiles ("mutex" 10) stand in the
// cells of a tile grid ("random_objects", ids a row) and show the numbers of a value grid
// ("strings"); a click on a tile of an inner row turns that row's numbers one cell (left from the
// first two columns, else right), a click on a tile of the top or bottom row slides its column of
// tiles by the tile's "min_height" (down from the top, up from the bottom) and its cells with it.
// Eight line indicators ("mutex" 200, ids 201-208) light when their line of the centre 3 x 3 cells
// adds up to "max_count"; solved when all eight do after a click. Every sprite runs its
// "particle_fx". The state text is every position and both grids' rows.
// Data keys of CSwapSprites_1:
//   the keys of CTemplateMiniGame (game/minigames/TemplateMiniGame.h), and in the description, element "TWordsDesc":
//     "random_objects": list of texts "a|b|c" of tile ids; required: the tile grid, a text a row.
//     "strings": list of texts "a|b|c" of numbers; required: the value grid, a text a row.
//     "max_count": whole number; required: the sum every line of the centre 3 x 3 cells must reach.
//   every sprite record:
//     "particle_fx": particle name; default none. Runs all the time at its place + "particle_fx_delta".
//   each tile ("mutex" 10):
//     "id": whole number; required: its entry in the tile grid.
//     "sequence": whole number; required: images a number: number b shows (b - 1) x n + 1 normal, + 2
//     under the pointer.
//     "min_height": number, pixels; default 0. How far its column slides when it is clicked.
//     "press_sound": sound name; default none. Clicked. "user_sound_place": a column slid.
//   each line indicator:
//     "mutex": whole number; default 0. 200; "id" 206 to 208 rows 1 to 3, 202 to 204 columns 1 to 3, 201 and 205
//     the diagonals.
//     "States": sprite names; required: image 1 off, 2 on.
//   Worked example: tests/minigames/harness/fixtures/SetHFlowFixtures.cpp
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "data/MiniGameRecords.h"
#include "minigames/shared/SetTemplateGame.h"

class CSwapSprites_1 : public SetTemplateGame {
public:
    static constexpr int kPlaying = 0, kSolved = 10;
    static constexpr int kTileMutex = 10, kIndicatorMutex = 200;
    static constexpr int kImageNormal = 1, kImageLit = 2;

    // Cells (column x, row y) of ids or numbers; rows padded with 0 to the longest.
    struct TileGrid {
        uint32_t width = 0, height = 0;
        std::vector<std::vector<int>> rows;
    };

    ~CSwapSprites_1() override;

    bool Init() override;
    bool ApplyDescriptionFields(GameStateRecord& record, bool flag) override;
    bool InitFromDescription(const std::string& fileName) override;
    void Update(float dt) override;
    void Render() override;
    // Both grids read again, every sprite home with its image; the first-hover sound stays played.
    void Reset() override;
    std::optional<std::string> SaveState() override;
    // Grids, numbers and positions back; the indicators wait for the next click.
    bool LoadState(const char* text) override;

    static TileGrid ParseGrid(const std::vector<std::string>& texts);
    // A row as the state text writes it: "201| 0| 203".
    static std::string RowText(const std::vector<int>& row);
    std::pair<int, int> FindTileCell(int id) const;
    int GetTileId(int x, int y) const;
    void SetTileId(int x, int y, int id);
    int GetValue(int x, int y) const;
    void SetValue(int x, int y, int n);
    void UpdateTileNumbers();
    void ShowTilesNormal();
    bool CheckLines();
    // The click rules on the tile at (x, y).
    void TurnRow(int x, int y);
    void SlideColumn(int x, bool up);

    int m_iState = kPlaying;
    TSpriteStates* m_pHoverSprite = nullptr;
    TileGrid m_TileGrid, m_ValueGrid;
    bool m_bPlaceSoundPlayed = false;
    std::vector<engVector> m_vStartPositions;

private:
    void ReadGrids();
    void ShowStartImages();
    void PointAt(TSpriteStates& tile, bool pressed);
};
