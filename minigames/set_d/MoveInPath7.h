// The grid walk with energy (type 303): a piece walks a square grid cell by cell, one cell per
// press of a direction button, at its "speed" (1: 333 units a second). Walls stop it; other cells
// cost energy, restart the level, arm or disarm an energy cell, teleport the piece or lead to the
// next level. Energy is counted one unit a pause and shown by the piece's image; below 1 the level
// restarts. Leaving the third level wins. The state text is the level.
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
