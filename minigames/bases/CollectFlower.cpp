/*
 * Runs a board of turning discs and the petals riding them as a small state machine over the
 * sprite records in words. Update takes hover and clicks while idle; a click starts a turn or an
 * exchange, StepAnimation then moves it frame by frame, and its end goes through CheckSolved back
 * to idle or on to solved. The selected, hovered and turning sprites are raw pointers into that
 * record list, so InitFromDescription clears them when it reads the list anew. SaveState drives
 * the same StepAnimation to finish a motion before writing, and LoadState reads the values back by
 * position in the list.
 */
#include "minigames/bases/CollectFlower.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>

#include "core/Angles.h"
#include "core/DebugDraw.h"
#include "core/MediaServices.h"
#include "core/Motion.h"
#include "data/StateRecords.h"
#include "engine/gfx/Sprite.h"
#include "flow/GameStateQueries.h"
#include "game/FindObject.h"
#include "game/LocationHost.h"
#include "game/minigames/FieldMiniGame.h"
#include "game/minigames/SavedStateText.h"
#include "minigames/shared/SharedBodies.h"
#include "minigames/shared/TemplateBodies.h"
#include "xml/XmlFiles.h"

namespace {
constexpr float kCollectFlowerPi = 3.1415927f;
constexpr float kCollectFlowerTwoPi = 6.2831855f;
constexpr float kCollectFlowerQuarter = kCollectFlowerPi / 2.0f;
// An exchange turns its petals three times as fast as they move.
constexpr float kCollectFlowerTurnFactor = 3.0f;
// Angles, discs, place: the three vectors SaveState pushes per sprite. The constant only sizes the
// reserve there; LoadState walks the same layout by hand, so a change of layout has to be made in
// both.
constexpr int kCollectFlowerVectorsPerSprite = 3;

// NAN equals nothing, itself included, so a value that Finite replaces with this fallback fails
// the comparison and counts as unusable.
bool CollectFlowerUsable(float value) { return SetTemplateGame::Finite(value, NAN) == value; }

// mend: a speed below 0 reads as 0 does (a speed of 1): a disc turned backwards never reaches the
// step ahead of it, and petals moving away never meet, so the game would wait for ever. So does one
// below a ten-thousandth, a bound far below any speed a game needs (a quarter turn at it takes over
// four hours): slower still, the game would wait for days.
constexpr float kCollectFlowerSlowest = 1e-4f;
float CollectFlowerSpeed(float value) {
    const float speed = SetTemplateGame::SpeedOf(value);
    return speed < kCollectFlowerSlowest ? 0.0f : speed;
}

// mend: a step of a motion that no longer changes the number it moves (a slow speed over a short
// frame, far from 0) ends the motion on its target: the motion would never end.
bool CollectFlowerStalled(bool moving, float before, float after) { return moving && before == after; }
bool CollectFlowerStalled(bool moving, const engVector& before, const engVector& after) {
    return moving && before == after;
}

// A restored angle beyond 64 turns is taken modulo a turn: so far out, a frame's step of a turn
// would no longer change it, and the turn would never reach its end.
constexpr float kCollectFlowerMostAngle = 64.0f * kCollectFlowerTwoPi;
// 64 turns are about 402.1 radians, so a restored 410 becomes 410 - 65 turns, about 1.59, while
// 400 stays as it is. fmod keeps the sign, so the direction of a negative angle survives.
float CollectFlowerRestoredAngle(float angle) {
    return std::fabs(angle) > kCollectFlowerMostAngle ? std::fmod(angle, kCollectFlowerTwoPi) : angle;
}
}  // namespace

CCollectFlower::CCollectFlower() = default;

CCollectFlower::~CCollectFlower() { StopSwapSound(); }

bool CCollectFlower::Init() { return TemplateGameInit(*this); }

bool CCollectFlower::ApplyDescriptionFields(GameStateRecord& record, bool flag) {
    return ForwardApplyDescriptionFields(*this, record, flag);
}

float CCollectFlower::TurnSpeed() const {
    const float step = CollectFlowerSpeed(words.step);
    return step == 0.0f ? 1.0f : step;
}

float CCollectFlower::SwapSpeed() const {
    const float speed = CollectFlowerSpeed(words.coeff_swap);
    return speed == 0.0f ? 1.0f : speed;
}

// Only an upward motion ends here, as the clicked disc turns towards a target above its angle. At
// an angle near 6, a step of 0.0000001 is lost in float rounding; the stalled test then reports
// the target as reached. A step of 0, from a frame of no length, is not taken for a stall.
bool CCollectFlower::TurnDiscBy(TSpriteStates& disc, float a) {
    const float before = disc.m_fAngle;
    disc.m_fAngle += a;
    return disc.m_fAngle < disc.m_fTargetAngle && !CollectFlowerStalled(a > 0.0f, before, disc.m_fAngle);
}

// A petal keeps two angles: m_fTargetAngle is its angle on the disc, m_fAngle the one on screen.
// With 8 steps to a turn, a petal with "first_angle" 2 on a disc with "first_angle" 1 gets pi/2 on
// the disc and 3 pi/4 on screen. For a disc m_fTargetAngle is instead the end of its running turn,
// and is not set here.
void CCollectFlower::PlaceAtStart(TSpriteStates& sprite) {
    float angle = static_cast<float>(sprite.first_angle) * m_fStepAngle;
    if (!std::isfinite(angle)) angle = 0.0f;
    if (IsPetal(&sprite)) {
        // mend: a petal whose "sequence" names itself sits on no disc (as the child placing takes
        // it): on itself it would add its own angle to itself at every reset.
        TSpriteStates* disc = FindSpriteByMutex(sprite.sequence);
        if (disc && disc != &sprite) {
            sprite.position = disc->position;
            sprite.m_fTargetAngle = angle;
            angle += disc->m_fAngle;
        }
    }
    WrapAngle(angle);
    sprite.m_fAngle = angle;
}

bool CCollectFlower::InitFromDescription(const std::string& fileName) {
    // mend: the list is read anew, so an exchange's loop stops and no disc or petal of the last list
    // stays hovered, turning or exchanging: as written those records would be read after their list
    // is gone, and the loop would sound on with no exchange to end it.
    StopSwapSound();
    const bool read = ForwardInitFromDescription(*this, fileName);
    m_vPath1.clear();
    m_vPath2.clear();
    m_pHoverSprite = m_pDragObject = m_pSwapObject1 = m_pSwapObject2 = nullptr;
    m_nGameState = kIdle;
    // The step has to be known before the loop below, since PlaceAtStart multiplies by it. An
    // "angles" of 8 gives about 0.785 radians; without disc 1, or with 0 there, no division takes
    // place and the step keeps its value.
    if (TSpriteStates* first = FindSpriteByMutex(kFirstDisc); first && first->angles != 0)
        m_fStepAngle = kCollectFlowerTwoPi / static_cast<float>(first->angles);
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (sprite.mutex == 0) continue;
        // brush keeps the disc the petal starts on, because exchanges overwrite sequence; Reset
        // copies it back.
        sprite.brush = sprite.sequence;
        PlaceAtStart(sprite);
    }
    // Runs after the whole loop, as a petal listed ahead of its disc was placed from a disc angle
    // not yet set.
    UpdateChildSprites(&TSpriteStates::m_fTargetAngle);
    StampGate();
    return read;
}

void CCollectFlower::Reset() {
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        SetSpriteImage(&sprite, kImageNormal);
        // The place goes back first: PlaceAtStart may then replace a petal's place with that of
        // its disc, which it looks up through the restored sequence.
        sprite.position = sprite.m_vStartPosition;
        if (sprite.mutex == 0) continue;
        sprite.sequence = sprite.brush;
        PlaceAtStart(sprite);
    }
    StopSwapSound();
    m_pSwapObject1 = m_pSwapObject2 = nullptr;
    UpdateChildSprites(&TSpriteStates::m_fTargetAngle);
    m_vPath1.clear();
    m_vPath2.clear();
    m_nGameState = kIdle;
}

// Can be called with no loop running: the handle is tested first and ends up null in either case.
// StartExchange relies on that null to know that it may start a new loop.
void CCollectFlower::StopSwapSound() {
    if (m_SwapSound)
        if (ISoundService* sounds = GetMediaServices().sound) sounds->Stop(m_SwapSound.get());
    m_SwapSound = nullptr;
}

// A petal whose sequence names no record is passed over, while one whose paint names none blocks
// the win. Places are compared exactly, so a motion must end on a copied disc place and not merely
// near it. A list without petals counts as solved.
bool CCollectFlower::CheckSolved() {
    for (TSpriteStates& petal : words.Sprites_Desc_States) {
        if (!IsPetal(&petal)) continue;
        if (!FindSpriteByMutex(petal.sequence)) continue;
        const TSpriteStates* target = FindSpriteByMutex(petal.paint);
        if (petal.sequence != petal.paint || !target || petal.position != target->position) return false;
    }
    return true;
}

// A link of (3, 1) yields disc 3 turning backwards, (3, 0) disc 3 turning along. StartTurn and
// StepTurn each build the list anew, so "Points" must not change while a turn runs.
std::vector<std::pair<TSpriteStates*, bool>> CCollectFlower::LinkedDiscs(const TSpriteStates& disc) {
    std::vector<std::pair<TSpriteStates*, bool>> linked;
    for (const engVector& link : disc.Points) {
        if (!CollectFlowerUsable(link.x)) continue;
        TSpriteStates* other = FindSpriteByMutex(static_cast<int>(link.x));
        if (other) linked.emplace_back(other, link.y > 0.0f);
    }
    return linked;
}

// ---- the frame ----

TSpriteStates* CCollectFlower::PointedRecord() {
    engVector mouse;
    GetLocationHost().PointerPosition(&mouse.x, &mouse.y);
    TSpriteStates* found = FindRotatedSpriteAt(mouse);
    SetCursorFromSprite(found);
    return found;
}

// The gate covers the animations too: while input is not allowed, a running turn or exchange
// stands still and a solved game does not yet report completion. Only the hint button is stepped
// regardless.
void CCollectFlower::Update(float dt) {
    // Input once more than 700 ms have passed, never under a modal dialog.
    if (InputAllowed(kInputGateMs + 1)) {
        LocationHost& host = GetLocationHost();
        TSpriteStates* found = PointedRecord();
        StepHover(found);
        switch (m_nGameState) {
            case kIdle:
                // Clicks count in the idle state alone, so the turning disc and the selected pair
                // cannot be replaced while StepAnimation works on them.
                if (found && found->mutex != 0 && host.KeyWentUp(kLeftButton)) StepClick(found);
                break;
            case kTurning:
            case kExchanging: StepAnimation(dt); break;
            case kSolved: completeFlag = true; break;
            default: break;
        }
    }
    StepHintButton();
}

// The image numbers carry the logic: a sprite below kImageHover takes the hover look and plays its
// sound once on entry, and one at kImageSelected keeps its look both when the pointer comes and
// when it leaves.
void CCollectFlower::StepHover(TSpriteStates* found) {
    if (found && found->mutex != 0 && found->m_nImage < kImageHover) {
        SetSpriteImage(found, kImageHover);
        PlayDataSound(found->user_sound3, "pSpriteTest->m_srUserSound3.c_str()");
    }
    if (m_pHoverSprite && m_pHoverSprite != found && m_pHoverSprite->m_nImage < kImageSelected)
        SetSpriteImage(m_pHoverSprite, kImageNormal);
    m_pHoverSprite = found;
}

// Fixed petals, with a mutex above 100, match neither branch, so a click on them does nothing and
// leaves a selection in place.
void CCollectFlower::StepClick(TSpriteStates* found) {
    if (IsDisc(found))
        StartTurn(*found);
    else if (found->mutex == kSelectablePetal)
        SelectPetal(*found);
}

void CCollectFlower::ClearSelection() {
    SetSpriteImage(m_pSwapObject1, kImageNormal);
    SetSpriteImage(m_pSwapObject2, kImageNormal);
    m_pSwapObject1 = m_pSwapObject2 = nullptr;
}

// Turning a disc drops a petal selected before it, as the turn changes which petals face each
// other. Targets stay unwrapped during the turn: from 7 pi/4 a step of pi/4 aims at 2 pi, and a
// target wrapped to 0 would already lie below the angle and end the turn at once.
void CCollectFlower::StartTurn(TSpriteStates& disc) {
    ClearSelection();
    m_pDragObject = &disc;
    m_nGameState = kTurning;
    PlayDataSound(disc.press_sound, "m_pDragObject->m_srPressSound.c_str()");
    disc.m_fTargetAngle = disc.m_fAngle + m_fStepAngle;
    for (auto& [other, backwards] : LinkedDiscs(disc))
        other->m_fTargetAngle = backwards ? other->m_fAngle - m_fStepAngle : other->m_fAngle + m_fStepAngle;
}

// Clicking the same petal twice puts it in both slots, which fails the test below and deselects
// it. Two filled slots lead straight to an exchange or to a cleared selection, so a third petal
// never finds both taken.
void CCollectFlower::SelectPetal(TSpriteStates& petal) {
    SetSpriteImage(&petal, kImageSelected);
    PlayDataSound(petal.press_sound, "pSpriteTest->m_srPressSound.c_str()");
    if (!m_pSwapObject1)
        m_pSwapObject1 = &petal;
    else if (!m_pSwapObject2)
        m_pSwapObject2 = &petal;
    if (!m_pSwapObject1 || !m_pSwapObject2) return;
    if (m_pSwapObject1 != m_pSwapObject2 && PassesExchangeTest(*m_pSwapObject1, *m_pSwapObject2))
        StartExchange();
    else
        ClearSelection();
}

// Measures how far the angle lies past the last multiple of pi/2. An angle of 1.65 gives a
// fraction of 0.05 and passes, 1.8 gives 0.146 and fails; 1.56, just short of the axis, gives
// 0.993, which is taken as 0 and passes.
bool CCollectFlower::PointsAlongAxis(float angle) {
    const float q = angle / kCollectFlowerQuarter;
    float f = q - std::trunc(q);
    if (1.0f - f < kAxisFractionNearOne) f = 0.0f;
    return f <= kAxisFraction;
}

bool CCollectFlower::PassesExchangeTest(const TSpriteStates& first, const TSpriteStates& second) const {
    return PetalsMayExchange(words, first, second);
}

bool CCollectFlower::PetalsMayExchange(const TWordsDesc& words, const TSpriteStates& first,
                                       const TSpriteStates& second) {
    const float a1 = first.m_fAngle, a2 = second.m_fAngle;
    // This is the cosine of a1 - a2, so petals must face opposite ways to within about 26 degrees.
    // The negated comparison also turns away an angle that is not a number.
    const float facing = std::cos(a1) * std::cos(a2) + std::sin(a1) * std::sin(a2);
    if (!(facing < kFacingCosine)) return false;
    const float reach = Finite(words.divide_max_lim);
    if (words.CheckButtonNeed) return (first.need_position2 - second.need_position2).Length() <= reach;
    const std::vector<Sprite*>& images = first.m_vImages[TSpriteStates::kStatesList];
    // Without an image the reach of a petal is 0; both tips then fall on the petals' places and
    // the strict tip comparison below fails, so no exchange starts.
    const float r = images.empty() || !images[0] ? 0.0f : images[0]->GetWidth();
    const engVector tip1 = first.position + engVector{std::cos(a1), std::sin(a1)} * r;
    const engVector tip2 = second.position + engVector{std::cos(a2), std::sin(a2)} * r;
    const float d = (first.position - second.position).Length();
    // The tip test tells petals facing each other from petals back to back. With width 30, places
    // 0 and 100 on a line and angles 0 and pi, the tips are 40 apart, less than 100; with the
    // angles swapped they are 160 apart. The distance of 100 must also lie within
    // "divide_max_lim".
    return (tip1 - tip2).Length() < d && d <= reach && PointsAlongAxis(a1);
}

// Loads the whole motion into fields of the two records: first the shared midpoint, then in
// need_position the other's place, in m_fSavedAngle a half turn to make at the midpoint, and in
// min_length the other's angle on its disc, which EndExchange hands over. Petals at (100, 200) and
// (180, 200) meet at (140, 200).
void CCollectFlower::StartExchange() {
    TSpriteStates& first = *m_pSwapObject1;
    TSpriteStates& second = *m_pSwapObject2;
    m_nGameState = kExchanging;
    const engVector middle = (first.position + second.position) * 0.5f;
    first.m_vTargetPosition = second.m_vTargetPosition = middle;
    first.need_position = second.position;
    second.need_position = first.position;
    first.min_length = second.m_fTargetAngle;
    second.min_length = first.m_fTargetAngle;
    first.m_fSavedAngle = first.m_fTargetAngle + kCollectFlowerPi;
    second.m_fSavedAngle = second.m_fTargetAngle + kCollectFlowerPi;
    m_fSwapProgress = 0.0f;
    if (!m_SwapSound && !first.user_sound1.empty())
        if (ISoundService* sounds = GetMediaServices().sound)
            m_SwapSound = sounds->Play(first.user_sound1, true, "m_pSwapObject1->m_srUserSound1.c_str()");
    m_vPath1.clear();
    m_vPath2.clear();
    m_bCurveSwap = false;
    if (!words.blink_mg_objects_particle) return;
    BuildCurvePaths();
    // Without a record for the pair the exchange goes straight (the choice left open); mend: so it
    // does without progress a frame, as a curve that never reaches its end would never end.
    m_bCurveSwap = m_vPath1.size() >= kCurvePoints && m_vPath2.size() >= kCurvePoints &&
                   SpeedOf(words.states_interpolation_speed) > 0.0f;
    if (!m_bCurveSwap) NoteBadData("a curved exchange without its paths or its speed goes straight");
}

void CCollectFlower::BuildCurvePaths() {
    ExchangeCurves curves = FindExchangeCurves(words, *m_pSwapObject1, *m_pSwapObject2);
    m_vPath1 = std::move(curves.first);
    m_vPath2 = std::move(curves.second);
}

// With the first petal on disc 2 and the second on disc 5, forth is (2, 5) and back is (5, 2). The
// first matching record wins in each direction, and the back record's two points are taken in
// reverse order.
CCollectFlower::ExchangeCurves CCollectFlower::FindExchangeCurves(const TWordsDesc& words,
                                                                  const TSpriteStates& first,
                                                                  const TSpriteStates& second) {
    const engVector p1 = first.position, p2 = second.position;
    // Each offset leads from a petal's anchor to its place. The fourth path point sets the petal's
    // own offset on the other's anchor: place 100 with anchor 110 against place 200 with anchor
    // 190 gives 180. The fifth point is the resting place, here 200.
    const engVector o1 = p1 - first.need_position2, o2 = p2 - second.need_position2;
    const engVector forth{static_cast<float>(first.sequence), static_cast<float>(second.sequence)};
    const engVector back{forth.y, forth.x};
    ExchangeCurves curves;
    for (const TSpriteStates& record : words.Sprites_Desc_States) {
        const engVector a = PointAt(record.Points, 0), b = PointAt(record.Points, 1);
        if (record.icon_position == forth && curves.first.empty()) curves.first = {p1, a, b, p2 - o2 + o1, p2};
        if (record.icon_position == back && curves.second.empty()) curves.second = {p2, b, a, o2 + p1 - o1, p1};
    }
    return curves;
}

void CCollectFlower::StepAnimation(float dt) {
    if (m_nGameState == kTurning)
        StepTurn(dt);
    else if (m_nGameState == kExchanging && m_bCurveSwap)
        StepCurveExchange();
    else if (m_nGameState == kExchanging)
        StepStraightExchange(dt);
}

// Only the clicked disc is tested against its target; linked discs move by the same amount and end
// with it. With a step of 0.785, speed 1 and frames of 0.016 seconds, the fiftieth frame passes
// the target.
void CCollectFlower::StepTurn(float dt) {
    if (!m_pDragObject) {
        m_nGameState = kIdle;
        return;
    }
    TSpriteStates& disc = *m_pDragObject;
    const float a = dt * TurnSpeed();
    const bool shortOfTarget = TurnDiscBy(disc, a);
    const std::vector<std::pair<TSpriteStates*, bool>> linked = LinkedDiscs(disc);
    if (shortOfTarget) {
        for (auto& [other, backwards] : linked) other->m_fAngle += backwards ? -a : a;
        UpdateChildSprites(&TSpriteStates::m_fTargetAngle);
        return;
    }
    for (auto& [other, backwards] : linked) {
        // Setting the exact target removes the overshoot of the last frame; left in, it would add
        // up over many turns and pull the discs out of their common steps.
        other->m_fAngle = other->m_fTargetAngle;
        WrapAngle(other->m_fAngle);
    }
    disc.m_fAngle = disc.m_fTargetAngle;
    WrapAngle(disc.m_fAngle);
    m_nGameState = CheckSolved() ? kSolved : kIdle;
    m_pDragObject = nullptr;
    UpdateChildSprites(&TSpriteStates::m_fTargetAngle);
}

// The phase is read from the targets: equal ones mean the petals are heading for the midpoint or
// turning there, different ones mean they are on the way to each other's place. Rewriting the
// targets after the half turn starts the last phase, so arriving there ends the exchange.
void CCollectFlower::StepStraightExchange(float dt) {
    if (!m_pSwapObject1 || !m_pSwapObject2) {
        m_nGameState = kIdle;
        return;
    }
    TSpriteStates& first = *m_pSwapObject1;
    TSpriteStates& second = *m_pSwapObject2;
    const float speed = SwapSpeed();
    // Both results are taken before they are combined; called inside the condition, the second
    // petal would not move while the first still does. The two turns below follow the same rule.
    const bool firstMoves = StepPetal(first.position, first.m_vTargetPosition, speed, dt);
    const bool secondMoves = StepPetal(second.position, second.m_vTargetPosition, speed, dt);
    if (!firstMoves && !secondMoves) {
        if (first.m_vTargetPosition == second.m_vTargetPosition) {
            const float turn = kCollectFlowerTurnFactor * speed;
            const bool firstTurns = StepPetalTurn(first.m_fTargetAngle, first.m_fSavedAngle, turn, dt);
            const bool secondTurns = StepPetalTurn(second.m_fTargetAngle, second.m_fSavedAngle, turn, dt);
            if (!firstTurns && !secondTurns) {
                first.m_vTargetPosition = first.need_position;
                second.m_vTargetPosition = second.need_position;
            }
        } else {
            EndExchange();
        }
    }
    UpdateChildSprites(&TSpriteStates::m_fTargetAngle);
}

// dt is this call's own copy, so whatever MoveTowards writes through the pointer does not shorten
// the other petal's step. With no time left an unchanged place is no stall, hence the test of dt.
bool CCollectFlower::StepPetal(engVector& place, const engVector& target, float speed, float dt) {
    const engVector before = place;
    const bool moving = MoveTowards(place, target, speed, &dt);
    if (!CollectFlowerStalled(moving && dt > 0.0f, before, place)) return moving;
    place = target;
    return false;
}

bool CCollectFlower::StepPetalTurn(float& angle, float target, float speed, float dt) {
    const float before = angle;
    const bool moving = ApproachValueLinear(angle, target, speed, dt);
    if (!CollectFlowerStalled(moving && dt > 0.0f, before, angle)) return moving;
    angle = target;
    return false;
}

// Progress grows per call and not per second: at 0.3 it runs 0.3, 0.6, 0.9, 1. The min makes the
// last value exactly 1, which the equality test below needs.
void CCollectFlower::StepCurveExchange() {
    if (!m_pSwapObject1 || !m_pSwapObject2) {
        m_nGameState = kIdle;
        return;
    }
    m_fSwapProgress = std::min(1.0f, m_fSwapProgress + SpeedOf(words.states_interpolation_speed));
    m_pSwapObject1->position = CubicBezier(m_fSwapProgress, m_vPath1[0], m_vPath1[1], m_vPath1[2], m_vPath1[3]);
    m_pSwapObject2->position = CubicBezier(m_fSwapProgress, m_vPath2[0], m_vPath2[1], m_vPath2[2], m_vPath2[3]);
    if (m_fSwapProgress == 1.0f) EndExchange();
}

// The swap of sequence is what moves the petals to their new discs, and it has to come before
// CheckSolved. If the first sits on disc 2 with paint 5 and the second on disc 5 with paint 2,
// both match after it.
void CCollectFlower::EndExchange() {
    TSpriteStates& first = *m_pSwapObject1;
    TSpriteStates& second = *m_pSwapObject2;
    first.m_fTargetAngle = first.min_length;
    second.m_fTargetAngle = second.min_length;
    std::swap(first.sequence, second.sequence);
    SetSpriteImage(&first, kImageNormal);
    SetSpriteImage(&second, kImageNormal);
    // The curve mode does not run UpdateChildSprites at its end, so screen angles, anchors and
    // final places are handed over here. The paths may only be cleared once their fifth points
    // have been copied.
    if (m_bCurveSwap) {
        std::swap(first.m_fAngle, second.m_fAngle);
        std::swap(first.need_position2, second.need_position2);
        first.position = m_vPath1[kCurvePoints - 1];
        second.position = m_vPath2[kCurvePoints - 1];
        m_vPath1.clear();
        m_vPath2.clear();
    }
    m_pSwapObject1 = m_pSwapObject2 = nullptr;
    m_bCurveSwap = false;
    m_nGameState = CheckSolved() ? kSolved : kIdle;
    StopSwapSound();
}

// ---- drawing ----

void CCollectFlower::DrawSprites(bool up) {
    const uint32_t colour = DrawColour();
    for (const TSpriteStates& sprite : words.Sprites_Desc_States) {
        const std::vector<Sprite*>& images = sprite.m_vImages[TSpriteStates::kStatesList];
        if (sprite.render_up != up || !sprite.visible || images.empty() || !images[0]) continue;
        const engVector at = m_vFieldOrigin + sprite.position;
        RenderSprite(images[0], at.x, at.y, sprite.m_fAngle, 1.0f, 1.0f, &colour);
    }
}

void CCollectFlower::Render() { DrawSprites(false); }

void CCollectFlower::RenderInterface() {
    // The interface is drawn first, so that the raised sprites land on top of it.
    CFindObject::RenderInterface();
    if (IsGameFieldShown(this)) DrawSprites(true);
}

// ---- state ----

std::optional<std::string> CCollectFlower::SaveState() {
    // Saving moves the live game: the running turn or exchange is stepped until idle or solved, as
    // selections, paths and progress are not part of the saved text.
    SettleForSave([this](float step) {
        StepAnimation(step);
        return m_nGameState != kIdle && m_nGameState != kSolved;
    });
    TSerializeEngVectorArray state;
    std::vector<TSpriteStates>& sprites = words.Sprites_Desc_States;
    state.eng_vec_array.reserve(kCollectFlowerVectorsPerSprite * sprites.size());
    for (const TSpriteStates& sprite : sprites) {
        // Nothing names the sprite in the saved values, so they fit only a description with the
        // same records in the same order.
        state.eng_vec_array.push_back({sprite.m_fAngle, sprite.m_fTargetAngle});
        state.eng_vec_array.push_back({static_cast<float>(sprite.paint), static_cast<float>(sprite.sequence)});
        state.eng_vec_array.push_back(sprite.position);
    }
    return SaveObjectToXmlString(state, "Serialize");
}

bool CCollectFlower::LoadState(const char* text) {
    TSerializeEngVectorArray state;
    const bool read = ReadSavedState(state, text);
    if (read) {
        const std::vector<engVector>& values = state.eng_vec_array;
        size_t next = 0;
        for (TSpriteStates& sprite : words.Sprites_Desc_States) {
            // Each of the three vectors is tested for by itself, so a short list leaves the
            // remaining sprites as they are. An unusable vector is skipped but still counted by
            // next, which keeps later sprites aligned with their values.
            if (next < values.size()) {
                const engVector angles = values[next++];
                if (CollectFlowerUsable(angles.x) && CollectFlowerUsable(angles.y)) {
                    sprite.m_fAngle = CollectFlowerRestoredAngle(angles.x);
                    sprite.m_fTargetAngle = CollectFlowerRestoredAngle(angles.y);
                }
            }
            if (next < values.size()) {
                const engVector discs = values[next++];
                if (CollectFlowerUsable(discs.x) && CollectFlowerUsable(discs.y)) {
                    sprite.paint = static_cast<int>(discs.x);
                    sprite.sequence = static_cast<int>(discs.y);
                }
            }
            if (next < values.size()) {
                const engVector at = values[next++];
                if (CollectFlowerUsable(at.x) && CollectFlowerUsable(at.y)) sprite.position = at;
            }
        }
    }
    UpdateChildSprites(&TSpriteStates::m_fTargetAngle);
    // Only the solved state is derived from the restored discs and places; otherwise the state
    // stays what it was before the load.
    if (CheckSolved()) m_nGameState = kSolved;
    return read;
}
