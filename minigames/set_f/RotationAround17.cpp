/*
 * Runs the puzzle as a set of phases in StepPhase, which Update calls with the sprite under the
 * pointer. A press on a ring collects the balls in its band and turns them with it; a release on a
 * ball asks FindGapFor for a gap and starts a glide. The ring, ball and gap pointers kept between
 * frames point into words.Sprites_Desc_States, so that vector must not grow or be reordered while
 * they are in use. Sprite places count from the field origin, the pointer does not. Skip uses the
 * same phases: PlanSkip hands out places, and the glide to them ends in the solved phase.
 */
#include "minigames/set_f/RotationAround17.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>
#include <vector>

#include "core/Angles.h"
#include "core/DebugDraw.h"
#include "core/MediaServices.h"
#include "core/PlaneGeometry.h"
#include "data/MiniGameRecords.h"
#include "game/LocationHost.h"
#include "game/minigames/FieldMiniGame.h"
#include "minigames/shared/MiniGameMath.h"

namespace {
constexpr float kRotationAround17Radian = 3.1415927f / 180.0f;
constexpr float kRotationAround17Pi = 3.1415927f;
constexpr uint32_t kRotationAround17Dot = 0xFFFFFFFF, kRotationAround17Line = 0xFF00FF00;

float RotationAround17Distance(const engVector& a, const engVector& b) { return (a - b).Length(); }
}  // namespace

CRotationAround_17::CRotationAround_17() = default;

// The looped turn sound has no end of its own, so it is stopped here; an emitter number below 0
// means that none was made.
CRotationAround_17::~CRotationAround_17() {
    StopTurnSound();
    IParticleService* particles = GetMediaServices().particles;
    if (particles && m_nEffectEmitter >= 0) particles->DestroyEmitter(m_nEffectEmitter);
}

// Empties the handle even without a sound service, because the turning phase starts the loop only
// while the handle is empty.
void CRotationAround_17::StopTurnSound() {
    if (!m_pTurnSound) return;
    if (ISoundService* sounds = GetMediaServices().sound) sounds->Stop(m_pTurnSound.get());
    m_pTurnSound = SoundChannelHandle();
}

// The base class reads the description first, since everything below takes its values from words.
// A failed read does not cut the setup short; it is only passed on to the caller.
bool CRotationAround_17::InitFromDescription(const std::string& fileName) {
    const bool read = CTemplateMiniGame::InitFromDescription(fileName);
    IParticleService* particles = GetMediaServices().particles;
    // The emitter is made only while its number is below 0, so a second call keeps the first
    // emitter and does not lose its number.
    if (particles && m_nEffectEmitter < 0 && !words.fire_anim.empty()) {
        m_nEffectEmitter = particles->CreateEmitter(words.fire_anim);
        if (m_nEffectEmitter >= 0) {
            particles->StartEmitter(m_nEffectEmitter);
            particles->SetEmitterPosition(m_nEffectEmitter, Finite(words.fire_position.x), Finite(words.fire_position.y),
                                          true);
        }
    }
    // The smallest outer radius of the rings becomes the length of the spokes that FindGapFor lays
    // for a gap at the centre. With rings of "max_height" 100 and 200 it is 100.
    for (const TSpriteStates& sprite : words.Sprites_Desc_States)
        if (IsRing(&sprite)) m_fInnerRadius = std::min(m_fInnerRadius, Finite(sprite.max_height, 9999.0f));
    m_pRing = m_pSelectedBall = m_pTargetGap = m_pHoverSprite = nullptr;
    m_nPhase = kPhasePlay;
    StampGate();
    return read;
}

TSpriteStates* CRotationAround_17::FindSpriteUnder(const engVector& point) {
    // The shared hit test, each sprite at its own place: a ball's "parent" names its ring, not a
    // frame the ball's place would be counted from.
    std::vector<TSpriteStates>& sprites = words.Sprites_Desc_States;
    // Render draws the list from front to back, so the last sprite lies on top; walking from the
    // end finds that one first. A mask, where there is one, is tested in place of the image shown.
    for (auto it = sprites.rbegin(); it != sprites.rend(); ++it) {
        if (it->mutex == 0 || !it->visible) continue;
        Sprite* picture = HitPicture(*it, it->m_pMaskSprite ? it->m_pMaskSprite : StateImage(*it));
        if (picture && PictureHit(picture, m_vFieldOrigin + it->position, point)) return &*it;
    }
    return nullptr;
}

// Looks the ring up by the ball's "parent". The result is null when no sprite has that id or when
// the lookup gives the ball itself, and callers then leave the ball out. The "mutex" of the sprite
// found is not checked.
TSpriteStates* CRotationAround_17::RingOf(const TSpriteStates& ball) {
    TSpriteStates* ring = GetSpriteById(ball.parent);
    return ring && ring != &ball ? ring : nullptr;
}

// The mean of the ring places: rings at (0, 0) and (10, 20) give (5, 10). Without rings it is a
// default vector, which also avoids a division by zero.
engVector CRotationAround_17::GetRingsCentre() {
    engVector sum;
    int rings = 0;
    for (const TSpriteStates& sprite : words.Sprites_Desc_States)
        if (IsRing(&sprite)) {
            sum = sum + sprite.position;
            ++rings;
        }
    return rings > 0 ? engVector{sum.x / rings, sum.y / rings} : engVector{};
}

// The bounds are strict, so a ball exactly at "min_height" or "max_height" is outside. Gaps are
// balls too and must lie in the band of their own ring when they have one. A ball without a ring
// is passed over, and a field without balls counts as solved.
bool CRotationAround_17::AreBallsOnTheirRings() {
    for (TSpriteStates& ball : words.Sprites_Desc_States) {
        if (!IsBall(&ball)) continue;
        const TSpriteStates* ring = RingOf(ball);
        if (!ring) continue;
        const float d = RotationAround17Distance(ball.position, ring->position);
        if (!(d > ring->min_height && d < ring->max_height)) return false;
    }
    return true;
}

// Lowers each collected ball's angle about the ring by a, the same sense in which TurnRing lowers
// m_fAngle. For a of a quarter turn an offset of (10, 0) becomes (0, -10). The distance to the
// centre is kept, so the balls stay in the band they were collected from.
void CRotationAround_17::TurnRingBalls(float a) {
    if (!m_pRing) return;
    const float c = std::cos(a), s = std::sin(a);
    for (TSpriteStates* ball : m_vRingBalls) {
        const engVector d = ball->position - m_pRing->position;
        ball->position = m_pRing->position + engVector{c * d.x + s * d.y, c * d.y - s * d.x};
    }
}

// Turns the ring by the angle the pointer has covered about its centre since the last call. A
// pointer going from 0 to 0.1 radians gives a = -0.1, made positive as 6.183; taking that off the
// ring's angle and wrapping it comes to the same as adding 0.1. The last pointer place must be set
// at the press, or the first step would jump.
void CRotationAround_17::TurnRing(const engVector& point) {
    if (!m_pRing) return;
    // mend: the pointer's angle is taken about the ring where it is drawn (the field origin plus its
    // place); about its place alone, as written, the ring would turn about another point than the
    // one the pointer circles in a field of an origin.
    const engVector centre = m_vFieldOrigin + m_pRing->position;
    const engVector last = m_vLastPointer - centre, now = point - centre;
    float a = std::atan2(last.y, last.x) - std::atan2(now.y, now.x);
    if (a < 0.0f) a += kTwoPi;
    m_vLastPointer = point;
    m_pRing->m_fAngle -= a;
    WrapAngle(m_pRing->m_fAngle);
    TurnRingBalls(a);
}

// Gaps are collected as well, being balls themselves, and FindGapFor counts on that. With keep
// set, the hits of several segments add up, so a ball near their common end can be in the list
// more than once.
void CRotationAround_17::CollectBallsNearSegment(const engVector& a, const engVector& b, bool keep) {
    if (!keep) m_vLineBalls.clear();
    for (TSpriteStates& ball : words.Sprites_Desc_States)
        if (IsBall(&ball) && SegmentHitsCircle(a, b, ball.position, kLineReach)) m_vLineBalls.push_back(&ball);
}

// Works on the angle as a count of steps. With a step of 45 degrees, 100 degrees is 2.22 steps and
// goes back to 90, while 120 is 2.67 steps and goes on to 135. The result is not wrapped: 350
// gives 360.
float CRotationAround_17::SnappedAngle(const TSpriteStates& ring) const {
    const float degrees = words.arroy_rotation != 0.0f ? Finite(words.arroy_rotation) : Finite(ring.velocity_angle);
    const float step = degrees * kRotationAround17Radian;
    // No step: the ring stays where it was let go.
    if (step == 0.0f) return ring.m_fAngle;
    float whole = 0.0f;
    const float fraction = std::modf(ring.m_fAngle / step, &whole);
    return fraction > 0.5f ? (whole + 1.0f) * step : whole * step;
}

// Tries the gaps in list order and returns the first that fits. The plain mode compares distances
// only. The radial mode works from the rings' mean centre and uses m_vLineBalls as scratch space,
// so whatever the list held before is lost.
TSpriteStates* CRotationAround_17::FindGapFor(TSpriteStates& ball) {
    const engVector centre = GetRingsCentre();
    // A step below one degree is read as one, so that the spokes are counted off.
    const int step = std::max(1, static_cast<int>(std::clamp(Finite(words.divide_min_lim), 0.0f, 360.0f)));
    for (TSpriteStates& gap : words.Sprites_Desc_States) {
        if (!IsBall(&gap) || !gap.accept_good_state || &gap == &ball) continue;
        if (!words.CheckButtonNeed) {
            if (RotationAround17Distance(gap.position, ball.position) < Finite(words.divide_max_lim)) return &gap;
            continue;
        }
        const engVector v = gap.position - centre;
        if (v.Length() < kCentreReach) {
            // A gap at the centre has no direction of its own, so the balls on all spokes are
            // gathered, from the centre out to the innermost ring's outer radius. A step of 45
            // degrees lays eight spokes, at 0, 45 and so on up to 315.
            m_vLineBalls.clear();
            const engVector up = centre + engVector{0.0f, -m_fInnerRadius};
            for (int angle = 0; angle < 360; angle += step)
                CollectBallsNearSegment(centre, ::RotatePoint(up, centre, static_cast<float>(angle) * kRotationAround17Radian),
                                        true);
            if (std::find(m_vLineBalls.begin(), m_vLineBalls.end(), &ball) != m_vLineBalls.end()) return &gap;
            continue;
        }
        // Measures how far the gap's angle is from a spoke. The sine is small at both ends of a
        // step, so a gap just short of a spoke passes like one just past it. With a step of 45,
        // remainders 2 and 43 give 0.139 and pass; 3 gives 0.208 and does not.
        const int degrees = static_cast<int>(AngleBetween(v, {0.0f, -1.0f}) / kRotationAround17Radian);
        const float remainder = static_cast<float>(degrees % step);
        if (!(std::sin(remainder / static_cast<float>(step) * kRotationAround17Pi) < kSpokeSine)) continue;
        engVector direction = v;
        CollectBallsNearSegment(centre, centre + direction.Normalize() * 9999.0f, false);
        // Sorting by distance from the centre turns places in the list into ranks along the spoke,
        // which the comparison of the two positions below depends on.
        std::stable_sort(m_vLineBalls.begin(), m_vLineBalls.end(), [&centre](const TSpriteStates* p, const TSpriteStates* q) {
            return RotationAround17Distance(p->position, centre) < RotationAround17Distance(q->position, centre);
        });
        const auto ballAt = std::find(m_vLineBalls.begin(), m_vLineBalls.end(), &ball);
        if (ballAt == m_vLineBalls.end()) continue;
        const auto gapAt = std::find(m_vLineBalls.begin(), m_vLineBalls.end(), &gap);
        if (gapAt - m_vLineBalls.begin() <= (ballAt - m_vLineBalls.begin()) + 1) return &gap;
    }
    return nullptr;
}

// Gathers the places the balls take now, band by band, then deals them out again to balls whose
// rings reach into each band. Only places already in use are handed out, so the layout keeps its
// shape and just the owners change.
void CRotationAround_17::PlanSkip() {
    m_mBandPositions.clear();
    std::vector<TSpriteStates*> rings, balls;
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (IsRing(&sprite)) rings.push_back(&sprite);
        if (IsBall(&sprite)) balls.push_back(&sprite);
    }
    // A band runs from the "max_height" of the ring before it in the list to that of this ring, so
    // the rings have to be listed from the inside out for the bands not to overlap. Rings of 100
    // and 200 give the bands 0 to 100 and 100 to 200.
    float lower = 0.0f;
    for (const TSpriteStates* ring : rings) {
        const float value = ring->max_height;
        std::vector<engVector> places;
        for (TSpriteStates* ball : balls) {
            const TSpriteStates* own = RingOf(*ball);
            if (!own) continue;
            // The distance is taken from the ball's own ring, not from the ring whose band is
            // being filled.
            const float d = RotationAround17Distance(ball->position, own->position);
            if (d > lower && d < value) places.push_back(ball->position);
        }
        m_mBandPositions.emplace(value, places);
        lower = value;
    }
    // A ball the plan has no place for stays where it is.
    for (TSpriteStates* ball : balls) ball->need_position = ball->position;
    // The map is walked by rising outer radius. With bands 0 to 100 and 100 to 200, a ball whose
    // ring spans 50 to 100 fits the first only, and one spanning 120 to 200 the second only. A
    // ball that fits two bands keeps the place from the later one, if that still had one left.
    lower = 0.0f;
    for (const auto& [key, places] : m_mBandPositions) {
        size_t next = 0;
        for (TSpriteStates* ball : balls) {
            const TSpriteStates* own = RingOf(*ball);
            if (!own || !(own->max_height > lower) || !(own->min_height < key)) continue;
            if (next < places.size()) ball->need_position = places[next++];
        }
        lower = key;
    }
    m_nPhase = kPhaseSkipGlide;
}

// One call handles one phase, and a change of phase takes effect on the next call. The release
// that ends a turn is therefore not also read as a click on a ball in the same call.
void CRotationAround_17::StepPhase(TSpriteStates* pointed, const engVector& pointer) {
    LocationHost& host = GetLocationHost();
    const bool held = host.KeyHeld(CFieldMiniGame::kLeftButton);
    switch (m_nPhase) {
        case kPhasePlay:
            // The turning phase can start the loop once more in the very call that ends the turn,
            // so the play phase silences it.
            StopTurnSound();
            if (!pointed) break;
            if (IsRing(pointed) && host.KeyWentDown(CFieldMiniGame::kLeftButton)) {
                m_pRing = pointed;
                m_vLastPointer = pointer;
                m_nPhase = kPhaseTurning;
                PlayDataSound(pointed->press_sound, "pSpriteTest->m_srPressSound.c_str()");
                // The balls are picked once, at the press, by their distance from this ring; their
                // "parent" plays no part. A ball of another ring that lies in the band is carried
                // along too.
                m_vRingBalls.clear();
                for (TSpriteStates& ball : words.Sprites_Desc_States) {
                    const float d = RotationAround17Distance(ball.position, pointed->position);
                    if (IsBall(&ball) && d > pointed->min_height && d < pointed->max_height) m_vRingBalls.push_back(&ball);
                }
            } else if (IsBall(pointed) && host.KeyWentUp(CFieldMiniGame::kLeftButton)) {
                m_pSelectedBall = pointed;
                PlayDataSound(pointed->press_sound, "pSpriteTest->m_srPressSound.c_str()");
                if (TSpriteStates* gap = FindGapFor(*pointed)) {
                    m_pTargetGap = gap;
                    // The ball's present place is kept for the gap, which moves there only when
                    // the glide has ended.
                    pointed->m_vTargetPosition = pointed->position;
                    PlaySoundOnce(pointed->move_sound, "pSpriteTest->m_srMoveSound.c_str()");
                    m_vLineBalls.clear();
                    m_nPhase = kPhaseGlide;
                }
            }
            break;
        case kPhaseTurning:
            if (!m_pRing) {
                m_nPhase = kPhasePlay;
                break;
            }
            if (!held) {
                // The balls are turned by the same difference that the ring's angle is about to
                // make, so they must be moved before m_fAngle is overwritten.
                const float snapped = SnappedAngle(*m_pRing);
                StopTurnSound();
                TurnRingBalls(m_pRing->m_fAngle - snapped);
                m_pRing->m_fAngle = snapped;
                m_nPhase = kPhasePlay;
            }
            if (!(pointer == m_vLastPointer)) TurnRing(pointer);
            if (!m_pTurnSound && !m_pRing->move_sound.empty())
                if (ISoundService* sounds = GetMediaServices().sound)
                    m_pTurnSound = sounds->Play(m_pRing->move_sound, true, "pSpriteTest->m_srMoveSound.c_str()");
            break;
        case kPhaseGlide:
            if (!m_pSelectedBall || !m_pTargetGap) {
                m_nPhase = kPhasePlay;
                break;
            }
            if (MoveStep(m_pSelectedBall->position, m_pTargetGap->position, kGlideSpeed, m_fFrameTime, "a ball's glide")) break;
            // The exchange is complete only here, and the win test has to come after it, since the
            // gap's new place is tested as well.
            m_pTargetGap->position = m_pSelectedBall->m_vTargetPosition;
            m_pSelectedBall->m_vTargetPosition = {};
            m_pTargetGap = nullptr;
            m_nPhase = AreBallsOnTheirRings() ? kPhaseSolved : kPhasePlay;
            break;
        case kPhaseShowSolution: PlanSkip(); break;
        case kPhaseSkipGlide: {
            bool moving = false;
            // Every ball takes its step in the same frame; the flag only records whether one of
            // them is still on its way.
            for (TSpriteStates& ball : words.Sprites_Desc_States)
                if (IsBall(&ball) && MoveStep(ball.position, ball.need_position, kSkipGlideSpeed, m_fFrameTime, "the skip's glide"))
                    moving = true;
            if (!moving) m_nPhase = kPhaseSolved;
            break;
        }
        case kPhaseSolved: completeFlag = true; break;
        default: break;
    }
}

// An open modal dialog stops everything, the effect included, whereas a closed input gate stops
// only the play. A frame time that is negative, infinite or not a number becomes 0, so the glides
// stand still for that frame.
void CRotationAround_17::Update(float dt) {
    if (ModalDialogStops()) return;
    m_fFrameTime = std::isfinite(dt) && dt > 0.0f ? dt : 0.0f;
    IParticleService* particles = GetMediaServices().particles;
    if (particles && m_nEffectEmitter >= 0) particles->UpdateEmitter(m_nEffectEmitter, m_fFrameTime);
    if (!InputGateOpen()) return;
    // During a skip the real pointer is left out and a default point takes its place, so the
    // player's movements do not steer hovering or the cursor.
    const engVector pointer = m_bSolving ? engVector{} : PointerNow();
    TSpriteStates* pointed = FindSpriteUnder(pointer);
    SetCursorFromSprite(pointed);
    StepHover(pointed);
    StepPhase(pointed, pointer);
    StepHintButton();
}

void CRotationAround_17::Render() {
    IParticleService* particles = GetMediaServices().particles;
    // The effect is drawn before the sprites and so lies beneath them.
    if (particles && m_nEffectEmitter >= 0 && particles->IsWorking(m_nEffectEmitter)) particles->RenderEmitter(m_nEffectEmitter);
    for (const TSpriteStates& sprite : words.Sprites_Desc_States)
        if (sprite.visible) DrawSprite(sprite);
    if (!words.debug_info) return;
    // Marks each ring's centre and joins it to the balls within its band, by the same strict
    // bounds as the press in StepPhase, so the lines show which balls a turn would take along.
    for (TSpriteStates& ring : words.Sprites_Desc_States) {
        if (!IsRing(&ring)) continue;
        // mend: the marks stand on the rings and balls they mark, which are drawn at the field origin
        // plus their places; at their places alone they would stand one origin away.
        const engVector at = m_vFieldOrigin + ring.position;
        RenderFilledCircle(at.x, at.y, 5.0f, kRotationAround17Dot, 10);
        for (TSpriteStates& ball : words.Sprites_Desc_States) {
            if (!IsBall(&ball)) continue;
            const float d = RotationAround17Distance(ball.position, ring.position);
            if (!(d > ring.min_height && d < ring.max_height)) continue;
            const engVector b = m_vFieldOrigin + ball.position;
            RenderFilledCircle(b.x, b.y, 5.0f, kRotationAround17Dot, 10);
            RenderThickLine(at.x, at.y, b.x, b.y, kRotationAround17Line, 0.0f, 0.0f);
        }
    }
}

// The first call starts the solution and returns false; a second call while it runs goes straight
// to the solved phase and returns true.
bool CRotationAround_17::Skip() {
    if (m_bSolving) {
        m_nPhase = kPhaseSolved;
        return true;
    }
    // Reset comes first because it sets the play phase, which would wipe out the solution phase if
    // it ran later. It also makes the plan start from the opening layout.
    Reset();
    m_bSolving = true;
    m_nPhase = kPhaseShowSolution;
    return false;
}

// Puts every sprite back, not just rings and balls, and drops the pointers and lists so that no
// half-finished turn or glide goes on from the old places.
void CRotationAround_17::Reset() {
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        sprite.position = sprite.m_vStartPosition;
        sprite.m_fAngle = 0.0f;
    }
    StopTurnSound();
    m_pRing = m_pSelectedBall = m_pTargetGap = nullptr;
    m_vRingBalls.clear();
    m_vLineBalls.clear();
    m_nPhase = kPhasePlay;
}
