#include "minigames/set_f/RotationAround16.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>
#include <vector>

#include "core/Angles.h"
#include "core/MediaServices.h"
#include "core/Motion.h"
#include "core/RotatedSpriteOverlap.h"
#include "data/MiniGameRecords.h"
#include "data/StateRecords.h"
#include "engine/gfx/Sprite.h"
#include "game/minigames/SavedStateText.h"
#include "minigames/shared/MiniGameMath.h"
#include "minigames/shared/TemplateFrame.h"
#include "minigames/shared/TemplateSetUps.h"
#include "xml/XmlFiles.h"

namespace {
constexpr float kRotationAround16Radian = 3.1415927f / 180.0f;
const char* const kRotationAround16StateRoot = "Serialize";

Sprite* RotationAround16Image0(const TSpriteStates& sprite) {
    const std::vector<Sprite*>& images = sprite.m_vImages[TSpriteStates::kStatesList];
    return images.empty() ? nullptr : images[0];
}
}  // namespace

CRotationAround_16::CRotationAround_16() = default;

CRotationAround_16::~CRotationAround_16() {
    m_vGroup.clear();
    DestroyGameMovie(m_pMovie);
}

bool CRotationAround_16::InitFromDescription(const std::string& fileName) {
    const bool read = CTemplateMiniGame::InitFromDescription(fileName);
    CheckWin();
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (sprite.mutex == kRingMutex && sprite.sequence == 0) sprite.sequence = kDefaultSequence;
        sprite.m_fAngle = sprite.m_fTargetAngle = Finite(sprite.rotate) * kRotationAround16Radian;
    }
    StampGate();
    const float radius = Finite(words.arroy_rotation);
    m_fGrabRadius = radius != 0.0f ? radius : kDefaultGrabRadius;
    // "step" 0 means 1. mend: a turn waits until its pieces arrive, and below 0 they would turn or
    // move away from their places for ever; such a step reads as 0 too.
    const float step = SpeedOf(words.step);
    m_fStep = step == 0.0f ? 1.0f : step;
    if (!m_pMovie) m_pMovie = MakeGameMovie(words.fire_anim);
    m_vGroup.clear();
    m_pPressBtn = m_pHoverSprite = nullptr;
    m_nPhase = kPhasePlay;
    return read;
}

bool CRotationAround_16::IsPieceOnPoint(TSpriteStates& piece) {
    const TSpriteStates* targets = GetSpriteById(piece.paint + kTargetSetOffset);
    if (!targets) return false;
    const std::vector<int>& v = targets->vector_int;
    for (size_t i = 0; i + 1 < v.size() && i < kMostListItems; i += 2) {
        const engVector point{static_cast<float>(v[i]), static_cast<float>(v[i + 1])};
        if ((piece.position - point).Length() < kOnPointReach) return true;
    }
    return false;
}

bool CRotationAround_16::CheckWin() {
    bool all = true;
    for (TSpriteStates& piece : words.Sprites_Desc_States) {
        if (!IsPiece(&piece)) continue;
        if (!IsPieceOnPoint(piece)) {
            all = false;
            continue;
        }
        ShowImageIfHas(&piece, kImageHover, 3);
        KeepDataSoundPlaying(piece.user_sound1, "pSprite->m_srUserSound1.c_str()");
    }
    return all;
}

void CRotationAround_16::CollectGroup(TSpriteStates& ring) {
    m_vGroup.clear();
    Sprite* ringImage = ring.m_pMaskSprite ? ring.m_pMaskSprite : RotationAround16Image0(ring);
    for (TSpriteStates& piece : words.Sprites_Desc_States) {
        if (!IsPiece(&piece) || &piece == &ring) continue;
        if (!((piece.position - ring.position).Length() < m_fGrabRadius)) continue;
        if (TestRotatedSpritesOverlap(RotationAround16Image0(piece), piece.position, ringImage, ring.position, 255, false,
                                      piece.m_fAngle, ring.m_fAngle, {}, {}))
            m_vGroup.push_back(&piece);
    }
}

void CRotationAround_16::StartTurn(TSpriteStates& button) {
    m_bAscending = button.brush == 0;
    TSpriteStates* ring = GetSpriteById(button.parent);
    if (!ring) return;
    CollectGroup(*ring);
    // The shared ordering keeps each piece's angle about the centre in "rotate", which is this
    // game's start angle: it is kept aside and the angle goes to "max_height".
    std::vector<float> starts;
    for (TSpriteStates* piece : m_vGroup) starts.push_back(piece->rotate);
    std::vector<TSpriteStates*> ordered = m_vGroup;
    const bool planned = RotateGroupAroundCentre(ring->position, ordered, static_cast<size_t>(std::max(0, ring->sequence)),
                                                 m_bAscending);
    for (size_t i = 0; i < m_vGroup.size(); ++i) {
        if (planned) m_vGroup[i]->max_height = m_vGroup[i]->rotate;
        m_vGroup[i]->rotate = starts[i];
    }
    if (!planned) return;
    m_vGroup = ordered;
    for (TSpriteStates* piece : m_vGroup) {
        piece->m_vStoredPoint = piece->position;
        if (words.blink_mg_objects_particle)
            piece->m_fTargetAngle = piece->m_fAngle + Finite(ring->velocity_angle) * kRotationAround16Radian;
        SetSpriteImage(piece, kImageHover);
    }
    PlaySoundOnce(ring->press_sound, "m_pPressBtn->m_srPressSound.c_str()");
    m_fTurned = 0.0f;
    m_pPressBtn = ring;
    m_nPhase = kPhaseTurning;
    SetSpriteImage(ring, kImagePressed);
}

void CRotationAround_16::EndTurn(TSpriteStates* pointed) {
    for (TSpriteStates* piece : m_vGroup) piece->m_fAngle = piece->m_fTargetAngle;
    SetSpriteImage(m_pPressBtn, pointed == m_pPressBtn ? kImageHover : kImageNormal);
    m_nPhase = CheckWin() ? kPhaseSolved : kPhasePlay;
    m_pPressBtn = nullptr;
}

void CRotationAround_16::StepTurn(TSpriteStates* pointed, float dt) {
    TSpriteStates* ring = m_pPressBtn;
    if (!ring) {
        m_nPhase = kPhasePlay;
        return;
    }
    if (pointed != ring)
        for (TSpriteStates* piece : m_vGroup) SetSpriteImage(piece, kImageNormal);
    PlaySoundOnce(ring->user_sound_rotate, "m_pPressBtn->m_srRotateSound.c_str()");
    if (words.CheckButtonNeed) {
        const float full = ring->sequence > 0 ? kTwoPi / static_cast<float>(ring->sequence) : 0.0f;
        if (m_fTurned >= full) {
            for (TSpriteStates* piece : m_vGroup) piece->position = piece->m_vTargetPosition;
            EndTurn(pointed);
            return;
        }
        m_fTurned = std::min(full, m_fTurned + m_fStep * dt);
        for (TSpriteStates* piece : m_vGroup) {
            const float a = piece->max_height + (m_bAscending ? m_fTurned : -m_fTurned);
            piece->position = ring->position + engVector{std::cos(a), std::sin(a)} * piece->min_length;
        }
        return;
    }
    bool moving = false;
    if (!words.blink_mg_objects_particle) {
        for (TSpriteStates* piece : m_vGroup)
            if (MoveStep(piece->position, piece->m_vTargetPosition, m_fStep, dt, "a piece's move")) moving = true;
    } else {
        for (TSpriteStates* piece : m_vGroup) {
            const float before = piece->m_fAngle;
            const bool turning = ApproachAngle(piece->m_fAngle, piece->m_fTargetAngle, 2.0f * m_fStep);
            piece->position = ::RotatePoint(piece->position, ring->position, before - piece->m_fAngle);
            if (turning) moving = true;
        }
    }
    if (!moving) EndTurn(pointed);
}

void CRotationAround_16::StepButtonHover(TSpriteStates* pointed) {
    if (IsButton(pointed) && pointed->m_nImage < kImagePressed) {
        if (!m_bHoverSoundPlayed) {
            PlaySoundOnce(pointed->user_sound1, "pSprite->m_srUserSound1.c_str()");
            m_bHoverSoundPlayed = true;
        }
        SetSpriteImage(pointed, kImageHover);
        if (TSpriteStates* ring = GetSpriteById(pointed->parent)) SetSpriteImage(ring, kImageHover);
    }
    if (IsButton(m_pHoverSprite) && m_pHoverSprite != pointed && m_pHoverSprite->m_nImage < kImagePressed) {
        SetSpriteImage(m_pHoverSprite, kImageNormal);
        m_bHoverSoundPlayed = false;
        if (TSpriteStates* ring = GetSpriteById(m_pHoverSprite->parent)) SetSpriteImage(ring, kImageNormal);
    }
}

void CRotationAround_16::Update(float dt) {
    dt = std::isfinite(dt) && dt > 0.0f ? dt : 0.0f;
    // A dialog first: under it only the hint button steps, before the gate too; before the gate
    // without a dialog nothing does.
    if (ModalDialogStops()) {
        StepHintButton();
        return;
    }
    if (!InputGateOpen()) return;
    TSpriteStates* pointed = HitTestSprite(PointerNow(), nullptr, nullptr);
    SetCursorFromSprite(pointed);
    StepButtonHover(pointed);
    if (m_pMovie) m_pMovie->Update(dt);
    m_pHoverSprite = pointed;
    switch (m_nPhase) {
        case kPhasePlay:
            if (IsButton(pointed) && ClickedNow()) StartTurn(*pointed);
            break;
        case kPhaseTurning: StepTurn(pointed, dt); break;
        case kPhaseSolved: CompleteOnceWithWinSound(*this); break;
        default: break;
    }
    StepHintButton();
}

void CRotationAround_16::Render() {
    for (const TSpriteStates& sprite : words.Sprites_Desc_States)
        if (!sprite.dialog.empty()) DrawSprite(sprite);
    if (m_pMovie && !m_pMovie->IsFinished())
        m_pMovie->RenderAt({Finite(words.fire_position.x), Finite(words.fire_position.y)}, nullptr);
    for (const TSpriteStates& sprite : words.Sprites_Desc_States)
        if (sprite.dialog.empty()) DrawSprite(sprite);
}

void CRotationAround_16::Reset() {
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        sprite.m_nStateIndex = sprite.first_state;
        SetSpriteImage(&sprite, kImageNormal);
        sprite.position = sprite.m_vTargetPosition = sprite.m_vStoredPoint = sprite.m_vStartPosition;
        sprite.m_fAngle = sprite.m_fTargetAngle = Finite(sprite.rotate) * kRotationAround16Radian;
    }
    CheckWin();
    m_nPhase = kPhasePlay;
    m_vGroup.clear();
    m_pPressBtn = nullptr;
}

std::optional<std::string> CRotationAround_16::SaveState() {
    // The pieces that have left their start places, each at its place before its last turn (a turn
    // under way counts as the last), in list order.
    TSerializeEngVectorArray state;
    for (const TSpriteStates& sprite : words.Sprites_Desc_States)
        if (IsPiece(&sprite) && sprite.position != sprite.m_vStartPosition)
            state.eng_vec_array.push_back(sprite.m_vStoredPoint);
    return SaveObjectToXmlString(state, kRotationAround16StateRoot);
}

bool CRotationAround_16::LoadState(const char* text) {
    TSerializeEngVectorArray state;
    if (!text || !ReadSavedState(state, text)) return false;
    // Item i is read by sprite i, and only into a piece that has already left its start place: a
    // game built afresh from its description keeps the description's layout.
    std::vector<TSpriteStates>& sprites = words.Sprites_Desc_States;
    const size_t count = std::min(sprites.size(), state.eng_vec_array.size());
    for (size_t i = 0; i < count; ++i) {
        TSpriteStates& sprite = sprites[i];
        const engVector& item = state.eng_vec_array[i];
        if (!IsPiece(&sprite) || sprite.position == sprite.m_vStartPosition) continue;
        if (!std::isfinite(item.x) || !std::isfinite(item.y)) continue;
        sprite.position = sprite.m_vTargetPosition = item;
    }
    return true;
}
