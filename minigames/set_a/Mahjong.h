// Tile pairs in rows (type 544). Tiles laid out in levels, each level in horizontal rows; only the
// tile at either end of a row is free, and not while a tile of a higher level lies over it. Two free
// tiles of the same name clicked one after the other go; the game is finished when every tile has
// gone. The skip takes the remaining tiles away one by one. No state text: a restored game lays its
// tiles out from its data again.
// Data keys of CMahjong:
//   the keys of PuzzleBase (game/minigames/PuzzleBase.h); in the behaviour file, element "Behavior":
//     "spawn_objects": entries of object names; required: the tiles (every object of the game of each
//     entry's name). A tile's name is what pairs it.
//   the behaviour file, "params", each group "Level" (the levels in list order, 0 the lowest):
//     "actions": list of tile names; required: one tile each, the next free object of that name.
//     "points": x,y points, one a tile; default 0,0. Its place; tiles whose y lie within 5 pixels form a
//     row, and only a row's end tiles are free. States: 1 laid out, 2 free; a pair taken goes on a state.
//   the behaviour file, "params", group "AddParams":
//     "value": number, pixels; default 0. How near a tile of a higher level must lie to cover one.
//     "value7": number, seconds; default 0. The pause between two tiles the skip takes away.
//   Worked example: tests/minigames/harness/fixtures/SetAFixtures.cpp
#pragma once
#include <deque>
#include <vector>

#include "data/ParamRecords.h"
#include "minigames/shared/SetMiniGame.h"

class CMahjong : public SetMiniGame {
public:
    using Row = std::deque<CWorldObject*>;
    using Level = std::vector<Row>;

    // Game states.
    static constexpr int kPlaying = 0, kSkipping = 9, kFinished = 10;
    // Tile states.
    static constexpr int kLaidOut = 1, kFree = 2, kFirstGoneState = 3;
    // Tiles whose y differ by less than this share a row.
    static constexpr float kRowTolerance = 5.0f;

    void InitGame() override;
    void UpdateGame(float dt) override;
    bool Skip() override;
    // The reset destroys the objects: the layout of them goes first.
    void OnBeforeReset() override;

    // True when the tile is the first or the last of a row and no tile of a higher level lies over it.
    bool IsFree(const CWorldObject* tile) const;
    // Takes the tile out of its row; an emptied row leaves its level, an emptied level the layout.
    void RemoveTile(const CWorldObject* tile);
    // Every uncovered row end that has not gone yet shows as free.
    void RefreshFreeTiles();
    // Takes the first tile of the first non-empty row, from the last level back (empty rows and
    // levels stay); true when no tile was left.
    bool RemoveNextTileForSkip();
    // True when a tile of a level above `level` lies within "AddParams" "value" of the tile.
    bool IsCovered(const CWorldObject* tile, size_t level) const;

    std::vector<Level> levels;
    CWorldObject* selected = nullptr;
    CWorldObject* underCursor = nullptr;
    float skipTimer = 0.0f;
    TParam addParams, soundParams;

private:
    void LayOutLevel(const TParam& group, size_t levelIndex, std::vector<std::vector<CWorldObject*>>& spawn);
    void HandleClick(CWorldObject* tile);
    void Finish();
};
