/*
 * Runs a drag game in which one piece is pulled through the opaque pixels of a hidden area toward
 * a rectangle. InitFromDescription finds the piece and the area in the loaded sprite list and
 * keeps raw pointers into it, so the list must not grow or shrink afterwards. Update does the rest
 * frame by frame: it turns pointer movement into piece movement, lets TouchObstacle react, then
 * sets the completion flag from CheckSolved.
 */
#include "minigames/set_l/Table.h"

#include <cmath>
#include <vector>

#include "core/DebugDraw.h"
#include "data/MiniGameRecords.h"
#include "flow/GameCursor.h"
#include "game/LocationHost.h"
#include "minigames/shared/SharedBodies.h"
#include "minigames/shared/TemplateSavers.h"

namespace {
constexpr int kTableLeftButton = 1;
constexpr int kTableCursorHidden = -1, kTableCursorNormal = 0;
}  // namespace

CTable::CTable() = default;

CTable::~CTable() = default;

bool CTable::Init() { return TemplateGameInit(*this); }

bool CTable::ApplyDescriptionFields(GameStateRecord& record, bool flag) {
    return ForwardApplyDescriptionFields(*this, record, flag);
}

bool CTable::InitFromDescription(const std::string& fileName) {
    m_pMover = m_pArea = nullptr;
    m_nState = kIdle;
    const bool read = CTemplateMiniGame::InitFromDescription(fileName);
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (sprite.mutex == kAreaMutex) {
            m_pArea = &sprite;
            sprite.visible = false;
        }
        if (sprite.mutex == kPieceMutex) m_pMover = &sprite;
    }
    if (Finite(words.step) < 0.0f) NoteBadData("\"step\" is below 0: the piece follows no move");
    return read;
}

bool CTable::TouchObstacle(const engVector& point) {
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (sprite.mutex != kObstacleMutex || !HitTestSprite(point, &sprite, nullptr)) continue;
        if (words.type_no_demo) sprite.visible = false;
        else if (m_pMover) m_pMover->position = m_pMover->m_vStartPosition;
        return true;
    }
    return false;
}

// A board without obstacles counts as cleared, and so does an obstacle that starts out hidden.
bool CTable::AreObstaclesGone() const {
    for (const TSpriteStates& sprite : words.Sprites_Desc_States)
        if (sprite.mutex == kObstacleMutex && sprite.visible) return false;
    return true;
}

bool CTable::CheckSolved() const {
    if (words.points.size() < 2 || !m_pMover) return false;
    const engVector& a = words.points[0];
    const engVector& b = words.points[1];
    const engVector at = m_pMover->position - m_vFieldOrigin;
    // The first corner must be the smaller one on both axes, or no place fits. With corners (100,
    // 50) and (200, 90), x = 199 is inside and x = 200 is not.
    const bool inside = at.x >= a.x && at.x < b.x && at.y >= a.y && at.y < b.y;
    return inside && (!words.type_no_demo || AreObstaclesGone());
}

void CTable::Update(float) {
    if (ModalDialogStops()) return;
    LocationHost& host = GetLocationHost();
    host.PointerPosition(&m_vMouse.x, &m_vMouse.y);
    const engVector d = m_vMouse - m_vLastMouse;
    TSpriteStates* h = HitTestSprite(m_vMouse, nullptr, nullptr);
    if (h && h->mutex == kPieceMutex) SetCursorFromSprite(h);
    if (m_nState == kDragging) {
        SetGameCursor(kTableCursorHidden);
        // A step below 0 is longer than no move: the piece follows none.
        const float step = Finite(words.step) == 0.0f ? kDefaultStep : Finite(words.step);
        // The limit itself is excluded: with a step of 10 a move of (6, 8) has length 10 and is
        // dropped, while (6, 7), about 9.2, is followed.
        if (m_pMover && (d.x != 0.0f || d.y != 0.0f) && d.Length() < step) {
            const engVector c = m_pMover->position + d;
            // A place off the area is refused, but the steps below still run, so the pointer is
            // pulled back to where the piece stayed.
            if (m_pArea && HitTestSprite(c, m_pArea, nullptr)) m_pMover->position = c;
            m_pMover->position = {std::trunc(m_pMover->position.x), std::trunc(m_pMover->position.y)};
            // The pointer is locked onto the piece's stored place (no field origin added).
            m_vMouse = m_pMover->position;
            host.MovePointer(m_vMouse.x, m_vMouse.y, false);
            // The touch comes before the win test because it can wipe the last obstacle or send
            // the piece home, and both change the answer.
            TouchObstacle(m_vMouse);
            completeFlag = CheckSolved();
            PlayDataSound(m_pMover->user_sound1, "m_pMover->m_srUserSound1.c_str()");
        }
        // Tested after the move, so movement on the release frame still counts.
        if (host.KeyWentUp(kTableLeftButton)) {
            SetGameCursor(kTableCursorNormal);
            SetSpriteImage(m_pMover, kLookRest);
            m_nState = kIdle;
        }
    } else if (m_nState == kIdle && host.KeyHeld(kTableLeftButton) && h) {
        if (h->mutex == kPieceMutex) {
            m_nState = kDragging;
            SetSpriteImage(h, kLookHeld);
        } else if (h->mutex == kResetMutex) {
            Reset();
        }
    }
    // After a followed move this is the locked place, not the pointer as read. The next difference
    // therefore starts from there, and the jump made by MovePointer does not count as a move.
    m_vLastMouse = m_vMouse;
}

void CTable::Render() {
    const uint32_t colour = DrawColour();
    for (const TSpriteStates& sprite : words.Sprites_Desc_States) {
        const std::vector<Sprite*>& images = sprite.m_vImages[TSpriteStates::kStatesList];
        if (images.empty() || !sprite.visible) continue;
        const engVector at = sprite.position + m_vFieldOrigin;
        RenderSprite(images[0], at.x, at.y, sprite.m_fAngle, sprite.m_fScale, sprite.m_fScale, &colour);
    }
}

// Only the piece goes back; wiped obstacles stay hidden.
void CTable::Reset() {
    if (m_pMover) m_pMover->position = m_pMover->m_vStartPosition;
}

std::optional<std::string> CTable::SaveState() { return SaveSpritePositions(words.Sprites_Desc_States); }

bool CTable::LoadState(const char* text) { return LoadSpritePositionsAndTargets(text, words.Sprites_Desc_States); }
