/*
 * Runs a matching puzzle on two wheels as a small state machine stepped by Update. A click on a
 * wheel only moves the target angles; kTurning then steps both wheels toward them and FollowWheels
 * carries the pieces along. A click on the button runs Check on the piece angles, and a match
 * holds kCheckShown for a while before CountMatched decides between kWaiting and kSolved. The
 * visible flags of the wheel A pieces are the whole progress: they are what is counted, saved and
 * restored.
 */
#include "minigames/set_h/RotationAroud10.h"

#include <cmath>
#include <cstddef>
#include <vector>

#include "core/Angles.h"
#include "data/StateRecords.h"
#include "flow/HintButton.h"
#include "game/minigames/TemplateMiniGame.h"
#include "minigames/shared/SharedBodies.h"
#include "minigames/shared/TemplateBodies.h"
#include "minigames/shared/TemplateFrame.h"
#include "minigames/shared/TemplateSetUps.h"
#include "xml/XmlFiles.h"

namespace {

constexpr float kRotationAroud10Pi = 3.1415927f;
constexpr float kRotationAroud10Quarter = 1.5707964f;

float RotationAroud10Radians(int degrees) { return static_cast<float>(degrees) * kRotationAroud10Pi / 180.0f; }

}  // namespace

CRotationAroud_10::~CRotationAroud_10() { SetHintButtonState(0); }

bool CRotationAroud_10::Init() { return TemplateGameInit(*this); }

bool CRotationAroud_10::ApplyDescriptionFields(GameStateRecord& record, bool flag) {
    return ForwardApplyDescriptionFields(*this, record, flag);
}

bool CRotationAroud_10::InitFromDescription(const std::string& fileName) {
    // Cleared before loading, so the next frame does not put an image back on a sprite remembered
    // from an earlier run.
    m_pHoverSprite = nullptr;
    return InitResetAndStartClock(*this, fileName);
}

void CRotationAroud_10::Reset() {
    m_pWheelA = GetSpriteById(kWheelA);
    m_pWheelB = GetSpriteById(kWheelB);
    // Angle and target start equal, so a wheel is at rest until a click moves its target.
    for (TSpriteStates* wheel : {m_pWheelA, m_pWheelB})
        if (wheel) wheel->m_fAngle = wheel->m_fTargetAngle = RotationAroud10Radians(wheel->first_angle);
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (sprite.mutex == kPieceOfA) sprite.visible = false;
        if (sprite.mutex == kPieceOfB) sprite.visible = true;
    }
    m_bWheelADone = m_bWheelBDone = false;
    m_fCheckTime = 0.0f;
    // Must follow the lines that set the wheel angles, since each piece angle is computed from its
    // wheel.
    FollowWheels();
    m_iState = kWaiting;
}

// ---- the rules ----

bool CRotationAroud_10::InCheckWindow(float angle) {
    WrapAngle(angle);
    // The limits lie about 1.8 degrees either side of a half turn, 178.2 to 181.8 degrees. A piece
    // with "first_angle" 90 on a wheel standing at 90 degrees comes to 180 and is inside.
    return angle >= kWindowFrom && angle <= kWindowTo;
}

void CRotationAroud_10::FollowWheels() {
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        const TSpriteStates* wheel = sprite.mutex == kPieceOfA ? m_pWheelA : sprite.mutex == kPieceOfB ? m_pWheelB : nullptr;
        if (sprite.mutex != kPieceOfA && sprite.mutex != kPieceOfB) continue;
        // Computed afresh from the wheel instead of added to the old angle, so calling this twice
        // in a frame is harmless and no rounding error builds up in the pieces.
        sprite.m_fAngle = RotationAroud10Radians(sprite.first_angle) + (wheel ? wheel->m_fAngle : 0.0f);
    }
}

bool CRotationAroud_10::CountMatched() {
    if (words.Sprites_Desc_States.empty()) return false;
    int shown = 0;
    for (const TSpriteStates& sprite : words.Sprites_Desc_States)
        if (sprite.mutex == kPieceOfA && sprite.visible) ++shown;
    // A fifth shown piece fails the test just as a third does, because the count must be equal and
    // not merely reached.
    if (shown != kMatchedToSolve) return false;
    m_iState = kSolved;
    return true;
}

void CRotationAroud_10::HideMatched() {
    // The ids are gathered before anything is hidden, so hiding one sprite cannot change which
    // pieces are counted as shown. A shown piece with id 21 hides sprite 11.
    std::vector<int> partners;
    for (const TSpriteStates& sprite : words.Sprites_Desc_States)
        if (sprite.mutex == kPieceOfA && sprite.visible) partners.push_back(sprite.id - 10);
    for (int id : partners)
        if (TSpriteStates* partner = GetSpriteById(id)) partner->visible = false;
}

void CRotationAroud_10::Check(TSpriteStates& button) {
    m_fCheckTime = 0.0f;
    TSpriteStates* a = nullptr;
    TSpriteStates* b = nullptr;
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        // Visibility is not asked for: the pieces of A are hidden until they are matched, so they
        // must be found here while unseen. When several pieces of one wheel lie in the window, the
        // last in the list is taken.
        if (!InCheckWindow(sprite.m_fAngle)) continue;
        if (sprite.mutex == kPieceOfA) a = &sprite;
        if (sprite.mutex == kPieceOfB) b = &sprite;
    }
    // A side of the window with no piece counts as the id 0.
    if ((a ? a->id : 0) == (b ? b->id : 0) + 10) {
        if (a) a->visible = true;
        if (b) b->visible = false;
        SetSpriteImage(&button, kImageMatched);
        m_iState = kCheckShown;
        PlayDataSoundOnce(button.move_sound, "pSpriteTest->m_srMoveSound.c_str()");
    } else {
        PlayDataSoundOnce(button.press_sound, "pSpriteTest->m_srPressSound.c_str()");
    }
}

bool CRotationAroud_10::StepWheel(TSpriteStates* wheel, bool upward) {
    // A missing wheel counts as arrived, otherwise kTurning would never end.
    if (!wheel) return true;
    // (D): a half turn of fewer than one frame ends at once.
    const int frames = wheel->need_delta_first_angle;
    // The frame count is for a half turn, so the step is the same for shorter turns: with 30
    // frames it is 6 degrees, and a quarter turn takes about 15 frames.
    const float step = frames >= 1 ? kRotationAroud10Pi / static_cast<float>(frames) : 0.0f;
    const float next = upward ? wheel->m_fAngle + step : wheel->m_fAngle - step;
    const bool arrived = frames < 1 || (upward ? wheel->m_fTargetAngle <= next : wheel->m_fTargetAngle >= next);
    if (!arrived) {
        wheel->m_fAngle = next;
        return false;
    }
    // Landing on the target itself drops the overshoot of the last step. Angle and target are then
    // wrapped alike, so they stay equal and the next click starts from rest.
    wheel->m_fAngle = wheel->m_fTargetAngle;
    WrapAngle(wheel->m_fAngle);
    WrapAngle(wheel->m_fTargetAngle);
    return true;
}

// ---- the frame ----

void CRotationAroud_10::Update(float dt) {
    if (!InputAllowed()) return;
    const TemplatePointer pointer = ReadTemplatePointer();
    // (N): the pointer as it is.
    TSpriteStates* hovered = PickSpriteAt(pointer.at);
    SetCursorFromSprite(hovered);
    StepHoverImages(*this, hovered, m_pHoverSprite);
    switch (m_iState) {
        case kWaiting:
            if (!hovered || !pointer.pressed) break;
            if (hovered->id == kCheckButton) {
                Check(*hovered);
            } else if (hovered->id == kWheelA || hovered->id == kWheelB) {
                if (hovered->id == kWheelA) {
                    // Targets are changed only in kWaiting, so clicks made during a turn are not
                    // added up.
                    if (m_pWheelA) m_pWheelA->m_fTargetAngle -= kRotationAroud10Quarter;
                    if (m_pWheelB) m_pWheelB->m_fTargetAngle += kRotationAroud10Pi;
                } else {
                    if (m_pWheelB) m_pWheelB->m_fTargetAngle += kRotationAroud10Quarter;
                    if (m_pWheelA) m_pWheelA->m_fTargetAngle -= kRotationAroud10Quarter;
                }
                m_iState = kTurning;
                PlayDataSoundOnce(hovered->press_sound, "pSpriteTest->m_srPressSound.c_str()");
            }
            break;
        case kTurning:
            // The wheels may have different distances and frame counts, so each has its own done
            // flag, and the state is left only when both are set.
            if (!m_bWheelBDone) m_bWheelBDone = StepWheel(m_pWheelB, true);
            FollowWheels();
            if (!m_bWheelADone) m_bWheelADone = StepWheel(m_pWheelA, false);
            FollowWheels();
            if (m_bWheelADone && m_bWheelBDone) {
                m_iState = kWaiting;
                m_bWheelADone = m_bWheelBDone = false;
            }
            break;
        case kCheckShown: {
            m_fCheckTime += dt;
            TSpriteStates* button = GetSpriteById(kCheckButton);
            // Without the button the time limit is 0, so the state ends on the first frame that
            // adds any time.
            if (m_fCheckTime > Finite(button ? button->speed : 0.0f)) {
                SetSpriteImage(button, kImageNormal);
                // Set before CountMatched, which replaces it with kSolved when the count is right;
                // the other order would lose the solved state.
                m_iState = kWaiting;
                CountMatched();
            }
            break;
        }
        case kSolved: completeFlag = true; break;
        default: break;
    }
    StepHintButton();
}

void CRotationAroud_10::Render() { RenderSpriteImages(*this); }

// ---- state ----

std::optional<std::string> CRotationAroud_10::SaveState() {
    TSerializeIntArray state;
    for (const TSpriteStates& sprite : words.Sprites_Desc_States)
        if (sprite.mutex == kPieceOfA && sprite.visible) state.int_array.push_back(sprite.id);
    return SaveObjectToXmlString(state, "Serialize");
}

bool CRotationAroud_10::LoadState(const char* text) {
    TSerializeIntArray state;
    // The text is read into a local object, so null, empty or unreadable text returns false with
    // the pieces untouched.
    if (!text || !*text || !LoadObjectFromXmlString(state, text)) return false;
    // Pieces are only switched on here and none are switched off, so the result is exact only when
    // the pieces of A were hidden beforehand, as Reset leaves them.
    for (size_t i = 0; i < state.int_array.size() && i < kMostListItems; ++i)
        if (TSpriteStates* piece = GetSpriteById(state.int_array[i])) piece->visible = true;
    // The state text names no pieces of B, so their hidden ones are worked out from the pieces
    // just shown.
    HideMatched();
    return true;
}
