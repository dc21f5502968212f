// Pieces moved like bishops on a board (type 128). Cell (c, r) stands at "border_local_position" +
// ("width_segment" x c, "height_segment" x r) on a board of "width" x "height" cells; every record
// with a "mutex" other than 0 and 1000 is a piece whose "position" is given in cells and whose
// "Points" are its goal cells. A release on a piece offers the free cells along its four diagonals
// up to the first occupied cell or the edge (the target sign, 1000, drawn on each); a release on
// one of them moves the piece there at its "speed" (1: 333 units a second); the game is won when
// every piece stands on a goal cell. Reset glides every piece back to its start cell. Input waits
// 200 ms. The state text is every record's position.
// Data keys of CBishopsMove:
//   the keys of CTemplateMiniGame (game/minigames/TemplateMiniGame.h), and in the description, element "TWordsDesc":
//     "border_local_position": x,y point, the place of cell 0,0; default 0,0.
//     "width_segment", "height_segment": whole numbers, units between cells across and down; default 0.
//     "width", "height": whole numbers, the board's cells across and down; default 0.
//     "sound_win": sound name; default none. The game won.
//   each piece (a sprite whose "mutex" is neither 0 nor 1000):
//     "position": x,y pair, its start cell (column, row); default 0,0.
//     "Points": list of x,y cells, its goal cells; required (a piece without goals is never home).
//     "speed": number, its glide (1 = 333 units a second); default 1.
//     "press_sound": sound name; default none. The piece chosen.
//     "user_sound1": sound name; default none. The piece sent to a cell.
//     "visible": flag 0/1; default 1.
//   the target sign ("mutex" 1000):
//     "States": sprite names; required: image 0, drawn on every cell offered.
//   Worked example: tests/minigames/harness/fixtures/SetIPathFixtures.cpp
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "data/MiniGameRecords.h"
#include "minigames/shared/SetTemplateGame.h"

class CBishopsMove : public SetTemplateGame {
public:
    static constexpr int kIdle = 0, kMoving = 5, kReturning = 6, kChosen = 9, kSolved = 10;
    static constexpr int kSignMutex = 1000;
    static constexpr int kImageNormal = 1, kImageChosen = 3, kImageOnGoal = 4;
    // Input waits until more than 200 ms have passed.
    static constexpr uint32_t kGateMs = 201;
    static constexpr int kMostCells = 1000;

    struct Cell {
        int c = 0, r = 0;
        bool operator==(const Cell&) const = default;
    };

    CBishopsMove();
    ~CBishopsMove() override;

    bool Init() override;
    bool ApplyDescriptionFields(GameStateRecord& record, bool flag) override;
    void Update(float dt) override;
    void Render() override;
    void Reset() override;
    std::optional<std::string> SaveState() override;
    bool LoadState(const char* text) override;
    bool InitFromDescription(const std::string& fileName) override;

    static bool IsPiece(const TSpriteStates& sprite) { return sprite.mutex != 0 && sprite.mutex != kSignMutex; }
    // The cell a field position lies in (floor of the offset over the cell size).
    Cell CellOfPosition(const engVector& point) const;
    // The field position of a cell; fractional cells are taken as they are.
    engVector PositionOfCell(const engVector& cell) const;
    // No piece stands exactly on the cell's position.
    bool IsCellFree(const Cell& cell) const;
    // Pieces on a goal cell get image 4; true when every piece stands on one.
    bool Evaluate();
    // The free cells along the four diagonals from the cell, each up to the first occupied cell.
    std::vector<Cell> DiagonalCells(const Cell& from) const;
    // mend: a segment of 0 reads as 1: the cell of a position divides by it. The board holds at most
    // 1000 x 1000 cells (a bound far above any board, against absurd data).
    float SegmentWidth() const;
    float SegmentHeight() const;
    int Columns() const;
    int Rows() const;

    int m_nGameState = kIdle;
    TSpriteStates* m_pHoverSprite = nullptr;
    std::vector<TSpriteStates*> m_vReturning;
    std::vector<Cell> m_vTargetCells;
    TSpriteStates* m_pDragObject = nullptr;

private:
    bool IsTargetCell(const Cell& cell) const;
    void OnIdleRelease(TSpriteStates* pick);
    void StepMove(float dt);
    void StepReturn(float dt);
};
