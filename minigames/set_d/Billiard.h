// A billiard table (type 302): balls ("params": object, key, fixed, trail movie, start, friction and
// power factor, target) on a table of four boards ("params2" "boards"). A press on a movable ball,
// a pull away and a release shoot it away from the pointer ("cue"); rolling balls slow by their
// friction, bounce off the boards and each other ("ball_param"), and a ball touching a fixed ball of
// its key glides onto its target. Every ball resting exactly on its target solves. The state text
// keeps each ball's position and each fixed ball's state.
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
