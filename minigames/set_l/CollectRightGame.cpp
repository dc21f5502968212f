/*
 * Exchanges two pieces chosen by two separate presses and then glides them to their new places.
 * Each piece has two places: "position", which SwapPositions changes at once, and
 * m_vTargetPosition, the drawn one, which Update moves after it. Update steps through choosing,
 * chosen and gliding, and takes no new choice until both drawn places have arrived.
 */
#include "minigames/set_l/CollectRightGame.h"

#include <utility>
#include <vector>

#include "core/Motion.h"
#include "data/MiniGameRecords.h"
#include "engine/util/engVector.h"
#include "game/GameWorldQueries.h"
#include "game/LocationHost.h"

CCollectRightGame::CCollectRightGame() = default;

CCollectRightGame::~CCollectRightGame() = default;

bool CCollectRightGame::InitFromDescription(const std::string& fileName) {
    const bool read = CStrangePuzzleGame::InitFromDescription(fileName);
    // The list was read again: no piece of the last one stays chosen or gliding.
    m_pSwapA = m_pSwapB = nullptr;
    m_nSelectStep = kChoose;
    return read;
}

void CCollectRightGame::SwapPositions(TSpriteStates* a, TSpriteStates* b) {
    // Leaves the recorded pair alone as well, so a refused exchange starts no glide of its own.
    if (!a || !b || a == b) return;
    m_pSwapA = a;
    m_pSwapB = b;
    std::swap(a->position, b->position);
}

void CCollectRightGame::Update(float dt) {
    if (GetGameWorldQueries().ModalDialogOpen()) return;
    CTemplateMiniGame::Update(dt);
    LocationHost& host = GetLocationHost();
    const bool held = host.KeyHeld(kLeftButton);
    engVector pointer;
    host.PointerPosition(&pointer.x, &pointer.y);
    // Only the first frame of a press counts. Otherwise the press that chose a piece would, on the
    // next frame, find the same piece under the pointer and cancel the choice.
    const bool pressBegins = held && !m_bWasHeld;
    switch (m_nSelectStep) {
        case kChoose:
            if (pressBegins) {
                m_pNeedSpt = HitTestSprite(pointer, nullptr, nullptr);
                if (m_pNeedSpt) m_nSelectStep = kChosen;
            }
            break;
        case kChosen:
            if (pressBegins) {
                TSpriteStates* other = HitTestSprite(pointer, nullptr, nullptr);
                if (other && other != m_pNeedSpt) {
                    SwapPositions(m_pNeedSpt, other);
                    m_pNeedSpt = nullptr;
                    m_nSelectStep = kGliding;
                } else {
                    m_pNeedSpt = nullptr;
                    m_nSelectStep = kChoose;
                }
            }
            break;
        case kGliding:
            if (m_pSwapA && m_pSwapB) {
                const bool aMoving = MoveTowards(m_pSwapA->m_vTargetPosition, m_pSwapA->position, kGlideSpeed, &dt);
                // Kept in a variable of its own rather than joined with the first call by "||",
                // which would hold the second piece still until the first had arrived.
                const bool bMoving = MoveTowards(m_pSwapB->m_vTargetPosition, m_pSwapB->position, kGlideSpeed, &dt);
                if (!aMoving && !bMoving) {
                    m_pSwapA = m_pSwapB = nullptr;
                    m_nSelectStep = kChoose;
                }
            } else {
                // With no pair recorded there is nothing to glide, and staying in this step would
                // block every later choice.
                m_nSelectStep = kChoose;
            }
            break;
        default: m_nSelectStep = kChoose; break;
    }
    // Recorded in all steps, so a button pressed during the glide and still held at its end does
    // not choose a piece.
    m_bWasHeld = held;
}

void CCollectRightGame::Reset() {
    // Both places are set; with "position" alone the pieces would still be drawn where they last
    // stood.
    for (TSpriteStates& sprite : words.Sprites_Desc_States) sprite.position = sprite.m_vTargetPosition = sprite.m_vStartPosition;
    m_pSwapA = m_pSwapB = nullptr;
    m_pNeedSpt = nullptr;
    m_nSelectStep = kChoose;
}

bool CCollectRightGame::Skip() {
    if (!words.show_skip) return true;
    // The base's solving animation is not played by this game: the solution is shown at once.
    for (TSpriteStates& sprite : words.Sprites_Desc_States) sprite.position = sprite.m_vTargetPosition = sprite.need_position;
    m_pSwapA = m_pSwapB = nullptr;
    m_pNeedSpt = nullptr;
    m_nSelectStep = kChoose;
    // Set directly, without measuring how far the pieces lie from their places.
    completeFlag = true;
    return false;
}
