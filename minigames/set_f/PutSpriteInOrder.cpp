#include "minigames/set_f/PutSpriteInOrder.h"

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdint>

#include "core/DebugDraw.h"
#include "core/MediaServices.h"
#include "engine/gfx/Sprite.h"
#include "flow/TextUtils.h"
#include "game/minigames/FieldMiniGame.h"
#include "minigames/shared/TemplateBodies.h"

namespace {
constexpr long kPutSpriteInOrderDigitsAt = 100, kPutSpriteInOrderNineAt = 109, kPutSpriteInOrderLengthAt = 200;
}  // namespace

CPutSpriteInOrder::CPutSpriteInOrder() { m_nPhase = kPhaseWaiting; }

CPutSpriteInOrder::~CPutSpriteInOrder() {
    if (IParticleService* particles = GetMediaServices().particles)
        if (m_nAmbientEmitter >= 0) particles->DestroyEmitter(m_nAmbientEmitter);
}

bool CPutSpriteInOrder::InitFromDescription(const std::string& fileName) {
    const bool read = CTemplateMiniGame::InitFromDescription(fileName);
    m_pHoverSprite = nullptr;
    m_aQueue.fill(nullptr);
    m_nQueueLast = -1;
    // A panel's "parent" is the base id of its display sprites, not a sprite its place is relative to.
    for (TSpriteStates& sprite : words.Sprites_Desc_States)
        if (sprite.mutex == kPanelMutex) sprite.parentIndex = -1;
    FindDialogOnce(m_pCodeDialog, words.spec_obj_matrix, CallListenerReset);
    IParticleService* particles = GetMediaServices().particles;
    if (particles && m_nAmbientEmitter < 0 && !words.fire_anim.empty()) {
        m_nAmbientEmitter = particles->CreateEmitter(words.fire_anim);
        if (m_nAmbientEmitter >= 0) {
            particles->StartEmitter(m_nAmbientEmitter);
            particles->SetEmitterPosition(m_nAmbientEmitter, Finite(words.fire_position.x), Finite(words.fire_position.y), true);
        }
    }
    m_pSlotSprite = FindSpriteByMutex(kSlotMutex);
    m_nFirstId = words.max_count;
    StampGate();
    FindPieceAtSlot();
    return read;
}

void CPutSpriteInOrder::Reset() {
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        sprite.position = sprite.m_vStartPosition;
        if (sprite.mutex == kPieceMutex) {
            sprite.visible = true;
            sprite.accept_good_state = false;
            ShowImageIfHas(&sprite, kImageNormal, 2);
        } else if (sprite.mutex == kPanelMutex) {
            sprite.need_states.clear();
            ShowImageIfHas(&sprite, kImageNormal, 2);
        } else if (sprite.mutex > kDecorationMutex) {
            ShowImageIfHas(&sprite, kImageNormal, 2);
        }
    }
    draggedObject = nullptr;
    m_nQueueLast = -1;
    FindPieceAtSlot();
    m_nPhase = kPhaseWaiting;
}

void CPutSpriteInOrder::FindPieceAtSlot() {
    m_pActiveSprite = nullptr;
    if (!m_pSlotSprite) return;
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (sprite.mutex != kPieceMutex || !sprite.visible) continue;
        if ((sprite.position - m_pSlotSprite->position).Length() < kSlotReach) {
            m_pActiveSprite = &sprite;
            SetSpriteImage(&sprite, kImagePressed);
            return;
        }
    }
}

int CPutSpriteInOrder::CollectQueue(long first, int count) {
    // The queue holds ten places: a larger count moves ten.
    const int places = std::clamp(count, 0, static_cast<int>(kQueueSize));
    int found = 0;
    for (int i = 0; i < places; ++i) {
        const long id = first + i;
        TSpriteStates* sprite = id >= INT_MIN && id <= INT_MAX ? GetSpriteById(static_cast<int>(id)) : nullptr;
        if (!sprite) break;
        sprite->need_position2 = {0, 0};
        m_aQueue[static_cast<size_t>(i)] = sprite;
        ++found;
    }
    return found - 1;
}

void CPutSpriteInOrder::MoveQueue() {
    // The queue starts at the lowest id of an unused piece, at "max_count" at the most.
    int first = m_nFirstId;
    for (const TSpriteStates& sprite : words.Sprites_Desc_States)
        if (sprite.mutex == kPieceMutex && !sprite.accept_good_state) first = std::min(first, sprite.id);
    m_nQueueLast = CollectQueue(first, static_cast<int>(Finite(words.step)));
    for (int k = m_nQueueLast; k >= 1; --k) {
        TSpriteStates* entry = m_aQueue[static_cast<size_t>(k)];
        entry->need_position2 = k == 1 ? (m_pSlotSprite ? m_pSlotSprite->position : entry->position)
                                       : m_aQueue[static_cast<size_t>(k - 1)]->position;
    }
}

bool CPutSpriteInOrder::IsCodeEntered() const {
    for (const TSpriteStates& sprite : words.Sprites_Desc_States)
        if (sprite.mutex == kPanelMutex && sprite.need_states != sprite.neighbors) return false;
    return true;
}

TSpriteStates* CPutSpriteInOrder::DisplaySprite(const TSpriteStates& panel, long offset) {
    const long id = static_cast<long>(panel.parent) + offset;
    return id >= INT_MIN && id <= INT_MAX ? GetSpriteById(static_cast<int>(id)) : nullptr;
}

void CPutSpriteInOrder::ShowEnteredCode(TSpriteStates& panel) {
    const std::string code = panel.need_states;
    for (size_t i = 0; i < code.size(); ++i) {
        if (TSpriteStates* length = DisplaySprite(panel, kPutSpriteInOrderLengthAt))
            SetSpriteImage(length, static_cast<int>(code.size()) + 1);
        if (words.type_no_demo) {
            const bool surplus = i >= panel.neighbors.size();
            if (!surplus && code[i] != panel.neighbors[i]) {
                ShowFoundDialogOrReset(m_pCodeDialog);
                return;
            }
            if (surplus) {
                ShowFoundDialogOrReset(m_pCodeDialog);
                if (!m_pCodeDialog) return;
            }
        }
        const int digit = code[i] - '0';
        if (digit == 9) {
            if (TSpriteStates* nine = DisplaySprite(panel, kPutSpriteInOrderNineAt)) {
                nine->visible = true;
                SetSpriteImage(nine, kImageHover);
            }
        } else if (digit == 0) {
            return;
        } else if (TSpriteStates* shown = DisplaySprite(panel, kPutSpriteInOrderDigitsAt + static_cast<long>(i))) {
            SetSpriteImage(shown, digit + 1);
        }
    }
}

void CPutSpriteInOrder::PutInto(TSpriteStates& panel) {
    TSpriteStates& piece = *m_pActiveSprite;
    piece.visible = false;
    MoveQueue();
    piece.accept_good_state = true;
    panel.need_states += IntToString(piece.paint);
    m_nPhase = kPhaseMoving;
    ShowEnteredCode(panel);
    PlaySoundOnce(piece.user_sound1, "m_pActiveSprite->m_srUserSound1.c_str()");
}

// mend (rule D): the next piece waits until the queue has stopped, which a "step" of 0 never brings
// and one below 0 drives away from for ever; such a queue lands at once.
bool CPutSpriteInOrder::StepQueue(float dt) {
    bool moving = false;
    for (int k = m_nQueueLast; k >= 1; --k) {
        TSpriteStates* entry = m_aQueue[static_cast<size_t>(k)];
        if (entry && MoveStep(entry->position, entry->need_position2, words.step, dt, "the queue")) moving = true;
    }
    return moving;
}

void CPutSpriteInOrder::Update(float dt) {
    if (ModalDialogStops()) return;
    if (IParticleService* particles = GetMediaServices().particles)
        if (m_nAmbientEmitter >= 0) particles->UpdateEmitter(m_nAmbientEmitter, dt);
    if (!InputGateOpen()) return;
    const bool click = ClickedNow();
    TSpriteStates* hit = FindVisibleSpriteAt(PointerNow());
    const bool panel = hit && hit->mutex == kPanelMutex;
    if (panel) {
        if (hit->m_nImage < kImageHover) SetSpriteImage(hit, kImageHover);
        SetCursorFromSprite(hit);
    }
    if (m_pHoverSprite && m_pHoverSprite != hit && m_pHoverSprite->mutex == kPanelMutex &&
        m_pHoverSprite->m_nImage < kImagePressed)
        SetSpriteImage(m_pHoverSprite, kImageNormal);
    m_pHoverSprite = hit;
    if (m_nPhase == kPhaseWaiting) {
        if (IsCodeEntered()) m_nPhase = kPhaseSolved;
        else if (click && panel && m_pActiveSprite) PutInto(*hit);
    } else if (m_nPhase == kPhaseMoving && !StepQueue(dt)) {
        m_nPhase = kPhaseWaiting;
        FindPieceAtSlot();
    }
    if (m_nPhase == kPhaseSolved) completeFlag = true;
    StepHintButton();
}

void CPutSpriteInOrder::Render() {
    const engVector window = m_vFieldOrigin + words.gun_delta_pos;
    const engVector size = words.gun_delta_pos_kernel;
    for (const TSpriteStates& sprite : words.Sprites_Desc_States) {
        const std::vector<Sprite*>& images = sprite.m_vImages[TSpriteStates::kStatesList];
        if (images.empty()) continue;
        if (sprite.visible && sprite.mutex > kDecorationMutex) DrawSprite(sprite);
        const bool piece = sprite.mutex == kPieceMutex;
        if (piece && !sprite.visible) continue;
        if (piece)
            SetClipRectXYWH(static_cast<int>(Finite(window.x)), static_cast<int>(Finite(window.y)),
                            static_cast<int>(Finite(size.x)), static_cast<int>(Finite(size.y)));
        if (sprite.visible) DrawSprite(sprite);
        ResetClipping();
    }
    IParticleService* particles = GetMediaServices().particles;
    if (particles && m_nAmbientEmitter >= 0 && particles->IsWorking(m_nAmbientEmitter)) particles->RenderEmitter(m_nAmbientEmitter);
}
