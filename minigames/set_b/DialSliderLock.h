// The dial lock with stepping sliders (type 513). Each "Button" entry is a slider on its own list of
// points: a click steps it one point on, bouncing at the ends, and steps its linked sliders with it.
// With a dial ("Rotator", turned by dragging), a slider answers only while the dial's angle lies
// strictly inside its window. Moving sliders may be stopped by collisions of their masks and backed
// off. The lock opens when every slider stands at its right point, or, in the needed-position mode,
// within 10 px of its needed position; a lock of several stages checks each stage's sliders in
// turn. There is no way to lose; a restored game starts afresh.
// Data keys of CUnlockRotate_3:
//   the keys of PuzzleBase (game/minigames/PuzzleBase.h), and in the behaviour file, "params", each group "Button":
//     "value": object name of the game; required: the slider (a group naming no object is skipped).
//     "points": x,y points; required: the slider's points; a click steps it one point on, bouncing at
//     the ends.
//     "value3": whole number; default 0. Its first point's index.
//     "value4": whole number; default 0. Its right point's index.
//     "value2": number, degrees; default 0. Its angle.
//     "vec_val1": x,y point, degrees; default 0,0. The dial's window: the slider answers only while the
//     dial's angle lies strictly between x and y (with a dial).
//     "actions": list of slider object names; default none. The sliders that step with it.
//     "value5": object name of the game; default none. An indicator, placed at "vec_val5" (x,y) in state 0.
//     "vec_val2": x,y point; default 0,0. Its needed place (in the needed-place mode, within 10 pixels).
//     "value7": whole number; default 0. Its stage.
//   the behaviour file, "params", group "Rotator":
//     "value": object name of the game; default none (no dial). The dial, turned by dragging; state 1.
//     "vec_val1": x,y point; default 0,0. Its place.
//     "value2": number, degrees; default 0. Its angle at the start.
//   the behaviour file, "params", group "AddParams":
//     "value2": number, ms a pixel; default 2. How long a slider's move takes.
//     "value3": whole number; default 0 (one stage, no stage checks). The number of stages.
//     "value7": easing name (e.g. "ease_linear", "ease_outQuad"); default "ease_linear". A slider's move.
//   the behaviour file, "params", group "ObjectStates":
//     "value": whole number; default 1 at the set-up, else 0 (no change). The state of the stage's
//     sliders at the start and of the next stage's; in the needed-place mode, a slider away from its place.
//     "value2": whole number; default 0 (no change). In the needed-place mode, a slider at its place.
//     "value3": whole number; default 0 (no change). A finished stage's sliders.
//   the behaviour file, "params", group "Sounds":
//     "value": sound name; default none. The dial dragged.
//     "value2": sound name; default none. A collision.
//     "value3": sound name; default none. A slider arrives, and the skip.
//   the behaviour file, "params", group "SkipProcess":
//     "actions": list of slider object names; default none. The sliders the skip moves, in order (in the
//     needed-place mode).
//   the behaviour file, "params", groups "CheckButtonCollision", "CheckWinByNeedPosition" and "Debug":
//     "name": the group's name alone; default off. "CheckButtonCollision" stops moving sliders whose masks
//     meet; "CheckWinByNeedPosition" wins by the needed places; "Debug" with "vec_val1" x 1 draws the masks.
//   Worked example: tests/minigames/harness/fixtures/SetBFixtures.cpp
#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "data/ParamRecords.h"
#include "minigames/shared/SetMiniGame.h"

struct RotateSlider {
    CWorldObject* object = nullptr;
    float windowLow = 0.0f, windowHigh = 0.0f;  // radians, both excluded
    std::vector<engVector> points;
    int right = 0;
    int index = 0;
    int direction = 1;
    std::vector<std::string> linked;  // the names of the sliders stepped with it
    CWorldObject* indicator = nullptr;
    engVector needed;  // the needed-position mode's target
    int stage = 0;
};

class CUnlockRotate_3 : public SetMiniGame {
public:
    static constexpr int kWaiting = 0, kDragging = 1, kChecking = 3, kReplay = 8, kMoving = 9, kSolved = 10;
    static constexpr float kNearDistance = 10.0f;
    static constexpr float kDefaultSpeedFactor = 2.0f;  // milliseconds per unit of distance
    static constexpr int kStillMs = 1000;                // the slide of a slider already there
    // A slide's duration from the data is held below ten minutes, far beyond any slider's move: the
    // bound keeps an absurd factor from overflowing the tween's milliseconds.
    static constexpr int kLongestSlideMs = 600000;
    // OnSkip's passes of 0.1 s: ten minutes of game time, far beyond any skip list's moves.
    static constexpr int kMostSkipPasses = 6000;
    static constexpr float kSkipPassDt = 0.1f;

    void InitGame() override;
    void UpdateGame(float dt) override;
    void RenderInterface() override;
    bool Skip() override;
    void OnSkip() override;

    // Steps the slider one point along its bounce; the point reached becomes its stored position.
    static void StepSlider(RotateSlider& slider);
    // The slide's milliseconds from the slider's position to the target at the speed factor.
    static int SlideDuration(RotateSlider& slider, const engVector& target, float factor);
    // Whether the two sliders' masks share a pixel with both alphas above 0.5.
    static bool SlidersCollide(const RotateSlider& a, const RotateSlider& b);
    RotateSlider* FindSlider(const std::string& name) const;
    bool DialAllows(const RotateSlider& slider) const;
    bool PlainWinTest();
    bool NeededWinTest();
    void ChangeStage();

    TParam addParams;
    TParam soundParams;
    TParam skipParams;
    TParam objectStates;
    TParam debugParams;
    std::vector<std::unique_ptr<RotateSlider>> sliders;
    CWorldObject* dial = nullptr;
    bool collisions = false;
    bool neededMode = false;

    CWorldObject* hovered = nullptr;
    engVector lastPointer;
    // The sliders whose move is watched, each with its last place clear of the others.
    std::vector<std::pair<RotateSlider*, engVector>> moving;
    int stage = 1;
    int stages = 0;
    bool skipping = false;

private:
    void Clear();
    void ReadSlider(const TParam& group);
    void ReadDial(const TParam& group);
    float SpeedFactor() const;
    int StateNumber(const std::string& text, int empty) const;
    void PlaySound(const std::string& name, bool unlessPlaying, const char* label);
    // The clicked slider's easing by its name; linear for an unknown or empty name.
    int SlideEasing() const;
    static void ArrivedSound(SetMiniGame& game);
    void ClickSlider(RotateSlider& slider);
    void DragStep(const PointerFrame& pointer);
    void CollisionStep();
    void BackOff(RotateSlider& mover, const RotateSlider& other, const engVector& last);
    void CheckStep();
};
