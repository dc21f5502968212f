/*
 * Droids run along Bezier paths and dart away from the cursor, and the player clears them by
 * shooting balls at the clicked point. InitGame builds the droids from the parameter groups.
 * UpdateGame then stores the cursor, moves the droids, moves the balls and handles a new shot, in
 * that order, so that fleeing and hit tests use the current frame's positions. A ball tests for a
 * hit once, on arrival, and stays in the list while its end movie plays. The game is won when no
 * droid and no ball is left.
 */
#include "minigames/set_c/DroidShooting.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>

#include "core/Angles.h"
#include "core/DebugDraw.h"
#include "core/MediaServices.h"
#include "core/Motion.h"
#include "core/SpriteHitTest.h"
#include "data/ParamLookup.h"
#include "data/WorldObjectRecords.h"
#include "engine/gfx/Sprite.h"
#include "world/MovieManager.h"
#include "world/MoviePlayer.h"
#include "world/WorldObject.h"
#include "world/WorldObjectRegistry.h"

namespace {
constexpr size_t kDroidShootingSegmentPoints = 4;
constexpr float kDroidShootingCursorThreshold = 0.1f;
constexpr float kDroidShootingOverlapThreshold = 0.2f;
constexpr float kDroidShootingDotRadius = 3.0f;
constexpr int kDroidShootingDotSegments = 10;
constexpr uint32_t kDroidShootingRed = 0xFFFF0000u;
constexpr uint32_t kDroidShootingBlue = 0xFF0000FFu;

// Whether the segment's last control point exists.
bool DroidShootingHasSegment(const std::vector<engVector>& path, long segment) {
    // Segments share no points: segment n uses points 4n to 4n + 3, so 8 points hold segments 0
    // and 1. The sign is tested first because a negative number would turn huge in the cast.
    return segment >= 0 && static_cast<size_t>(segment) * kDroidShootingSegmentPoints + kDroidShootingSegmentPoints <=
                               path.size();
}

// The player while the movie manager keeps it (the flow may have ended every movie); else null.
CMoviePlayer* DroidShootingLive(CMoviePlayer* player) {
    return player && GetMovieManager().IsLive(player) ? player : nullptr;
}

void DroidShootingDestroyMovie(CMoviePlayer*& player) {
    // A movie the manager has already ended is not destroyed again, and the caller's pointer is
    // nulled, so a second call does nothing.
    if (CMoviePlayer* live = DroidShootingLive(player)) GetMovieManager().Destroy(live);
    player = nullptr;
}

engVector DroidShootingHotSpot(const Sprite* sprite) {
    return sprite ? engVector{sprite->hotX, sprite->hotY} : engVector{};
}

// The sprite of the object's current state's "mask_sprite"; none when it names none.
Sprite* DroidShootingMask(CWorldObject* object) {
    const TStateHidingObjDesc* state = object ? object->GetCurrentState() : nullptr;
    return state ? SetMiniGame::LocationSprite(state->mask_sprite) : nullptr;
}

// The dodge odds N as an integer; below 1 (and an absent key) no droid dodges.
int DroidShootingOdds(const std::string& text) {
    const float odds = SetMiniGame::NumberOf(text);
    // The cap keeps the cast within the int range; fractions are cut, so 2.9 counts as 2.
    return odds < 1.0f ? 0 : static_cast<int>(std::min(odds, static_cast<float>(std::numeric_limits<int>::max() / 2)));
}
}  // namespace

CKillDroids::~CKillDroids() { ClearDroidsAndBalls(); }

void CKillDroids::ClearDroidsAndBalls() {
    droids.clear();
    // Dropping the balls alone would leave their movies in the manager.
    for (auto& ball : fireBalls) DroidShootingDestroyMovie(ball->movie);
    fireBalls.clear();
    reloadTimer = 0.0f;
}

void CKillDroids::InitGame() {
    phase = kPlaying;
    ClearDroidsAndBalls();
    BeginSetUp();
    underCursor = nullptr;
    parameterCopy = behavior.params;
    // Emptied first, so a group missing from the data keeps no values from an earlier round.
    addParams = TParam{};
    fireBallParams = TParam{};
    if (parameterCopy.empty()) {
        phase = kNoParameters;
        return;
    }
    FindParamGroup(parameterCopy, "AddParams", addParams);
    FindParamGroup(parameterCopy, "FireBalls", fireBallParams);
    for (const TParam& entry : parameterCopy)
        if (entry.name == "Droid") AddDroid(entry);
    // The first shot needs no wait.
    reloadTimer = NumberOf(fireBallParams.value4);
}

// Every four points make one path segment, and speeds and layers are matched to segments by index.
// A segment without a speed gets 0 and holds the droid there; one without a layer keeps the
// current layer. An entry whose object is not found adds no droid.
void CKillDroids::AddDroid(const TParam& entry) {
    CWorldObject* object = FindObject(entry.value);
    if (!object) return;
    auto droid = std::make_unique<TDroid>();
    droid->game = this;
    droid->object = object;
    for (const engVector& point : entry.points) droid->path.push_back({CoordinateOf(point.x), CoordinateOf(point.y)});
    for (const std::string& speed : entry.actions) droid->speeds.push_back(NumberOf(speed));
    for (const std::string& layer : entry.actions2) droid->layers.push_back(static_cast<int>(NumberOf(layer)));
    droid->fleeVector = {CoordinateOf(entry.vec_val1.x), CoordinateOf(entry.vec_val1.y)};
    object->SetState(1, false);
    droids.push_back(std::move(droid));
}

// Clamps the point to the screen less the margin, but returns true only when both axes were
// clamped, that is in a corner. There the point moves two margins further in: with margin 40, 30
// the point -10, 5 becomes 40, 30 and then 120, 90.
bool CKillDroids::KeepOnScreen(engVector& point, const engVector& margin) {
    bool outX = false, outY = false;
    if (point.x < margin.x) {
        point.x = margin.x;
        outX = true;
    }
    if (point.y < margin.y) {
        point.y = margin.y;
        outY = true;
    }
    if (point.x + margin.x > kScreenWidth) {
        point.x = kScreenWidth - margin.x;
        outX = true;
    }
    if (point.y + margin.y > kScreenHeight) {
        point.y = kScreenHeight - margin.y;
        outY = true;
    }
    if (!outX || !outY) return false;
    // Away from the corner's two edges: inward is towards the middle of the screen.
    point.x += point.x < kScreenWidth / 2.0f ? 2.0f * margin.x : -2.0f * margin.x;
    point.y += point.y < kScreenHeight / 2.0f ? 2.0f * margin.y : -2.0f * margin.y;
    return true;
}

void CKillDroids::TDroid::FleeFromCursor() {
    Sprite* sprite = object->GetCurrentSprite(nullptr);
    if (!sprite) return;
    const engVector at = *object->GetPosition();
    const engVector hot = DroidShootingHotSpot(sprite);
    if (!TestSpritePixelHit(sprite, game->cursor - at + hot, 0.0f, kDroidShootingCursorThreshold, false, 0, 0)) return;
    mode = kFleeing;
    engVector d = at - game->cursor;
    const float length = d.Length();
    // With the cursor exactly on the droid's position there is no direction, so it flees to the
    // right.
    d = length > 0.0f ? d * (1.0f / length) : engVector{1.0f, 0.0f};
    // Each axis has its own reach: a droid 30 right of and 40 above the cursor has d = 0.6, -0.8,
    // and a flee vector of 100, 50 puts the target 60 right and 40 up.
    engVector target = {at.x + d.x * fleeVector.x, at.y + d.y * fleeVector.y};
    if (KeepOnScreen(target, hot)) mode = kFleeingFar;
    *object->GetBasePosition() = target;
}

void CKillDroids::TDroid::Update(float dt) {
    engVector at = *object->GetPosition();
    engVector& base = *object->GetBasePosition();
    switch (mode) {
        case kOnPath: {
            const size_t s = static_cast<size_t>(std::max(segment, 0));
            if (segment >= 0 && s < layers.size()) object->layer = object->layerCopy = layers[s];
            const float speed = s < speeds.size() ? speeds[s] : 0.0f;
            // Cut at 1 so the curve is not followed past its last point; speed 0.5 with dt 0.1
            // adds 0.05.
            progress = std::min(progress + speed * dt, 1.0f);
            if (DroidShootingHasSegment(path, segment)) {
                const engVector* p = &path[s * kDroidShootingSegmentPoints];
                pathPosition = CubicBezier(progress, p[0], p[1], p[2], p[3]);
                object->SetPosition(pathPosition.x, pathPosition.y);
            } else {
                pathPosition = {};
            }
            if (progress >= 1.0f) {
                // Goes on to the next complete segment or back to the first: 8 points run 0, 1, 0.
                segment = DroidShootingHasSegment(path, static_cast<long>(segment) + 1) ? segment + 1 : 0;
                progress = 0.0f;
            }
            // Comes last, since it may change the mode and the base position; pathPosition keeps
            // the point to return to.
            FleeFromCursor();
            break;
        }
        case kFleeing:
        case kFleeingFar: {
            const float speed = NumberOf(mode == kFleeing ? game->addParams.value : game->addParams.value4);
            if (MoveTowards(at, base, speed, &dt)) {
                object->SetPosition(at.x, at.y);
            } else {
                // The way back leads to where the path was left; segment and progress have not
                // changed since.
                base = pathPosition;
                mode = kReturning;
            }
            break;
        }
        case kReturning:
            if (!MoveTowards(at, base, NumberOf(game->addParams.value2), &dt)) {
                base = pathPosition;
                mode = kOnPath;
            } else {
                object->SetPosition(at.x, at.y);
                // A returning droid can be scared again, which overwrites the base; a fleeing one
                // is not tested.
                FleeFromCursor();
            }
            break;
        default:
            break;
    }
}

bool CKillDroids::TFireBall::Step(float dt) {
    bool moving = false;
    // mend: the win waits for no ball in flight, and a ball of speed 0 would never arrive, one below 0
    // would fly away for ever: such a ball lands on its target at once.
    if (std::isfinite(speed) && speed > 0.0f) moving = MoveTowards(position, target, speed, &dt);
    else position = target;
    if (CMoviePlayer* live = DroidShootingLive(movie)) live->Update(dt);
    const float remaining = (target - position).Length();
    // Runs from 1 at the start to endScale at the target: with endScale 0.2, half way gives 0.2 +
    // 0.5 * 0.8 = 0.6.
    scale = distance > 0.0f ? endScale + remaining / distance * (1.0f - endScale) : endScale;
    return moving;
}

void CKillDroids::Fire(float x, float y) {
    auto ball = std::make_unique<TFireBall>();
    ball->game = this;
    ball->position = {CoordinateOf(fireBallParams.vec_val1.x), CoordinateOf(fireBallParams.vec_val1.y)};
    ball->target = {x, y};
    ball->scale = 1.0f;
    ball->sprite = LocationSprite(fireBallParams.value3);
    ball->endScale = NumberOf(fireBallParams.value2);
    ball->distance = (ball->target - ball->position).Length();
    // A divisor of 0 or a range of 0 gives no usable speed: such a ball lands at once (Step).
    const float divisor = CoordinateOf(fireBallParams.vec_val2.x);
    const float lowest = CoordinateOf(fireBallParams.vec_val4.x), highest = CoordinateOf(fireBallParams.vec_val4.y);
    // Longer shots fly faster, within limits: distance 600 over divisor 2 gives 300, which a range
    // of 100 to 250 cuts to 250. If the lower limit exceeds the upper, the upper wins.
    ball->speed = divisor != 0.0f ? std::min(std::max(ball->distance / divisor, lowest), highest) : 0.0f;
    // Tested before a movie is created, so a dropped ball leaves none behind. The reload wait
    // starts all the same, because UpdateGame resets the timer after the call.
    if (!ball->sprite || fireBallParams.value.empty()) return;
    ball->movie = GetMovieManager().Create(fireBallParams.value);
    if (!ball->movie) return;
    ball->movie->Reset(false);
    ball->movie->Update(0.0f);
    fireBalls.push_back(std::move(ball));
}

// Removes at most one droid, the first in list order that is hit and does not dodge; after a dodge
// the search goes on. A droid whose state has no mask sprite cannot be hit.
bool CKillDroids::HitDroids(const TFireBall& ball) {
    const engVector ballHot = DroidShootingHotSpot(ball.sprite);
    for (size_t i = 0; i < droids.size(); ++i) {
        TDroid& droid = *droids[i];
        Sprite* mask = DroidShootingMask(droid.object);
        if (!mask) continue;
        const engVector at = *droid.object->GetPosition();
        if (!TestSpritesPixelOverlap(mask, at.x - mask->hotX, at.y - mask->hotY, ball.sprite,
                                     ball.position.x - ballHot.x, ball.position.y - ballHot.y, 0.0f,
                                     kDroidShootingOverlapThreshold, 0))
            continue;
        CWorldObject* top = GetWorldObjectRegistry().GetObjectAtPoint(ball.position.x, ball.position.y, this, false);
        // Another object on a higher layer at the ball's position shields the droid.
        if (top && top != droid.object && top->layer > droid.object->layer) continue;
        const int odds = DroidShootingOdds(addParams.value5);
        // With odds N one hit in N is dodged: 4 gives a quarter, and 1 dodges every hit.
        if (odds < 1 || RandomIntRange(1, odds) != 1) {
            droid.object->IterateState(-1, false);
            droids.erase(droids.begin() + static_cast<long>(i));
            // Must return at once, since the erase has destroyed the droid that the reference
            // names.
            return true;
        }
        const float x = at.x;
        float dodgeX;
        // The side is drawn at random, but swapped when it would lead off the screen.
        if (RandomIntRange(1, 2) == 2) dodgeX = x - kDodgeDistance > 0.0f ? x - kDodgeDistance : x + kDodgeDistance;
        else dodgeX = x + kDodgeDistance < kScreenWidth ? x + kDodgeDistance : x - kDodgeDistance;
        *droid.object->GetBasePosition() = {dodgeX, at.y};
        droid.mode = kFleeingFar;
    }
    return false;
}

void CKillDroids::UpdateFireBalls(float dt) {
    for (size_t i = 0; i < fireBalls.size();) {
        TFireBall& ball = *fireBalls[i];
        if (ball.Step(dt)) {
            ++i;
            continue;
        }
        if (!ball.ended) {
            DroidShootingDestroyMovie(ball.movie);
            // HitDroids runs while the name is chosen, the first for a hit and the second for a
            // miss, so a droid is removed even if no movie follows. Setting ended, or erasing the
            // ball, keeps this to once per ball.
            const std::string& name = TextAt(fireBallParams.actions, HitDroids(ball) ? 0 : 1);
            ball.movie = name.empty() ? nullptr : GetMovieManager().Create(name);
            if (!ball.movie) {
                fireBalls.erase(fireBalls.begin() + static_cast<long>(i));
                continue;
            }
            ball.movie->Update(0.0f);
            ball.ended = 1;
            ++i;
            continue;
        }
        CMoviePlayer* live = DroidShootingLive(ball.movie);
        if (!live || live->IsFinished()) {
            DroidShootingDestroyMovie(ball.movie);
            fireBalls.erase(fireBalls.begin() + static_cast<long>(i));
            continue;
        }
        ++i;
    }
}

void CKillDroids::UpdateGame(float dt) {
    if (!InputGateOpen()) return;
    const PointerFrame pointer = ReadPointer();
    cursor = pointer.at;
    for (auto& droid : droids) droid->Update(dt);
    UpdateFireBalls(dt);
    const float reload = NumberOf(fireBallParams.value4);
    // Read before the timer grows, so the frame that completes the wait does not shoot yet; the
    // next one can.
    const bool ready = reloadTimer >= reload;
    if (reloadTimer < reload) reloadTimer += dt;
    // Tested every frame, whatever the phase; Solve moves the final object once.
    if (droids.empty() && fireBalls.empty()) {
        // Waiting for the balls lets the last end movie play out. With no droids at all, the first
        // update past the gate wins.
        Solve();
        phase = kWon;
    }
    underCursor = GetWorldObjectRegistry().GetObjectAtPoint(cursor.x, cursor.y, this, false);
    if (phase == kPlaying && pointer.pressed && ready && !pointer.overInterface) {
        Fire(cursor.x, cursor.y);
        reloadTimer = 0.0f;
    }
}

void CKillDroids::RenderInterface() {
    CFindObject::RenderInterface();
    const int alpha = std::clamp(GetGameAlpha(), 0, 255);
    const uint32_t white = (static_cast<uint32_t>(alpha) << 24) | 0x00FFFFFFu;
    for (auto& ball : fireBalls) {
        if (CMoviePlayer* live = DroidShootingLive(ball->movie)) {
            live->SetAlpha(static_cast<uint8_t>(alpha));
            live->RenderAt(ball->position, &ball->scale);
        }
        // Any text in value3 turns on the markers: the sprite, a red dot at the ball's position
        // and a blue one at the sprite's origin.
        if (addParams.value3.empty()) continue;
        RenderSprite(ball->sprite, ball->position.x, ball->position.y, 0.0f, 1.0f, 1.0f, &white);
        RenderFilledCircle(ball->position.x, ball->position.y, kDroidShootingDotRadius, kDroidShootingRed,
                           kDroidShootingDotSegments);
        const engVector hot = DroidShootingHotSpot(ball->sprite);
        RenderFilledCircle(ball->position.x - hot.x, ball->position.y - hot.y, kDroidShootingDotRadius,
                           kDroidShootingBlue, kDroidShootingDotSegments);
    }
}
