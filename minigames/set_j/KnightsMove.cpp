/*
 * Runs a board puzzle in which one click selects a piece and a second moves it to a cell a
 * knight's jump away. Sprite positions hold cells, not pixels: CellAt turns a screen point into a
 * cell, and Render turns cells back into pixels. Update picks the sprite under the pointer, lists
 * its targets with KnightTargets and tests KnightsPlaced after a move. The selection is dropped
 * whenever positions are reset or loaded.
 */
#include "minigames/set_j/KnightsMove.h"

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "core/DebugDraw.h"
#include "engine/gfx/Sprite.h"
#include "flow/GameCursor.h"
#include "flow/HintButton.h"
#include "game/LocationHost.h"
#include "game/minigames/FieldMiniGame.h"
#include "minigames/shared/SharedBodies.h"
#include "minigames/shared/SpriteRecordOps.h"
#include "minigames/shared/TemplateSavers.h"

namespace {

// The eight knight jumps, in the order the targets are listed.
constexpr int kKnightsMoveJumps[8][2] = {{-1, -2}, {1, -2}, {-2, -1}, {2, -1}, {-2, 1}, {2, 1}, {-1, 2}, {1, 2}};

// The fraction is cut off towards zero, so 2.9 becomes 2. The value passes through Finite first
// because converting a NaN or an infinity to int is undefined.
int KnightsMoveCellOf(float value) { return static_cast<int>(SetTemplateGame::Finite(value)); }

}  // namespace

CKnightsMove::CKnightsMove() = default;

CKnightsMove::~CKnightsMove() {
    SetHintButtonState(0);
    m_vTargetCells.clear();
}

bool CKnightsMove::Init() { return TemplateGameInit(*this); }

bool CKnightsMove::ApplyDescriptionFields(GameStateRecord& record, bool flag) {
    return ForwardApplyDescriptionFields(*this, record, flag);
}

bool CKnightsMove::InitFromDescription(const std::string& fileName) {
    const bool read = CTemplateMiniGame::InitFromDescription(fileName);
    m_pDragObject = m_pHoverSprite = nullptr;
    m_vTargetCells.clear();
    StampGate();
    return read;
}

void CKnightsMove::Reset() {
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        SetSpriteImage(&sprite, kImageNormal);
        if (sprite.mutex != 0) sprite.position = sprite.m_vStartPosition;
    }
    m_pDragObject = m_pHoverSprite = nullptr;
    m_vTargetCells.clear();
    m_nState = 0;
}

// The board is only compared with: its size decides no memory, so it takes the data's numbers.
int CKnightsMove::Columns() const { return words.width; }

int CKnightsMove::Rows() const { return words.height; }

engVector CKnightsMove::BoardCorner() const { return m_vFieldOrigin + words.border_local_position; }

bool CKnightsMove::CellAt(const engVector& point, std::pair<int, int>& cell) const {
    if (words.width_segment <= 0 || words.height_segment <= 0) return false;
    const engVector corner = BoardCorner();
    const float dx = point.x - corner.x, dy = point.y - corner.y;
    // Written as a negated test so that a NaN coordinate is refused too.
    if (!(dx >= 0 && dy >= 0)) return false;
    // With a cell width of 50 and the corner at x 100, a point at x 230 gives 130 / 50 = 2.6, so
    // column 2.
    const float column = std::floor(dx / static_cast<float>(words.width_segment));
    const float row = std::floor(dy / static_cast<float>(words.height_segment));
    // The range is checked while the values are still floats, so the casts below only see numbers
    // that fit an int.
    if (column >= static_cast<float>(Columns()) || row >= static_cast<float>(Rows())) return false;
    cell = {static_cast<int>(column), static_cast<int>(row)};
    return true;
}

TSpriteStates* CKnightsMove::SpriteAtCell(const engVector& point) {
    std::pair<int, int> cell;
    if (!CellAt(point, cell)) return nullptr;
    std::vector<TSpriteStates>& sprites = words.Sprites_Desc_States;
    // Walks from the back because Render draws in list order, so of several sprites on one cell
    // the last drawn is found.
    for (auto it = sprites.rbegin(); it != sprites.rend(); ++it)
        if (it->mutex != 0 && KnightsMoveCellOf(it->position.x) == cell.first &&
            KnightsMoveCellOf(it->position.y) == cell.second)
            return &*it;
    return nullptr;
}

// Counts every sprite whatever its mutex, so a sign or a background whose position falls on a
// board cell blocks that cell as well.
bool CKnightsMove::CellTaken(int column, int row) const {
    for (const TSpriteStates& sprite : words.Sprites_Desc_States)
        if (KnightsMoveCellOf(sprite.position.x) == column && KnightsMoveCellOf(sprite.position.y) == row) return true;
    return false;
}

std::vector<std::pair<int, int>> CKnightsMove::KnightTargets(const TSpriteStates& piece) const {
    std::vector<std::pair<int, int>> targets;
    const int c = KnightsMoveCellOf(piece.position.x), r = KnightsMoveCellOf(piece.position.y);
    // On an otherwise empty 3 by 3 board a piece at (0, 0) gets (2, 1) and then (1, 2); the other
    // six jumps leave the board.
    for (const auto& jump : kKnightsMoveJumps) {
        const int column = c + jump[0], row = r + jump[1];
        if (column < 0 || row < 0 || column >= Columns() || row >= Rows()) continue;
        if (CellTaken(column, row)) continue;
        targets.emplace_back(column, row);
    }
    return targets;
}

bool CKnightsMove::KnightsPlaced() const {
    for (const TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (!IsKnight(sprite)) continue;
        bool placed = false;
        // Compares floats exactly, which works for whole-numbered cells because Update writes
        // whole cell numbers into the position.
        for (const engVector& cell : sprite.Points)
            if (cell.x == sprite.position.x && cell.y == sprite.position.y) placed = true;
        if (!placed) return false;
    }
    return true;
}

void CKnightsMove::Update(float) {
    engVector pointer;
    if (!BeginPointerStep(pointer)) return;
    TSpriteStates* hit = SpriteAtCell(pointer);
    SetCursorFromSprite(hit);
    if (hit && hit->m_nImage < kImageHover) SetSpriteImage(hit, kImageHover);
    // A selected piece keeps its look when the pointer leaves it; only a hover look goes back to
    // normal.
    if (m_pHoverSprite && m_pHoverSprite != hit && m_pHoverSprite->m_nImage < kImageSelected)
        SetSpriteImage(m_pHoverSprite, kImageNormal);
    m_pHoverSprite = hit;

    std::pair<int, int> cell;
    const bool onBoard = CellAt(pointer, cell);
    bool onTarget = false;
    if (onBoard)
        for (const auto& target : m_vTargetCells)
            if (target == cell) onTarget = true;
    if (m_pDragObject && onTarget) SetGameCursor(kTargetCursor);

    // A release over a knight changes the selection, one over an obstacle does nothing, and one
    // where no piece stands moves the selected piece if the cell is a target, then ends the
    // selection either way.
    if (GetLocationHost().KeyWentUp(kLeftButton)) {
        if (hit && IsKnight(*hit)) {
            PlayDataSound(hit->user_sound1, "pSpriteTest->m_srUserSound1.c_str()");
            if (m_pDragObject) SetSpriteImage(m_pDragObject, kImageNormal);
            m_vTargetCells = KnightTargets(*hit);
            if (!m_vTargetCells.empty()) {
                m_pDragObject = hit;
                SetSpriteImage(hit, kImageSelected);
            }
        } else if (!hit) {
            if (m_pDragObject && onTarget) {
                m_pDragObject->position = {static_cast<float>(cell.first), static_cast<float>(cell.second)};
                PlayDataSound(m_pDragObject->user_sound2, "m_pDragObject->m_srUserSound2.c_str()");
                completeFlag = KnightsPlaced();
            }
            if (m_pDragObject) SetSpriteImage(m_pDragObject, kImageNormal);
            m_vTargetCells.clear();
            m_pDragObject = nullptr;
        }
    }
    StepHintButton();
}

void CKnightsMove::Render() {
    const uint32_t colour = DrawColour();
    const engVector corner = BoardCorner();
    const float w = static_cast<float>(words.width_segment), h = static_cast<float>(words.height_segment);
    // 0 stands for no selection and equals neither kind, so no sign is drawn then.
    const int selectedKind = m_pDragObject ? m_pDragObject->mutex : 0;
    for (const TSpriteStates& sprite : words.Sprites_Desc_States) {
        Sprite* image = ShownSpriteImage(&sprite);
        if (!image || !sprite.visible) continue;
        if (sprite.mutex == kSignA || sprite.mutex == kSignB) {
            const int kind = sprite.mutex == kSignA ? kKindA : kKindB;
            if (kind != selectedKind) continue;
            // The sign's own position is ignored: its image is repeated at the corner of each
            // target cell.
            for (const auto& target : m_vTargetCells)
                RenderSprite(image, corner.x + static_cast<float>(target.first) * w,
                             corner.y + static_cast<float>(target.second) * h, 0.0f, 1.0f, 1.0f, &colour);
            continue;
        }
        RenderSprite(image, corner.x + Finite(sprite.position.x) * w, corner.y + Finite(sprite.position.y) * h, 0.0f,
                     1.0f, 1.0f, &colour);
    }
}

std::optional<std::string> CKnightsMove::SaveState() { return SaveSpritePositions(words.Sprites_Desc_States); }

bool CKnightsMove::LoadState(const char* text) {
    // The target list was worked out from the old positions, so a selection cannot survive a load.
    m_pDragObject = m_pHoverSprite = nullptr;
    m_vTargetCells.clear();
    return LoadSpritePositions(text, words.Sprites_Desc_States);
}
