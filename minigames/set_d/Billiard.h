// A billiard table (type 302): balls ("params": object, key, fixed, trail movie, start, friction and
// power factor, target) on a table of four boards ("params2" "boards"). A press on a movable ball,
// a pull away and a release shoot it away from the pointer ("cue"); rolling balls slow by their
// friction, bounce off the boards and each other ("ball_param"), and a ball touching a fixed ball of
// its key glides onto its target. Every ball resting exactly on its target solves. The state text
// keeps each ball's position and each fixed ball's state.
// Data keys of CBilliard:
//   the keys of PuzzleBase (game/minigames/PuzzleBase.h); the solve moves "final_object" one state on. And these:
//   the behaviour file, list "params", one group per ball:
//     "name": object name, the ball; required.
//     "vec_val1": x,y pair, its start place; default 0,0.
//     "vec_val3": x,y pair, its target place; default 0,0. The game is won when, once every ball has stopped,
//     each rests exactly on its own.
//     "vec_val2": x,y pair; default 0,0. x its friction factor a frame, y its power factor.
//     "value": text, its key: a fixed ball pockets the moving balls of the same key; default empty.
//     "value2": text; default empty (a movable ball, shot by pressing on it, pulling away and releasing). Any
//     text: a fixed ball.
//     "value3": movie name of its trail; default none.
//   the behaviour file, list "params2", group "boards":
//     "vec_val1": x,y pair, the left (x) and top (y) boards; default 0,0.
//     "vec_val2": x,y pair; default 0,0. x the right board.
//     "vec_val3": x,y pair; default 0,0. y the bottom board.
//   the behaviour file, list "params2", group "ball_param":
//     "value": number, divides the hitting ball's speed when it hits a movable ball; default 0.
//     "value2": number, the share of that speed given to the hit ball; default 0.
//   the behaviour file, list "params2", group "cue":
//     "value": picture name of the cue; default none.
//     "value2": number; default 0. Units, the dead radius: a release closer than this to the press shoots
//     nothing.
//     "value3": object name of the cue indicator (state 1 idle, 2 aiming); default none.
//     "vec_val1": x,y pair; default 0,0. x divides the pull, y is the largest power.
//   the behaviour file, list "params2", group "Sounds":
//     "value", "value2", "value3", "value4": sound names of a pick; default none. The shot, a bounce off a
//     board and a ball hitting another.
//     "actions": list of sound names; default empty. The first plays when a ball is pocketed.
//   Worked example: tests/minigames/harness/fixtures/BilliardFixture.h
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "data/ParamRecords.h"
#include "engine/util/engVector.h"
#include "minigames/shared/SetMiniGame.h"

class CMoviePlayer;
class Sprite;

class CBilliard : public SetMiniGame {
public:
    static constexpr int kIdle = 0, kAiming = 3, kRolling = 4;
    static constexpr float kStopSpeed = 0.02f;

    struct TBilliardBall {
        CWorldObject* object = nullptr;
        engVector start, home, target;
        std::string key;
        float speed = 0, shotSpeed = 0, angle = 0, friction = 0, powerFactor = 0;
        bool fixed = false;
        CMoviePlayer* trail = nullptr;
        bool carried = false;
    };
    struct TBilliardCue {
        Sprite* sprite = nullptr;
        engVector at;
        float scale = 0, angle = 0;
        bool visible = false;
        float deadRadius = 0, maxPower = 0, pullDivisor = 0;
    };

    ~CBilliard() override;
    void InitGame() override;
    void InitGameAgain() override {}
    void OnReset() override;
    void UpdateGame(float dt) override;
    void RenderInterface() override;
    std::optional<std::string> SaveState() override;
    bool LoadState(const std::string& text) override;

    // Every ball's object stands exactly on its target.
    bool AllBallsOnTargets() const;
    // A ball beyond a board by more than 1 is brought back in steps of 0.2.
    void KeepOnTable(TBilliardBall& ball);
    // The cue points from the press point toward the pointer and lies on the selected ball.
    void AimCue(const engVector& cursor);
    // One frame's move of the ball at speed value v: 3 sqrt(v) against its direction.
    static void StepBall(TBilliardBall& ball, float v);

    std::vector<TBilliardBall> balls;
    std::vector<TParam> descriptions;
    std::optional<TBilliardCue> cue;
    engVector aimStart;
    TBilliardBall* selected = nullptr;
    TParam ballParam, boards, soundsParam;
    std::vector<TBilliardBall*> homing, pockets, rolling;
    float friction = 0;
    CWorldObject* clicked = nullptr;
    CWorldObject* hovered = nullptr;
    CWorldObject* cueIndicator = nullptr;
    std::vector<engVector> restore;

private:
    void DestroyTrails();
    void StepAiming(const PointerFrame& pointer);
    // False when a pocket ended the frame.
    bool StepRolling();
    // Whether the ball bounced off a board (its step taken).
    bool Bounce(TBilliardBall& ball);
    // The hits of the ball against the others; false when it was pocketed.
    bool Hit(size_t index, bool& hitSomething);
    void SetIndicator(int state);
};
