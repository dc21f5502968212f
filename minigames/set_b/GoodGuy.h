// The good guy who cleans spreading points (type 515). The figure stands on one point of a network
// of linked points, some of them bad. The player moves him along a link; on arrival the bad points
// next to him turn clean, then every bad point left infects one clean neighbour, whose object flies
// in from the infecting point. The game is solved as soon as no bad point is left after a move.
// The skip walks him along the "Skip" route. No state of its own is saved.
// Data keys of CGoodGuy:
//   the keys of PuzzleBase (game/minigames/PuzzleBase.h), and in the behaviour file, "params", each group "Point":
//     "value": object name (in "puzzle_objects"); required: the point's object (a group naming no object
//     makes no point). Its states: 1 clean, 2 bad, 3 clean next to the good guy (choosable); a bad point
//     next to him goes on to its next state, its clean form.
//     "vec_val1": x,y point; default 0,0. The point's place.
//     "value2": whole number; default 0. Its state at the start.
//     "actions": list of point object names; default none. Its links (one way).
//   the behaviour file, "params", group "GoodGuy":
//     "value": object name (in "puzzle_objects"); required: the good guy.
//     "value2": point object name; required: the point he starts on.
//     "vec_val1": x,y offset from a point's place when he stands on it; default 0,0.
//   the behaviour file, "params", group "AddParams":
//     "value": number, ms; default 1000. The time of every move.
//   the behaviour file, "params", group "Sounds":
//     "value": sound name; default none. A move starts.
//     "value2": sound name; default none. The infection spreads.
//     "value3": sound name; default none. Looped while the game runs.
//   the behaviour file, "params", group "Skip":
//     "actions": list of point object names; default none. The skip's route, walked from the last entry
//     to the first; where it ends, the player goes on.
//     "value7": whole number, ms; default 0. How much shorter every move is during the skip.
//   Worked example: demo/generator/attic_good_guy.cpp; tests/minigames/harness/fixtures/SetBFixtures.cpp
#pragma once
#include <string>
#include <vector>

#include "data/ParamRecords.h"
#include "minigames/shared/SetMiniGame.h"

// One point of the network: its object, the names of the points it links to, and the good guy
// while he stands there.
struct GuyPoint {
    CWorldObject* object = nullptr;
    std::vector<std::string> links;
    CWorldObject* guy = nullptr;
};

class CGoodGuy : public SetMiniGame {
public:
    // The game's phases.
    static constexpr int kChoosing = 0, kSettling = 6, kArrived = 7, kMoving = 9, kSolved = 10, kSpreading = 11;
    // The point objects' states.
    static constexpr int kClean = 1, kBad = 2, kOffered = 3;
    static constexpr int kDefaultMoveMs = 1000;
    static constexpr int kMoveEasing = 20;  // ease in and out along a sine

    CGoodGuy();
    ~CGoodGuy() override;

    void InitGame() override;
    void UpdateGame(float dt) override;
    bool Skip() override;

    GuyPoint* FindPoint(const std::string& name);
    // Offers the points next to the good guy (state 3) and cleans the bad ones there.
    void RefreshPoints();
    int CountBadPoints() const;
    // The duration of one move of the good guy or of an infected point, shortened by `shortenMs`.
    int MoveDurationMs(int shortenMs) const;

    TParam addParams;
    TParam soundParams;
    TParam guyParams;
    TParam skipParams;
    std::vector<GuyPoint> points;
    CWorldObject* goodGuy = nullptr;
    CWorldObject* hovered = nullptr;
    int skipPosition = -1;  // the route entry the skip presses next; -1 when no skip runs
    bool SkipRunning() const { return skipPosition >= 0; }

private:
    void Clear();
    void ReadPoints();
    void PlaceGoodGuy();
    void StartLoopSound();
    void PlaySound(const std::string& name, const char* label);
    int SkipShortening() const;
    void ChooseStep(const PointerFrame& pointer);
    void MoveTo(GuyPoint& point, int shortenMs);
    void ArrivedStep();
    void SpreadStep();
    void SettleStep();
    bool PointMoviesFinished() const;
};
