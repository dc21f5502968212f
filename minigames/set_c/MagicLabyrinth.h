// A ball launched through turnable walls (type 503). A click turns a wall by a fixed angle; pulling
// the launcher to the left and letting go (or a click on it, when a launch movie is given) sends the
// ball off in a straight line. It bounces off the box's edges and the walls' sides and never stops;
// the game is won when its centre comes over the goal. No state of its own is saved.
// Data keys of CMagicLabyrinth:
//   the keys of PuzzleBase (game/minigames/PuzzleBase.h), and in the behaviour file, "params", group "Ball":
//     "value": object name (in "puzzle_objects"); required (else the game is inert): the ball, placed at the
//     x,y point "vec_val1".
//     "value3": object name (in "puzzle_objects"); default none (never won). The goal: the ball's centre
//     over it wins.
//     "value2": number, pixels a second; default 0. The ball's speed.
//     "value4": number, degrees (0 along +x, 90 downward); default 0. The launch direction.
//     "value5": number, pixels; default 0. The ball's radius.
//   the behaviour file, "params", group "GoGoGo" (the launcher):
//     "value": object name (in "puzzle_objects"); required (else inert): the launcher, at "vec_val1" (x,y).
//     "value2": object name (in "puzzle_objects"); default none. Its handle, resting at "vec_val5" (x,y).
//     "value3": movie name; default none (the launcher is pulled). Given: a click launches, the movie
//     playing at "vec_val5".
//     "vec_val2": x,y point; default 0,0. x the largest scale while pulling; a release above y launches.
//     "vec_val3": x,y point; default 0,0 (x read as 1). x the pointer distance a unit of scale; y the
//     handle's move a unit of pointer move.
//     "vec_val4": x,y point; default 0,0. The handle's x stays above this x.
//   the behaviour file, "params", group "Boards":
//     "vec_val1", "vec_val2": x,y points; default 0,0. The box's smallest and largest corner.
//   the behaviour file, "params2", one group a wall:
//     "name": object name (in "puzzle_objects"); required (else the group is skipped): the wall.
//     "value": number, degrees; default 0. Its angle.
//     "points": x,y points from its place; required: its outline at that angle, closed.
//   the behaviour file, "params", group "AddParams":
//     "value": number, degrees; default 0. A click's turn of a wall.
//     "value2": whole number, ms; default 1000. The turn's time.
//   the behaviour file, "params", group "Sounds":
//     "value": sound name; default none. A bounce.
//   Worked example: tests/minigames/harness/fixtures/SetCFixtures.cpp
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "data/ParamRecords.h"
#include "minigames/shared/SetMiniGame.h"

class IMoviePlayer;

class CMagicLabyrinth : public SetMiniGame {
public:
    static constexpr int kWaiting = 0, kPulling = 1, kRunning = 6, kWon = 7, kLaunchMovie = 8, kMissing = 9,
                         kTurning = 11;
    static constexpr int kDefaultTurnMs = 1000;
    static constexpr float kLargestStep = 5.0f;
    // A walk back into the box takes at most this many steps; a ball further out is put where the
    // walk would end.
    static constexpr int kMostWalkSteps = 1000;

    struct TBall {
        CWorldObject* goal = nullptr;
        CWorldObject* ball = nullptr;
        engVector position;
        engVector startPosition;
        float direction = 0.0f;
        float speed = 0.0f;
        float startSpeed = 0.0f;
        float radius = 0.0f;
        bool touching = false;
        std::string lastWall;
    };
    struct TLauncher {
        CWorldObject* handle = nullptr;
        CWorldObject* launcher = nullptr;
        engVector position;
        float restScale = 0.0f;
        float maxScale = 0.0f;
        float launchScale = 0.0f;
        float pullDivisor = 0.0f;
    };
    struct TWall {
        CWorldObject* wall = nullptr;
        std::vector<engVector> points;     // the outline, relative to the object, closed
        std::vector<engVector> midpoints;  // side i runs from point i to point i + 1
    };

    ~CMagicLabyrinth() override;
    void InitGame() override;
    void UpdateGame(float dt) override;
    void RenderInterface() override;

    void ClearObjects();
    void UpdateWallMidpoints();
    // Walks the ball back to 1 unit outside the box in steps of 0.2.
    void PullIntoBox(CWorldObject* ball);
    // Mirrors the direction at an edge the ball has passed and walks it inside in steps of 0.1.
    bool BounceOffBox(CWorldObject* ball);
    // One frame of the running ball.
    void RunBall(float dt);

    TParam addParams;
    TParam m_SoundParam;
    std::unique_ptr<TLauncher> launcher;
    std::unique_ptr<TBall> ball;
    std::vector<std::unique_ptr<TWall>> walls;
    TParam boxParams;
    engVector dragStart;
    engVector lastCursor;
    TParam launcherParams;
    IMoviePlayer* launchMovie = nullptr;

private:
    void Press(const PointerFrame& pointer);
    void Pull(const PointerFrame& pointer);
    void PlayBounceSound() const;
};
