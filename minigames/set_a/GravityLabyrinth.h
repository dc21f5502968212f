// Gravity labyrinth (type 366): an object falls through a labyrinth of obstacles; while the left
// button is held near it, it is pulled toward the pointer (the closer, the faster). A move that
// would overlap an obstacle is taken back whole. Resting on the goal for a set pause wins.
// "DragObject": "value" the object, "value2" the pull radius R, "value3" the fall aimed at per
// step, "value4" the fall speed, "value6" the goal pause (s), "value7" the goal, "actions" the
// obstacles. "AdditionalParam": "value" the cursor while pulling, "value7" any text shows the
// collision readout.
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
