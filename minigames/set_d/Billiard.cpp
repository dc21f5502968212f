/*
 * Runs each shot as a cycle of three phases: a press on a movable ball starts aiming, the release
 * starts rolling, and rolling ends in idle or in the solve. InitGame builds the balls from the
 * data, or from the points LoadState kept, and UpdateGame then advances the current phase once a
 * frame. The lists rolling, homing and pockets and the pointer selected all point into the vector
 * balls, so balls must not grow or move after set-up. A ball's angle points against its motion,
 * and all the collision sums follow that.
 */
#include "minigames/set_d/Billiard.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "core/Angles.h"
#include "core/MediaServices.h"
#include "core/Matrix2x3.h"
#include "core/Motion.h"
#include "core/SpriteHitTest.h"
#include "data/ParamLookup.h"
#include "engine/gfx/Sprite.h"
#include "flow/GameCursor.h"
#include "minigames/shared/MiniGameMath.h"
#include "minigames/shared/SharedBodies.h"
#include "minigames/shared/TemplateSetUps.h"
#include "world/MovieManager.h"
#include "world/MoviePlayer.h"
#include "world/WorldObject.h"

namespace {

constexpr float kBilliardPi = 3.1415927f;
// mend: as written a speed is multiplied without bound (an absurd power factor, a share passed on
// hit after hit) until it is no number and the ball never stops; a speed beyond this, far above
// any shot's (sqrt of it still crosses the table in a frame), is taken as it.
constexpr float kBilliardFastest = 1.0e6f;
// mend: as written a ball far off the table steps back toward it one step at a time, which for a
// place of absurd size never ends; past this many steps it is put on the board.
constexpr int kBilliardMostSteps = 100000;

// Infinity and NaN become 0, so such a ball counts as stopped; std::clamp alone would let NaN
// through. A negative speed is kept but moves nothing, because StepBall raises it to 0 before the
// root.
float BilliardSpeedOf(float v) { return std::isfinite(v) ? std::clamp(v, -kBilliardFastest, kBilliardFastest) : 0.0f; }

// Moves the coordinate by `step` while `outside` holds of it; when a step no longer changes it (far
// off the table) or the steps run out, the coordinate is put on the board.
template <class Outside>
void BilliardStepBack(float& value, float step, float board, Outside outside) {
    // Float spacing is why an unchanged value has to end the loop: near 1.0e8 neighbouring floats
    // are 8 apart, so adding 0.2 gives the same number again. The step limit covers about 20000
    // units at a step of 0.2 and about 1000 at 0.01.
    for (int i = 0; outside(value); ++i) {
        const float next = value + step;
        if (next == value || i >= kBilliardMostSteps || !std::isfinite(value)) {
            value = board;
            return;
        }
        value = next;
    }
}

engVector BilliardAt(CWorldObject* object) { return *object->GetPosition(); }

}  // namespace

CBilliard::~CBilliard() { DestroyTrails(); }

// The order is the format InitGame reads back: one point a ball, and after a fixed ball a second
// point holding its state twice. Movable, fixed, movable thus gives four points.
std::optional<std::string> CBilliard::SaveState() {
    std::vector<engVector> points;
    for (const TBilliardBall& ball : balls) {
        points.push_back(BilliardAt(ball.object));
        if (ball.fixed) {
            const float state = static_cast<float>(ball.object->GetStateIndex());
            points.push_back({state, state});
        }
    }
    return SavePoints(points);
}

bool CBilliard::LoadState(const std::string& text) {
    std::vector<engVector> points;
    // mend: as written any place the text gives is taken; one that is no number or of absurd size
    // would put a ball where no step brings it back: such a text does not restore.
    if (!LoadPoints(text, points) || !PointsInRange(points)) return false;
    // The points wait here until InitGame places the balls. An empty list keeps whatever was
    // waiting before.
    if (!points.empty()) restore = std::move(points);
    return true;
}

void CBilliard::OnReset() { restore.clear(); }

// Has to run before balls is cleared, since the trail pointers are kept there. Setting them to
// null lets InitGame and the destructor both call this.
void CBilliard::DestroyTrails() {
    CMovieManager& movies = GetMovieManager();
    for (TBilliardBall& ball : balls) {
        if (ball.trail && movies.IsLive(ball.trail)) movies.Destroy(ball.trail);
        ball.trail = nullptr;
    }
}

void CBilliard::InitGame() {
    BeginSetUp();
    DestroyTrails();
    const std::vector<TParam>& groups = behavior.params2;
    soundsParam = boards = ballParam = TParam{};
    FindParamGroup(groups, "Sounds", soundsParam);
    balls.clear();
    selected = nullptr;
    clicked = hovered = nullptr;
    aimStart = {};
    phase = kIdle;
    rolling.clear();
    homing.clear();
    pockets.clear();
    FindParamGroup(groups, "boards", boards);
    FindParamGroup(groups, "ball_param", ballParam);
    TParam cueGroup;
    FindParamGroup(groups, "cue", cueGroup);
    cue = TBilliardCue{};
    cue->sprite = LocationSprite(cueGroup.value);
    cue->scale = cue->sprite ? cue->sprite->width : 0.0f;
    cue->deadRadius = NumberOf(cueGroup.value2);
    cue->pullDivisor = CoordinateOf(cueGroup.vec_val1.x);
    cue->maxPower = CoordinateOf(cueGroup.vec_val1.y);
    cueIndicator = FindObject(cueGroup.value3);
    descriptions = behavior.params;
    for (const TParam& description : descriptions) {
        TBilliardBall ball;
        ball.object = FindObject(description.name);
        if (!ball.object) continue;
        ball.start = ball.home = {CoordinateOf(description.vec_val1.x), CoordinateOf(description.vec_val1.y)};
        ball.target = {CoordinateOf(description.vec_val3.x), CoordinateOf(description.vec_val3.y)};
        ball.key = description.value;
        ball.friction = CoordinateOf(description.vec_val2.x);
        ball.powerFactor = CoordinateOf(description.vec_val2.y);
        ball.fixed = !description.value2.empty();
        if (!description.value3.empty())
            if ((ball.trail = GetMovieManager().Create(description.value3))) ball.trail->Reset(false);
        ball.object->IterateState(1, false);
        ball.object->SetPosition(ball.home.x, ball.home.y);
        balls.push_back(std::move(ball));
    }
    // A list that ends early leaves the remaining balls at their start places, and a fixed ball
    // whose state is missing keeps the one set above.
    size_t next = 0;
    for (TBilliardBall& ball : balls) {
        if (next >= restore.size()) break;
        ball.home = restore[next++];
        ball.object->SetPosition(ball.home.x, ball.home.y);
        if (!ball.fixed) continue;
        if (next >= restore.size()) break;
        ball.object->SetState(static_cast<int>(restore[next++].x), false);
    }
}

// The comparison has no tolerance. Fixed balls count too, and as play never moves them, a fixed
// ball's target has to equal the place it was set up at or the game cannot be won.
bool CBilliard::AllBallsOnTargets() const {
    return std::all_of(balls.begin(), balls.end(), [](const TBilliardBall& ball) {
        const engVector at = BilliardAt(ball.object);
        return at.x == ball.target.x && at.y == ball.target.y;
    });
}

// Stops up to 1 outside the board, so that Bounce still finds a ball that crossed it. With the
// left board at 100, a ball at 95 comes back to about 99 in some 20 steps.
void CBilliard::KeepOnTable(TBilliardBall& ball) {
    engVector at = BilliardAt(ball.object);
    const float left = CoordinateOf(boards.vec_val1.x), top = CoordinateOf(boards.vec_val1.y);
    const float right = CoordinateOf(boards.vec_val2.x), bottom = CoordinateOf(boards.vec_val3.y);
    BilliardStepBack(at.x, 0.2f, left, [left](float x) { return x < left - 1; });
    BilliardStepBack(at.x, -0.2f, right, [right](float x) { return x > right + 1; });
    BilliardStepBack(at.y, 0.2f, top, [top](float y) { return y < top - 1; });
    BilliardStepBack(at.y, -0.2f, bottom, [bottom](float y) { return y > bottom + 1; });
    ball.object->SetPosition(at.x, at.y);
}

// The angle ends up above -2 pi and at most 0: a theta of pi/2 gives an a of 3 pi/2 and the angle
// -3 pi/2, which is the same direction.
void CBilliard::AimCue(const engVector& cursor) {
    const float theta = std::atan2(cursor.y - aimStart.y, cursor.x - aimStart.x);
    float a = 0.0f - theta;
    if (a < 0) a += 2 * kBilliardPi;
    cue->angle = -a;
    if (selected) cue->at = BilliardAt(selected->object);
}

// The root flattens the range of speeds: 0.25 moves a ball 1.5 units and 1.0 moves it 3. Frame
// time plays no part.
void CBilliard::StepBall(TBilliardBall& ball, float v) {
    const float length = 3.0f * std::sqrt(std::max(v, 0.0f));
    const engVector at = BilliardAt(ball.object);
    ball.object->SetPosition(at.x - length * std::cos(ball.angle), at.y - length * std::sin(ball.angle));
}

void CBilliard::SetIndicator(int state) {
    if (cueIndicator) cueIndicator->IterateState(state, false);
}

void CBilliard::StepAiming(const PointerFrame& pointer) {
    SetGameCursor(-1);
    cursor = -1;
    if (pointer.held && cue) {
        if (IsPointWithinDistance(pointer.at, aimStart, cue->deadRadius)) {
            SetIndicator(1);
            cue->visible = false;
            return;
        }
        cue->visible = true;
        AimCue(pointer.at);
        // The added 1 makes 1 the smallest power. A pull of 100 with a divisor of 50 gives 3, and
        // a power factor of 0.1 then gives the speed 0.3. At maxPower or above, the ball keeps the
        // speed and angle last set.
        const float power = (pointer.at - aimStart).Length() / cue->pullDivisor + 1;
        if (power < cue->maxPower && selected) {
            cue->scale = power;
            selected->speed = selected->shotSpeed = BilliardSpeedOf(power * selected->powerFactor);
            selected->angle = cue->angle;
            WrapAngle(selected->angle);
        }
        SetIndicator(2);
        return;
    }
    if (cue) cue->visible = false;
    if (cue && (aimStart - pointer.at).Length() < cue->deadRadius) {
        phase = kIdle;
    } else if (selected) {
        phase = kRolling;
        // The shot ball's friction slows every ball that moves in this shot, whatever their own
        // data say.
        friction = selected->friction;
        rolling.push_back(selected);
        KeepDataSoundPlaying(soundsParam.value2, "m_SoundsParam.m_Value2.c_str()");
    } else {
        phase = kIdle;
    }
    SetIndicator(1);
}

bool CBilliard::Bounce(TBilliardBall& ball) {
    KeepOnTable(ball);
    engVector at = BilliardAt(ball.object);
    const float left = CoordinateOf(boards.vec_val1.x), top = CoordinateOf(boards.vec_val1.y);
    const float right = CoordinateOf(boards.vec_val2.x), bottom = CoordinateOf(boards.vec_val3.y);
    bool bounced = false;
    if (at.x < left || at.x > right) {
        // Taking the angle from pi reverses its cosine and keeps its sine, so only the motion
        // along x turns round; taking it from 2 pi below does the same for y. The ball is then
        // walked back inside in fine steps, or the next frame could turn it round again.
        ball.angle = kBilliardPi - ball.angle;
        BilliardStepBack(at.x, 0.01f, left, [left](float x) { return x < left; });
        BilliardStepBack(at.x, -0.01f, right, [right](float x) { return x > right; });
        bounced = true;
    }
    if (at.y < top || at.y > bottom) {
        ball.angle = 2 * kBilliardPi - ball.angle;
        BilliardStepBack(at.y, 0.01f, top, [top](float y) { return y < top; });
        BilliardStepBack(at.y, -0.01f, bottom, [bottom](float y) { return y > bottom; });
        bounced = true;
    }
    if (!bounced) return false;
    ball.object->SetPosition(at.x, at.y);
    ball.speed *= 0.5f;
    WrapAngle(ball.angle);
    // A nearly stopped ball still gets a push off the board, at a tenth of its shot speed: a shot
    // of 0.3 steps at 0.03, about 0.5 units.
    StepBall(ball, ball.speed < kStopSpeed ? ball.shotSpeed / 10 : ball.speed);
    PlayDataSoundOnce(soundsParam.value3, "m_SoundsParam.m_Value3.c_str()");
    return true;
}

// One ball can hit several others in a frame, so its position is read afresh for each, as every
// hit moves it. The reference is to an element of balls, so it outlives changes to rolling.
bool CBilliard::Hit(size_t index, bool& hitSomething) {
    TBilliardBall& ball = *rolling[index];
    // A hit divisor of 0 (or none) keeps the speed.
    const float divisor = NumberOf(ballParam.value), share = NumberOf(ballParam.value2);
    for (TBilliardBall& other : balls) {
        if (&other == &ball) continue;
        const engVector at = BilliardAt(ball.object), otherAt = BilliardAt(other.object);
        Sprite* mine = StateSprite(ball.object);
        Sprite* theirs = StateSprite(other.object);
        if (!TestSpritesPixelOverlap(mine, at.x, at.y, theirs, otherAt.x, otherAt.y, 0, 0.2f, 0)) continue;
        hitSomething = true;
        const float root = 3.0f * std::sqrt(std::max(ball.speed, 0.0f));
        // Like the angle, u points against the motion, and d below runs from the other ball's
        // centre to this one. In a head-on hit both point the same way, so h is 0 and k is 1.
        const engVector u{root * std::cos(ball.angle), root * std::sin(ball.angle)};
        if (other.fixed) ball.speed *= 0.5f;
        else if (divisor != 0.0f) ball.speed = BilliardSpeedOf(ball.speed / divisor);
        engVector centre = otherAt;
        if (other.fixed && theirs) centre += engVector{theirs->width / 2, theirs->height / 2};
        const engVector d = at - centre;
        const float thetaD = std::atan2(d.y, d.x), thetaU = std::atan2(u.y, u.x);
        float h = thetaU - thetaD;
        if (h < 0) h += 2 * kBilliardPi;
        float k = std::cos(AngleBetween(u, d));
        if (k == 0.0f) k = 0.01f;
        // Two empty keys are equal too. homing and pockets grow together, so that entry i of one
        // belongs to entry i of the other. rolling has lost an entry here, so false makes
        // StepRolling end the frame rather than go on with a shifted index.
        if (other.fixed && other.key == ball.key) {
            pockets.push_back(&other);
            *ball.object->GetBasePosition() = ball.target;
            homing.push_back(&ball);
            rolling.erase(rolling.begin() + static_cast<long>(index));
            PlayDataSoundOnce(TextAt(soundsParam.actions, 0), "m_SoundsParam.m_Actions[0].c_str()");
            return false;
        }
        if (!other.fixed) {
            // Since motion runs against the angle, thetaD sends the hit ball directly away from
            // this one. Its speed is a share of what the division left: 0.8 with divisor 2 and
            // share 0.5 leaves 0.4 and, head-on, passes on 0.2.
            other.angle = thetaD;
            WrapAngle(other.angle);
            other.speed = BilliardSpeedOf(share * ball.speed * k);
            other.shotSpeed = ball.shotSpeed;
        }
        PlayDataSoundOnce(soundsParam.value4, "m_SoundsParam.m_Value4.c_str()");
        const float v = ball.speed < kStopSpeed ? ball.shotSpeed / 20 : ball.speed;
        // While the ball has speed, its angle equals thetaU apart from full turns, so the sum
        // comes down to thetaD plus pi: the ball leaves straight away from the other's centre.
        ball.angle = ball.angle + kBilliardPi - h;
        WrapAngle(ball.angle);
        StepBall(ball, v);
        if (!other.fixed && std::find(rolling.begin(), rolling.end(), &other) == rolling.end()) {
            // Gives the new ball one move without board or hit tests, so that it can draw clear of
            // the ball that struck it. StepRolling reaches it in this same frame, because its loop
            // reads the size of rolling anew.
            other.carried = true;
            rolling.push_back(&other);
        }
    }
    return true;
}

// Stopped balls stay in rolling and are counted again each frame, so the shot ends only in a frame
// where none of them moves, bounces or hits. Friction works per frame: a speed of 0.3 at a factor
// of 0.9 falls below 0.02 after 26 frames.
bool CBilliard::StepRolling() {
    size_t stopped = 0;
    for (size_t i = 0; i < rolling.size(); ++i) {
        TBilliardBall& ball = *rolling[i];
        if (ball.carried) {
            if (ball.speed > kStopSpeed) StepBall(ball, ball.speed);
            else ++stopped, ball.speed = 0;
            ball.speed *= friction;
            ball.carried = false;
            continue;
        }
        const bool bounced = Bounce(ball);
        bool hitSomething = false;
        if (!Hit(i, hitSomething)) return false;
        if (bounced || hitSomething) continue;
        if (ball.speed > kStopSpeed) StepBall(ball, ball.speed);
        else ++stopped, ball.speed = 0;
        ball.speed = BilliardSpeedOf(ball.speed * friction);
    }
    // The index advances only past a ball still gliding. An arrived ball is erased together with
    // its pocket, which keeps the two lists paired.
    for (size_t i = 0; i < homing.size();) {
        TBilliardBall& ball = *homing[i];
        engVector at = BilliardAt(ball.object);
        const bool moving = MoveTowards(at, *ball.object->GetBasePosition(), ball.shotSpeed / 10);
        ball.object->SetPosition(at.x, at.y);
        if (moving) {
            ++i;
            continue;
        }
        ball.object->IterateState(2, false);
        if (i < pockets.size()) {
            pockets[i]->object->IterateState(2, false);
            pockets.erase(pockets.begin() + static_cast<long>(i));
        }
        homing.erase(homing.begin() + static_cast<long>(i));
    }
    if (stopped == rolling.size() && homing.empty()) {
        // Once won the phase stays: the final object went on once (Solve).
        if (AllBallsOnTargets()) Solve();
        else phase = kIdle;
    }
    return true;
}

void CBilliard::UpdateGame(float dt) {
    // Restored places serve only a set-up made before play; after the first frame another InitGame
    // starts from the data.
    restore.clear();
    const PointerFrame pointer = ReadPointer();
    hovered = nullptr;
    for (const TBilliardBall& ball : balls)
        if (!ball.fixed && ball.object == pointer.under) hovered = ball.object;
    for (TBilliardBall& ball : balls) {
        if (!ball.trail) continue;
        const engVector at = BilliardAt(ball.object);
        const bool still = ball.speed == 0 || phase != kRolling || (at.x == ball.target.x && at.y == ball.target.y);
        // The trail plays faster the more of the shot speed is left: at half of it 15 times dt,
        // and never below 0.9 times dt while the ball moves.
        const float share = ball.shotSpeed > 0 ? ball.speed / ball.shotSpeed : 0.0f;
        ball.trail->Update(still ? 0.0f : std::max(share, 0.03f) * 30 * dt);
    }
    switch (phase) {
        case kIdle:
            rolling.clear();
            if (!pointer.pressed || !cue) break;
            clicked = pointer.under;
            for (TBilliardBall& ball : balls) {
                if (ball.fixed || ball.object != clicked || !clicked) continue;
                KeepDataSoundPlaying(soundsParam.value, "m_SoundsParam.m_Value.c_str()");
                aimStart = pointer.at;
                phase = kAiming;
                selected = &ball;
            }
            break;
        case kAiming: StepAiming(pointer); break;
        case kRolling: StepRolling(); break;
        default: break;
    }
}

void CBilliard::RenderInterface() {
    CFindObject::RenderInterface();
    const uint32_t colour = (static_cast<uint32_t>(std::clamp(GetGameAlpha(), 0, 255)) << 24) | 0x00FFFFFFu;
    if (!AreConditionsMet()) return;
    for (const TBilliardBall& ball : balls)
        if (!ball.fixed) ball.object->Render();
    for (const TBilliardBall& ball : balls) {
        if (!ball.trail) continue;
        // Adding pi turns the angle round to the direction of motion; the quarter turn comes on
        // top of that.
        float rotation = ball.angle + kBilliardPi / 2 + kBilliardPi;
        WrapAngle(rotation);
        Matrix2x3 place;
        const engVector at = BilliardAt(ball.object);
        place.tx = at.x;
        place.ty = at.y;
        place.Rotate(rotation);
        ball.trail->RenderWithTransform(place, GetMediaServices().appMaterial);
    }
    if (phase == kIdle && hovered) hovered->Render();
    if (cue && cue->visible && cue->sprite) {
        cue->sprite->SetColor(colour);
        cue->sprite->RenderEx(cue->at.x, cue->at.y, cue->angle, cue->scale, 1.0f);
    }
}
