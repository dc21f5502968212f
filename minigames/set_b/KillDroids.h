// Droid rendezvous (type 351): droids fly without end along looping paths of cubic curves, each
// segment at its own speed; a click on a droid wins when every other droid is within the gathering
// distance of it. Groups "Droid" ("value" the object, "points2" four points a segment, "actions"
// the share of a segment flown per second); "AddParams" "value" the distance R.
// Data keys of CKillDroids_2:
//   the keys of PuzzleBase (game/minigames/PuzzleBase.h), and in the behaviour file, "params", each group "Droid":
//     "value": object name (in "puzzle_objects"); required: the droid's object (a group naming no object
//     adds no droid). It takes its state 1 at the start.
//     "points2": list of x,y points; default none (the droid stands still). Points 4k to 4k+3 are segment k,
//     a cubic curve; a trailing group of fewer than four points is no segment. The droid loops over them.
//     "actions": list of numbers, one a segment; default 1 for a segment given none. The share of the
//     segment flown a second (0.5 takes two seconds).
//   the behaviour file, "params", group "AddParams":
//     "value": number, pixels; default 0. A click on a droid wins when every other droid is at most this far.
//   Worked example: demo/generator/attic_droids.cpp; tests/minigames/harness/fixtures/SetBFixtures.cpp
#pragma once
#include <vector>

#include "data/ParamRecords.h"
#include "minigames/shared/SetMiniGame.h"

class CKillDroids_2 : public SetMiniGame {
public:
    struct Droid {
        CWorldObject* object = nullptr;
        std::vector<engVector> path;
        std::vector<float> speeds;
        int segment = 0;
        float progress = 0.0f;
    };

    // Phases: 0 playing, 7 won, 9 the game has no parameter groups at all.
    static constexpr int kPlaying = 0, kWon = 7, kNoGroups = 9;

    void InitGame() override;
    void UpdateGame(float dt) override;

    void MoveDroids(float dt);
    // The first droid whose object is named so; null when none.
    Droid* FindDroidByName(const std::string& name);
    // Every other droid is within R of this one.
    bool AllGatheredAround(const Droid& droid, float radius) const;

    std::vector<Droid> droids;
    TParam addParams;
};
