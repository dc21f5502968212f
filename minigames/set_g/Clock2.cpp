/*
 * Runs a gear puzzle as a state machine driven by Update. InitFromDescription builds the path from
 * the runner's list, calls Reset and leaves the game idle, or solved without a runner or path. A
 * click in the idle state starts a turn, a step or a journey, and no other click is taken until
 * that ends. A turn sets its goals one update later, swings the sprites to them and then tests the
 * gears. Stations and path points are matched by exact coordinates, so the runner must rest
 * precisely on a point.
 */
#include "minigames/set_g/Clock2.h"

#include <cmath>
#include <cstddef>
#include <string>
#include <vector>

#include "core/Angles.h"
#include "core/MediaServices.h"
#include "core/Motion.h"
#include "data/MiniGameRecords.h"
#include "flow/HintButton.h"
#include "game/minigames/FieldMiniGame.h"
#include "minigames/shared/MiniGameMath.h"
#include "data/MiniGameDescription.h"
#include "minigames/shared/TemplateBodies.h"
#include "minigames/shared/TemplateFrame.h"

namespace {
constexpr float kClock2TwoPi = 6.2831854820251465f;
constexpr float kClock2Radian = 3.1415927410125732f / 180.0f;
constexpr float kClock2RunnerSpeed = 2.0f;
constexpr float kClock2Snap = 0.05f;
constexpr float kClock2GearReach = 0.1f;
}  // namespace

CClock2::CClock2() = default;

CClock2::~CClock2() {
    SetHintButtonState(0);
    StopChannel(m_TurnChannel);
    StopChannel(m_MoveChannel);
}

void CClock2::StopChannel(SoundChannelHandle& channel) {
    if (channel)
        if (ISoundService* sound = GetMediaServices().sound) sound->Stop(channel.get());
    channel.reset();
}

// Called on each update of a movement: a sound still playing is left alone and one that has ended
// starts again, so it repeats.
void CClock2::PlayOnChannel(SoundChannelHandle& channel, const std::string& name) {
    ISoundService* sound = GetMediaServices().sound;
    if (!sound || name.empty()) return;
    if (channel && sound->IsPlaying(channel.get())) return;
    channel = sound->Play(name, false, "");
}

engVector CClock2::PathPointAt(int index) const {
    const PathPoint& point = m_Path[static_cast<size_t>(index)];
    return {point.x, point.y};
}

bool CClock2::InitFromDescription(const std::string& fileName) {
    const bool read = CTemplateMiniGame::InitFromDescription(fileName);
    m_Path.clear();
    m_TurnList.clear();
    m_pHoverSprite = nullptr;
    m_bRunnerMoving = false;
    m_pRunner = GetSpriteById(kRunnerId);
    if (m_pRunner) {
        for (const int id : m_pRunner->vector_int) {
            if (m_Path.size() >= kMostListItems) break;
            // An id without a sprite is skipped, so path indices count the points found: with 5,
            // 6, 7 listed and 6 absent, sprite 7 has index 1.
            if (const TSpriteStates* point = GetSpriteById(id))
                m_Path.push_back({point->position.x, point->position.y, point->check_angle > 0});
        }
        int start = m_pRunner->need_delta_first_angle;
        if (!m_Path.empty()) {
            if (start < 0 || static_cast<size_t>(start) >= m_Path.size()) {
                NoteBadData("the runner's start index lies outside its path: it starts at the first point");
                start = 0;
            }
            m_pRunner->need_delta_first_angle = start;
            m_StartIndex = start;
            m_pRunner->paint = start;
            // Set before the Reset below, which puts the runner back at m_vStartPosition.
            m_pRunner->m_vStartPosition = m_pRunner->position = PathPointAt(start);
        }
    }
    Reset();
    // Decided after Reset, since that sets kIdle itself.
    m_iState = m_pRunner && !m_Path.empty() ? kIdle : kSolved;
    if (m_iState == kSolved) NoteBadData("no runner 777 or no path: the game counts as solved");
    UpdateHighlights();
    StampGate();
    return read;
}

void CClock2::Reset() {
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        // Equal angles mean no turn is pending, so StepTurning skips the sprite.
        sprite.m_fTargetAngle = sprite.m_fAngle = static_cast<float>(sprite.first_angle) * kClock2Radian;
        // It is a divisor in GetTurnTarget and StepTurning; the negated test also replaces NaN.
        if (!(sprite.rotate > 0.0f)) sprite.rotate = 1.0f;
        if (&sprite == m_pRunner) {
            sprite.position = sprite.m_vStartPosition;
            // The row must be back at 1 before SetClockImage below picks the runner's image from
            // it.
            sprite.brush = 1;
            sprite.paint = sprite.need_delta_first_angle;
        }
        SetClockImage(&sprite, 1);
    }
    m_bRunnerMoving = false;
    m_iState = kIdle;
}

std::optional<std::string> CClock2::SaveState() {
    StopChannel(m_TurnChannel);
    StopChannel(m_MoveChannel);
    return SetTemplateGame::SaveState();
}

int CClock2::PathIndexOf(const engVector& point) const {
    for (size_t i = 0; i < m_Path.size(); ++i)
        if (m_Path[i].x == point.x && m_Path[i].y == point.y) return static_cast<int>(i);
    return -1;
}

TSpriteStates* CClock2::FindStationAt(const engVector& point) {
    for (TSpriteStates& sprite : words.Sprites_Desc_States)
        if (sprite.mutex == kStationMutex && AbsolutePosition(words.Sprites_Desc_States, sprite) == point) return &sprite;
    return nullptr;
}

// With "brush" 3 and "sequence" 4, the runner's row image 1 is image 1 + 2 x 4 = 9. m_nImage keeps
// k itself, so the hover tests in Update work for any row.
void CClock2::SetClockImage(TSpriteStates* sprite, int k) {
    if (!sprite) return;
    const long index = sprite == m_pRunner ? k + static_cast<long>(sprite->brush - 1) * sprite->sequence : k;
    if (index < 0 || static_cast<size_t>(index) >= sprite->States.size()) return;
    SetSpriteImage(sprite, static_cast<int>(index));
    sprite->m_nImage = k;
}

void CClock2::UpdateHighlights() {
    for (TSpriteStates& sprite : words.Sprites_Desc_States)
        if (sprite.id < 100) SetClockImage(&sprite, 1);
    if (!m_pRunner) return;
    if (const TSpriteStates* station = FindStationAt(m_pRunner->position)) {
        const std::vector<int> linked = station->vector_int;
        for (const int id : linked) SetClockImage(GetSpriteById(id), 3);
    }
}

// One tooth on a gear with "rotate" 12 is 2 pi / 12, or 30 degrees: in direction 1 it is added if
// the gear's flag is set, subtracted if not. A gear listed twice gets the same goal twice and
// still turns one step.
float CClock2::GetTurnTarget(int direction, const TSpriteStates& gear) const {
    const float teeth = m_pRunner ? static_cast<float>(m_pRunner->brush) : 1.0f;
    const float step = teeth * kClock2TwoPi / gear.rotate;
    return (direction > 0) == gear.accept_good_state ? gear.m_fAngle + step : gear.m_fAngle - step;
}

bool CClock2::CheckGears() {
    TSpriteStates* list = GetSpriteById(kCheckListId);
    if (!list) return false;
    bool all = true;
    const std::vector<int> ids = list->vector_int;
    // No early exit, because each gear found must get its image, 4 when right and 1 when not. Ids
    // without a sprite are passed over, and an empty list passes the test.
    for (const int id : ids) {
        TSpriteStates* gear = GetSpriteById(id);
        if (!gear) continue;
        float angle = gear->m_fAngle;
        // Angles build up over repeated turns, so both are wrapped before comparing. The reach of
        // 0.1 radian is about 5.7 degrees: for a goal of 90, a gear at 86 passes and one at 84
        // fails.
        WrapAngle(angle);
        float target = static_cast<float>(gear->need_angle) * kClock2Radian;
        WrapAngle(target);
        if (AnglesWithinTolerance(angle, target, kClock2GearReach)) {
            SetClockImage(gear, 4);
        } else {
            SetClockImage(gear, 1);
            all = false;
        }
    }
    return all;
}

// Needs a runner. "paint" becomes the index of the point ahead as soon as the move starts. With
// point 1 a pass-through, a step forward from 0 leaves m_StepDir at 1, so the arrival in Update
// steps on to 2.
bool CClock2::Step(int direction) {
    const int next = m_pRunner->paint + direction;
    bool stepped = false;
    if (next >= 0 && static_cast<size_t>(next) < m_Path.size()) {
        m_pRunner->paint = next;
        m_pRunner->m_vTargetPosition = PathPointAt(next);
        m_StepDir = m_Path[static_cast<size_t>(next)].passThrough ? direction : 0;
        m_bRunnerMoving = true;
        m_iState = kStepping;
        stepped = true;
    }
    UpdateHighlights();
    return stepped;
}

// Only a direction is stored for each linked sprite; kTurnGoals works out the goals on the next
// update. The runner gets a full turn of its own, which the game also waits for if its "mutex" is
// below 100.
void CClock2::PrepareTurn(int direction) {
    m_TurnList.clear();
    if (const TSpriteStates* station = FindStationAt(m_pRunner->position)) {
        const int sign = station->accept_good_state ? -direction : direction;
        for (const int id : station->vector_int)
            if (TSpriteStates* linked = GetSpriteById(id)) m_TurnList.emplace_back(linked, sign);
    }
    m_pRunner->m_fTargetAngle = m_pRunner->m_fAngle + (direction > 0 ? kClock2TwoPi : -kClock2TwoPi);
    m_iState = kTurnGoals;
}

void CClock2::StepTurning(float dt) {
    PlayOnChannel(m_TurnChannel, words.user_sound1);
    const float speed = SpeedOf(words.states_interpolation_speed);
    if (speed <= 0.0f) NoteBadData("no positive \"states_interpolation_speed\": a turn ends at once");
    bool turning = false;
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (sprite.mutex >= 100 || sprite.m_fAngle == sprite.m_fTargetAngle) continue;
        const float difference = sprite.m_fTargetAngle - sprite.m_fAngle;
        // Dividing by "rotate" makes different gears finish together: at one tooth and speed 1, a
        // gear of 12 steps covers 0.52 radian at 0.083 a second and one of 6 covers 1.05 at 0.167,
        // both in about 6.3 seconds.
        const float by = dt * speed / sprite.rotate;
        // mend (D): the game waits on the gears; a turn of no speed (or one below 0, turning away) or
        // one that would pass its goal and swing to and fro about it would never end: it ends on its
        // goal at once.
        if (std::fabs(difference) < kClock2Snap || speed <= 0.0f || !(by < std::fabs(difference))) {
            sprite.m_fAngle = sprite.m_fTargetAngle;
        } else {
            sprite.m_fAngle += difference > 0 ? by : -by;
            turning = true;
        }
    }
    if (turning) return;
    StopChannel(m_TurnChannel);
    m_iState = CheckGears() ? kSolved : kIdle;
}

void CClock2::Update(float dt) {
    dt = std::isfinite(dt) && dt > 0.0f ? dt : 0.0f;
    if (ModalDialogStops() || !InputGateOpen()) return;
    const TemplatePointer pointer = ReadTemplatePointer();
    TSpriteStates* pointed = FindVisibleSpriteAt(pointer.at);
    SetCursorFromSprite(pointed);
    // Row images 3 and 4 carry the link highlight and the mark of a right angle, so the pointer
    // neither replaces them here nor resets them below.
    if (pointed && pointed->mutex != 0 && pointed->mutex != kGearMutex && pointed->m_nImage < 2) SetClockImage(pointed, 2);
    if (m_pHoverSprite && m_pHoverSprite != pointed && m_pHoverSprite->mutex != kGearMutex && m_pHoverSprite->m_nImage < 3)
        SetClockImage(m_pHoverSprite, 1);
    m_pHoverSprite = pointed;
    switch (m_iState) {
        case kIdle: {
            // Moves and turns start only from here, with a runner present, which is why the other
            // states use it without a test.
            if (!pointer.pressed || !pointed || !m_pRunner) break;
            PlayDataSound(pointed->press_sound, "pSpriteTest->m_srPressSound.c_str()");
            if (pointed->id == kTurnId) {
                PrepareTurn(1);
            } else if (pointed->id == kTurnBackId) {
                PrepareTurn(-1);
            } else if (pointed->mutex == kStationMutex) {
                m_FromIndex = PathIndexOf(m_pRunner->position);
                m_ToIndex = PathIndexOf(pointed->position);
                if (m_FromIndex >= 0 && m_ToIndex >= 0 && m_FromIndex != m_ToIndex) {
                    m_bRunnerMoving = true;
                    m_pRunner->paint = m_ToIndex;
                    m_iState = kTravelling;
                }
            } else if (pointed->id == kForwardId) {
                Step(1);
            } else if (pointed->id == kBackId) {
                Step(-1);
            }
            break;
        }
        case kStepping:
            if (!m_bRunnerMoving) break;
            if (MoveTowards(m_pRunner->position, m_pRunner->m_vTargetPosition, kClock2RunnerSpeed, &dt)) break;
            m_bRunnerMoving = false;
            // The highlights were set where each step began; the arrival leaves them. A pass-through
            // point at the path's end stops the run there (a mend: the step that cannot be taken
            // would leave the runner still in state 3 with nothing moving, and no click is taken
            // outside state 0).
            if (m_StepDir == 0 || !Step(m_StepDir)) m_iState = kIdle;
            break;
        case kTravelling: {
            // A journey from 1 to 4 heads for 2, 3 and 4 in turn and ends on the update after
            // m_FromIndex reaches 4. An index of -1 also ends it, before it could be used on the
            // path.
            if (m_FromIndex < 0 || m_FromIndex == m_ToIndex) {
                m_iState = kIdle;
                m_bRunnerMoving = false;
                StopChannel(m_MoveChannel);
                break;
            }
            PlayOnChannel(m_MoveChannel, words.user_sound2);
            const int next = m_FromIndex + (m_ToIndex > m_FromIndex ? 1 : -1);
            if (!MoveTowards(m_pRunner->position, PathPointAt(next), kClock2RunnerSpeed, &dt))
                m_FromIndex = PathIndexOf(m_pRunner->position);
            break;
        }
        case kTurnGoals:
            for (const auto& [sprite, direction] : m_TurnList)
                if (direction != 0 && sprite->mutex == kGearMutex) sprite->m_fTargetAngle = GetTurnTarget(direction, *sprite);
            m_iState = kTurning;
            break;
        case kTurning: StepTurning(dt); break;
        // Completion is reported on the update after the solving one; a game without a runner or
        // path gets here on its first update past the gate.
        case kSolved: completeFlag = true; break;
        default: break;
    }
    StepHintButton();
}

void CClock2::Render() { RenderSpriteImages(*this); }
