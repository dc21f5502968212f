// The crane that shifts blocks to free a passage and lifts the creature out (type 270). A grid of
// "width" x "height" cells ("width_segment" x "height_segment" from "border_local_position", kinds
// "iterations_matrix", only kind 1 usable; looks: sprite 1's images 1 plain, 2 free and 3 taken under
// the held block, 5 occupied) holds blocks ("mutex" 100, a 3 x 3 "neighbors" mask anchored on cell
// "need_state", starting on "first_state", solved on "paint"). A click on a block nothing lies on
// sends the hand (sprite 2) to fetch it; a click on a free usable place carries it there. Once a
// passage three columns wide is free from top to bottom (from column "start_origin".x on, left of
// "start_origin".y - 1), the hand reaches down to "divide_max_lim" below it, waits for the creature
// (sprite 3, walking between its start and "need_position" at "speed", its video "movie"/"movie2"),
// lifts it out, the "fire_anim" effect plays "pause_time" and the game closes its window at once.
// State: one number, 1 once the passage opened.
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/MediaServices.h"
#include "data/MiniGameRecords.h"
#include "engine/util/engVector.h"
#include "minigames/set_f/SetFGame.h"

class CAVIObject;
class IMoviePlayer;

class CEnergyChain_3 : public SetFGame {
public:
    static constexpr int kPhaseIdle = 0, kPhaseChoose = 3, kPhaseFetch = 5, kPhaseReach = 6, kPhaseLift = 7,
                         kPhaseWait = 9, kPhaseWin = 10, kPhaseCarry = 11;
    static constexpr int kCellSprite = 1, kHandSprite = 2, kWalkerSprite = 3, kFollowerSprite = 4;
    static constexpr int kBlockMutex = 100;
    static constexpr int kCellPlain = 1, kCellFree = 2, kCellTaken = 3, kCellOccupied = 5;
    static constexpr int kUsableKind = 1;
    static constexpr float kUnderHand = 10.0f;  // the creature's x this near the hand's is under it

    struct Cell {
        float x = 0.0f, y = 0.0f;
        int state = kCellPlain;
        int kind = 0;
        int occupied = 0;
    };

    CEnergyChain_3();
    ~CEnergyChain_3() override;

    bool InitFromDescription(const std::string& fileName) override;
    void Update(float dt) override;
    void Render() override;
    bool Skip() override;
    void Reset() override;
    std::optional<std::string> SaveState() override;
    bool LoadState(const char* text) override;
    bool MayRestore() override;

    int Columns() const;
    int Rows() const { return static_cast<int>(m_vCellRows.size()); }
    Cell* CellAt(int row, int column);
    // The index-th cell counted row by row; null outside the grid.
    Cell* CellOfIndex(int index);
    engVector GetCellPosition(int index);
    // The first usable cell with the point strictly inside it; null on a border or outside.
    Cell* FindCellAt(const engVector& point);
    // The state for the cell (2 becomes 3 on an occupied cell).
    void SetCellState(Cell& cell, int state);
    void ShowOccupiedCells();
    // Nothing above the block's anchor row in the grid columns its mask uses.
    bool CanLiftPiece(const TSpriteStates& block);
    void MarkPieceCells(const TSpriteStates& block, int occupied);
    // The cells under the block's mask at the cell light 2 or 3; true when they all lie inside
    // the grid, are usable and free.
    bool TestPiecePlacement(const TSpriteStates& block, const Cell& cell);
    // The leftmost passage three columns wide with no occupied cell; sets the exit point.
    bool FindExitColumn();
    // The mask entry (row i, column k) of the block; a missing one reads 0.
    static int MaskAt(const TSpriteStates& block, int i, int k);
    int IndexOf(const Cell& cell) const;

    std::vector<std::vector<Cell>> m_vCellRows;
    Cell* m_pTargetCell = nullptr;
    TSpriteStates* m_pHand = nullptr;
    TSpriteStates* m_pWalker = nullptr;
    TSpriteStates* m_pFollower = nullptr;
    TSpriteStates* m_pCarriedPiece = nullptr;
    engVector m_vExitPoint;
    int m_nSubPhase = 0;
    int m_nWalkTarget = 1;
    bool m_bSolved = false;
    bool m_bSkipped = false;
    bool m_bInert = false;
    float m_fWinTime = 0.0f;
    float m_fHalfWidth = 0.0f, m_fHalfHeight = 0.0f;
    // The carry's second step: the goals of hand and block, taken once as the step begins.
    engVector m_vHandGoal, m_vBlockGoal;
    bool m_bGoalsTaken = false;
    int m_nEffectEmitter = -1;
    IMoviePlayer* m_pMovie = nullptr;
    std::unique_ptr<CAVIObject> m_pVideo;
    SoundChannelHandle m_MoveSound;

private:
    void BuildGrid();
    void OpenWalkerVideo(const std::string& name);
    void StepWalker(float dt);
    void StepPhase(float dt, bool clicked, const engVector& pointer, TSpriteStates* hovered);
    void StepCarry(float dt);
    void StepRescue(float dt);
    void StartMoveSound();
    void StopMoveSound();
    void PlaceWinEmitter();
    bool Move(engVector& point, const engVector& target, float dt);
    // The held block's image: its size and hot spot (0 without an image).
    engVector HeldImageSize() const;
    engVector HeldImageHotSpot() const;
};
