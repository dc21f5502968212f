// The number square of turned rows and slid columns (type 180): tiles ("mutex" 10) stand in the
// cells of a tile grid ("random_objects", ids a row) and show the numbers of a value grid
// ("strings"); a click on a tile of an inner row turns that row's numbers one cell (left from the
// first two columns, else right), a click on a tile of the top or bottom row slides its column of
// tiles by the tile's "min_height" (down from the top, up from the bottom) and its cells with it.
// Eight line indicators ("mutex" 200, ids 201-208) light when their line of the centre 3 x 3 cells
// adds up to "max_count"; solved when all eight do after a click. Every sprite runs its
// "particle_fx". The state text is every position and both grids' rows.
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
