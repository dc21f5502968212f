// A ball launched through turnable walls (type 503). A click turns a wall by a fixed angle; pulling
// the launcher to the left and letting go (or a click on it, when a launch movie is given) sends the
// ball off in a straight line. It bounces off the box's edges and the walls' sides and never stops;
// the game is won when its centre comes over the goal. No state of its own is saved.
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
