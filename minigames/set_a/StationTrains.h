// Trains to their stations (type 528). Points link pairs of their neighbours (edges); a point with a
// switch object lets the player choose which of its edges is set. Trains leave their start point
// one after another as their waiting times run out, run from point to point along the set edges,
// wait in front of a switch set against them, and the train whose turn it is enters the station it
// looks for. Solved when every train has entered its station; nothing fails. The state text is an
// empty integer list.
// Data keys of CTrainsMove_3:
//   the keys of PuzzleBase (game/minigames/PuzzleBase.h), and in the behaviour file, "params", each group "Point":
//     "value2": whole number; required: the point's id.
//     "vec_val1": x,y point; default 0,0. Its place.
//     "actions": list of point ids in pairs; default none. Its edges: entries 0 and 1, 2 and 3, ...
//     "value3": whole number; default 0. The edge set at the start.
//     "value4": object name (in "puzzle_objects"); default none. The switch, clicked to set the next edge;
//     placed at the point, its state the set edge + 1.
//     "value5": text; default none. The point's station name.
//     "value6": object name (in "puzzle_objects"); default none. The station object (state 1).
//   the behaviour file, "params", each group "Train":
//     "value": object name; required: every object of the game of that name is one train.
//     "value2": whole number; required: the point it starts at.
//     "value3": text; required: the station name it looks for; solved when every train is in its station.
//     "vec_val1": x,y point; default 0,0. Its start place.
//     "value5": number, degrees; default 0. Its angle.
//     "actions": list of numbers, seconds; default 3. The waiting time of the group's k-th train.
//     "actions2": list of whole numbers, ms; default none. The skip's legs (with "points" of one count).
//     "points": x,y points; default none. Where each leg of the skip leads.
//   the behaviour file, "params", group "AddParams":
//     "value": number, the trains' speed (1 = 333 pixels in 60 seconds); default 1000.
//     "value4": number, ms; default 1000. A train's entry into its station.
//     "vec_val3": x,y point; default 0,0. Its x is the point id every departing train comes from.
//     "value3": dialog name of the game screen's layout; default none. Its close restarts the game.
//   the behaviour file, "params", group "Sounds":
//     "value", "value2", "value4": sound names; default none. A switch set, a train in its station, a train
//     departs.
//   Worked example: tests/minigames/harness/fixtures/SetAFixtures.cpp
#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "data/ParamRecords.h"
#include "minigames/shared/SetMiniGame.h"

class CBaseGui;
class CTrainsMove_3;

struct RailPoint {
    int id = 0;
    std::string stationName;
    CWorldObject* switchObject = nullptr;
    std::vector<std::pair<int, int>> edges;
    int setEdge = 0;
    engVector position;
    CWorldObject* stationObject = nullptr;

    // The set edge; null when the index names none.
    const std::pair<int, int>* SetEdge() const;
};

struct RailTrain {
    // 0 waiting, 1 running, 3 entering its station.
    static constexpr int kWaiting = 0, kRunning = 1, kEntering = 3;
    // What one step did: the train runs on, was held up by a switch, or has entered its station.
    enum class StepResult { Running, Blocked, Finished };

    int state = kWaiting;
    CWorldObject* object = nullptr;
    std::string destination;
    int currentPoint = 0;   // the point it heads for
    int previousPoint = -1; // the point it comes from; -1 until it departs
    float timer = 0.0f;
    float waitingTime = 0.0f;
    float rotation = 0.0f;  // radians
    CTrainsMove_3* game = nullptr;
    bool hasTurn = false;

    StepResult Step(float dt);

private:
    void Depart();
    StepResult Run(float dt);
    void ArriveAt(RailPoint& reached);
};

class CTrainsMove_3 : public SetMiniGame {
public:
    // Game states.
    static constexpr int kPlaying = 0, kNothingToPlay = 9, kSkipRun = 11;
    static constexpr float kDefaultSpeed = 1000.0f;
    static constexpr float kDefaultWaitSeconds = 3.0f;
    static constexpr int kDefaultEntryMs = 1000;
    // A train covers "AddParams" "value" x 333 / 60 px a second, the speed it has at 60 frames a
    // second, at every rate; it looks ahead 1.2 times as far.
    static constexpr float kSpeedFrames = 60.0f;
    static constexpr float kLookAhead = 1.2f;

    CTrainsMove_3();
    ~CTrainsMove_3() override;

    void InitGame() override;
    void InitGameAgain() override;
    void UpdateGame(float dt) override;
    bool Skip() override;
    bool IsComplete() override;
    std::optional<std::string> SaveState() override;
    bool LoadState(const std::string& text) override;

    RailPoint* PointById(int id);
    // The switch of the object turns to its next edge (every point it serves), unless a train
    // stands on it on a frame without a blocked train; false when nothing turned.
    bool SetNextEdge(CWorldObject* switchObject);
    void PlaySound(const std::string& name);

    std::vector<std::unique_ptr<RailPoint>> points;
    std::vector<std::unique_ptr<RailTrain>> trains;
    CBaseGui* restartDialog = nullptr;
    CWorldObject* underCursor = nullptr;
    bool blockedThisFrame = false;
    TParam addParams, soundParams;
    std::vector<TParam> groups;  // the parameter list as InitGame found it

private:
    void Clear();
    void AddPoint(const TParam& group);
    void AddTrains(const TParam& group);
    void StepTrains(float dt);
    void GiveTurnWhenNoneHasIt();
    static void OnRestartMessage(uintptr_t sender, uintptr_t game);
};
