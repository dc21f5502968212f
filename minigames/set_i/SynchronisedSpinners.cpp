#include "minigames/set_i/SynchronisedSpinners.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/MediaServices.h"
#include "flow/HintButton.h"
#include "game/LocationHost.h"
#include "game/minigames/FieldMiniGame.h"
#include "minigames/shared/SharedBodies.h"
#include "minigames/shared/TemplateBodies.h"
#include "minigames/shared/TemplateSavers.h"
#include "minigames/shared/TemplateSetUps.h"

namespace {
constexpr int kSpinnersHintOff = 0;
constexpr float kSpinnersRadian = 3.1415927f / 180.0f;
constexpr float kSpinnersFullTurn = 6.2831855f;
}  // namespace

CRotationAround4::CRotationAround4() = default;

CRotationAround4::~CRotationAround4() {
    SetHintButtonState(kSpinnersHintOff);
    DestroyRecordParticleEmitters(*this);
}

bool CRotationAround4::Init() { return TemplateGameInit(*this); }

bool CRotationAround4::ApplyDescriptionFields(GameStateRecord& record, bool flag) {
    return ForwardApplyDescriptionFields(*this, record, flag);
}

// ---- set-up ----

bool CRotationAround4::InitFromDescription(const std::string& fileName) {
    // The list is read anew: pointers into the old one go.
    m_pHoverSprite = m_pSwapObject1 = m_pSwapObject2 = nullptr;
    m_nGameState = kIdle;
    return InitFromDescriptionAndStamp(*this, fileName);
}

void CRotationAround4::Reset() {
    // Effects of a failed run shown when the reset comes go with it.
    DestroyRecordParticleEmitters(*this);
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        SetSpriteImage(&sprite, kImageNormal);
        sprite.position = sprite.m_vStartPosition;
        if (sprite.mutex != 0) sprite.m_fAngle = static_cast<float>(sprite.first_angle) * kSpinnersRadian;
    }
    m_nGameState = kIdle;
    m_pSwapObject1 = m_pSwapObject2 = nullptr;
}

// ---- rules ----

bool CRotationAround4::AllSpinnersAligned() const {
    return std::all_of(words.Sprites_Desc_States.begin(), words.Sprites_Desc_States.end(), [](const TSpriteStates& s) {
        return !IsSpinner(&s) || std::fabs(s.m_fAngle) <= kAlignedWithin;
    });
}

// ---- the frame ----

void CRotationAround4::Update(float dt) {
    if (InputAllowed(kGateMs)) {
        LocationHost& host = GetLocationHost();
        engVector pointer;
        host.PointerPosition(&pointer.x, &pointer.y);
        TSpriteStates* pick = FindRotatedSpriteAtAny(pointer);
        SetCursorFromSprite(pick);
        StepHoverImages(*this, pick, m_pHoverSprite);
        switch (m_nGameState) {
        case kIdle:
            if (pick && host.KeyWentDown(kLeftButton)) {
                if (pick->mutex == kStartMutex)
                    PressStart(*pick);
                else if (IsSocket(pick))
                    PressSocket(*pick);
            }
            break;
        case kSpinning:
            StepRun(dt);
            break;
        case kSwapping:
            StepSwap(dt);
            break;
        case kEffects: {
            m_fTimer -= dt;
            if (IParticleService* particles = GetMediaServices().particles)
                for (const TSpriteStates& sprite : words.Sprites_Desc_States)
                    if (IsSpinner(&sprite) && sprite.particleFxEmitter >= 0)
                        particles->UpdateEmitter(sprite.particleFxEmitter, dt);
            if (m_fTimer < 0.0f) EndEffects();
            break;
        }
        case kSolved:
            CompleteOnceWithWinSound(*this);
            break;
        default:
            break;
        }
    }
    StepHintButton();
}

void CRotationAround4::PressStart(TSpriteStates& button) {
    std::vector<TSpriteStates>& sprites = words.Sprites_Desc_States;
    std::vector<float> speeds;
    bool turns = false;
    for (const TSpriteStates& spinner : sprites) {
        if (!IsSpinner(&spinner)) continue;
        float speed = spinner.m_fSpare;
        const auto socket = std::find_if(sprites.begin(), sprites.end(), [&](const TSpriteStates& s) {
            return IsSocket(&s) && s.position == spinner.position;
        });
        if (socket != sprites.end()) speed = SpeedOf(Finite(spinner.speed) + Finite(socket->min_length));
        speeds.push_back(speed);
        turns = turns || speed > 0.0f;
    }
    // A run in which nothing turns would never end: the press is refused.
    if (!turns) {
        NoteBadData("no spinner turns in a run; the start button does nothing");
        return;
    }
    SetSpriteImage(&button, kImagePressed);
    PlayDataSound(button.press_sound, "m_pSwapObject1->m_srPressSound.c_str()");
    if (m_pSwapObject1) SetSpriteImage(m_pSwapObject1, kImageNormal);
    if (m_pSwapObject2) SetSpriteImage(m_pSwapObject2, kImageNormal);
    m_pSwapObject1 = &button;
    m_pSwapObject2 = nullptr;
    m_nGameState = kSpinning;
    size_t next = 0;
    for (TSpriteStates& spinner : sprites)
        if (IsSpinner(&spinner)) spinner.m_fSpare = speeds[next++];
}

void CRotationAround4::PressSocket(TSpriteStates& socket) {
    SetSpriteImage(&socket, kImagePressed);
    PlayDataSound(socket.press_sound, "pSpt->m_srPressSound.c_str()");
    if (!m_pSwapObject1)
        m_pSwapObject1 = &socket;
    else if (!m_pSwapObject2)
        m_pSwapObject2 = &socket;
    if (!m_pSwapObject1 || !m_pSwapObject2) return;
    if (m_pSwapObject1 == m_pSwapObject2) {
        SetSpriteImage(&socket, kImageNormal);
        m_pSwapObject1 = m_pSwapObject2 = nullptr;
        return;
    }
    m_pSwapObject1->m_vTargetPosition = m_pSwapObject2->position;
    m_pSwapObject2->m_vTargetPosition = m_pSwapObject1->position;
    m_nGameState = kSwapping;
}

void CRotationAround4::StepRun(float dt) {
    bool stops = false;
    for (TSpriteStates& spinner : words.Sprites_Desc_States) {
        if (!IsSpinner(&spinner)) continue;
        spinner.m_fAngle = Finite(spinner.m_fAngle + spinner.m_fSpare * dt);
        if (spinner.m_fAngle > kSpinnersFullTurn) {
            spinner.m_fAngle = 0.0f;
            stops = true;
        }
        if (!Settling()) KeepDataSoundPlaying(spinner.move_sound, "Spt.m_srMoveSound.c_str()");
    }
    if (!stops) return;
    if (m_pSwapObject1) SetSpriteImage(m_pSwapObject1, kImageNormal);
    m_pSwapObject1 = nullptr;
    if (AllSpinnersAligned()) {
        m_nGameState = kSolved;
        return;
    }
    IParticleService* particles = GetMediaServices().particles;
    for (TSpriteStates& spinner : words.Sprites_Desc_States) {
        if (!IsSpinner(&spinner)) continue;
        const std::string& effect = spinner.m_fAngle == 0.0f ? spinner.particle_fx : spinner.particle_fx_highlight;
        if (particles && spinner.particleFxEmitter >= 0) particles->DestroyEmitter(spinner.particleFxEmitter);
        spinner.particleFxEmitter = particles && !effect.empty() ? particles->CreateEmitter(effect) : -1;
        if (spinner.particleFxEmitter >= 0) {
            particles->StartEmitter(spinner.particleFxEmitter);
            const engVector at = m_vFieldOrigin + spinner.position;
            particles->SetEmitterPosition(spinner.particleFxEmitter, at.x, at.y, true);
        }
        PlayDataSound(spinner.user_sound1, "Spt.m_srUserSound1.c_str()");
    }
    m_fTimer = Finite(words.particle_effect_time);
    m_nGameState = kEffects;
}

bool CRotationAround4::StepSwap(float dt) {
    if (!m_pSwapObject1 || !m_pSwapObject2) {
        m_nGameState = kIdle;
        return false;
    }
    bool moving = false;
    for (TSpriteStates* socket : {m_pSwapObject1, m_pSwapObject2}) {
        if (!Settling()) KeepDataSoundPlaying(socket->move_sound, "m_pSwapObject1->m_srMoveSound.c_str()");
        moving = !SlideSpriteToTarget(*this, *socket, &dt) || moving;
    }
    if (moving) return true;
    for (TSpriteStates* socket : {m_pSwapObject1, m_pSwapObject2}) {
        socket->position = socket->m_vTargetPosition;
        SetSpriteImage(socket, kImageNormal);
    }
    m_pSwapObject1 = m_pSwapObject2 = nullptr;
    m_nGameState = kIdle;
    return false;
}

void CRotationAround4::EndEffects() {
    m_nGameState = kIdle;
    DestroyRecordParticleEmitters(*this);
    for (TSpriteStates& spinner : words.Sprites_Desc_States)
        if (IsSpinner(&spinner)) spinner.m_fAngle = 0.0f;
}

// ---- drawing and state ----

void CRotationAround4::Render() { RenderSpritesTurnedWithEmitters(*this); }

std::optional<std::string> CRotationAround4::SaveState() {
    if (m_nGameState == kSpinning || m_nGameState == kEffects)
        for (TSpriteStates& spinner : words.Sprites_Desc_States)
            if (IsSpinner(&spinner)) spinner.m_fAngle = 0.0f;
    if (m_nGameState == kSwapping && m_pSwapObject1 && m_pSwapObject2)
        for (TSpriteStates* socket : {m_pSwapObject1, m_pSwapObject2}) socket->position = socket->m_vTargetPosition;
    return SaveSpritePositionsAndAngles(words.Sprites_Desc_States);
}

bool CRotationAround4::LoadState(const char* text) { return LoadSpritePositionsAndAngles(text, words.Sprites_Desc_States); }
