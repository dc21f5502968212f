// The grid walk with energy (type 303): a piece walks a square grid cell by cell, one cell per
// press of a direction button, at its "speed" (1: 333 units a second). Walls stop it; other cells
// cost energy, restart the level, arm or disarm an energy cell, teleport the piece or lead to the
// next level. Energy is counted one unit a pause and shown by the piece's image; below 1 the level
// restarts. Leaving the third level wins. The state text is the level.
// Data keys of CMoveInPath_7:
//   the location's game record:
//     "path": file name of the game description (root "TWordsDesc"); required.
//   the game description:
//     "Resource": file name of a resource script with the game's own pictures; default none (the
//     location's pictures only).
//     "step": number, units between neighbouring cells; default 0 (the piece does not move).
//     "pause_time": number, seconds between two energy steps; default 0.
//   the game description, "Puzzle" > "field_data":
//     "position": x,y pair (elements "x", "y"), the field origin on the screen; default 0,0.
//   each sprite record (the items of "Sprites_Desc_States"):
//     "States": list of picture names, one element each; required (a sprite without one is not drawn).
//     Image k is the name at place k counted from 0; the first shows until the game picks another.
//     "position": x,y pair, the sprite's centre from the field origin; default 0,0.
//     "mutex": whole number, the sprite's role (below); default 0 (drawn, plays no part).
//     "id": whole number; default 0 (1 to 3 the pieces, 101 the level display, 201 to 204 the buttons).
//     "visible": flag 0/1; default 1 (0: neither drawn nor found under the pointer).
//     "cursor": cursor name shown over the sprite; default none.
//   the piece of each level ("mutex" 1, "id" the level 1, 2 or 3); leaving the third level wins:
//     "Animations": list of texts "a:b:c", the level's square grid, one row each from the top; required. 0
//     free, 1 costs a unit of energy, 2 restarts the level, 3 a wall, 4 the exit to the next level, any other
//     the "id" of an energy or teleport cell.
//     "need_position2": x,y pair, its start column (x) and row (y); default 0,0.
//     "first_state": whole number, its start energy; default 0. Below 1 the level restarts.
//     "sequence": whole number, images per energy unit; default 0. Energy e shows image s + (e - 1)
//     x "sequence".
//     "speed": number, its speed (1 = 333 units a second); default 1 (0 or below: each move lands at once).
//   each direction button ("mutex" 200; "id" 201 up, 202 left, 203 right, 204 down), moving the piece one cell:
//     "press_sound", "move_sound": sound names of the press and of the move; default none.
//     "user_sound1", "user_sound2", "user_sound3": sound names, on button 201 only; default none. A teleport
//     or the next level, an energy cell that takes, one that gives.
//   each energy cell ("mutex" 300):
//     "accept_good_state": flag 0/1, armed; default 0.
//     "need_state": whole number, the energy it gives (below 0 takes); default 0.
//   each teleport cell ("mutex" 500):
//     "need_position": x,y pair, where the piece lands; default 0,0.
//     "need_position2": x,y pair, the landing column (x) and row (y); default 0,0.
//   the level display ("id" 101):
//     "States": its images by level; required.
//   Worked example: tests/minigames/harness/fixtures/GridWalkFixture.h
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "minigames/shared/SetTemplateGame.h"

class CMoveInPath_7 : public SetTemplateGame {
public:
    static constexpr int kWaiting = 0, kMoving = 3, kCounting = 5, kWon = 10;
    static constexpr int kPieceMutex = 1, kButtonMutex = 200, kEnergyCellMutex = 300, kTeleportMutex = 500;
    static constexpr int kUpId = 201, kLeftId = 202, kRightId = 203, kDownId = 204, kLevelDisplayId = 101;
    static constexpr int kFree = 0, kCost = 1, kRestart = 2, kWall = 3, kExit = 4;
    static constexpr int kLastLevel = 3;
    // The most energy a piece holds or a cell gives or takes (rule C).
    static constexpr int kMostEnergy = 10000000;

    void Update(float dt) override;
    void Render() override;
    void Reset() override;
    bool InitFromDescription(const std::string& fileName) override;
    std::optional<std::string> SaveState() override;
    bool LoadState(const char* text) override;

    // The current level laid out anew: pieces hidden, energy cells armed, the level's piece shown on
    // its start cell with its start energy, the level display and the buttons reset.
    void StartLevel();
    // Image s of the sprite (a piece: s + (energy - 1) x "sequence") shown and its state s; an image
    // the list lacks changes nothing.
    void SetSpriteState(TSpriteStates* sprite, int state);
    // The cell value at (row, column): a place a short row lacks, or outside the grid, is a wall.
    int CellAt(int row, int column) const;
    // Rebuilds the grid from the rows of the piece's "Animations" ("0:1:3", whitespace dropped).
    void BuildGrid(const TSpriteStates& piece);

    int m_nPhase = kWaiting;
    TSpriteStates* m_pHovered = nullptr;
    TSpriteStates* m_pPiece = nullptr;
    std::vector<std::vector<int>> m_vGrid;
    int m_nLevel = 1;
    int m_nColumn = 0;
    int m_nRow = 0;
    float m_fPauseTimer = 0.0f;
    int m_nEnteredCell = kFree;
    int m_nEnergySteps = 0;

private:
    void StepHover(TSpriteStates* hit);
    void PressButton(TSpriteStates& button);
    void StepMove(float dt);
    void EnterCell();
    void StepCount(float dt);
    void PlayUpButtonSound(const std::string TSpriteStates::*sound, const char* label);
    int Rows() const { return static_cast<int>(m_vGrid.size()); }
};
