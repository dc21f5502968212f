/*
 * Plays a puzzle in which each item's place is derived from three stored values: its ring
 * ("sequence"), its slot ("angles") and its radius ("min_height"). PlaceItems turns these and the
 * ring's current angle into the item's angle and position, so it runs after a ring turns or an
 * item's values change. Update drives a small state machine: a press leads from idle to dragging
 * and then snapping, or, with a second item picked, to exchanging, and both paths end in idle.
 * CheckIndicators reads the angles PlaceItems has written, so it is called after it, once a snap
 * or an exchange has finished.
 */
#include "minigames/set_j/GatherObjectInCircle.h"

#include <cmath>
#include <utility>
#include <string>
#include <vector>

#include "core/Angles.h"
#include "core/Motion.h"
#include "data/StateRecords.h"
#include "flow/HintButton.h"
#include "game/LocationHost.h"
#include "game/minigames/FieldMiniGame.h"
#include "minigames/shared/DiscTurns.h"
#include "minigames/shared/MiniGameMath.h"
#include "minigames/shared/SharedBodies.h"
#include "minigames/shared/TemplateBodies.h"
#include "minigames/shared/TemplateSetUps.h"
#include "xml/XmlFiles.h"

namespace {
constexpr float kGatherTwoPi = 6.2831855f;
// Radians either side of the wanted angle, about 5.7 degrees.
constexpr float kGatherIndicatorTolerance = 0.1f;

// Rejects NaN, infinities and huge values. The bound also keeps the later casts to int defined,
// since 1.0e7 fits in an int. Callers skip a rejected value and keep what they had.
bool GatherUsable(float value) { return std::isfinite(value) && std::fabs(value) <= 1.0e7f; }
}  // namespace

CGatherObjectInCircle::CGatherObjectInCircle() = default;

CGatherObjectInCircle::~CGatherObjectInCircle() { SetHintButtonState(0); }

bool CGatherObjectInCircle::Init() { return TemplateGameInit(*this); }

bool CGatherObjectInCircle::ApplyDescriptionFields(GameStateRecord& record, bool flag) {
    return ForwardApplyDescriptionFields(*this, record, flag);
}

// Mend (here and at the start): an item's ring is a ring ("mutex" 1 to 99). As written an item
// naming another item, or itself, would stand about a sprite that moves with it, and would drift away
// at every placement.
void CGatherObjectInCircle::PlaceItems() {
    for (TSpriteStates& item : words.Sprites_Desc_States) {
        if (!IsItem(item)) continue;
        const TSpriteStates* ring = FindSpriteByMutex(item.sequence);
        if (!ring || !IsRing(*ring)) continue;
        // With 8 steps on ring 1 the slot step is about 0.785; slot 3 on a ring standing at 0.5
        // gives 3 x 0.785 + 0.5, about 2.86 radians.
        float angle = static_cast<float>(item.angles) * m_fStepAngle + ring->m_fAngle;
        if (!GatherUsable(angle)) continue;
        WrapAngle(angle);
        item.m_fAngle = angle;
        // The item's own radius counts here, not the ring's, because during an exchange it slides
        // between two radii.
        const float radius = Finite(item.min_height);
        item.position = ring->position + engVector{radius * std::cos(angle), radius * std::sin(angle)};
    }
}

// In list order: a ring takes its start angle; an item on its ring its slot, its angle from the
// ring's angle as it stands then (an item before its ring in the list takes the ring's earlier
// angle), its radius and its place.
void CGatherObjectInCircle::PlaceOnStart() {
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (IsRing(sprite)) sprite.m_fAngle = static_cast<float>(sprite.first_angle) * m_fStepAngle;
        if (!IsItem(sprite)) continue;
        const TSpriteStates* ring = FindSpriteByMutex(sprite.sequence);
        if (!ring || !IsRing(*ring)) continue;
        // "angles" means something different per kind of sprite: the current slot for an item, the
        // number of steps for a ring, degrees for an indicator. An exchange changes the item's
        // slot, so the start slot is read from "first_angle", which stays untouched.
        sprite.angles = sprite.first_angle;
        float angle = m_fStepAngle * static_cast<float>(sprite.first_angle) + ring->m_fAngle;
        if (!GatherUsable(angle)) continue;
        WrapAngle(angle);
        sprite.m_fAngle = angle;
        // Taking the radius from the ring again also undoes the radii left by earlier exchanges
        // when Reset calls this.
        sprite.min_height = ring->min_height;
        const float radius = Finite(sprite.min_height);
        sprite.position = ring->position + engVector{radius * std::cos(angle), radius * std::sin(angle)};
    }
}

bool CGatherObjectInCircle::InitFromDescription(const std::string& fileName) {
    const bool read = CTemplateMiniGame::InitFromDescription(fileName);
    // Stays 0 when there is no sprite 1 or its "angles" is 0; every slot then falls on its ring's
    // own angle and no division by zero happens. It must be set before PlaceOnStart, which
    // multiplies by it.
    m_fStepAngle = 0.0f;
    if (const TSpriteStates* first = FindSpriteByMutex(1); first && first->angles != 0)
        m_fStepAngle = kGatherTwoPi / static_cast<float>(first->angles);
    // An exchange swaps "sequence", so the starting ring is kept in "paint" for Reset to restore.
    for (TSpriteStates& item : words.Sprites_Desc_States)
        if (IsItem(item)) item.paint = item.sequence;
    PlaceOnStart();
    StampGate();
    m_bGateOpened = false;
    // Mend: a "step" below 0 reads as 1, as 0 does; as written the released ring would turn away
    // from its step for ever and the game would take no input again.
    const float speed = SpeedOf(words.step);
    m_fSnapSpeed = speed > 0.0f ? speed : 1.0f;
    m_nGameState = kIdle;
    m_pSpriteRotate = m_pHoverSprite = m_pSwapObject1 = m_pSwapObject2 = nullptr;
    return read;
}

void CGatherObjectInCircle::Reset() {
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        SetSpriteImage(&sprite, kImageNormal);
        sprite.position = sprite.m_vStartPosition;
        // Must come before PlaceOnStart, which looks the ring up through "sequence".
        if (IsItem(sprite)) sprite.sequence = sprite.paint;
    }
    PlaceOnStart();
    m_nGameState = kIdle;
    m_pSpriteRotate = m_pHoverSprite = nullptr;
    // By now all rings have their start angles, so this second pass also corrects items that stand
    // before their ring in the list.
    PlaceItems();
}

bool CGatherObjectInCircle::CheckIndicators() {
    bool all = true;
    for (TSpriteStates& indicator : words.Sprites_Desc_States) {
        if (indicator.mutex != kIndicatorMutex) continue;
        // Degrees to radians: 90 becomes about 1.571, so an item between about 1.471 and 1.671
        // passes.
        const float wanted = static_cast<float>(indicator.angles) * 3.1415927f / 180.0f;
        // Entries with an unusable or unknown item are skipped, so an indicator left with none to
        // check counts as met.
        bool met = true;
        for (const engVector& entry : indicator.Points) {
            if (!GatherUsable(entry.x)) continue;
            const TSpriteStates* item = FindSpriteByMutex(static_cast<int>(entry.x));
            if (!item) continue;
            // The angle has leeway but the radius must be equal exactly; "Points" has to give the
            // very radius of the ring.
            if (std::fabs(wanted - item->m_fAngle) > kGatherIndicatorTolerance || item->min_height != entry.y) {
                met = false;
                break;
            }
        }
        SetSpriteImage(&indicator, met ? kImageLit : kImageNormal);
        // The loop goes on after a failure so that the remaining indicators still get the right
        // picture.
        all = all && met;
    }
    return all;
}

void CGatherObjectInCircle::ClearSelection() {
    if (m_pSwapObject1) SetSpriteImage(m_pSwapObject1, kImageNormal);
    if (m_pSwapObject2) SetSpriteImage(m_pSwapObject2, kImageNormal);
    m_pSwapObject1 = m_pSwapObject2 = nullptr;
}

// The first press only stores the item; the second decides between an exchange and dropping both
// choices. Pressing the same item twice therefore unpicks it.
void CGatherObjectInCircle::PressItem(TSpriteStates& item) {
    if (!m_pSwapObject1)
        m_pSwapObject1 = &item;
    else if (!m_pSwapObject2)
        m_pSwapObject2 = &item;
    if (!m_pSwapObject1 || !m_pSwapObject2) return;
    if (m_pSwapObject1 == m_pSwapObject2) {
        ClearSelection();
        return;
    }
    TSpriteStates& first = *m_pSwapObject1;
    TSpriteStates& second = *m_pSwapObject2;
    const engVector gap = first.position - second.position;
    // Some zone, looked for in list order, must hold both items.
    bool inZone = false;
    // The limit belongs to the item picked first, so order matters: with limits of 80 and 50 and a
    // gap of 60, the pair passes only if the item with 80 is picked first. Positions are relative
    // to the field, hence the origin added for the hit tests.
    if (gap.Length() < Finite(first.min_length))
        for (TSpriteStates& zone : words.Sprites_Desc_States)
            if (zone.mutex == kZoneMutex && HitTestSprite(first.position + m_vFieldOrigin, &zone, nullptr) &&
                HitTestSprite(second.position + m_vFieldOrigin, &zone, nullptr)) {
                inZone = true;
                break;
            }
    if (!inZone) {
        ClearSelection();
        return;
    }
    m_nGameState = kExchanging;
    // Both targets are fixed before anything moves, as "min_height" changes on each frame. Radii
    // 100 and 160 give targets 160 and 100.
    first.max_height = second.min_height;
    second.max_height = first.min_height;
}

void CGatherObjectInCircle::StepExchange(float dt) {
    if (!m_pSwapObject1 || !m_pSwapObject2) {
        m_nGameState = kIdle;
        return;
    }
    TSpriteStates& first = *m_pSwapObject1;
    TSpriteStates& second = *m_pSwapObject2;
    KeepDataSoundPlaying(first.user_sound1, "m_pSwapObject1->m_srUserSound1.c_str()");
    KeepDataSoundPlaying(second.user_sound1, "m_pSwapObject2->m_srUserSound1.c_str()");
    // Mend: a "coeff_swap" below 0 reads as 1, as 0 does; as written the radii would move away from
    // each other's for ever and the game would take no input again.
    const float speed = SpeedOf(words.coeff_swap);
    // The exchange speed times dt, which the step multiplies by the frame time again.
    const float rate = TimesFrame(speed > 0.0f ? speed : 1.0f, dt);
    // Both results are stored before the test so that both items move on every frame; calling them
    // inside the condition could skip the second.
    const bool firstMoving = ApproachValueFrame(first.min_height, Finite(first.max_height), rate);
    const bool secondMoving = ApproachValueFrame(second.min_height, Finite(second.max_height), rate);
    if (!firstMoving && !secondMoving) {
        // Ring and slot change hands only when both radii have arrived. Until then PlaceItems
        // keeps each item at its old ring's angle, so it slides straight along the radius while
        // the ring is still.
        std::swap(first.sequence, second.sequence);
        std::swap(first.angles, second.angles);
        SetSpriteImage(&first, kImageNormal);
        SetSpriteImage(&second, kImageNormal);
        m_pSwapObject1 = m_pSwapObject2 = nullptr;
        m_nGameState = kIdle;
        PlaceItems();
        completeFlag = CheckIndicators();
        return;
    }
    PlaceItems();
}

void CGatherObjectInCircle::Update(float dt) {
    // While input is not allowed the states below stand still too, so a running snap or exchange
    // waits.
    if (!LatchedInputAllowed(*this)) {
        StepHintButton();
        return;
    }
    LocationHost& host = GetLocationHost();
    engVector pointer;
    host.PointerPosition(&pointer.x, &pointer.y);
    TSpriteStates* found = FindRotatedSpriteAt(pointer);
    SetCursorFromSprite(found);
    // Only a ring or an item counts as hovered; the sprite found (a zone, an indicator) is the one
    // the next frame's leave step looks at.
    TSpriteStates* hovered = found && (IsRing(*found) || IsItem(*found)) ? found : nullptr;
    // A lit picture is above the hover one, so neither hovering nor leaving puts out an item
    // already picked.
    if (hovered && hovered->m_nImage < kImageHover) SetSpriteImage(hovered, kImageHover);
    if (m_pHoverSprite && m_pHoverSprite != found && m_pHoverSprite->m_nImage < kImageLit)
        SetSpriteImage(m_pHoverSprite, kImageNormal);
    m_pHoverSprite = found;
    switch (m_nGameState) {
        case kIdle:
            if (hovered && host.KeyWentDown(kLeftButton)) {
                SetSpriteImage(hovered, kImageLit);
                KeepDataSoundPlaying(hovered->press_sound, "pSpriteTest->m_srPressSound.c_str()");
                if (IsRing(*hovered)) {
                    m_pSpriteRotate = hovered;
                    m_nGameState = kDragging;
                    // Turning a ring drops a half-made pair, so its first item must be picked
                    // again.
                    ClearSelection();
                } else {
                    PressItem(*hovered);
                }
            }
            break;
        case kDragging: {
            TSpriteStates* ring = m_pSpriteRotate;
            if (!ring) {
                m_nGameState = kIdle;
                break;
            }
            if (pointer != m_vLastMouse) {
                ring->m_fAngle += GetDragAngleDelta(m_vFieldOrigin, ring, pointer, m_vLastMouse);
                const float snapped = SnapAngleToStep(*ring);
                if (snapped >= 0.0f && snapped < 0.05f)
                    KeepDataSoundPlaying(ring->user_sound2, "m_pSpriteRotate->m_srUserSound2.c_str()");
                KeepDataSoundPlaying(ring->user_sound_rotate, "m_pSpriteRotate->m_srRotateSound.c_str()");
                PlaceItems();
            }
            // Handled after the movement above, so the last motion of the drag still counts on the
            // frame of release.
            if (host.KeyWentUp(kLeftButton)) {
                ReleaseDraggedDisc(*ring);
                SetSpriteImage(ring, kImageHover);
                m_nGameState = kSnapping;
                PlaceItems();
            }
            break;
        }
        case kSnapping: {
            TSpriteStates* ring = m_pSpriteRotate;
            // True while the ring is still on its way, which keeps this state for another frame.
            // At speed 2 and a frame of 0.016 seconds it may turn 0.032 radians.
            if (ring && StepTowards(ring->m_fAngle, ring->m_fTargetAngle, m_fSnapSpeed * dt)) {
                PlaceItems();
                break;
            }
            if (ring) KeepDataSoundPlaying(ring->user_sound_rotate, "m_pSpriteRotate->m_srRotateSound.c_str()");
            // The filter lets items through as well as rings, so PlaceItems has to follow and
            // derive the items' angles from their settled rings again.
            SnapDiscsToSteps(words.Sprites_Desc_States,
                             [](const TSpriteStates& sprite) { return sprite.mutex != 0 && sprite.mutex < 1000; });
            PlaceItems();
            m_nGameState = kIdle;
            m_pSpriteRotate = nullptr;
            completeFlag = CheckIndicators();
            break;
        }
        case kExchanging: StepExchange(dt); break;
        default: break;
    }
    // Kept in every state, so the first frame of a drag measures from the pointer's place at the
    // press.
    m_vLastMouse = pointer;
    StepHintButton();
}

void CGatherObjectInCircle::Render() { RenderSpriteImagesScaled(*this, nullptr); }

std::optional<std::string> CGatherObjectInCircle::SaveState() {
    TSerializeEngVectorArray state;
    for (const TSpriteStates& sprite : words.Sprites_Desc_States) {
        // Sprite i fills entries 2i and 2i + 1, with no name or "mutex" stored. A saved text
        // therefore fits only a list in the same order.
        state.eng_vec_array.push_back({sprite.m_fAngle, static_cast<float>(sprite.sequence)});
        state.eng_vec_array.push_back({static_cast<float>(sprite.angles), sprite.min_height});
    }
    return SaveObjectToXmlString(state, "Serialize");
}

bool CGatherObjectInCircle::LoadState(const char* text) {
    TSerializeEngVectorArray state;
    const bool read = text && *text && LoadObjectFromXmlString(state, text);
    if (read) {
        const std::vector<engVector>& v = state.eng_vec_array;
        std::vector<TSpriteStates>& sprites = words.Sprites_Desc_States;
        // A shorter text leaves the remaining sprites as they are, and an odd number of entries
        // restores just angle and ring for the last one.
        for (size_t i = 0; i < sprites.size() && 2 * i < v.size(); ++i) {
            if (GatherUsable(v[2 * i].x)) sprites[i].m_fAngle = v[2 * i].x;
            if (GatherUsable(v[2 * i].y)) sprites[i].sequence = static_cast<int>(v[2 * i].y);
            if (2 * i + 1 >= v.size()) break;
            if (GatherUsable(v[2 * i + 1].x)) sprites[i].angles = static_cast<int>(v[2 * i + 1].x);
            if (GatherUsable(v[2 * i + 1].y)) sprites[i].min_height = v[2 * i + 1].y;
        }
    }
    // Positions are not saved, so they are worked out again from the restored values.
    PlaceItems();
    return read;
}
