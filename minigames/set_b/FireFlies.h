// Fireflies sent to their lamps (type 527). Each firefly has a home, a row of lamps and a curved
// path (a Bezier curve of five control points) to every lamp. At the start each one shows its right
// lamp: it flies there, lights it, flies back and puts it out. Then the player clicks the lamp a
// firefly showed: at the right lamp it stays, at a wrong one it flies back and a hint opens. Every
// firefly caught solves the game or begins the next level. The skip flies every firefly to its
// right lamp. No state of its own is saved.
// Data keys of CFireFlies:
//   the keys of PuzzleBase (game/minigames/PuzzleBase.h), and in the behaviour file, "params", group "AddParams":
//     "value": object description name; required: the fireflies (every object of the game of this
//     description, in the registry's order; each "Fire" group takes the next). They take state 1.
//     "value2": hint dialog name (a text, or an ".xml" file); default none. Opened after a wrong lamp.
//     "value6": whole number; default 0 (one level). The number of levels.
//   the behaviour file, "params", each group "Fire" (a firefly):
//     "points": x,y points, five a lamp; required: the path to lamp i is the curve of points 5i to 5i+4,
//     from its home to the lamp, in the coordinates of the game's objects.
//     "actions": list of whole numbers, one a level; default 0. The number of its right lamp.
//     "actions2": list of object names of the game; required: its lamps, in lamp order (a name of no
//     object is left out). Their states: 0 out, 1 lit, 2 offered.
//     "value3": number, paths a second; required (0, below 0 or none: 1, with one log line). Its
//     flight speed.
//   Worked example: tests/minigames/harness/fixtures/SetBFixtures.cpp
#pragma once
#include <string>
#include <vector>

#include "data/ParamRecords.h"
#include "minigames/shared/SetMiniGame.h"

class CFireFlies;

struct Firefly {
    // The firefly's own states.
    static constexpr int kFlyingOut = 0, kFlyingBack = 1, kResting = 2, kWaiting = 3, kCaught = 4;

    CFireFlies* game = nullptr;
    CWorldObject* object = nullptr;
    std::vector<engVector> points;  // five control points per lamp
    float speed = 1.0f;             // paths per second
    float t = 0.0f;                 // 0 at home, 1 at the lamp
    int lamp = 0;                   // the path in use
    std::vector<int> rightLamps;    // per level
    std::vector<CWorldObject*> lamps;
    int state = kWaiting;
    bool caught = false;

    // The firefly placed on its current path at t (nothing when the path lacks points).
    void PlaceOnPath();
    // One step; whether the firefly is still busy.
    bool Step(float dt);
    int RightLamp(int level) const;
    void SetLampStates(int state) const;
};

class CFireFlies : public SetMiniGame {
public:
    static constexpr int kChoosing = 0, kSkipping = 2, kShowing = 3, kSent = 5, kIdle = 9, kSolved = 10;
    static constexpr float kStartDelay = 1.0f;
    static constexpr size_t kPathPoints = 5;

    void InitGame() override;
    void UpdateGame(float dt) override;
    bool Skip() override;
    void NextLevel();

    TParam addParams;
    std::vector<Firefly> fireflies;
    int sent = -1;
    int level = 0;
    float startDelay = kStartDelay;
    CWorldObject* hovered = nullptr;

private:
    void Clear();
    void OfferNextFirefly();
    bool StepAll(float dt);
    void SentStep(float dt);
};
