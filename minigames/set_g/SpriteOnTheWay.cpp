#include "minigames/set_g/SpriteOnTheWay.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "core/DebugDraw.h"
#include "core/MediaServices.h"
#include "engine/gfx/Sprite.h"
#include "flow/HintButton.h"
#include "game/minigames/FieldMiniGame.h"
#include "minigames/shared/MiniGameMath.h"
#include "minigames/shared/SharedBodies.h"
#include "minigames/shared/TemplateFrame.h"
#include "minigames/shared/TemplateSetUps.h"

CSpriteOnTheWay::CSpriteOnTheWay() = default;

CSpriteOnTheWay::~CSpriteOnTheWay() {
    SetHintButtonState(0);
    DestroyWinEmitter();
}

bool CSpriteOnTheWay::Init() { return TemplateGameInit(*this); }

bool CSpriteOnTheWay::ApplyDescriptionFields(GameStateRecord& record, bool flag) {
    return ForwardApplyDescriptionFields(*this, record, flag);
}

void CSpriteOnTheWay::DestroyWinEmitter() {
    if (m_nParticle < 0) return;
    if (IParticleService* particles = GetMediaServices().particles) particles->DestroyEmitter(m_nParticle);
    m_nParticle = -1;
}

bool CSpriteOnTheWay::InitFromDescription(const std::string& fileName) {
    const bool read = CTemplateMiniGame::InitFromDescription(fileName);
    m_pTrack = GetSpriteById(kTrackId);
    m_pHoverSprite = m_pDragSprite = nullptr;
    slotFreeAtStart.clear();
    for (const TSpriteStates& sprite : words.Sprites_Desc_States) slotFreeAtStart.push_back(sprite.accept_good_state);
    if (!m_pTrack) NoteBadData("no track (sprite 11): no piece moves");
    StampGate();
    CheckGoal();
    return read;
}

void CSpriteOnTheWay::Reset() {
    std::vector<TSpriteStates>& sprites = words.Sprites_Desc_States;
    for (size_t i = 0; i < sprites.size(); ++i) {
        TSpriteStates& sprite = sprites[i];
        sprite.position = sprite.m_vStartPosition;
        if (sprite.m_vImages[TSpriteStates::kStatesList].size() > 1) SetSpriteImage(&sprite, kImageNormal);
        // The slots take their free flags from the description again: a reset that left them taken
        // would leave no free slot to play into.
        if (sprite.mutex == kSlotMutex && i < slotFreeAtStart.size()) sprite.accept_good_state = slotFreeAtStart[i];
    }
    // A running win effect runs on through the reset; the game's end destroys it.
    CheckGoal();
    m_nPhase = kIdle;
    m_pDragSprite = nullptr;
}

bool CSpriteOnTheWay::IsNear(const engVector& a, const engVector& b) const {
    return IsNearPerAxis(a, b, words.divide_max_lim);
}

// The track and slot tests take the piece where it is drawn, at the field origin plus its place (the
// reading the game leaves open for a field of an origin: the hit test places the track and the slots
// there too).
bool CSpriteOnTheWay::OnTrack(const engVector& point) {
    return m_pTrack && HitTestSprite(point + m_vFieldOrigin, m_pTrack, nullptr) != nullptr;
}

TSpriteStates* CSpriteOnTheWay::FindSlotUnder(TSpriteStates* piece) {
    if (!piece) piece = m_pDragSprite;
    if (!piece) return nullptr;
    const engVector at = piece->position + m_vFieldOrigin;
    for (TSpriteStates& slot : words.Sprites_Desc_States)
        if (slot.mutex == kSlotMutex && HitTestSprite(at, &slot, nullptr)) return &slot;
    return nullptr;
}

bool CSpriteOnTheWay::CheckGoal() {
    bool all = true;
    if (words.type_no_demo) {
        for (TSpriteStates& piece : words.Sprites_Desc_States) {
            if (piece.mutex != kPieceMutex) continue;
            const TSpriteStates* slot = FindSlotUnder(&piece);
            if (!slot || slot->paint != piece.paint) return false;
        }
        return true;
    }
    const TSpriteStates* line = GetSpriteById(kLineId);
    for (TSpriteStates& piece : words.Sprites_Desc_States) {
        if (piece.mutex != kPieceMutex) continue;
        bool right = false;
        if (line) {
            right = piece.need_position.y == 0.0f ? piece.position.y > line->position.y
                                                   : piece.position.y < line->position.y;
        }
        const size_t images = piece.m_vImages[TSpriteStates::kStatesList].size();
        if (right && images >= 5) SetSpriteImage(&piece, kImageRightSide);
        if (!right && images >= 2) SetSpriteImage(&piece, kImageNormal);
        all = all && right;
    }
    return all;
}

// ---- the frame ----

void CSpriteOnTheWay::Update(float dt) {
    // Under a dialog and in the first 700 ms the update does nothing at all.
    if (!InputAllowed()) return;
    const TemplatePointer pointer = ReadTemplatePointer();
    TSpriteStates* picked = FindVisibleSpriteAt(pointer.at);
    SetCursorFromSprite(picked);
    StepHover(picked);
    if (m_nPhase == kIdle && pointer.held && picked && picked->mutex == kPieceMutex && !m_pDragSprite) {
        m_pDragSprite = picked;
        SetSpriteImage(picked, kImageDragged);
        // A piece picked off no slot frees none.
        if (TSpriteStates* slot = FindSlotUnder(picked)) slot->accept_good_state = true;
        m_bLeftSlots = false;
        m_nPhase = kDragging;
    } else if (m_nPhase == kDragging && pointer.held && m_pDragSprite) {
        // mend: the piece follows the pointer where the piece is drawn, at the field origin plus its
        // place; as written (the pointer against the place alone) it would trail the pointer by one
        // origin in a field of an origin, and snap into slots away from it.
        StepDrag(pointer.at - m_vFieldOrigin, dt);
    } else if (m_nPhase == kDragging && !pointer.held && !m_pDragSprite) {
        m_nPhase = CheckGoal() ? kSolved : kIdle;
    }
    if (m_nPhase == kSolved) StepWin(dt);
    StepHintButton();
}

void CSpriteOnTheWay::StepHover(TSpriteStates* hovered) {
    if (hovered && hovered->m_nImage < kImageHover) SetSpriteImage(hovered, kImageHover);
    if (m_pHoverSprite && m_pHoverSprite != hovered && m_pHoverSprite->m_nImage < kImageDragged)
        SetSpriteImage(m_pHoverSprite, kImageNormal);
    m_pHoverSprite = hovered;
}

void CSpriteOnTheWay::StepDrag(const engVector& pointer, float dt) {
    TSpriteStates& piece = *m_pDragSprite;
    const engVector q = piece.position;
    if (IsNear(q, pointer)) return;
    const engVector d = Vector2Normalize(q - pointer);
    // A speed below 0 drives the piece away from the pointer.
    const float s = Finite(words.divide_min_lim) * (dt > 0.0f ? dt : 0.0f);
    const float near = words.divide_max_lim;
    const engVector direct = q - d * s;
    const engVector across{q.x - kSlideFactor * d.x * s, q.y};
    const engVector upDown{q.x, q.y - kSlideFactor * d.y * s};
    if (OnTrack(direct)) piece.position = direct;
    else if (OnTrack(across) && std::fabs(pointer.x - across.x) >= near) piece.position = across;
    else if (OnTrack(upDown) && std::fabs(pointer.y - upDown.y) >= near) piece.position = upDown;
    else return;
    TSpriteStates* slot = FindSlotUnder(&piece);
    if (!slot) {
        m_bLeftSlots = true;
    } else if (!slot->accept_good_state) {
        piece.position = q;
    } else if (m_bLeftSlots) {
        m_bLeftSlots = false;
        slot->accept_good_state = false;
        piece.position = slot->position;
        SetSpriteImage(&piece, kImageNormal);
        m_pDragSprite = nullptr;
    }
}

void CSpriteOnTheWay::StepWin(float dt) {
    IParticleService* particles = GetMediaServices().particles;
    if (particles && m_nParticle < 0 && !words.fire_anim.empty()) {
        m_nParticle = particles->CreateEmitter(words.fire_anim);
        if (m_nParticle >= 0) {
            particles->StartEmitter(m_nParticle);
            particles->SetEmitterPosition(m_nParticle, words.fire_position.x, words.fire_position.y, true);
        }
    }
    if (particles && m_nParticle >= 0) particles->UpdateEmitter(m_nParticle, dt);
    KeepDataSoundPlaying(words.sound_win, "m_Description.m_srSoundWin.c_str()");
    if (m_nParticle < 0 || !particles || !particles->IsWorking(m_nParticle)) completeFlag = true;
}

// ---- drawing ----

void CSpriteOnTheWay::DrawPiece(const TSpriteStates& sprite) const {
    const std::vector<Sprite*>& images = sprite.m_vImages[TSpriteStates::kStatesList];
    if (!sprite.visible || images.empty() || !images[0]) return;
    const uint32_t colour = DrawColour();
    const engVector at = m_vFieldOrigin + sprite.position;
    RenderSprite(images[0], at.x, at.y, sprite.m_fAngle, 1.0f, 1.0f, &colour);
}

void CSpriteOnTheWay::Render() {
    std::vector<const TSpriteStates*> pieces;
    for (const TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (words.type_no_demo && sprite.mutex == kPieceMutex) {
            pieces.push_back(&sprite);
            continue;
        }
        if (&sprite != m_pDragSprite) DrawPiece(sprite);
    }
    if (words.type_no_demo) {
        // Lower pieces over higher ones; pieces of one integer y in list order.
        std::stable_sort(pieces.begin(), pieces.end(), [](const TSpriteStates* a, const TSpriteStates* b) {
            return std::floor(Finite(a->position.y)) < std::floor(Finite(b->position.y));
        });
        for (const TSpriteStates* piece : pieces) DrawPiece(*piece);
    } else if (m_pDragSprite) {
        DrawPiece(*m_pDragSprite);
    }
    if (IParticleService* particles = GetMediaServices().particles)
        if (m_nParticle >= 0 && particles->IsWorking(m_nParticle)) particles->RenderEmitter(m_nParticle);
}
