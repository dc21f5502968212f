#include "minigames/set_i/BishopBoard.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/DebugDraw.h"
#include "engine/gfx/Sprite.h"
#include "flow/HintButton.h"
#include "game/LocationHost.h"
#include "game/minigames/FieldMiniGame.h"
#include "minigames/shared/SharedBodies.h"
#include "minigames/shared/TemplateBodies.h"
#include "minigames/shared/TemplateSavers.h"
#include "minigames/shared/TemplateSetUps.h"

namespace {
constexpr int kBishopBoardHintOff = 0;
constexpr double kBishopBoardFarthestCell = 1.0e7;

// A cell number of the data: cut toward zero after `round` is added, within +-1e7 (no number: 0).
int BishopBoardCellNumber(double value, bool nearest) {
    if (!std::isfinite(value)) return 0;
    value = std::clamp(value, -kBishopBoardFarthestCell, kBishopBoardFarthestCell);
    return static_cast<int>(nearest ? std::trunc(value + 0.5) : std::floor(value));
}

Sprite* BishopBoardShownImage(const TSpriteStates& sprite) {
    const std::vector<Sprite*>& states = sprite.m_vImages[TSpriteStates::kStatesList];
    return states.empty() ? nullptr : states[0];
}
}  // namespace

CBishopsMove::CBishopsMove() = default;

CBishopsMove::~CBishopsMove() {
    SetHintButtonState(kBishopBoardHintOff);
    m_vReturning.clear();
    m_vTargetCells.clear();
}

bool CBishopsMove::Init() { return TemplateGameInit(*this); }

bool CBishopsMove::ApplyDescriptionFields(GameStateRecord& record, bool flag) {
    return ForwardApplyDescriptionFields(*this, record, flag);
}

// ---- the board ----

float CBishopsMove::SegmentWidth() const { return words.width_segment == 0 ? 1.0f : static_cast<float>(words.width_segment); }
float CBishopsMove::SegmentHeight() const {
    return words.height_segment == 0 ? 1.0f : static_cast<float>(words.height_segment);
}
int CBishopsMove::Columns() const { return std::clamp(words.width, 0, kMostCells); }
int CBishopsMove::Rows() const { return std::clamp(words.height, 0, kMostCells); }

CBishopsMove::Cell CBishopsMove::CellOfPosition(const engVector& point) const {
    const engVector origin = words.border_local_position;
    return {BishopBoardCellNumber((static_cast<double>(point.x) - origin.x) / SegmentWidth(), false),
            BishopBoardCellNumber((static_cast<double>(point.y) - origin.y) / SegmentHeight(), false)};
}

engVector CBishopsMove::PositionOfCell(const engVector& cell) const {
    const engVector origin = words.border_local_position;
    return {origin.x + SegmentWidth() * Finite(cell.x), origin.y + SegmentHeight() * Finite(cell.y)};
}

bool CBishopsMove::IsCellFree(const Cell& cell) const {
    const engVector at = PositionOfCell({static_cast<float>(cell.c), static_cast<float>(cell.r)});
    return std::none_of(words.Sprites_Desc_States.begin(), words.Sprites_Desc_States.end(),
                        [&](const TSpriteStates& s) { return IsPiece(s) && s.position == at; });
}

bool CBishopsMove::Evaluate() {
    bool all = true;
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (!IsPiece(sprite)) continue;
        const Cell at = CellOfPosition(sprite.position);
        const size_t goals = std::min(sprite.Points.size(), kMostListItems);
        bool onGoal = false;
        for (size_t i = 0; i < goals && !onGoal; ++i)
            onGoal = sprite.Points[i].x == static_cast<float>(at.c) && sprite.Points[i].y == static_cast<float>(at.r);
        if (onGoal)
            SetSpriteImage(&sprite, kImageOnGoal);
        else
            all = false;
    }
    return all;
}

std::vector<CBishopsMove::Cell> CBishopsMove::DiagonalCells(const Cell& from) const {
    std::vector<Cell> cells;
    const int columns = Columns(), rows = Rows();
    // Each diagonal walks column by column away from the piece: to the right while the column is
    // below "width", to the left down to column 0; up while the row is at least 0, down while it is
    // below "height". A walk takes at most kMostCells steps (a piece standing far off the board).
    const auto walk = [&](int sideways, int upDown) {
        for (int step = 1; step <= kMostCells; ++step) {
            const Cell cell{from.c + sideways * step, from.r + upDown * step};
            if (sideways > 0 ? cell.c >= columns : cell.c < 0) return;
            if (upDown < 0 ? cell.r < 0 : cell.r >= rows) return;
            if (!IsCellFree(cell)) return;
            cells.push_back(cell);
        }
    };
    for (const int sideways : {1, -1})
        for (const int upDown : {-1, 1}) walk(sideways, upDown);
    return cells;
}

bool CBishopsMove::IsTargetCell(const Cell& cell) const {
    return std::find(m_vTargetCells.begin(), m_vTargetCells.end(), cell) != m_vTargetCells.end();
}

// ---- set-up ----

bool CBishopsMove::InitFromDescription(const std::string& fileName) {
    const bool read = CTemplateMiniGame::InitFromDescription(fileName);
    // The list was read anew: pointers into the old one go.
    m_pHoverSprite = m_pDragObject = nullptr;
    m_vReturning.clear();
    m_vTargetCells.clear();
    m_nGameState = kIdle;
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (sprite.mutex != 0) sprite.position = sprite.m_vTargetPosition = PositionOfCell(sprite.position);
        if (sprite.mutex == kSignMutex) sprite.visible = false;
    }
    StampGate();
    return read;
}

void CBishopsMove::Reset() {
    m_nGameState = kReturning;
    m_pDragObject = nullptr;
    m_vTargetCells.clear();
    // Appended: a reset while pieces return lists them again, and each entry moves its piece.
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (sprite.mutex == 0) continue;
        // The start copy stays in cells.
        sprite.m_vTargetPosition = PositionOfCell(sprite.m_vStartPosition);
        m_vReturning.push_back(&sprite);
        if (sprite.mutex == kSignMutex) sprite.visible = false;
    }
}

// ---- the frame ----

void CBishopsMove::Update(float dt) {
    engVector pointer;
    if (BeginPointerStep(pointer, kGateMs)) {
        TSpriteStates* pick = FindVisibleSpriteAt(pointer);
        const Cell under = CellOfPosition(pointer - m_vFieldOrigin);
        TSpriteStates* sign = FindSpriteByMutex(kSignMutex);
        SetCursorFromSprite(!m_vTargetCells.empty() && IsTargetCell(under) && sign ? sign : pick);
        StepHoverImages(*this, pick, m_pHoverSprite);
        const bool released = GetLocationHost().KeyWentUp(CFieldMiniGame::kLeftButton);
        switch (m_nGameState) {
            case kIdle:
                if (pick && released) OnIdleRelease(pick);
                break;
            case kChosen:
                if (!m_pDragObject) {
                    m_nGameState = kIdle;
                } else if (released) {
                    m_nGameState = kIdle;
                    if (IsTargetCell(under)) {
                        m_pDragObject->m_vTargetPosition =
                            PositionOfCell({static_cast<float>(under.c), static_cast<float>(under.r)});
                        PlayDataSound(m_pDragObject->user_sound1, "m_pDragObject->m_srUserSound1.c_str()");
                        m_nGameState = kMoving;
                    }
                    m_vTargetCells.clear();
                    SetSpriteImage(m_pDragObject, kImageNormal);
                }
                break;
            case kMoving:
                StepMove(dt);
                break;
            case kReturning:
                StepReturn(dt);
                break;
            case kSolved:
                CompleteOnceWithWinSound(*this);
                break;
            default:
                break;
        }
    }
    StepHintButton();
}

void CBishopsMove::OnIdleRelease(TSpriteStates* pick) {
    SetSpriteImage(pick, kImageChosen);
    PlayDataSound(pick->press_sound, "pSpt->m_srPressSound.c_str()");
    m_nGameState = kChosen;
    m_pDragObject = pick;
    const engVector origin = words.border_local_position;
    const Cell own{BishopBoardCellNumber((static_cast<double>(pick->position.x) - origin.x) / SegmentWidth(), true),
                   BishopBoardCellNumber((static_cast<double>(pick->position.y) - origin.y) / SegmentHeight(), true)};
    m_vTargetCells = DiagonalCells(own);
    if (!m_vTargetCells.empty()) return;
    m_nGameState = kIdle;
    SetSpriteImage(pick, kImageNormal);
    m_pDragObject = nullptr;
}

void CBishopsMove::StepMove(float dt) {
    // mend: a piece of no "speed" lands on its target at once (one log line) - as written it would
    // never arrive and state 5 would never end.
    if (!m_pDragObject) {
        m_nGameState = kIdle;
    } else if (MoveTowardsOrLand(m_pDragObject->position, m_pDragObject->m_vTargetPosition, m_pDragObject->speed, dt,
                                 "a piece's move")) {
        m_nGameState = Evaluate() ? kSolved : kIdle;
        m_pDragObject = nullptr;
    }
}

void CBishopsMove::StepReturn(float dt) {
    for (auto it = m_vReturning.begin(); it != m_vReturning.end();) {
        TSpriteStates& piece = **it;
        // mend: a piece of no "speed" is home at once (one log line) - as written it would never
        // leave the list and state 6 would never end.
        if (MoveTowardsOrLand(piece.position, piece.m_vTargetPosition, piece.speed, dt, "a piece's return"))
            it = m_vReturning.erase(it);
        else
            ++it;
    }
    if (m_vReturning.empty()) m_nGameState = kIdle;
}

// ---- drawing and state ----

void CBishopsMove::Render() {
    const uint32_t colour = DrawColour();
    const auto draw = [&](const TSpriteStates& sprite, const engVector& at) {
        Sprite* picture = BishopBoardShownImage(sprite);
        if (!picture) return;
        uint32_t tint = colour;
        RenderSprite(picture, m_vFieldOrigin.x + at.x, m_vFieldOrigin.y + at.y, sprite.m_fAngle, 1.0f, 1.0f, &tint);
    };
    for (const TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (sprite.visible) draw(sprite, sprite.position);
        if (sprite.mutex == kSignMutex)
            for (const Cell& cell : m_vTargetCells)
                draw(sprite, PositionOfCell({static_cast<float>(cell.c), static_cast<float>(cell.r)}));
    }
    if (m_pDragObject && m_pDragObject->visible) draw(*m_pDragObject, m_pDragObject->position);
}

// The pieces as they stand: one restored between two cells is chosen from its nearest cell and its
// next move lands on a cell.
std::optional<std::string> CBishopsMove::SaveState() { return SaveSpritePositions(words.Sprites_Desc_States); }

bool CBishopsMove::LoadState(const char* text) { return LoadSpritePositions(text, words.Sprites_Desc_States); }
