/*
 * Steers one object through obstacles: it falls by itself, is drawn to the pointer while the
 * button is held, and wins by resting on the goal for a set time. Falling and pulling share one
 * trial move that is undone on collision. Every update first lets a running path and then contact
 * with the goal override the phase, so the goal comes before the path.
 */
#include "minigames/set_a/GravityLabyrinth.h"

#include "core/Motion.h"
#include "data/Vocabulary.h"
#include "engine/resources/Font.h"
#include "engine/resources/ResourceManager.h"
#include "engine/util/SmallUtils.h"
#include "minigames/shared/MiniGameLists.h"
#include "world/WorldObject.h"
#include "world/WorldObjectRegistry.h"

namespace {
constexpr float kReadoutX = 10.0f, kReadoutY = 10.0f;
}  // namespace

void CGravityLabirynth::InitGame() {
    BeginSetUp();
    phase = kFalling;
    dragParams = TParam{};
    additionalParams = TParam{};
    FindParamGroup(behavior.params, "DragObject", dragParams);
    FindParamGroup(behavior.params, "AdditionalParam", additionalParams);
    mover = FindObject(dragParams.value);
    goal = FindObject(dragParams.value7);
    winTimer = NumberOf(dragParams.value6);
}

// A missing object overlaps nothing, so without a goal in the scene contact cannot start the win.
bool CGravityLabirynth::ObjectsOverlap(CWorldObject* a, CWorldObject* b) const {
    if (!a || !b) return false;
    return TestObjectsOverlap(a, b, *a->GetPosition(), *b->GetPosition());
}

bool CGravityLabirynth::TestCollisions() {
    for (const std::string& name : dragParams.actions) {
        CWorldObject* obstacle = FindObject(name);
        if (obstacle && ObjectsOverlap(mover, obstacle)) {
            readout = L"Collision";
            return true;
        }
    }
    readout = L"NoCollision";
    return false;
}

// The collision test reads the mover's current position, so the step is made first and taken back
// if it hits. A blocked step is dropped whole, with no sliding along the obstacle.
bool CGravityLabirynth::MoveUnlessBlocked(const engVector& aim, float speed, float dt) {
    const engVector from = *mover->GetPosition();
    engVector to = from;
    MoveTowards(to, aim, speed, &dt);
    mover->SetPosition(to.x, to.y);
    if (!TestCollisions()) return true;
    mover->SetPosition(from.x, from.y);
    return false;
}

void CGravityLabirynth::FallStep(float dt) {
    if (!mover) return;
    const engVector from = *mover->GetPosition();
    // The aim is set anew below the mover each time, so it keeps its distance and the fall goes
    // on.
    MoveUnlessBlocked({from.x, from.y + NumberOf(dragParams.value3)}, NumberOf(dragParams.value4), dt);
}

bool CGravityLabirynth::PullStep(const engVector& pointer, float dt) {
    if (!mover) return false;
    const float radius = NumberOf(dragParams.value2);
    const float distance = (pointer - *mover->GetPosition()).Length();
    // Beyond the radius the mover hangs still. This also catches a radius of 0 before the
    // division.
    if (!(distance < radius)) return false;
    const float closeness = 1.0f - distance / radius;
    // The pull grows with the square of the closeness: radius 200 at distance 50 gives 0.75 and a
    // speed of 112.5. True means blocked.
    return !MoveUnlessBlocked(pointer, radius * closeness * closeness, dt);
}

void CGravityLabirynth::PathStep() {
    if (!mover) return;
    const float t = pathParameter;
    const engVector at = EvaluateBezier(dragParams.points2, &t);
    mover->SetPosition(at.x, at.y);
    // Advances by update, not by time: a value of 5 adds 0.005, so going from 0 to 1 takes 200
    // updates.
    pathParameter += NumberOf(dragParams.value5) / 1000.0f;
}

void CGravityLabirynth::UpdateGame(float dt) {
    if (!InputGateOpen()) return;
    const PointerFrame pointer = ReadPointer();
    if (pathParameter != kNoPath) phase = kPathRun;
    if (ObjectsOverlap(mover, goal)) phase = kOnGoal;
    switch (phase) {
        case kFalling:
            FallStep(dt);
            if (pointer.pressed) phase = kPulling;
            break;
        case kPulling:
            if (!additionalParams.value.empty()) cursor = FindGameCursorIndex(additionalParams.value);
            // After a blocked pull the mover falls until a new press; holding on is not enough.
            if (!pointer.held || PullStep(pointer.at, dt)) phase = kFalling;
            break;
        case kOnGoal:
            // The pause reloads each time it runs out; the win counts once (Solve).
            if (!TimerCountDown(dt, &winTimer, NumberOf(dragParams.value6))) Solve();
            break;
        case kPathRun: PathStep(); break;
        default: break;
    }
}

bool CGravityLabirynth::Skip() {
    // The win still comes through the goal's countdown.
    phase = kOnGoal;
    return true;
}

void CGravityLabirynth::Render() {
    PuzzleBase::Render();
    if (additionalParams.value7.empty()) return;
    ResourceManager* resources = GetWorldObjectRegistry().locationResources.get();
    Font* font = resources ? resources->GetFont("fnt_system") : nullptr;
    if (font) font->Render(kReadoutX, kReadoutY, 0, readout);
}
