// The sliding-tile picture (type 57): the "Puzzle" pictures cut into a grid of tiles whose last
// (bottom right) is the gap; a click on a tile next to the gap slides the two into each other's
// places. The deal is "points" (tile i at that cell) or, without it, random slides of the gap, so
// a dealt board can always be solved. Solved when every tile is home. The state text is every
// tile's position.
// Data keys of CGameNewTag:
//   the keys of CTemplateMiniGame (game/minigames/TemplateMiniGame.h), and in the description, element "TWordsDesc":
//     "Puzzle": the picture and its grid; required. Its "field_data" "width" and "height": whole numbers, the tiles
//     across and down (the last, bottom right, is the gap). Its "inactive_image", "active_image" and "over_image":
//     sprite names of the location's pictures cut into images 0, 1 and 2 of every tile (without "inactive_image"
//     there are no tiles). Its "back_position": x,y offset of the grid from the field origin (default 0,0).
//     "points": list of x,y cells, the deal: tile i starts at cell i; default empty (random slides of the gap).
//     "step": number, the sliding speed factor; default 0 (taken as 150, as is a value below 0).
//     "cursor": cursor name shown over the tiles; default none.
//     "user_sound1": sound name; default none. A slide. The game has no sprite records of its own.
//   Worked example: tests/minigames/harness/fixtures/SetKFixtures.cpp
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "minigames/set_k/PuzzleTile.h"
#include "minigames/shared/SetTemplateGame.h"

struct CNewTagTile : PuzzleTile {
    engVector m_vHome;
    bool m_bEmpty = false;
};

class CGameNewTag : public SetTemplateGame {
public:
    static constexpr int kIdle = 0, kSliding = 7;
    static constexpr uint32_t kGateMs = 300;
    static constexpr float kDefaultStep = 150.0f;
    static constexpr int kSlidesPerTile = 5;

    bool Init() override;
    bool ApplyDescriptionFields(GameStateRecord& record, bool flag) override;
    bool InitFromDescription(const std::string& fileName) override;
    void Update(float dt) override;
    void Render() override;
    void Reset() override;
    std::optional<std::string> SaveState() override;
    // Tile i at position i; an empty text, one that does not read or one without a value deals
    // anew and answers false.
    bool LoadState(const char* text) override;

    void UpdateTileImage(CNewTagTile* tile);
    void SwapTiles(int a, int b);
    void ShuffleTiles();
    CNewTagTile* FindTileAt(const engVector& point);
    CNewTagTile* FindEmptyTile();
    bool IsNextToEmpty(const CNewTagTile* tile);
    bool AreTilesHome() const;

    std::vector<CNewTagTile> m_vTiles;
    int m_nColumns = 0, m_nRows = 0;
    int m_nCellWidth = 0, m_nCellHeight = 0;
    CNewTagTile* m_pMovingTile = nullptr;
    CNewTagTile* m_pEmptyTile = nullptr;
    CNewTagTile* m_pHoverTile = nullptr;

private:
    void StepSlide(float dt);
    bool IsNextToGap(const CNewTagTile* tile, const CNewTagTile* gap) const;
    void SlideRandomly();
};
