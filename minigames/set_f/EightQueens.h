// The queens board (type 261): a release picks up a queen ("mutex" 100, the pointer put onto it), the
// next puts it on a free cell of the board of sprite 1 ("max_count" rows, "width" columns, cells of
// "width_segment" x "height_segment" from "border_local_position") or, off the board, sends it home.
// Free placing: no two queens in a row, column or diagonal; own cells ("CheckButtonNeed"): each
// cell names its queen ("matrix_fill", "iterations_matrix"). The win plays "fire_anim"; own cells
// first slide the sprites of non-zero "need_angle" by "need_position2". The state text keeps each
// sprite's place, look and target, each cell's state and the phase.
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "data/MiniGameRecords.h"
#include "engine/util/engVector.h"
#include "minigames/set_f/SetFGame.h"

class CEightQueens : public SetFGame {
public:
    static constexpr int kQueenMutex = 100, kBackMutex = 999, kCellSpriteId = 1;
    static constexpr int kPhaseCarry = 1, kPhaseCarryOwn = 5, kPhaseSlide = 11;
    static constexpr int kCellNormal = 1, kCellFree = 2, kCellAttacked = 3, kCellForbidden = 4;

    struct TBoardCell {
        TSpriteStates* m_pSprite = nullptr;
        engVector m_vPos;
        int m_nNumber = 0;
        int m_nState = kCellNormal;
        int m_nFill = 0;
        int m_nIterations = 0;
    };

    CEightQueens();
    ~CEightQueens() override;

    void Update(float dt) override;
    void Render() override;
    void RenderInterface() override;
    void Reset() override;
    std::optional<std::string> SaveState() override;
    bool LoadState(const char* text) override;
    bool InitFromDescription(const std::string& fileName) override;
    void SetCursorFromSprite(TSpriteStates* sprite) override;

    TSpriteStates* PickBoardSprite(const engVector& point);
    void SetQueenImage(TSpriteStates* sprite, int image);
    TBoardCell* CellAt(const engVector& point);
    std::pair<int, int> CellRowCol(const TBoardCell* cell) const;
    std::pair<int, int> SpriteRowCol(const TSpriteStates& sprite) const;
    TBoardCell* CellOf(int row, int column);
    TSpriteStates* QueenAtPoint(const engVector& point);
    void ResetCellStates();
    void HighlightRow(int row, int state);
    void HighlightColumn(int column, int state);
    void HighlightDiagonals(int row, int column, int state);
    std::vector<TBoardCell*> DiagonalCells(int row, int column);
    void ShowAttacks();
    void FlagConflictingQueens();
    void FlagWrongQueens();
    // Every queen off its start place and none flagged (image 4 or more).
    bool IsBoardSolved() const;
    bool BelongsOn(const TSpriteStates& queen, const TBoardCell& cell) const;
    // One step of the closing slide; true while a sprite still moves.
    bool StepSlide(float dt);

    std::vector<std::unique_ptr<TBoardCell>> m_vCells;
    int m_nColumns = 0;
    TBoardCell* m_pHoverCell = nullptr;
    TSpriteStates* m_pActiveSprite = nullptr;
    TBoardCell* m_pTargetCell = nullptr;
    engVector m_vGrabOffset;
    int m_nEffectEmitter = -1;

private:
    void SendEveryoneHome();
    void PutDown(TBoardCell& cell);
    void Win();
    void FlagQueens();
};
