/*
 * Runs a puzzle in which a clicked sprite walks backwards through a ring of places, one trade at a
 * time, until the place it has reached ends the travel. InitFromDescription and Reset build the
 * ring of ids in m_vRing; Update reads the pointer, sets the hover image and then starts a travel
 * or advances the running one. StepRing has to change the sprites and m_vRing together, because
 * the order of the ids decides the next partner. RefreshPlaced judges the layout when a travel
 * ends, and a solved one sets completeFlag in the same update.
 */
#include "minigames/set_g/SwapObject8.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "data/MiniGameRecords.h"
#include "engine/util/engVector.h"
#include "game/LocationHost.h"
#include "game/minigames/FieldMiniGame.h"
#include "minigames/shared/SharedBodies.h"
#include "minigames/shared/TemplateBodies.h"
#include "minigames/shared/TemplateSetUps.h"

namespace {
constexpr int kSwapObject8LeftButton = 1;
}  // namespace

CSwapObject_8::CSwapObject_8() = default;
CSwapObject_8::~CSwapObject_8() = default;

bool CSwapObject_8::Init() { return TemplateGameInit(*this); }

bool CSwapObject_8::ApplyDescriptionFields(GameStateRecord& record, bool flag) {
    return ForwardApplyDescriptionFields(*this, record, flag);
}

bool CSwapObject_8::InitFromDescription(const std::string& fileName) {
    const bool read = CTemplateMiniGame::InitFromDescription(fileName);
    // Both pointers aim at elements of words.Sprites_Desc_States, so they are dropped once the
    // description has been read.
    m_pHoverSprite = m_pActiveSprite = nullptr;
    m_nPhase = kIdle;
    m_nSteps = 0;
    m_fTimer = 0.0f;
    BuildRing();
    // The result is not used here: a layout that starts out solved completes only after a travel
    // has ended.
    RefreshPlaced();
    StampGate();
    return read;
}

void CSwapObject_8::BuildRing() {
    m_vRing.clear();
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (!IsRingSprite(&sprite)) continue;
        sprite.position = sprite.m_vStartPosition;
        m_vRing.push_back(sprite.id);
    }
}

bool CSwapObject_8::RefreshPlaced() {
    bool all = true;
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (!IsRingSprite(&sprite)) continue;
        if (sprite.position == sprite.need_position) {
            SetSpriteImage(&sprite, kImageOnGoal);
        } else {
            SetSpriteImage(&sprite, kImageNormal);
            all = false;
        }
    }
    return all;
}

// The walk goes towards the front of m_vRing and wraps from the first entry to the last. With ids
// 5, 6, 7, stepping 7 gives 5, 7, 6, then 7, 5, 6, then 6, 5, 7. In a ring of one the sprite is
// its own partner and nothing moves.
void CSwapObject_8::StepRing(TSpriteStates& sprite) {
    const auto found = std::find(m_vRing.begin(), m_vRing.end(), sprite.id);
    const bool listed = found != m_vRing.end();
    const size_t k = listed ? static_cast<size_t>(found - m_vRing.begin()) : 0;
    const size_t j = k == 0 ? (m_vRing.empty() ? 0 : m_vRing.size() - 1) : k - 1;
    TSpriteStates* before = j < m_vRing.size() ? GetSpriteById(m_vRing[j]) : nullptr;
    if (before) {
        std::swap(sprite.position, before->position);
        std::swap(sprite.m_fAngle, before->m_fAngle);
        std::swap(sprite.paint, before->paint);
        for (TSpriteStates* traded : {&sprite, before}) {
            SetSpriteImage(traded, kImageNormal);
            if (traded->position == traded->need_position) SetSpriteImage(traded, kImageOnGoal);
        }
        KeepDataSoundPlaying(sprite.user_sound2, "pSpriteTest->m_srUserSound2");
    }
    if (listed) std::swap(m_vRing[k], m_vRing[j]);
}

void CSwapObject_8::StepHover(TSpriteStates* picked) {
    if (picked && picked->m_nImage < kImageHover) {
        SetSpriteImage(picked, kImageHover);
        KeepDataSoundPlaying(picked->user_sound1, "pSpriteTest->m_srUserSound1");
    }
    if (m_pHoverSprite && m_pHoverSprite != picked && m_pHoverSprite->m_nImage < kImageOnGoal)
        SetSpriteImage(m_pHoverSprite, kImageNormal);
    m_pHoverSprite = picked;
}

void CSwapObject_8::StartTravel(TSpriteStates& picked) {
    KeepDataSoundPlaying(picked.press_sound, "pSpriteTest->m_srPressSound");
    m_pActiveSprite = &picked;
    m_fTimer = 0.0f;
    m_nSteps = 0;
    m_nPhase = kTravelling;
}

void CSwapObject_8::StepTravel(float dt) {
    if (!m_pActiveSprite) {
        m_nPhase = kIdle;
        return;
    }
    m_fTimer += dt;
    // The comparison is strict, so an update with dt 0 makes no step even when "pause_time" is 0.
    // The timer restarts from 0, which allows at most one step an update.
    if (!(m_fTimer > Finite(words.pause_time))) return;
    m_fTimer = 0.0f;
    StepRing(*m_pActiveSprite);
    ++m_nSteps;
    // StepRing has already traded "paint", so this reads the count of the place just reached. A
    // sprite that leaves a place of 5 for one of 1 stops after its first step, and a count of 0
    // also ends there.
    if (m_nSteps >= m_pActiveSprite->paint || m_nSteps >= kMostTravelSteps) {
        if (m_nSteps >= kMostTravelSteps && m_nSteps < m_pActiveSprite->paint)
            NoteBadData("a travel longer than 1000 steps ends at its 1000th");
        m_nPhase = RefreshPlaced() ? kSolved : kIdle;
    }
    KeepDataSoundPlaying(m_pActiveSprite->user_sound2, "m_pActiveSprite->m_srUserSound2");
}

void CSwapObject_8::Update(float dt) {
    dt = std::isfinite(dt) && dt > 0.0f ? dt : 0.0f;
    // Under a modal dialog and before the gate nothing at all steps, the hint button included.
    if (!InputAllowed()) return;
    LocationHost& host = GetLocationHost();
    engVector pointer;
    host.PointerPosition(&pointer.x, &pointer.y);
    TSpriteStates* picked = FindVisibleSpriteAt(pointer);
    SetCursorFromSprite(picked);
    StepHover(picked);
    switch (m_nPhase) {
        case kIdle:
            if (host.KeyWentDown(kSwapObject8LeftButton) && IsRingSprite(picked)) StartTravel(*picked);
            break;
        case kTravelling: StepTravel(dt); break;
        default: break;
    }
    if (m_nPhase == kSolved) completeFlag = true;
    StepHintButton();
}

void CSwapObject_8::Render() { RenderSpriteImages(*this); }

void CSwapObject_8::Reset() {
    for (TSpriteStates& sprite : words.Sprites_Desc_States) sprite.position = sprite.m_vStartPosition;
    BuildRing();
    RefreshPlaced();
    // The timer and the step count can stay as they are, since StartTravel sets both before a
    // travel uses them.
    m_nPhase = kIdle;
}
