// Scrolling obstacle run (type 517): a field of obstacles scrolls down, each until it has travelled
// a set distance, while the player steers a runner toward the held pointer. A "mountain" only pushes
// the runner down; any other obstacle destroys the run; the goal wins; below the 820 line the run is
// lost. Named obstacles in view start their sounds, an indicator bar fills over time. Skip starts
// again and moves the runner along a stored route while the field scrolls four times as fast.
// Data keys of CMadLaby:
//   the keys of PuzzleBase (game/minigames/PuzzleBase.h), and in the behaviour file, "params", group "Objects":
//     "actions": list of object names (in "puzzle_objects"); required: the obstacles. An object whose
//     description type is "mountain" pushes the runner; any other destroys the run. Each takes state 1.
//     "points": x,y points, one an obstacle; default 0,0. Its start place.
//     "value": object name (in "puzzle_objects"); required: the runner, placed at "vec_val1" (x,y).
//     "value2": object name (in "puzzle_objects"); required: the goal, placed at "vec_val2" (x,y).
//   the behaviour file, "params", group "AddParams":
//     "value": number, pixels a second; default 0. The scroll speed.
//     "vec_val2": x,y offset; default 0,0. How far every obstacle scrolls (its y counts).
//     "vec_val1": x,y point, pixels a second; default 0,0. The runner's speed along x and y.
//     "value6": number, pixels; default 0. The runner stands while the pointer is this near.
//     "value5": dialog name of the game screen's layout; default none. The lose dialog; its close starts
//     again.
//     "value7": sound name; default none. The run lost.
//     "points": x,y points; default none. The skip's route.
//     "actions": list of whole numbers, ms, one a route point; default 0. Each leg's time.
//     "value4": text; default empty. Not empty: the arrangement mode (a developer's: nothing scrolls, the
//     keys 1 and 2 move every obstacle 100 down or up).
//   the behaviour file, "params", group "Sounds":
//     "actions": list of obstacle names; default none. An obstacle in view starts the sound of the same
//     index of "actions2".
//     "actions2": list of sound names; default none.
//   the behaviour file, "params", group "Indicator":
//     "value": sprite name; default none (no bar). The bar's background, drawn at "vec_val1" (x,y).
//     "value2": sprite name; default none. The bar's filling, drawn at "vec_val2" (x,y) in a window of the
//     size "vec_val3" (x,y).
//     "value3": number, pixels a second; default 0. How fast the bar fills.
//   Worked example: tests/minigames/harness/fixtures/SetBFixtures.cpp
#pragma once
#include <string>
#include <vector>

#include "data/ParamRecords.h"
#include "minigames/shared/SetMiniGame.h"

class CBaseGui;
class Sprite;

class CMadLaby : public SetMiniGame {
public:
    // Phases: 0 the run (and Skip's replay), 2 arrangement, 3 hit, 10 won.
    static constexpr int kRun = 0, kArrangement = 2, kHit = 3, kWon = 10;
    static constexpr float kBottomLine = 820.0f;
    static constexpr int kKeyDown100 = 49, kKeyUp100 = 50;

    ~CMadLaby() override;

    void InitGame() override;
    void UpdateGame(float dt) override;
    void RenderInterface() override;
    bool Skip() override;

    // Moves every obstacle down by the distance (four times while Skip plays) short of its stop
    // point; whether any moved.
    bool Scroll(float distance);
    static bool IsOnScreen(CWorldObject* obstacle);
    static bool QuickOverlap(CWorldObject* runner, CWorldObject* obstacle);
    void PlayProximitySounds();
    void Lose();
    void Win();

    TParam addParams, soundParams, indicatorParams;
    std::vector<CWorldObject*> obstacles;
    CWorldObject* runner = nullptr;
    CWorldObject* goal = nullptr;
    bool hit = false;
    bool skipping = false;
    bool arranging = false;
    float fill = 0.0f;
    Sprite* barBack = nullptr;
    Sprite* barFill = nullptr;
    CBaseGui* dialog = nullptr;  // found once, kept across restarts

private:
    void Clear();
    void StepRun(const PointerFrame& pointer, float distance, float dt);
    void StepArrangement();
};
