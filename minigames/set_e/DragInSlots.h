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
// Data keys of CDragInSlots:
//   the location's game record:
//     "path": file name of the game description (root "TWordsDesc"); required.
//   the game description:
//     "Resource": file name of a resource script with the game's own pictures; default none (the
//     location's pictures only).
//     "width", "height": whole numbers, the grid's columns and rows (at most 256); default 0 (no grid).
//     "width_segment", "height_segment": whole numbers, a cell's width and height; default 0.
//     "border_local_position": x,y pair, the grid's top left on the screen; default 0,0.
//     "iterations_matrix": text "a|b|c", the cells' numbers row by row (0 a hole; missing ones 0); default
//     empty.
//     "coeff_swap": number, the speed of a dropped piece's flight back (1 = 333 units a second); default 3 (0
//     reads as 3).
//   the game description, "Puzzle" > "field_data":
//     "position": x,y pair (elements "x", "y"), the field origin on the screen; default 0,0.
//   each sprite record (the items of "Sprites_Desc_States"):
//     "States": list of picture names, one element each; required (a sprite without one is not drawn).
//     Image k is the name at place k counted from 0; the first shows until the game picks another.
//     "position": x,y pair, the sprite's centre from the field origin; default 0,0.
//     "mutex": whole number, the sprite's role (below); default 0 (drawn, plays no part).
//     "id": whole number; default 0 (1 is the cell look).
//     "visible": flag 0/1; default 1 (0: neither drawn nor found under the pointer).
//     "cursor": cursor name shown over the sprite; default none.
//     Sprites of "mutex" 0 are drawn first, as background; any other "mutex" lights under the pointer (image
//     2).
//   the cell look ("id" 1), drawn on every cell:
//     "States": images 1 normal, 2 matching, 3 not matching; required (no grid without it).
//   each piece ("mutex" 100), picked up by a click and dropped on the grid by the next:
//     "neighbors": text of nine whole numbers "a|b|c"; required. Its 3 x 3 pattern row by row (missing ones
//     0). It stays only when every number not 0 lies over a free cell of that number; the game is won when no
//     piece stands at its start.
//     "sequence": whole number, the images added for its lifted look; default 0.
//     "icon_position": x,y pair, the offset from the pointer to the point that picks the anchor cell; default
//     0,0.
//     "mask2_spt": picture name, its hit shape at its start; default none (its image).
//     "icon_spt": picture name, its hit shape once lifted; default none (its image).
//     "press_sound": sound name of the pick-up; default none.
//     "user_sound1": sound name played when it goes into the grid; default none.
//     "user_sound2": sound name played when it flies back; default none.
//   Worked example: demo/generator/cellar_slots.cpp; tests/minigames/harness/fixtures/DragInSlotsFixture.h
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
