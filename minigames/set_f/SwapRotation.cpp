#include "minigames/set_f/SwapRotation.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "core/Angles.h"
#include "core/DebugDraw.h"
#include "core/MediaServices.h"
#include "core/Motion.h"
#include "data/MiniGameRecords.h"
#include "game/LocationHost.h"
#include "game/minigames/FieldMiniGame.h"
#include "gui/TextBox.h"
#include "minigames/shared/SharedBodies.h"

namespace {
constexpr float kSwapRotationRadian = 3.1415927f / 180.0f;
constexpr float kSwapRotationDegrees = 57.2957763671875f;

float SwapRotationTargetAngle(const TSpriteStates& sprite) {
    return static_cast<float>(sprite.need_angle) * kSwapRotationRadian;
}
}  // namespace

CSwapRotation::CSwapRotation() = default;

CSwapRotation::~CSwapRotation() {
    DestroyBackEmitter();
    StopCorrectSound();
}

void CSwapRotation::StopCorrectSound() {
    if (!m_CorrectSoundChannel) return;
    if (ISoundService* sounds = GetMediaServices().sound) sounds->Stop(m_CorrectSoundChannel.get());
    m_CorrectSoundChannel = SoundChannelHandle();
}

void CSwapRotation::DestroyBackEmitter() {
    IParticleService* particles = GetMediaServices().particles;
    if (particles && m_hBackEmitter >= 0) particles->DestroyEmitter(m_hBackEmitter);
    m_hBackEmitter = -1;
}

bool CSwapRotation::InitFromDescription(const std::string& fileName) {
    const bool read = CTemplateMiniGame::InitFromDescription(fileName);
    Reset();
    MakeMessageBox(m_pTextBox);
    StampGate();
    return read;
}

std::optional<std::string> CSwapRotation::SaveState() { return SaveEmptyIntState(); }

bool CSwapRotation::IsHome(const TSpriteStates& sprite) {
    return sprite.position == sprite.need_position && sprite.m_fAngle == SwapRotationTargetAngle(sprite);
}

void CSwapRotation::Reset() {
    DestroyBackEmitter();
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        sprite.position = sprite.m_vStartPosition;
        sprite.paint = sprite.first_state;
        sprite.m_fAngle = static_cast<float>(sprite.first_angle) * kSwapRotationRadian;
        ShowImageIfHas(&sprite, kImageNormal, 2);
        if (!sprite.dialog.empty()) sprite.active_factor = false;
    }
    m_iSelected = 0;
    m_pFirst = m_pSecond = m_pLinkedFirst = m_pLinkedSecond = nullptr;
    m_nPhase = kPhasePlay;
    StopCorrectSound();
    m_srMessage.clear();
    UpdateMessages();
}

TSpriteStates* CSwapRotation::FindSpriteUnderPointer(const engVector& pointer) {
    const engVector local = pointer - m_vFieldOrigin;
    std::vector<TSpriteStates>& sprites = words.Sprites_Desc_States;
    for (auto it = sprites.rbegin(); it != sprites.rend(); ++it)
        if (HitTestRotatedSprite(local, &*it)) return &*it;
    return nullptr;
}

void CSwapRotation::SwapPieces(TSpriteStates* a, TSpriteStates* b) {
    if (!a || !b) return;
    if (a->sequence == b->sequence) {
        PlaySoundOnce(a->user_sound_place, "first->m_srPlaceSound.c_str()");
        std::swap(a->position, b->position);
        std::swap(a->m_fAngle, b->m_fAngle);
    }
    if ((IsHome(*a) || IsHome(*b)) && !words.user_sound1.empty())
        if (ISoundService* sounds = GetMediaServices().sound)
            if (!m_CorrectSoundChannel || !sounds->IsPlaying(m_CorrectSoundChannel.get()))
                m_CorrectSoundChannel = sounds->Play(words.user_sound1, false, "m_Description.m_srUserSound1.c_str()");
    std::swap(a->paint, b->paint);
    ShowImageIfHas(a, kImageNormal, 2);
    ShowImageIfHas(b, kImageNormal, 2);
}

bool CSwapRotation::IsGroupDone(const TSpriteStates* piece) {
    if (!piece) return false;
    for (const TSpriteStates& sprite : words.Sprites_Desc_States)
        if (sprite.sequence == piece->sequence && !IsHome(sprite)) return false;
    return true;
}

engVector CSwapRotation::FindPlaceOfPaint(int paint, float angle) {
    if (std::fabs(angle - kTwoPi) < 0.2f) angle = 0.0f;
    for (const TSpriteStates& sprite : words.Sprites_Desc_States)
        if (sprite.paint == paint && sprite.m_fAngle == angle) return sprite.position;
    return {};
}

void CSwapRotation::UpdateMessages() {
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (sprite.dialog.empty() || sprite.active_factor) continue;
        bool complete = true;
        for (size_t i = 0; i < sprite.vector_int.size() && i < kMostListItems && complete; ++i) {
            const TSpriteStates* member = GetSpriteById(sprite.vector_int[i]);
            complete = member && IsHome(*member);
        }
        if (!complete) continue;
        sprite.active_factor = true;
        m_srMessage = sprite.dialog;
        return;
    }
}

bool CSwapRotation::AllPlaced() {
    std::vector<TSpriteStates>& sprites = words.Sprites_Desc_States;
    if (!words.blink_mg_objects_particle) {
        bool all = true;
        for (TSpriteStates& sprite : sprites) {
            if (IsHome(sprite)) {
                ShowImageIfHas(&sprite, kImagePlaced, 5);
            } else {
                ShowImageIfHas(&sprite, kImageNormal, 2);
                all = false;
            }
        }
        return all;
    }
    const long needed = std::max(0L, static_cast<long>(Finite(words.divide_min_lim)));
    const float step = std::fabs(Finite(words.arroy_rotation));
    bool answer = true;
    int group = 1;
    std::map<float, TSpriteStates*> entries;
    for (TSpriteStates& sprite : sprites) {
        if (sprite.mutex != 1 || sprite.sequence != group) continue;
        entries.emplace(sprite.m_fAngle * kSwapRotationDegrees, &sprite);
        if (static_cast<long>(entries.size()) < needed) continue;
        bool passes = true;
        float previous = 0.0f;
        bool first = true;
        for (const auto& [angle, pointer] : entries) {
            float value = static_cast<float>(pointer->need_angle);
            if (!first) {
                if (value == 0.0f && !(value > previous)) value = 360.0f;
                if (std::fabs(value - previous) != step) passes = false;
            }
            previous = value == 360.0f ? 0.0f : value;
            first = false;
        }
        for (TSpriteStates& other : sprites) {
            if (!passes && other.paint == group) ShowImageIfHas(&other, kImageNormal, 2);
            if (passes && other.sequence == group) ShowImageIfHas(&other, kImagePlaced, 5);
            if (passes && other.paint == group) ShowImageIfHas(&other, kImageSelected, 4);
        }
        if (!passes) answer = false;
        entries.clear();
        ++group;
    }
    return answer;
}

void CSwapRotation::StepHoverPlain(TSpriteStates* pointed) {
    if (m_pHoverSprite && m_pHoverSprite != pointed && m_pHoverSprite->m_nImage < kImageSelected)
        SetSpriteImage(m_pHoverSprite, kImageNormal);
    if (pointed && pointed->mutex != 0 && pointed->m_nImage < kImageHover) SetSpriteImage(pointed, kImageHover);
    m_pHoverSprite = pointed;
}

void CSwapRotation::StepPartner(TSpriteStates* pointed, bool held, bool pressed) {
    if (AllPlaced()) m_nPhase = kPhaseSolved;
    if (m_pHoverSprite && m_pHoverSprite != pointed && m_pHoverSprite->m_nImage < kImageSelected) {
        if (TSpriteStates* partner = GetSpriteById(m_pHoverSprite->parent)) SetSpriteImage(partner, kImageNormal);
        if (pointed)
            if (TSpriteStates* partner = GetSpriteById(pointed->parent)) SetSpriteImage(partner, kImageNormal);
        SetSpriteImage(m_pHoverSprite, kImageNormal);
    }
    if (pointed && pointed->mutex != 0 && pointed->m_nImage < kImageHover) {
        SetSpriteImage(pointed, kImageHover);
        if (TSpriteStates* partner = GetSpriteById(pointed->parent)) SetSpriteImage(partner, kImageHover);
    }
    m_pHoverSprite = pointed;
    if (pressed) m_bClickDone = false;
    if (!pointed || !held || m_bClickDone) return;
    PlayDataSound(pointed->press_sound, "pSpriteTest->m_srPressSound.c_str()");
    if (TSpriteStates* partner = GetSpriteById(pointed->parent)) SwapPieces(pointed, partner);
    m_bClickDone = true;
}

void CSwapRotation::StepSelect(TSpriteStates* pointed, bool held, bool pressed) {
    StepHoverPlain(pointed);
    if (pressed) m_bClickDone = false;
    if (pointed && pointed->mutex != 0 && held && !m_bClickDone) {
        PlayDataSound(pointed->press_sound, "pSpriteTest->m_srPressSound.c_str()");
        if (pointed->m_nImage == kImageSelected) {
            SetSpriteImage(pointed, kImageNormal);
            --m_iSelected;
            if (m_pFirst == pointed) m_pFirst = m_pSecond, m_pSecond = nullptr;
            else if (m_pSecond == pointed) m_pSecond = nullptr;
        } else {
            SetSpriteImage(pointed, kImageSelected);
            ++m_iSelected;
            (m_iSelected == 1 ? m_pFirst : m_pSecond) = pointed;
        }
        m_bClickDone = true;
    }
    if (m_iSelected < 2) return;
    if (words.CheckButtonNeed && m_pFirst && m_pSecond && m_pFirst->brush != 0 && m_pSecond->brush != 0) {
        m_pLinkedFirst = GetSpriteById(m_pFirst->brush);
        m_pLinkedSecond = GetSpriteById(m_pSecond->brush);
        SwapPieces(m_pLinkedFirst, m_pLinkedSecond);
    }
    SwapPieces(m_pFirst, m_pSecond);
    if (!words.words.empty()) {
        m_nPhase = kPhaseTurning;
        for (TSpriteStates& sprite : words.Sprites_Desc_States) {
            const bool turns = std::find(words.ints.begin(), words.ints.end(), sprite.paint) != words.ints.end();
            if (turns) {
                sprite.m_fTargetAngle = static_cast<float>(sprite.need_delta_first_angle) * kSwapRotationRadian + sprite.m_fAngle;
                sprite.m_vTargetPosition = FindPlaceOfPaint(sprite.paint, sprite.m_fTargetAngle);
            } else {
                sprite.m_fTargetAngle = sprite.m_fAngle;
                sprite.m_vTargetPosition = sprite.position;
            }
        }
    }
    for (TSpriteStates* piece : {m_pFirst, m_pSecond, m_pLinkedFirst, m_pLinkedSecond})
        if (IsGroupDone(piece)) {
            PlaySoundOnce(words.sound_win, "m_Description.m_srSoundWin.c_str()");
            break;
        }
    m_iSelected = 0;
    m_pFirst = m_pSecond = nullptr;
    UpdateMessages();
    if (AllPlaced()) m_nPhase = kPhaseSolved;
}

void CSwapRotation::StepTurning(float dt) {
    bool moving = false;
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (MoveStep(sprite.position, sprite.m_vTargetPosition, words.max_time_limit, dt, "a piece's move")) moving = true;
        // mend (rule D): the next move waits until nothing moves or turns, which a speed of 0 never
        // brings and one below 0 drives away from for ever; such a move or turn lands at once.
        const float turnSpeed = SpeedOf(words.min_time_limit);
        if (turnSpeed == 0.0f ? !GlideTowards(sprite.m_fAngle, sprite.m_fTargetAngle, 0.0f, dt, "a piece's turn")
                              : ApproachAngle(sprite.m_fAngle, sprite.m_fTargetAngle, turnSpeed))
            moving = true;
    }
    if (moving) return;
    for (TSpriteStates& sprite : words.Sprites_Desc_States) WrapAngle(sprite.m_fAngle);
    m_nPhase = AllPlaced() ? kPhaseSolved : kPhasePlay;
}

void CSwapRotation::Update(float dt) {
    if (ModalDialogStops()) return;
    dt = std::isfinite(dt) && dt > 0.0f ? dt : 0.0f;
    IParticleService* particles = GetMediaServices().particles;
    if (particles && m_hBackEmitter < 0 && !words.back_fx.empty()) {
        m_hBackEmitter = particles->CreateEmitter(words.back_fx);
        if (m_hBackEmitter >= 0) {
            particles->StartEmitter(m_hBackEmitter);
            particles->SetEmitterPosition(m_hBackEmitter, Finite(words.back_fx_pos.x), Finite(words.back_fx_pos.y), true);
        }
    }
    if (particles && m_hBackEmitter >= 0) particles->UpdateEmitter(m_hBackEmitter, dt);
    if (!InputAllowed()) return;
    LocationHost& host = GetLocationHost();
    const bool held = host.KeyHeld(CFieldMiniGame::kLeftButton);
    const bool pressed = host.KeyWentDown(CFieldMiniGame::kLeftButton);
    TSpriteStates* pointed = FindSpriteUnderPointer(PointerNow());
    SetCursorFromSprite(pointed);
    switch (m_nPhase) {
        case kPhasePlay:
            m_nPhase = words.type_no_demo ? kPhasePartner : kPhaseSelect;
            if (AllPlaced()) m_nPhase = kPhaseSolved;
            break;
        case kPhasePartner: StepPartner(pointed, held, pressed); break;
        case kPhaseSelect: StepSelect(pointed, held, pressed); break;
        case kPhaseTurning: StepTurning(dt); break;
        case kPhaseSolved: completeFlag = true; break;
        default: break;
    }
    StepHintButton();
}

void CSwapRotation::Render() {
    IParticleService* particles = GetMediaServices().particles;
    if (particles && m_hBackEmitter >= 0 && particles->IsWorking(m_hBackEmitter)) particles->RenderEmitter(m_hBackEmitter);
    const bool clipped = words.back_fx_pos.x != 0.0f && words.back_fx_up_pos.x != 0.0f;
    if (clipped) SetClipRect(words.back_fx_pos, words.back_fx_up_pos);
    for (const TSpriteStates& sprite : words.Sprites_Desc_States)
        if (sprite.visible) DrawSprite(sprite);
    if (clipped) ResetClipping();
    DrawMessageBox(m_pTextBox.get(), m_srMessage);
}
