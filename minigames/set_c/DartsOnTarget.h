// Bouncing pieces gathered on a target (type 502): pieces fly straight and bounce off a wall by a
// turn of their bounce kind (pixel-exact against its turned picture); the target shows state 2 while
// every piece lies on it. A click then completes the next step (its object moves on, its movie or a
// pause plays); a click at another moment is a miss with a pause. Won once no step is left. Groups
// "MainParam", "WinParam", "Sounds", "LoseDialog"; no state of its own.
// Data keys of CDarts_3:
//   the keys of PuzzleBase (game/minigames/PuzzleBase.h), and in the behaviour file, "params", group "MainParam":
//     "value": object description name; required: the pieces (every object of the game of it, state 1).
//     "points": x,y points, one a piece; default 0,0. Its start place.
//     "actions": list of numbers, degrees, one a piece; default 0. Its start heading.
//     "value6": number, pixels a second; default 0. Every piece's speed.
//     "value2": object name (in "puzzle_objects"); required (else no piece moves): the wall the pieces
//     bounce off, placed at the x,y point "vec_val2".
//     "value3": object name (in "puzzle_objects"); required (else no piece moves): the target, placed at the
//     x,y point "vec_val3"; state 2 while every piece lies on it.
//     "vec_val4": x,y point, degrees; default 0,0. The turn at a bounce of kind 1 (x) and of kind 2 (y).
//   the behaviour file, "params", group "WinParam":
//     "actions": list of object names (in "puzzle_objects"); required: the steps, in order; a click while
//     every piece is on the target moves the next one on; no step left wins.
//     "actions2": list of movie names, one a step; default none. Played for that step.
//     "value2": number, seconds; default 0. The pause after a step without a movie, and after a miss.
//   the behaviour file, "params", group "Sounds":
//     "value": sound name; default none. A good click.
//     "value2": sound name; default none. A miss.
//   the behaviour file, "params", group "LoseDialog":
//     "value": dialog name of the game screen's layout; default none. Its close restarts.
//   Worked example: tests/minigames/harness/fixtures/SetCFixtures.cpp
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/ParamRecords.h"
#include "engine/util/engVector.h"
#include "minigames/shared/SetMiniGame.h"

class CBaseGui;
class CMoviePlayer;

class CDarts_3 : public SetMiniGame {
public:
    // Phases: 0 playing, 3 pausing, 8 a step's movie plays.
    static constexpr int kPlaying = 0, kPausing = 3, kStepMovie = 8;

    struct OrbitPiece {
        CWorldObject* piece = nullptr;
        CWorldObject* wall = nullptr;
        CWorldObject* target = nullptr;
        CDarts_3* game = nullptr;
        float speed = 0.0f;
        float heading = 0.0f;
        int bounceKind = 1;

        void Step(float dt);
    };

    ~CDarts_3() override;
    void InitGame() override;
    void UpdateGame(float dt) override;
    void RenderInterface() override;

    // Whether the point lies on a set pixel of the object's current picture, turned with the object.
    static bool PointOnObject(CWorldObject* object, const engVector& point);

    std::vector<std::unique_ptr<OrbitPiece>> pieces;
    TParam sounds, mainParam, winParam, loseParams;
    CMoviePlayer* stepMovie = nullptr;
    engVector stepMoviePosition;
    std::vector<CWorldObject*> stepObjects;
    std::vector<std::string> stepMovies;
    float pauseTime = 0.0f;
    CBaseGui* loseDialogControl = nullptr;

private:
    void DestroyStepMovie();
    void EndPauseOrMovie();
    void GoodClick(CWorldObject* target);
};
