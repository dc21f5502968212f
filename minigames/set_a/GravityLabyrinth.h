// Gravity labyrinth (type 366): an object falls through a labyrinth of obstacles; while the left
// button is held near it, it is pulled toward the pointer (the closer, the faster). A move that
// would overlap an obstacle is taken back whole. Resting on the goal for a set pause wins.
// "DragObject": "value" the object, "value2" the pull radius R, "value3" the fall aimed at per
// step, "value4" the fall speed, "value6" the goal pause (s), "value7" the goal, "actions" the
// obstacles. "AdditionalParam": "value" the cursor while pulling, "value7" any text shows the
// collision readout.
// Data keys of CGravityLabirynth:
//   the keys of PuzzleBase (game/minigames/PuzzleBase.h), and in the behaviour file, "params", group "DragObject":
//     "value": object name (in "puzzle_objects"); required: the falling object.
//     "value7": object name (in "puzzle_objects"); required: the goal; resting on it wins.
//     "actions": list of object names (in "puzzle_objects"); default none. The obstacles: a move that would
//     overlap one is taken back.
//     "value2": number, pixels; default 0 (no pull). The pull radius R: the button held nearer than R pulls
//     the object toward the pointer, the nearer the faster.
//     "value3": number, pixels; default 0. How far a step of the fall aims.
//     "value4": number, the fall speed (1 = 333 pixels a second); default 0.
//     "value6": number, seconds; default 0. The pause on the goal before the win.
//     "points2", "value5": a curve's points and a speed; default none. Read for a path run that no step of
//     the game starts.
//   the behaviour file, "params", group "AdditionalParam":
//     "value": cursor name; default the cursor stays. Shown while pulling.
//     "value7": text; default empty. Not empty: the collision readout is written (font "fnt_system").
//   Worked example: tests/minigames/harness/fixtures/SetAFixtures.cpp
#pragma once
#include <string>

#include "data/ParamRecords.h"
#include "minigames/shared/SetMiniGame.h"

class CGravityLabirynth : public SetMiniGame {
public:
    // Phases: 0 falling, 1 pulling, 10 on the goal, 11 running along the path.
    static constexpr int kFalling = 0, kPulling = 1, kOnGoal = 10, kPathRun = 11;
    static constexpr float kNoPath = -1.0f;

    void InitGame() override;
    void UpdateGame(float dt) override;
    void Render() override;
    bool Skip() override;

    void FallStep(float dt);
    // True when the pull collided (the move is taken back).
    bool PullStep(const engVector& pointer, float dt);
    bool TestCollisions();
    bool ObjectsOverlap(CWorldObject* a, CWorldObject* b) const;

    TParam dragParams;
    TParam additionalParams;
    CWorldObject* mover = nullptr;
    CWorldObject* goal = nullptr;
    float winTimer = 5.0f;
    // The path run: no operation of the game starts it; it stays at -1.
    float pathParameter = kNoPath;
    std::wstring readout;

private:
    void PathStep();
    // Moves the mover toward the aim at the speed; false (and back where it was) on a collision.
    bool MoveUnlessBlocked(const engVector& aim, float speed, float dt);
};
