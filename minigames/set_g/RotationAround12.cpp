/*
 * Runs a small state machine over two parts that a held lever turns in opposite directions.
 * InitFromDescription makes the movies and calls Reset, which sets the start angles, looks up the
 * sprites and picks the phase. Update then reads the pointer once a step and hands it to
 * StepPlaying, where the lever changes m_fAngle and a press on the check button lets
 * AreAnglesInPlace choose between the success and the error movie. The running movie is advanced
 * in Update by phase and drawn in Render over the sprites.
 */
#include "minigames/set_g/RotationAround12.h"

#include <cmath>
#include <cstdint>
#include <string>

#include "core/Angles.h"
#include "core/MediaServices.h"
#include "data/MiniGameRecords.h"
#include "flow/HintButton.h"
#include "game/LocationHost.h"
#include "game/minigames/FieldMiniGame.h"
#include "minigames/shared/TemplateBodies.h"
#include "minigames/shared/TemplateFrame.h"

namespace {
constexpr float kRotationAround12Radian = 3.1415927f / 180.0f;
constexpr float kRotationAround12LeverRate = 0.08726646f;  // 5 degrees a second at speed 1
constexpr float kRotationAround12HalfDegree = 0.008726646f;
// A part exactly at the tolerance's edge counts as in place, whatever the float rounding.
constexpr float kRotationAround12EdgeSlack = 1.0e-5f;
}  // namespace

CRotationAround_12::CRotationAround_12() = default;

CRotationAround_12::~CRotationAround_12() {
    SetHintButtonState(0);
    DestroyGameMovie(m_pSuccessMovie);
    DestroyGameMovie(m_pErrorMovie);
    StopLeverSound();
}

bool CRotationAround_12::InitFromDescription(const std::string& fileName) {
    StampGate();
    const bool read = CTemplateMiniGame::InitFromDescription(fileName);
    const engVector at{Finite(words.steam_position.x), Finite(words.steam_position.y)};
    // A movie already made is kept, so a second call does not lose the pointer that the destructor
    // has to free.
    if (!m_pSuccessMovie) {
        m_pSuccessMovie = MakeGameMovie(words.steam_right_anim);
        m_vMoviePos = at;
        if (m_pSuccessMovie) m_pSuccessMovie->Update(0.1f);
    }
    if (!m_pErrorMovie) {
        m_pErrorMovie = MakeGameMovie(words.steam_wrong_anim);
        m_vMoviePos = at;
    }
    m_pHoverSprite = nullptr;
    Reset();
    return read;
}

void CRotationAround_12::Reset() {
    // Angles are kept in radians while the records hold whole degrees: a first_angle of 90 becomes
    // about 1.571.
    for (TSpriteStates& sprite : words.Sprites_Desc_States)
        if (sprite.mutex == kTestedMutex) sprite.m_fAngle = static_cast<float>(sprite.first_angle) * kRotationAround12Radian;
    m_pFirstPart = GetSpriteById(kFirstPartId);
    m_pSecondPart = GetSpriteById(kSecondPartId);
    m_pIdlePicture = GetSpriteById(kIdleId);
    if (!m_pFirstPart || !m_pSecondPart) NoteBadData("the turning parts 201 and 202 are not both there: only a skip ends the game");
    // StepPlaying uses both parts without a null test, so kPlaying may be entered only when both
    // are found. In kNoParts the switch in Update does nothing, while the hover images and the
    // hint button still run.
    m_nPhase = m_pFirstPart && m_pSecondPart ? kPlaying : kNoParts;
}

bool CRotationAround_12::AreAnglesInPlace() const {
    // A divide_min_lim of 10 gives 5 degrees either side, about 0.0873 radians: a part with
    // need_angle 90 passes from 85 to 95.
    const float tolerance = Finite(words.divide_min_lim) * kRotationAround12HalfDegree + kRotationAround12EdgeSlack;
    for (const TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (sprite.mutex != kTestedMutex) continue;
        float angle = sprite.m_fAngle;
        WrapAngle(angle);
        const float target = static_cast<float>(sprite.need_angle) * kRotationAround12Radian;
        // The negated <= makes an angle that is not a number count as out of place.
        if (!(std::fabs(angle - target) <= tolerance)) return false;
    }
    return true;
}

void CRotationAround_12::StopLeverSound() {
    if (m_LeverSound)
        if (ISoundService* sound = GetMediaServices().sound) sound->Stop(m_LeverSound.get());
    m_LeverSound.reset();
}

void CRotationAround_12::ShowIdlePicture(bool shown) {
    // Without the idle picture the steps that show or hide it are left out.
    if (m_pIdlePicture) m_pIdlePicture->visible = shown;
}

void CRotationAround_12::StepPlaying(float dt, TSpriteStates* pointed, bool held, bool pressed) {
    if (!pointed) {
        StopLeverSound();
        return;
    }
    if (held && pointed->id == kLeverId) {
        SetSpriteImage(pointed, 3);
        ISoundService* sound = GetMediaServices().sound;
        // The handle of a channel that no longer plays is dropped, so that the next test starts
        // the loop again while the lever is still held.
        if (m_LeverSound && sound && !sound->IsPlaying(m_LeverSound.get())) m_LeverSound.reset();
        if (!m_LeverSound && sound && !pointed->press_sound.empty())
            m_LeverSound = sound->Play(pointed->press_sound, true, "");
        // A speed below 0 turns its part the other way.
        m_pFirstPart->m_fAngle += dt * Finite(m_pFirstPart->speed) * kRotationAround12LeverRate;
        // At speed 2 a step of 0.5 seconds turns a part by 2 x 0.5 x 5 = 5 degrees. The sums are
        // not wrapped here; AreAnglesInPlace wraps a copy.
        m_pSecondPart->m_fAngle -= dt * Finite(m_pSecondPart->speed) * kRotationAround12LeverRate;
    } else {
        StopLeverSound();
    }
    if (!held) SetSpriteImage(GetSpriteById(kLeverId), 1);
    // A press on the check button has already passed through the branch above that stops the
    // lever's loop, so no movie starts with it running.
    if (!pressed || pointed->id != kCheckId) return;
    if (AreAnglesInPlace()) {
        if (!m_pSuccessMovie) return;
        for (TSpriteStates& sprite : words.Sprites_Desc_States)
            if (sprite.mutex == kTestedMutex) sprite.visible = false;
        ShowIdlePicture(false);
        m_bSuccessShown = true;
        m_nPhase = kSuccessMovie;
    } else if (m_pErrorMovie) {
        SetSpriteImage(GetSpriteById(kCheckId), 3);
        ShowIdlePicture(false);
        // One movie object serves every wrong check, so it is reset before the phase that waits
        // for IsFinished begins.
        m_pErrorMovie->Reset(false);
        m_pErrorMovie->Update(0.0f);
        m_nPhase = kErrorMovie;
    }
}

void CRotationAround_12::Update(float dt) {
    dt = std::isfinite(dt) && dt > 0.0f ? dt : 0.0f;
    if (!InputAllowed()) return;
    const TemplatePointer pointer = ReadTemplatePointer();
    TSpriteStates* pointed = FindVisibleSpriteAt(pointer.at);
    SetCursorFromSprite(pointed);
    StepHoverImages(*this, pointed, m_pHoverSprite);
    switch (m_nPhase) {
        case kPlaying: StepPlaying(dt, pointed, pointer.held, pointer.pressed); break;
        case kSuccessMovie:
            if (m_pSuccessMovie) m_pSuccessMovie->Update(dt);
            // A null movie counts as finished, so the phase cannot hang.
            if (!m_pSuccessMovie || m_pSuccessMovie->IsFinished()) {
                m_nPhase = kSolved;
                completeFlag = true;
            }
            break;
        case kSolved: completeFlag = true; break;
        case kErrorMovie:
            if (m_pErrorMovie) m_pErrorMovie->Update(dt);
            if (!m_pErrorMovie || m_pErrorMovie->IsFinished()) {
                ShowIdlePicture(true);
                m_nPhase = kPlaying;
                SetSpriteImage(GetSpriteById(kCheckId), 1);
            }
            break;
        default: break;
    }
    StepHintButton();
}

void CRotationAround_12::Render() {
    RenderSpriteImages(*this);
    // The top byte of the draw colour is its alpha: 0x80FFFFFF gives 128, and the movies fade with
    // the sprites.
    const uint8_t alpha = static_cast<uint8_t>(DrawColour() >> 24);
    if (m_pSuccessMovie && m_bSuccessShown) {
        m_pSuccessMovie->SetAlpha(alpha);
        m_pSuccessMovie->RenderAt(m_vMoviePos, nullptr);
    }
    // Unlike the success movie, which stays drawn after its end, the error movie is drawn only in
    // its own phase and until it finishes.
    if (m_nPhase == kErrorMovie && m_pErrorMovie && !m_pErrorMovie->IsFinished()) {
        m_pErrorMovie->SetAlpha(alpha);
        m_pErrorMovie->RenderAt(m_vMoviePos, nullptr);
    }
}
