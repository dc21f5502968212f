// Lead the fire through turning wheels (type 530). Each wheel carries channels; at each of its
// positions a channel connects two nodes (two wheels, or a wheel and a fire's end, 777 + 100 b for
// fire b). A click turns a wheel by a fixed angle and moves each of its channels to its next
// connection; then every fire is traced from its starting wheel through the connected channels.
// When every fire finds its way the final object moves on and the Behavior's conditions end the
// game (the solved flag stays clear). The skip clicks a scripted list of points. No state text.
// Data keys of CChains:
//   the keys of PuzzleBase (game/minigames/PuzzleBase.h), and in the behaviour file, "params", group "Points":
//     "value": object description name; required: the wheels (the objects of this description, in the
//     registry's order; wheel i is numbered i). States: 1, and 2 while on a fire's way.
//     "actions": list of texts "g:g", one a wheel; required: the names of its channel groups (below).
//     "actions2": list of texts, one a wheel; required. One part a channel, joined by ":", each the
//     channel's connection at each turn, "AxB|AxB" (two node numbers: a wheel's, or 777 + 100 b for the
//     end of fire b).
//     "points": x,y points, one a wheel; default its own place. The wheel's place.
//     "points2": x,y points, one a wheel; default 0,0. y its start angle in degrees, x its channels' start
//     connection.
//   the behaviour file, "params", a group for each channel group name:
//     "value2": sprite name; required (a group of no sprite makes no channel). The wheel's highlight.
//     "actions2": list of sprite names; default none. The channel's frames: 0 without fire, n carrying
//     fire n.
//   the behaviour file, "params", group "Fire":
//     "points": x,y points, one a fire; required: x the wheel it starts at, y the fire's number b. When
//     every fire finds its way to its end the final object moves on.
//   the behaviour file, "params", group "AddParams":
//     "value3": whole number, ms; default 1000. A wheel's turn.
//     "value4": number, degrees; default 0. The angle of a turn.
//   the behaviour file, "params", group "Sounds":
//     "value": sound name; default none. More fires through than before.
//   the behaviour file, "params", group "Skip":
//     "points": x,y points; default none. The skip's clicks, one a step.
//     "value": whole number, ms; default 0. A turn during the skip.
//   Worked example: tests/minigames/harness/fixtures/SetAFixtures.cpp
#pragma once
#include <memory>
#include <vector>

#include "data/ParamRecords.h"
#include "minigames/shared/SetMiniGame.h"

class Sprite;

struct ChainLink {
    int position = 0;                  // index into the connections
    std::vector<engVector> connections; // x and y, truncated, the two node numbers
    int frame = 0;                     // the frame shown: 0 without fire, b with fire b
    std::vector<Sprite*> frames;
};

struct ChainWheel {
    CWorldObject* object = nullptr;
    int number = 0;
    std::vector<ChainLink> channels;
    Sprite* highlight = nullptr;
};

class CChains : public SetMiniGame {
public:
    // Game states.
    static constexpr int kWaiting = 0, kChecking = 2, kTurning = 9, kSolved = 10;
    static constexpr int kTraceStart = 555;
    static constexpr int kFireEndBase = 777;
    static constexpr int kFireEndStep = 100;
    static constexpr int kDefaultTurnMs = 1000;

    CChains();
    ~CChains() override;

    void InitGame() override;
    void UpdateGame(float dt) override;
    void RenderInterface() override;
    bool Skip() override;

    void Clear();
    // Whether fire b, coming from node f into node n, reaches its end; every node it came from is
    // appended to `visited`. A trace deeper than the channels of all wheels fails that branch.
    bool TraceFire(int from, int node, int fire, std::vector<int>& visited, int depth = 0);
    // Lights the wheels of every fire that is through; true when all are.
    bool CheckFires();
    // Every channel of the wheel moves on to its next connection.
    static void AdvanceLinks(ChainWheel& wheel);
    ChainWheel* WheelOf(const CWorldObject* object);

    std::vector<std::unique_ptr<ChainWheel>> wheels;
    CWorldObject* underCursor = nullptr;
    int firesThrough = 0;  // at the last check
    int skipStep = -1;     // -1 while no skip runs
    int channelCount = 0;  // of all wheels: the deepest a trace may go
    TParam addParams, soundParams, pointParams, fireParams, skipParams;

private:
    void BuildWheel(size_t index, CWorldObject* object);
    void TurnWheel(ChainWheel& wheel);
    void RenderWheelNumbers();
};
