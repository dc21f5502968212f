/*
 * Lets the player pull snakes of linked segments by either end through an area given by a mask,
 * and solves the game when the goal snakes lie on the goal picture. InitGame builds the snakes;
 * TakeGrab then notes which one is held, StepDrag turns pointer movement into steps, and TryStep
 * tests each step before MoveBody shifts the whole snake. The tests compare pictures named by the
 * objects' current states, so states must be set before any test runs. The fields dragged and
 * grabbed belong together: both are set on a grab and cleared on release.
 */
#include "minigames/set_b/DraggedSnakes.h"

#include <algorithm>
#include <cmath>

#include "core/CoreLog.h"
#include "core/SpriteHitTest.h"
#include "data/ParamLookup.h"
#include "data/WorldObjectRecords.h"
#include "engine/resources/ResourceManager.h"
#include "minigames/shared/MiniGameMath.h"
#include "world/WorldObject.h"
#include "world/WorldObjectRegistry.h"

namespace {

// The tuning values of the pixel test: the second is the alpha both pictures must exceed.
constexpr float kSnakeOverlapTuning = 0.5f, kSnakeOverlapAlpha = 0.2f;

// Returns null for an empty name or when the location has no resources, and the tests treat null
// as a picture that is not there.
Sprite* SnakeSpriteNamed(const std::string& name) {
    ResourceManager* resources = GetWorldObjectRegistry().locationResources.get();
    return resources && !name.empty() ? resources->GetSprite(name.c_str()) : nullptr;
}

// The sprite the object's current state names in the member; null when it names none.
template <class Member>
Sprite* SnakeStateSprite(CWorldObject* object, Member member) {
    const TStateHidingObjDesc* state = object ? object->GetCurrentState() : nullptr;
    return state ? SnakeSpriteNamed(state->*member) : nullptr;
}

// The two pictures at their objects' places, each corrected by its hot spot.
bool SnakePicturesOverlap(Sprite* a, const engVector& atA, Sprite* b, const engVector& atB) {
    // No picture means no overlap, and each caller reads that its own way: a segment without one
    // hits no other snake, but it also fails a goal test.
    if (!a || !b) return false;
    return TestSpritesPixelOverlap(a, atA.x - a->hotX, atA.y - a->hotY, b, atB.x - b->hotX, atB.y - b->hotY,
                                   kSnakeOverlapTuning, kSnakeOverlapAlpha, 0);
}

// The direction turned for a segment that cannot go on: the parts exchanged, then the moving part
// pointed toward the neighbour.
void SnakeTurn(engVector& direction, const engVector& segment, const engVector& neighbour) {
    // Example: direction (3, 0), segment at (100, 50), neighbour at (100, 80). The swap gives (0,
    // 3), and y stays positive because the neighbour has the larger y; with the neighbour at y 20
    // it would be (0, -3). The exact comparisons with zero rely on TryStep having zeroed one axis.
    std::swap(direction.x, direction.y);
    if (direction.x == 0.0f) direction.y = std::fabs(direction.y) * (neighbour.y < segment.y ? -1.0f : 1.0f);
    if (direction.y == 0.0f) direction.x = std::fabs(direction.x) * (neighbour.x < segment.x ? -1.0f : 1.0f);
}

// Zero opposes nothing, so a step along one axis is never held against earlier steps along the
// other.
bool SnakeOpposite(float a, float b) { return (a > 0.0f && b < 0.0f) || (a < 0.0f && b > 0.0f); }

}  // namespace

// ---- set-up ----

void CSnakes::InitGame() {
    BeginSetUp();
    phase = kWaiting;
    snakes.clear();
    dragged = -1;
    grabbed = nullptr;
    area = nullptr;
    addParams = sounds = TParam{};
    FindParamGroup(behavior.params, "AddParams", addParams);
    FindParamGroup(behavior.params, "Sounds", sounds);
    for (const TParam& group : behavior.params) {
        if (group.name != "Snake") continue;
        Snake snake;
        snake.goal = !group.value2.empty();
        for (size_t i = 0; i < group.actions.size(); ++i) {
            // Segment and point share the index i, so a segment that is not found is passed over
            // without shifting the points of those after it.
            CWorldObject* segment = FindObject(group.actions[i]);
            if (!segment) continue;
            segment->SetState(1, false);
            const engVector at = PointAt(group.points, static_cast<long>(i));
            segment->SetPosition(at.x, at.y);
            snake.segments.push_back(segment);
        }
        // Snakes without segments are dropped, which lets TakeGrab and MoveBody use front and back
        // without a test.
        if (!snake.segments.empty()) snakes.push_back(std::move(snake));
    }
    area = FindObject(addParams.value2);
    if (area) area->SetState(1, false);
    // Comes last because it looks up pictures through the states set above.
    NoteMissingPictures();
}

void CSnakes::NoteMissingPictures() const {
    const TGame* game = GetDescription();
    const char* path = game ? game->path.c_str() : "?";
    if (!area) {
        CoreLog("Mini-game %s: no area object \"%s\"; the snakes have no bound and the game cannot be won", path,
                addParams.value2.c_str());
        return;
    }
    // Read unguarded, a missing picture would be tested as if it were there.
    if (!AllowedArea()) CoreLog("Mini-game %s: the area has no \"mask_sprite\"; every place is allowed", path);
    if (!GoalPart()) CoreLog("Mini-game %s: the area has no \"sprite_drag\"; the game cannot be won", path);
    for (const Snake& snake : snakes)
        for (CWorldObject* segment : snake.segments)
            if (!SegmentBodyPicture(segment))
                CoreLog("Mini-game %s: segment \"%s\" has neither \"mask_sprite\" nor \"sprite\"; it overlaps nothing",
                        path, segment->GetName().c_str());
}

// ---- the pictures and the tests ----

Sprite* CSnakes::AllowedArea() const { return SnakeStateSprite(area, &TStateHidingObjDesc::mask_sprite); }
Sprite* CSnakes::GoalPart() const { return SnakeStateSprite(area, &TStateHidingObjDesc::sprite_drag); }

// The area test prefers the drag picture, while SegmentBodyPicture prefers the mask, so a segment
// can have one shape for staying in the area and another for touching snakes and the goal.
Sprite* CSnakes::SegmentAreaPicture(CWorldObject* segment) {
    Sprite* drag = SnakeStateSprite(segment, &TStateHidingObjDesc::sprite_drag);
    return drag ? drag : SnakeStateSprite(segment, &TStateHidingObjDesc::sprite);
}

Sprite* CSnakes::SegmentBodyPicture(CWorldObject* segment) {
    Sprite* mask = SnakeStateSprite(segment, &TStateHidingObjDesc::mask_sprite);
    return mask ? mask : SnakeStateSprite(segment, &TStateHidingObjDesc::sprite);
}

// Asks for an overlap with the mask, not for the segment to lie wholly inside it. Without an area
// or a mask every place is allowed.
bool CSnakes::InArea(CWorldObject* segment, const engVector& at) const {
    Sprite* allowed = AllowedArea();
    if (!area || !allowed) return true;
    return SnakePicturesOverlap(SegmentAreaPicture(segment), at, allowed, *area->GetPosition());
}

// Tests one segment at a place it has not moved to yet, against the other snakes where they stand.
bool CSnakes::HitsOtherSnake(const Snake& snake, CWorldObject* segment, const engVector& at) const {
    Sprite* picture = SegmentBodyPicture(segment);
    for (const Snake& other : snakes) {
        // Compares addresses, so the snake passed in must be the element of snakes itself; a copy
        // would be tested against its own original.
        if (&other == &snake) continue;
        for (CWorldObject* o : other.segments)
            if (SnakePicturesOverlap(picture, at, SegmentBodyPicture(o), *o->GetPosition())) return true;
    }
    return false;
}

// Refuses a step toward another segment of the same snake in the same row or column, however far
// ahead it is: an end at (100, 50) with a segment at (300, 50) may go left but not right. The
// history then blocks reversals: after (2, 0), a step of (-1, 0) is refused even if (0, 3) came
// between.
bool CSnakes::BodyAllows(const Snake& snake, CWorldObject* grabbedSegment, const engVector& step) {
    const engVector p = *grabbedSegment->GetPosition();
    for (CWorldObject* segment : snake.segments) {
        if (segment == grabbedSegment) continue;
        const engVector o = *segment->GetPosition();
        const bool sameRow = std::fabs(o.y - p.y) < kBodyReach, sameColumn = std::fabs(o.x - p.x) < kBodyReach;
        if ((step.x > 0.0f && sameRow && p.x < o.x) || (step.y > 0.0f && sameColumn && p.y < o.y) ||
            (step.x < 0.0f && sameRow && p.x > o.x) || (step.y < 0.0f && sameColumn && p.y > o.y))
            return false;
    }
    // A drag that turns back on an axis stops until the snake is grabbed again.
    for (const engVector& earlier : snake.history)
        if (SnakeOpposite(step.x, earlier.x) || SnakeOpposite(step.y, earlier.y)) return false;
    return true;
}

// Every segment of every goal snake must overlap the goal picture; other snakes may lie anywhere.
// With no goal snake there is nothing left to fail, and the result is true.
bool CSnakes::IsWon() const {
    Sprite* goal = GoalPart();
    if (!area || !goal) return false;
    for (const Snake& snake : snakes) {
        if (!snake.goal) continue;
        for (CWorldObject* segment : snake.segments)
            if (!SnakePicturesOverlap(SegmentBodyPicture(segment), *segment->GetPosition(), goal, *area->GetPosition()))
                return false;
    }
    return true;
}

// ---- play ----

void CSnakes::UpdateGame(float dt) {
    if (!InputGateOpen()) return;
    const PointerFrame pointer = ReadPointer();
    switch (phase) {
        case kWaiting: TakeGrab(pointer); break;
        case kDragging: StepDrag(pointer, dt); break;
        default: break;
    }
}

void CSnakes::TakeGrab(const PointerFrame& pointer) {
    if (!pointer.pressed || pointer.overInterface || !pointer.under) return;
    for (size_t i = 0; i < snakes.size(); ++i) {
        const Snake& snake = snakes[i];
        // Only the two ends can be grabbed, since MoveBody lets the rest follow from the grabbed
        // end.
        if (pointer.under != snake.segments.front() && pointer.under != snake.segments.back()) continue;
        dragged = static_cast<int>(i);
        grabbed = pointer.under;
        phase = kDragging;
        lastPointer = pointer.at;
        return;
    }
}

void CSnakes::StepDrag(const PointerFrame& pointer, float dt) {
    if (dragged < 0 || static_cast<size_t>(dragged) >= snakes.size() || !grabbed) {
        phase = kWaiting;
        return;
    }
    Snake& snake = snakes[static_cast<size_t>(dragged)];
    if (!pointer.held) {
        // Forgetting the steps on release is what lets the next grab pull the snake back the way
        // it came.
        snake.history.clear();
        dragged = -1;
        grabbed = nullptr;
        phase = kWaiting;
        // The win is tested only on release, so dragging across the goal does not solve the game.
        if (IsWon()) {
            Solve();
            phase = kSolved;
        }
    } else if (pointer.at != lastPointer) {
        TryStep(snake, pointer.at - lastPointer, dt);
    }
    // A refused step is measured from here in the next frame as well.
    lastPointer = pointer.at;
}

void CSnakes::TryStep(Snake& snake, engVector step, float dt) {
    // Only the dominant axis counts.
    if (std::fabs(step.y) <= std::fabs(step.x))
        step.y = 0.0f;
    else
        step.x = 0.0f;
    // Scales the movement by the frame time: a value of 30 at 0.016 s gives 0.48, so 10 px of
    // pointer movement become 4.8 px before the limit is applied.
    const float factor = NumberOf(addParams.value) * dt;
    step.x = std::clamp(step.x * factor, -kLargestStep, kLargestStep);
    step.y = std::clamp(step.y * factor, -kLargestStep, kLargestStep);
    // The limits do not stop a NaN, such as zero times an infinite factor, and it would spread
    // into the position of every segment.
    if (!std::isfinite(step.x) || !std::isfinite(step.y)) return;
    const engVector target = *grabbed->GetPosition() + step;
    // Only the grabbed end is tested against other snakes and its own body; the segments behind it
    // are tested against the area alone, in MoveBody.
    if (!InArea(grabbed, target) || HitsOtherSnake(snake, grabbed, target) || !BodyAllows(snake, grabbed, step))
        return;
    // Recorded only once accepted, so a refused step does not block the opposite direction.
    snake.history.push_back(step);
    MoveBody(snake, step);
}

// Moves the grabbed end by the step and lets each further segment go the same way, turning where
// the area ends. A turned direction carries on to the segments behind it.
void CSnakes::MoveBody(Snake& snake, engVector step) {
    const bool fromHead = grabbed == snake.segments.front();
    std::vector<CWorldObject*> order(snake.segments.begin(), snake.segments.end());
    // Reversed when the tail is held, so that order[0] is the grabbed end in both cases.
    if (!fromHead) order.assign(snake.segments.rbegin(), snake.segments.rend());
    std::vector<engVector> places;
    engVector direction = step;
    places.push_back(*order[0]->GetPosition() + direction);
    for (size_t i = 1; i < order.size(); ++i) {
        CWorldObject* segment = order[i];
        // The neighbour is read where it stood before this step, because the new places are only
        // collected here. Moving it at once would change the direction chosen by SnakeTurn.
        const engVector neighbour = *order[i - 1]->GetPosition();
        engVector at = *segment->GetPosition();
        if (!InArea(segment, at + direction)) {
            SnakeTurn(direction, at, neighbour);
            if (!InArea(segment, at + direction)) {
                // A second turn swaps back to the first axis, now pointing toward the neighbour.
                // The resulting place is used without another area test.
                SnakeTurn(direction, at, neighbour);
                // Lines the segment up with its neighbour across the direction of travel, so that
                // small offsets at a bend do not keep it from following.
                if (IsWithinTolerance(at.x, neighbour.x, kSnapReach) && direction.x == 0.0f) at.x = neighbour.x;
                if (IsWithinTolerance(at.y, neighbour.y, kSnapReach) && direction.y == 0.0f) at.y = neighbour.y;
                // Written at once because the next segment reads this position as its neighbour's.
                segment->SetPosition(at.x, at.y);
            }
        }
        places.push_back(at + direction);
    }
    // All places are known by now, so the snake moves as one, with stored and shown positions kept
    // equal.
    for (size_t i = 0; i < order.size(); ++i) {
        *order[i]->GetBasePosition() = places[i];
        order[i]->SetPosition(places[i].x, places[i].y);
    }
}
