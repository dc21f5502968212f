// The row and column shifts (type 248): tiles ("mutex" 10) on a grid of cells "gun_delta_pos" wide
// and high from "gun_delta_pos_kernel". Buttons 300/301 shift the column their "paint" names up or
// down, 310/311 the row left or right, by one cell with wrap-around (the tile pushed out slides in on
// the other side; a second shift may follow from "max_height" (its code) and "parent" (its line));
// 333 swaps the tiles within "min_height" of its two "Points"; 500 launches every tile and button
// 500 by "steam_position" at "min_time_limit", rolled back at "pause_time" when a moving image
// touches the mask of obstacle 550, else the game completes. Shifts and swaps glide at "step"
// ("MoveTowards" units; no speed: at once). Solved when every tile stands exactly on its
// "need_position". A tile's look is its design row ("brush", "sequence"): 1 away, 2 lit, 3 home.
// With "blink_mg_objects_particle" tiles are placed by cells ("icon_position" start,
// "particle_fx_highlight_delta" home). Skip replays the presses of "ints"; a second skip solves.
// The state text holds the move target ("need_position2") of every sprite without "States_Over".
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "data/MiniGameRecords.h"
#include "engine/util/engVector.h"
#include "minigames/set_f/SetFGame.h"

class CSwapSprites_2 : public SetFGame {
public:
    static constexpr int kPhaseLaunch = 3, kPhaseRollBack = 4, kPhaseShift = 5;
    static constexpr int kTileMutex = 10, kObstacleMutex = 550, kLaunchMutex = 500, kSwapMutex = 333;
    static constexpr int kColumnUp = 300, kColumnDown = 301, kRowLeft = 310, kRowRight = 311;
    static constexpr int kTileAway = 1, kTileLit = 2, kTileHome = 3;
    static constexpr float kOverlapAlpha = 0.2f;

    CSwapSprites_2();
    ~CSwapSprites_2() override;

    void Update(float dt) override;
    void Render() override;
    bool Skip() override;
    void Reset() override;
    bool IsCursorOverGui() override;
    std::optional<std::string> SaveState() override;
    bool LoadState(const char* text) override;
    bool InitFromDescription(const std::string& fileName) override;

    // The tiles of line m_iLineIndex for the shift m_iLineCommand, in order along the line; lit and
    // let go with `highlight`, else given their shift targets.
    void CollectLine(std::vector<TSpriteStates*>& list, bool highlight);
    // Each tile's look (home or away), then the lines of `hovered`'s shifts lit; true when every tile
    // is home (true without tiles).
    bool RefreshTiles(TSpriteStates* hovered);
    // The over-image `index` of the sprite (unchanged out of range), recorded in its "need_state".
    void SetOverImage(TSpriteStates* sprite, int index);
    // Tiles placed by their cells.
    void PlaceOnGrid();
    static bool IsTile(const TSpriteStates* sprite) { return sprite && sprite->mutex == kTileMutex; }
    static bool HasOverImages(const TSpriteStates& sprite) { return !sprite.States_Over.empty(); }
    // A number of the data as a whole number; none within +-1e7 reads as 0.
    static int WholeOf(float value);

    int m_iLineIndex = 0;
    int m_iLineCommand = 0;
    bool m_bShiftBack = false;
    bool m_bAutoPlay = false;
    int m_iAutoStep = 0;
    std::vector<TSpriteStates*> m_vMoveList1;
    std::vector<TSpriteStates*> m_vMoveList2;
    std::vector<TSpriteStates*> m_vHighlightList;

private:
    engVector CellPlace(const engVector& cell) const;
    void StepHoverLooks(TSpriteStates* hovered);
    // The press of a button, or of a sprite that is none (which does nothing); true when it started
    // a move.
    bool Press(TSpriteStates& pressed);
    void PressSwap(TSpriteStates& button);
    TSpriteStates* TileNear(const engVector& point, float radius);
    // The motions of states 3, 4 and 5 one step on; true while one still runs.
    bool StepMotion(float dt);
    bool StepLaunch(float dt);
    bool LaunchTouchesObstacle(const TSpriteStates& moving);
    bool StepMoving(float speed, float dt, bool launchTargets, const char* what);
    void AdvanceReplay();
};
