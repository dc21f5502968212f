/*
 * Runs a two-stage puzzle in which pieces are first carried round by turning objects and then
 * pushed along rows and columns to their targets. InitFromDescription sorts the sprites into
 * m_Groups by stage, and m_iStage picks the group that is drawn, hit and checked. In stage 1
 * StartTurn, StepTurn and FinishTurn follow one another through m_pPressObject and m_vCarried, and
 * FinishTurn moves the stage on; in stage 2 a press calls Push and the release checks for the
 * solution. The groups and m_vCarried hold plain pointers into words.Sprites_Desc_States, so they
 * have to be rebuilt whenever the records are.
 */
#include "minigames/set_h/RotationAround7.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "core/Angles.h"
#include "core/DebugDraw.h"
#include "core/MediaServices.h"
#include "core/Motion.h"
#include "data/MiniGameDescription.h"
#include "data/StateRecords.h"
#include "engine/gfx/Sprite.h"
#include "game/LocationHost.h"
#include "game/minigames/FieldMiniGame.h"
#include "game/minigames/SavedStateText.h"
#include "minigames/bases/Tag2.h"
#include "minigames/set_h/CollectLayers4.h"
#include "minigames/shared/MiniGameMath.h"
#include "minigames/shared/SharedBodies.h"
#include "minigames/shared/TemplateSetUps.h"
#include "xml/XmlFiles.h"

namespace {
constexpr float kRotationAround7Pi = 3.1415927f;
const char* const kRotationAround7Root = "Serialize";

// Guards the numbers read by LoadState: one that is not finite or is too large is passed over, and
// the sprite keeps the value it has.
bool RotationAround7Usable(float value) {
    return std::isfinite(value) && std::fabs(value) <= SetTemplateGame::kLargestNumber;
}

}  // namespace

CRotationAround7::~CRotationAround7() = default;

bool CRotationAround7::Init() { return TemplateGameInit(*this); }

bool CRotationAround7::ApplyDescriptionFields(GameStateRecord& record, bool flag) {
    return ForwardApplyDescriptionFields(*this, record, flag);
}

// ---- set-up ----

bool CRotationAround7::InitFromDescription(const std::string& fileName) {
    const bool read = CTemplateMiniGame::InitFromDescription(fileName);
    m_Groups.clear();
    m_vCarried.clear();
    m_pPressObject = m_pHoverSprite = nullptr;
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        sprite.m_fAngle = CTag2::StartAngle(sprite);
        // Stage 0 joins no group, which is why such a sprite is neither drawn nor hit.
        if (sprite.sequence != 0) m_Groups[sprite.sequence].push_back(&sprite);
    }
    // The map is ordered, so play starts at the lowest stage in use: with stages 1 and 2 that is
    // 1, with only stage 2 it is 2.
    if (!m_Groups.empty()) m_iStage = m_Groups.begin()->first;
    StampGate();
    return read;
}

void CRotationAround7::Reset() {
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        SetSpriteImage(&sprite, kImageNormal);
        sprite.position = sprite.m_vStartPosition;
        // The polar angle goes into the state text: back to the start's, as the places are.
        PolarAngle(sprite) = 0.0f;
    }
    // Rebuilds the groups and puts the start angles and the first stage back; m_iState is not
    // touched there and is set below.
    InitFromDescription("");
    m_vCarried.clear();
    m_iState = kWaiting;
    m_pPressObject = nullptr;
}

// Null when no sprite belongs to the stage, for example once m_iStage has passed the last group.
// Callers must test for it.
const std::vector<TSpriteStates*>* CRotationAround7::CurrentGroup() const {
    const auto found = m_Groups.find(m_iStage);
    return found == m_Groups.end() ? nullptr : &found->second;
}

bool CRotationAround7::CheckStagePlaced() {
    const std::vector<TSpriteStates*>* group = CurrentGroup();
    if (!group) return true;
    for (const TSpriteStates* sprite : *group) {
        // Pieces without a target are passed over: a need_position of (1, 1) lies 1.41 from (0, 0)
        // and so counts as none. Sprites other than pieces never hold the stage back.
        if (sprite->mutex != kPieceMutex || IsPointWithinDistance(sprite->need_position, {}, kPlacedDistance)) continue;
        const engVector at = AbsolutePosition(words.Sprites_Desc_States, *sprite);
        if (!IsPointWithinDistance(at, sprite->need_position, kPlacedDistance)) return false;
    }
    return true;
}

// ---- the frame ----

void CRotationAround7::Update(float dt) {
    // Input once more than 700 ms have passed since the first set-up; a reset does not close it again.
    if (LatchedInputAllowed(*this)) {
        LocationHost& host = GetLocationHost();
        engVector mouse;
        host.PointerPosition(&mouse.x, &mouse.y);
        TSpriteStates* hovered = CCollectLayers4::PickGroupSpriteAt(*this, CurrentGroup(), mouse);
        SetCursorFromSprite(hovered);
        if (hovered && hovered->mutex != 0 && hovered->m_nImage < kImageHover) SetSpriteImage(hovered, kImageHover);
        if (m_pHoverSprite && m_pHoverSprite->mutex != 0 && m_pHoverSprite != hovered &&
            m_pHoverSprite->m_nImage < kImagePressed)
            SetSpriteImage(m_pHoverSprite, kImageNormal);
        m_pHoverSprite = hovered;
        // The branches exclude each other, so a frame makes one step at most: a turn begun here
        // first moves in the next frame, and a solved game completes in the frame after the
        // release. Stage 1 acts when the button goes up, stage 2 when it goes down.
        if (m_iStage == 1) {
            if (m_iState == kWaiting && hovered && hovered->mutex == kTurnerMutex && host.KeyWentUp(kLeftButton))
                StartTurn(*hovered);
            else if (m_iState == kTurning)
                StepTurn();
        } else if (m_iStage == 2) {
            if (m_iState == kWaiting && hovered &&
                (hovered->mutex == kRowPusherMutex || hovered->mutex == kColumnPusherMutex) &&
                host.KeyWentDown(kLeftButton)) {
                SetSpriteImage(hovered, kImagePressed);
                PlayDataSound(hovered->press_sound, "pSpriteTest->m_srPressSound.c_str()");
                m_iState = kPusherHeld;
                m_pPressObject = hovered;
                // Called once for a press; holding the button does not repeat it, because the
                // state has left kWaiting.
                Push(*hovered);
            } else if (m_iState == kPusherHeld && m_pPressObject && host.KeyWentUp(kLeftButton)) {
                // The sprite under the pointer at the release, not necessarily the pusher.
                SetSpriteImage(hovered, kImageNormal);
                m_iState = CheckStagePlaced() ? kSolved : kWaiting;
            } else if (m_iState == kSolved) {
                CompleteOnceWithWinSound(*this);
            }
        }
    }
    StepHintButton();
}

void CRotationAround7::StartTurn(TSpriteStates& object) {
    SetSpriteImage(&object, kImagePressed);
    PlayDataSound(object.press_sound, "pSpriteTest->m_srPressSound.c_str()");
    // The carried pieces are chosen once, at the click, and stay the same for the whole turn.
    m_vCarried.clear();
    if (const std::vector<TSpriteStates*>* group = CurrentGroup())
        for (TSpriteStates* piece : *group) {
            if (piece == &object || piece->mutex != kPieceMutex) continue;
            const engVector offset = piece->position - object.position;
            const float distance = offset.Length();
            if (!(distance < Finite(object.min_length))) continue;
            // Angle and distance together replace the position as the source for CarryBy. They are
            // taken afresh at each click, since a piece may have been carried by another object in
            // between.
            PolarAngle(*piece) = VectorAngle(offset);
            piece->max_height = distance;
            m_vCarried.push_back(piece);
        }
    m_pPressObject = &object;
    m_iState = kTurning;
    int step = object.angles;
    if (step > kLargestTurnStep || step < -kLargestTurnStep) {
        NoteBadData("a turn step beyond a full turn is held to one");
        step = std::clamp(step, -kLargestTurnStep, kLargestTurnStep);
    }
    // Counted from the present angle and left unwrapped: a step of 360 must give a target 2 pi
    // further on, not the angle the object already has. A step of 90 adds 1.5708.
    object.m_fTargetAngle = object.m_fAngle + static_cast<float>(step) * kRotationAround7Pi / 180.0f;
}

// Takes the change in angle, not the angle itself. With the object at (100, 100), a piece at (130,
// 100) has polar angle 0 and distance 30; a quarter turn in all brings it to (100, 130). The
// distance is never recomputed here, so the piece keeps to its circle.
void CRotationAround7::CarryBy(const TSpriteStates& object, float delta) {
    for (TSpriteStates* piece : m_vCarried) {
        float& polar = PolarAngle(*piece);
        polar += delta;
        piece->position = object.position + engVector{std::cos(polar), std::sin(polar)} * piece->max_height;
    }
}

void CRotationAround7::StepTurn() {
    TSpriteStates* object = m_pPressObject;
    if (!object) {
        m_iState = kWaiting;
        return;
    }
    KeepDataSoundPlaying(object->user_sound_rotate, "m_pPressObject->m_srRotateSound.c_str()");
    // Kept so that the pieces turn by just what the object turned in this frame, the shorter last
    // step included.
    const float before = object->m_fAngle;
    bool arrived = false;
    // mend (D): the game waits on the turn; with no speed, or one below 0 (turning away), it would never
    // end, and a speed below a thousandth (a quarter turn in half an hour; far slower ones would not
    // move the angle at all) is taken as none: the turn ends at once.
    if (SpeedOf(object->speed) < kSlowestSlideSpeed)
        arrived = GlideTowards(object->m_fAngle, object->m_fTargetAngle, 0.0f, 0.0f, "turning speed");
    else
        arrived = !ApproachAngle(object->m_fAngle, object->m_fTargetAngle, object->speed);
    // Has to come before FinishTurn, which wraps the angle and empties m_vCarried; the other way
    // round the pieces would miss the last step.
    CarryBy(*object, object->m_fAngle - before);
    if (arrived) FinishTurn();
}

// Shared by StepTurn and SaveState, so a turn ends the same way whether it ran out or was cut
// short by a save.
void CRotationAround7::FinishTurn() {
    TSpriteStates* object = m_pPressObject;
    if (object) {
        WrapAngle(object->m_fAngle);
        SetSpriteImage(object, kImageNormal);
    }
    m_iState = kWaiting;
    m_pPressObject = nullptr;
    m_vCarried.clear();
    // Comes last because it may change the current group: the object and pieces of the old stage
    // are let go by then. Placement in stage 1 is tested only here, so at least one turn is needed
    // to leave it.
    if (CheckStagePlaced()) m_iStage += 1;
}

void CRotationAround7::Push(const TSpriteStates& pusher) {
    const std::vector<TSpriteStates*>* group = CurrentGroup();
    if (!group) return;
    // A step below 0 pushes the pieces away from their targets.
    const float step = Finite(pusher.min_length);
    for (TSpriteStates* piece : *group) {
        if (piece->mutex != kPieceMutex) continue;
        const engVector& need = piece->need_position;
        // The pusher's own place plays no part: a row pusher moves those pieces whose y already
        // equals their target's y, a column pusher those whose x does. The comparison is exact, so
        // a piece slightly off the line is not moved.
        const bool onLine = pusher.mutex == kRowPusherMutex ? need.y == piece->position.y : need.x == piece->position.x;
        if (!onLine) continue;
        // A placed piece stays put; otherwise one standing 1 short of its target would be pushed a
        // full step past it.
        if (IsPointWithinDistance(AbsolutePosition(words.Sprites_Desc_States, *piece), need, kPlacedDistance)) continue;
        engVector direction = need - piece->position;
        // The direction is taken anew at each push. With the target at (100, 50), a step of 25 and
        // a snap distance of 12, a piece at (40, 50) goes to 65, then to 90, and from there snaps
        // to 100.
        piece->position += direction.Normalize() * step;
        if (IsPointWithinDistance(piece->position, need, Finite(piece->min_length))) piece->position = need;
    }
}

void CRotationAround7::Render() {
    const std::vector<TSpriteStates*>* group = CurrentGroup();
    if (!group) return;
    const uint32_t colour = DrawColour();
    for (const TSpriteStates* sprite : *group) {
        const engVector at = m_vFieldOrigin + AbsolutePosition(words.Sprites_Desc_States, *sprite);
        const std::vector<Sprite*>& states = sprite->m_vImages[TSpriteStates::kStatesList];
        if (!states.empty() && states[0])
            RenderSprite(states[0], at.x, at.y, sprite->m_fAngle, sprite->m_fScale, sprite->m_fScale, &colour);
        // Drawn after the sprite's image and so over it, and also when there is no image.
        if (sprite->m_pMovie) sprite->m_pMovie->RenderAt(at, nullptr);
    }
}

// ---- state ----

std::optional<std::string> CRotationAround7::SaveState() {
    // A running turn is stored as ended, and ends so: the object on its target angle with its pieces,
    // the turn over (a mend: kept turning, a turn that places stage 1 would leave state 2 in stage
    // 2, whose update never steps a turn and takes the pushers only in state 0: the game would hang).
    if (m_iState == kTurning && m_pPressObject) {
        // The rest of the turn is made in one go: an object at 0.5 with its target at 1.5708
        // carries its pieces on by 1.0708. FinishTurn may move the stage on, so all this must
        // precede the writing below.
        const float before = m_pPressObject->m_fAngle;
        m_pPressObject->m_fAngle = m_pPressObject->m_fTargetAngle;
        CarryBy(*m_pPressObject, m_pPressObject->m_fAngle - before);
        FinishTurn();
    }
    TSerializeEngVectorArray state;
    state.eng_vec_array.reserve(2 * words.Sprites_Desc_States.size() + 1);
    // Two entries a sprite in record order, then the stage: three sprites give seven entries, with
    // the stage at index 6. LoadState relies on this order and on the same number of sprites.
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        state.eng_vec_array.push_back(sprite.position);
        state.eng_vec_array.push_back({PolarAngle(sprite), sprite.m_fAngle});
    }
    state.eng_vec_array.push_back({static_cast<float>(m_iStage), 0.0f});
    return SaveObjectToXmlString(state, kRotationAround7Root);
}

bool CRotationAround7::LoadState(const char* text) {
    TSerializeEngVectorArray state;
    // An unreadable text returns before anything has been changed.
    if (!ReadSavedState(state, text)) return false;
    const std::vector<engVector>& saved = state.eng_vec_array;
    std::vector<TSpriteStates>& sprites = words.Sprites_Desc_States;
    size_t next = 0;
    for (TSpriteStates& sprite : sprites) {
        if (next < saved.size()) {
            // The index moves on even when the value is refused, which keeps the entries after it
            // in step. A text that ends early leaves the remaining sprites as they are.
            const engVector& place = saved[next++];
            if (RotationAround7Usable(place.x) && RotationAround7Usable(place.y)) sprite.position = place;
        }
        if (next < saved.size()) {
            const engVector& angles = saved[next++];
            if (RotationAround7Usable(angles.x)) PolarAngle(sprite) = angles.x;
            if (RotationAround7Usable(angles.y)) sprite.m_fAngle = angles.y;
        }
    }
    if (next < saved.size()) m_iStage = static_cast<int>(Finite(saved[next].x));
    return true;
}
