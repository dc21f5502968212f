// Bouncing pieces gathered on a target (type 502): pieces fly straight and bounce off a wall by a
// turn of their bounce kind (pixel-exact against its turned picture); the target shows state 2 while
// every piece lies on it. A click then completes the next step (its object moves on, its movie or a
// pause plays); a click at another moment is a miss with a pause. Won once no step is left. Groups
// "MainParam", "WinParam", "Sounds", "LoseDialog"; no state of its own.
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
