// The labyrinth chase's movers: a world object walked along a point list, the hero and the
// patrolling pursuers.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/MediaServices.h"
#include "core/Motion.h"
#include "core/PlaneGeometry.h"
#include "engine/media/Bezier.h"
#include "minigames/set_d/LabirintAndCops2.h"
#include "minigames/shared/MiniGameMath.h"
#include "world/StateRuntime.h"
#include "world/WorldObject.h"

// Each layer's placement is read first and only its rotation replaced, so its other values
// survive. A layer that gives no placement is skipped.
void CLabirintAndCops_2::TMoveWorldObject::TurnMovie(IMoviePlayer* movie, float angle) {
    if (!movie) return;
    for (int i = 0; i < movie->LayerCount(); ++i) {
        IMoviePlayer::LayerPlacement placement;
        if (!movie->GetLayerPlacement(i, placement)) continue;
        placement.rotation = angle;
        movie->SetLayerPlacement(i, placement);
    }
}

// The heading counts from 0 for up, through 90 for right and 180 for down. Both 45 and 135 still
// give 3, 225 gives 0 and 315 gives 2; above 315 it is up again.
int CLabirintAndCops_2::TMoveWorldObject::FacingIndexOf(float g, bool sidewaysOnly) {
    if (sidewaysOnly) return g >= 0.0f && g < 180.0f ? 3 : 2;
    if (g < 45.0f) return 1;
    if (g <= 135.0f) return 3;
    if (g <= 225.0f) return 0;
    if (g <= 315.0f) return 2;
    return 1;
}

void CLabirintAndCops_2::TMoveWorldObject::StartMove(const std::vector<engVector>& points) {
    if (points.empty()) return;
    // In the developer mode a mover that already has a path keeps it, and the call only sets it
    // walking again.
    const bool curveEditing = game && !path.empty() && game->DeveloperMode();
    if (!curveEditing) {
        path = points;
        pointIndex = 0;
        if (game && game->DeveloperMode()) {
            CBezierManager& curves = GetBezierManager();
            curves.Reset();
            for (TMoveWorldObject* mover : game->movers)
                if (mover) curves.AddBezier(mover->path);
        }
    }
    moving = true;
}

void CLabirintAndCops_2::TMoveWorldObject::Update(float dt) {
    if (!moving || !object || path.empty()) return;
    const engVector old = *object->GetPosition();
    engVector next = old;
    bool ended = false;
    // On the curve, speed is the share covered in a second: at 0.25 the parameter passes 1 after
    // about four seconds, which ends the walk and sets it back to 0 for the next one.
    if (!game || !game->developer.value2.empty()) {
        curveParameter += speed * dt;
        next = EvaluateBezier(path, &curveParameter);
        if (curveParameter > 1.0f || curveParameter < 0.0f) {
            ended = true;
            curveParameter = 0.0f;
        }
    } else {
        if (pointIndex < 0 || pointIndex >= static_cast<int>(path.size())) pointIndex = 0;
        // A false result counts as having arrived: the index moves on to the next point, or the
        // walk ends at the last one.
        if (!MoveTowards(next, path[pointIndex], speed)) {
            if (pointIndex < static_cast<int>(path.size()) - 1)
                ++pointIndex;
            else
                ended = true;
        }
    }
    object->SetPosition(next.x, next.y);
    if (object->GetCurrentState()) {
        const float angle = DirectedAngle(Vector2Normalize(next - old), {0.0f, -1.0f});
        if (TStateRuntime* runtime = object->GetCurrentStateRuntime()) TurnMovie(runtime->movie, angle);
        if (!facing.empty()) {
            const bool sideways = game && !game->developer.value3.empty();
            const int index = FacingIndexOf(angle * kRadiansToDegrees, sideways);
            if (index < static_cast<int>(facing.size())) {
                auto state = facing.find(index);
                // The state is changed only when it differs, so a mover going straight on does not
                // re-enter its state in every frame.
                if (state != facing.end() && object->stateIndex != state->second) object->IterateState(state->second, false);
            }
        }
    }
    if (ended) moving = false;
}

void CLabirintAndCops_2::THeroMoveWorldObject::Update(float dt) {
    if (object && moving) TMoveWorldObject::Update(dt);
}

// A patrol cycles through waiting, starting and walking. The frame that starts a walk takes no
// step, and an empty patrol never starts one, so that pursuer stands still.
void CLabirintAndCops_2::TMaoMoveWorldObject::Update(float dt) {
    if (waitTimer > 0.0f) {
        waitTimer -= dt;
        return;
    }
    if (!moving) {
        if (forward)
            StartMove(patrol);
        else
            StartMove(std::vector<engVector>(patrol.rbegin(), patrol.rend()));
        return;
    }
    TMoveWorldObject::Update(dt);
    // The base class has just cleared the flag, so an end was reached: the pause begins and the
    // next walk takes the points in reverse.
    if (!moving) {
        waitTimer = pause;
        forward = !forward;
    }
}
