// Railway switches with several trains (type 522). Each "Path" group is a route of track nodes;
// some nodes carry a switch object the player turns to its next exit. "Play" sends a train along
// every route: it lays rail from the start node, node by node, following the current exits. The
// trains must stop as the data expects ("Path" "value6": the ids of the nodes passed, start and
// final left out); a wrong run restarts the puzzle (through a restart dialog when the data names
// one). No state text: the game always starts fresh.
// Data keys of CTrainsMove_2:
//   the keys of PuzzleBase (game/minigames/PuzzleBase.h), and in the behaviour file, "params", each group "Path":
//     "actions": list of texts, one a node (id 0 upward); required: an object name (in "puzzle_objects", the
//     node's switch, clicked to turn it to its next exit), "start", "final", or any other text (a plain node).
//     "actions2": list of "id|id", one a node; required: the ids of its exits.
//     "points": x,y points, one a node; default 0,0. Its place.
//     "value6": list "id|id" of node ids; required: the nodes the train must pass, start and final left
//     out; a wrong run restarts the puzzle.
//     "value3": number, pixels a second; default 0 (each rail laid whole at once). The train's speed.
//     "value": sprite name; default none. The rail laid behind the train.
//     "value7": sprite name; default none. The rail of a route that failed.
//     "value2": object name; default none. Every object of the game of that name takes, in order, the place
//     of the route's switch objects.
//   the behaviour file, "params", group "Play":
//     "value": object name (in "puzzle_objects"); required: the start object, clicked to send the trains,
//     placed at "vec_val1" (x,y) in state 1.
//   the behaviour file, "params", group "AddParams":
//     "value": number, seconds; default 0. The time limit from the first train's stop; also the countdown.
//     "value2": font name; default none (no countdown). The countdown's font, drawn at "vec_val3" (x,y),
//     scaled by "value5" (a number) when given.
//     "value3": whole number, ms; default 1000. A switch's turn.
//     "value4": dialog name of the game screen's layout; default none. The restart dialog; its close restarts.
//     "value6": text; default empty. Not empty: every node's index is written ("id: %d", font "fnt_system").
//     "value7": number, pixels; default 0. Added to every rail piece's length.
//     "vec_val5": x,y point; default 0,0. Every switch's pivot.
//     "actions": list of switch object names; default none (the skip only runs the trains). The switches the skip
//     turns one step each.
//   the behaviour file, "params", group "Sounds":
//     "value": sound name; default none. A switch turned.
//     "value2": sound name; default none. Looped while the trains run.
//   Worked example: demo/generator/attic_railway.cpp; tests/minigames/harness/fixtures/SetAFixtures.cpp
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "core/MediaServices.h"
#include "data/ParamRecords.h"
#include "minigames/shared/SetMiniGame.h"

class CBaseGui;
class Sprite;

struct TrackNode {
    float x = 0.0f, y = 0.0f;
    int id = 0;         // the node's index in its route
    int exitIndex = 0;  // the current exit
    std::vector<int> exits;
    CWorldObject* switchObject = nullptr;
    bool unvisited = true;
    float angle = 0.0f;  // toward the current exit, clockwise from straight up, [0, 2 pi)
};

struct RailSegment {
    float x = 0.0f, y = 0.0f;
    float rotation = 0.0f;
    float length = 0.0f;
    float fullLength = 0.0f;  // the length it grows to, where the game keeps it with the segment
};

// The railway games' common ground: the ids of a text cut at "|", the angle from one node toward
// another (clockwise from straight up, [0, 2 pi)), and the laid rail drawn as its sprite stretched
// to each segment's length, which Render draws over the game's field.
class RailGame : public SetMiniGame {
public:
    static std::vector<int> RailIds(const std::string& text);
    static float RailAngle(float fromX, float fromY, float toX, float toY);
    // The segments, each drawn at its start with its rotation, tinted white with the alpha.
    static void DrawRailSegments(Sprite* sprite, const std::vector<RailSegment>& segments, int alpha);

    void Render() override;

protected:
    virtual void RenderRails() = 0;
};

struct TrainRoute {
    // 0 idle, 1 at a node, 2 laying a segment, 3 finished at the final node, 4 finished on its own
    // track (or at a dead end).
    static constexpr int kIdle = 0, kAtNode = 1, kLaying = 2, kAtFinal = 3, kOwnTrack = 4;

    std::vector<TrackNode> nodes;
    std::vector<RailSegment> segments;
    TrackNode* startNode = nullptr;
    TrackNode* finalNode = nullptr;
    TrackNode* current = nullptr;
    TrackNode* next = nullptr;
    TrackNode* previous = nullptr;
    int state = kIdle;
    Sprite* rail = nullptr;
    Sprite* failRail = nullptr;
    bool failed = false;
    float speed = 0.0f;       // rail laid per second
    float extraLength = 0.0f; // added to every segment beyond the distance of its nodes
    std::vector<int> travelled;
    std::vector<int> expected;

    // The node of that id; null when the route has none.
    TrackNode* NodeById(int id);
    // The node the node's current exit names (null for none).
    TrackNode* ExitNode(const TrackNode& node);
    // Points the node toward its current exit.
    void OrientNode(TrackNode& node);
    // Sets the train at its start node (state 1).
    void Depart();
    // Forgets the run: positions, failed flag, travelled ids, segments; every node unvisited.
    void Forget();
    // One frame of the run at the speed factor; true once the route has finished.
    bool Step(float factor, float dt);

private:
    bool StepAtNode();
    bool StepLaying(float factor, float dt);
};

class CTrainsMove_2 : public RailGame {
public:
    // Game states.
    static constexpr int kWaiting = 0, kTurning = 2, kSkipRun = 3, kFailurePause = 4, kRunning = 5, kSolved = 10;
    static constexpr float kSkipFactor = 3.0f;
    static constexpr float kFailurePauseSeconds = 0.5f;
    static constexpr int kDefaultTurnMs = 1000;

    CTrainsMove_2();
    ~CTrainsMove_2() override;

    void InitGame() override;
    void UpdateGame(float dt) override;
    void RenderInterface() override;
    bool Skip() override;

    void ClearRoutes();
    void OrientSwitches();
    // Turns the node's switch to its next exit; false (nothing turns) for a node without exits or
    // without a switch object.
    bool TurnSwitch(TrainRoute& route, TrackNode& node);
    void Restart();
    void ResetRoutes();
    static void OnRestartMessage(uintptr_t sender, uintptr_t game);
    // The countdown as drawn: the time left printed with "%f", cut or padded to 4 characters.
    std::string CountdownText() const;

    std::vector<std::unique_ptr<TrainRoute>> routes;
    CWorldObject* startObject = nullptr;
    bool timerStarted = false;
    float timer = 0.0f;
    bool skipPending = false;
    CBaseGui* restartDialog = nullptr;
    SoundChannelHandle runningSound;
    TParam addParams;
    TParam soundParams;

protected:
    void RenderRails() override;

private:
    void BuildRoute(const TParam& group);
    void SetUpStartObject(const TParam& group);
    void DepartAll();
    void StopRunningSound();
    void SolveRun();
    void HandleClick(CWorldObject* under);
    void RunStep(float dt);
    void RenderCountdown();
    void RenderNodeLabels();
};
