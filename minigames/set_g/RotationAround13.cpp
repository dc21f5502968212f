/*
 * Turns pieces by the angle the pointer sweeps round them and passes that turn on to other
 * sprites. A press in Update picks the piece and enters kTurning; RotateByDrag then changes its
 * angle and UpdateChildAngles places the sprites it carries, while DriveWheels moves the coupled
 * wheels by the difference left in m_fAngleBefore. Back in kWaiting, a click on a button asks
 * IsGroupAligned about its group and shows that group's results. The last result shown ends the
 * game through kSolved, which sets completeFlag on the next step.
 */
#include "minigames/set_g/RotationAround13.h"

#include <cmath>
#include <string>

#include "core/Angles.h"
#include "data/MiniGameRecords.h"
#include "game/LocationHost.h"
#include "game/minigames/FieldMiniGame.h"
#include "minigames/shared/SharedBodies.h"
#include "minigames/shared/TemplateBodies.h"
#include "minigames/shared/TemplateSavers.h"
#include "minigames/shared/TemplateSetUps.h"

namespace {
constexpr int kRotationAround13LeftButton = 1;
constexpr float kRotationAround13Pi = 3.1415927f;
constexpr float kRotationAround13Radian = kRotationAround13Pi / 180.0f;
// Limit in radians, about 28.6 degrees, on the step that is passed on to the other wheels.
constexpr float kRotationAround13LargestStep = 0.5f;

float RotationAround13Start(const TSpriteStates& sprite) {
    return SetTemplateGame::Finite(sprite.rotate) * kRotationAround13Radian;
}
}  // namespace

CRotationAround_13::CRotationAround_13() = default;
CRotationAround_13::~CRotationAround_13() = default;

bool CRotationAround_13::InitFromDescription(const std::string& fileName) {
    const bool read = CTemplateMiniGame::InitFromDescription(fileName);
    // Both pointers come from earlier pointer steps, so they are dropped before the new records
    // are used.
    m_pHoverSprite = m_pDragged = nullptr;
    m_bReleaseSoundPending = false;
    Reset();
    m_pWheel102 = GetSpriteById(102);
    m_pWheel103 = GetSpriteById(103);
    m_pWheel104 = GetSpriteById(104);
    m_nPhase = kWaiting;
    StampGate();
    return read;
}

// Going back to kWaiting also ends a drag in progress: a button still held does not resume it, as
// a new press is needed.
void CRotationAround_13::Reset() {
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        sprite.m_fAngle = RotationAround13Start(sprite);
        if (sprite.mutex == kButtonMutex) sprite.visible = true;
        if (sprite.mutex == kResultMutex) sprite.visible = false;
    }
    m_nPhase = kWaiting;
}

// The angle is set afresh from the start angle and not added up, so repeated calls do not drift: a
// sprite with rotate 30 carried by a token at 90 stands at 120. Ids without a sprite are skipped,
// and the lists of the carried sprites are not followed further. A sprite named by two tokens
// takes the angle of the one updated last.
void CRotationAround_13::UpdateChildAngles(const TSpriteStates& token) {
    for (int id : token.vector_int)
        if (TSpriteStates* carried = GetSpriteById(id)) carried->m_fAngle = RotationAround13Start(*carried) + token.m_fAngle;
}

void CRotationAround_13::RotateByDrag(const engVector& pointer) {
    if (!m_pDragged) return;
    // mend: the piece turns about its place as it is drawn, the field origin plus its position; as
    // written (about the position alone, against the pointer) it would turn about a point one origin
    // away from it in a field of an origin.
    const engVector centre = m_vFieldOrigin + m_pDragged->position;
    const float before = std::atan2(centre.y - m_vLastPointer.y, centre.x - m_vLastPointer.x);
    const float now = std::atan2(centre.y - pointer.y, centre.x - pointer.x);
    // The sweep is brought to 0 or above and the angle wrapped afterwards, so both directions
    // work. A pointer going from right of the centre to straight below it gives pi + pi/2 = 4.712;
    // an angle of 0 becomes -4.712 and wraps to 1.571, a quarter turn.
    float swept = before - now;
    if (swept < 0.0f) swept += 2.0f * kRotationAround13Pi;
    m_vLastPointer = pointer;
    m_pDragged->m_fAngle -= swept;
    WrapAngle(m_pDragged->m_fAngle);
    UpdateChildAngles(*m_pDragged);
}

bool CRotationAround_13::AnglesClose(float a, float b, float tolerance) {
    WrapAngle(a);
    WrapAngle(b);
    if (a < tolerance) a += kRotationAround13Pi;
    if (b < tolerance) b += kRotationAround13Pi;
    return std::fabs(a - b) < tolerance;
}

// There is no test of mutex, so the group's buttons and results are compared along with its
// pieces. Each sprite is compared with the first one in list order, not with the others: at a
// tolerance of 5 degrees, sprites at 6 and 14 both pass against a first one at 10.
bool CRotationAround_13::IsGroupAligned(int group) {
    const float tolerance = Finite(words.divide_min_lim) * kRotationAround13Radian;
    const TSpriteStates* reference = nullptr;
    for (const TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (sprite.paint != group) continue;
        if (!reference) {
            reference = &sprite;
            continue;
        }
        const float x = Finite(sprite.rotate);  // the degrees as they stand, taken from both
        if (!AnglesClose(reference->m_fAngle - x, sprite.m_fAngle - x, tolerance)) return false;
    }
    return true;
}

bool CRotationAround_13::AllTargetsShown() const {
    for (const TSpriteStates& sprite : words.Sprites_Desc_States)
        if (sprite.mutex == kResultMutex && !sprite.visible) return false;
    return true;
}

// Here d is the old angle less the new one, so the driven wheels turn against the dragged one.
// With 102 dragged and d = 0.3, 103 gains 0.1 and 104 gains 0.45. Each driven wheel also places
// the sprites it carries; a dragged piece with any other id drives nothing.
void CRotationAround_13::DriveWheels(float d) {
    const int dragged = m_pDragged ? m_pDragged->id : 0;
    const auto drive = [this](TSpriteStates* wheel, float by) {
        if (!wheel) return;  // a missing wheel is not moved
        wheel->m_fAngle += by;
        UpdateChildAngles(*wheel);
    };
    switch (dragged) {
        case 102:
            drive(m_pWheel103, d / 3.0f);
            drive(m_pWheel104, d * 3.0f * 0.5f);
            break;
        case 103:
            drive(m_pWheel102, d * 0.5f);
            drive(m_pWheel104, d * 5.0f / 3.0f);
            break;
        case 104: drive(m_pWheel103, d * 2.0f); break;
        default: break;
    }
}

void CRotationAround_13::Update(float dt) {
    engVector pointer;
    if (!BeginPointerStep(pointer)) return;
    LocationHost& host = GetLocationHost();
    const bool held = host.KeyHeld(kRotationAround13LeftButton);
    const bool pressed = host.KeyWentDown(kRotationAround13LeftButton);
    TSpriteStates* under = FindRotatedSpriteAtAny(pointer);
    SetCursorFromSprite(under);
    if (under && under->mutex != 0 && under->m_nImage < kImageHover) SetSpriteImage(under, kImageHover);
    if (m_pHoverSprite && m_pHoverSprite != under && m_pHoverSprite->m_nImage < 3) SetSpriteImage(m_pHoverSprite, kImageNormal);
    m_pHoverSprite = under;
    switch (m_nPhase) {
        case kSolved: completeFlag = true; break;
        case kTurning:
            // The phase changes first, but the move made in the step of the release is still
            // applied below. The release sound follows in the next step, from kWaiting.
            if (!held) m_nPhase = kWaiting;
            if (m_pDragged && (pointer.x != m_vLastPointer.x || pointer.y != m_vLastPointer.y)) {
                m_fAngleBefore = m_pDragged->m_fAngle;
                RotateByDrag(pointer);
                const float d = m_fAngleBefore - m_pDragged->m_fAngle;
                // When the dragged angle wraps between 0 and 2 pi, d comes out near 6.28 in size
                // although the piece moved little; such a step is not passed on to the wheels.
                if (std::fabs(d) < kRotationAround13LargestStep) DriveWheels(d);
            }
            break;
        case kWaiting:
            if (m_bReleaseSoundPending) {
                PlayDataSoundOnce(words.user_sound1, "m_Description.m_srUserSound1.c_str()");
                m_bReleaseSoundPending = false;
            }
            if (!under || !pressed) break;
            if (under->mutex == kTokenMutex) {
                // The sweep is measured from this point, so it has to be set at the grab;
                // otherwise the first move would count from where the last drag ended.
                m_vLastPointer = pointer;
                m_pDragged = under;
                m_nPhase = kTurning;
                PlayDataSound(under->press_sound, "pSpriteTest->m_srPressSound.c_str()");
                m_bReleaseSoundPending = true;
            } else if (under->mutex == kButtonMutex && IsGroupAligned(under->paint)) {
                const int group = under->paint;
                for (TSpriteStates& sprite : words.Sprites_Desc_States) {
                    if (sprite.paint != group) continue;
                    if (sprite.mutex == kButtonMutex) sprite.visible = false;
                    if (sprite.mutex == kResultMutex) sprite.visible = true;
                }
                if (AllTargetsShown()) m_nPhase = kSolved;
            }
            break;
        default: break;
    }
    StepHintButton();
}

void CRotationAround_13::Render() { RenderSpriteImages(*this); }

std::optional<std::string> CRotationAround_13::SaveState() { return SaveEmptyIntState(); }

bool CRotationAround_13::LoadState(const char* text) { return DiscardIntState(text); }
