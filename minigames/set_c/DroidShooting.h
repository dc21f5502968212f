// Droid shooting (type 343): droids fly looping paths of cubic curves and flee the pointer; a click
// fires a ball from the cannon to the clicked point, and where it lands it destroys one droid it
// overlaps (a droid may dodge sideways instead). Won when no droid is left and no ball flies.
// Groups "AddParams" (flee, return and far speeds, debug dots, dodge odds), "FireBalls" (ball movie,
// end scale, sprite, reload, cannon, speed divisor and range, two end movies) and every "Droid".
// Data keys of CKillDroids:
//   the keys of PuzzleBase (game/minigames/PuzzleBase.h), and in the behaviour file, "params", each group "Droid":
//     "value": object name (in "puzzle_objects"); required (a group naming no object is dropped): the droid.
//     "points": x,y points, four a segment; required: its looping path of cubic curves.
//     "actions": list of numbers, one a segment; default 0. The share of the segment flown a second.
//     "actions2": list of whole numbers, one a segment; default 0. The droid's layer on it.
//     "vec_val1": x,y point, pixels; default 0,0. How far it jumps away from the pointer.
//   the behaviour file, "params", group "FireBalls":
//     "value": movie name; required (else no ball is fired): the flying ball.
//     "value3": sprite name; required (else no ball is fired): the ball's hit picture.
//     "vec_val1": x,y point; default 0,0. The cannon, where every ball starts.
//     "vec_val2": x,y point; default 0,0 (the ball stands). x divides the distance into the ball's speed.
//     "vec_val4": x,y point; default 0,0. x the lowest, y the highest ball speed (1 = 333 pixels a second).
//     "value2": number; default 0. A ball's scale at its target.
//     "value4": number, seconds; default 0. The reload time.
//     "actions": two movie names; default none. Played where a ball destroyed a droid, and where it did not.
//   the behaviour file, "params", group "AddParams":
//     "value", "value2", "value4": numbers, speeds (1 = 333 pixels a second); default 0. A droid fleeing,
//     returning to its path, fleeing far.
//     "value5": whole number N; default 0 (none dodges). A hit droid dodges one time in N.
//     "value3": text; default empty. Not empty: developer dots are drawn.
//   Worked example: tests/minigames/harness/fixtures/SetCFixtures.cpp
#pragma once
#include <deque>
#include <memory>
#include <vector>

#include "data/ParamRecords.h"
#include "engine/util/engVector.h"
#include "minigames/shared/SetMiniGame.h"

class CMoviePlayer;
class Sprite;

class CKillDroids : public SetMiniGame {
public:
    // Phases: 0 playing, 7 won, 9 the parameter list is empty.
    static constexpr int kPlaying = 0, kWon = 7, kNoParameters = 9;
    // Droid modes.
    static constexpr int kOnPath = 0, kFleeing = 1, kReturning = 2, kFleeingFar = 3;
    static constexpr float kScreenWidth = 1280.0f, kScreenHeight = 800.0f;
    static constexpr float kDodgeDistance = 300.0f;

    struct TDroid {
        CKillDroids* game = nullptr;
        int mode = kOnPath;
        CWorldObject* object = nullptr;
        std::vector<engVector> path;  // four control points a segment
        std::vector<float> speeds;    // a segment's share flown per second
        std::vector<int> layers;      // the layer taken on each segment
        int segment = 0;
        float progress = 0.0f;
        engVector fleeVector;
        engVector pathPosition;

        void Update(float dt);
        // Mode 0's cursor test: the droid flees when the pointer lies on a set pixel of its picture.
        void FleeFromCursor();
    };

    struct TFireBall {
        int ended = 0;
        CKillDroids* game = nullptr;
        CMoviePlayer* movie = nullptr;
        Sprite* sprite = nullptr;
        engVector position;
        engVector target;
        float scale = 1.0f;
        float endScale = 0.0f;
        float distance = 0.0f;
        float speed = 0.0f;

        // One frame of flight; false once the ball stands on its target. A ball without a usable
        // speed lands at once.
        bool Step(float dt);
    };

    ~CKillDroids() override;
    void InitGame() override;
    void UpdateGame(float dt) override;
    void RenderInterface() override;

    void ClearDroidsAndBalls();
    void AddDroid(const TParam& entry);
    // Keeps the point `margin` inside the 1280 x 800 screen; true when it was in a corner, and then
    // moved a further twice the margin inward on both axes.
    static bool KeepOnScreen(engVector& point, const engVector& margin);
    // For a ball on its target: whether it destroyed a droid (one at most; others may dodge).
    bool HitDroids(const TFireBall& ball);
    void Fire(float x, float y);
    void UpdateFireBalls(float dt);

    std::vector<std::unique_ptr<TDroid>> droids;
    std::deque<std::unique_ptr<TFireBall>> fireBalls;
    std::vector<TParam> parameterCopy;
    TParam addParams;
    TParam fireBallParams;
    float reloadTimer = 0.0f;
    engVector cursor;  // the pointer of this frame, game coordinates
    CWorldObject* underCursor = nullptr;
};
