// The shifting tile field (type 365): two-sided tiles on a field that wraps at its edges, and a
// cursor on one cell. A click on a tile within "step" of the cursor moves the cursor there, turns
// the tile over and slides the other rows (a horizontal step) or columns (a vertical one) one cell
// the opposite way. Solved when exactly the target tiles show their second side; Skip replays the
// "ints" script of tile ids.
// Data keys of CSwapTiles:
//   the keys of CTemplateMiniGame (game/minigames/TemplateMiniGame.h), and in the description, "params", group "Main":
//     "value": six pairs "AxB" joined by "|"; required: [0] the place of cell (0, 0), [1] the cell size,
//     [2] the grid's columns and rows, [3] the cursor's start cell (column, row), [4] the field's top left
//     and [5] its size (the field wraps at its edges). A pair not given is 0x0.
//     "value2": list "id|id" of tile ids; default none. The tiles that must end on their second side.
//     "value3": list "id|id" of tile ids; required: the tiles in cell order, where each starts (cell i:
//     column i mod columns, row i div columns).
//   the description, element "TWordsDesc":
//     "step": number, pixels; default 0. A tile can be clicked only nearer than this to the cursor.
//     "CheckButtonNeed": flag 0/1; default 0. Set: a slide moves only the rows (or columns) whose distance
//     to the cursor's is below "step".
//     "ints": list of tile ids; required (without it the game counts as solved at once). The skip's
//     clicks, in order; an entry that cannot move holds the skip there.
//     "pause_time": number, seconds; default 0. The time from the win to the game's end.
//     "fire_anim": movie name; default none. Played in a loop behind the tiles at the origin plus
//     "arroy_pos" (x,y, default 0,0).
//     "debug_info": flag 0/1; default 0. Set: a dot marks every tile.
//     "sound_win", "user_sound1", "user_sound2": sound names; default none. The win, a reachable tile
//     hovered, a move.
//   each sprite record ("mutex" 100 a tile, 200 the cursor, any other decoration):
//     "id": whole number; required for a tile: "value2", "value3" and "ints" name it.
//     "States": sprite names; required. A tile's images: first side 1 normal, 2 hovered; second side 3
//     just turned, 4 normal, 5 hovered.
//     "parent": id of a sprite; default none. A sprite that follows its parent's image changes.
//     "render_up": flag 0/1; default 0. Set: a decoration is drawn over the interface.
//   Worked example: demo/generator/attic_swap_tiles.cpp; tests/minigames/harness/fixtures/SetBFixtures.cpp
#pragma once
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "data/ParamRecords.h"
#include "engine/util/engVector.h"
#include "game/minigames/TemplateMiniGame.h"

class CMoviePlayer;

class CSwapTiles : public CTemplateMiniGame {
public:
    static constexpr int kPlaying = 0, kSliding = 5, kSolved = 10;
    static constexpr int kTileMutex = 100, kCursorMutex = 200;
    // Tile images: first side normal and hovered, then the second side just turned, normal, hovered.
    static constexpr int kFrontNormal = 1, kFrontHover = 2, kBackTurned = 3, kBackNormal = 4, kBackHover = 5;
    static constexpr int kNoParent = 2147483647;
    static constexpr float kSlideSpeed = 3.0f;
    static constexpr uint32_t kInputGateMs = 700;
    // The "Main" "value" vectors.
    enum Vector { kGridOrigin, kCellSize, kGridSize, kCursorCell, kFieldCorner, kFieldSize, kVectorCount };

    CSwapTiles();
    ~CSwapTiles() override;

    bool Init() override;
    void Update(float dt) override;
    void Render() override;
    void RenderInterface() override;
    bool Skip() override;
    bool ApplyDescriptionFields(GameStateRecord& record, bool flag) override;
    void Reset() override;
    std::optional<std::string> SaveState() override;
    bool LoadState(const char* text) override;
    bool InitFromDescription(const std::string& fileName) override;
    bool IsSolved() override;
    // Shows image `index` of the sprite and of every sprite up its "parent" chain, each sprite once.
    TSpriteStates* SetSpriteImage(TSpriteStates* sprite, int index) override;

    void Setup();
    // Every tile off the cursor's row (d.y of 0) or column (d.x of 0) takes d onto its target; a
    // diagonal d slides nothing.
    void Slide(const engVector& cursor, const engVector& d);
    bool IsWinning();
    static bool IsSecondSide(const TSpriteStates& sprite) { return sprite.m_nStateIndex > 2; }
    const engVector& VectorAt(Vector which) const { return m_vVectors[which]; }

    int m_nPhase = kPlaying;
    TSpriteStates* m_pLastHover = nullptr;
    TSpriteStates* m_pCursor = nullptr;
    uint32_t m_nStartTime = 0;
    std::vector<engVector> m_vVectors;
    std::set<int> m_sTargets;
    float m_fWinTimer = 0.0f;
    TParam m_Main;
    CMoviePlayer* m_pMovie = nullptr;
    bool m_bSkipping = false;
    int m_nSkipCount = 0;

private:
    void RewindMovie();
    CMoviePlayer* LiveMovie() const;
    TSpriteStates* FindTileUnderPointer(const engVector& pointer);
    // The sprite the skip's entry names (null when none).
    TSpriteStates* ScriptedTile();
    // One log line per fault of the skip script.
    void NoteScriptFault(const std::string& what);
    void UpdateHover(TSpriteStates* tile);
    void Move(TSpriteStates* tile);
    void StepSlide(float dt);
    void WrapInField(TSpriteStates& sprite) const;
    bool WithinReach(const TSpriteStates& tile) const;
    void DrawSprite(TSpriteStates& sprite, const engVector& offset, uint32_t colour);
    uint32_t GameColour();

    std::set<std::string> m_sNotedFaults;
};
