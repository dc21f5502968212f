/*
 * Runs a puzzle in which items pass between slots that turn with a rotor and places that stay put.
 * Set-up builds two slot lists holding pointers into words.Sprites_Desc_States, so they are valid
 * only while that list keeps its elements in place. Update reads the pointer and steps one state a
 * frame: a press leads to dragging and then snapping, or to an exchange, and both go back to
 * waiting unless the exchange solves the game. The rotor's items are then placed from its angle,
 * so positions and angles must be restored before items are matched to slots.
 */
#include "minigames/set_h/RotationAround8.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "core/Angles.h"
#include "core/DebugDraw.h"
#include "core/MediaServices.h"
#include "core/Motion.h"
#include "core/PlaneGeometry.h"
#include "engine/gfx/Sprite.h"
#include "flow/HintButton.h"
#include "game/minigames/TemplateMiniGame.h"
#include "minigames/shared/MiniGameMath.h"
#include "minigames/shared/SharedBodies.h"
#include "minigames/shared/TemplateBodies.h"
#include "minigames/shared/TemplateFrame.h"
#include "minigames/shared/TemplateSavers.h"
#include "minigames/shared/TemplateSetUps.h"

namespace {

constexpr float kRotationAround8DegreesToRadians = 3.1415927f / 180.0f;
constexpr uint32_t kRotationAround8DotColour = 0xFFFF0000u;

// Turns the description's whole degrees into the radians that m_fAngle holds: 90 gives about
// 1.5708.
float RotationAround8Radians(int degrees) { return static_cast<float>(degrees) * kRotationAround8DegreesToRadians; }

bool RotationAround8IsItem(const TSpriteStates* sprite) {
    return sprite && sprite->mutex == CRotationAround_8::kItemMutex;
}

}  // namespace

// The drag sound is started looping, so it must be stopped here or it could play on after the game
// is gone.
CRotationAround_8::~CRotationAround_8() {
    DestroyGameMovie(m_pBackMovie);
    SetHintButtonState(0);
    StopDragSound();
    m_vRotorSlots.clear();
    m_vFixedSlots.clear();
}

bool CRotationAround_8::Init() { return TemplateGameInit(*this); }

bool CRotationAround_8::ApplyDescriptionFields(GameStateRecord& record, bool flag) {
    return ForwardApplyDescriptionFields(*this, record, flag);
}

// Builds the slots from the sprites just read. An item makes a fixed place at its own start and
// fills it at once, while rotor slots begin empty.
bool CRotationAround_8::InitFromDescription(const std::string& fileName) {
    const bool read = CTemplateMiniGame::InitFromDescription(fileName);
    // This game resolves no "parent" (the "type_no_demo" rule reads it as an id): every sprite is
    // hit where it is drawn, at its own place.
    ForgetSpriteParents(*this);
    // Slots and sprite pointers of an earlier set-up refer to the sprites as they were before the
    // read, so they go before new ones are made.
    m_vRotorSlots.clear();
    m_vFixedSlots.clear();
    m_pMovingItem = m_pSwapItem = nullptr;
    m_pMovingItemSlot = m_pSwapItemSlot = nullptr;
    m_pHoverSprite = m_pRotor = nullptr;
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (sprite.mutex == kRotorMutex) {
            m_pRotor = &sprite;
            sprite.m_fAngle = RotationAround8Radians(sprite.first_angle);
            // kMostListItems limits the whole list rather than one sprite's share; points beyond
            // it get no slot.
            for (size_t i = 0; i < sprite.Points.size() && m_vRotorSlots.size() < kMostListItems; ++i)
                m_vRotorSlots.push_back({true, sprite.Points[i], nullptr, &sprite, 0.0f, 0.0f});
        } else if (RotationAround8IsItem(&sprite) && m_vFixedSlots.size() < kMostListItems) {
            sprite.m_fAngle = RotationAround8Radians(sprite.first_angle);
            // The item's start angle becomes the rest angle of the place, and any other item that
            // lands here later takes it over.
            m_vFixedSlots.push_back({false, sprite.position, &sprite, nullptr, sprite.m_fAngle, 0.0f});
        }
    }
    // A second set-up keeps the movie it already has; making another would lose the only pointer
    // to the first.
    if (!m_pBackMovie) {
        m_pBackMovie = MakeGameMovie(words.back_fx);
        if (m_pBackMovie) m_pBackMovie->SetPosition({Finite(words.back_fx_pos.x), Finite(words.back_fx_pos.y)});
    }
    m_iState = kWaiting;
    StampGate();
    return read;
}

// Positions and the rotor's angle go back before AssignItemsToSlots, which measures distances to
// slots placed by that angle.
void CRotationAround_8::Reset() {
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        sprite.position = sprite.m_vStartPosition;
        if (sprite.mutex == kRotorMutex || RotationAround8IsItem(&sprite))
            sprite.m_fAngle = RotationAround8Radians(sprite.first_angle);
    }
    AssignItemsToSlots();
    CheckItems();
    m_iState = kWaiting;
    // Drops a glide under way. A swap item left set here would be moved along by the next
    // exchange, even one into an empty slot.
    m_pMovingItem = m_pSwapItem = nullptr;
    m_pMovingItemSlot = m_pSwapItemSlot = nullptr;
}

// ---- places ----

float CRotationAround_8::GetNearestStopAngle(const TSpriteStates& rotor) const {
    // The stops are spread evenly over a full turn. With "sequence" 4 and "first_angle" 0 they lie
    // at 0, 90, 180 and 270 degrees, so a rotor let go at 100 degrees gets 90.
    const int stops = CountOf(rotor.sequence, static_cast<long>(kMostListItems));
    if (stops <= 0) return rotor.m_fAngle;
    const float first = RotationAround8Radians(rotor.first_angle);
    const double apart = static_cast<double>(kFullTurn) / stops;
    float best = 999.0f, nearest = rotor.m_fAngle;
    for (int i = 0; i < stops; ++i) {
        float stop = static_cast<float>(first + i * apart);
        WrapAngle(stop);
        const float distance = AngularDistance(rotor.m_fAngle, stop);
        if (distance < best) {
            best = distance;
            nearest = stop;
        }
    }
    return nearest;
}

// Gives the slot's place in field coordinates, without m_vFieldOrigin. A rotor slot is turned
// about the picture's hot spot, which lies at the rotor's position. With hot spot (100,100), point
// (150,100), rotor at (400,300) and a quarter turn, the offset (50,0) becomes (0,50) and the slot
// is at (400,350).
engVector CRotationAround_8::GetSlotPosition(const RotorSlot& slot) const {
    if (!slot.onRotor || !slot.rotor) return slot.point;
    engVector hot;
    if (const Sprite* image = GetSpriteImage(slot.rotor)) hot = {image->hotX, image->hotY};
    const float a = slot.rotor->m_fAngle, c = std::cos(a), s = std::sin(a);
    const engVector d = slot.point - hot;
    const engVector turned{hot.x + c * d.x - s * d.y, hot.y + c * d.y + s * d.x};
    return turned + slot.rotor->position - hot;
}

// Gives null for an item that is gliding, because SendItem empties its slot at the start and
// StepExchange fills the new one only on arrival.
CRotationAround_8::RotorSlot* CRotationAround_8::FindSlotOfItem(const TSpriteStates* item) {
    for (RotorSlot& slot : m_vRotorSlots)
        if (slot.item == item) return &slot;
    for (RotorSlot& slot : m_vFixedSlots)
        if (slot.item == item) return &slot;
    return nullptr;
}

CRotationAround_8::RotorSlot* CRotationAround_8::FindNearestSlot(const RotorSlot& slot, std::vector<RotorSlot>& list) {
    const engVector from = GetSlotPosition(slot);
    RotorSlot* nearest = nullptr;
    // The starting value is a limit too: a slot 9999 or more away is not found.
    float best = 9999.0f;
    for (RotorSlot& other : list) {
        const float distance = PointDistance(from, GetSlotPosition(other));
        if (distance < best) {
            best = distance;
            nearest = &other;
        }
    }
    return nearest;
}

// Rotor slots are searched first and only a strictly shorter distance replaces the best, so a
// rotor slot wins a tie with a fixed place. A point 999 or more from every slot gets null.
CRotationAround_8::RotorSlot* CRotationAround_8::FindNearestSlotToPoint(const engVector& point) {
    RotorSlot* nearest = nullptr;
    float best = 999.0f;
    for (std::vector<RotorSlot>* list : {&m_vRotorSlots, &m_vFixedSlots})
        for (RotorSlot& slot : *list) {
            const float distance = PointDistance(point, GetSlotPosition(slot));
            if (distance < best) {
                best = distance;
                nearest = &slot;
            }
        }
    return nearest;
}

// Rebuilds who stands where from positions alone. When two items have the same nearest slot, the
// later one in the sprite list holds it, and SendItem ignores the other because no slot names it.
void CRotationAround_8::AssignItemsToSlots() {
    for (RotorSlot& slot : m_vRotorSlots) slot.item = nullptr;
    for (RotorSlot& slot : m_vFixedSlots) slot.item = nullptr;
    for (TSpriteStates& sprite : words.Sprites_Desc_States)
        if (RotationAround8IsItem(&sprite))
            if (RotorSlot* slot = FindNearestSlotToPoint(sprite.position)) slot->item = &sprite;
}

// ---- the solved rules ----

bool CRotationAround_8::OnTargetRelativeToRotor() {
    // Without a rotor, or an item's parent, the rule cannot be read: not solved.
    const TSpriteStates* rotor = FindSpriteByMutex(kRotorMutex);
    if (!rotor) return false;
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (!RotationAround8IsItem(&sprite)) continue;
        if (sprite.id != 0 && sprite.id <= 5) {
            const TSpriteStates* parent = GetSpriteById(sprite.parent);
            // Negating the comparison makes a NaN coordinate fail the rule instead of passing it.
            if (!parent || !(rotor->position.x <= sprite.position.x)) return false;
            // Item and parent must mirror each other about the rotor's row. With the rotor at y
            // 300 and the item at 250, a parent at 345 gives 250 + 345 - 600 = -5 and passes; one
            // at 375 gives 25, beyond kRelativeRowReach.
            if (!(std::fabs(sprite.position.y + parent->position.y - 2.0f * rotor->position.y) <= kRelativeRowReach))
                return false;
        } else if (!(sprite.position.x <= rotor->position.x)) {
            return false;
        }
    }
    return true;
}

// Goes on after the first item off its target, because it also sets the picture of each one. It
// leaves m_iState alone; the caller decides what a solved board means.
bool CRotationAround_8::CheckItems() {
    if (words.type_no_demo) return OnTargetRelativeToRotor();
    bool all = true;
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (!RotationAround8IsItem(&sprite)) continue;
        bool onTarget = false;
        if (!sprite.Points.empty()) {
            for (size_t i = 0; i < sprite.Points.size() && i < kMostListItems && !onTarget; ++i)
                onTarget = sprite.position == sprite.Points[i];
        } else {
            onTarget = sprite.position == sprite.need_position;
        }
        SetSpriteImage(&sprite, onTarget ? kImageOnTarget : kImageNormal);
        all = all && onTarget;
    }
    return all;
}

// ---- the frame ----

void CRotationAround_8::PressHovered(TSpriteStates& hovered, const engVector& pointer) {
    if (hovered.mutex == kRotorMutex) {
        size_t full = 0;
        for (const RotorSlot& slot : m_vRotorSlots) full += slot.item ? 1 : 0;
        // A rotor half filled stays where it is.
        if (full != 0 && full != m_vRotorSlots.size()) return;
        m_pRotor = &hovered;
        m_iState = kDragging;
        // Vector from the rotor's centre to the pointer. Drag turns the rotor by the change of
        // this vector, so the rotor does not jump to the pointer when it is grabbed.
        m_vDragVector = pointer - m_vFieldOrigin - hovered.position;
        StopDragSound();
        if (ISoundService* sounds = GetMediaServices().sound; sounds && !hovered.press_sound.empty())
            m_pDragChannel = sounds->Play(hovered.press_sound, true, "");
        return;
    }
    if (RotationAround8IsItem(&hovered)) SendItem(hovered);
}

// Starts an exchange, or does nothing when the item has no slot or no partner slot is found. It
// only sets targets and pointers; StepExchange does the moving.
void CRotationAround_8::SendItem(TSpriteStates& item) {
    RotorSlot* from = FindSlotOfItem(&item);
    if (!from) return;
    RotorSlot* to = nullptr;
    if (from->onRotor) {
        to = FindNearestSlot(*from, m_vFixedSlots);
    } else {
        // The choice must hold in both directions. If rotor slot R is the nearest to place B but
        // lies 40 from place A and 60 from B, an item in B stays, because R faces A.
        to = FindNearestSlot(*from, m_vRotorSlots);
        // A place sends its item only to the rotor slot that faces it.
        if (!to || FindNearestSlot(*to, m_vFixedSlots) != from) return;
    }
    if (!to) return;
    PlayDataSoundOnce(item.press_sound, "pSpriteTest->m_srPressSound.c_str()");
    // Emptied before the glide starts, or CarryRotorItems would put the item back on its rotor
    // slot every frame.
    from->item = nullptr;
    // The target is worked out once. It stays right because the rotor is not turned while the
    // state is kExchanging.
    item.m_vTargetPosition = GetSlotPosition(*to);
    m_pMovingItem = &item;
    m_pMovingItemSlot = to;
    to->arrivalAngle = to->restAngle;
    // The item already there goes the opposite way. Both slots stay empty until their new items
    // arrive.
    if (TSpriteStates* other = to->item) {
        other->m_vTargetPosition = GetSlotPosition(*from);
        m_pSwapItem = other;
        to->item = nullptr;
        m_pSwapItemSlot = from;
        from->arrivalAngle = from->restAngle;
    }
    m_iState = kExchanging;
}

void CRotationAround_8::Drag(const engVector& pointer, bool held) {
    if (!m_pRotor) {
        m_iState = kWaiting;
        return;
    }
    if (held) {
        const engVector v = pointer - m_vFieldOrigin - m_pRotor->position;
        // Adds up small turns, frame by frame: the signed angle between the last vector and this
        // one is applied, then this one is kept for the next frame.
        m_pRotor->m_fAngle -= DirectedAngle(m_vDragVector, v);
        WrapAngle(m_pRotor->m_fAngle);
        m_vDragVector = v;
        return;
    }
    m_fSnapAngle = GetNearestStopAngle(*m_pRotor);
    const float a = m_pRotor->m_fAngle, t = m_fSnapAngle;
    // When the stop lies half a turn or more above the angle, the angle is raised by a full turn
    // and counted down. From 0.1 to a stop at 6.0 that means 6.383 down to 6.0, a turn of 0.383
    // instead of 5.9.
    m_bSnapBackward = !((a + kFullTurn) - t > t - a);
    if (m_bSnapBackward) m_pRotor->m_fAngle = a + kFullTurn;
    StopDragSound();
    m_iState = kSnapping;
}

// A step at dt 0.02 is 0.1 radian and may pass the stop, so on arrival the angle is set to the
// stop itself.
bool CRotationAround_8::StepSnap(float dt) {
    if (!m_pRotor) {
        m_iState = kWaiting;
        return false;
    }
    float& angle = m_pRotor->m_fAngle;
    bool reached = false;
    if (m_bSnapBackward) {
        angle -= kSnapSpeed * dt;
        reached = m_fSnapAngle >= angle;
    } else {
        angle += kSnapSpeed * dt;
        reached = m_fSnapAngle <= angle;
    }
    if (!reached) return true;
    angle = m_fSnapAngle;
    WrapAngle(angle);
    // Update looks the rotor up again later in the same frame, before CarryRotorItems reads it.
    m_pRotor = nullptr;
    m_iState = kWaiting;
    return false;
}

// Moves the sent item and its swap partner, which may arrive in different frames. A null item
// pointer marks an arrival, and the state changes only when both are null.
bool CRotationAround_8::StepExchange(float dt) {
    auto glide = [&](TSpriteStates*& item, RotorSlot*& slot) {
        if (!item) return;
        if (MoveTowards(item->position, item->m_vTargetPosition, kItemSpeed, &dt)) return;
        if (slot) {
            slot->item = item;
            item->m_fAngle = slot->arrivalAngle;
            WrapAngle(item->m_fAngle);
        }
        item = nullptr;
    };
    glide(m_pMovingItem, m_pMovingItemSlot);
    glide(m_pSwapItem, m_pSwapItemSlot);
    if (m_pMovingItem || m_pSwapItem) return true;
    // The board is judged for completion only here, at the end of an exchange; Update raises
    // completeFlag on a later frame.
    m_iState = CheckItems() ? kSolved : kWaiting;
    return false;
}

// Pins the items in rotor slots to the rotor, so they follow a drag or a snap without being moved
// themselves.
void CRotationAround_8::CarryRotorItems() {
    // CheckItems sets no pictures under "type_no_demo", so last frame's facing picture has to be
    // taken back here.
    for (TSpriteStates& sprite : words.Sprites_Desc_States)
        if (RotationAround8IsItem(&sprite) && sprite.m_nImage == kImageFacing) SetSpriteImage(&sprite, kImageNormal);
    for (size_t i = 0; i < m_vRotorSlots.size(); ++i) {
        RotorSlot& slot = m_vRotorSlots[i];
        if (!slot.item) continue;
        slot.item->position = GetSlotPosition(slot);
        if (m_pRotor) {
            // A rotor "vector_int" short of two values reads 0 for the missing one.
            const int offset = IntAt(m_pRotor->vector_int, static_cast<long>(i % 2));
            // The slot's index picks the offset. With "vector_int" 0 and 180 and the rotor at 90
            // degrees, slot 0 shows its item at 90 and slot 1 at 270.
            slot.item->m_fAngle = m_pRotor->m_fAngle + RotationAround8Radians(offset);
            WrapAngle(slot.item->m_fAngle);
        }
        if (RotorSlot* facing = FindNearestSlot(slot, m_vFixedSlots); facing && facing->item)
            SetSpriteImage(facing->item, kImageFacing);
    }
}

// A modal dialog stops input and the state steps, but the rotor's items and the hint button are
// still served. A closed input gate ends the whole frame early.
void CRotationAround_8::Update(float dt) {
    if (!ModalDialogStops()) {
        if (!InputGateOpen()) return;
        const TemplatePointer pointer = ReadTemplatePointer();
        TSpriteStates* hovered = FindNestedSpriteAt(pointer.at);
        SetCursorFromSprite(hovered);
        StepHoverImages(*this, hovered, m_pHoverSprite);
        // Called for the pictures, its result unused. It has to come before CarryRotorItems, whose
        // facing picture would otherwise be overwritten.
        CheckItems();
        if (m_pBackMovie) m_pBackMovie->Update(dt);
        switch (m_iState) {
            case kWaiting:
                if (hovered && pointer.held) PressHovered(*hovered, pointer.at);
                break;
            case kDragging: Drag(pointer.at, pointer.held); break;
            case kSnapping: StepSnap(dt); break;
            case kExchanging: StepExchange(dt); break;
            case kSolved: completeFlag = true; break;
            default: break;
        }
    }
    if (!m_pRotor) m_pRotor = FindSpriteByMutex(kRotorMutex);
    CarryRotorItems();
    StepHintButton();
}

void CRotationAround_8::Render() {
    if (m_pBackMovie) {
        // The top byte of the draw colour is its alpha, so 0x80FFFFFF would draw the movie at 128.
        // Drawing it first keeps it under the sprites.
        m_pBackMovie->SetAlpha(static_cast<uint8_t>(DrawColour() >> 24));
        m_pBackMovie->RenderAt({Finite(words.back_fx_pos.x), Finite(words.back_fx_pos.y)}, nullptr);
    }
    RenderAllSpriteImages(*this);
    if (!words.CheckButtonNeed) return;
    for (const TSpriteStates& sprite : words.Sprites_Desc_States) {
        const engVector at = m_vFieldOrigin + sprite.position;
        RenderFilledCircle(at.x, at.y, 5.0f, kRotationAround8DotColour, 10);
    }
    for (const RotorSlot& slot : m_vRotorSlots) {
        const engVector at = GetSlotPosition(slot);
        RenderFilledCircle(at.x, at.y, 5.0f, kRotationAround8DotColour, 10);
    }
}

// Does nothing without a channel, so callers need not check. The handle is dropped even when there
// is no sound service.
void CRotationAround_8::StopDragSound() {
    if (!m_pDragChannel) return;
    if (ISoundService* sounds = GetMediaServices().sound) sounds->Stop(m_pDragChannel.get());
    m_pDragChannel.reset();
}

// ---- state ----

// Every sprite's position and angle as they stand, a snap or an exchange under way too.
std::optional<std::string> CRotationAround_8::SaveState() { return SaveSpritePositionsAndAngles(words.Sprites_Desc_States); }

// Text that cannot be read returns before the slots are touched. Otherwise the angles are back
// before the matching, which places rotor slots by them.
bool CRotationAround_8::LoadState(const char* text) {
    if (!LoadSpritePositionsAndAngles(text, words.Sprites_Desc_States)) return false;
    AssignItemsToSlots();
    CheckItems();
    return true;
}
