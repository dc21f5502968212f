/*
 * Guides a ball through walls that the player turns before launching it. InitGame builds the ball,
 * launcher and wall records from the data, and UpdateGame steps the phase: kWaiting takes presses,
 * kPulling or kLaunchMovie handles the launch, and kRunning moves the ball until it reaches its
 * goal. Wall outlines are kept relative to the wall object's position; Press turns them, and
 * UpdateWallMidpoints derives from them the directions that RunBall reflects on. Phases without a
 * case in UpdateGame, such as kTurning, kMissing and kWon, leave the game standing still.
 */
#include "minigames/set_c/MagicLabyrinth.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "core/Angles.h"
#include "core/MediaServices.h"
#include "core/PlaneGeometry.h"
#include "data/ParamLookup.h"
#include "flow/GameCursor.h"
#include "game/GameWorldQueries.h"
#include "minigames/shared/MiniGameMath.h"
#include "minigames/shared/MiniGameTweens.h"
#include "minigames/shared/TemplateFrame.h"
#include "minigames/shared/TemplateSetUps.h"
#include "world/WorldObject.h"

namespace {
constexpr float kMagicLabyrinthPi = 3.1415927f;
constexpr float kMagicLabyrinthTwoPi = 6.2831855f;
constexpr float kMagicLabyrinthHalfPi = 1.5707964f;
constexpr int kMagicLabyrinthEasing = 20;  // ease_inOutSin
constexpr float kMagicLabyrinthFar = 9999.0f;
constexpr float kMagicLabyrinthMissedHit = 500.0f;
constexpr float kMagicLabyrinthPullStep = 0.2f;
constexpr float kMagicLabyrinthBounceStep = 0.1f;

// For example, 90 degrees give about 1.5708.
float MagicLabyrinthRadians(const std::string& degrees) {
    return SetMiniGame::NumberOf(degrees) * kMagicLabyrinthPi / 180.0f;
}

engVector MagicLabyrinthPoint(const engVector& at) {
    return {SetMiniGame::CoordinateOf(at.x), SetMiniGame::CoordinateOf(at.y)};
}

// Walks one coordinate of the ball by `step` while it lies beyond `bound` (below it for a positive
// step, above it for a negative one), each step through SetPosition. A walk longer than the steps
// can go, or one whose step no longer changes the coordinate (far from 0 a float swallows 0.2), puts
// the ball on the bound at once, so that no walk runs for ever.
void MagicLabyrinthWalk(CWorldObject* ball, bool alongX, float bound, float step) {
    // A coordinate that is not a number compares false both ways, so the walk ends before it
    // begins.
    const auto beyond = [&](float value) { return step > 0.0f ? value < bound : value > bound; };
    const auto place = [&](float value) {
        const engVector at = *ball->GetPosition();
        if (alongX) ball->SetPosition(value, at.y);
        else ball->SetPosition(at.x, value);
    };
    float value = alongX ? ball->GetPosition()->x : ball->GetPosition()->y;
    if (!beyond(value)) return;
    if (std::fabs(bound - value) / std::fabs(step) > static_cast<float>(CMagicLabyrinth::kMostWalkSteps)) {
        place(bound);
        return;
    }
    // The last step may pass the bound by less than one step: from 9.9 towards 10 by 0.2 the walk
    // ends at 10.1.
    while (beyond(value)) {
        const float next = value + step;
        if (next == value) {
            place(bound);
            return;
        }
        value = next;
        place(value);
    }
}

// A side's contact with the ball: the wall's name, the direction a bounce gives, the distance to
// the hit point.
struct MagicLabyrinthContact {
    std::string wall;
    float direction = 0.0f;
    float distance = 0.0f;
};
}  // namespace

CMagicLabyrinth::~CMagicLabyrinth() { ClearObjects(); }

// Serves both the destructor and InitGame, so a repeated set-up does not add its walls to the old
// ones or keep a running launch movie.
void CMagicLabyrinth::ClearObjects() {
    ball.reset();
    launcher.reset();
    walls.clear();
    DestroyGameMovie(launchMovie);
}

// Midpoint i belongs to the side from point i to the next, the last side closing the outline.
// Measured from the wall's own position it serves as the side's normal: the square (-10,-10),
// (10,-10), (10,10), (-10,10) has (0,-10) for its first side, which points straight out. An empty
// outline gives no midpoints.
void CMagicLabyrinth::UpdateWallMidpoints() {
    for (const std::unique_ptr<TWall>& wall : walls) {
        wall->midpoints.clear();
        const size_t n = wall->points.size();
        for (size_t i = 0; i < n; ++i) wall->midpoints.push_back((wall->points[i] + wall->points[(i + 1) % n]) * 0.5f);
    }
}

// Leaves a margin of 1 outside the box on purpose of the next step: BounceOffBox must still find
// the ball outside to turn it. With a left edge at 100, a ball at 90 is walked to about 99, then
// bounced and walked on to 100.
void CMagicLabyrinth::PullIntoBox(CWorldObject* object) {
    const engVector min = MagicLabyrinthPoint(boxParams.vec_val1), max = MagicLabyrinthPoint(boxParams.vec_val2);
    MagicLabyrinthWalk(object, true, min.x - 1.0f, kMagicLabyrinthPullStep);
    MagicLabyrinthWalk(object, true, max.x + 1.0f, -kMagicLabyrinthPullStep);
    MagicLabyrinthWalk(object, false, min.y - 1.0f, kMagicLabyrinthPullStep);
    MagicLabyrinthWalk(object, false, max.y + 1.0f, -kMagicLabyrinthPullStep);
}

bool CMagicLabyrinth::BounceOffBox(CWorldObject* object) {
    const engVector min = MagicLabyrinthPoint(boxParams.vec_val1), max = MagicLabyrinthPoint(boxParams.vec_val2);
    bool bounced = false;
    engVector at = *object->GetPosition();
    if (at.x < min.x || at.x > max.x) {
        // Mirrors the sideways part of the heading and keeps the other: 0 becomes pi. The result
        // may leave the usual range; RunBall wraps it later.
        ball->direction = kMagicLabyrinthPi - ball->direction;
        MagicLabyrinthWalk(object, true, min.x, kMagicLabyrinthBounceStep);
        MagicLabyrinthWalk(object, true, max.x, -kMagicLabyrinthBounceStep);
        bounced = true;
    }
    // Read again because the walk along x has moved the ball. In a corner both parts of the
    // heading turn in the same call.
    at = *object->GetPosition();
    if (at.y < min.y || at.y > max.y) {
        // Mirrors the vertical part: a heading of pi/2 becomes 3pi/2.
        ball->direction = kMagicLabyrinthTwoPi - ball->direction;
        MagicLabyrinthWalk(object, false, min.y, kMagicLabyrinthBounceStep);
        MagicLabyrinthWalk(object, false, max.y, -kMagicLabyrinthBounceStep);
        bounced = true;
    }
    return bounced;
}

void CMagicLabyrinth::PlayBounceSound() const {
    PlayDataSoundOnce(m_SoundParam.value, "m_SoundParam.m_Value.c_str()");
}

// Leaves phase at kWaiting only when both ball and launcher were found; the other methods use
// these pointers without a test and depend on that.
void CMagicLabyrinth::InitGame() {
    BeginSetUp();
    phase = kWaiting;
    ClearObjects();
    addParams = m_SoundParam = boxParams = launcherParams = TParam{};
    FindParamGroup(behavior.params, "AddParams", addParams);
    FindParamGroup(behavior.params, "Sounds", m_SoundParam);
    FindParamGroup(behavior.params, "Boards", boxParams);
    FindParamGroup(behavior.params, "GoGoGo", launcherParams);
    const engVector handleRest = MagicLabyrinthPoint(launcherParams.vec_val5);
    if (CWorldObject* object = FindObject(launcherParams.value)) {
        launcher = std::make_unique<TLauncher>();
        launcher->launcher = object;
        // The scale found here is the one Pull restores on release.
        launcher->restScale = object->GetScaleX();
        launcher->position = MagicLabyrinthPoint(launcherParams.vec_val1);
        launcher->maxScale = CoordinateOf(launcherParams.vec_val2.x);
        launcher->launchScale = CoordinateOf(launcherParams.vec_val2.y);
        launcher->pullDivisor = CoordinateOf(launcherParams.vec_val3.x);
        // mend: a pull divisor of 0 would divide by 0: it reads as 1.
        if (launcher->pullDivisor == 0.0f) launcher->pullDivisor = 1.0f;
        launcher->handle = FindObject(launcherParams.value2);
        if (launcher->handle) launcher->handle->SetPosition(handleRest.x, handleRest.y);
        object->SetPosition(launcher->position.x, launcher->position.y);
        object->SetState(1, false);
    }
    TParam ballParams;
    FindParamGroup(behavior.params, "Ball", ballParams);
    if (CWorldObject* object = FindObject(ballParams.value)) {
        ball = std::make_unique<TBall>();
        ball->ball = object;
        ball->speed = ball->startSpeed = NumberOf(ballParams.value2);
        ball->startPosition = ball->position = MagicLabyrinthPoint(ballParams.vec_val1);
        ball->goal = FindObject(ballParams.value3);
        ball->direction = MagicLabyrinthRadians(ballParams.value4);
        ball->radius = NumberOf(ballParams.value5);
        object->SetState(1, false);
        object->SetPosition(ball->position.x, ball->position.y);
    }
    for (const TParam& entry : behavior.params2) {
        CWorldObject* object = FindObject(entry.name);
        if (!object) continue;
        // The outline points below are stored as given, without this rotation, so the data must
        // describe them for the wall as it stands at the start.
        object->SetRotation(MagicLabyrinthRadians(entry.value));
        auto wall = std::make_unique<TWall>();
        wall->wall = object;
        for (const engVector& point : entry.points) wall->points.push_back(MagicLabyrinthPoint(point));
        walls.push_back(std::move(wall));
    }
    // Must follow the loop, as it works on the finished wall list.
    UpdateWallMidpoints();
    if (!ball || !launcher) phase = kMissing;
}

// Reached in kWaiting only, so walls cannot be turned while the ball runs.
void CMagicLabyrinth::Press(const PointerFrame& pointer) {
    if (!pointer.pressed || pointer.overInterface || !pointer.under) return;
    for (const std::unique_ptr<TWall>& wall : walls) {
        if (wall->wall != pointer.under) continue;
        const float angle = MagicLabyrinthRadians(addParams.value);
        const int ms = addParams.value2.empty() ? kDefaultTurnMs : static_cast<int>(NumberOf(addParams.value2));
        // The target is relative to the present rotation: with 90 degrees, four presses make a
        // full turn. kTurning keeps out a second press, which would otherwise start from a
        // half-turned wall.
        StartRotationTween(wall->wall, wall->wall->GetRotation() + angle, ms, 1, false, 0, kMagicLabyrinthEasing,
                           MakeStateZeroListener(*this));
        // The outline turns with the picture at once.
        for (engVector& point : wall->points) point = RotatePoint(point, {0.0f, 0.0f}, -angle);
        phase = kTurning;
        break;
    }
    if (pointer.under == launcher->launcher || (launcher->handle && pointer.under == launcher->handle)) {
        // dragStart stays fixed and tells Pull which side of the press the pointer is on;
        // lastCursor moves on and gives the distance since the last frame.
        dragStart = lastCursor = pointer.at;
        phase = kPulling;
    }
}

void CMagicLabyrinth::Pull(const PointerFrame& pointer) {
    // With a movie named in the data there is no dragging: the press alone launches. If the movie
    // cannot be made the phase still changes, and UpdateGame then goes straight on to kRunning.
    if (!launcherParams.value3.empty()) {
        launchMovie = MakeGameMovie(launcherParams.value3);
        if (launchMovie) {
            launcher->launcher->SetState(2, false);
            if (launcher->handle) launcher->handle->SetState(2, false);
        }
        phase = kLaunchMovie;
        return;
    }
    SetGameCursor(-1);
    CWorldObject* spring = launcher->launcher;
    CWorldObject* handle = launcher->handle;
    const engVector handleRest = MagicLabyrinthPoint(launcherParams.vec_val5);
    if (!pointer.held) {
        // Read before the spring is reset, because the launch is decided on the stretched scale.
        // With a launch scale of 1.5, a release at 1.6 starts the ball and one at exactly 1.5 does
        // not.
        const float scale = spring->GetScaleX();
        spring->SetScaleX(launcher->restScale);
        if (handle) handle->SetPosition(handleRest.x, handleRest.y);
        phase = scale > launcher->launchScale ? kRunning : kWaiting;
    } else if (pointer.at.x < dragStart.x) {
        const float d = lastCursor.x - pointer.at.x;
        // With a divisor of 100, moving 20 to the left adds 0.2 to the scale.
        const float scale = d / launcher->pullDivisor + spring->GetScaleX();
        // A step outside the range is dropped whole, not cut to the limit: at 1.4 with a maximum
        // of 1.5, a step of 0.2 leaves 1.4.
        if (scale >= 1.0f && scale < launcher->maxScale) spring->SetScaleX(scale);
        if (handle) {
            const engVector at = *handle->GetPosition();
            // d is positive for a move to the left, and places right of the rest point are
            // refused, so the data's factor has to be negative for the handle to follow the pull.
            const float x = at.x + d * CoordinateOf(launcherParams.vec_val3.y);
            if (x <= handleRest.x && x > CoordinateOf(launcherParams.vec_val4.x)) handle->SetPosition(x, at.y);
        }
    }
    // Updated even when nothing was stretched, so the spring does not jump when the pointer comes
    // back to the left side.
    lastCursor = pointer.at;
}

// Moves the ball by one frame: back into the box, off its edges, off the nearest touched wall,
// then forward along the resulting heading and on to the goal test.
void CMagicLabyrinth::RunBall(float dt) {
    CWorldObject* object = ball->ball;
    // The cap keeps a long frame from carrying the ball far through a wall in one move.
    const float step = std::min(ball->speed * dt, kLargestStep);
    const engVector v{std::cos(ball->direction) * step, std::sin(ball->direction) * step};
    PullIntoBox(object);
    if (BounceOffBox(object)) PlayBounceSound();
    const engVector centre = *object->GetPosition();
    const float r = ball->radius;
    const engVector far{v.x * kMagicLabyrinthFar, v.y * kMagicLabyrinthFar};
    // The two points on the ball's rim square to its heading. For heading 0 and radius 10 they lie
    // at (0,-10) and (0,10) from the centre.
    const engVector left = centre + engVector{std::cos(ball->direction - kMagicLabyrinthHalfPi),
                                              std::sin(ball->direction - kMagicLabyrinthHalfPi)} * r;
    const engVector right = centre + engVector{std::cos(ball->direction + kMagicLabyrinthHalfPi),
                                               std::sin(ball->direction + kMagicLabyrinthHalfPi)} * r;
    std::vector<MagicLabyrinthContact> contacts;
    for (const std::unique_ptr<TWall>& wall : walls) {
        const engVector origin = *wall->wall->GetPosition();
        const size_t n = wall->points.size();
        for (size_t i = 0; i < n; ++i) {
            const engVector a = origin + wall->points[i], b = origin + wall->points[(i + 1) % n];
            if (!SegmentHitsCircle(a, b, centre, r)) continue;
            MagicLabyrinthContact contact;
            contact.wall = wall->wall->GetName();
            engVector hit;
            // The centre's line is tried first and the rim points after it; hit comes from the
            // first that meets the side.
            const bool met = SegmentIntersection(centre, far, a, b, hit) || SegmentIntersection(left, far, a, b, hit) ||
                             SegmentIntersection(right, far, a, b, hit);
            const engVector midpoint = i < wall->midpoints.size() ? wall->midpoints[i] : engVector{};
            contact.direction = DirectedAngle(ReflectVector(v, midpoint), {1.0f, 0.0f});
            // A side that touches the ball but is met by none of the lines gets a large substitute
            // distance, so that a side really hit nearby is preferred. With the centre at
            // (300,400) it is 500 + 500 = 1000.
            contact.distance = met ? PointDistance(centre, hit) : PointDistance(centre, {}) + kMagicLabyrinthMissedHit;
            contacts.push_back(std::move(contact));
        }
    }
    if (!contacts.empty()) {
        const MagicLabyrinthContact* nearest = &contacts.front();
        // Of equal distances the first found wins, so the order of the walls in the data decides.
        for (const MagicLabyrinthContact& contact : contacts)
            if (contact.distance < nearest->distance) nearest = &contact;
        // The ball may overlap a wall for several frames. Turning it again for the same wall would
        // send it back into the side it has just left, so the heading changes only when the
        // nearest wall is a different one.
        if (nearest->wall != ball->lastWall) {
            ball->direction = nearest->direction;
            ball->lastWall = nearest->wall;
        }
        PlayBounceSound();
    }
    ball->touching = !contacts.empty();
    // Once the ball is clear of the walls, the same wall may turn it again.
    if (contacts.empty()) ball->lastWall.clear();
    // Must precede the wrap and the move: a heading that is not finite would spread into the
    // ball's position.
    if (!std::isfinite(ball->direction)) ball->direction = 0.0f;
    WrapAngle(ball->direction);
    const engVector at = *object->GetPosition();
    object->SetPosition(at.x + std::cos(ball->direction) * step, at.y + std::sin(ball->direction) * step);
    ball->position = *object->GetPosition();
    // Without a goal object the ball keeps running and the game is not won here.
    if (!ball->goal) return;
    const engVector now = *object->GetPosition();
    // The goal counts when it is the object found at the ball's centre; touching it with the rim
    // is not enough.
    if (GetGameWorldQueries().ObjectAtPoint(now.x, now.y, this, 0) == ball->goal) {
        Solve();
        phase = kWon;
    }
}

void CMagicLabyrinth::UpdateGame(float dt) {
    // A closed gate holds up the ball and the launch movie as well as the input.
    if (!InputGateOpen()) return;
    const PointerFrame pointer = ReadPointer();
    UpdateWallMidpoints();
    switch (phase) {
        case kWaiting:
            Press(pointer);
            break;
        case kPulling:
            Pull(pointer);
            break;
        case kLaunchMovie:
            // A null movie skips the wait, so a launch whose movie could not be made still reaches
            // kRunning.
            if (launchMovie) {
                launchMovie->Update(dt);
                if (!launchMovie->IsFinished()) break;
            }
            DestroyGameMovie(launchMovie);
            launcher->launcher->SetState(1, false);
            if (launcher->handle) launcher->handle->SetState(1, false);
            phase = kRunning;
            break;
        case kRunning:
            RunBall(dt);
            break;
        default:
            break;
    }
}

// The base draws first, so the movie lies on top. It stands at the handle's rest point, and
// launchMovie is null outside the launch.
void CMagicLabyrinth::RenderInterface() {
    CFindObject::RenderInterface();
    if (!AreConditionsMet() || !launchMovie) return;
    launchMovie->SetPosition(MagicLabyrinthPoint(launcherParams.vec_val5));
    launchMovie->Render();
}
