/*
 * Plays a puzzle in which two picked pieces trade their state number while both stay where they
 * are. Once the input gate is open, an update settles the hover, then carries out a swap that is
 * due, and only then takes a new pick, so the swap has cleared both pick pointers before they are
 * used again. A sprite's picture is worked out from its state, so each change of state here is
 * followed by a call of the image setter.
 */
#include "minigames/set_h/SwapStates.h"

#include <cstdint>
#include <utility>
#include <vector>

#include "flow/HintButton.h"
#include "game/LocationHost.h"
#include "minigames/shared/SetTemplateGame.h"
#include "minigames/shared/TemplateSetUps.h"

namespace {
constexpr int kSwapStatesLeftButton = 1;
}  // namespace

CSwapStates::~CSwapStates() { SetHintButtonState(0); }

TSpriteStates* CSwapStates::SetSpriteImage(TSpriteStates* sprite, int k) {
    if (!sprite) return sprite;
    // With "paint" 3, "sequence" 4 and k 2 this gives 2 + 2 x 4 = 10. The sum is made in 64 bits
    // so that large data values can't overflow before the range test.
    const int64_t n = static_cast<int64_t>(k) + (static_cast<int64_t>(sprite->paint) - 1) * sprite->sequence;
    std::vector<Sprite*>& images = sprite->m_vImages[TSpriteStates::kStatesList];
    if (n >= 0 && static_cast<uint64_t>(n) < images.size()) {
        // The chosen image is copied into slot 0; an index outside the list changes neither the
        // picture nor "m_nImage".
        images[0] = images[static_cast<size_t>(n)];
        sprite->m_nImage = k;
    }
    return sprite;
}

void CSwapStates::ApplyColour(int /*colour*/, TSpriteStates* /*sprite*/) {}

void CSwapStates::ShowStartStates(bool everySprite) {
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        // Set-up passes false and touches the pieces only; Reset passes true, which also puts lit
        // indicators back to image 1.
        if (!everySprite && !IsPiece(&sprite)) continue;
        sprite.paint = sprite.first_state;
        SetSpriteImage(&sprite, kImageNormal);
    }
}

bool CSwapStates::InitFromDescription(const std::string& fileName) {
    // The sprites are read anew: nothing may point into the old list. The state value stays.
    m_pHoverSprite = m_pSwapObject1 = m_pSwapObject2 = nullptr;
    const bool read = CTemplateMiniGame::InitFromDescription(fileName);
    ShowStartStates(false);
    StampGate();
    return read;
}

void CSwapStates::Reset() {
    ShowStartStates(true);
    m_nGameState = kIdle;
    m_pHoverSprite = m_pSwapObject1 = m_pSwapObject2 = nullptr;
}

bool CSwapStates::ArriveInPlace(TSpriteStates& piece, const char* soundLabel) {
    if (!WearsNeeded(piece)) return false;
    KeepDataSoundPlaying(piece.user_sound3, soundLabel);
    SetSpriteImage(FindSpriteByMutex(static_cast<int>(Finite(piece.min_length))), kIndicatorLit);
    return true;
}

void CSwapStates::StepStateSwap() {
    if (!m_pSwapObject1 || !m_pSwapObject2) {
        m_nGameState = kIdle;
        return;
    }
    TSpriteStates& first = *m_pSwapObject1;
    TSpriteStates& second = *m_pSwapObject2;
    std::swap(first.paint, second.paint);
    SetSpriteImage(&first, kImageNormal);
    SetSpriteImage(&second, kImageNormal);
    // Both calls are made before the test below, so when both pieces come home each gets its sound
    // and indicator.
    const bool firstHome = ArriveInPlace(first, "m_pSwapObject1->m_srUserSound3.c_str()");
    const bool secondHome = ArriveInPlace(second, "m_pSwapObject2->m_srUserSound3.c_str()");
    if (!firstHome && !secondHome) {
        KeepDataSoundPlaying(first.user_sound1, "m_pSwapObject1->m_srUserSound1.c_str()");
        KeepDataSoundPlaying(second.user_sound1, "m_pSwapObject2->m_srUserSound1.c_str()");
    }
    m_pSwapObject1 = m_pSwapObject2 = nullptr;
    m_nGameState = kIdle;
    completeFlag = CheckColours();
}

void CSwapStates::Update(float dt) {
    // More than 500 ms after the first set-up the gate opens, and stays open through resets and
    // later set-ups.
    if (!m_bGateOpened && InputGateOpen(kGateMs + 1)) m_bGateOpened = true;
    if (m_bGateOpened && !ModalDialogStops()) {
        LocationHost& host = GetLocationHost();
        engVector mouse;
        host.PointerPosition(&mouse.x, &mouse.y);
        TSpriteStates* hit = PickSpriteAt(mouse);
        const bool frozen = hit && IsPiece(hit) && IsFrozen(*hit);
        // Over a frozen piece the hover step is skipped altogether, not called with null.
        if (!frozen) StepHover(hit);
        // The swap due, then the pick: a release in the update of the swap already picks anew.
        if (m_nGameState == kSwapping) StepStateSwap();
        if (m_nGameState == kIdle && IsPiece(hit) && host.KeyWentUp(kSwapStatesLeftButton) && !IsFrozen(*hit))
            StepPick(hit);
        m_vLastMousePos = mouse;
    }
    StepHintButton();
}
