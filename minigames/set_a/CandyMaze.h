// Candy maze (type 541): a click sends the figure right, down, left or up until a wall stops it; it
// eats the candies it touches. Enemies patrol their routes, chase the figure while they see it
// along a clear row or column and walk back to their route when they lose it; a touched enemy
// loses. Once every candy is eaten the game ends after a pause. Skip walks a stored route.
// Data keys of CPacMan:
//   the keys of PuzzleBase (game/minigames/PuzzleBase.h), and in the behaviour file, "params", group "MainParam":
//     "value": object name of the game; required: the figure, placed at "vec_val1" (x,y) in state 1.
//     "value2": object name of the game; required: the walls (its mask, or its sprite, stops the figure and
//     the enemies' sight); state 1.
//   the behaviour file, "params", group "AddParams":
//     "value": number, the figure's speed (1 = 333 pixels a second); default 0.
//     "value2": number, the same unit; default 0. The figure's speed during the skip.
//     "points2": x,y points; default none. The figure's path during the skip.
//     "points": x,y points; default none. The waypoints from which a returning enemy picks its way back.
//     "value3": dialog name of the game screen's layout; default none. The lose dialog; its close starts
//     again.
//     "value7": number, seconds; default 0. The pause from the last candy to the game's end.
//   the behaviour file, "params", group "Candies":
//     "actions": list of object names of the game; required: the candies (state 1).
//     "points": x,y points, one a candy; required: their places (another count than "actions": no candies).
//   the behaviour file, "params", each group "OldEvil" (an enemy):
//     "value": object name of the game; required: the enemy (state 1).
//     "value2": number, its speed (1 = 333 pixels a second); default 0.
//     "value6": sprite name; default none. Its sight beam, tested against the walls.
//     "points": x,y points; required: its patrol route; it starts on the first point.
//     "points2": x,y points; default none. Its way back to the route.
//   the behaviour file, "params", group "Sounds":
//     "value": sound name; default none. Looped while the figure runs.
//     "value2": sound name; default none. The figure turns.
//     "value3": sound name; default none. The figure caught.
//   Worked example: tests/minigames/harness/fixtures/SetAFixtures.cpp
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "core/MediaServices.h"
#include "data/ParamRecords.h"
#include "minigames/shared/SetMiniGame.h"

class CBaseGui;
class CPacMan;
class Sprite;

// One watcher of the maze ("OldEvil").
class MazeEnemy {
public:
    // States: 1 patrolling, 2 chasing, 3 returning to the route.
    static constexpr int kPatrolling = 1, kChasing = 2, kReturning = 3;

    MazeEnemy(CPacMan& game, CWorldObject* object, const TParam& group);

    void Step(float dt);
    // Whether the enemy at its place sees the point: its beam, stretched to the point and turned
    // toward it, touches no wall pixel.
    bool Sees(const engVector& point) const;
    // The figure stands within 1 px of the enemy's row or column.
    bool AlignedWith(const engVector& point) const;

    CWorldObject* object = nullptr;  // not owned
    float speed = 0.0f;
    std::vector<engVector> route;    // the patrol route
    std::vector<engVector> wayBack;  // from the waypoints back to the route
    Sprite* beam = nullptr;          // the sight beam, a resource of the location

    int state = kPatrolling;
    size_t routeIndex = 0;  // into the route while patrolling, into the way back while returning

private:
    bool MoveToTarget(float dt);
    void StepPatrolling(float dt);
    void StepChasing(float dt);
    void StepReturning(float dt);
    // The nearest waypoint the enemy sees, nearest first; false when none.
    bool FindWaypoint(engVector& out) const;
    engVector RoutePoint(size_t index) const;

    CPacMan& game_;
};

class CPacMan : public SetMiniGame {
public:
    // Phases: 0 playing, 6 every candy eaten, 9 the skip's walk, 10 finished.
    static constexpr int kPlaying = 0, kAllEaten = 6, kSkipping = 9, kFinished = 10;
    // A skip whose figure stands still this long gives up its route and eats what is left.
    static constexpr float kSkipStillSeconds = 2.0f;
    // The figure is aligned with an enemy within this many pixels.
    static constexpr float kAlignment = 1.0f;
    static constexpr float kPushDistance = 1000.0f;

    ~CPacMan() override;

    void InitGame() override;
    void UpdateGame(float dt) override;
    void RenderInterface() override;
    bool Skip() override;

    // Sets the figure's target 1000 px from it in the direction the click chose (the click to the
    // right of the figure sends it right, below it down; each range includes its upper end).
    void PushAwayTarget(const engVector& click);
    // The direction a click at `click` gives a figure at `figureAt`: 0 up, 1 right, 2 down, 3 left.
    static int PushDirection(const engVector& click, const engVector& figureAt);
    void StepFigure(float dt);
    void StepFigureForSkip(float dt);
    void Lose();
    // Whether the figure's picture at the point touches the walls.
    bool HitsWalls(const engVector& at) const;
    CWorldObject* Walls() const { return walls; }
    CWorldObject* Figure() const { return figure; }

    TParam mainParams, addParams, soundParams;
    CWorldObject* figure = nullptr;
    CWorldObject* walls = nullptr;
    std::vector<CWorldObject*> candies;
    std::vector<std::unique_ptr<MazeEnemy>> enemies;
    CBaseGui* dialog = nullptr;  // found once, kept across restarts
    SoundChannelHandle runningSound;
    engVector lastTarget;
    size_t skipIndex = 0;
    float endTimer = 0.0f;
    float skipStillTime = 0.0f;  // how long the skip's figure has not moved

private:
    void Clear();
    void ReadGroups();
    void EatFirstTouchedCandy(const engVector& at);
    // The skip is over: every candy left is eaten (each moved on), so the end pause follows.
    void EatRemainingCandies();
    void Finish();
    void StopRunningSound();
    void PlayOnce(const std::string& name, const char* label) const;
};
