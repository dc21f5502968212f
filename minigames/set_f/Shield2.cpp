/*
 * Runs a game of plates pushed along straight tracks with the pointer. Update goes from the play
 * phase to sliding on a grab, hands pointer movements to SlidePlate, and at the release asks
 * AllPlatesSet whether play goes on or the game is solved. A plate's progress is kept nowhere but
 * in its position: Reset derives that from a percentage, and AllPlatesSet turns it back into one.
 */
#include "minigames/set_f/Shield2.h"

#include <cmath>
#include <cstdint>
#include <vector>

#include "core/DebugDraw.h"
#include "engine/gfx/Sprite.h"
#include "game/LocationHost.h"
#include "game/minigames/FieldMiniGame.h"
#include "minigames/shared/TemplateBodies.h"

CShield_2::CShield_2() = default;

bool CShield_2::InitFromDescription(const std::string& fileName) {
    const bool read = InitFromDescriptionAndReset(*this, fileName);
    m_pHoverSprite = nullptr;
    StampGate();
    return read;
}

void CShield_2::Reset() {
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        sprite.position = sprite.m_vStartPosition;
        if (sprite.mutex != kPlateMutex) continue;
        // first_state is a percentage of the way to need_position: with a start x of 100, an end x
        // of 300 and a first_state of 25, the plate begins at 150.
        const float share = Finite(static_cast<float>(sprite.first_state)) / 100.0f;
        sprite.position = sprite.m_vStartPosition + (sprite.need_position - sprite.m_vStartPosition) * share;
    }
    m_pActiveSprite = nullptr;
    m_nPhase = kPhasePlay;
}

bool CShield_2::AllPlatesSet() const {
    for (const TSpriteStates& plate : words.Sprites_Desc_States) {
        if (plate.mutex != kPlateMutex) continue;
        float track = (plate.need_position - plate.m_vStartPosition).Length();
        if (track == 0.0f) track = 1.0f;
        const float share = (plate.position - plate.m_vStartPosition).Length() * 100.0f / track;
        // The limit itself still passes: 150 along a track of 200 is 75 percent, which a
        // need_state of 70 accepts with a limit of 5. With no plates the result is true.
        if (std::fabs(share - static_cast<float>(plate.need_state)) > words.divide_min_lim) return false;
    }
    return true;
}

void CShield_2::SlidePlate(const engVector& pointer) {
    TSpriteStates& plate = *m_pActiveSprite;
    const engVector start = plate.m_vStartPosition, end = plate.need_position;
    const engVector back = plate.position - end;
    const float backLength = back.Length();
    // Unit vector from the end back to the plate, so subtracting it moves the plate towards the
    // end. On the end itself it is zero, which avoids a division by zero.
    const engVector direction = backLength > 0.0f ? back * (1.0f / backLength) : engVector{0, 0};
    const float step = (pointer - m_vLastPointer).Length();
    if (plate.position.x != end.x) {
        const engVector moved = pointer.x > m_vLastPointer.x ? plate.position - direction * step : plate.position + direction * step;
        if (moved.x > start.x && moved.x < end.x) plate.position = moved;
    } else {
        const engVector moved = pointer.y > m_vLastPointer.y ? plate.position - direction * step : plate.position + direction * step;
        if (moved.y > start.y && moved.y < end.y) plate.position = moved;
    }
    // Taken over even when the move was refused, so refused distance is not made up by the next
    // step.
    m_vLastPointer = pointer;
}

void CShield_2::Update(float dt) {
    if (!InputAllowed()) return;
    const bool held = GetLocationHost().KeyHeld(CFieldMiniGame::kLeftButton);
    const engVector pointer = PointerNow();
    TSpriteStates* hovered = FindVisibleSpriteAt(pointer);
    SetCursorFromSprite(hovered);
    StepHover(hovered);
    if (m_nPhase == kPhasePlay) {
        if (held && hovered && hovered->mutex == kPlateMutex) {
            m_pActiveSprite = hovered;
            m_vLastPointer = pointer;
            m_nPhase = kPhaseSliding;
            PlayDataSound(hovered->press_sound, "pSpriteTest->m_srPressSound.c_str()");
        }
    } else if (m_nPhase == kPhaseSliding && m_pActiveSprite) {
        // With the button held but the pointer off the plate nothing slides and m_vLastPointer
        // stays, so coming back counts the whole gap as one step.
        if (held && hovered == m_pActiveSprite && pointer != m_vLastPointer) {
            SlidePlate(pointer);
        } else if (GetLocationHost().KeyWentUp(CFieldMiniGame::kLeftButton)) {
            PlaySoundOnce(m_pActiveSprite->press_sound, "m_pActiveSprite->m_srPressSound.c_str()");
            m_nPhase = AllPlatesSet() ? kPhaseSolved : kPhasePlay;
        }
    }
    if (m_nPhase == kPhaseSolved) completeFlag = true;
    StepHintButton();
}

void CShield_2::Render() {
    const uint32_t colour = DrawColour();
    SetClipRect(words.border_local_position, words.dynamic_border_local_position);
    for (TSpriteStates& plate : words.Sprites_Desc_States) {
        const std::vector<Sprite*>& images = plate.m_vImages[TSpriteStates::kStatesList];
        if (plate.mutex != kPlateMutex || images.empty() || !images[0]) continue;
        const engVector at = m_vFieldOrigin + plate.position;
        const float scale = Finite(plate.m_fScale, 1.0f);
        RenderSprite(images[0], at.x, at.y, plate.m_fAngle, scale, scale, &colour);
    }
    // Clipping is lifted before the other sprites, which would otherwise be cut to the plates'
    // window.
    ResetClipping();
    for (const TSpriteStates& sprite : words.Sprites_Desc_States)
        if (sprite.mutex != kPlateMutex && sprite.visible) DrawSprite(sprite);
}
