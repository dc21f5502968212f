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
// Data keys of CSwapSprites_2:
//   the location's game record:
//     "path": file name of the game description (root "TWordsDesc"); required.
//   the game description:
//     "Resource": file name of a resource script with the game's own pictures; default none (the
//     location's pictures only).
//     "gun_delta_pos": x,y pair, the cell's width and height; default 0,0 (shifts move nothing).
//     "gun_delta_pos_kernel": x,y pair, the place of the top left cell (column 0, row 0); default 0,0.
//     "dynamic_border_local_position": x,y pair; default 0,0. The grid's columns and rows (the tiles'
//     clip rectangle).
//     "step": number, the speed of shifts and swaps (1 = 333 units a second); default 0 (at once).
//     "min_time_limit": number, the speed of the launch; default 0 (at once).
//     "pause_time": number, the speed of the roll-back after a launch touches the obstacle; default 0.
//     "steam_position": x,y pair, how far a launch moves every tile; default 0,0.
//     "fire_position", "back_fx_up_pos": x,y pairs; default 0,0 (none). Corners of a rectangle where
//     the pointer plays no part while the game's state is 1 (when the first x is above 0).
//     "ints": list of whole numbers; default empty (the skip ends the game at once). The stored
//     solution: sprite "id"s the first skip presses in order; a second skip ends the game.
//     "blink_mg_objects_particle": flag 0/1; default 0 (1: tiles are placed by cells, below).
//   the game description, "Puzzle" > "field_data":
//     "position": x,y pair (elements "x", "y"), the field origin on the screen; default 0,0.
//   each sprite record (the items of "Sprites_Desc_States"):
//     "States": list of picture names, one element each; required (a sprite without one is not drawn).
//     Image k is the name at place k counted from 0; the first shows until the game picks another.
//     "position": x,y pair, the sprite's centre from the field origin; default 0,0.
//     "mutex": whole number, the sprite's role (below); default 0 (drawn, plays no part).
//     "id": whole number, the name "ints" uses; default 0.
//     "States_Over": list of picture names; default empty. A sprite with them is drawn again at its
//     target, its over-image chosen by the game.
//     "cursor": cursor name shown over the sprite; default none.
//   each tile ("mutex" 10):
//     "need_position": x,y pair, its own target place; default 0,0. The game is won when every tile
//     stands on its target (or a launch ends clear of the obstacle).
//     "sequence": whole number, the images of one design; default 0.
//     "brush": whole number, the design, from 1; default 0. The tile shows the image at k + ("brush"
//     - 1) x "sequence": k 1 away from its place, 2 lit, 3 on its place.
//     "icon_position": x,y pair, with the grid placement its start cell (column, row); default 0,0.
//     "particle_fx_highlight_delta": x,y pair, with the grid placement its target cell; default 0,0.
//     "particle_fx": particle effect name at the tile, offset by "particle_fx_delta"; default none.
//   each shift button ("mutex" 300 column up, 301 down, 310 row left, 311 right):
//     "paint": whole number, the line, from 0; default 0.
//     "max_height": number, the kind of a second shift made by the same press; default 0 (none).
//     "parent": whole number, the second shift's line; default none.
//     "press_sound": sound name of the press; default none.
//     "user_sound3": sound name of the hover; default none.
//   each swap button ("mutex" 333):
//     "Points": list of x,y pairs, the first two the places whose tiles swap; required.
//     "min_height": number, units, how near a tile must stand to a place; default 0.
//     "press_sound", "user_sound3": sound names of the press and the hover; default none.
//   the launch button ("mutex" 500), which moves with the tiles:
//     "press_sound": sound name of the press; default none.
//   the obstacle (the first "mutex" 550):
//     "mask_spt": picture name a launched tile must not touch; default none (nothing blocks).
//   Worked example: tests/minigames/harness/fixtures/SetFFixtures.cpp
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
