#include "minigames/set_i/WindMover.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/MediaServices.h"
#include "data/MiniGameDescription.h"
#include "flow/HintButton.h"
#include "game/LocationHost.h"
#include "game/minigames/EmptyState.h"
#include "game/minigames/FieldMiniGame.h"
#include "minigames/shared/SharedBodies.h"
#include "minigames/shared/TemplateBodies.h"
#include "minigames/shared/TemplateSetUps.h"

namespace {
constexpr int kWindMoverHintOff = 0;
constexpr float kWindMoverRadian = 3.1415927f / 180.0f;

// A checkpoint's "mutex" from a route entry's y, cut to a whole number; 0 for no usable number.
int WindMoverWhole(float value) { return std::isfinite(value) && std::fabs(value) < 1.0e7f ? static_cast<int>(value) : 0; }
}  // namespace

CMoveWind::CMoveWind() = default;

CMoveWind::~CMoveWind() {
    SetHintButtonState(kWindMoverHintOff);
    DestroyRecordParticleEmitters(*this);
}

bool CMoveWind::Init() { return TemplateGameInit(*this); }

bool CMoveWind::ApplyDescriptionFields(GameStateRecord& record, bool flag) {
    return ForwardApplyDescriptionFields(*this, record, flag);
}

// ---- set-up ----

bool CMoveWind::InitFromDescription(const std::string& fileName) {
    const bool read = CTemplateMiniGame::InitFromDescription(fileName);
    // The list was read anew: pointers into the old one go.
    m_pHoverSprite = m_pHeldSprite = nullptr;
    m_nGameState = kIdle;
    for (TSpriteStates& sprite : words.Sprites_Desc_States)
        sprite.m_fAngle = static_cast<float>(sprite.first_angle) * kWindMoverRadian;
    m_pMoveSpt = FindSpriteByMutex(kObjectMutex);
    StampGate();
    return read;
}

void CMoveWind::Reset() {
    DestroyRecordParticleEmitters(*this);
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        SetSpriteImage(&sprite, kImageNormal);
        sprite.m_nCounter = 0;
        sprite.position = sprite.m_vStartPosition;
    }
    m_pHeldSprite = nullptr;
    m_nGameState = kIdle;
}

// ---- rules ----

bool CMoveWind::AllPiecesHome() const {
    return std::all_of(words.Sprites_Desc_States.begin(), words.Sprites_Desc_States.end(),
                       [](const TSpriteStates& s) { return !IsFan(&s) || s.position == s.need_position; });
}

void CMoveWind::SetLamps(int image) {
    for (TSpriteStates& sprite : words.Sprites_Desc_States)
        if (IsLamp(&sprite)) SetSpriteImage(&sprite, image);
}

// ---- the frame ----

void CMoveWind::Update(float dt) {
    if (InputAllowed(kGateMs)) {
        LocationHost& host = GetLocationHost();
        engVector pointer;
        host.PointerPosition(&pointer.x, &pointer.y);
        // The record under the pointer, each turned by its angle: "mutex" not 0.
        TSpriteStates* pick = FindRotatedSpriteAt(pointer);
        SetCursorFromSprite(pick);
        // A fan pressed on another level than the object's shows its pressed look only while the
        // pointer stays on it, and image 1 once the pointer leaves (a mend: the hover step alone
        // leaves looks from image 3 up, so such a fan would look pressed for good after a press
        // that did nothing).
        if (IsFan(m_pHoverSprite) && m_pHoverSprite != pick && m_pHoverSprite != m_pHeldSprite &&
            m_pHoverSprite->m_nImage == kImagePressed)
            SetSpriteImage(m_pHoverSprite, kImageNormal);
        StepHoverImages(*this, pick, m_pHoverSprite);
        float push = 0.0f;
        switch (m_nGameState) {
        case kIdle:
            if (pick && host.KeyWentDown(kLeftButton)) {
                if (IsFan(pick))
                    PressFan(*pick);
                else if (pick->mutex == kCheckMutex)
                    PressCheck(*pick);
            }
            break;
        case kHolding:
            if (!m_pHeldSprite) {
                m_nGameState = kIdle;
                break;
            }
            push = dt * Finite(m_pHeldSprite->speed);
            m_pHeldSprite->m_fAngle = Finite(m_pHeldSprite->m_fAngle + push);
            if (host.KeyWentUp(kLeftButton)) {
                SetSpriteImage(m_pHeldSprite, kImageNormal);
                m_nGameState = AllPiecesHome() ? kSolved : kIdle;
                m_pHeldSprite = nullptr;
                DestroyRecordParticleEmitters(*this);
            }
            break;
        case kFlashing:
            m_fFlashTime -= dt;
            if (m_fFlashTime < 0.0f) {
                SetLamps(kImageNormal);
                if (m_pHeldSprite) SetSpriteImage(m_pHeldSprite, kImageNormal);
                m_pHeldSprite = nullptr;
                m_nGameState = kIdle;
            }
            break;
        case kSolved:
            CompleteOnceWithWinSound(*this);
            break;
        default:
            break;
        }
        if (m_pMoveSpt && push != 0.0f) {
            float& x = m_pMoveSpt->position.x;
            x = Finite(x + push * Finite(m_pMoveSpt->speed), x);
            KeepDataSoundPlaying(m_pMoveSpt->move_sound, "m_pMoveSpt->m_srMoveSound.c_str()");
            x = std::min(x, Finite(m_pMoveSpt->max_height));
            x = std::max(x, Finite(m_pMoveSpt->min_height));
        }
        if (IParticleService* particles = GetMediaServices().particles)
            for (const TSpriteStates& sprite : words.Sprites_Desc_States)
                if (sprite.particleFxEmitter >= 0) particles->UpdateEmitter(sprite.particleFxEmitter, dt);
    }
    StepHintButton();
}

void CMoveWind::PressFan(TSpriteStates& fan) {
    SetSpriteImage(&fan, kImagePressed);
    PlayDataSound(fan.press_sound, "pSpt->m_srPressSound.c_str()");
    if (!m_pMoveSpt || fan.position.y != m_pMoveSpt->position.y) {
        m_pHeldSprite = nullptr;
        return;
    }
    m_pHeldSprite = &fan;
    m_nGameState = kHolding;
    IParticleService* particles = GetMediaServices().particles;
    if (fan.particle_fx.empty() || !particles) return;
    if (fan.particleFxEmitter < 0) fan.particleFxEmitter = particles->CreateEmitter(fan.particle_fx);
    if (fan.particleFxEmitter < 0) return;
    particles->StartEmitter(fan.particleFxEmitter);
    const engVector at = m_vFieldOrigin + AbsolutePosition(words.Sprites_Desc_States, fan) + fan.particle_fx_delta;
    particles->SetEmitterPosition(fan.particleFxEmitter, at.x, at.y, true);
}

void CMoveWind::PressCheck(TSpriteStates& button) {
    SetSpriteImage(&button, kImagePressed);
    PlayDataSound(button.press_sound, "pSpt->m_srPressSound.c_str()");
    m_pHeldSprite = &button;
    m_fFlashTime = kFlashSeconds;
    m_nGameState = kFlashing;
    SetLamps(kImagePressed);
    if (!m_pMoveSpt) return;
    const std::vector<engVector>& route = m_pMoveSpt->Points;
    const int index = m_pMoveSpt->m_nCounter;
    if (index < 0 || static_cast<size_t>(index) >= route.size()) return;
    TSpriteStates* checkpoint = FindSpriteByMutex(WindMoverWhole(route[static_cast<size_t>(index)].y));
    if (!checkpoint || !(std::fabs(m_pMoveSpt->position.x - checkpoint->position.x) < Finite(m_pMoveSpt->min_length)))
        return;
    SetSpriteImage(checkpoint, kImagePressed);
    const size_t next = static_cast<size_t>(++m_pMoveSpt->m_nCounter);
    if (next >= route.size()) return;
    m_pMoveSpt->position.y = Finite(route[next].x, m_pMoveSpt->position.y);
    if (route[next].y == 0.0f) m_nGameState = kSolved;
}

// ---- drawing and state ----

void CMoveWind::Render() { RenderSpritesTurnedWithEmitters(*this); }

std::optional<std::string> CMoveWind::SaveState() { return SaveEmptyState(); }

bool CMoveWind::LoadState(const char* text) { return text && LoadEmptyVectorState(text); }
