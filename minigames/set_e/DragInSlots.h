// The patterned pieces dropped into a numbered grid (type 320). The grid ("width" x "height" cells
// of "width_segment" x "height_segment" from "border_local_position", values "iterations_matrix",
// 0 a hole) is drawn with the cell sprite ("id" 1: images 1 normal, 2 matching, 3 not). A click
// lifts a piece ("mutex" 100: "neighbors" its 3 x 3 pattern; "sequence" the lifted image offset;
// "icon_position" the pointer's offset to the anchor cell; "icon_spt" / "mask2_spt" hit masks lifted
// and resting) and frees its cells; it follows the pointer, the cells under its pattern light; a
// click drops it: it stays when every non-zero entry lies on a free cell of that number, else it
// flies home ("coeff_swap", 3 when 0). Solved when no piece stands at its start. State text: per
// sprite its position, then (lifted, look); a save first drops a lifted piece and ends a flight,
// and a restored lifted piece takes the cells under its pattern again.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "data/MiniGameRecords.h"
#include "engine/util/engVector.h"
#include "minigames/shared/SetTemplateGame.h"

struct TDragInSlotsCell {
    float x = 0.0f, y = 0.0f;
    int index = 0;
    int look = 1;
    int value = 0;
    int taken = 0;
};

class CDragInSlots : public SetTemplateGame {
public:
    static constexpr int kIdle = 0, kDragging = 1, kFlying = 3, kComplete = 10;
    static constexpr int kPiece = 100, kCellSpriteId = 1;
    static constexpr int kLookNormal = 1, kLookMatching = 2, kLookWrong = 3;
    static constexpr float kDefaultFlightSpeed = 3.0f;

    ~CDragInSlots() override;

    bool Init() override;
    bool ApplyDescriptionFields(GameStateRecord& record, bool flag) override;
    void Update(float dt) override;
    void Render() override;
    void RenderInterface() override;
    void Reset() override;
    std::optional<std::string> SaveState() override;
    bool LoadState(const char* text) override;
    bool InitFromDescription(const std::string& fileName) override;

    void BuildGrid();
    TDragInSlotsCell* FindCellAt(const engVector& point);
    // Lights the cells under the piece's pattern anchored at the cell; true when it fits there.
    bool TestPieceFit(const TSpriteStates& piece, const TDragInSlotsCell* anchor);
    void OccupyCells(TSpriteStates& piece, const TDragInSlotsCell& anchor);
    void FreeCells(TSpriteStates& piece);
    bool AllPiecesMoved() const;
    TDragInSlotsCell* CellAt(int row, int column);

    // A piece's run-time values: "brush" its lifted flag, m_nValue its anchor cell's index + 1,
    // m_nCounter its look, m_vTargetPosition its flight target, m_vStartPosition its start.
    std::vector<std::vector<TDragInSlotsCell>> m_Grid;
    TSpriteStates* m_pActiveObject = nullptr;
    TSpriteStates* m_pLastHover = nullptr;
    TDragInSlotsCell* m_pCellUnder = nullptr;
    bool m_bForcedDrop = false;

private:
    TSpriteStates* FindSpriteAt(const engVector& point);
    void SetPieceImage(TSpriteStates& sprite, int look);
    std::vector<int> Pattern(const TSpriteStates& piece) const;
    void FollowPointer(const engVector& pointer);
    void HideCursor();
};
