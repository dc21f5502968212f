// Knights on a board (type 89). Pieces of two kinds ("mutex" 100 and 200) stand on the cells of a
// board ("position" is a cell) and jump like chess knights to free cells; the signs 300 and 400 are
// drawn on the free cells a selected piece of their kind can reach. Solved while every piece
// stands on one of its "Points" cells. The state text keeps every sprite's cell.
// Data keys of CKnightsMove:
//   the keys of CTemplateMiniGame (game/minigames/TemplateMiniGame.h), and in the description, element "TWordsDesc":
//     "border_local_position": x,y point; default 0,0. The board's top-left corner.
//     "width", "height": whole numbers; required: the board's columns and rows.
//     "width_segment", "height_segment": whole numbers, pixels; required: a cell's size.
//   every sprite record:
//     "mutex": whole number; default 0. 100 and 200 the two kinds of knights, 300 and 400 their target signs, any
//     other but 0 an obstacle.
//     "position": x,y cell (column, row); default 0,0.
//   each knight:
//     "Points": list of x,y cells; required: the cells where it counts as placed.
//     "user_sound1": sound name; default none. Selected. "user_sound2": it has moved.
//   Worked example: demo/generator/study_knights_move.cpp; tests/minigames/harness/fixtures/SetJFixtures.cpp
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "data/MiniGameRecords.h"
#include "engine/util/engVector.h"
#include "minigames/shared/SetTemplateGame.h"

class CKnightsMove : public SetTemplateGame {
public:
    static constexpr int kImageNormal = 1, kImageHover = 2, kImageSelected = 3;
    static constexpr int kKindA = 100, kKindB = 200, kSignA = 300, kSignB = 400;
    static constexpr int kTargetCursor = 8;

    CKnightsMove();
    ~CKnightsMove() override;

    bool Init() override;
    bool ApplyDescriptionFields(GameStateRecord& record, bool flag) override;
    bool InitFromDescription(const std::string& fileName) override;
    void Update(float dt) override;
    void Render() override;
    void Reset() override;
    std::optional<std::string> SaveState() override;
    bool LoadState(const char* text) override;

    // The board cell under a screen point; false off the board or with a cell size of 0 or below.
    bool CellAt(const engVector& point, std::pair<int, int>& cell) const;
    // The last sprite with a non-zero "mutex" standing on the cell under the point (null: none).
    TSpriteStates* SpriteAtCell(const engVector& point);
    // Every piece stands on one of its "Points" cells (a piece without any fails).
    bool KnightsPlaced() const;
    // The free knight cells of the piece, in the order they are tried.
    std::vector<std::pair<int, int>> KnightTargets(const TSpriteStates& piece) const;

    static bool IsKnight(const TSpriteStates& sprite) { return sprite.mutex == kKindA || sprite.mutex == kKindB; }

    TSpriteStates* m_pDragObject = nullptr;
    TSpriteStates* m_pHoverSprite = nullptr;
    std::vector<std::pair<int, int>> m_vTargetCells;

private:
    int Columns() const;
    int Rows() const;
    bool CellTaken(int column, int row) const;
    engVector BoardCorner() const;
};
